// The margin trade grid through the client's own wiring against the peer: after the
// margin login of account 2001 the grid button of the margin home opens the grid "交易";
// its cells open the password change and the bank-transfer kinds through the root's menu
// ids and the others the lists of their items, and its log-out button asks first: "取消" keeps the account, "确定" logs it out.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"

#include "trade/margin/pages/AxMarginFunctionListPages.h"
#include "trade/margin/pages/AxMarginTradePassWordModifyPage.h"
#include "trade/margin/pages/AxMarginTradeSudokuListPage.h"
#include "trade/margin/pages/AxTradeMarginHomePage.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using Step = axtest::RoadStep;

using S = ax::AxTradeConfigration;

class MarginGridRoad : public axtest::TradeRoadFixture {};

} // namespace

TEST_F(MarginGridRoad, MarginGridOpensItsFunctionsAndLogsOutAfterConfirmation)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    auto grid = [this] { return shown<ax::AxMarginTradeSudokuListPage>(); };
    auto tapNamed = [this](const char* name) {
        return [this, name] {
            driver->settle();
            const auto all = driver->views([&](axp::View* v) { return v->objectName() == QLatin1String(name) && !v->isHidden(); });
            return !all.isEmpty() && driver->tap(all.last());
        };
    };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    const std::vector<Step> road = {
        {"g00_home", nullptr, {"首页", "交易"}, nullptr},
        {"g01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
        {"g02_margin_section", tab("融资融券"), {"融资交易", "持仓"}, nullptr},
        {"g03_margin_login", tab("持仓"), {"交易登录", "登录"}, nullptr},
        {"g04_margin_home", [&] { return login("2001"); }, {"买入", "卖出", "撤单", "更多"},
         [&] { return S::sharedManager().currentTradeType() == S::kMargin && shown<ax::AxTradeMarginHomePage>(); }},
        {"g05_grid", tapNamed("top_icon_grid"), {"交易", "担保品交易", "融资交易", "融券交易", "信用查询", "银证转账", "修改密码", "转融通约定"},
         [&] { return grid() && grid()->widget()->items().size() == 7; }},
        // A function without a menu id of its own opens the list of its items under the
        // cell's name; its back arrow leads to the grid again.
        {"g05_items", tab("融资交易"), {"融资交易", "融资买入", "直接还款"},
         [&] { return shown<ax::AxMarginTradeListPage>() && !shown<ax::AxMarginTradePassWordModifyPage>() && driver->alerts().isEmpty(); }},
        {"g05_grid_again", tapNamed("top_icon_back"), {"信用查询", "修改密码"}, [&] { return grid() != nullptr; }},
        {"g06_password", tab("修改密码"), {"密码修改", "旧密码", "新密码"},
         [&] { return shown<ax::AxMarginTradePassWordModifyPage>() != nullptr; }},
        {"g07_grid_again", tapNamed("top_icon_back"), {"银证转账"}, [&] { return grid() != nullptr; }},
        {"g08_bank_kinds", tab("银证转账"), {"银行转证券", "证券转银行"},
         [&] { return shown<ax::AxMarginTradeBankTransferListPage>() != nullptr; }},
        {"g09_grid_back", tapNamed("top_icon_back"), {"修改密码"}, [&] { return grid() != nullptr; }},
        // The grid is opened over the margin home: its back arrow leads there.
        {"g09_margin_home_again", tapNamed("top_icon_back"), {"买入", "卖出", "撤单", "更多"},
         [&] { return !grid() && shown<ax::AxTradeMarginHomePage>(); }},
        {"g09_grid_reopened", tapNamed("top_icon_grid"), {"担保品交易", "修改密码"}, [&] { return grid() != nullptr; }},
        {"g10_logout_asks", tapNamed("top_icon_logout"), {}, [&] {
             const auto alerts = driver->alerts();
             return alerts.size() == 1 && alerts.first()->message() == QStringLiteral("是否退出当前交易账号");
         }},
        {"g11_kept", [&] { return driver->pressAlertButton(QStringLiteral("取消")); }, {},
         [&] { return driver->alerts().isEmpty() && S::sharedManager().loginstatus(); }},
        {"g12_logout_again", tapNamed("top_icon_logout"), {"是否退出当前交易账号"}, nullptr},
        {"g13_logged_out",
         [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             driver->advance(200);
             return !S::sharedManager().loginstatus();
         }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("margin_grid_road_")));
}
