// The connect and ETF roads through the client's own wiring against the peer's ETF and
// connect desk: the connect home's buy tab (the tick table asked once, "+" by the tick of
// the price's range, the order with "HGZX" on the "G" account), its cancel tab and the
// cancel of that order, the holdings per currency, the 9:00-9:15 warning on the virtual
// clock in Beijing time; the ETF purchase (7709 with the same amount twice), its
// cancellable list and cancel, and the subscription (302 at "1", "N").
#include "support/TradeRoadFixture.h"
#include "platform/NumberText.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxMessageCenter.h"
#include "peer/quote/QuoteLists.h"
#include "peer/trade/EtfConnectDesk.h"
#include "peer/trade/FamilyCounter.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/RowActions.h"
#include "platform/Clock.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/etf_hk_vote/AxEtfEntrustPage.h"
#include "trade/etf_hk_vote/AxEtfPurchase.h"
#include "trade/etf_hk_vote/AxHuGangTongEntrustPage.h"
#include "trade/etf_hk_vote/AxHuGangTongHoldingPage.h"
#include "trade/etf_hk_vote/AxHuGangTongQuotePage.h"
#include "trade/etf_hk_vote/AxHuGangTongTradeHomePage.h"
#include "trade/query/AxStockSearchPage.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/tabbar/AxPageControl.h"
#include "trade/query/AxTradeSearchPage.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

class EtfConnectRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        // Nothing of an earlier road's requests is in flight here.
        ax::AxMoneyLifecycle::resetForTesting();
        queries = std::make_unique<axpeer::QueryCounter>(peer);
        // The ETF code information of the family tables (6304).
        families = std::make_unique<axpeer::FamilyCounter>(peer, *trade);
        families->loadDefaultFixture();
        rowActions = std::make_unique<axpeer::RowActions>(peer, *trade);
        desk = std::make_unique<axpeer::EtfConnectDesk>(peer, *trade, *rowActions);
        desk->loadDefaultFixture();
        desk->setFillAfterMs(3600 * 1000); // orders stay open while a road walks them
        // Positions valued at the quote side's price, as the run's peer values them.
        desk->setPriceSource([this](const QString& code) -> std::optional<double> {
            for (const auto& s : quotes->fixture().securities())
                if (s.code.getCode() == code && s.unit > 0)
                    return double(s.price) / double(s.unit);
            return std::nullopt;
        });
        // Only the road's own orders in the cancellable lists.
        rowActions->listRows(103, 7768).clear();
        rowActions->listRows(103, 7723).clear();
        rowActions->listRows(103, 9836).clear();
    }
    void releaseServers() override
    {
        desk.reset();
        rowActions.reset();
        families.reset();
        queries.reset();
    }
    QList<axpeer::Request> sent(int function) const { return peer.requestsFor(103, function); }

    bool loggedIn()
    {
        return waitFor([&] { return showsText(QStringLiteral("交易")); }) && tapText(QStringLiteral("交易")) &&
               tapText(QStringLiteral("买入")) && waitFor([&] { return showsText(QStringLiteral("登录")); }) && login("1001") &&
               waitFor([] { return ax::AxTradeConfigration::sharedManager().loginstatus(); });
    }
    // A page made by the factory and opened by the root controller, as a menu entry does.
    void open(const char* component, const QVariantMap& params) { ASSERT_TRUE(openMade(component, params)) << component; }
    // The code typed as a finger does and its single match taken.
    template <class Page>
    bool typeCode(Page* page, const QString& code)
    {
        page->codeField()->setText(QString());
        return driver->typeText(page->codeField(), code) &&
               waitFor([&] { return page->basicInfo() && page->basicInfo()->code() == code; });
    }
    // The ETF exchange purchase page ("0" shares, "1" cash) after the login of 1001.
    ax::AxEtfPurchase* etfPurchase(const char* type)
    {
        launch({QStringLiteral("trade_default_tab_page=0")});
        if (!loggedIn())
            return nullptr;
        open("etfPurchase", {{QStringLiteral("etfPurchaseType"), QString::fromLatin1(type)}});
        ax::AxEtfPurchase* page = nullptr;
        waitFor([&] { return (page = shown<ax::AxEtfPurchase>()) != nullptr; });
        return page;
    }
    // The wheel of the sheet that asks which stock account receives the ETF's units.
    ax::AxPickerView* etfAccountWheel(ax::AxEtfPurchase* page)
    {
        ax::AxPickerView* wheel = nullptr;
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerView*>(v) != nullptr; }))
            if (page->etfAccountSheet() && v->isDescendantOfView(page->etfAccountSheet()))
                wheel = static_cast<ax::AxPickerView*>(v);
        return wheel;
    }
    // Turns the open sheet's wheel to the account ending in `suffix` and confirms it.
    bool pickEtfAccount(ax::AxEtfPurchase* page, const QString& suffix)
    {
        ax::AxPickerView* wheel = etfAccountWheel(page);
        const int row = wheel ? wheel->dataSourceOne().value_or(QStringList()).indexOf(QRegularExpression(QStringLiteral(".*") + suffix + QStringLiteral("$"))) : -1;
        if (row < 0)
            return false;
        wheel->selectRow(row, 0, false);
        wheel->setCurrentrow(row);
        driver->settle();
        page->etfAccountSheet()->doOK();
        return waitFor([&] { return page->etfAccountSheet() == nullptr; });
    }
    ax::AxHuGangTongEntrustPage* connectBuy()
    {
        open("huGangTongTradeHomePage", {{QStringLiteral("selectedIndex"), QStringLiteral("0")}});
        ax::AxHuGangTongEntrustPage* page = nullptr;
        waitFor([&] { return (page = shown<ax::AxHuGangTongEntrustPage>()) != nullptr; });
        return page;
    }
    void setBeijingTime(int h, int m)
    {
        clock->clock.setWallTime(QDateTime(QDate(2026, 1, 5), QTime(h, m), QTimeZone(QByteArrayLiteral("Asia/Shanghai"))));
    }

    std::unique_ptr<axpeer::QueryCounter> queries;
    std::unique_ptr<axpeer::FamilyCounter> families;
    std::unique_ptr<axpeer::RowActions> rowActions;
    std::unique_ptr<axpeer::EtfConnectDesk> desk;
};

