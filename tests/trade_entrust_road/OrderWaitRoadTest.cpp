// What the stock customer sees while the counter takes its time, through the client's own
// wiring against the peer's counter: an order out keeps its order button waiting (disabled,
// its words kept, the wait view on it) and answers a second tap in words; an amount above
// 可买 goes no further than the form; the holdings of a slow counter show a wait view, not
// the blank of an empty account.
#include "support/TradeRoadFixture.h"

#include "platform/ui/TableView.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/holding/AxTradeHoldingPage.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "widgets/form/AxSubmitWait.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"

namespace {

class OrderWaitRoad : public axtest::TradeRoadFixture {
protected:
    ax::AxStockEntrustPage* buyPage() const { return shown<ax::AxStockEntrustPage>(); }
    // From the home: the trade tab's `tab`, the login of 1001.
    void loginFromTradeTab(const char* tab)
    {
        ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("交易")); }));
        ASSERT_TRUE(waitFor([&] { return tapText(QString::fromUtf8(tab)); }));
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("登录")); }));
        ASSERT_TRUE(login("1001"));
        ASSERT_TRUE(waitFor([] { return ax::AxTradeConfigration::sharedManager().loginstatus(); }));
    }
    // 600000 typed and its match taken; the price the quote gives and the buyable amount in.
    void chooseStock()
    {
        ASSERT_TRUE(waitFor([&] { return buyPage() != nullptr; }));
        ax::AxStockEntrustPage* page = buyPage();
        auto* rows = page->searchView()->tableView();
        ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("600000")));
        ASSERT_TRUE(waitFor([&] { return rows->numberOfRowsInSection(0) > 0 || page->basicInfo(); }));
        if (!page->basicInfo())
            ASSERT_TRUE(driver->tap(rows->cellForRowAtIndexPath(axp::IndexPath{0, 0})));
        ASSERT_TRUE(waitFor([&] {
            return page->basicInfo() && !page->priceField()->text().isEmpty() && page->availableVolume() > 0;
        })) << driver->visibleTexts().join('|').toStdString();
    }
    bool typeVolume(long long amount)
    {
        ax::AxStockEntrustPage* page = buyPage();
        page->volumeField()->setText(QString());
        const bool typed = driver->typeText(page->volumeField(), QString::number(amount));
        page->resignAllFieldResponder();
        return typed;
    }
    int orders() const { return int(peer.requestsFor(103, 302).size()); }
};

} // namespace

TEST_F(OrderWaitRoad, AnOrderOutKeepsItsButtonWaitingAndASecondTapIsAnswered)
{
    launch();
    loginFromTradeTab("买入");
    chooseStock();
    ax::AxStockEntrustPage* page = buyPage();
    ASSERT_TRUE(typeVolume(100));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 4000;
    peer.setFunctionFault(103, 302, late);
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(page) != nullptr; }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return orders() == 1; }));

    // Out: the button does not look live, its words stay, the wait view stands on it.
    ax::AxSubmitWait* wait = page->submitWait();
    ASSERT_TRUE(waitFor([&] { return wait->waiting() && wait->box() && wait->box()->window(); }));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    EXPECT_LT(page->confirmButton()->alpha(), 1.0) << "the waiting button still looks live";
    EXPECT_EQ(page->confirmButton()->currentTitle(), QStringLiteral("买入"));
    const axp::Rect button(page->confirmButton()->convertToWindow(axp::Point(0, 0)), page->confirmButton()->frame().size());
    const axp::Point box = wait->box()->convertToWindow(wait->box()->bounds().center());
    EXPECT_TRUE(button.contains(box)) << "the wait view is not on the order button";
    EXPECT_LT(box.x(), button.center().x()) << "the wait view covers the button's words";
    driver->record(QStringLiteral("order_wait_01_button_waits"));

    // A second tap where the button is: the words of an order being answered, nothing sent.
    driver->tapAt(button.center());
    EXPECT_TRUE(waitFor([&] { return alertSays(ax::AxMoneyLifecycle::kInFlightText); }, 10))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(orders(), 1);
    for (axp::AlertView* a : alerts())
        if (a->message() == ax::AxMoneyLifecycle::kInFlightText)
            a->pressButtonAtIndex(0);

    // Answered: placed, and the button is live again.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(wait->waiting());
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    EXPECT_EQ(page->confirmButton()->alpha(), 1.0);
}

