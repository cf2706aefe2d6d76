// The query entries of the stock trade home as a customer reaches them in the launched
// client: trade tab → "买入" (login) → the "查询" tab, then each entry opens its page
// under the root controller against the peer: today's orders and deals, the positions,
// the history deals with their date bar, the money page by currency.
#include "trade_home/TradeHomeShell.h"

#include "MainFrame/framework/AxPageBase.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/QuerySchemas.h"
#include "platform/ui/Control.h"
#include "trade/home/AxTradeHomePage.h"
#include "trade/home/AxTradeStockHomePage.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/query/AxStockFundPage.h"
#include "trade/query/AxTradeSearchPage.h"

using namespace tradehometest;

AX_REGISTER_FACTORY(EntrustProbe, "create:", &EntrustProbe::create);

namespace {

bool tapControl(axtest::UiDriver& ui, const QString& text)
{
    axp::View* v = ui.find(text);
    while (v && !dynamic_cast<axp::Control*>(v))
        v = v->superview();
    return v && ui.tap(v);
}

class QueryEntries : public TradeHomeShell {
protected:
    void SetUp() override
    {
        TradeHomeShell::SetUp();
        // The day's lists until the peer keeps an order book of its own.
        const QList<axpeer::QueryRow> orders{
            {{"entrust_date", "20251231"}, {"stock_name", "鹏丰银行"}, {"bs_name", "买入"}, {"entrust_bs", "1"},
             {"entrust_price", "10.50"}, {"entrust_amount", "100"}, {"status_name", "已报"}, {"stock_code", "600000"},
             {"entrust_no", "7"}, {"stock_account", "A0002"}, {"exchange_type", "1"}, {"cancel_flag", "1"}}};
        const QList<axpeer::QueryRow> deals{
            {{"date", "20251231"}, {"stock_name", "沛安银行"}, {"bs_name", "卖出"}, {"business_price", "12.00"},
             {"business_amount", "200"}, {"stock_code", "000001"}, {"serial_no", "31"}}};
        const QList<axpeer::QueryRow> positions{
            {{"stock_name", "泽顺银行"}, {"current_amount", "300"}, {"enable_amount", "300"}, {"stock_code", "600036"},
             {"income_balance", "120.00"}}};
        const QList<axpeer::QueryRow> money{
            {{"money_name", "人民币"}, {"money_type", "0"}, {"current_balance", "100000.00"}, {"enable_balance", "80000.00"}},
            {{"money_name", "港币"}, {"money_type", "2"}, {"current_balance", "300.00"}}};
        // The peer's counter has no deal list of the day yet: its columns as the history deals show them.
        const axpeer::QuerySchema dealColumns =
            axpeer::schemaOf({"date|成交日期|日期", "stock_name|证券名称|名称", "bs_name|买卖方向|买卖",
                              "business_price|成交价格|价格", "business_amount|成交数量|数量", "stock_code|证券代码|",
                              "serial_no||", "position_str||"});
        for (const auto& [function, rows] : {std::pair{401, orders}, {402, deals}, {403, positions}, {405, money}}) {
            const axpeer::QuerySchema schema = function == 402 ? dealColumns : axpeer::querySchema(function);
            peer.addHandler(103, function, [schema, rows = rows](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
                return axpeer::titledAnswer(r, schema, rows);
            });
        }
    }

    // From the trade tab through the login to the stock trade home's query tab.
    void openQueryTab()
    {
        ASSERT_NO_FATAL_FAILURE(launch());
        axtest::UiDriver& ui = *driver;
        ASSERT_TRUE(ui.tap(ui.findByTag(515)));
        ASSERT_TRUE(presented<ax::AxTradeHomePage>());
        ASSERT_TRUE(tapControl(ui, QStringLiteral("买入")));
        ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
        auto* account = dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("请输入账号")));
        auto* password = dynamic_cast<axp::TextField*>(ui.find(QStringLiteral("请输入账号密码")));
        ASSERT_TRUE(ui.typeText(account, QStringLiteral("1001")));
        ASSERT_TRUE(ui.typeText(password, QStringLiteral("111111")));
        ui.pressReturn(password);
        ASSERT_TRUE(ui.tap(QStringLiteral("登录")));
        ASSERT_TRUE(settledPump([&] { return presented<ax::AxTradeStockHomePage>() != nullptr; }));
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ui.settle();
        home = presented<ax::AxTradeStockHomePage>();
        ASSERT_TRUE(ui.tap(QStringLiteral("查询")));
        ui.settle();
        ASSERT_TRUE(ui.find(QStringLiteral("当日委托")));
    }
    // Taps the entry of the query tab and waits for the page it opens.
    template <class P>
    P* openEntry(const QString& caption)
    {
        // The entry's caption leaves touches to its row.
        axp::View* row = driver->find(caption);
        while (row && !qobject_cast<axp::TableViewCell*>(row))
            row = row->superview();
        if (!driver->tap(row))
            return nullptr;
        settledPump([&] { return presented<P>() != nullptr; });
        return presented<P>();
    }
    bool back()
    {
        auto* page = dynamic_cast<ax::AxPageBase*>(shell().presentedPage());
        const bool tapped = page && page->repraceLeftView() && driver->tap(page->repraceLeftView());
        driver->settle();
        return tapped && presented<ax::AxTradeStockHomePage>() == home;
    }
    bool shows(const char* text) const { return driver->find(QString::fromUtf8(text)) != nullptr; }

    ax::AxTradeStockHomePage* home = nullptr;
};

} // namespace