TEST_F(EtfConnectRoad, ConnectBuyStepsByTickOrdersOnTheConnectAccountAndCancelsFromTheHome)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    ax::AxHuGangTongEntrustPage* page = connectBuy();
    ASSERT_NE(page, nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page->orderTypeField()->text(), QStringLiteral("增强限价"));
    ASSERT_TRUE(typeCode(page, QStringLiteral("00700")));
    EXPECT_EQ(page->exchangeType(), QStringLiteral("G"));
    // The quote fills the price, the tick table comes once.
    ASSERT_TRUE(waitFor([&] { return !page->priceField()->text().isEmpty() && !page->tickTable().isEmpty(); }));
    EXPECT_EQ(sent(7761).size(), 1);
    EXPECT_EQ(sent(7761).first().value(QStringLiteral("spread_type")), QStringLiteral("2"));
    ASSERT_TRUE(driver->retypeText(page->priceField(), QStringLiteral("380")));
    EXPECT_EQ(page->stepPrice(), QStringLiteral("0.200"));
    ASSERT_TRUE(driver->tap(page->findChild<axp::Button*>(QStringLiteral("pricePlus"))));
    EXPECT_EQ(page->priceField()->text(), QStringLiteral("380.200"));
    ASSERT_TRUE(driver->retypeText(page->priceField(), QStringLiteral("9.5")));
    EXPECT_EQ(page->stepPrice(), QStringLiteral("0.010"));
    ASSERT_TRUE(driver->tap(page->findChild<axp::Button*>(QStringLiteral("priceMinus"))));
    EXPECT_EQ(page->priceField()->text(), QStringLiteral("9.490"));
    // Typing and stepping asked no tick table again.
    EXPECT_EQ(sent(7761).size(), 1);
    ASSERT_TRUE(driver->retypeText(page->priceField(), QStringLiteral("380")));
    page->volumeField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->volumeField(), QStringLiteral("100")));
    ASSERT_TRUE(waitFor([&] { return page->handLabel()->text() == QLatin1String("100"); }));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("股东账户:G0001")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    ASSERT_EQ(sent(7764).size(), 1);
    const axpeer::Request order = sent(7764).first();
    EXPECT_EQ(order.value(QStringLiteral("entrust_prop")), QStringLiteral("HGZX"));
    EXPECT_EQ(order.value(QStringLiteral("exchange_type")), QStringLiteral("G"));
    EXPECT_EQ(order.value(QStringLiteral("stock_account")), QStringLiteral("G0001"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_price")), QStringLiteral("380"));
    EXPECT_FALSE(order.columns.contains(QStringLiteral("odd_flag")));
    dismissAlerts();
    ASSERT_EQ(rowActions->listRows(103, 7768).size(), 1);
    const QString number = rowActions->listRows(103, 7768).first().at(QStringLiteral("entrust_no"));

    // The home's cancel tab lists it; its row cancels it with 7765.
    auto* home = shown<ax::AxHuGangTongTradeHomePage>();
    ASSERT_NE(home, nullptr);
    home->selectTab(2);
    ax::AxTradeSearchPage* list = nullptr;
    ASSERT_TRUE(waitFor([&] {
        list = shown<ax::AxTradeSearchPage>();
        return list && list->rowRecords().size() == 1;
    }));
    EXPECT_EQ(sent(7768).last().value(QStringLiteral("query_kind")), QStringLiteral("1"));
    EXPECT_EQ(list->rowRecords().first().value(QStringLiteral("entrust_no")), number);
    axp::TableViewCell* cell = list->table()->cellForRowAtIndexPath(axp::IndexPath{0, 0});
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver->tap(cell));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("是否撤单")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !sent(7765).isEmpty(); }));
    EXPECT_EQ(sent(7765).first().value(QStringLiteral("entrust_no")), number);
    EXPECT_EQ(sent(7765).first().value(QStringLiteral("exchange_type")), QStringLiteral("G"));
    EXPECT_TRUE(waitFor([&] { return rowActions->listRows(103, 7768).isEmpty(); }));
}

