// The configurable query page as the trade menus open it ("tradeSearchPage" through the
// component factory), against a small order book on the peer's securities counter: the
// cancel list of today's orders, its confirmation, the cancel sent with the row's columns,
// the result alert and the list asked again; the defaults by function; the colour rule;
// the detail page of a position with its history-deal button.
#include "trade_session/TradeFixture.h"

#include "mainframe_pages/PagesFixture.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/QuerySchemas.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Label.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "trade/query/AxStockFundPage.h"
#include "trade/query/AxTradeSearchDetailPage.h"
#include "trade/query/AxTradeSearchPage.h"
#include "trade/query/AxTradeSearchTable.h"
#include "uidriver/UiDriver.h"

using namespace axtest;
using ax::AxTradeSearchConfig;

namespace {

class SearchPage : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        ax::AxShellServices::setRootController(&shell);
        orders = {
            {{"entrust_date", "20261217"}, {"stock_name", "鹏丰银行"}, {"bs_name", "买入"}, {"entrust_price", "10.50"},
             {"entrust_amount", "100"}, {"status_name", "已报"}, {"stock_code", "600000"}, {"entrust_no", "7"},
             {"stock_account", "A0002"}, {"exchange_type", "1"}, {"cancel_flag", "1"}},
            {{"entrust_date", "20261216"}, {"stock_name", "沛安银行"}, {"bs_name", "卖出"}, {"entrust_price", "12.00"},
             {"entrust_amount", "200"}, {"status_name", "已报"}, {"stock_code", "000001"}, {"entrust_no", "8"},
             {"stock_account", "0100001"}, {"exchange_type", "2"}, {"cancel_flag", "1"}},
        };
        // The order book stand-in: today's orders, and a cancel that marks its order.
        peer.addHandler(103, 401, [this](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
            return axpeer::titledAnswer(r, axpeer::querySchema(401), orders);
        });
        peer.addHandler(103, 304, [this](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
            for (axpeer::QueryRow& o : orders)
                if (o["entrust_no"] == r.value("entrust_no")) {
                    o["status_name"] = QStringLiteral("已撤");
                    o["cancel_flag"] = QStringLiteral("0");
                }
            axpeer::Answer a;
            a.columns = QStringList{"entrust_no"};
            a.rows = {{"9001"}};
            return a;
        });
        connectBoth();
        login(stockForm());
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        page.reset();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxShellServices::setRootController(nullptr);
        TradeSessionTest::TearDown();
    }
    template <class P>
    P* open(const QString& component, const QVariantMap& params)
    {
        page.reset(ax::AxComponentFactory::sharedManager().createComponent(component, params));
        auto* p = dynamic_cast<P*>(page.get());
        if (!p) {
            ADD_FAILURE() << component.toStdString() << " made "
                          << (page ? page->metaObject()->className() : "nothing");
            return nullptr;
        }
        p->setFrame(axp::Rect(0, 64, window.width(), window.height() - 64));
        window.addSubview(p);
        return p;
    }
    // The result row that shows `text` (its labels leave touches to the row).
    bool tapRow(const QString& text)
    {
        axp::View* v = ui.find(text);
        while (v && !qobject_cast<axp::TableViewCell*>(v))
            v = v->superview();
        return ui.tap(v);
    }
    static QVariantMap cancelList()
    {
        return {{"AxTradeSearchKeyForFuncId", "401"},
                {"AxTradeSearchKeyForPkgParam", QVariantMap{{"action_in", "1"}}},
                {"AxTradeSearchKeyForEventType", "1"},
                {"AxTradeSearchKeyForFuncIdOfEvent", "304"},
                {"AxTradeSearchKeyForAlertMsgOfEvent", "是否撤单？"},
                {"AxTradeSearchKeyForPageTitle", "撤单"}};
    }

    pagestest::FakeRoot shell; // the root controller the pages open others under
    axp::Window window;
    UiDriver ui{&window};
    std::unique_ptr<QObject> page;
    QList<axpeer::QueryRow> orders;
};

} // namespace

