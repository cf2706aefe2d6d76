// The query catalogue against the recording peer: every row of the catalogue opened
// through its registered selector and shown, with its first request checked (counter,
// function, fixed columns, the "sfn" form as reserved data, the date range of history
// targets); the date-bar rules; the first requests of the contract-signing and pledge
// new-stock pages; the option counter on refresh; edition vbak's OTC moves; the opwa
// functions; the credit summaries; the component registry's bindings.
#include "trade_margin/MarginFixture.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "mainframe_pages/PagesFixture.h"
#include "peer/trade/QuerySchemas.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/PageDisplay.h"
#include "config/AxConfigrationHelpers.h"
#include "trade/home/AxTradeFunctionManager.h"
#include "trade/query/AxQueryCatalogue.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/query/AxTradeSearchTable.h"
#include "uidriver/UiDriver.h"

#include <QFile>

using namespace axtest;
using ax::AxQueryCatalogue;
using ax::AxQueryCatalogueRow;
using ax::AxStockSearchPage;

namespace {

QString reservedOf(const axpeer::Request& r, const char* key)
{
    const auto it = r.reserved.find(QString::fromLatin1(key));
    return it == r.reserved.end() ? QString() : it->second;
}

const QStringList kOptionTargets{"OptionTodayDeal", "OptionWithdrawPage", "OptionTodayEntrust", "OptionHold",
                                 "OptionCoveredHold", "OptionAssets", "OptionCode", "Optionnoentrustquery",
                                 "Optionnoentrustwithdraw", "optionhistoryentrust", "optionhistorydeal",
                                 "optionexerciseassignedquery"};

class Catalogue : public MarginSessionTest {
protected:
    void SetUp() override
    {
        MarginSessionTest::SetUp();
        window.makeKeyAndVisible();
        ax::AxShellServices::setRootController(&shell);
        ax::AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        connectBoth();
    }
    void TearDown() override
    {
        dismissAlerts();
        pages.clear();
        ax::AxSearchPageSupport::sharedManager().cancleNetworkListener();
        ax::AxSearchPageSupport::sharedManager().resetListenerForDelegate(nullptr);
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::AxShellServices::setRootController(nullptr);
        MarginSessionTest::TearDown();
    }
    void dismissAlerts()
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
    }
    // The row's page made by its registered selector, shown as the root shows it.
    QObject* openRow(const AxQueryCatalogueRow& row, const QVariantMap& params = {})
    {
        const ax::AxClassInfo* cls = ax::AxClassRegistry::classNamed(QString::fromLatin1(row.className));
        if (!cls || !cls->selectors.contains(QString::fromLatin1(row.selector)))
            return nullptr;
        return show(cls->selectors.value(QString::fromLatin1(row.selector))(params));
    }
    QObject* openComponent(const char* name, const QVariantMap& params = {})
    {
        return show(ax::AxComponentFactory::sharedManager().createComponent(QString::fromLatin1(name), params));
    }
    QObject* show(QObject* made)
    {
        if (!made)
            return nullptr;
        pages.emplace_back(made);
        if (auto* page = dynamic_cast<ax::AxViewPage*>(made)) {
            page->setFrame(axp::Rect(0, 64, window.width(), window.height() - 64));
            window.addSubview(page);
            displayLikeTheRoot(page);
        }
        return made;
    }
    void hide(QObject* made)
    {
        if (auto* page = dynamic_cast<ax::AxViewPage*>(made)) {
            if (page->respondsTo(ax::AxSel::ComponentDidDisappear))
                page->componentDidDisappear();
            page->removeFromSuperview();
        }
    }
    // Waits for a further request of (system, function).
    std::optional<axpeer::Request> next(int system, int function, int before)
    {
        if (!pump([&] { return peer.requestsFor(system, function).size() > before; }))
            return std::nullopt;
        return peer.requestsFor(system, function).value(before);
    }
    static const AxQueryCatalogueRow* rowOf(const char* target, const char* className = "AxStockSearchPage")
    {
        for (const AxQueryCatalogueRow& r : ax::kAxQueryCatalogue)
            if (QLatin1String(r.target) == QLatin1String(target) && QLatin1String(r.className) == QLatin1String(className))
                return &r;
        return nullptr;
    }

    pagestest::FakeRoot shell;
    axp::Window window;
    UiDriver ui{&window};
    std::vector<std::unique_ptr<QObject>> pages;
};

} // namespace