// The cancel tab lists the peer's own fixture order (its books as the run's peer opens them)
// with the time it was placed at, and its detail names the order's state ("已报"), not the
// counter's code; an order the customer places is named alike.
TEST_F(EtfConnectRoad, TheConnectCancelTabShowsTheFixturesTimeAndTheStatesName)
{
    desk.reset();
    rowActions = std::make_unique<axpeer::RowActions>(peer, *trade);
    desk = std::make_unique<axpeer::EtfConnectDesk>(peer, *trade, *rowActions);
    desk->loadDefaultFixture();
    desk->setFillAfterMs(3600 * 1000);
    ASSERT_EQ(rowActions->listRows(103, 7768).size(), 1);
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    ASSERT_NE(connectBuy(), nullptr);
    auto* home = shown<ax::AxHuGangTongTradeHomePage>();
    ASSERT_NE(home, nullptr);
    home->selectTab(2);
    ax::AxTradeSearchPage* list = nullptr;
    ASSERT_TRUE(waitFor([&] {
        list = shown<ax::AxTradeSearchPage>();
        return list && list->showRows().size() == 1;
    }));
    EXPECT_TRUE(list->showRows().first().contains(QStringLiteral("09:35:12")))
        << list->showRows().first().join(QLatin1Char('|')).toStdString();
    const qsizetype state = list->detailTitles().indexOf(QStringLiteral("委托状态"));
    ASSERT_GE(state, 0);
    EXPECT_EQ(list->detailRows().first().value(state), QStringLiteral("已报"));

    // The row's detail, as a finger opens it: swiped, then "详情".
    driver->settle();
    axp::TableViewCell* cell = list->table()->cellForRowAtIndexPath(axp::IndexPath{0, 0});
    ASSERT_NE(cell, nullptr);
    const axp::Rect r = cell->convertRectToView(cell->bounds(), nullptr);
    driver->swipe(axp::Point(r.right() - 20, r.center().y()), axp::Point(r.left() + 40, r.center().y()));
    driver->settle();
    ASSERT_TRUE(tapText(QStringLiteral("详情")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("委托状态")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("已报"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("09:35:12")));
    driver->record(QStringLiteral("connect_cancel_detail"));
}

// 可买 follows the price it was asked at: a price typed anew takes the figure of the price
// before away at once, and the new price's figure is whole lots the capital pays for.
TEST_F(EtfConnectRoad, TheConnectBuyableAmountFollowsThePriceTyped)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    ax::AxHuGangTongEntrustPage* page = connectBuy();
    ASSERT_NE(page, nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(typeCode(page, QStringLiteral("00700")));
    // The code's quote fills the price and its tick table first: a price typed before it
    // came would be written over.
    ASSERT_TRUE(waitFor([&] { return !page->priceField()->text().isEmpty() && !page->tickTable().isEmpty(); }));
    ASSERT_TRUE(driver->retypeText(page->priceField(), QStringLiteral("196.3")));
    page->priceField()->resignFirstResponder();
    const auto figure = [&] { return page->availableLabel()->text(); };
    ASSERT_TRUE(waitFor([&] { return axp::leadingInteger(figure()) > 0; })) << figure().toStdString();
    const QString atLowPrice = figure();
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 7763, late);
    const int asked = int(sent(7763).size());
    ASSERT_TRUE(driver->retypeText(page->priceField(), QStringLiteral("392.6")));
    EXPECT_NE(figure(), atLowPrice) << "the figure of 196.300 beside 392.6";
    page->priceField()->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return int(sent(7763).size()) > asked; }));
    EXPECT_EQ(axp::leadingDouble(sent(7763).last().value(QStringLiteral("entrust_price"))), 392.6);
    EXPECT_NE(figure(), atLowPrice);
    ASSERT_TRUE(waitFor([&] { return axp::leadingInteger(figure()) > 0; }, 60)) << figure().toStdString();
    // Half the price buys twice the lots, within one lot (the lots are whole).
    const long long low = axp::leadingInteger(atLowPrice), high = axp::leadingInteger(figure());
    EXPECT_EQ(high % 100, 0);
    EXPECT_LE(high * 2, low);
    EXPECT_GE(high * 2 + 200, low);
}