TEST(SearchPageConfig, DefaultsByFunction)
{
    struct Case {
        QVariantMap params;
        int tradeType;
        int system;
        QStringList eventFields;
        int sender;
        QString showColor, judge;
        bool paged;
    } cases[] = {
        {{{"AxTradeSearchKeyForFuncId", "401"}}, 0, 103,
         {"entrust_no", "exchange_type", "stock_account", "stock_code", "stock_name", "entrust_price", "entrust_amount"},
         100001, "stock_code", "bs_name", false},
        {{{"AxTradeSearchKeyForFuncId", "401"}, {"AxTradeSearchKeyForSubSysNo", "18"}}, 0, 18, {}, 100000,
         "stock_code", "bs_name", false},
        {{{"AxTradeSearchKeyForFuncId", "403"}}, 0, 103, {}, 100000, "income_balance", "income_balance", false},
        {{{"AxTradeSearchKeyForFuncId", "501"}}, 2, 112, {}, 100000, "stock_code", "bs_name", false},
        {{{"AxTradeSearchKeyForFuncId", "418"}}, 1, 111, {}, 100000, "stock_code", "bs_name", false},
        {{{"AxTradeSearchKeyForFuncId", "713"}, {"AxTradeSearchKeyForFuncIdOfEvent", "719"}, {"AxTradeSearchKeyForSubSysNo", "112"}},
         0, 112, {"entrust_no", "exchange_type", "stock_account", "stock_code", "stock_name", "entrust_amount"}, 100000,
         "stock_code", "bs_name", false},
        {{{"AxTradeSearchKeyForFuncId", "715"}}, 2, 103, {}, 100000, "stock_code", "bs_name", true},
        {{{"AxTradeSearchKeyForFuncId", "7768"}, {"AxTradeSearchKeyForNameOfShowColor", "entrust_amount"},
          {"AxTradeSearchKeyForNameOfJudgeColor", "entrust_bs"}, {"AxTradeSearchKeyForNameArrOfEvent", QStringList{"entrust_no"}}},
         0, 103, {"entrust_no"}, 100000, "entrust_amount", "entrust_bs", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params.value("AxTradeSearchKeyForFuncId").toString().toStdString());
        const AxTradeSearchConfig k = AxTradeSearchConfig::fromParams(c.params, c.tradeType);
        EXPECT_EQ(k.subSysNo, c.system);
        EXPECT_EQ(k.fieldNameArrForEvent, c.eventFields);
        EXPECT_EQ(k.actionSenderId, c.sender);
        EXPECT_EQ(k.fieldNameForShowColor, c.showColor);
        EXPECT_EQ(k.fieldNameForJudgeColor, c.judge);
        EXPECT_EQ(k.fieldValueForUpColor, QStringLiteral("买"));
        EXPECT_EQ(k.alertMsgForEvent, QStringLiteral("是否操作？"));
        EXPECT_EQ(k.multiplePage, c.paged);
    }
}

TEST(SearchPageConfig, ColourStatus)
{
    struct Case {
        int function;
        const char* judge;
        const char* up;
        int status;
    } cases[] = {
        {401, "买入", "买", 3}, {401, "卖出", "买", 1}, {401, "撤单", "买", 4}, {401, "1", "1", 3},
        {401, "2", "1", 4},     {401, nullptr, "买", 4}, {401, "买入", "", 4},  {403, "0", "买", 1},
        {403, "0.01", "买", 3}, {7766, "-5.2", "x", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ax::AxTradeSearchPage::colorStatus(c.function,
                                                     c.judge ? std::optional<QString>(QString::fromUtf8(c.judge)) : std::nullopt,
                                                     QString::fromUtf8(c.up)),
                  c.status)
            << c.function << " " << (c.judge ? c.judge : "(none)");
}

TEST_F(SearchPage, CancelListConfirmsSendsAndAsksAgain)
{
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"), cancelList());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("撤单"));
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 2; }));
    ui.settle();
    EXPECT_EQ(peer.requestsFor(103, 401).back().value("action_in"), QStringLiteral("1"));
    // Grouped by the order date; the list shows each row's name.
    EXPECT_EQ(p->sectionStarts(), (QList<int>{0, 1}));
    EXPECT_TRUE(ui.find(QStringLiteral("鹏丰银行")));

    EXPECT_FALSE(ui.screenshot(QStringLiteral("trade_query_cancel_list")).isEmpty());
    ASSERT_TRUE(tapRow(QStringLiteral("鹏丰银行")));
    ui.settle();
    EXPECT_FALSE(ui.screenshot(QStringLiteral("trade_query_cancel_confirm")).isEmpty());
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().front()->message(),
              QStringLiteral("股东账户:A0002\n股票代码:600000\n股票名称:鹏丰银行\n委托价格:10.50\n委托数量:100\n是否撤单？"));
    EXPECT_EQ(ui.alertButtons(), (QStringList{"确定", "取消"}));
    // A second tap while the alert is up asks nothing more of the counter.
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ui.advance(ax::AxTradeSearchPage::kEventDelayMs);
    ASSERT_TRUE(pump([&] { ui.settle(); return !ui.alerts().isEmpty(); }));

    const auto cancels = peer.requestsFor(103, 304);
    ASSERT_EQ(cancels.size(), 1);
    const axpeer::Request& c = cancels.front();
    EXPECT_EQ(c.senderId, ax::AxTradeSearchPage::kCancelSenderId);
    const QStringList rowColumns{"entrust_no", "exchange_type", "stock_account", "stock_code", "stock_name",
                                 "entrust_price", "entrust_amount"};
    EXPECT_EQ(c.columns.mid(c.columns.size() - rowColumns.size()), rowColumns);
    EXPECT_EQ(c.columns.indexOf("fund_account") < c.columns.indexOf("entrust_no"), true);
    EXPECT_EQ(c.value("entrust_no"), QStringLiteral("7"));

    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().front()->message(), QStringLiteral("撤单请求已提交，委托编号：9001"));
    const int queries = peer.requestsFor(103, 401).size();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 401).size() > queries && p->showRows().size() == 2 &&
                                  p->showRows()[0].contains(QStringLiteral("已撤")); }));
}

