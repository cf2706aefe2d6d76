// Toasts and status hints on the virtual clock.
#include "platform/ui/ScreenRender.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"
#include "widgets/hint/AxAlertViewOfToast.h"
#include "support/WidgetFixture.h"

#include <QDir>

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Hints : WidgetPhone {
    ~Hints() override { AxAlertStatusBarWidget::resetForTesting(); }
    bool hintShown() {
        AxAlertStatusBarWidget& w = AxAlertStatusBarWidget::sharedView();
        return w.msgLabel()->superview() != nullptr && w.msgLabel()->alpha() > 0;
    }
    QString hintText() { return AxAlertStatusBarWidget::sharedView().msgLabel()->text(); }
};

TEST_F(Hints, ToastGoesAfterThreeSecondsOrAtOnceWhenTapped) {
    window.setBackgroundColor(QColor("#e8e8e8"));
    auto* toast = new AxAlertViewOfToast(axp::Rect(10, 264, 300, 40));
    QPointer<AxAlertViewOfToast> guard(toast);
    toast->setMessage(QStringLiteral("委托已提交"));
    toast->showInSuperView(&window);
    ui.record(QStringLiteral("widgets_toast"));
    EXPECT_EQ(ui.find(QStringLiteral("委托已提交")), toast->messageLabel());
    ui.advance(2999);
    EXPECT_FALSE(guard.isNull());
    EXPECT_EQ(toast->superview(), &window);
    ui.advance(1);
    EXPECT_TRUE(guard.isNull()) << "gone, and deleted with its timer";

    auto* tapped = new AxAlertViewOfToast(axp::Rect(10, 264, 300, 40));
    QPointer<AxAlertViewOfToast> tg(tapped);
    tapped->setMessage(QString());
    EXPECT_EQ(tapped->messageLabel()->text(), QStringLiteral(""));
    tapped->showInSuperView(&window);
    ASSERT_TRUE(ui.tap(tapped));
    ui.settle();
    EXPECT_TRUE(tg.isNull());
    ui.advance(5000); // its timer went with it
}

TEST_F(Hints, SecondHintWithinASecondIsDroppedAndTheFirstGoesAfterOneSecond) {
    window.setBackgroundColor(QColor("#454545")); // the hint is white text
    AxAlertStatusBarWidget::showHintWithStatus(QStringLiteral("已加入自选"));
    EXPECT_TRUE(hintShown());
    EXPECT_TRUE(AxAlertStatusBarWidget::sharedView().bAnimations());
    // Laid over the key window, above all it shows, taking no touches.
    axp::View* strip = AxAlertStatusBarWidget::sharedView().topBar();
    EXPECT_EQ(strip->window(), &window);
    ASSERT_FALSE(window.subviews().isEmpty());
    EXPECT_EQ(window.subviews().last(), strip);
    EXPECT_FALSE(strip->isHidden());
    EXPECT_FALSE(strip->isUserInteractionEnabled());
    EXPECT_EQ(axp::Window::keyWindow(), &window) << "the hint never takes the key";
    // In the status strip's place, above the strip itself: over none of the page.
    EXPECT_EQ(AxAlertStatusBarWidget::sharedView().topBar()->frame(), axp::Rect(0, 0, 320, 20));
    const QString shot = QDir(axtest::artifactsDir()).filePath(QStringLiteral("widgets_status_hint.png"));
    EXPECT_TRUE(axp::saveScreenPng(shot, 2.0));

    ui.advance(500);
    AxAlertStatusBarWidget::showHintWithStatus(QStringLiteral("第二条"));
    EXPECT_EQ(hintText(), QStringLiteral("已加入自选")) << "dropped, not queued";
    ui.advance(500); // one second after the first: its dismissal starts
    EXPECT_EQ(AxAlertStatusBarWidget::sharedView().msgLabel()->alpha(), 0);
    EXPECT_TRUE(AxAlertStatusBarWidget::sharedView().bAnimations()) << "still going away";
    AxAlertStatusBarWidget::showHintWithStatusForWait(QStringLiteral("等待"));
    EXPECT_EQ(hintText(), QStringLiteral("已加入自选")) << "shows during the dismissal are dropped too";
    ui.advance(400);
    EXPECT_FALSE(AxAlertStatusBarWidget::sharedView().bAnimations());
    EXPECT_EQ(AxAlertStatusBarWidget::sharedView().msgLabel()->superview(), nullptr);
    EXPECT_EQ(AxAlertStatusBarWidget::sharedView().topBar()->superview(), nullptr);

    // The dropped hint scheduled nothing: a hint shown now outlives 1 s after it.
    AxAlertStatusBarWidget::showHintWithStatus(QStringLiteral("第三条"));
    ui.advance(600); // 1.5 s after the dropped one
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(hintText(), QStringLiteral("第三条"));
    ui.advance(400 + 400);
    EXPECT_FALSE(hintShown()) << "its own dismissal, 1 s after it was shown";
}

TEST_F(Hints, ADismissalOnlyEndsTheHintThatScheduledIt) {
    AxAlertStatusBarWidget::showAlertWithStatus(QStringLiteral("网络断开"));
    EXPECT_EQ(AxAlertStatusBarWidget::sharedView().msgLabel()->textColor(), QColor(Qt::red));
    ui.advance(300);
    AxAlertStatusBarWidget::dismiss(); // ended early by hand
    ui.advance(400);
    AxAlertStatusBarWidget::showHintWithStatusForWait(QStringLiteral("正在重连"));
    ASSERT_TRUE(hintShown());
    ui.advance(5000); // the red hint's 2-s dismissal falls in here
    EXPECT_TRUE(hintShown()) << "a waiting hint stays until dismissed";
    EXPECT_EQ(hintText(), QStringLiteral("正在重连"));
    AxAlertStatusBarWidget::dismiss();
    ui.advance(400);
    EXPECT_FALSE(hintShown());
}

} // namespace