TEST_F(Catalogue, EveryRowSendsItsFirstQueryWithItsColumnsOnItsCounter)
{
    login(stockForm());
    int checked = 0;
    for (const AxQueryCatalogueRow& row : ax::kAxQueryCatalogue) {
        const QString target = QString::fromLatin1(row.target);
        const std::string what = QStringLiteral("%1 %2").arg(QLatin1String(row.selector), target).toStdString();
        QVariantMap params;
        int function = row.function;
        if (AxQueryCatalogue::hasOption(row, "general")) {
            params = {{"AxTradeSearchKeyForFuncId", "402"}, {"AxTradeSearchKeyForTargetName", "tradeTodayTurnoverPage"},
                      {"AxTradeSearchKeyForPkgParam", QVariantMap{{"query_type", "1"}}}};
            function = 402;
        }
        if (AxQueryCatalogue::hasOption(row, "operate"))
            params = {{"AxTargetNameKey", target}};
        // The first request, by the page's kind.
        int system = 103;
        bool titled = true;
        // The margin classes' rows ask the credit counter.
        if (QLatin1String(row.className).startsWith(QLatin1String("AxMargin")))
            system = 112;
        if (AxQueryCatalogue::hasOption(row, "fund"))
            titled = false;
        if (kOptionTargets.contains(target))
            system = 18;
        if (target == QLatin1String("signContract"))
            function = 7439;
        if (target.endsWith(QLatin1String("NewStockEntrustQueryPage")))
            function = 107, titled = false;
        if (target == QLatin1String("signContract"))
            titled = false;
        const qsizetype before = peer.requestsFor(system, function).size();
        QObject* page = openRow(row, params);
        ASSERT_NE(page, nullptr) << what;
        const std::optional<axpeer::Request> r = next(system, function, int(before));
        ASSERT_TRUE(r) << what << " asked nothing on " << system << "/" << function;
        // Stamped with the session, over the trade link only.
        EXPECT_TRUE(r->tls) << what;
        EXPECT_FALSE(r->value("fund_account").isEmpty()) << what;
        EXPECT_EQ(reservedOf(*r, "qt"), titled ? QStringLiteral("true") : QString()) << what;
        if (titled && !target.endsWith(QLatin1String("NewStockEntrustQueryPage"))) {
            for (const auto& [k, v] : AxQueryCatalogue::fixedParams(row)) {
                if (k == QLatin1String("sfn")) {
                    EXPECT_EQ(reservedOf(*r, "sfn"), v) << what;
                    EXPECT_FALSE(r->columns.contains(k)) << what;
                } else if (k == QLatin1String("bjhgBusinessType")) {
                    EXPECT_FALSE(r->columns.contains(k)) << what;
                } else {
                    EXPECT_TRUE(r->columns.contains(k)) << what << " lacks " << k.toStdString();
                    EXPECT_EQ(r->value(k), v) << what << " " << k.toStdString();
                }
            }
        }
        if (auto* p = dynamic_cast<AxStockSearchPage*>(page); p && p->dateWidgets()) {
            EXPECT_EQ(r->value("start_date"), p->dateWidgets()->getDefaultStartDate()) << what;
            EXPECT_EQ(r->value("begin_date"), p->dateWidgets()->getDefaultStartDate()) << what;
            EXPECT_EQ(r->value("end_date"), p->dateWidgets()->getDefaultEndDate()) << what;
        }
        hide(page);
        dismissAlerts();
        ++checked;
    }
    EXPECT_GT(checked, 190);
}

TEST_F(Catalogue, DateBarByTargetFlagAndSetting)
{
    login(stockForm());
    struct Case {
        const char* target;
        const char* className;
        QVariantMap params;
        const char* setting;
        bool bar;
    } cases[] = {
        {"tradeBillQueryPage", "AxStockSearchPage", {}, nullptr, true},
        {"tradeTodayTurnoverPage", "AxStockSearchPage", {}, nullptr, false},
        {"OTCBankHisFlowQueryPage", "AxStockSearchPage", {}, nullptr, true},
        {"optionhistorydeal", "AxStockSearchPage", {}, nullptr, true},
        {"commonQueryPage", "AxStockSearchPage", {{"timeFrame", "use"}, {"AxTradeSearchKeyForFuncId", "412"}}, nullptr, true},
        {"commonQueryPage", "AxStockSearchPage", {}, nullptr, false},
        {"tradeLuckyNumQueryPage", "AxStockSearchPage", {{"timeFrame", "noUse"}}, nullptr, false},
        {"tradeLuckyNumQueryPage", "AxStockSearchPage", {}, nullptr, true},
        {"bjhgTransactionsQueryPage", "AxStockSearchPage", {}, nullptr, false},
        {"bjhgTransactionsQueryPage", "AxStockSearchPage", {}, "bjhg_history_query_time_show=true", true},
        {"marginHistoryEntrustPage", "AxMarginSearchPage", {}, nullptr, true},
        {"marginFinDebitDetailsPage", "AxMarginSearchPage", {}, nullptr, false},
        {"marginFinDebitDetailsPage", "AxMarginSearchPage", {}, "margin_moneydebit_detail=1", true},
        {"marginLuckyNumQueryPage", "AxMarginSearchPage", {{"timeFrame", "noUse"}}, nullptr, false},
    };
    for (const Case& c : cases) {
        const std::string what = QStringLiteral("%1 %2").arg(QLatin1String(c.target), QLatin1String(c.setting ? c.setting : "")).toStdString();
        if (c.setting) {
            const QStringList kv = QString::fromLatin1(c.setting).split('=');
            rt(kv[0].toLatin1().constData(), kv[1]);
        }
        const AxQueryCatalogueRow* row = rowOf(c.target, c.className);
        ASSERT_NE(row, nullptr) << what;
        auto* p = dynamic_cast<AxStockSearchPage*>(openRow(*row, c.params));
        ASSERT_NE(p, nullptr) << what;
        EXPECT_EQ(p->dateWidgets() != nullptr, c.bar) << what;
        // The title row and the table sit under the bar.
        EXPECT_EQ(p->headerView()->frame().y(), c.bar ? 44 : 0) << what;
        if (QLatin1String(c.target) == QLatin1String("commonQueryPage")) {
            EXPECT_EQ(p->funcId(), c.bar ? 412 : 403);
        }
        hide(p);
        if (c.setting)
            rt(QString::fromLatin1(c.setting).split('=')[0].toLatin1().constData(), QVariant());
    }
}