TEST_F(SearchPage, SwipedRowOffersItsDetailWhateverTheTapDoes)
{
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"), cancelList());
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 2; }));
    ui.settle();
    axp::View* row = ui.find(QStringLiteral("鹏丰银行"));
    while (row && !qobject_cast<axp::TableViewCell*>(row))
        row = row->superview();
    ASSERT_TRUE(row);
    const axp::Rect r = row->convertRectToView(row->bounds(), nullptr);
    ui.swipe(axp::Point(r.right() - 20, r.center().y()), axp::Point(r.left() + 40, r.center().y()));
    ui.settle();
    const size_t before = root.messages.size();
    ASSERT_TRUE(ui.tap(QStringLiteral("详情")));
    EXPECT_TRUE(ui.alerts().isEmpty()); // no confirmation: the detail opens
    ASSERT_GT(root.messages.size(), before);
    auto* detail = qobject_cast<ax::AxTradeSearchDetailPage*>(root.messages.back().second.value("targetpage").value<QObject*>());
    ASSERT_TRUE(detail);
    std::unique_ptr<QObject> keep(detail);
    EXPECT_EQ(detail->lineCount(), int(p->detailTitles().size()));
}

TEST_F(SearchPage, SupplementaryDetailsPageListsTheRecordItIsHanded)
{
    auto* p = open<ax::AxSupplementarySelectPage>(
        QStringLiteral("supplementarySelectPage"),
        {{"fullTitle", QStringList{"币种", "可用资金", "可取资金"}}, {"cellValues", QStringList{"人民币", "80000.00"}}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("详情"));
    EXPECT_EQ(p->tableView()->detailLineCount(), 3);
    ui.settle();
    EXPECT_TRUE(ui.find(QStringLiteral("可取资金")) && ui.find(QStringLiteral("80000.00")));
}

TEST_F(SearchPage, CancelTitleSendsNothing)
{
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"), cancelList());
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 2; }));
    ui.settle();
    ASSERT_TRUE(tapRow(QStringLiteral("沛安银行")));
    ui.settle();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    pump(nullptr, 50);
    EXPECT_TRUE(peer.requestsFor(103, 304).isEmpty());
}

TEST_F(SearchPage, PositionDetailOffersHistoryDeals)
{
    rt("trade_hold_to_histroy_deal", QStringLiteral("1"));
    peer.addHandler(103, 403, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::querySchema(403),
                                    {{{"stock_name", "鹏丰银行"}, {"current_amount", "300"}, {"enable_amount", "300"},
                                      {"income_balance", "-12.50"}, {"stock_code", "600000"}, {"exchange_type", "1"}}});
    });
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"), {{"AxTradeSearchKeyForFuncId", "403"}});
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 1; }));
    ui.settle();
    // The profit column is coloured by its own value: a loss is a fall.
    EXPECT_EQ(p->colorStatusOf(0, int(p->showTitles().indexOf(QStringLiteral("盈亏")))), 1);
    ASSERT_TRUE(tapRow(QStringLiteral("鹏丰银行")));
    ASSERT_FALSE(root.messages.empty());
    EXPECT_EQ(root.messages.back().first, 2003u);
    const QVariantMap opened = root.messages.back().second;
    auto* detail = qobject_cast<ax::AxTradeSearchDetailPage*>(opened.value("targetpage").value<QObject*>());
    ASSERT_TRUE(detail);
    std::unique_ptr<QObject> keep(detail);
    EXPECT_EQ(detail->variant(), ax::AxTradeSearchDetailPage::Variant::HistoryDeals);
    EXPECT_EQ(detail->stockCodeForHistory, QStringLiteral("600000"));
    EXPECT_EQ(detail->lineCount(), int(p->detailTitles().size()));
    detail->jumpStockHistory();
    auto* history = qobject_cast<ax::AxTradeSearchPage*>(root.messages.back().second.value("targetpage").value<QObject*>());
    ASSERT_TRUE(history);
    std::unique_ptr<QObject> keep2(history);
    EXPECT_EQ(history->config().funcId, 411);
    EXPECT_EQ(history->config().subSysNo, 103);
    EXPECT_EQ(history->title(), QStringLiteral("历史成交明细"));

    rt("trade_hold_to_histroy_deal", QStringLiteral("0"));
    std::unique_ptr<QObject> plain(ax::AxTradeSearchDetailPage::createTradeSearchDetailPage(
        QVariantMap{{"detail", "1"}, {"fullTitle", QStringList{"a"}}, {"cellValues", QStringList{"b"}}}));
    EXPECT_EQ(qobject_cast<ax::AxTradeSearchDetailPage*>(plain.get())->variant(),
              ax::AxTradeSearchDetailPage::Variant::Plain);
}