// "-" at a range's lower bound goes to the highest price of the range below on its own
// grid: 20.000 becomes 19.980 (the grid below 20 is 0.02), not 19.950, and the desk,
// which takes a price only on its range's grid, fills the sell placed there.
TEST_F(EtfConnectRoad, ConnectSellStepsDownAcrossARangeBoundOntoTheGridBelow)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    open("huGangTongTradeHomePage", {{QStringLiteral("selectedIndex"), QStringLiteral("1")}});
    ax::AxHuGangTongEntrustPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = shown<ax::AxHuGangTongEntrustPage>()) != nullptr; }));
    ASSERT_TRUE(typeCode(page, QStringLiteral("00700")));
    ASSERT_TRUE(waitFor([&] { return !page->priceField()->text().isEmpty() && !page->tickTable().isEmpty(); }));
    auto* minus = page->findChild<axp::Button*>(QStringLiteral("priceMinus"));
    ASSERT_NE(minus, nullptr);
    const struct {
        const char* typed;
        const char* tick;
        const char* down;
    } bounds[] = {{"20", "0.050", "19.980"}, {"500", "0.500", "499.800"}, {"5000", "5.000", "4998.000"}, {"0.5", "0.010", "0.495"}};
    for (const auto& b : bounds) {
        ASSERT_TRUE(driver->retypeText(page->priceField(), QString::fromLatin1(b.typed)));
        EXPECT_EQ(page->stepPrice(), QString::fromLatin1(b.tick)) << b.typed;
        ASSERT_TRUE(driver->tap(minus));
        EXPECT_EQ(page->priceField()->text(), QString::fromLatin1(b.down)) << b.typed;
    }
    // Down again from 19.980: one tick of its own range.
    ASSERT_TRUE(driver->retypeText(page->priceField(), QStringLiteral("20")));
    ASSERT_TRUE(driver->tap(minus));
    ASSERT_TRUE(driver->tap(minus));
    EXPECT_EQ(page->priceField()->text(), QStringLiteral("19.960"));
    EXPECT_EQ(page->stepPrice(), QStringLiteral("0.020"));
    ASSERT_TRUE(driver->tap(page->findChild<axp::Button*>(QStringLiteral("pricePlus"))));
    ASSERT_TRUE(driver->tap(page->findChild<axp::Button*>(QStringLiteral("pricePlus"))));
    EXPECT_EQ(page->priceField()->text(), QStringLiteral("20.000"));
    ASSERT_TRUE(driver->tap(minus));
    ASSERT_EQ(page->priceField()->text(), QStringLiteral("19.980"));

    page->volumeField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->volumeField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托价格:19.980")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(sent(7764).size(), 1);
    EXPECT_EQ(sent(7764).first().value(QStringLiteral("entrust_bs")), QStringLiteral("2"));
    EXPECT_EQ(sent(7764).first().value(QStringLiteral("entrust_price")), QStringLiteral("19.980"));
}

TEST_F(EtfConnectRoad, HoldingsShowThePeersCapitalPerCurrencyAndMoveAfterAFill)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    open("huGangTongTradeHomePage", {{QStringLiteral("selectedIndex"), QStringLiteral("3")}});
    ax::AxHuGangTongHoldingPage* holdings = nullptr;
    ASSERT_TRUE(waitFor([&] { return (holdings = shown<ax::AxHuGangTongHoldingPage>()) && holdings->summaryView(); }));
    // RMB and Hong Kong dollar: two pages, RMB first.
    EXPECT_EQ(holdings->moneyTypes(), (QStringList{QStringLiteral("0"), QStringLiteral("2")}));
    EXPECT_FALSE(holdings->pageControl()->isHidden());
    EXPECT_EQ(holdings->hkMoneyType(), 0);
    EXPECT_TRUE(sent(7767).first().columns.contains(QStringLiteral("money_type")));
    EXPECT_TRUE(sent(7767).first().value(QStringLiteral("money_type")).isEmpty());
    // The account's own available money (A股可用, 80000.00 at the stock counter) beside the
    // Hong Kong dollar book (500000.00 and 200 shares at 380) at 0.887.
    EXPECT_EQ(trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->enable, QStringLiteral("80000.00"));
    EXPECT_TRUE(waitFor([&] { return showsText(QStringLiteral("总资产(人民币):")) && showsText(QStringLiteral("59.09万")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const auto aShares = [&] {
        for (const ax::AxHuGangTongHoldingPage::Block& b : holdings->hkBlocks())
            if (b.title == QStringLiteral("A股可用"))
                return b.value;
        return QString();
    };
    EXPECT_EQ(aShares(), QStringLiteral("80000.00"));
    // Swiping to the Hong Kong dollar page asks that currency.
    holdings->pager()->setContentOffset(axp::Point(holdings->frame().width(), 0), false);
    holdings->dealWithScollEndAciton();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("总资产(港币):")); }));
    EXPECT_EQ(sent(7767).last().value(QStringLiteral("money_type")), QStringLiteral("2"));
    // 500000.00 and 200 shares at the quote's 380.
    EXPECT_TRUE(showsText(QStringLiteral("57.60万"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
}

// The connect holdings read one book at one price: a buy's money leaves 港股可用 for 港股冻结
// on both currency pages, 总市值 is the positions' value, and the positions' price and
// profit are those of the quote the buy tab shows.
TEST_F(EtfConnectRoad, TheConnectHoldingsReadOneBookAtTheQuotesPrice)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    ax::AxHuGangTongEntrustPage* page = connectBuy();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(typeCode(page, QStringLiteral("00700")));
    ASSERT_TRUE(waitFor([&] { return !page->priceField()->text().isEmpty(); }));
    const auto* quote = quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("00700"), 0x2100));
    ASSERT_TRUE(quote);
    const double last = double(quote->price) / double(quote->unit);
    ASSERT_TRUE(driver->retypeText(page->priceField(), QStringLiteral("380")));
    page->volumeField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->volumeField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    dismissAlerts();
    auto* home = shown<ax::AxHuGangTongTradeHomePage>();
    ASSERT_NE(home, nullptr);
    home->selectTab(3);
    ax::AxHuGangTongHoldingPage* holdings = nullptr;
    ASSERT_TRUE(waitFor([&] { return (holdings = shown<ax::AxHuGangTongHoldingPage>()) && holdings->summaryView(); }));
    auto money = [](double v) { return QString::number(v, 'f', 2); };
    const double rate = axpeer::EtfConnectDesk::kSettleRate, value = 200 * last;
    // The renminbi page: the book at the settlement rate.
    ASSERT_TRUE(waitFor([&] { return showsText(money((500000 - 38000) * rate)); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(showsText(money(38000 * rate)));
    EXPECT_TRUE(showsText(money(value * rate)));
    // The positions at the quote's price, with its profit over the cost.
    ASSERT_TRUE(waitFor([&] { return showsText(QString::number(last, 'f', 3)); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(showsText(money(200 * (last - 360)))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("connect_holdings_one_book_rmb"));
    // The Hong Kong dollar page: the same book.
    holdings->pager()->setContentOffset(axp::Point(holdings->frame().width(), 0), false);
    holdings->dealWithScollEndAciton();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("总资产(港币):")) && showsText(QStringLiteral("462000.00")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("38000.00")));
    EXPECT_TRUE(showsText(money(value)));
    driver->record(QStringLiteral("connect_holdings_one_book_hkd"));
}

TEST_F(EtfConnectRoad, EnhancedLimitOrdersWarnBetweenNineAndNineFifteenBeijingTime)
{
    launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("hk_aisle_trade_overnight_increase_enable=true")});
    ASSERT_TRUE(loggedIn());
    ax::AxHuGangTongEntrustPage* page = connectBuy();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(typeCode(page, QStringLiteral("00700")));
    ASSERT_TRUE(waitFor([&] { return !page->priceField()->text().isEmpty(); }));
    page->volumeField()->setText(QStringLiteral("100"));
    const QString warning = QStringLiteral("上午9点至9点15分投资者仅允许竞价限价盘委托");
    setBeijingTime(9, 5);
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(warning); }));
    EXPECT_FALSE(alertSays(QStringLiteral("股东账户:")));
    // "继续委托" goes on to the confirmation.
    ASSERT_TRUE(press(QStringLiteral("继续委托")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("股东账户:")); }));
    ASSERT_TRUE(press(QStringLiteral("取消")));
    dismissAlerts();
    setBeijingTime(9, 16);
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("股东账户:")); }));
    EXPECT_FALSE(alertSays(warning));
    ASSERT_TRUE(press(QStringLiteral("取消")));
    dismissAlerts();
    // At-auction limit orders never warn.
    setBeijingTime(9, 5);
    page->chooseOrderType(1);
    EXPECT_EQ(page->entrustProp(), QStringLiteral("HGXJ"));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("股东账户:")); }));
    EXPECT_FALSE(alertSays(warning));
    EXPECT_TRUE(sent(7764).isEmpty());
}