TEST_F(Catalogue, DateBarRefusesABackwardRangeAndAsksWithAChosenOne)
{
    login(stockForm());
    auto* p = dynamic_cast<AxStockSearchPage*>(openRow(*rowOf("tradeBillQueryPage")));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(next(103, 308, 0));
    p->dateWidgets()->pickDate(true, "20261201");
    p->dateWidgets()->pickDate(false, "20261130");
    ui.tap(p->dateWidgets()->queryButton());
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().last()->message(), "截止时间不能早于起始时间!");
    pump(nullptr, 50);
    EXPECT_EQ(peer.requestsFor(103, 308).size(), 1);
    dismissAlerts();
    p->dateWidgets()->pickDate(false, "20261210");
    ui.tap(p->dateWidgets()->queryButton());
    const auto r = next(103, 308, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("start_date"), "20261201");
    EXPECT_EQ(r->value("begin_date"), "20261201");
    EXPECT_EQ(r->value("end_date"), "20261210");
    // The bill's chosen range asks for the delivered form; the first display did not.
    EXPECT_EQ(r->value("deliver_type"), "1");
    EXPECT_FALSE(peer.requestsFor(103, 308).value(0).columns.contains("deliver_type"));
}

TEST_F(Catalogue, SignContractKeepsTheUnsignedCodesThenAsksTheContractList)
{
    login(stockForm());
    peer.addHandler(103, 7439, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
        axpeer::Answer a;
        a.columns = QStringList{"fund_code", "status"};
        a.rows = {{"000001", "0"}, {"000002", "1"}, {"000003", "0"}};
        return a;
    });
    openComponent("signContract");
    const auto list = next(104, 653, 0);
    ASSERT_TRUE(list);
    EXPECT_EQ(peer.requestsFor(103, 7439).size(), 1);
    // The contract list carries the session: it travels over the trade link.
    EXPECT_TRUE(list->tls);
    const QVariantMap kept = ax::AxConfigration::readConfigWithKey("codeAndStatueDicInMemory").toMap();
    EXPECT_EQ(kept.keys(), (QStringList{"000001", "000003"}));

    // A refused status query stops the chain with the counter's text.
    peer.addHandler(103, 7439, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
        axpeer::Answer a;
        a.errorNo = -1;
        a.errorInfo = QStringLiteral("合同查询失败");
        return a;
    });
    hide(pages.back().get());
    openComponent("signContract");
    ASSERT_TRUE(next(103, 7439, 1));
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().last()->message(), "合同查询失败");
    pump(nullptr, 50);
    EXPECT_EQ(peer.requestsFor(104, 653).size(), 1);
}

TEST_F(Catalogue, PledgeNewStockPagesShowOnlyTheIssuesOrders)
{
    login(stockForm());
    peer.addHandler(103, 107, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
        axpeer::Answer a;
        a.columns = QStringList{"stock_code", "stock_name"};
        a.rows = {{"732001", "新股甲"}, {"", "空"}};
        return a;
    });
    peer.addHandler(103, 401, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::querySchema(401),
                                    {{{"stock_code", "732001"}, {"stock_name", "新股甲"}, {"entrust_no", "1"}},
                                     {{"stock_code", "600000"}, {"stock_name", "鹏丰银行"}, {"entrust_no", "2"}}});
    });
    for (const char* target : {"duxaNewStockEntrustQueryPage", "vyxoNewStockEntrustQueryPage"}) {
        const int before = int(peer.requestsFor(103, 401).size());
        auto* p = dynamic_cast<AxStockSearchPage*>(openComponent(target));
        ASSERT_NE(p, nullptr) << target;
        ASSERT_TRUE(next(103, 401, before)) << target;
        EXPECT_EQ(ax::AxConfigration::readConfigWithKey("newStockcodes").toStringList(), QStringList{"732001"});
        ASSERT_TRUE(pump([&] { ui.settle(); return ui.find("新股甲") != nullptr; })) << target;
        EXPECT_EQ(ui.find("鹏丰银行"), nullptr) << target;
        hide(p);
    }
    EXPECT_EQ(peer.requestsFor(103, 107).size(), 2);
}

TEST_F(Catalogue, OptionTargetsStayOnTheOptionCounterAfterARowAction)
{
    login(stockForm());
    openComponent("Optionnoentrustwithdraw");
    const auto first = next(18, 28730, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->value("action_in"), "1");
    ax::AxSearchPageSupport::sharedManager().refreshDelegate();
    ASSERT_TRUE(next(18, 28730, 1));
    EXPECT_TRUE(peer.requestsFor(103, 28730).isEmpty());
}