TEST_F(SearchPage, HistoryDealsAskForTheDateRangeAndRefuseABackwardRange)
{
    axpeer::QueryCounter history(peer);
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeHistoryTurnoverPage"),
                                          {{"AxTradeSearchKeyForPageTitle", "历史成交"}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->config().funcId, 411);
    // Eight days back to yesterday on the clock of the test (2026-01-01).
    EXPECT_EQ(p->beginDate(), QStringLiteral("2025-12-24"));
    EXPECT_EQ(p->endDate(), QStringLiteral("2025-12-31"));
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return !peer.requestsFor(103, 411).isEmpty() && p->showRows().size() == 3; }));
    const axpeer::Request r = peer.requestsFor(103, 411).back();
    EXPECT_EQ(r.value("start_date"), QStringLiteral("20251224"));
    EXPECT_EQ(r.value("begin_date"), QStringLiteral("20251224"));
    EXPECT_EQ(r.value("end_date"), QStringLiteral("20251231"));
    // The deals are grouped by their day, each group headed by the day as a date reads.
    ASSERT_EQ(p->sectionStarts().size(), 2);
    for (int section = 0; section < 2; ++section) {
        std::unique_ptr<axp::View> header(p->tableViewViewForHeaderInSection(nullptr, section));
        ASSERT_TRUE(header);
        QStringList texts;
        for (axp::View* v : header->subviews())
            if (auto* l = dynamic_cast<axp::Label*>(v))
                texts << l->text();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(QDate::fromString(texts[0], QStringLiteral("yyyy-MM-dd")).isValid()) << texts[0].toStdString();
    }

    // The begin field opens the date sheet; a begin after the end is refused.
    ui.settle();
    EXPECT_FALSE(ui.screenshot(QStringLiteral("trade_query_history_deals")).isEmpty());
    ASSERT_TRUE(ui.tap(QStringLiteral("2025-12-24")));
    QList<axp::View*> pickers = ui.views([](axp::View* v) { return qobject_cast<axp::DatePicker*>(v) != nullptr; });
    QList<axp::View*> sheets = ui.views([](axp::View* v) { return qobject_cast<ax::AxPickerViewSheet*>(v) != nullptr; });
    ASSERT_EQ(pickers.size(), 1);
    ASSERT_EQ(sheets.size(), 1);
    ui.setDate(static_cast<axp::DatePicker*>(pickers.front()), QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
    static_cast<ax::AxPickerViewSheet*>(sheets.front())->doOK();
    ui.settle();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts().front()->message(), QStringLiteral("开始日期不能大于结束日期"));
    EXPECT_EQ(p->beginDate(), QStringLiteral("2025-12-24"));
    pump(nullptr, 50);
    EXPECT_EQ(peer.requestsFor(103, 411).size(), 1);

    // A range that holds is taken and asked at once.
    EXPECT_TRUE(p->confirmDate(true, QDate(2025, 12, 28)));
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 411).size() == 2; }));
    EXPECT_EQ(peer.requestsFor(103, 411).back().value("start_date"), QStringLiteral("20251228"));
}

