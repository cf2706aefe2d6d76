// The period tab bar and the dot page control.
#include "../widgets_keyboard/Fixture.h"
#include "config/AxConfigrationHelpers.h"
#include "widgets/tabbar/AxPageControl.h"
#include "widgets/tabbar/AxSimpleTabbar.h"

using namespace ax;
using axtest::Phone;

namespace {

TEST_F(Phone, TabbarLaysOutCentredButtonsAndMovesTheSelectedLook) {
    auto* strip = new axp::View(axp::Rect(0, 100, 320, 23), window.get());
    strip->setBackgroundColor(QColor(0x2b, 0x2f, 0x36)); // the bar itself is clear
    auto* bar = new AxSimpleTabbar(axp::Rect(0, 0, 320, 23), strip);
    bar->setNormalColor(Qt::white);
    bar->setHighColor(Qt::black);
    bar->generateButtonsWithArray({"分时", "日K", "周K", "月K", "1分", "5分", "15分", "设置"});
    bar->setFrame(axp::Rect(0, 0, 320, 23));
    const auto& buttons = bar->objectArray();
    ASSERT_EQ(buttons.size(), 8);
    EXPECT_EQ(buttons[0]->frame(), axp::Rect(2, 1, 38, 21));
    EXPECT_EQ(buttons[7]->frame(), axp::Rect(282, 1, 38, 21));
    EXPECT_FALSE(buttons[7]->backgroundImageForState(axp::ControlStateNormal).isNull()) << "设置 starts selected-looking";

    std::int64_t tapped = -1;
    bar->addTarget(window.get(), [&](axp::Control* c) { tapped = c->tag(); bar->setFocusIndex(c->tag()); },
                   axp::ControlEventTouchUpInside);
    ASSERT_TRUE(ui->tap(QStringLiteral("日K")));
    EXPECT_EQ(tapped, 1);
    EXPECT_EQ(bar->focusIndex(), 1);
    EXPECT_EQ(buttons[1]->titleColorForState(axp::ControlStateNormal), QColor(Qt::black));
    EXPECT_EQ(buttons[1]->backgroundImageForState(axp::ControlStateNormal), bar->backImage());
    ui->record(QStringLiteral("tabbar"), strip);
    ASSERT_TRUE(ui->tap(QStringLiteral("周K")));
    EXPECT_TRUE(buttons[1]->backgroundImageForState(axp::ControlStateNormal).isNull());
    EXPECT_EQ(buttons[1]->titleColorForState(axp::ControlStateNormal), QColor(Qt::white));

    bar->setFocusIndex(8); // never taken
    EXPECT_EQ(bar->focusIndex(), 2);
    bar->setFocusIndex(-1);
    EXPECT_EQ(bar->focusIndex(), -1);
    EXPECT_TRUE(buttons[2]->backgroundImageForState(axp::ControlStateNormal).isNull());

    bar->generateButtonOfNumber(5);
    bar->setTitlsForState({"a", "b", "c"}, axp::ControlStateNormal);
    ASSERT_EQ(bar->objectArray().size(), 5);
    EXPECT_EQ(bar->objectArray()[2]->titleForState(axp::ControlStateNormal), QStringLiteral("c"));
    EXPECT_TRUE(bar->objectArray()[2]->isEnabled());
    EXPECT_FALSE(bar->objectArray()[3]->isEnabled());
    EXPECT_FALSE(bar->objectArray()[4]->isEnabled());
}

TEST_F(Phone, PageControlTakesItsColoursFromItsTypeWhenItsPicturesAreSet) {
    auto* dots = new AxPageControl(axp::Rect(0, 300, 320, 20), window.get());
    dots->setControlType(2);
    const axp::Image dot = axp::Image::withColor(Qt::gray, axp::Size(7, 7));
    const axp::Image current = axp::Image::withColor(Qt::red, axp::Size(7, 7));
    dots->setImageNormal(dot);
    dots->setImageHighlight(current);
    dots->setNumberOfPages(4);
    dots->setCurrentPage(1);
    EXPECT_EQ(dots->pageIndicatorTintColor(), QColor("#c8c8c8"));
    EXPECT_EQ(dots->currentPageIndicatorTintColor(), QColor("#e61624"));
    ui->record(QStringLiteral("page_control"), dots);
    // The same picture again does not apply the colours of a changed type.
    dots->setControlType(1);
    dots->setImageNormal(dot);
    EXPECT_EQ(dots->pageIndicatorTintColor(), QColor("#c8c8c8"));
    dots->setImageNormal(axp::Image::withColor(Qt::gray, axp::Size(8, 8)));
    EXPECT_EQ(dots->pageIndicatorTintColor(), QColor("#2f2f2f"));
    int changed = 0;
    dots->addTarget(axp::ControlEventValueChanged, [&](axp::Control*) { ++changed; });
    ui->tapAt(axp::Point(300, 310));
    EXPECT_EQ(dots->currentPage(), 2);
    EXPECT_EQ(changed, 1);
}

} // namespace