TEST_F(Catalogue, EditionVbakMovesTheOtcTargetsToTheirCounter)
{
    login(stockForm());
    rt("custumer_type_flag", QStringLiteral("vbak"));
    // The product list asks 5003 on display.
    openComponent("OTCStockProductQueryPage");
    ASSERT_TRUE(next(5003, 10400, 0));
    EXPECT_TRUE(peer.requestsFor(103, 10400).isEmpty());
    hide(pages.back().get());
    // The four operate targets first ask the securities counter; a refresh moves them for good.
    struct Case {
        const char* component;
        QVariantMap params;
        int function;
    } cases[] = {
        {"OTCStockConReservationChechanPage", {}, 10076},
        {"OTCStockOperatePage", {{"AxTargetNameKey", "OTCStockWithdrawPage"}}, 10453},
        {"OTCStockTradeEntrustQueryPage", {}, 10453},
        {"OTCStockOperatePage", {{"AxTargetNameKey", "OTCStockSRWithdrawPage"}}, 10452},
    };
    for (const Case& c : cases) {
        const int on103 = int(peer.requestsFor(103, c.function).size());
        const int on5003 = int(peer.requestsFor(5003, c.function).size());
        auto* p = dynamic_cast<AxStockSearchPage*>(openComponent(c.component, c.params));
        ASSERT_NE(p, nullptr) << c.component;
        ASSERT_TRUE(next(103, c.function, on103)) << c.component;
        ax::AxSearchPageSupport::sharedManager().refreshDelegate();
        ASSERT_TRUE(next(5003, c.function, on5003)) << c.component;
        EXPECT_EQ(p->subSystemNo(), 5003);
        hide(p);
    }
}

TEST_F(Catalogue, OpwaChannelPicksTheChannelFunctionsWhenThePageIsMade)
{
    login(stockForm());
    struct Case {
        const char* component;
        QVariantMap params;
        int counter, opwa;
    } cases[] = {
        {"OTCStockProductQueryPage", {}, 10400, 834007},
        {"OTCStockSRQueryPage", {}, 10452, 834019},
        {"OTCStockHisFlowQueryPage", {}, 10941, 834032},
        {"OTCStockOperatePage", {{"AxTargetNameKey", "OTCStockSRWithdrawPage"}}, 10452, 834019},
        {"OTCStockOperatePage", {{"AxTargetNameKey", "OTCAgreementMarketQueryPage"}}, 397, 397},
        {"OTCStockOperatePage", {{"AxTargetNameKey", "somethingElse"}}, 0, 0},
    };
    for (const char* aisle : {"", "opwa"}) {
        rt("trade_otc_aisle", QString::fromLatin1(aisle));
        for (const Case& c : cases) {
            QObject* made = ax::AxComponentFactory::sharedManager().createComponent(c.component, c.params);
            pages.emplace_back(made);
            auto* p = dynamic_cast<AxStockSearchPage*>(made);
            ASSERT_NE(p, nullptr) << c.component;
            EXPECT_EQ(p->funcId(), *aisle ? c.opwa : c.counter) << c.component << " " << aisle;
            if (c.counter == 397) {
                EXPECT_EQ(p->sendParams().value("trans_type"), "HS,HB");
                EXPECT_FALSE(p->sendParams().contains("query_mode"));
            }
            if (c.counter == 0) {
                EXPECT_TRUE(p->sendParams().isEmpty());
            }
        }
    }
    // A page made before the channel changed keeps its function.
    rt("trade_otc_aisle", QString());
    QObject* made = ax::AxComponentFactory::sharedManager().createComponent("OTCStockSRQueryPage", QVariantMap{});
    pages.emplace_back(made);
    rt("trade_otc_aisle", QStringLiteral("opwa"));
    EXPECT_EQ(dynamic_cast<AxStockSearchPage*>(made)->funcId(), 10452);
}

TEST_F(Catalogue, CreditSummariesAskTheirFormOf705)
{
    loginMargin();
    struct Case {
        const char* component;
        const char* sfn;
    } cases[] = {
        {"marginDebitSummaryQueryPage", "01"},
        {"marginFinDebitSynthesizePage", "03"},
        {"marginSloDebitSynthesizePage", "04"},
        {"marginXingyongPage", "05"},
    };
    for (const Case& c : cases) {
        const int before = int(peer.requestsFor(112, 705).size());
        QObject* p = openComponent(c.component);
        ASSERT_NE(dynamic_cast<ax::AxMarginSearchDetailPage*>(p), nullptr) << c.component;
        const auto r = next(112, 705, before);
        ASSERT_TRUE(r) << c.component;
        EXPECT_EQ(reservedOf(*r, "sfn"), c.sfn) << c.component;
        EXPECT_EQ(r->value("money_type"), "0") << c.component;
        EXPECT_FALSE(r->columns.contains("sfn")) << c.component;
        hide(p);
    }
}