TEST_F(SearchPage, MoneyPageShowsTheCurrenciesAndTheYuanRecord)
{
    peer.addHandler(103, 405, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::querySchema(405),
                                    {{{"money_name", "美元"}, {"money_type", "1"}, {"current_balance", "1200.00"}},
                                     {{"money_name", "人民币"}, {"money_type", "0"}, {"current_balance", "100000.00"},
                                      {"enable_balance", "80000.00"}},
                                     {{"money_name", "港币"}, {"money_type", "2"}, {"current_balance", "300.00"}}});
    });
    auto* p = open<ax::AxStockFundPage>(QStringLiteral("tradeStockFundPage"), {{"fromTrade", "1"}});
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->isFromTrade);
    // The first answer offers the currencies and moves to the yuan, which asks once more.
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 405).size() == 2 && p->segment(); }));
    ui.settle();
    EXPECT_EQ(p->moneyTypeArr(), (QList<int>{1, 0, 2}));
    EXPECT_TRUE(ui.find(QStringLiteral("美元")) && ui.find(QStringLiteral("人民币")) && ui.find(QStringLiteral("港币")));
    const auto asked = peer.requestsFor(103, 405);
    EXPECT_EQ(asked[0].senderId, ax::AxStockFundPage::kSenderAll);
    EXPECT_EQ(asked[1].senderId, ax::AxStockFundPage::kSenderChoice);
    for (const axpeer::Request& r : asked) {
        EXPECT_EQ(r.value("money_type"), QString());
        EXPECT_EQ(r.reserved.at(QStringLiteral("qt")), QStringLiteral("true"));
        EXPECT_EQ(r.value("fund_account"), QStringLiteral("1001"));
    }
    ASSERT_TRUE(pump([&] { return p->shownValues().contains(QStringLiteral("100000.00")); }));
    EXPECT_EQ(p->shownTitles().first(), QStringLiteral("币种"));
    EXPECT_EQ(p->moneyType(), 0);
    EXPECT_FALSE(ui.screenshot(QStringLiteral("trade_query_money")).isEmpty());

    // Coming into view again asks for every currency.
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 405).size() == 3; }));
    EXPECT_EQ(peer.requestsFor(103, 405).back().senderId, ax::AxStockFundPage::kSenderAll);
    pump(nullptr, 50);

    // A currency chosen: the page waits under its overlay until the answer is shown.
    ASSERT_TRUE(ui.tap(QStringLiteral("港币")));
    EXPECT_TRUE(ui.findByTag(ax::AxWaitOverlay::kTag));
    EXPECT_FALSE(p->isUserInteractionEnabled());
    ASSERT_TRUE(pump([&] { return p->shownValues().contains(QStringLiteral("300.00")); }));
    EXPECT_FALSE(ui.findByTag(ax::AxWaitOverlay::kTag));
    EXPECT_TRUE(p->isUserInteractionEnabled());
}

TEST(SearchPageCode, DigitsOnlyAndSixAtMost)
{
    struct Case {
        const char* current;
        int location, length;
        const char* replacement;
        bool accepted;
    } cases[] = {
        {"", 0, 0, "600000", true}, {"12345", 5, 0, "6", true}, {"123456", 6, 0, "7", false},
        {"", 0, 0, "1a2b", false},  {"12", 0, 0, "a", false},    {"123456", 5, 1, "", true},
        {"123456", 0, 6, "000001", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ax::AxTradeSearchPage::acceptsCodeEdit(QString::fromLatin1(c.current), {c.location, c.length},
                                                         QString::fromLatin1(c.replacement)),
                  c.accepted)
            << c.current << " + " << c.replacement;
}

TEST_F(SearchPage, MarginTargetCodeBandRefusesShortCodesAndAsksForOne)
{
    rt("trade_margin_debt_code_query", "fesk");
    peer.addHandler(112, 715, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::schemaOf({"stock_code|证券代码|代码", "stock_name|证券名称|名称", "position_str||"}),
                                    {{{"stock_code", "600000"}, {"stock_name", "鹏丰银行"}}});
    });
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"),
                                          {{"AxTradeSearchKeyForFuncId", "715"}, {"AxTradeSearchKeyForSubSysNo", "112"}});
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(p->codeField());
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 1; }));
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("12")));
    ASSERT_TRUE(ui.tap(QStringLiteral("查询")));
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().last()->message(), QStringLiteral("请输入正确的代码！"));
    ui.alerts().last()->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(peer.requestsFor(112, 715).size(), 1);
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("0000")));
    ASSERT_TRUE(ui.tap(QStringLiteral("查询")));
    ASSERT_TRUE(pump([&] { return peer.requestsFor(112, 715).size() == 2; }));
    const axpeer::Request asked = peer.requestsFor(112, 715).back();
    EXPECT_EQ(asked.value("stock_code"), QStringLiteral("120000"));
    EXPECT_EQ(asked.value("position_str"), QString());
    // Other editions have no code band.
    rt("trade_margin_debt_code_query", "");
    auto* q = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"),
                                          {{"AxTradeSearchKeyForFuncId", "715"}, {"AxTradeSearchKeyForSubSysNo", "112"}});
    ASSERT_TRUE(q);
    q->componentDidDisplay();
    EXPECT_FALSE(q->codeField());
}

