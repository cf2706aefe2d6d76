// The alert facade's three presentations: layout of the two drawn styles at their
// coordinates, the button index each reports, and withdrawal on resign active.
#include "platform/ui/Application.h"
#include "widgets/alert/AxAlertViewManager.h"
#include "support/WidgetFixture.h"

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Answers : AxAlertViewManagerDelegate {
    QList<qint64> clicked;
    int willPresent = 0, didPresent = 0;
    void alertViewManagerClickedButtonAtIndex(AxAlertViewManager*, qint64 i) override { clicked << i; }
    void willPresentAlertViewManager(AxAlertViewManager*) override { ++willPresent; }
    void didPresentAlertViewManager(AxAlertViewManager*) override { ++didPresent; }
};

struct Alerts : WidgetPhone {
    Answers answers;
    axp::View* page = nullptr;
    Alerts() {
        page = new axp::View(axp::Rect(0, 0, 320, 480), &window);
        page->setBackgroundColor(Qt::white);
    }
};

TEST_F(Alerts, CommonStyleLaysOutAtItsCoordinatesAndReportsBothButtons) {
    struct Case {
        QString message;
        qreal m; // message area height
    };
    const qreal longM = 480 - 133;
    for (const Case& c : {Case{QString(), 31}, Case{QString(400, QChar(0x5b57)), longM}}) {
        AxAlertViewManager mgr(QStringLiteral("提示"), c.message, &answers, QStringLiteral("取消"), QStringLiteral("确定"),
                               AxAlertViewManager::CommonAlert);
        mgr.showInSuperview(page);
        AxCommonAlertView* v = mgr.pCommonAlertView();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->frame(), axp::Rect(0, 0, 320, 480));
        EXPECT_EQ(v->contentView()->frame(), axp::Rect(20, (480 - (c.m + 93)) / 2, 280, c.m + 93));
        EXPECT_LE(v->contentView()->height(), 480 - 40);
        EXPECT_EQ(v->messageView()->frame(), axp::Rect(20, 46, 240, c.m));
        EXPECT_EQ(v->cancelBtn()->frame(), axp::Rect(5, c.m + 49, 135, 44));
        EXPECT_EQ(v->otherBtn()->frame(), axp::Rect(145, c.m + 49, 135, 44));
        EXPECT_EQ(v->horizontalLineView()->frame(), axp::Rect(0, c.m + 48, 280, 0.5));
        EXPECT_EQ(v->verticalLineView()->frame(), axp::Rect(140, c.m + 48, 0.5, 45));
        if (c.message.isEmpty()) {
            EXPECT_EQ(v->contentView()->frame().y(), 178);
            EXPECT_EQ(v->cancelBtn()->frame().y(), 80);
            ui.record(QStringLiteral("widgets_alert_common"));
        }
        ASSERT_TRUE(ui.tap(v->otherBtn()));
        ui.settle();
        EXPECT_EQ(mgr.pCommonAlertView(), nullptr) << "a press removes the alert";
    }
    AxAlertViewManager mgr(QStringLiteral("提示"), QStringLiteral("确认撤单?"), &answers, QStringLiteral("取消"), QString(),
                           AxAlertViewManager::CommonAlert);
    mgr.showInSuperview(page);
    ASSERT_TRUE(ui.tap(mgr.pCommonAlertView()->cancelBtn()));
    mgr.showInSuperview(page);
    ui.tap(mgr.pCommonAlertView()->otherBtn()); // no title, still index 1
    EXPECT_EQ(answers.clicked, (QList<qint64>{1, 1, 0, 1}));
    EXPECT_EQ(answers.willPresent + answers.didPresent, 0) << "custom alerts send no presentation calls";
}