TEST_F(Catalogue, MarginTransfersOfTheDayAskTheCreditCounter)
{
    loginMargin();
    auto* p = dynamic_cast<ax::AxMarginTradeTodayTransferFlowPage*>(openComponent("marginTodayTransferFlowPage"));
    ASSERT_NE(p, nullptr);
    const auto r = next(112, 501, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("fund_account"), "2001");
    EXPECT_TRUE(peer.requestsFor(103, 501).isEmpty());
    // Its bar offers the transfer kinds.
    QList<std::uint64_t> ids;
    for (const auto& item : p->menuSource().value_or(ax::AxMenuItemList()))
        ids << item->menuID();
    EXPECT_EQ(ids, (QList<std::uint64_t>{4097, 4098, 4100, 4101}));
}

TEST_F(Catalogue, CodeFilterTakesLettersAndDigitsOnlyAndSixAtMost)
{
    struct Case {
        const char* replacement;
        bool accepted;
    } cases[] = {{"", true}, {"600000", true}, {"1a2b", true}, {"a12", false}, {"12 3", false}, {"12；", false},
                 {"１２", false}};
    for (const Case& c : cases)
        EXPECT_EQ(AxStockSearchPage::acceptsCodeEdit(QString::fromUtf8(c.replacement)), c.accepted) << c.replacement;

    login(stockForm());
    rt("custumer_type_flag", QStringLiteral("rosk"));
    auto* p = dynamic_cast<AxStockSearchPage*>(openComponent("thirdMarketQuoteQueryPage"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->filterText(), nullptr);
    EXPECT_EQ(p->headerView()->frame().y(), 35);
    ASSERT_TRUE(next(103, 393, 0));
    ui.tap(p->filterText());
    ui.typeText(p->filterText(), "12345");
    ui.tap(ui.find("查询"));
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().last()->message(), "请输入正确的代码！");
    dismissAlerts();
    ui.tap(p->filterText());
    ui.typeText(p->filterText(), "6000011");
    EXPECT_EQ(p->filterText()->text(), "600001");
    ui.tap(ui.find("查询"));
    const auto r = next(103, 393, 1);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("stock_code"), "600001");
}

TEST_F(Catalogue, HeaderIsMadeAnewForEachAnswer)
{
    login(stockForm());
    const axpeer::QuerySchema wide = axpeer::schemaOf({"stock_name|名称|名称", "entrust_price|价格|价格",
                                                       "entrust_amount|数量|数量", "business_balance|金额|金额",
                                                       "entrust_no||"});
    const axpeer::QuerySchema narrow = axpeer::schemaOf({"stock_name|名称|名称", "entrust_no||"});
    bool useWide = true;
    peer.addHandler(103, 7414, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, useWide ? wide : narrow, {{{"stock_name", "甲"}, {"entrust_no", "1"}}});
    });
    auto* p = dynamic_cast<AxStockSearchPage*>(openRow(*rowOf("fundAccountPage")));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(pump([&] { return p->headerTitles().size() == 2; }));
    EXPECT_EQ(p->headerTitles(), (QStringList{"名称/价格", "数量/金额"}));
    useWide = false;
    ax::AxSearchPageSupport::sharedManager().refreshDelegate();
    ASSERT_TRUE(pump([&] { return p->headerTitles().size() == 1; }));
    EXPECT_EQ(p->headerTitles(), QStringList{"名称"});
}

TEST_F(Catalogue, RegistryBindsEveryCatalogueComponentToItsRow)
{
    for (const AxQueryCatalogueRow* row : AxQueryCatalogue::registeredRows()) {
        const QString name = QString::fromLatin1(row->component);
        const auto reg = ax::AxComponentFactory::sharedManager().registration(name);
        ASSERT_TRUE(reg) << name.toStdString();
        ASSERT_TRUE(reg->createClass) << name.toStdString();
        if (name == QLatin1String("tradeHistoryTurnoverPage"))
            continue;
        EXPECT_EQ(reg->createClass->name, QLatin1String(row->className)) << name.toStdString();
        EXPECT_EQ(reg->selector, QLatin1String(row->selector)) << name.toStdString();
    }
}

// The stock menu's after-hours fund queries open the query page on the function of their
// menu entry, the deals of the day (7631) and the orders (7650), both over a date range.
TEST_F(Catalogue, TheAfterHoursFundItemsOpenTheQueryPageOfTheirMenusFunction)
{
    login(stockForm());
    struct Case {
        const char* item;
        int function;
    } cases[] = {{"1-21-4-43", 7631}, {"1-21-4-44", 7650}};
    ax::AxTradeFunctionManager menus;
    for (const Case& c : cases) {
        ax::AxFunctionItem item;
        item._itemName = QString::fromLatin1(c.item);
        item._itemCaption = QStringLiteral("盘后基金");
        item._bEnable = true;
        const ax::AxFuncObject::Ptr f = menus.getItemFunctionArrayWithItem(item);
        ASSERT_TRUE(f) << c.item;
        const int before = int(peer.requestsFor(103, c.function).size());
        auto* p = dynamic_cast<AxStockSearchPage*>(openComponent(f->target.toLatin1().constData(), f->params));
        ASSERT_NE(p, nullptr) << c.item << " " << f->target.toStdString();
        EXPECT_EQ(p->funcId(), c.function) << c.item;
        ASSERT_TRUE(p->dateWidgets()) << c.item;
        const std::optional<axpeer::Request> r = next(103, c.function, before);
        ASSERT_TRUE(r) << c.item << " asked nothing of " << c.function;
        EXPECT_FALSE(r->value("fund_account").isEmpty()) << c.item;
        EXPECT_FALSE(r->columns.contains("fundId")) << c.item;
        EXPECT_EQ(r->value("start_date"), p->dateWidgets()->getDefaultStartDate()) << c.item;
        hide(p);
        dismissAlerts();
    }
}

