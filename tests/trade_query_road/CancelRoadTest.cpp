// The cancel road through the client's own wiring (launch with the bundle's registry and
// pictures, the trade tab, the trade login) against the peer's order book: an order placed
// from the stock trade home's buy tab shows in its cancel tab; a tap on the row asks with
// the order's five lines, the confirm cancels it with the row's columns, the notice names
// the order, and its dismissal asks the list again; today's orders then show the order
// cancelled, and the money page shows the account's currencies. Each step checks the
// screen and saves a screenshot.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"

#include "platform/ui/AlertView.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/query/AxStockFundPage.h"
#include "trade/query/AxTradeSearchPage.h"

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using Step = axtest::RoadStep;

class CancelRoad : public axtest::TradeRoadFixture {
protected:
    // The order page of the stock trade home's buy tab.
    ax::AxStockEntrustPage* entrust() const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->type() == 0)
                return p;
        return nullptr;
    }
    // The configurable query page on screen with function `funcId`.
    ax::AxTradeSearchPage* searchPage(int funcId) const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxTradeSearchPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxTradeSearchPage*>(v); p->config().funcId == funcId && v->window())
                return p;
        return nullptr;
    }
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_back"); });
        return !all.isEmpty() && driver->tap(all.last());
    }
    QString alertText() const
    {
        const auto alerts = driver->alerts();
        return alerts.isEmpty() ? QString() : alerts.last()->message();
    }
    static bool holdsOrder(const ax::AxTradeSearchPage* p, const QString& no)
    {
        for (const auto& r : p->rowRecords())
            if (r.value(QStringLiteral("entrust_no")) == no)
                return true;
        return false;
    }
};

} // namespace

TEST_F(CancelRoad, AnOrderPlacedIsCancelledFromTheCancelTabAndTheMoneyPageShowsTheCurrencies)
{
    // The account also holds dollars and Hong Kong dollars.
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("3000.00"), QStringLiteral("3000.00"),
                      QStringLiteral("3000.00"), QStringLiteral("0.00"));
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("8000.00"), QStringLiteral("8000.00"),
                      QStringLiteral("8000.00"), QStringLiteral("0.00"));
    launch();
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    QString orderNo;
    int queriesBeforeDismiss = 0;
    const QStringList rowColumns{"entrust_no", "exchange_type", "stock_account", "stock_code", "stock_name",
                                 "entrust_price", "entrust_amount"};
    const std::vector<Step> road = {
        {"q00_home", nullptr, {"首页", "交易"}, nullptr},
        {"q01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
        {"q02_login", tab("买入"), {"交易登录", "登录"}, nullptr},
        {"q03_stock_home", [&] { return login("1001"); }, {"买入", "卖出", "撤单", "持仓", "查询"},
         [&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && entrust() != nullptr; }},
        {"q04_order_code",
         [&] {
             // Six digits with one match: the page takes it without a tap.
             return driver->typeText(entrust()->codeField(), QStringLiteral("600000")) &&
                    waitFor([&] { return entrust()->basicInfo() && entrust()->basicInfo()->code() == QStringLiteral("600000"); });
         },
         {"浦发银行"},
         [&] {
             auto* p = entrust();
             return p->basicInfo() && !p->priceField()->text().isEmpty() && p->availableVolume() > 0;
         }},
        {"q05_order_volume", [&] { return typeInto(QStringLiteral("输入数量"), QStringLiteral("100")); }, {},
         [&] { return entrust()->volumeField()->text() == QStringLiteral("100"); }},
        {"q06_order_confirm", [&] { return driver->tap(entrust()->confirmButton()); }, {"交易确认"}, nullptr},
        {"q07_order_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const QString prefix = QStringLiteral("交易委托请求已提交,委托编号：");
             if (!alertText().startsWith(prefix))
                 return false;
             orderNo = alertText().mid(prefix.size()).trimmed();
             return !orderNo.isEmpty();
         }},
        {"q08_notice_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"买入"},
         [&] { return driver->alerts().isEmpty(); }},
        // The cancel tab: today's cancellable orders, the one just placed among them.
        {"q09_cancel_list", tab("撤单"), {"浦发银行"},
         [&] {
             auto* p = searchPage(401);
             return p && holdsOrder(p, orderNo) && !peer.requestsFor(103, 401).isEmpty() &&
                    peer.requestsFor(103, 401).back().value("action_in") == QStringLiteral("1");
         }},
        {"q10_cancel_confirm", tab("浦发银行"), {"提示", "确定", "取消"},
         [&] {
             const QStringList lines = alertText().split(QLatin1Char('\n'));
             return lines.size() == 6 && lines[0].startsWith(QStringLiteral("股东账户:")) &&
                    lines[1] == QStringLiteral("股票代码:600000") && lines[2] == QStringLiteral("股票名称:浦发银行") &&
                    lines[3].startsWith(QStringLiteral("委托价格:")) && lines[4] == QStringLiteral("委托数量:100") &&
                    lines[5] == QStringLiteral("是否撤单？");
         }},
        {"q11_cancel_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertText() == QStringLiteral("撤单已提交，委托编号:\n") + orderNo; }},
        {"q12_list_again",
         [&] {
             queriesBeforeDismiss = int(peer.requestsFor(103, 401).size());
             return driver->pressAlertButton(QStringLiteral("确定"));
         },
         {},
         [&] {
             // Asked again, the cancellable orders no longer hold the cancelled one.
             auto* p = searchPage(401);
             return driver->alerts().isEmpty() && int(peer.requestsFor(103, 401).size()) > queriesBeforeDismiss &&
                    p && !holdsOrder(p, orderNo);
         }},
        {"q13_query_tab", tab("查询"), {"当日委托", "资金查询"}, nullptr},
        {"q14_today_orders", tab("当日委托"), {"浦发银行", "已撤"}, nullptr},
        {"q15_query_tab_again", [&] { return back(); }, {"资金查询"}, nullptr},
        // One segment per currency, the renminbi record shown.
        {"q16_money", tab("资金查询"), {"美元", "人民币", "港币", "100000.00"},
         [&] { return shown<ax::AxStockFundPage>() && shown<ax::AxStockFundPage>()->moneyTypeArr().size() == 3; }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("cancel_road_"), [&] { return alertText(); }));

    // The cancel carried the login's stamp and then exactly the row's seven columns.
    const auto cancels = peer.requestsFor(103, 304);
    ASSERT_EQ(cancels.size(), 1);
    const axpeer::Request& c = cancels.front();
    EXPECT_EQ(c.senderId, ax::AxTradeSearchPage::kCancelSenderId);
    const int first = int(c.columns.indexOf(QStringLiteral("entrust_no")));
    ASSERT_GT(first, 0);
    EXPECT_EQ(c.columns.mid(first), rowColumns);
    EXPECT_LT(c.columns.indexOf(QStringLiteral("fund_account")), first);
    EXPECT_EQ(c.value("entrust_no"), orderNo);
    EXPECT_EQ(c.value("stock_code"), QStringLiteral("600000"));
    EXPECT_EQ(c.value("entrust_amount"), QStringLiteral("100"));
}
