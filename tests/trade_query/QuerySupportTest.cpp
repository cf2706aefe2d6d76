// The query support service of the older query pages against the peer's securities
// counter: the delegate hand-over between two pages, the answer shaping (one table of
// function, target and answer), the paged result table (21 asked, 20 shown, every record
// once), the three-line table with "更多", the detail query's empty message, the
// listed-fund order, and the connect detail page opened through the component factory.
#include "trade_session/TradeFixture.h"

#include "mainframe_pages/PagesFixture.h"
#include "network/AxByteData.h"
#include "network/AxTablePacket.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/QuerySchemas.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "trade/query/AxQueryResultShaping.h"
#include "trade/query/AxSearchPageSupport.h"
#include "trade/query/AxStockSearchDetailPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/query/AxTradeSearchTable.h"
#include "uidriver/UiDriver.h"

using namespace axtest;
using ax::AxQueryContext;
using ax::AxQueryListResult;
using ax::AxQueryResultShaping;
using ax::AxSearchPageSupport;

namespace {

std::shared_ptr<ax::AxTradeQueryPacket> answerOf(const QStringList& columns, const QList<QStringList>& records)
{
    ax::AxTablePacket p(103, 401);
    p.initTableColumn(columns);
    for (const QStringList& r : records)
        p.addRowData(r);
    const std::unique_ptr<ax::AxByteData> body = p.pack();
    return std::shared_ptr<ax::AxTradeQueryPacket>(ax::AxTradeQueryPacket::initWithStream(body.get()).release());
}

QString text(const std::optional<QString>& s) { return s.value_or(QStringLiteral("<none>")); }

} // namespace