TEST_F(Catalogue, CreditFundPageShowsItsSixLinesAndAnyRefusalAsItsOwnText)
{
    loginMargin();
    auto* p = dynamic_cast<ax::AxMarginAccountFundPage*>(openComponent("marginDebitSummaryQueryMarginPage"));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(pump([&] { return p->tableView()->detailLineCount() == 6; }));
    const auto r = peer.requestsFor(112, 705).value(0);
    EXPECT_EQ(r.value("money_type"), "0");
    EXPECT_EQ(r.value("fund_account"), "2001");
    EXPECT_TRUE(reservedOf(r, "qt").isEmpty());
    ui.settle();
    // The six lines top to bottom, the first from credit_balance.
    qreal y = -1;
    for (const QString& title : ax::AxMarginAccountFundPage::fundTitles()) {
        axp::View* v = ui.find(title);
        ASSERT_NE(v, nullptr) << title.toStdString();
        const qreal at = v->convertToWindow(v->bounds().center()).y();
        EXPECT_GT(at, y) << title.toStdString();
        y = at;
    }
    EXPECT_NE(ui.find("100000.00"), nullptr);

    // A refusal shows the page's own text, whatever the counter said, and keeps the lines.
    peer.addHandler(112, 705, [](const axpeer::Request&) -> std::optional<axpeer::Answer> {
        axpeer::Answer a;
        a.errorNo = -1;
        a.errorInfo = QStringLiteral("柜台忙");
        return a;
    });
    hide(p);
    show(pages.back().release());
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().last()->message(), "无账号保证金信息");
    EXPECT_EQ(p->tableView()->detailLineCount(), 6);
}

TEST_F(Catalogue, ShownAgainAPageWithRowsAsksOnlyWhenItsTargetRequeries)
{
    login(stockForm());
    const axpeer::QuerySchema schema = axpeer::schemaOf({"stock_name|名称|名称", "entrust_no||"});
    for (int f : {7768, 7411})
        peer.addHandler(103, f, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
            return axpeer::titledAnswer(r, schema, {{{"stock_name", "甲"}, {"entrust_no", "1"}}});
        });
    struct Case {
        const char* target;
        int function;
        int asked; // after two displays
    } cases[] = {{"huGangTongWithdrawQueryPage", 7768, 2}, {"huGangTongEnturstPage", 7768, 1}, {"fundSharePage", 7411, 1}};
    for (const Case& c : cases) {
        const int before = int(peer.requestsFor(103, c.function).size());
        auto* p = dynamic_cast<AxStockSearchPage*>(openRow(*rowOf(c.target)));
        ASSERT_NE(p, nullptr) << c.target;
        ASSERT_TRUE(pump([&] { return !p->tableView()->customCellArray().isEmpty(); })) << c.target;
        hide(p);
        window.addSubview(p);
        displayLikeTheRoot(p);
        pump(nullptr, 80);
        EXPECT_EQ(peer.requestsFor(103, c.function).size() - before, c.asked) << c.target;
        hide(p);
    }
}

TEST_F(Catalogue, CreditListsRefreshAsCancellableAndCodeBarAsksOneSixDigitCode)
{
    loginMargin();
    // After a row action the credit list asks its cancellable rows.
    openComponent("marginTodayEntrustPage");
    ASSERT_TRUE(next(112, 401, 0));
    EXPECT_FALSE(peer.requestsFor(112, 401)[0].columns.contains("action_in"));
    ax::AxSearchPageSupport::sharedManager().refreshDelegate();
    const auto again = next(112, 401, 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->value("action_in"), "1");
    hide(pages.back().get());

    // The collateral target lists carry the code bar in edition vbak only.
    auto* plain = dynamic_cast<AxStockSearchPage*>(openComponent("marginFinSecuAssurePage"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->filterText(), nullptr);
    hide(plain);
    rt("custumer_type_flag", QStringLiteral("vbak"));
    auto* p = dynamic_cast<AxStockSearchPage*>(openComponent("marginFinSecuAssurePage"));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->filterText(), nullptr);
    // Its first display asked the list (the plain page asked one before it).
    ASSERT_TRUE(next(112, 715, 1));
    const int before = int(peer.requestsFor(112, 715).size());
    for (const char* code : {"", "60000"}) {
        p->filterText()->setText(QString::fromLatin1(code));
        ui.tap(ui.find("查询"));
        ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); })) << code;
        EXPECT_EQ(ui.alerts().last()->message(), "请输入正确的代码！");
        dismissAlerts();
    }
    EXPECT_EQ(int(peer.requestsFor(112, 715).size()), before);
    p->filterText()->setText("600000");
    ui.tap(ui.find("查询"));
    const auto r = next(112, 715, before);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("stock_code"), "600000");
    EXPECT_EQ(r->value("request_num"), "21");
}

