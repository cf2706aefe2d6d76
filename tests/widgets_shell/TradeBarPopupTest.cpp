// The trade bar's pop-up list (button 9999) of the launched shell, drawn by the
// menu list widget.
#include "ShellFixture.h"
#include "platform/ui/Control.h"
#include "widgets/AxWidgets.h"
#include "widgets/popmenu/AxPopViewWidget.h"

using namespace ax;

namespace {

struct TradeSession : axtest::FakeTradeSession {
    int type = 0;
    int currentTradeType() const override { return type; }
    QString tradeHomePageName() const override { return QStringLiteral("tradehomepage"); }
};

class TradeBarPopup : public axtest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        registerWidgetServices();
        AxTradeSessionHooks::install(&session);
    }
    void TearDown() override {
        AxShellPopupList::setMaker({});
        ShellTest::TearDown();
    }
    void press9999() {
        axp::Button b;
        b.setTag(9999);
        root().navBtnTradeLogout(&b);
    }
    TradeSession session;
};

TEST_F(TradeBarPopup, OpensWithTheTradeTypesTitlesClosesOnTheSecondPressAndOnBack) {
    launch(0);
    session.type = 2;
    press9999();
    ASSERT_NE(root().tradePopViewWidget(), nullptr);
    EXPECT_TRUE(root().tradePopViewWidget()->checkSuperviewIsView(root().view()));
    ASSERT_NE(driver->find(QStringLiteral("融资融券")), nullptr);
    ASSERT_NE(driver->find(QStringLiteral("更多交易")), nullptr);
    driver->record(QStringLiteral("widgets_trade_popup"));

    press9999(); // shown: closes, animated
    driver->advance(100);
    EXPECT_FALSE(root().tradePopViewWidget()->checkSuperviewIsView(root().view()));

    session.type = 3;
    press9999();
    EXPECT_NE(driver->find(QStringLiteral("股票期权")), nullptr);
    root().back();
    driver->advance(100);
    EXPECT_FALSE(root().tradePopViewWidget()->checkSuperviewIsView(root().view())) << "back closes the list";
}

TEST_F(TradeBarPopup, RowOneGoesBackToTheOtherTradePage) {
    launch(0);
    press9999();
    driver->advance(100);
    auto* more = driver->find(QStringLiteral("更多交易"));
    ASSERT_NE(more, nullptr);
    driver->tap(more); // lands on the row under the label
    EXPECT_FALSE(root().tradePopViewWidget()->checkSuperviewIsView(root().view())) << "a choice closes the list";
    EXPECT_EQ(presentedId(), QStringLiteral("othertradepage"));
}

} // namespace
