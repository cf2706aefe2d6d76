// What the widgets rely on in the UI layer: borders drawn above the subviews,
// windows stacked by level in the screen picture, stretchable button backgrounds.
#include "platform/ui/Render.h"
#include "platform/ui/ScreenRender.h"
#include "widgets/button/AxCustomButton.h"
#include "support/WidgetFixture.h"

using namespace ax;
using axtest::WidgetPhone;

namespace {

using Layer = WidgetPhone;

TEST_F(Layer, BorderIsDrawnAboveTheSubviews) {
    auto* framed = new axp::View(axp::Rect(10, 40, 100, 60), &window);
    framed->setBorderWidth(4);
    framed->setBorderColor(Qt::red);
    auto* cover = new axp::View(axp::Rect(0, 0, 100, 60), framed);
    cover->setBackgroundColor(Qt::blue);
    QImage img = axp::renderToImage(framed, 1);
    EXPECT_EQ(img.pixelColor(1, 30), QColor(Qt::red)) << "the edge shows the border, not the child";
    EXPECT_EQ(img.pixelColor(50, 30), QColor(Qt::blue));
    framed->setBorderWidth(0);
    img = axp::renderToImage(framed, 1);
    EXPECT_EQ(img.pixelColor(1, 30), QColor(Qt::blue));
}

TEST_F(Layer, ScreenPictureStacksWindowsByLevel) {
    window.setBackgroundColor(Qt::white);
    axp::Window top(axp::Rect(0, 0, 320, 568));
    window.makeKeyWindow();
    top.setWindowLevel(axp::Window::kLevelStatusBar);
    top.setBackgroundColor(Qt::transparent);
    top.statusBar()->setHidden(true);
    auto* spot = new axp::View(axp::Rect(100, 100, 20, 20), &top);
    spot->setBackgroundColor(Qt::green);
    const auto order = axp::windowsByLevel();
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order.last(), &top);
    QImage screen = axp::renderScreen(1);
    EXPECT_EQ(screen.pixelColor(110, 110), QColor(Qt::green));
    EXPECT_EQ(screen.pixelColor(200, 300), QColor(Qt::white)) << "the page window shows through";
    top.setHidden(true);
    screen = axp::renderScreen(1);
    EXPECT_EQ(screen.pixelColor(110, 110), QColor(Qt::white));
}

TEST_F(Layer, StretchedButtonBackgroundKeepsHalfTheImageAsCaps) {
    auto* b = new AxCustomButton(axp::Rect(10, 100, 200, 44), &window);
    b->setButtonStrech(axp::Image::withColor(Qt::gray, {9, 7}), axp::Image());
    const axp::Image bg = b->backgroundImageForState(axp::ControlStateNormal);
    ASSERT_TRUE(bg.isResizable());
    EXPECT_EQ(bg.capInsets().left, 4);
    EXPECT_EQ(bg.capInsets().top, 3);
    EXPECT_TRUE(b->backgroundImageForState(axp::ControlStateHighlighted).isResizable()) << "falls back to normal";
}

} // namespace

namespace {

TEST_F(Layer, MaskingToBoundsCutsTheSubviewsAtTheCorners) {
    auto* box = new axp::View(axp::Rect(10, 40, 100, 60), &window);
    box->setCornerRadius(12);
    auto* cover = new axp::View(axp::Rect(0, 0, 100, 60), box);
    cover->setBackgroundColor(Qt::blue);
    QImage img = axp::renderToImage(box, 1);
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::blue)) << "without clipping the child fills the corner";
    box->setClipsToBounds(true);
    img = axp::renderToImage(box, 1);
    EXPECT_EQ(img.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(img.pixelColor(50, 30), QColor(Qt::blue));
    box->setFrame(axp::Rect(10, 40, 200, 60)); // the clip follows the size
    cover->setFrame(axp::Rect(0, 0, 200, 60));
    img = axp::renderToImage(box, 1);
    EXPECT_EQ(img.pixelColor(198, 58).alpha(), 0);
    EXPECT_EQ(img.pixelColor(150, 30), QColor(Qt::blue));
}

} // namespace