TEST_F(EtfConnectRoad, EtfPurchaseSendsTheAmountTwiceAndItsCancelLeavesTheList)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    open("etfEntrustPage", {{QStringLiteral("type"), QStringLiteral("purchase")}, {QStringLiteral("market"), QStringLiteral("single")}});
    ax::AxEtfEntrustPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = shown<ax::AxEtfEntrustPage>()) != nullptr; }));
    ASSERT_TRUE(typeCode(page, QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->nameLabel()->text() != QLatin1String("--"); }));
    page->volumeField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->volumeField(), QStringLiteral("10000")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("操作类别:申购")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    ASSERT_EQ(sent(7709).size(), 1);
    const axpeer::Request order = sent(7709).first();
    EXPECT_EQ(order.columns.first(), QStringLiteral("entrust_balance"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_balance")), QStringLiteral("10000"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("10000"));
    EXPECT_EQ(order.value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
    EXPECT_EQ(order.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    dismissAlerts();
    ASSERT_EQ(rowActions->listRows(103, 7723).size(), 1);
    const QString number = rowActions->listRows(103, 7723).first().at(QStringLiteral("entrust_no"));
    ASSERT_TRUE(driver->alerts().isEmpty());
    // The cancellable list shows it; its cancel takes it out.
    open("etfSubcribeRedeemQueryRevoke", {{QStringLiteral("market"), QStringLiteral("single")}});
    ASSERT_TRUE(waitFor([&] { return !sent(7723).isEmpty() && showsText(QStringLiteral("50ETF")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sent(7723).last().value(QStringLiteral("action_in")), QStringLiteral("1"));
    // The row's own "撤单" button.
    ASSERT_TRUE(tapText(QStringLiteral("撤单"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")) || press(QStringLiteral("撤单")));
    ASSERT_TRUE(waitFor([&] { return !sent(7711).isEmpty(); }));
    EXPECT_EQ(sent(7711).first().value(QStringLiteral("entrust_no")), number);
    EXPECT_TRUE(waitFor([&] { return rowActions->listRows(103, 7723).isEmpty(); }));
}

TEST_F(EtfConnectRoad, EtfSubscriptionIsAStockOrderAtOneWithPropertyN)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    open("etfEntrustPage", {{QStringLiteral("type"), QStringLiteral("subscribe")}});
    ax::AxEtfEntrustPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = shown<ax::AxEtfEntrustPage>()) != nullptr; }));
    EXPECT_EQ(page->volumnHitName(), QStringLiteral("认购金额"));
    ASSERT_TRUE(typeCode(page, QStringLiteral("510050")));
    // An empty amount is refused before anything is sent.
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("认购金额不能为0或空")); }));
    dismissAlerts();
    ASSERT_TRUE(driver->typeText(page->volumeField(), QStringLiteral("50000")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("操作类别:认购")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !sent(302).isEmpty(); }));
    const axpeer::Request order = sent(302).first();
    EXPECT_EQ(order.value(QStringLiteral("entrust_price")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_prop")), QStringLiteral("N"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_type")), QStringLiteral("0"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("50000"));
    // The counter takes it as the amount it is: 50000.00 of the money held at the offer price,
    // resting for the offer's confirmation, never bought at the market's price.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const auto enable = [&] { return trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->enable.toDouble(); };
    ASSERT_FALSE(trade->orderBook().orders().empty());
    const axpeer::OrderBook::Order placed = trade->orderBook().orders().back();
    EXPECT_EQ(placed.code, QStringLiteral("510050"));
    EXPECT_EQ(placed.price, 1.0);
    EXPECT_EQ(placed.amount, 50000);
    EXPECT_EQ(placed.frozenFunds, 50000.0);
    const double held = enable();
    EXPECT_EQ(trade->orderBook().fillAll(), 0);
    EXPECT_EQ(trade->orderBook().orders().back().status, QStringLiteral("2"));
    EXPECT_EQ(enable(), held);
}