TEST_F(SearchPage, PagedListFetchesMoreAfterTheLastPosition)
{
    QList<axpeer::QueryRow> targets;
    for (int i = 1; i <= 25; ++i)
        targets << axpeer::QueryRow{{"stock_code", QStringLiteral("6%1").arg(i, 5, 10, QLatin1Char('0'))},
                                    {"stock_name", QStringLiteral("标的%1").arg(i)}};
    peer.addHandler(112, 715, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(
            r, axpeer::schemaOf({"stock_code|证券代码|代码", "stock_name|证券名称|名称", "position_str||"}), targets);
    });
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"),
                                          {{"AxTradeSearchKeyForFuncId", "715"}, {"AxTradeSearchKeyForSubSysNo", "112"}});
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 20; }));
    ui.settle();
    EXPECT_TRUE(p->hasNextPage());
    EXPECT_EQ(peer.requestsFor(112, 715).back().value("request_num"), QStringLiteral("20"));
    // The "更多" row follows the twentieth.
    p->table()->scrollToRowAtIndexPath({0, 20}, axp::TableViewScrollPosition::Bottom, false);
    ui.settle();
    ASSERT_TRUE(ui.find(QStringLiteral("更多")));
    axp::View* more = ui.find(QStringLiteral("更多"));
    while (more && !qobject_cast<axp::TableViewCell*>(more))
        more = more->superview();
    ASSERT_TRUE(more);
    ui.tap(more);
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 25; }));
    EXPECT_EQ(peer.requestsFor(112, 715).back().value("position_str"), QStringLiteral("20"));
    EXPECT_FALSE(p->hasNextPage());
    EXPECT_EQ(p->showRows().back()[1], QStringLiteral("标的25"));
    // Shown again, a paged list keeps its rows.
    p->componentDidDisplay();
    pump(nullptr, 50);
    EXPECT_EQ(peer.requestsFor(112, 715).size(), 2);
}

TEST_F(SearchPage, PlansThatAllowNoBidLeaveTheListWithTheirRecords)
{
    peer.addHandler(103, 7413, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::schemaOf({"fund_name|基金名称|名称", "fund_code|基金代码|代码", "aip_allow||"}),
                                    {{{"fund_name", "甲基金"}, {"fund_code", "F1"}, {"aip_allow", "1"}},
                                     {{"fund_name", "乙基金"}, {"fund_code", "F2"}, {"aip_allow", "0"}},
                                     {{"fund_name", "丙基金"}, {"fund_code", "F3"}, {"aip_allow", "1"}}});
    });
    auto* p = open<ax::AxTradeSearchPage>(
        QStringLiteral("tradeSearchPage"),
        {{"AxTradeSearchKeyForFuncId", "7413"}, {"AxTradeSearchKeyForEventType", "1"},
         {"AxTradeSearchKeyForNameArrOfEvent", QStringList{"fund_code"}}});
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 2; }));
    ASSERT_EQ(p->rowRecords().size(), 2);
    EXPECT_EQ(p->showRows()[1][0], QStringLiteral("丙基金"));
    EXPECT_EQ(p->rowRecords()[1].value(QStringLiteral("fund_code")), QStringLiteral("F3"));
    EXPECT_EQ(p->detailRows().size(), 2);
}

TEST_F(SearchPage, NoSecondConfirmationWhileTheActionIsOutstanding)
{
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"), cancelList());
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 2; }));
    ui.settle();
    // The cancel's answer comes late (the rows its confirmation asked come at once).
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 304, late);
    ASSERT_TRUE(tapRow(QStringLiteral("鹏丰银行")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ui.advance(ax::AxTradeSearchPage::kEventDelayMs);
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 304).size() == 1; }));
    ui.settle();
    EXPECT_TRUE(ui.alerts().isEmpty());
    // The cancel is on its way: a tap asks for no second confirmation, and hears so.
    ASSERT_TRUE(tapRow(QStringLiteral("鹏丰银行")));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->message(), ax::AxMoneyLifecycle::kInFlightText);
    ui.alerts()[0]->pressButtonAtIndex(0);
    ui.settle();
    ui.advance(3000);
    ASSERT_TRUE(pump([&] { ui.settle(); return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().front()->message(), QStringLiteral("撤单请求已提交，委托编号：9001"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    // Answered: the next tap confirms again.
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 2; }));
    ui.settle();
    ASSERT_TRUE(tapRow(QStringLiteral("沛安银行")));
    EXPECT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(peer.requestsFor(103, 304).size(), 1);
}