TEST_F(Catalogue, CreatorParametersAndEditionsChooseFunctionCounterAndColumns)
{
    struct Case {
        const char* component;
        QVariantMap params;
        const char* edition;
        int function;
        int system;
        QMap<QString, QString> has; // send parameters it must hold
        QStringList lacks;          // ... and must not
    } cases[] = {
        {"tradeEtfSearchCodeInfoPage", {}, nullptr, 6304, 103, {{"etfcode_type", "1"}, {"position_str", ""}}, {}},
        {"tradeEtfSearchCodeInfoPage", {{"market", "multi"}}, nullptr, 6304, 103, {{"etfcode_type", "3"}}, {}},
        {"tradeEtfSearchCodeInfoPage", {{"market", "multiArea"}}, nullptr, 6304, 103, {{"etfcode_type", "2"}}, {}},
        {"marginSloSecuAssurePage", {{"fundId", "714"}}, nullptr, 714, 112, {{"request_num", "21"}}, {"fundId"}},
        {"marginSloSecuAssurePage", {}, nullptr, 716, 112, {}, {}},
        {"marginCustomerRateQueryPage", {{"fundId", "28502"}}, nullptr, 28502, 112, {}, {"fundId"}},
        {"tradeTodaySummaryTurnoverPage", {{"query_mode", "2"}}, "rosk", 28353, 103, {{"query_mode", "2"}}, {}},
        {"tradeTodaySummaryTurnoverPage", {}, nullptr, 402, 103, {}, {}},
        {"marginHistoryTurnoverPage", {{"sfn", "1"}, {"query_mode", "2"}, {"fundId", "411"}}, nullptr, 411, 112,
         {{"query_mode", "2"}, {"sfn", "1"}}, {"fundId"}},
        {"tradeLuckyNumQueryPage", {{"timeFrame", "noUse"}}, nullptr, 414, 103, {{"timeFrame", "noUse"}}, {}},
        {"tradeTodayTransferFlowPage", {{"pageType", "2"}}, nullptr, 501, 112, {}, {"pageType"}},
        {"historyTransferFlowPage", {{"pageType", "3"}}, nullptr, 418, 18, {}, {}},
        {"historyTransferFlowPage", {{"pageType", "1"}}, nullptr, 418, 111, {}, {}},
        {"historyTransferFlowPage", {}, nullptr, 418, 103, {}, {}},
        {"tradeStockSearchPage",
         {{"AxTradeSearchKeyForFuncId", "9123"}, {"AxTradeSearchKeyForTargetName", "OptionHold"}}, nullptr, 9123, 103,
         {}, {}},
        {"bjhgAheadCommitPage", {}, nullptr, 7721, 103, {{"bjhgBusinessType", "1"}, {"advance_buy_flag", "1"}}, {}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.component) + " " + QStringList(c.params.keys()).join(',').toStdString();
        rt("custumer_type_flag", c.edition ? QVariant(QString::fromLatin1(c.edition)) : QVariant());
        QObject* made = ax::AxComponentFactory::sharedManager().createComponent(c.component, c.params);
        pages.emplace_back(made);
        auto* p = dynamic_cast<AxStockSearchPage*>(made);
        ASSERT_NE(p, nullptr) << what;
        EXPECT_EQ(p->funcId(), c.function) << what;
        EXPECT_EQ(p->subSystemNo(), c.system) << what;
        for (auto it = c.has.cbegin(); it != c.has.cend(); ++it) {
            EXPECT_TRUE(p->sendParams().contains(it.key())) << what << " " << it.key().toStdString();
            EXPECT_EQ(p->sendParams().value(it.key()), it.value()) << what << " " << it.key().toStdString();
        }
        for (const QString& k : c.lacks)
            EXPECT_FALSE(p->sendParams().contains(k)) << what << " " << k.toStdString();
    }
    rt("custumer_type_flag", QVariant());

    // The history deals of one stock: its code with the last eight days up to yesterday.
    login(stockForm());
    rt("trade_hold_to_histroy_deal", QStringLiteral("1"));
    auto* p = dynamic_cast<AxStockSearchPage*>(
        openRow(*rowOf("tradeHistoryTurnoverPage"), {{"stockCodeValue", "600000"}, {"historyDate", "x"}}));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->title(), "历史成交");
    const auto r = next(103, 411, 0);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->value("stock_code"), "600000");
    EXPECT_EQ(r->value("start_date"), ax::AxConfigrationHelpers::getLasNDate(8));
    EXPECT_EQ(r->value("end_date"), ax::AxConfigrationHelpers::getLasNDate(1));
}