TEST_F(EtfConnectRoad, CashExchangePurchaseShowsInItsListAndItsCancelRemovesIt)
{
    ax::AxEtfPurchase* page = etfPurchase("1");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->etfNameLabel()->text() == QStringLiteral("50ETF"); }))
        << sent(6304).size() << " " << page->etfCodeField()->text().toStdString() << " " << page->etfNameLabel()->text().toStdString();
    // The code information goes with the ETF code alone, without the session's columns.
    ASSERT_EQ(sent(6304).size(), 1);
    EXPECT_EQ(sent(6304).first().columns, QStringList{QStringLiteral("stock_code_3")});
    EXPECT_EQ(page->upperLabel()->text(), QStringLiteral("1000000"));
    EXPECT_EQ(page->lowerLabel()->text(), QStringLiteral("1000"));
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("5000")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("认购代码:510050")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    ASSERT_EQ(sent(9835).size(), 1);
    EXPECT_EQ(sent(9835).first().value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
    EXPECT_EQ(sent(9835).first().value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_EQ(sent(9835).first().value(QStringLiteral("entrust_amount")), QStringLiteral("5000"));
    dismissAlerts();
    ASSERT_EQ(rowActions->listRows(103, 9836).size(), 1);
    const QString number = rowActions->listRows(103, 9836).first().at(QStringLiteral("entrust_no"));
    open("tradeEtfCashPurchaseRevokePage", {});
    ASSERT_TRUE(waitFor([&] { return !sent(9836).isEmpty() && showsText(QStringLiteral("50ETF")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    // The row's "撤单" once the list has laid it out.
    ASSERT_TRUE(waitFor([&] {
        if (driver->alerts().isEmpty())
            tapText(QStringLiteral("撤单"));
        return !driver->alerts().isEmpty();
    })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")) || press(QStringLiteral("撤单")));
    ASSERT_TRUE(waitFor([&] { return !sent(28430).isEmpty(); }));
    EXPECT_EQ(sent(28430).first().value(QStringLiteral("entrust_no")), number);
    EXPECT_TRUE(waitFor([&] { return rowActions->listRows(103, 9836).isEmpty(); }));
}

// The cash purchase's confirmation names the ETF's limits and the funds available beside the
// amount; an amount above the funds, or while the funds are unknown, carries the warning.
TEST_F(EtfConnectRoad, TheCashPurchaseConfirmationNamesTheLimitsAndTheFundsAndWarnsBeyondThem)
{
    ax::AxEtfPurchase* page = etfPurchase("1");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->upperLabel()->text() == QStringLiteral("1000000"); }));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("80000.00")); }));
    const QString warning = QStringLiteral("\n认购金额不合法，\n交易可能不成功");
    const struct {
        const char* amount;
        bool warned;
    } cases[] = {{"5000", false}, {"90000", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        page->amountField()->setText(QString());
        ASSERT_TRUE(driver->typeText(page->amountField(), QString::fromLatin1(c.amount)));
        ASSERT_TRUE(driver->tap(page->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("认购代码:510050")); }));
        // The alert shows each line of the confirmation on a line of its own.
        const QString message = driver->alerts().last()->message();
        EXPECT_EQ(message.trimmed(), QStringLiteral("股东账户:A0002\n认购代码:510050\n认购名称:50ETF\n认购上限:1000000\n认购下限:1000\n"
                                                    "可用资金:80000.00\n认购金额:%1%2")
                                         .arg(QString::fromLatin1(c.amount), c.warned ? warning : QString()))
            << message.toStdString();
        ASSERT_TRUE(press(QStringLiteral("取消")));
    }
    EXPECT_TRUE(sent(9835).isEmpty());
}

