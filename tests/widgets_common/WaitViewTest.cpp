// The shared wait box and the list's "更多" row.
#include "widgets/cell/AxMoreCell.h"
#include "widgets/hint/AxSimpleViewManager.h"
#include "support/WidgetFixture.h"

using namespace ax;
using axtest::WidgetPhone;

namespace {

struct Wait : WidgetPhone {
    ~Wait() override { AxSimpleViewManager::destroyInstance(); }
};

TEST_F(Wait, BoxGoesTenSecondsAfterTheLastStartOrOnAnyClear) {
    AxSimpleViewManager& m = AxSimpleViewManager::sharedInstance();
    m.clearWaitView(); // nothing shown: nothing happens
    axp::View* box = m.startWaitView();
    box->setFrame(axp::Rect((320 - 40) / 2.0, 568 / 4.0, 40, 40));
    window.addSubview(box);
    EXPECT_TRUE(m.waitView()->isAnimating());
    EXPECT_EQ(m.waitView()->frame(), axp::Rect(10, 10, 20, 20));
    ui.record(QStringLiteral("widgets_wait_view"));
    ui.advance(6000);
    EXPECT_EQ(m.startWaitView(), box) << "one box";
    ui.advance(9999);
    EXPECT_EQ(box->superview(), &window) << "the limit counts from the second start";
    ui.advance(1);
    EXPECT_EQ(box->superview(), nullptr);
    EXPECT_FALSE(m.waitView()->isAnimating());

    window.addSubview(m.startWaitView());
    m.clearWaitView();
    EXPECT_EQ(box->superview(), nullptr);
    EXPECT_FALSE(m.isSurveillanceRunning());
}

TEST_F(Wait, MoreCellCarriesItsSpinnerUnderTag999) {
    AxMoreCell cell(axp::TableViewCellStyle::Default, QStringLiteral("more"));
    EXPECT_EQ(cell.frame(), axp::Rect(0, 0, 320, 30));
    EXPECT_EQ(cell.getLoadView(), cell.moreLoad());
    EXPECT_EQ(cell.moreLoad()->frame(), axp::Rect(280, 5, 20, 20));
}

} // namespace
