// The limit-price strip of the classic page's overview: the grid (inner columns
// dashed), the two titles, and the limit-up and limit-down prices of the field answer
// right-aligned to their columns in the rise and fall colours.
#include "ClassicFixture.h"

#include "quote/chart/AxChartCanvas.h"
#include "quote/stock/classic/AxRiseAndFallInfoView.h"

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

struct RiseAndFallStripTest : ClassicFixture {};

std::vector<const AxCanvasOp*> strokes(const AxRecordingCanvas& c)
{
    std::vector<const AxCanvasOp*> out;
    for (const auto& op : c.ops)
        if (op.kind == AxCanvasOp::Stroke)
            out.push_back(&op);
    return out;
}

} // namespace

TEST_F(RiseAndFallStripTest, LimitPricesOfTheFieldAnswerStandRightAlignedOverTheGrid)
{
    open(kPf);
    AxRiseAndFallInfoView* strip = page->riseAndFallInfoView();
    ASSERT_TRUE(pump([&] { return page->staticInfo().zhangting() != QLatin1String("--"); }));
    EXPECT_FALSE(strip->isHidden());

    AxRecordingCanvas c;
    strip->draw(c, axp::Rect(0, 0, 320, 20));
    const auto lines = strokes(c);
    ASSERT_EQ(lines.size(), 6u);
    for (int k = 0; k < 5; ++k) {
        const QPointF a = lines[k]->lines.at(0).at(0);
        EXPECT_DOUBLE_EQ(a.x(), std::floor(319 * 0.25 * k) + 0.5) << k;
        EXPECT_EQ(lines[k]->dash.empty(), k != 1 && k != 3) << k;
    }
    EXPECT_DOUBLE_EQ(lines[5]->lines.at(0).at(0).y(), 0.5);

    const QString up = page->staticInfo().zhangting(), down = page->staticInfo().dieting();
    ASSERT_NE(down, QLatin1String("--"));
    EXPECT_TRUE(c.findText(QStringLiteral("涨停")));
    EXPECT_TRUE(c.findText(QStringLiteral("跌停")));
    const AxCanvasOp* u = c.findText(up);
    const AxCanvasOp* d = c.findText(down);
    ASSERT_TRUE(u && d);
    EXPECT_NEAR(u->box.x() + u->box.width(), 85, 1.0);
    EXPECT_NEAR(d->box.x() + d->box.width(), 177, 1.0);
    EXPECT_NE(u->fill, d->fill);

    // It belongs to the overview's page: another pane scrolls it out of view.
    EXPECT_EQ(strip->superview(), page->vScrollView());
    page->switchPage(AxCompositePage::kKline);
    EXPECT_EQ(page->pageContentView()->bounds().x(), 640);
    page->switchPage(AxCompositePage::kOverview);
    EXPECT_EQ(page->pageContentView()->bounds().x(), 0);
    ui.record(QStringLiteral("classic_limit_strip"), page);
}

TEST_F(RiseAndFallStripTest, WithoutASecurityOnlyGridAndTitlesAndAMissingLimitReadsDashes)
{
    AxRiseAndFallInfoView strip(axp::Rect(0, 0, 320, 20));
    AxRecordingCanvas c;
    strip.draw(c, axp::Rect(0, 0, 320, 20));
    EXPECT_EQ(c.texts(), (QStringList{QStringLiteral("涨停"), QStringLiteral("跌停")}));
    EXPECT_EQ(strokes(c).size(), 6u);

    strip.setStaticInfo(staticInfoOf(kPf)); // no field answer yet: limits are 0
    c.clearOps();
    strip.draw(c, axp::Rect(0, 0, 320, 20));
    EXPECT_EQ(c.texts(), (QStringList{QStringLiteral("涨停"), QStringLiteral("跌停"), QStringLiteral("--"), QStringLiteral("--")}));
}