TEST_F(SearchPage, ConfirmedCancelRunsATenthLaterAndThePageIgnoresTouchesUntilThen)
{
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"), cancelList());
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 2; }));
    ui.settle();
    ASSERT_TRUE(tapRow(QStringLiteral("鹏丰银行")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ui.settle();
    EXPECT_FALSE(p->isUserInteractionEnabled());
    // A finger on the other row meanwhile reaches nothing.
    EXPECT_FALSE(tapRow(QStringLiteral("沛安银行")));
    EXPECT_TRUE(ui.alerts().isEmpty());
    ui.advance(ax::AxTradeSearchPage::kEventDelayMs - 1);
    pump(nullptr, 50);
    EXPECT_TRUE(peer.requestsFor(103, 304).isEmpty());
    EXPECT_FALSE(p->isUserInteractionEnabled());

    ui.advance(1);
    EXPECT_TRUE(p->isUserInteractionEnabled());
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 304).size() == 1; }));
    EXPECT_EQ(peer.requestsFor(103, 304).front().value("entrust_no"), QStringLiteral("7"));
    ASSERT_TRUE(pump([&] { ui.settle(); return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().front()->message(), QStringLiteral("撤单请求已提交，委托编号：9001"));
}

TEST_F(SearchPage, ClosePositionListFollowsItsHolderBackToTheTop)
{
    rt("option_hold_detail_pingcang", QStringLiteral("1"));
    QStringList titles, values;
    for (int i = 0; i < 30; ++i) {
        titles << QStringLiteral("项目%1").arg(i);
        values << QString::number(i);
    }
    auto* d = open<ax::AxTradeSearchDetailPage>(
        QStringLiteral("tradeSearchDetailPage"),
        {{"pingcang", "1"}, {"fullTitle", titles}, {"cellValues", values}, {"stockCodeValue", "510050"},
         {"contractCode", "10000001"}, {"holdType", "0"}});
    ASSERT_TRUE(d);
    ASSERT_EQ(d->variant(), ax::AxTradeSearchDetailPage::Variant::ClosePosition);
    ui.settle();
    EXPECT_TRUE(ui.find(QStringLiteral("平仓")));
    axp::ScrollView* holder = d->scrollView();
    ax::AxTradeSearchTable* list = d->tableView();
    ASSERT_TRUE(holder && list);
    ASSERT_TRUE(list->isDescendantOfView(holder));
    const qreal screenHeight = axp::Screen::main().height();
    list->setContentOffset(axp::Point(0, 200));
    // Within the holder's run the list keeps its place.
    holder->setContentOffset(axp::Point(0, 30));
    EXPECT_EQ(list->contentOffset().y(), 200);
    holder->setContentOffset(axp::Point(0, 0));
    EXPECT_EQ(list->contentOffset().y(), 0);
    holder->setContentOffset(axp::Point(0, screenHeight + 1));
    EXPECT_EQ(list->contentOffset().y(), screenHeight);

    // The history-deal list has the same holder, and its list scrolls on its own.
    rt("trade_hold_to_histroy_deal", QStringLiteral("1"));
    std::unique_ptr<QObject> history(ax::AxTradeSearchDetailPage::createTradeSearchDetailPage(
        QVariantMap{{"detail", "1"}, {"fullTitle", titles}, {"cellValues", values}}));
    auto* h = qobject_cast<ax::AxTradeSearchDetailPage*>(history.get());
    ASSERT_TRUE(h && h->scrollView());
    h->tableView()->setContentOffset(axp::Point(0, 200));
    h->scrollView()->setContentOffset(axp::Point(0, 10));
    h->scrollView()->setContentOffset(axp::Point(0, 0));
    EXPECT_EQ(h->tableView()->contentOffset().y(), 200);
}

TEST_F(SearchPage, PositionDetailWithTheButtonBringsItsLastLineIntoView)
{
    rt("trade_hold_to_histroy_deal", QStringLiteral("1"));
    // Eleven lines: more than the room above the button, less than the whole page.
    QStringList titles, values;
    for (int i = 0; i < 11; ++i) {
        titles << QStringLiteral("项目%1").arg(i);
        values << QString::number(i);
    }
    auto* d = open<ax::AxTradeSearchDetailPage>(QStringLiteral("tradeSearchDetailPage"),
                                                {{"detail", "1"}, {"fullTitle", titles}, {"cellValues", values}});
    ASSERT_TRUE(d);
    ASSERT_EQ(d->variant(), ax::AxTradeSearchDetailPage::Variant::HistoryDeals);
    ui.settle();
    axp::ScrollView* holder = d->scrollView();
    const axp::Rect shown = holder->convertRectToView(holder->bounds(), nullptr);
    auto lastLineShown = [&] {
        axp::View* last = ui.find(QStringLiteral("项目10"));
        if (!last)
            return false;
        const axp::Rect r = last->convertRectToView(last->bounds(), nullptr);
        return r.top() >= shown.top() && r.bottom() <= shown.bottom() + 0.5;
    };
    EXPECT_FALSE(lastLineShown());
    ui.swipe(axp::Point(shown.center().x(), shown.bottom() - 40), axp::Point(shown.center().x(), shown.top() + 40));
    ui.advance(1000);
    EXPECT_TRUE(lastLineShown());
    // The button stays below the list, whole.
    const axp::Rect b = d->button()->convertRectToView(d->button()->bounds(), nullptr);
    EXPECT_GE(b.top(), shown.bottom());
    EXPECT_LE(b.bottom(), d->convertRectToView(d->bounds(), nullptr).bottom());
}

TEST_F(SearchPage, MoreAfterAPageThatTimedOutAsksAgain)
{
    QList<axpeer::QueryRow> targets;
    for (int i = 1; i <= 25; ++i)
        targets << axpeer::QueryRow{{"stock_code", QStringLiteral("6%1").arg(i, 5, 10, QLatin1Char('0'))},
                                    {"stock_name", QStringLiteral("标的%1").arg(i)}};
    // The first "更多" is taken by the counter and never answered.
    int asked = 0;
    peer.addHandler(112, 715, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        if (++asked == 2)
            return std::nullopt;
        return axpeer::titledAnswer(
            r, axpeer::schemaOf({"stock_code|证券代码|代码", "stock_name|证券名称|名称", "position_str||"}), targets);
    });
    auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"),
                                          {{"AxTradeSearchKeyForFuncId", "715"}, {"AxTradeSearchKeyForSubSysNo", "112"}});
    ASSERT_TRUE(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 20; }));
    auto tapMore = [&] {
        p->table()->scrollToRowAtIndexPath({0, 20}, axp::TableViewScrollPosition::Bottom, false);
        ui.settle();
        axp::View* more = ui.find(QStringLiteral("更多"));
        while (more && !qobject_cast<axp::TableViewCell*>(more))
            more = more->superview();
        return more && ui.tap(more);
    };
    ASSERT_TRUE(tapMore());
    ASSERT_TRUE(pump([&] { return asked == 2; }));
    // The time-out is the client's own answer: it carries the request but no function.
    vclock.clock.advance(60'000);
    ASSERT_TRUE(pump([&] { ui.settle(); return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().back()->title(), QStringLiteral("提示"));
    ui.alerts().back()->pressButtonAtIndex(0);
    EXPECT_EQ(p->showRows().size(), 20);
    // "更多" asks again, and the rest of the list comes.
    ASSERT_TRUE(tapMore());
    ASSERT_TRUE(pump([&] { return p->showRows().size() == 25; })) << asked;
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(peer.requestsFor(112, 715).back().value("position_str"), QStringLiteral("20"));
}

TEST_F(SearchPage, ARefusedCancelSaysSoAndTheListAsksAgain)
{
    // The counter refuses the cancel of an order that has filled meanwhile, with or
    // without words of its own.
    struct Case {
        const char* info;
        const char* shown;
    };
    const Case cases[] = {{"", "撤单失败"}, {"委托已成交，不能撤单", "委托已成交，不能撤单"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        peer.addHandler(103, 304, [&](const axpeer::Request&) -> std::optional<axpeer::Answer> {
            orders[0]["status_name"] = QStringLiteral("已成");
            orders[0]["cancel_flag"] = QStringLiteral("0");
            axpeer::Answer a;
            a.columns = QStringList{"error_no", "error_info"};
            a.rows = {{"-61", QString::fromUtf8(c.info)}};
            return a;
        });
        orders[0]["status_name"] = QStringLiteral("已报");
        auto* p = open<ax::AxTradeSearchPage>(QStringLiteral("tradeSearchPage"), cancelList());
        ASSERT_TRUE(p);
        p->componentDidDisplay();
        ASSERT_TRUE(pump([&] { return p->showRows().size() == 2; }));
        ui.settle();
        ASSERT_TRUE(tapRow(QStringLiteral("鹏丰银行")));
        ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
        const int queries = peer.requestsFor(103, 401).size();
        ui.advance(ax::AxTradeSearchPage::kEventDelayMs);
        ASSERT_TRUE(pump([&] { ui.settle(); return !ui.alerts().isEmpty(); }));
        EXPECT_EQ(ui.alerts().back()->message(), QString::fromUtf8(c.shown));
        // The list shows the order as it now stands.
        ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 401).size() > queries && !p->showRows().isEmpty() &&
                                      p->showRows()[0].contains(QStringLiteral("已成")); }));
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        page.reset();
    }
}