TEST(QueryShaping, HeaderRowsAndRowKeysByFunctionAndTarget)
{
    const QStringList orderColumns{"entrust_date", "stock_name", "bs_name",  "entrust_price", "entrust_amount",
                                   "entrust_no",   "stock_code", "cancel_flag", "stock_account", "exchange_type",
                                   "position_str"};
    const QStringList orderFull{"委托日期", "名称", "买卖", "价格", "数量", "编号", "代码", "", "股东", "", ""};
    const QStringList orderShort{"委托日期", "名称", "买卖", "价格", "数量", "", "", "", "", "", ""};
    const QStringList pledgeColumns{"entrust_no", "stock_name", "funder_type", "av_margin_ratio", "real_back_balance",
                                    "entrust_balance", "exchange_type"};
    const QStringList pledgeTitles{"编号", "名称", "", "", "", "金额", ""};
    struct Case {
        const char* name;
        int funcId;
        const char* target;
        int actionIn;
        bool wjs;
        QStringList columns;
        QList<QStringList> records;
        QStringList header;
        bool grouped;
        QStringList leftUp;          // each kept row's first text
        const char* key;             // a row key of row 0 ...
        const char* value;           // ... and its value
    } cases[] = {
        {"cancel list: pairs, the odd fifth alone, an action column, grouped on its date",
         401, "tradeEntrustRevocablePage", 1, false, orderColumns,
         {orderFull, orderShort,
          {"20261217", "鹏丰银行", "买入", "10.50", "100", "7", "600000", "1", "A0002", "1", "3"},
          {"20261216", "沛安银行", "卖出", "12.00", "200", "8", "000001", "1", "0100001", "2", "4"}},
         {"委托日期/名称", "买卖/价格", "数量", "操作"}, true, {"2026-12-17", "2026-12-16"}, "cancel_flag", "1"},
        {"plain order list: colour from bs_name", 401, "", 0, false, orderColumns,
         {orderFull, orderShort, {"20261217", "鹏丰银行", "买入", "10.50", "100", "7", "600000", "1", "A0002", "1", "3"}},
         {"委托日期/名称", "买卖/价格", "数量"}, true, {"2026-12-17"}, "colorType", "买入"},
        {"pledge withdraw list keeps the bank's own contracts only", 28760, "duxaWithdrawPage", 0, false, pledgeColumns,
         {pledgeTitles, pledgeTitles, {"11", "甲", "02", "1.5", "100", "50", "1"}, {"12", "乙", "01", "1.5", "100", "50", "1"}},
         {"编号/名称", "金额", "操作"}, false, {"12"}, "entrust_no", "12"},
        {"pledge history: the margin ratio after repayment", 28760, "duxaHistoryContractQueryPage", 0, false,
         pledgeColumns, {pledgeTitles, pledgeTitles, {"12", "乙", "01", "1.5", "100", "50", "1"}},
         {"编号/名称", "金额"}, false, {"12"}, "after_margin_ratio", "300.000%"},
        {"a share-transfer list with action_in 1 gains the action column", 333, "", 1, false, orderColumns,
         {orderFull, orderShort, {"20261217", "鹏丰银行", "买入", "10.50", "100", "7", "600000", "1", "A0002", "1", "3"}},
         {"委托日期/名称", "买卖/价格", "数量", "操作"}, true, {"2026-12-17"}, "colorType", "买入"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AxQueryContext ctx;
        ctx.funcId = c.funcId;
        ctx.targetName = QString::fromUtf8(c.target);
        ctx.actionIn = c.actionIn;
        ctx.wjsflow = c.wjs;
        const AxQueryListResult r = AxQueryResultShaping::shape(answerOf(c.columns, c.records), ctx);
        EXPECT_EQ(r.shortTitle.value_or(QStringList()), c.header);
        EXPECT_EQ(r.isDivSection, c.grouped);
        QStringList leftUp;
        for (const auto& cell : r.cellValues)
            leftUp << text(cell->leftUpStr);
        EXPECT_EQ(leftUp, c.leftUp);
        ASSERT_FALSE(r.cellValues.isEmpty());
        EXPECT_EQ(r.cellValues[0]->params->value(QString::fromLatin1(c.key)).toString(), QString::fromUtf8(c.value));
        // The data model holds the kept rows only.
        EXPECT_EQ(r.dataModel->dataTable().size(), r.cellValues.size());
        if (c.funcId == 333) {
            EXPECT_EQ(ctx.actionIn, 0);
        }
    }
}

TEST(QueryShaping, MarginRatioNeedsAnEntrustBalance)
{
    EXPECT_EQ(AxQueryResultShaping::marginRatioText("1.5", "100", "50"), std::optional<QString>("300.000%"));
    EXPECT_EQ(AxQueryResultShaping::marginRatioText("1.5", "100", "0"), std::nullopt);
}

namespace {

// A page of the support service: what it was handed.
struct SupportPage : ax::StockSearchDataResolveDelegate {
    QList<std::optional<AxQueryListResult>> lists;
    QList<QPair<QStringList, QStringList>> details;
    QStringList properties;
    int refreshes = 0;
    int refreshesWithAlertShown = 0;
    int failures = 0;
    ax::AxTradeSearchTable* table = nullptr;
    ax::AxTableViewThree* three = nullptr;
    void dictionaryDataCallBack(const AxQueryListResult* r) override
    {
        lists << (r ? std::optional<AxQueryListResult>(*r) : std::nullopt);
        if (table)
            table->searchTableCallBack(r, 412);
        if (three)
            three->searchTableCallBack(r, 412);
    }
    void listQueryFailed() override
    {
        ++failures;
        if (three)
            three->followUpFailed();
    }
    void tableDetailCallBack(const QStringList& t, const QStringList& v) override { details << qMakePair(t, v); }
    void propertiesDataCallBack(const QString& v) override { properties << v; }
    void refreshTableDate() override
    {
        ++refreshes;
        if (!axp::AlertView::visibleAlerts().isEmpty())
            ++refreshesWithAlertShown;
    }
};

class QuerySupport : public TradeSessionTest {
protected:
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        window.makeKeyAndVisible();
        ax::AxShellServices::setRootController(&shell);
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        queries = std::make_unique<axpeer::QueryCounter>(peer);
        connectBoth();
        login(stockForm());
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        support().cancleNetworkListener();
        support().resetListenerForDelegate(nullptr);
        page.reset();
        queries.reset();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxShellServices::setRootController(nullptr);
        TradeSessionTest::TearDown();
    }
    static AxSearchPageSupport& support() { return AxSearchPageSupport::sharedManager(); }
    // `n` money-flow rows with distinct names.
    void flowRows(int n)
    {
        QList<axpeer::QueryRow>& rows = queries->rows(412);
        rows.clear();
        for (int i = 0; i < n; ++i)
            rows << axpeer::QueryRow{{"business_date", "20261201"}, {"business_name", QStringLiteral("流水%1").arg(i)},
                                     {"occur_balance", "1.00"}};
    }
    // `page` asks the first page of `function` (21 rows) into `three` in paging mode.
    bool firstPageIntoThreeLines(SupportPage& page, ax::AxTableViewThree& three, int function)
    {
        three.multiPages = true;
        page.three = &three;
        support().resetListenerForDelegate(&page);
        ax::AxSearchParams first{{"request_num", "21"}};
        support().sendTradeQueryAction(103, function, first);
        return pump([&] { return page.lists.size() == 1; });
    }
    QString lastAlert() const
    {
        const auto a = ui.alerts();
        return a.isEmpty() ? QString() : a.last()->message();
    }

    pagestest::FakeRoot shell;
    axp::Window window;
    UiDriver ui{&window};
    std::unique_ptr<axpeer::QueryCounter> queries;
    std::unique_ptr<QObject> page;
};

} // namespace

