// The cancel road through the client's own wiring (launch with the bundle's registry and
// pictures, the trade tab, the trade login) against the peer's order book: an order placed
// from the stock trade home's buy tab shows in its cancel tab; a tap on the row asks with
// the order's five lines, the confirm cancels it with the row's columns, the notice names
// the order, and its dismissal asks the list again; today's orders then show the order
// cancelled, and the money page shows the account's currencies. Each step checks the
// screen and saves a screenshot.
#include "support/TradeRoadFixture.h"
#include "support/RoadSteps.h"

#include "peer/trade/OrderBook.h"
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
         {"鹏丰银行"},
         [&] {
             auto* p = entrust();
             return p->basicInfo() && !p->priceField()->text().isEmpty() && p->availableVolume() > 0;
         }},
        {"q05_order_volume", [&] { return typeInto(QStringLiteral("输入数量"), QStringLiteral("100")); }, {},
         [&] { return entrust()->volumeField()->text() == QStringLiteral("100"); }},
        {"q06_order_confirm", [&] { return driver->tap(entrust()->confirmButton()); }, {"交易确认"}, nullptr},
        {"q07_order_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const QString prefix = QStringLiteral("委托请求已提交，委托编号：");
             if (!alertText().startsWith(prefix))
                 return false;
             orderNo = alertText().mid(prefix.size()).trimmed();
             return !orderNo.isEmpty();
         }},
        {"q08_notice_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"买入"},
         [&] { return driver->alerts().isEmpty(); }},
        // The cancel tab: today's cancellable orders, the one just placed among them.
        {"q09_cancel_list", tab("撤单"), {"鹏丰银行"},
         [&] {
             auto* p = searchPage(401);
             return p && holdsOrder(p, orderNo) && !peer.requestsFor(103, 401).isEmpty() &&
                    peer.requestsFor(103, 401).back().value("action_in") == QStringLiteral("1");
         }},
        {"q10_cancel_confirm", tab("鹏丰银行"), {"提示", "确定", "取消"},
         [&] {
             const QStringList lines = alertText().split(QLatin1Char('\n'));
             return lines.size() == 6 && lines[0].startsWith(QStringLiteral("股东账户:")) &&
                    lines[1] == QStringLiteral("股票代码:600000") && lines[2] == QStringLiteral("股票名称:鹏丰银行") &&
                    lines[3].startsWith(QStringLiteral("委托价格:")) && lines[4] == QStringLiteral("委托数量:100") &&
                    lines[5] == QStringLiteral("是否撤单？");
         }},
        {"q11_cancel_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertText() == QStringLiteral("撤单请求已提交，委托编号：") + orderNo; }},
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
        {"q14_today_orders", tab("当日委托"), {"鹏丰银行", "已撤"}, nullptr},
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

// The counter writes every price at three places. The stock trade home shows each at its
// market's places wherever it shows it: the positions under the order form (also rows the
// form does not follow by push), the cancel tab's rows and the cancel's confirmation alike;
// the cancel sends the counter's own figure.
TEST_F(CancelRoad, PricesShowAtTheirMarketsPlacesInThePositionsTheCancelListAndItsConfirmation)
{
    axpeer::OrderBook& book = trade->orderBook();
    const QString fa = QStringLiteral("1001");
    book.addPosition({fa, QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S01"), QStringLiteral("510050"), 1000,
                      1000, 2.512});
    axpeer::OrderBook::Order share;
    share.fundAccount = fa;
    share.exchangeType = QStringLiteral("1");
    share.stockAccount = QStringLiteral("A0002");
    share.seat = QStringLiteral("S02");
    share.code = QStringLiteral("600036");
    share.bs = QStringLiteral("1");
    share.prop = QStringLiteral("0");
    share.price = 35.17;
    share.amount = 200;
    const int shareNo = book.addRestingOrder(share);
    axpeer::OrderBook::Order fund = share;
    fund.stockAccount = QStringLiteral("A0001");
    fund.seat = QStringLiteral("S01");
    fund.code = QStringLiteral("510050");
    fund.price = 2.48;
    fund.amount = 1000;
    book.addRestingOrder(fund);
    launch();
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };
    // The shown value of `column` in the positions row of `code`.
    auto held = [this](const char* code, const char* column) {
        ax::AxStockEntrustPage* p = entrust();
        if (!p)
            return QString();
        const ax::AxPositionQueryModel& m = p->positionView()->model();
        const int c = int(m.columnNames().indexOf(QString::fromLatin1(column)));
        for (int i = 0; i < m.count(); ++i)
            if (m.rowDataOfRow(i)->codeValue == QLatin1String(code))
                return m.rowDataOfRow(i)->valueOfColumn(c);
        return QString();
    };
    // The cancel tab's shown row of order `no`, and the column its price is shown in.
    auto cancelRow = [this](int no) {
        ax::AxTradeSearchPage* p = searchPage(401);
        if (!p)
            return QStringList();
        for (int i = 0; i < p->rowRecords().size(); ++i)
            if (p->rowRecords()[i].value(QStringLiteral("entrust_no")) == QString::number(no))
                return p->showRows().value(i);
        return QStringList();
    };
    const std::vector<Step> road = {
        {"p00_home", nullptr, {"首页", "交易"}, nullptr},
        {"p01_trade", tab("交易"), {"普通交易", "融资融券"}, nullptr},
        {"p02_login", tab("买入"), {"交易登录", "登录"}, nullptr},
        // The positions under the order form: a share at two places, a fund at three.
        {"p03_positions", [&] { return login("1001"); }, {"买入", "撤单"},
         [&] {
             return held("600036", "cost_price") == QStringLiteral("36.20") && held("600000", "cost_price") == QStringLiteral("9.50") &&
                    held("510050", "cost_price") == QStringLiteral("2.512") &&
                    held("510050", "last_price") == QStringLiteral("2.500") && held("600036", "last_price").count(u'.') == 1 &&
                    held("600036", "last_price").section(u'.', 1).size() == 2;
         }},
        {"p04_cancel_list", tab("撤单"), {"泽顺银行", "50ETF"},
         [&] {
             return cancelRow(shareNo).contains(QStringLiteral("35.17")) && !cancelRow(shareNo).contains(QStringLiteral("35.170")) &&
                    cancelRow(shareNo + 1).contains(QStringLiteral("2.480"));
         }},
        {"p05_cancel_confirm", tab("泽顺银行"), {"提示", "确定", "取消"},
         [&] { return alertText().split(QLatin1Char('\n')).contains(QStringLiteral("委托价格:35.17")); }},
        {"p06_cancel_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertText().startsWith(QStringLiteral("撤单请求已提交")); }},
    };
    ASSERT_TRUE(axtest::walkRoad(*driver, [&](const std::function<bool()>& done) { return waitFor(done); }, road,
                                 QStringLiteral("price_places_road_"), [&] { return alertText(); }));
    // The cancel carried the counter's own figure.
    const auto cancels = peer.requestsFor(103, 304);
    ASSERT_EQ(cancels.size(), 1);
    EXPECT_EQ(cancels.front().value("entrust_no"), QString::number(shareNo));
    EXPECT_EQ(cancels.front().value("entrust_price"), QStringLiteral("35.170"));
}
