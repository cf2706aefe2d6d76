// The capital-flow pane: units by security kind, signs and colours of the nets, the
// pie's slices and their percentage texts, and a screenshot of the pane.
#include "config/AxConfigration.h"
#include "platform/Clock.h"
#include "platform/ui/Window.h"
#include "quote/chart/AxChartCanvas.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxWireLayout.h"
#include "quote/stock/capitalflow/AxDDEView.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

// Blocks: 0 all, 1 small, 2 middle, 3 large, 4 extra-large; amounts in yuan.
struct Flow {
    double in, out, net;
};

AxCapitalFlowStruct record(const QString& code, int type, Flow all, const std::array<Flow, 4>& superToSmall)
{
    AxCapitalFlowStruct r;
    r.setStockCode(AxCodeInfo(code, static_cast<std::int16_t>(type)));
    auto put = [&r](int block, Flow f) {
        AxRecordValues& v = r.block(block).values();
        v.setFloat(AxSlot::CfAmountIn, static_cast<float>(f.in));
        v.setFloat(AxSlot::CfAmountOut, static_cast<float>(f.out));
        v.setFloat(AxSlot::CfNetAmount, static_cast<float>(f.net));
    };
    put(0, all);
    for (int k = 0; k < 4; ++k)
        put(4 - k, superToSmall[static_cast<std::size_t>(k)]);
    return r;
}

std::shared_ptr<AxDrawDictionary> colours()
{
    auto d = std::make_shared<AxDrawDictionary>();
    d->setObject(QColor(QStringLiteral("#f24957")), QStringLiteral("KeyForClrPriceRise"));
    d->setObject(QColor(QStringLiteral("#07ae4c")), QStringLiteral("KeyForClrPriceFall"));
    d->setObject(QColor(QStringLiteral("#676769")), QStringLiteral("KeyForClrHint"));
    d->setObject(QColor(QStringLiteral("#d6d6d7")), QStringLiteral("KeyForClrBounds"));
    d->setObject(QStringLiteral("not a colour"), QStringLiteral("KeyForClrValues"));
    return d;
}

struct CapitalFlowTest : ::testing::Test {
    void SetUp() override
    {
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        AxStockInfoDataImpl::sharedManager().resetForTesting();
    }
    axtest::TestSandbox sandbox;
    axp::ScopedVirtualClock vclock;
};

// An index day: 10e9 yuan in all, slices of 10, 15, 5, 6, 4, 10, 20 and 30 %.
const std::array<Flow, 4> kIndexRows = {Flow{3e9, 1e9, 2e9}, Flow{2e9, 1.5e9, 0.5e9}, Flow{1e9, 0.5e9, 0.5e9},
                                        Flow{0.4e9, 0.6e9, -0.2e9}};

} // namespace

TEST_F(CapitalFlowTest, AnIndexRecordShowsHundredMillionsAndEightSlicesLabelledAboveFivePercent)
{
    AxDDEView pane(axp::Rect(0, 0, 320, 300));
    pane.setDrawDictionary(colours());
    EXPECT_EQ(pane.drawDictionary()->colorForKey(QStringLiteral("KeyForClrValues")), QColor(Qt::black));
    pane.updateWithCapData(record(QStringLiteral("1A0001"), 0x1100, {6.4e9, 3.6e9, 2.8e9}, kIndexRows));
    EXPECT_TRUE(pane.codeIsIndex());
    EXPECT_EQ(pane.label(0)->text(), QStringLiteral("64.00"));
    EXPECT_EQ(pane.label(2)->text(), QStringLiteral("28.00"));
    // Row nets show absolute values; the sign is in the colour only.
    EXPECT_EQ(pane.label(14)->text(), QStringLiteral("2.00"));
    EXPECT_EQ(pane.label(14)->textColor(), QColor(QStringLiteral("#07ae4c")));
    EXPECT_EQ(pane.label(11)->textColor(), QColor(QStringLiteral("#f24957")));
    // Bars against the largest net (2e9 = 40 points).
    EXPECT_DOUBLE_EQ(pane.label(15)->width(), 40);
    EXPECT_DOUBLE_EQ(pane.label(16)->width(), 10);

    ASSERT_EQ(pane.pieChart()->percentages.size(), 8u);
    EXPECT_NEAR(pane.pieChart()->percentages[0], 0.10, 1e-6); // extra-large outflow first
    EXPECT_NEAR(pane.pieChart()->percentages[7], 0.30, 1e-6); // extra-large inflow last
    AxRecordingCanvas pie;
    pane.pieChart()->draw(pie);
    QStringList texts = pie.texts();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{"10%", "10%", "15%", "20%", "30%", "6%"}));

    AxRecordingCanvas c;
    pane.draw(c);
    for (const char* t : {"主力资金流入(亿元)", "主力资金流出(亿元)", "主力资金净流入(亿元)", "(亿元)"})
        EXPECT_TRUE(c.findText(QString::fromUtf8(t))) << t;

    // The next record of a stock switches back.
    pane.updateWithCapData(record(QStringLiteral("600000"), 0x1101, {6.4e5, 3.6e5, 0}, {}));
    EXPECT_FALSE(pane.codeIsIndex());
    EXPECT_EQ(pane.label(0)->text(), QStringLiteral("64.00"));
    EXPECT_EQ(pane.label(2)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(pane.label(2)->textColor(), QColor(QStringLiteral("#07ae4c")));
    EXPECT_TRUE(pane.pieChart()->percentages.empty()); // nothing traded by size
    EXPECT_DOUBLE_EQ(pane.label(15)->width(), 0);
    AxRecordingCanvas again;
    pane.draw(again);
    EXPECT_TRUE(again.findText(QStringLiteral("主力资金流入(万元)")));
}

TEST_F(CapitalFlowTest, PaneScreenshot)
{
    axp::Window window;
    window.makeKeyAndVisible();
    auto* pane = new AxDDEView(axp::Rect(0, 20, 320, 300), &window);
    pane->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    pane->setDrawDictionary(colours());
    pane->updateWithCapData(record(QStringLiteral("1A0001"), 0x1100, {6.4e9, 3.6e9, 2.8e9}, kIndexRows));
    axtest::UiDriver ui(&window);
    const QString path = ui.screenshot(QStringLiteral("capital_flow_index"), pane);
    EXPECT_FALSE(path.isEmpty());
}