TEST_F(QuerySupport, AnswerReachesOnlyThePageThatAskedWhileItIsTheDelegate)
{
    SupportPage a, b;
    support().resetListenerForDelegate(&a);
    ax::AxSearchParams p{{"bjhgBusinessType", "3"}};
    support().sendTradeQueryAction(103, 412, p);
    EXPECT_FALSE(p.contains("bjhgBusinessType"));
    support().resetListenerForDelegate(&b);
    ax::AxSearchParams q;
    support().sendTradeQueryAction(103, 412, q);
    ASSERT_TRUE(pump([&] { return !b.lists.isEmpty(); }));
    pump(nullptr, 50);
    EXPECT_TRUE(a.lists.isEmpty());
    EXPECT_EQ(b.lists.size(), 1);
    // A page that is not the delegate cannot take it away.
    support().cancelListenerForDelegate(&a);
    EXPECT_EQ(support().delegate(), &b);
    // The pseudo-parameter never reached the wire.
    for (const axpeer::Request& r : peer.requestsFor(103, 412))
        EXPECT_FALSE(r.columns.contains("bjhgBusinessType"));
}

TEST_F(QuerySupport, QuotedRepoBusinessTypeBecomesEachRowsBusinessType)
{
    peer.addHandler(103, 7721, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::schemaOf({"entrust_no|编号|编号", "stock_code|代码|代码", "position_str||"}),
                                    {{{"entrust_no", "1"}, {"stock_code", "204001"}}});
    });
    SupportPage a;
    support().resetListenerForDelegate(&a);
    ax::AxSearchParams p{{"bjhgBusinessType", "3"}};
    support().sendTradeQueryAction(103, 7721, p);
    ASSERT_TRUE(pump([&] { return !a.lists.isEmpty(); }));
    ASSERT_TRUE(a.lists[0] && !a.lists[0]->cellValues.isEmpty());
    EXPECT_EQ(a.lists[0]->cellValues[0]->params->value("business_type").toString(), "3");
    EXPECT_TRUE(a.lists[0]->shortTitle->contains("操作"));
    const auto sent = peer.requestsFor(103, 7721);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(sent[0].columns.contains("bjhgBusinessType"));
}