// The cultural exchange's query items open the configurable query page on the function of
// their menu entry: the management costs and the goods delivery records, each its own
// function with the menu's columns, the order and cost details over a date range.
TEST_F(Catalogue, TheCulturalQueryItemsOpenTheQueryPageOfTheirMenusFunction)
{
    login(stockForm());
    struct Case {
        const char* item;
        int function;
        bool dates;
        QMap<QString, QString> columns; // besides the session's
        const char* sfn;
    } cases[] = {
        {"1-21-36", 416, false, {{"query_mode", "2"}}, "1"},
        {"1-21-37", 417, true, {}, ""},
        {"1-21-38", 308, true, {}, ""},
        {"1-21-41", 307, false, {}, ""},
    };
    ax::AxTradeFunctionManager menus;
    for (const Case& c : cases) {
        ax::AxFunctionItem item;
        item._itemName = QString::fromLatin1(c.item);
        item._itemCaption = QStringLiteral("文交查询");
        item._bEnable = true;
        const ax::AxFuncObject::Ptr f = menus.getItemFunctionArrayForCulturalWithItem(item);
        ASSERT_TRUE(f) << c.item;
        const int before = int(peer.requestsFor(103, c.function).size());
        auto* p = dynamic_cast<AxStockSearchPage*>(openComponent(f->target.toLatin1().constData(), f->params));
        ASSERT_NE(p, nullptr) << c.item << " " << f->target.toStdString();
        EXPECT_EQ(p->funcId(), c.function) << c.item;
        EXPECT_EQ(p->dateWidgets() != nullptr, c.dates) << c.item;
        const std::optional<axpeer::Request> r = next(103, c.function, before);
        ASSERT_TRUE(r) << c.item << " asked nothing of " << c.function;
        EXPECT_FALSE(r->value("fund_account").isEmpty()) << c.item;
        EXPECT_FALSE(r->columns.contains("fundId")) << c.item;
        EXPECT_FALSE(r->columns.contains("sfn")) << c.item;
        EXPECT_EQ(reservedOf(*r, "sfn"), QString::fromLatin1(c.sfn)) << c.item;
        for (auto it = c.columns.cbegin(); it != c.columns.cend(); ++it)
            EXPECT_EQ(r->value(it.key()), it.value()) << c.item << " " << it.key().toStdString();
        if (c.dates)
            EXPECT_EQ(r->value("start_date"), p->dateWidgets()->getDefaultStartDate()) << c.item;
        hide(p);
        dismissAlerts();
    }
}

TEST_F(Catalogue, LaterPagesKeepTheListsDatesAndAFreshQueryStartsAtTheFirstRow)
{
    login(stockForm());
    // 45 product rows within any range; the third request (the second "更多") is refused.
    QList<axpeer::QueryRow> rows;
    for (int i = 1; i <= 45; ++i)
        rows << axpeer::QueryRow{{"init_date", "20261210"}, {"prod_name", QStringLiteral("产品%1").arg(i)},
                                 {"occur_balance", "1.00"}};
    int asked = 0;
    peer.addHandler(103, 28515, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        if (++asked == 3) {
            axpeer::Answer a;
            a.columns = QStringList{"error_no", "error_info"};
            a.rows = {{"-1", "系统繁忙"}};
            return a;
        }
        return axpeer::titledAnswer(
            r, axpeer::schemaOf({"prod_name|产品|产品", "occur_balance|金额|金额", "init_date|日期|", "position_str||"}), rows);
    });
    auto* p = dynamic_cast<AxStockSearchPage*>(openRow(*rowOf("nelkHistoryProQueryPage")));
    ASSERT_NE(p, nullptr);
    ax::AxTableViewThree* table = p->tableView();
    auto shownRows = [&] {
        int n = 0;
        for (const auto& s : table->customCellArray())
            n += int(s.size());
        return n;
    };
    ASSERT_TRUE(pump([&] { return shownRows() == 21; }));
    ASSERT_TRUE(table->nextPage());
    const axpeer::Request first = peer.requestsFor(103, 28515).front();
    // "更多": the same list, from the last row on.
    table->getPagingData();
    ASSERT_TRUE(pump([&] { return shownRows() == 42; }));
    const axpeer::Request second = peer.requestsFor(103, 28515).value(1);
    for (const char* c : {"start_date", "begin_date", "end_date"}) {
        EXPECT_FALSE(first.value(c).isEmpty()) << c;
        EXPECT_EQ(second.value(c), first.value(c)) << c;
    }
    EXPECT_EQ(second.value("position_str"), QStringLiteral("21"));
    EXPECT_EQ(second.value("request_num"), QStringLiteral("21"));
    // A later page that fails leaves the rows and lets "更多" ask again.
    table->getPagingData();
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    dismissAlerts();
    EXPECT_EQ(shownRows(), 42);
    EXPECT_FALSE(table->isGetMore());
    // A fresh query (a chosen range) starts again at the first row.
    p->dateWidgets()->pickDate(true, "20261201");
    p->dateWidgets()->pickDate(false, "20261215");
    ui.tap(p->dateWidgets()->queryButton());
    ASSERT_TRUE(pump([&] { return asked == 4; }));
    ASSERT_TRUE(pump([&] { return shownRows() == 21; })) << shownRows();
    pump(nullptr, 30);
    EXPECT_EQ(shownRows(), 21);
    EXPECT_EQ(peer.requestsFor(103, 28515).back().value("start_date"), QStringLiteral("20261201"));
    EXPECT_EQ(table->customCellArray().value(0).value(0)->leftUpStr.value_or(QString()), QStringLiteral("产品1"));
    table->getPagingData();
    ASSERT_TRUE(pump([&] { return shownRows() == 42; }));
    EXPECT_EQ(peer.requestsFor(103, 28515).back().value("end_date"), QStringLiteral("20261215"));
}