TEST_F(EtfConnectRoad, ACashAmountWhileTheFundsAreUnknownIsConfirmedWithTheWarning)
{
    axpeer::FunctionFaultSpec refused;
    refused.mode = axpeer::FunctionFault::RefuseInDataset;
    refused.count = 0;
    peer.setFunctionFault(103, 405, refused);
    ax::AxEtfPurchase* page = etfPurchase("1");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->upperLabel()->text() == QStringLiteral("1000000"); }));
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("5000")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("认购代码:510050")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("可用资金:--\n认购金额:5000\n认购金额不合法，\n交易可能不成功")))
        << driver->alerts().last()->message().toStdString();
}

// An edited ETF code whose code information never answers keeps nothing of the ETF before
// it: no name, limits, exchange or account, and nothing is confirmed or sent for it.
TEST_F(EtfConnectRoad, AnEditedEtfCodeWithoutItsCodeInformationKeepsNoFigureOfTheLastOne)
{
    ax::AxEtfPurchase* page = etfPurchase("1");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->etfNameLabel()->text() == QStringLiteral("50ETF"); }));
    ASSERT_EQ(page->upperLabel()->text(), QStringLiteral("1000000"));
    axpeer::FunctionFaultSpec silent;
    silent.mode = axpeer::FunctionFault::Silent;
    silent.count = 0;
    peer.setFunctionFault(103, 6304, silent);
    ASSERT_TRUE(page->etfCodeField()->becomeFirstResponder());
    driver->pressBackspace(page->etfCodeField(), 3);
    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("300")));
    ASSERT_EQ(page->etfCodeField()->text(), QStringLiteral("510300"));
    ASSERT_TRUE(waitFor([&] { return sent(6304).size() == 2; }));
    EXPECT_EQ(page->etfNameLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(page->upperLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(page->lowerLabel()->text(), QStringLiteral("--"));
    EXPECT_TRUE(page->purchaseAccountKey().isEmpty());
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("5000")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    waitFor([&] { return !driver->alerts().isEmpty(); });
    EXPECT_FALSE(alertSays(QStringLiteral("认购代码:510300")));
    dismissAlerts();
    waitFor([] { return false; }, 30);
    EXPECT_TRUE(sent(9835).isEmpty());
}

// Customer 1001 holds two Shanghai accounts (A0002 the main one): the share exchange asks
// which of them receives the ETF's units, and the order names the one picked.
TEST_F(EtfConnectRoad, ShareExchangeAsksWhichEtfAccountReceivesTheUnits)
{
    ax::AxEtfPurchase* page = etfPurchase("0");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->etfAccountSheet() != nullptr; })) << "no choice of the ETF's account";
    ax::AxPickerView* wheel = etfAccountWheel(page);
    ASSERT_NE(wheel, nullptr);
    const QStringList rows = wheel->dataSourceOne().value_or(QStringList());
    ASSERT_EQ(rows.size(), 2) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(std::all_of(rows.cbegin(), rows.cend(), [](const QString& r) { return r.contains(QStringLiteral("A000")); }));
    // The main account is offered first chosen; the customer turns to A0001.
    EXPECT_TRUE(page->purchaseAccountKey().endsWith(QStringLiteral("A0002")));
    ASSERT_TRUE(pickEtfAccount(page, QStringLiteral("A0001")));
    EXPECT_TRUE(page->purchaseAccountKey().endsWith(QStringLiteral("A0001")));
    ASSERT_TRUE(typeCode(page, QStringLiteral("000001")));
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("认购代码:510050")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !sent(9837).isEmpty(); }));
    EXPECT_EQ(sent(9837).first().value(QStringLiteral("stock_account")), QStringLiteral("A0001"));
    EXPECT_EQ(sent(9837).first().value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_EQ(sent(9837).first().value(QStringLiteral("component_exchange_type")), QStringLiteral("2"));
}

// The share exchange names one stockholder account from the page to its confirmation: the
// row keeps the ETF's account once picked, a component stock does not replace it, the
// confirmation names it and the component's own account beside it; the shares handed in
// leave what may be exchanged (and sold).
TEST_F(EtfConnectRoad, ShareExchangeNamesOneAccountAndTakesTheSharesHandedIn)
{
    ax::AxEtfPurchase* page = etfPurchase("0");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->etfAccountSheet() != nullptr; }));
    ASSERT_TRUE(pickEtfAccount(page, QStringLiteral("A0001")));
    ASSERT_TRUE(typeCode(page, QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("500"); }))
        << page->availableLabel()->text().toStdString();
    EXPECT_TRUE(page->accountLabel()->text().endsWith(QStringLiteral("A0001"))) << page->accountLabel()->text().toStdString();
    driver->record(QStringLiteral("etf_share_exchange_account"));
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("股东账户:A0001")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("换出账户")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    EXPECT_EQ(sent(9837).last().value(QStringLiteral("stock_account")), QStringLiteral("A0001"));
    EXPECT_EQ(sent(9837).last().value(QStringLiteral("component_stock_account")), QStringLiteral("A0001"));
    dismissAlerts();
    // The 100 handed in are gone from what may be exchanged.
    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->etfAccountSheet() != nullptr; }));
    ASSERT_TRUE(pickEtfAccount(page, QStringLiteral("A0001")));
    ASSERT_TRUE(typeCode(page, QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("400"); }))
        << page->availableLabel()->text().toStdString();
    EXPECT_EQ(trade->orderBook().sellableOf(QStringLiteral("1001"), QStringLiteral("A0001"), QStringLiteral("600000")), 400);
    // A component of the other exchange goes from its own account, named in the confirmation.
    ASSERT_TRUE(typeCode(page, QStringLiteral("000001")));
    page->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("换出账户:0100001")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("股东账户:A0001")));
    EXPECT_TRUE(page->accountLabel()->text().endsWith(QStringLiteral("A0001")));
}