TEST_F(QuerySupport, PagedTableShowsFortyFiveRecordsExactlyOnce)
{
    flowRows(45);
    SupportPage a;
    ax::AxTradeSearchTable table(axp::Rect(0, 0, 320, 400));
    table.setMultiPages(true);
    a.table = &table;
    support().resetListenerForDelegate(&a);
    auto shown = [&] {
        QStringList names;
        for (const auto& g : table.groups())
            for (const auto& c : g)
                names << text(c->leftDownStr);
        return names;
    };
    ax::AxSearchParams first{{"request_num", "21"}};
    support().sendTradeQueryAction(103, 412, first);
    ASSERT_TRUE(pump([&] { return a.lists.size() == 1; }));
    QStringList all = shown();
    EXPECT_EQ(all.size(), 20);
    while (table.willScrollToNextPage().value_or(false)) {
        const auto before = a.lists.size();
        table.scrollToNextPage();
        ASSERT_TRUE(pump([&] { return a.lists.size() > before; }));
        all << shown();
    }
    ASSERT_EQ(all.size(), 45);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 45);
    EXPECT_EQ(table.page(), 2);
    // Back one page, then a fresh query from the first page starts the page list anew.
    table.scrollToPrePage();
    ASSERT_TRUE(pump([&] { return a.lists.size() == 4; }));
    EXPECT_EQ(shown().value(0), "流水20");
    ax::AxSearchParams again{{"request_num", "21"}};
    support().sendTradeQueryAction(103, 412, again);
    ASSERT_TRUE(pump([&] { return a.lists.size() == 5; }));
    EXPECT_EQ(table.page(), 0);
    EXPECT_EQ(table.positions().size(), 2);
    EXPECT_EQ(shown().value(0), "流水0");
}

TEST_F(QuerySupport, ThreeLineTableAppendsFollowUpsUnderOneTitleRow)
{
    flowRows(25);
    SupportPage a;
    ax::AxTableViewThree three(axp::Rect(0, 0, 320, 400));
    ASSERT_TRUE(firstPageIntoThreeLines(a, three, 412));
    EXPECT_TRUE(three.nextPage());
    EXPECT_EQ(three.rowCount(0), 22); // 21 rows and "更多"
    three.tableViewDidSelectRowAtIndexPath(&three, {0, 21});
    three.getPagingData(); // a second ask while the first is out changes nothing
    ASSERT_TRUE(pump([&] { return a.lists.size() == 2; }));
    pump(nullptr, 50);
    EXPECT_EQ(a.lists.size(), 2);
    EXPECT_FALSE(three.nextPage());
    EXPECT_EQ(three.rowCount(0), 25);
    ASSERT_EQ(three.fullTitle().size(), 26);
    EXPECT_EQ(three.fullTitle()[0].value(0), "发生日期");
    EXPECT_EQ(three.fullTitle()[25].value(1), "流水24");
    // Paging mode off: 21 rows offer no further page.
    ax::AxTableViewThree plain(axp::Rect(0, 0, 320, 400));
    a.three = &plain;
    ax::AxSearchParams again{{"request_num", "21"}};
    support().sendTradeQueryAction(103, 412, again);
    ASSERT_TRUE(pump([&] { return a.lists.size() == 3; }));
    EXPECT_FALSE(plain.nextPage());
    EXPECT_EQ(plain.rowCount(0), 21);
}

TEST_F(QuerySupport, LastRowWithoutPositionEndsThePaging)
{
    peer.addHandler(103, 9001, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        QList<axpeer::QueryRow> rows;
        for (int i = 0; i < 21; ++i)
            rows << axpeer::QueryRow{{"name", QString::number(i)}};
        axpeer::Answer a = axpeer::titledAnswer(r, axpeer::schemaOf({"name|名称|名称", "position_str||"}), rows);
        for (int i = 2; i < a.rows.size(); ++i)
            a.rows[i][1].clear();
        return a;
    });
    SupportPage a;
    ax::AxTableViewThree three(axp::Rect(0, 0, 320, 400));
    ASSERT_TRUE(firstPageIntoThreeLines(a, three, 9001));
    EXPECT_FALSE(three.nextPage());
    three.getPagingData();
    pump(nullptr, 50);
    EXPECT_EQ(peer.requestsFor(103, 9001).size(), 1);
}