TEST_F(Alerts, InputStyleSitsAtAThirdOfTheFreeHeightAndHandsOutItsField) {
    for (auto [h, y] : {std::pair{480.0, 44.0}, std::pair{568.0, (568.0 - 186) / 3}}) {
        page->setFrame(axp::Rect(0, 0, 320, h));
        AxAlertViewManager mgr(QStringLiteral("输入日期"), QStringLiteral("格式 yyyyMMdd"), &answers, QStringLiteral("取消"),
                               QStringLiteral("确定"), AxAlertViewManager::InputAlert);
        mgr.showInSuperview(page);
        AxInputAlertView* v = mgr.pInputAlertView();
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->contentView()->frame().y(), y, 1e-9);
        EXPECT_EQ(v->contentView()->frame().size(), axp::Size(280, 186));
        EXPECT_EQ(v->inputTextField()->frame(), axp::Rect(20, 111, 240, 25));
        EXPECT_EQ(v->cancelBtn()->frame(), axp::Rect(5, 142, 135, 44));
        EXPECT_EQ(v->otherBtn()->frame(), axp::Rect(145, 142, 135, 44));
        EXPECT_EQ(mgr.textFieldForInput(), v->inputTextField());
        if (h == 568) {
            ui.typeText(v->inputTextField(), QStringLiteral("20260101"));
            EXPECT_EQ(mgr.textFieldForInput()->text(), QStringLiteral("20260101"));
            ui.record(QStringLiteral("widgets_alert_input"));
        }
        ui.tap(v->cancelBtn());
    }
    EXPECT_EQ(answers.clicked, (QList<qint64>{0, 0}));
}

TEST_F(Alerts, SystemStyleForwardsTheIndexAndPresentationCalls) {
    AxAlertViewManager mgr(QStringLiteral("提示"), QStringLiteral("是否继续"), &answers, QStringLiteral("取消"), QStringLiteral("确定"),
                           AxAlertViewManager::SystemAlert);
    mgr.showInSuperview(page);
    EXPECT_TRUE(ui.alerts().isEmpty()) << "style 0 is not drawn in a view";
    mgr.show();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alertButtons(), (QStringList{"取消", "确定"}));
    EXPECT_EQ(answers.willPresent, 1);
    EXPECT_EQ(answers.didPresent, 1);
    ui.pressAlertButton(QStringLiteral("确定"));
    EXPECT_EQ(answers.clicked, (QList<qint64>{1}));

    AxAlertViewManager odd(QStringLiteral("提示"), QString(), &answers, QStringLiteral("取消"), QString(), 7);
    odd.show();
    odd.showInSuperview(page);
    EXPECT_TRUE(ui.alerts().isEmpty());
    EXPECT_EQ(odd.pCommonAlertView(), nullptr);
}

TEST_F(Alerts, ResignActiveWithdrawsOnlyWhenAskedAndTellsNobody) {
    AxAlertViewManager keep(QStringLiteral("提示"), QString(), &answers, QStringLiteral("取消"), QString(), AxAlertViewManager::CommonAlert);
    AxAlertViewManager drop(QStringLiteral("提示"), QString(), &answers, QStringLiteral("取消"), QString(), AxAlertViewManager::CommonAlert);
    drop.setBDismissWhenAppWillResignActive(true);
    keep.showInSuperview(page);
    drop.showInSuperview(page);
    axp::Application::sharedApplication().sendLifecycleEvent(axp::LifecycleEvent::WillResignActive);
    axp::Application::sharedApplication().sendLifecycleEvent(axp::LifecycleEvent::DidBecomeActive);
    EXPECT_NE(keep.pCommonAlertView(), nullptr);
    EXPECT_EQ(drop.pCommonAlertView(), nullptr);
    EXPECT_TRUE(answers.clicked.isEmpty());
}

TEST_F(Alerts, AFacadeThatGoesAwayTakesItsAlertAlong) {
    QPointer<AxCommonAlertView> shown;
    {
        AxAlertViewManager mgr(QStringLiteral("提示"), QString(), &answers, QStringLiteral("取消"), QString(), AxAlertViewManager::CommonAlert);
        mgr.showInSuperview(page);
        shown = mgr.pCommonAlertView();
    }
    ui.settle();
    EXPECT_TRUE(shown.isNull());
}

} // namespace
