// The margin account's query menus through the client's own wiring against the peer's
// credit counter, which checks every query's columns as a counter does: after the margin
// login of account 2001, every item of the margin home's "查询" tab and of the grid's
// "信用查询" is answered (no refusal), 资产查询 shows the credit account's figures, and the
// debt summaries (function 705 in its forms) and the credit upper bound show theirs.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"

#include "peer/trade/Counters.h"
#include "peer/trade/MarginAccount.h"
#include "trade/margin/pages/AxMarginFunctionListPages.h"
#include "trade/margin/pages/AxMarginTradeSudokuListPage.h"
#include "trade/margin/pages/AxTradeMarginHomePage.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTradeSearchTable.h"

namespace {

using Step = axtest::RoadStep;
using S = ax::AxTradeConfigration;

class MarginQueryMenuRoad : public axtest::TradeRoadFixture {
protected:
    // No alert tells of a refusal (or of anything else).
    bool noAlert() { return driver->alerts().isEmpty(); }
    // The requests of `function` on the credit counter.
    qsizetype asked(int function) const { return peer.requestsFor(112, function).size(); }
    // The single-record page on top shows lines, and its query of `function` went with `sfn`.
    bool detailShown(int function, const char* sfn)
    {
        auto* p = shown<ax::AxMarginSearchDetailPage>();
        if (!p || p->tableView()->detailLineCount() == 0 || asked(function) == 0)
            return false;
        const axpeer::Request r = peer.requestsFor(112, function).last();
        auto it = r.reserved.find(QStringLiteral("sfn"));
        return (it == r.reserved.end() ? QString() : it->second) == QString::fromLatin1(sfn) && noAlert();
    }
};

} // namespace

TEST_F(MarginQueryMenuRoad, EveryQueryOfTheMarginMenusIsAnsweredAndTheSummariesShowTheirFigures)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    auto root = [] { return &ax::AxViewController::sharedManager(); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    auto tapNamed = [this](const char* name) {
        return [this, name] {
            driver->settle();
            const auto all = driver->views([&](axp::View* v) { return v->objectName() == QLatin1String(name) && !v->isHidden(); });
            return !all.isEmpty() && driver->tap(all.last());
        };
    };
    // An item of a list, answered: its query went and no refusal came.
    auto answered = [this](int function) {
        const qsizetype before = asked(function);
        return [this, function, before] { return asked(function) > before && noAlert(); };
    };
    std::function<bool()> held;
    auto item = [&](const char* title, int function) {
        return [&, title, function] {
            held = answered(function);
            return tapText(QString::fromUtf8(title));
        };
    };
    auto heldNow = [&] { return held && held(); };
    const std::vector<Step> road = {
        {"q00_home", nullptr, {"首页", "交易"}, nullptr},
        {"q01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
        {"q02_margin_section", tab("融资融券"), {"融资交易", "持仓"}, nullptr},
        {"q03_margin_login", tab("持仓"), {"交易登录", "登录"}, nullptr},
        {"q04_margin_home", [&] { return login("2001"); }, {"买入", "卖出", "撤单", "查询"},
         [&] { return S::sharedManager().currentTradeType() == S::kMargin && shown<ax::AxTradeMarginHomePage>(); }},
        // The home's query tab: the lists of the day, the money, the history and the contracts.
        {"q05_query_tab", tab("查询"), {"当日委托", "当日成交", "资金查询", "历史委托", "历史成交", "合约查询"}, nullptr},
        {"q06_today_orders", item("当日委托", 401), {}, heldNow},
        {"q07_back", tapNamed("top_icon_back"), {"当日成交"}, nullptr},
        {"q08_today_deals", item("当日成交", 402), {}, heldNow},
        {"q09_back", tapNamed("top_icon_back"), {"资金查询"}, nullptr},
        {"q10_money", item("资金查询", 405), {}, heldNow},
        {"q11_back", tapNamed("top_icon_back"), {"历史委托"}, nullptr},
        {"q12_history_orders", item("历史委托", 421), {}, heldNow},
        {"q13_back", tapNamed("top_icon_back"), {"历史成交"}, nullptr},
        {"q14_history_deals", item("历史成交", 411), {}, heldNow},
        {"q15_back", tapNamed("top_icon_back"), {"合约查询"}, nullptr},
        {"q16_contracts", item("合约查询", 730), {}, heldNow},
        {"q17_back", tapNamed("top_icon_back"), {"合约查询"}, nullptr},
        // The grid's credit queries: 资产查询 shows the credit account's figures.
        {"q18_grid", tapNamed("top_icon_grid"), {"信用查询"},
         [&] { return shown<ax::AxMarginTradeSudokuListPage>() != nullptr; }},
        {"q19_credit_queries", tab("信用查询"), {"合约查询", "资产查询", "授信额度"}, nullptr},
        {"q20_assets", tab("资产查询"), {"资金账号", "2001", "可用资金", "100000.00", "保证金可用余额", "融资负债"},
         [&] { return detailShown(705, ""); }},
        {"q21_back", tapNamed("top_icon_back"), {"授信额度"}, nullptr},
        {"q22_upper_bound", tab("授信额度"), {"融资额度上限", "500000.00"}, [&] { return detailShown(28325, ""); }},
        // The debt summaries, in their forms, as the margin menus open them.
        {"q23_debt_summary", [&] { root()->forwordWithMenuOnClick(679); return true; }, {"可用资金", "100000.00", "融资负债"},
         [&] { return detailShown(705, "01"); }},
        {"q24_financing_summary", [&] { root()->forwordWithMenuOnClick(669); return true; }, {"可用资金", "100000.00", "融资负债"},
         [&] { return detailShown(705, "03"); }},
        {"q25_lending_summary", [&] { root()->forwordWithMenuOnClick(676); return true; }, {"可用资金", "100000.00", "融资负债"},
         [&] { return detailShown(705, "04"); }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("margin_query_menu_road_")));
    // The summaries asked the account's own record, as one record.
    const axpeer::Request assets = peer.requestsFor(112, 705).first();
    EXPECT_EQ(assets.value(QStringLiteral("fund_account")), QStringLiteral("2001"));
    EXPECT_FALSE(assets.columns.contains(QStringLiteral("request_num")));
}