TEST_F(QuerySupport, DetailQueryWithTitlesOnlyShowsItsMessage)
{
    SupportPage a;
    support().resetListenerForDelegate(&a);
    support().sendTableDetailQueryAction(112, 28324, {});
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(lastAlert(), "无信用资产信息");
    EXPECT_TRUE(a.details.isEmpty());
}

TEST_F(QuerySupport, AcceptedListedFundOrderRefreshesBeforeItsNotice)
{
    SupportPage a;
    support().resetListenerForDelegate(&a);
    support().sendSZLOFEntrustRequest("160105", "0100001", "2", "1000", "0", "1.020", "77");
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(lastAlert(), "委托请求已提交，委托编号：5001");
    EXPECT_EQ(a.refreshes, 1);
    EXPECT_EQ(a.refreshesWithAlertShown, 0);
    const auto sent = peer.requestsFor(103, 28901);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("entrust_price"), "1.020");
    EXPECT_FALSE(sent[0].columns.contains("seat_no"));
    // A refused order shows the counter's text and refreshes nothing.
    ui.alerts().last()->dismissWithClickedButtonIndex(0, false);
    support().sendSZLOFEntrustRequest("160105", "0100001", "2", "0", "0", "1.020", "77");
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(lastAlert(), "委托数量错误");
    EXPECT_EQ(a.refreshes, 1);
    // The maximum amount goes to the page; the account is the customer's own on that market.
    ui.alerts().last()->dismissWithClickedButtonIndex(0, false);
    support().searchSZLOFMaxEntrustAmount("160105", "2", "SOMEONE", "0");
    ASSERT_TRUE(pump([&] { return !a.properties.isEmpty(); }));
    EXPECT_EQ(a.properties.value(0), "30000");
    EXPECT_NE(peer.requestsFor(103, 28900).value(0).value("stock_account"), "SOMEONE");
}

TEST_F(QuerySupport, ConnectLimitPageAsksEachTimeItShows)
{
    page.reset(ax::AxComponentFactory::sharedManager().createComponent("huGangTongLimitQueryPage", QVariantMap{}));
    auto* p = dynamic_cast<ax::AxStockSearchDetailPage*>(page.get());
    ASSERT_NE(p, nullptr) << (page ? page->metaObject()->className() : "nothing");
    p->setFrame(axp::Rect(0, 64, window.width(), window.height() - 64));
    window.addSubview(p);
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return p->tableView()->detailLineCount() > 0; }));
    EXPECT_TRUE(ui.find("剩余额度") != nullptr);
    p->componentDidDisappear();
    p->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return peer.requestsFor(103, 392).size() == 2; }));
    for (const axpeer::Request& r : peer.requestsFor(103, 392))
        EXPECT_EQ(r.value("money_type"), "0");
}

TEST_F(QuerySupport, RowActionAnswerGoesToItsSenderAndDismissalRefreshesThePage)
{
    peer.addHandler(103, 9002, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
        axpeer::Answer a;
        a.columns = QStringList{"entrust_no"};
        a.rows = {{"77"}};
        return a;
    });
    SupportPage a;
    support().resetListenerForDelegate(&a);
    auto packet = std::make_shared<ax::AxTradePacket>(9002);
    packet->setSubSystemNo(103);
    packet->appendRow();
    packet->insertValue(QStringLiteral("7"), QStringLiteral("entrust_no"));
    int answers = 0;
    int sender = 0;
    support().sendAction(packet, 1101, [&](ax::AxNetEvent& e) {
        ++answers;
        sender = e.getSenderId();
    });
    ASSERT_TRUE(pump([&] { return answers == 1; }));
    EXPECT_EQ(sender, 1101);
    EXPECT_TRUE(a.lists.isEmpty());
    support().refreshDelegate();
    EXPECT_EQ(a.refreshes, 1);
}
