// The quick orders of the stock page's bar through the client's own wiring against the
// peer's counters: an order page is shown only to a logged-in account of the bar's trade
// type. With only the cash account 1001 logged in, the 两融 switch's "融买" asks for the
// margin login first and opens the margin order for the margin account 2001 after it;
// the plain "买入" stays with the cash account.
#include "support/TradeRoadFixture.h"

#include "quote/market/AxQuoteRows.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/stock/AxIndividualShareMenuView.h"
#include "quote/stock/AxNewCompositePage.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/holding/AxTradeHoldingPage.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/margin/pages/AxMarginCreditPage.h"

namespace {

class QuickOrderRoad : public axtest::TradeRoadFixture {
protected:
    ax::AxViewController& root() { return ax::AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(root().presentedPage()); }
    ax::AxNewCompositePage* stock() { return presented<ax::AxNewCompositePage>(); }
    QString presentedClass()
    {
        QObject* p = root().presentedPage();
        return p ? QString::fromLatin1(p->metaObject()->className()) : QString();
    }

    // The cash account logged in from the trade tab, as a customer starts the day.
    void loginCashAccount()
    {
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易")); }));
        ASSERT_TRUE(tapText(QStringLiteral("交易")));
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("持仓")); }));
        ASSERT_TRUE(tapText(QStringLiteral("持仓")));
        ASSERT_TRUE(waitFor([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }));
        ASSERT_TRUE(login("1001"));
        ASSERT_TRUE(waitFor([&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && shown<ax::AxTradeHoldingPage>(); }));
    }
    // The stock page of 鹏丰银行 opened from the home, its bar with the 两融 switch on.
    void openStockWithMarginSwitchOn()
    {
        // Back from the trade home's tab to the bottom menu, then home.
        for (int i = 0; i < 3 && !tapText(QStringLiteral("首页")); ++i) {
            const auto backs = driver->views([](axp::View* v) { return v->objectName() == QLatin1String("top_icon_back"); });
            ASSERT_FALSE(backs.isEmpty()) << driver->visibleTexts().join('|').toStdString();
            driver->tap(backs.last());
            waitFor([] { return false; }, 5);
        }
        ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); })) << presentedClass().toStdString();
        ASSERT_TRUE(openMade("compositepage", ax::AxQuoteRows::compositeParams({ax::AxCodeInfo(QStringLiteral("600000"), 0x1101)}, 0)));
        ASSERT_TRUE(waitFor([&] { return stock() && stock()->titleView() && !stock()->customBar()->marginSwitchBtn()->isHidden(); }));
        ax::AxIndividualShareMenuView* bar = stock()->customBar();
        // Tapped once the page has come to rest under the finger.
        if (!bar->marginSwitchBtn()->isSelected())
            ASSERT_TRUE(waitFor([&] { return driver->tap(bar->marginSwitchBtn()); }));
        ASSERT_EQ(bar->tradeBuyBtn()->currentTitle(), QStringLiteral("融买"));
    }
    ax::AxMarginCollateralEntrustPage* marginBuy() const
    {
        auto* f = shown<ax::AxMarginCollateralEntrustPage>();
        return f && f->isBuy() ? f : nullptr;
    }
};

} // namespace

TEST_F(QuickOrderRoad, TheMarginBuyOfTheStockBarAsksForTheMarginLoginWhenOnlyTheCashAccountIsIn)
{
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));
    launch();
    loginCashAccount();
    openStockWithMarginSwitchOn();
    driver->record(QStringLiteral("quick_order_01_stock_margin_switch"));

    // 融买: the margin login, preset to 融资融券; no order page for the cash account.
    ASSERT_TRUE(driver->tap(stock()->customBar()->tradeBuyBtn()));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxTradeLoginPage>() != nullptr; }))
        << presentedClass().toStdString() << ": " << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(presented<ax::AxTradeLoginPage>()->tradeType(), ax::AxTradeConfigration::kMargin);
    EXPECT_EQ(shown<ax::AxStockEntrustPage>(), nullptr) << "an order page before the margin login";
    EXPECT_EQ(marginBuy(), nullptr);
    EXPECT_TRUE(peer.requestsFor(112, 200).isEmpty()) << "nothing asked of the credit counter yet";
    driver->record(QStringLiteral("quick_order_02_margin_login"));

    // After the margin login the margin buy opens on the stock, on the credit account's
    // stockholder: the confirmation names that account.
    ASSERT_TRUE(login("2001"));
    ASSERT_TRUE(waitFor([&] {
        auto* f = marginBuy();
        return f && f->basicInfo() && f->basicInfo()->code() == QStringLiteral("600000") && f->stockAccount() == QStringLiteral("E0001");
    })) << presentedClass().toStdString() << ": " << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(ax::AxTradeConfigration::sharedManager().currentTradeType(), ax::AxTradeConfigration::kMargin);
    driver->record(QStringLiteral("quick_order_03_margin_buy"));
}

TEST_F(QuickOrderRoad, ThePlainBuyOfTheStockBarStaysWithTheCashAccount)
{
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("is_switch_cross_screen"), QStringLiteral("1"));
    launch();
    loginCashAccount();
    openStockWithMarginSwitchOn();
    ASSERT_TRUE(waitFor([&] { return driver->tap(stock()->customBar()->marginSwitchBtn()); }));
    ASSERT_EQ(stock()->customBar()->tradeBuyBtn()->currentTitle(), QStringLiteral("买入"));
    ASSERT_TRUE(driver->tap(stock()->customBar()->tradeBuyBtn()));
    ASSERT_TRUE(waitFor([&] {
        auto* p = shown<ax::AxStockEntrustPage>();
        return p && p->basicInfo() && p->basicInfo()->code() == QStringLiteral("600000") && !p->accountKey().isEmpty();
    })) << presentedClass().toStdString() << ": " << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(presented<ax::AxTradeLoginPage>(), nullptr) << "no second login for the account already in";
    EXPECT_TRUE(shown<ax::AxStockEntrustPage>()->accountKey().contains(QStringLiteral("-A"))) << "a cash stockholder";
    EXPECT_EQ(ax::AxTradeConfigration::sharedManager().currentTradeType(), ax::AxTradeConfigration::kStock);
}