// The share exchange's account row and exchangeable amount are of one account. A holding of
// A0001 tapped, then the ETF typed: the row keeps A0001 and its 500. The customer picks
// A0002 for the units: its amount is asked (held a while by the peer), nothing of A0001's
// stands beside it meanwhile, and the order hands in A0002's shares as its confirmation says.
TEST_F(EtfConnectRoad, TheShareExchangesAccountAndAmountAreOfOneAccount)
{
    ax::AxEtfPurchase* page = etfPurchase("0");
    ASSERT_NE(page, nullptr);
    ax::AxStockPositionView* list = page->positionView();
    ASSERT_TRUE(waitFor([&] { return list->model().count() >= 2; }));
    int row = -1;
    for (int i = 0; i < list->model().count() && row < 0; ++i)
        if (list->model().rowDataOfRow(i)->codeValue == QLatin1String("600000") &&
            list->model().rowDataOfRow(i)->stockAccount == QLatin1String("A0001"))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(driver->tap(list->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, row})));
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("500"); }))
        << page->availableLabel()->text().toStdString();
    ASSERT_TRUE(page->accountLabel()->text().endsWith(QStringLiteral("A0001")));

    ASSERT_TRUE(driver->typeText(page->etfCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return page->etfAccountSheet() != nullptr; }));
    const auto sameAccount = [&] {
        const QString shown = page->accountLabel()->text();
        return shown.endsWith(QStringLiteral("A0001")) ? page->availableLabel()->text() == QStringLiteral("500")
                                                        : page->availableLabel()->text() != QStringLiteral("500");
    };
    EXPECT_TRUE(sameAccount()) << page->accountLabel()->text().toStdString() << " beside " << page->availableLabel()->text().toStdString();
    EXPECT_TRUE(page->purchaseAccountKey().endsWith(QStringLiteral("A0001"))) << "the tapped holding's account was not kept";

    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 300, late);
    ASSERT_TRUE(pickEtfAccount(page, QStringLiteral("A0002")));
    EXPECT_TRUE(page->accountLabel()->text().endsWith(QStringLiteral("A0002")));
    EXPECT_NE(page->availableLabel()->text(), QStringLiteral("500")) << "A0001's amount beside A0002";
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("300"); }))
        << page->availableLabel()->text().toStdString();
    driver->record(QStringLiteral("etf_share_exchange_one_account"));
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("300")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("股东账户:A0002")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("不合法")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(sent(9837).last().value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
    EXPECT_EQ(sent(9837).last().value(QStringLiteral("component_stock_account")), QStringLiteral("A0002"));
}

// The connect home's query list offers the connect quote list.
TEST_F(EtfConnectRoad, TheConnectQuoteListShowsTheHongKongStocks)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loggedIn());
    // The quote lists' sorts, as the run's peer answers them.
    axpeer::QuoteListServer lists(peer, quotes->fixture());
    open("huGangTongTradeHomePage", {{QStringLiteral("selectedIndex"), QStringLiteral("4")}});
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("港股通行情")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("港股通行情")));
    EXPECT_TRUE(waitFor([&] { return showsText(QStringLiteral("棠星控股")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(showsText(QStringLiteral("鹏丰银行")));
    // The thirteen columns of the connect list, ranked by change.
    auto* list = shown<ax::AxHuGangTongQuotePage>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->quoteView()->headStringArray(),
              (QStringList{QStringLiteral("现价"), QStringLiteral("涨跌"), QStringLiteral("涨幅↓"), QStringLiteral("昨收"),
                           QStringLiteral("成交量"), QStringLiteral("成交额"), QStringLiteral("最高"), QStringLiteral("最低"),
                           QStringLiteral("振幅"), QStringLiteral("换手"), QStringLiteral("量比"), QStringLiteral("市盈"),
                           QStringLiteral("市净率")}));
    EXPECT_TRUE(showsText(QStringLiteral("昨收")));
    // New quotes tell the customer when they came, in the status hint.
    const QString hint = ax::AxAlertStatusBarWidget::sharedView().msgLabel()->text();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ 港股行情更新成功 \\d\\d:\\d\\d:\\d\\d$")).match(hint).hasMatch()) << hint.toStdString();
    // The market page's own entry of the share-transfer system is not the connect list's.
    EXPECT_FALSE(showsText(QStringLiteral("股转系统")));
    driver->record(QStringLiteral("connect_quote_list_from_the_menu"));
}

} // namespace