TEST_F(QueryEntries, TodaysListsAndPositionsOpenTheQueryPageWithTheirFunctions)
{
    ASSERT_NO_FATAL_FAILURE(openQueryTab());
    axtest::UiDriver& ui = *driver;
    // The cancel tab beside it: the cancellable orders, a row tap confirms and sends 304.
    ASSERT_TRUE(ui.tap(QStringLiteral("撤单")));
    ui.settle();
    auto* cancels = dynamic_cast<ax::AxTradeSearchPage*>(home->currentTabPage());
    ASSERT_TRUE(cancels);
    EXPECT_EQ(cancels->config().funcId, 401);
    EXPECT_EQ(cancels->config().eventType, 1);
    EXPECT_EQ(cancels->config().funcIdForEvent, 304);
    ASSERT_TRUE(settledPump([&] { return !cancels->showRows().isEmpty(); }));
    EXPECT_EQ(peer.requestsFor(103, 401).back().value("action_in"), QStringLiteral("1"));
    ASSERT_TRUE(ui.tap(QStringLiteral("查询")));
    ui.settle();
    struct Case {
        const char* caption;
        int function;
        QString actionIn; // null: the request carries none
        const char* rowText;
    } cases[] = {
        {"当日委托", 401, QStringLiteral("0"), "鹏丰银行"},
        {"当日成交", 402, QString(), "沛安银行"},
        {"股份查询", 403, QString(), "泽顺银行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const qsizetype before = peer.requestsFor(103, c.function).size();
        auto* page = openEntry<ax::AxTradeSearchPage>(QString::fromUtf8(c.caption));
        ASSERT_TRUE(page) << "opened " << (shell().presentedPage() ? shell().presentedPage()->metaObject()->className() : "nothing");
        EXPECT_EQ(page->title(), QString::fromUtf8(c.caption));
        EXPECT_EQ(page->config().funcId, c.function);
        EXPECT_EQ(page->config().eventType, 0) << "a query entry opens the row detail, not an action";
        ASSERT_TRUE(settledPump([&] { return !page->showRows().isEmpty(); }));
        EXPECT_TRUE(shows(c.rowText));
        EXPECT_FALSE(shows("至")) << "the day's lists have no date bar";
        const auto asked = peer.requestsFor(103, c.function);
        ASSERT_GT(asked.size(), before);
        const axpeer::Request& r = asked.back();
        EXPECT_EQ(r.value("fund_account"), QStringLiteral("1001"));
        if (c.actionIn.isNull()) {
            EXPECT_FALSE(r.columns.contains(QStringLiteral("action_in")));
        } else {
            EXPECT_EQ(r.value("action_in"), c.actionIn);
        }
        if (c.function == 401) {
            EXPECT_EQ(r.value("query_type"), QStringLiteral("1"));
            EXPECT_FALSE(ui.screenshot(QStringLiteral("trade_menu_today_orders")).isEmpty());
        }
        ASSERT_TRUE(back());
        ASSERT_TRUE(ui.tap(QStringLiteral("查询")));
        ui.settle();
    }
}

TEST_F(QueryEntries, HistoryDealsShowTheDateBarAndMoneyShowsTheMoneyPage)
{
    axpeer::QueryCounter history(peer);
    ASSERT_NO_FATAL_FAILURE(openQueryTab());
    axtest::UiDriver& ui = *driver;

    auto* deals = openEntry<ax::AxTradeSearchPage>(QStringLiteral("历史成交"));
    ASSERT_TRUE(deals);
    EXPECT_EQ(deals->title(), QStringLiteral("历史成交"));
    EXPECT_EQ(deals->config().funcId, 411);
    // Eight days back to yesterday on the test's clock (2026-01-01), on the bar and in the request.
    EXPECT_TRUE(shows("2025-12-24") && shows("至") && shows("2025-12-31"));
    ASSERT_TRUE(settledPump([&] { return !peer.requestsFor(103, 411).isEmpty() && !deals->showRows().isEmpty(); }));
    const axpeer::Request r = peer.requestsFor(103, 411).back();
    EXPECT_EQ(r.value("start_date"), QStringLiteral("20251224"));
    EXPECT_EQ(r.value("end_date"), QStringLiteral("20251231"));
    EXPECT_FALSE(ui.screenshot(QStringLiteral("trade_menu_history_deals")).isEmpty());
    ASSERT_TRUE(back());
    ASSERT_TRUE(ui.tap(QStringLiteral("查询")));
    ui.settle();

    auto* money = openEntry<ax::AxStockFundPage>(QStringLiteral("资金查询"));
    ASSERT_TRUE(money) << "opened " << (shell().presentedPage() ? shell().presentedPage()->metaObject()->className() : "nothing");
    EXPECT_EQ(money->title(), QStringLiteral("资金查询"));
    ASSERT_TRUE(settledPump([&] { return money->shownValues().contains(QStringLiteral("100000.00")); }));
    EXPECT_EQ(money->moneyTypeArr(), (QList<int>{0, 2}));
    // Opened and shown at once, the page asks for every currency once, not twice.
    axtest::pump(nullptr, 50);
    int askedAll = 0;
    for (const axpeer::Request& r : peer.requestsFor(103, 405))
        askedAll += r.senderId == ax::AxStockFundPage::kSenderAll;
    EXPECT_EQ(askedAll, 1);
    EXPECT_EQ(money->moneyTypeArr(), (QList<int>{0, 2}));
    EXPECT_TRUE(shows("人民币") && shows("港币"));
    EXPECT_FALSE(ui.screenshot(QStringLiteral("trade_menu_money")).isEmpty());
    ASSERT_TRUE(back());
}
