// The image-pane alert, the inform alert and the self-closing notice.
#include "widgets/alert/AxAlertView.h"
#include "widgets/alert/AxSystemAlerts.h"
#include "widgets/hint/AxNoticeWidget.h"
#include "platform/ui/Render.h"
#include "support/WidgetFixture.h"

using namespace ax;
using axtest::WidgetPhone;

namespace {

// Presses the other button while its own press is handled: that one is ignored.
struct Reentrant : AxAlertViewDelegate {
    QList<axp::Button*> pressed;
    AxAlertView* second = nullptr;
    void AxAlertViewButtonClicked(AxAlertView*, axp::Button* b) override {
        pressed << b;
        if (second) second->button1()->sendActionsForControlEvents(axp::ControlEventTouchUpInside);
    }
};

using PaneAlerts = WidgetPhone;

TEST_F(PaneAlerts, SecondButtonIsMadeOnceAndPressesDuringAPressAreIgnored) {
    Reentrant d;
    auto* a = new AxAlertView(QStringLiteral("账户已锁定"), QStringLiteral("请输入交易密码解锁"));
    auto* b = new AxAlertView(QStringLiteral("另一个"), QString());
    a->setDelegate(&d);
    b->setDelegate(&d);
    d.second = b;
    a->show();
    EXPECT_EQ(a->alertView()->frame(), axp::Rect(16, 130, 288, 173));
    EXPECT_EQ(a->button1()->frame(), axp::Rect(5, 115, 264, 43));
    axp::Button* second = a->button2();
    EXPECT_EQ(a->button2(), second);
    EXPECT_EQ(a->button1()->frame(), axp::Rect(19, 115, 120, 43));
    EXPECT_EQ(second->frame(), axp::Rect(149, 115, 120, 43));
    ui.tap(second);
    EXPECT_EQ(d.pressed, (QList<axp::Button*>{second})) << "the press on the other alert was dropped";
    EXPECT_FALSE(AxAlertView::isHandlingPress());

    QPointer<AxAlertView> gone(a);
    a->changeAlertHeight(20);
    EXPECT_EQ(a->alertView()->top(), 150);
    a->dispose(true);
    EXPECT_EQ(a->alertView()->alpha(), 0);
    ui.advance(299);
    EXPECT_FALSE(gone.isNull());
    ui.advance(1);
    ui.settle();
    EXPECT_TRUE(gone.isNull()) << "leaves when the fade has finished";
    delete b;
}

TEST_F(PaneAlerts, InformViewLeavesRoomForItsTitleOnlyWhenThereIsOne) {
    AxInformView plain(QString(), QString(), QStringLiteral("内容"), QStringLiteral("知道了"));
    EXPECT_EQ(plain.titleLabelView(), nullptr);
    EXPECT_EQ(plain.title(), QStringLiteral(" \n"));
    EXPECT_EQ(plain.buttonTitleAtIndex(0), QStringLiteral("知道了"));

    AxInformView titled(QStringLiteral("公告"), QStringLiteral("2026-12-17"), QStringLiteral("内容"), QString());
    ASSERT_NE(titled.titleLabelView(), nullptr);
    const qreal t = titled.titleLabelView()->height();
    EXPECT_EQ(titled.titleLabelView()->frame(), axp::Rect(8, 16, 270, t));
    EXPECT_EQ(titled.subTitleLabelView()->frame().top(), t + 24);
    EXPECT_EQ(titled.title(), QStringLiteral(" \n").repeated(int(t / 22) + 1));
}

// The title and subtitle are drawn where they can be read on the alert itself (the announcement
// of the home pages uses this alert).
TEST_F(PaneAlerts, InformViewTitleAndSubtitleStandOutFromTheAlert) {
    AxInformView v(QStringLiteral("公告"), QStringLiteral("2012-05-09 16:00"), QStringLiteral("内容"), QStringLiteral("确定"));
    v.show();
    ui.settle();
    const QImage img = axp::renderToImage(&v, 1);
    for (axp::Label* l : {v.titleLabelView(), v.subTitleLabelView()}) {
        ASSERT_NE(l, nullptr);
        const QRect r = l->frame().toAlignedRect().intersected(img.rect());
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(img.pixel(x, y)) < 128) ++dark;
        EXPECT_GT(dark, 10) << l->text().toStdString() << " cannot be told from the alert's light background";
    }
}

TEST_F(PaneAlerts, NoticeAlertGoesByItselfAfterSixTenthsOfASecond) {
    QPointer<axp::AlertView> alert = AxNoticeWidget::toastWithTitle(QStringLiteral("提示"), QStringLiteral("已保存"), nullptr);
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(alert->numberOfButtons(), 0);
    ui.advance(599);
    EXPECT_EQ(ui.alerts().size(), 1);
    ui.advance(1);
    EXPECT_TRUE(ui.alerts().isEmpty());
}

} // namespace