TEST_F(OrderWaitRoad, AnAmountAboveWhatCanBeBoughtGoesNoFurtherThanTheForm)
{
    launch();
    loginFromTradeTab("买入");
    chooseStock();
    ax::AxStockEntrustPage* page = buyPage();
    const auto buyable = static_cast<long long>(page->availableVolume());
    const int hand = page->basicInfo()->hand();
    struct Case {
        long long amount;
        bool confirmed;
    };
    for (const Case c : {Case{buyable + hand, false}, Case{buyable, true}}) {
        SCOPED_TRACE(c.amount);
        ASSERT_TRUE(typeVolume(c.amount));
        ASSERT_TRUE(driver->tap(page->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
        EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(page) != nullptr, c.confirmed);
        EXPECT_EQ(alertSays(QStringLiteral("可买数量不足")), !c.confirmed) << driver->visibleTexts().join('|').toStdString();
        if (c.confirmed)
            ASSERT_TRUE(press(QStringLiteral("取消")));
        else
            dismissAlerts();
        ASSERT_TRUE(waitFor([&] { return alerts().isEmpty(); }));
    }
    EXPECT_EQ(orders(), 0);
}

TEST_F(OrderWaitRoad, TheHoldingsOfASlowCounterShowAWaitNotAnEmptyAccount)
{
    launch();
    loginFromTradeTab("持仓");
    auto holdings = [this] { return shown<ax::AxTradeHoldingPage>(); };
    ASSERT_TRUE(waitFor([&] { return holdings() && !holdings()->isWaiting() && holdings()->positionView()->model().count() > 0; }));
    // The capital and the positions come ten seconds late from now on.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 10000;
    late.count = 0;
    peer.setFunctionFault(103, 405, late);
    peer.setFunctionFault(103, 403, late);
    ASSERT_TRUE(tapText(QStringLiteral("买入")));
    ASSERT_TRUE(waitFor([&] { return buyPage() != nullptr; }));
    ASSERT_TRUE(tapText(QStringLiteral("持仓")));
    ASSERT_TRUE(waitFor([&] { return holdings() != nullptr; }));
    auto waitShown = [&] {
        axp::View* w = holdings()->waitView();
        bool shown = w && w->window();
        for (axp::View* v = w; v && shown; v = v->superview())
            shown = !v->isHidden();
        return shown;
    };
    ASSERT_TRUE(waitFor([&] { return holdings()->isWaiting() && waitShown(); }, 10)) << "a blank holdings page";
    EXPECT_EQ(holdings()->positionView()->model().count(), 0);
    driver->record(QStringLiteral("order_wait_02_holdings_wait"));
    // The answers come: the rows, and no wait.
    ASSERT_TRUE(waitFor([&] { return !holdings()->isWaiting() && holdings()->positionView()->model().count() > 0; }, 400));
    EXPECT_FALSE(waitShown());
}

// The servers gone under a filled buy form: while "正在重新连接…" stands over the pale
// form, 买入 opens no confirmation (the order could not go) and says why, the form kept;
// with the servers back on their ports the same tap confirms the order.
TEST_F(OrderWaitRoad, WhileTheLinkIsMadeAgainTheOrderButtonSaysSoAndKeepsTheForm)
{
    launch();
    loginFromTradeTab("买入");
    chooseStock();
    ax::AxStockEntrustPage* page = buyPage();
    ASSERT_TRUE(typeVolume(100));
    const QString price = page->priceField()->text();
    ax::AxViewController& root = ax::AxViewController::sharedManager();
    const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
    peer.stop();
    ASSERT_TRUE(waitFor([&] { return root.linkCover() && showsText(ax::AxViewController::linkGoneText()); }, 40))
        << driver->visibleTexts().join('|').toStdString();

    ASSERT_TRUE(driver->tap(page->confirmButton()));
    EXPECT_TRUE(waitFor([&] { return alertSays(ax::entrustform::linkGoneTapText()); }, 10))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(page), nullptr) << "a confirmation the order cannot follow";
    EXPECT_FALSE(alertSays(QStringLiteral("交易确认")));
    EXPECT_EQ(page->volumeField()->text(), QStringLiteral("100"));
    EXPECT_EQ(page->priceField()->text(), price);
    driver->record(QStringLiteral("order_wait_link_gone"));
    dismissAlerts();

    axpeer::Peer::Config again = axpeer::TestCerts::shared().peerConfig();
    again.tcpPort = tcp;
    again.tlsPort = tls;
    ASSERT_TRUE(peer.start(again));
    ASSERT_TRUE(waitFor([&] { return !root.linkCover() && ax::AxNetworkController::isSSLNetWorkAvailableLocal(); }, 60));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    EXPECT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(page) != nullptr; }))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(orders(), 0);
}

// The servers gone under the buy form: the hint that the client lost them says that it is
// reconnecting, and it lies where it covers none of the page's words (the title bar, the
// 买入 卖出 撤单 … tab row, the form).
TEST_F(OrderWaitRoad, TheLostLinkHintSaysItReconnectsAndCoversNothingOfThePage)
{
    launch();
    loginFromTradeTab("买入");
    chooseStock();
    ASSERT_TRUE(showsText(QStringLiteral("撤单")));
    axp::View* bar = ax::AxAlertStatusBarWidget::sharedView().topBar();
    axp::Label* words = ax::AxAlertStatusBarWidget::sharedView().msgLabel();
    peer.stop();
    ASSERT_TRUE(waitFor([&] { return bar->window() && !bar->isHidden() && words->superview() == bar; }, 40))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(words->text(), QStringLiteral("无法连接到服务器，正在重新连接"));
    driver->record(QStringLiteral("order_wait_link_hint"));
    const axp::Rect hint = bar->convertRectToView(bar->bounds(), nullptr);
    axp::View* strip = driver->window()->statusBar();
    const auto inside = [](axp::View* v, axp::View* up) {
        for (; v; v = v->superview())
            if (v == up)
                return true;
        return false;
    };
    QStringList covered;
    for (axp::View* v : driver->views([&](axp::View* v) { return !axtest::UiDriver::textOf(v).isEmpty(); })) {
        if (inside(v, bar) || inside(v, strip))
            continue; // the hint's own words; the status strip's, which it stands in for
        if (v->convertRectToView(v->bounds(), nullptr).intersects(hint))
            covered << axtest::UiDriver::textOf(v);
    }
    EXPECT_TRUE(covered.isEmpty()) << covered.join('|').toStdString();
}
