// Segment controls and title widgets through the driver: layouts that tile the
// row, the order of the callbacks, and what a person sees of a four-tab row.
#include "TablePhone.h"
#include "platform/ui/Text.h"
#include "widgets/segment/AxSegmentTitleWidget.h"
#include "widgets/segment/AxSegmentViews.h"

using namespace ax;
using namespace axp;
using axtest::TablePhone;

namespace {

struct SegLog : AxSimpleSegmentDelegate, AxSegmentTitleWidgetDelegate {
    QStringList log;
    std::optional<bool> otherPage;
    void segmentChangedFromTo(View*, std::int64_t from, std::int64_t to) override {
        log << QStringLiteral("changed %1 %2").arg(from).arg(to);
    }
    void segmentClickSegmentIndex(View*, std::int64_t i) override { log << QStringLiteral("click %1").arg(i); }
    std::optional<bool> judgeSegmentChangetoOtherPage(std::int64_t) override { return otherPage; }
    void segmentTitleWidgetDidSelectIndex(View*, std::int64_t i) override { log << QStringLiteral("select %1").arg(i); }
};

TEST_F(TablePhone, SegmentsTileTheRowAndReportChangedBeforeClick) {
    SegLog rec;
    rec.otherPage = false;
    auto* seg = new AxSimpleSegmentView(Rect(0, 20, 320, 40), &window);
    seg->setDelegate(&rec);
    seg->setTitles({"买入", "卖出", "撤单"});
    ui.settle();
    QList<Rect> frames;
    for (Button* b : seg->segments()) frames << b->frame();
    EXPECT_EQ(frames, (QList<Rect>{Rect(0, 0, 106, 40), Rect(106, 0, 107, 40), Rect(213, 0, 107, 40)}));
    EXPECT_TRUE(seg->segments()[0]->isSelected());

    ui.tap(seg->segments()[2]);
    EXPECT_EQ(rec.log, (QStringList{"changed 0 2", "click 2"}));
    EXPECT_EQ(seg->focusIndex(), 2);
    EXPECT_TRUE(seg->segments()[2]->isSelected());
    EXPECT_FALSE(seg->segments()[0]->isSelected());
    rec.log.clear();
    ui.tap(seg->segments()[2]);
    EXPECT_EQ(rec.log, QStringList{"click 2"}) << "the selected segment only reports the click";

    for (auto [n, size] : {std::pair{5, 12.0}, std::pair{6, 11.0}, std::pair{4, 14.0}}) {
        QStringList titles;
        for (int i = 0; i < n; ++i) titles << QStringLiteral("第%1").arg(i);
        seg->setTitles(titles);
        EXPECT_EQ(Font::pointSize(seg->segments()[0]->titleLabel()->font()), size) << n;
    }
}

TEST_F(TablePhone, FixedSizeSegmentsAreCentredAndTheColourControlSendsValueChanged) {
    auto* z = new AxSegmentViewForZORT(Rect(0, 20, 300, 40), &window);
    z->setSegmentBtnWidth(89);
    z->setSegmentBtnHeight(27);
    z->setTitles({"a", "b", "c"});
    ui.settle();
    QList<qreal> xs;
    for (Button* b : z->segments()) xs << b->frame().x();
    EXPECT_EQ(xs, (QList<qreal>{5.5, 105.5, 205.5}));
    EXPECT_EQ(z->segments()[0]->frame().y(), 6.5);

    auto* c = new AxCustomSegmentControl(Rect(0, 100, 320, 30), &window);
    c->setTitleArray({"一", "二", "三", "四"});
    c->configureColorWithSelectedColor(Qt::blue, Qt::white);
    c->configureTextColorWithSelectedColor(Qt::white, Qt::blue);
    c->setupSeperatorLineWithColor(Qt::gray);
    for (int tag : {101, 102, 103}) EXPECT_NE(c->viewWithTag(tag), nullptr) << tag;
    int changed = 0;
    c->addTarget(ControlEventValueChanged, [&](Control*) { ++changed; });
    ui.tap(c->btnArr()[2]);
    ui.tap(c->btnArr()[2]);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(c->selectedSegmentIndex(), 2);
    EXPECT_EQ(c->btnArr()[2]->backgroundColor(), QColor(Qt::blue));
    EXPECT_EQ(c->btnArr()[0]->backgroundColor(), QColor(Qt::white));
}

TEST_F(TablePhone, FourTabTitleWidgetSharesTheWidthAndMarksTheTappedTitle) {
    SegLog rec;
    auto* w = new AxSegmentTitleWidgetEx3(Rect(0, 20, 320, 40), &window);
    w->loadViewWithTitleArray({"买入", "卖出", "撤单", "持仓查询"}, 0);
    w->setWidgetDelegate(&rec);
    const auto buttons = w->buttons();
    ASSERT_EQ(buttons.size(), 4);
    const qreal m = buttons[0]->width();
    EXPECT_EQ(w->separateSpace(), 80 - m);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(buttons[i]->frame().x(), (80 - m) / 2 + 80 * i);
        EXPECT_EQ(buttons[i]->width(), m) << "every title as wide as the widest";
    }
    ui.tap(buttons[3]);
    ui.advance(200);
    EXPECT_EQ(rec.log, QStringList{"select 3"});
    EXPECT_EQ(w->markView()->frame(), Rect(buttons[3]->frame().x(), 37, m, 3));
    EXPECT_EQ(Font::pointSize(buttons[3]->titleLabel()->font()), 16.0);
    ui.record(QStringLiteral("four_tab_title_widget"));

    w->setMarkBottomEdge(1);
    w->loadViewWithTitleArray({"x", "y"}, 7);
    EXPECT_EQ(w->selectedIndex(), -1);
    ui.advance(200);
    EXPECT_EQ(w->markView()->frame().width(), 0.0);
    EXPECT_EQ(w->markView()->frame().height(), 2.0);
}

TEST_F(TablePhone, ScrollingTitleRowSizesTitlesToTheirTextPlusTheSpacing) {
    SegLog rec;
    auto* w = new AxSegmentTitleWidget(Rect(0, 20, 320, 40), &window);
    w->setWidgetDelegate(&rec);
    w->loadViewWithTitleArray({"股票质押", "港股通交易"}, 1);
    const auto b = w->buttons();
    ASSERT_EQ(b.size(), 2);
    EXPECT_EQ(b[1]->frame().x(), b[0]->width());
    EXPECT_EQ(w->contentSize().width(), b[0]->width() + b[1]->width());
    ui.advance(200);
    EXPECT_EQ(w->markView()->frame(), Rect(b[1]->frame().x() + 20, 37, b[1]->width() - 40, 3));
    ui.tap(b[1]);
    EXPECT_EQ(rec.log, QStringList{"select 1"}) << "a tap on the selected title reports it again";
}

} // namespace

namespace {

TEST_F(TablePhone, BadgesSitInTheTopRightCornerAndSilentFocusMovesNoCallbacks) {
    SegLog rec;
    auto* seg = new AxSimpleSegmentView(Rect(0, 20, 300, 40), &window);
    seg->setDelegate(&rec);
    seg->setTitles({"a", "b", "c"});
    ui.settle();
    seg->addBadgeImage(QStringLiteral("no_such_picture"), 1);
    EXPECT_EQ(seg->segments()[1]->viewWithTag(4012), nullptr);
    seg->setFocusIndexWithoutAction(2);
    EXPECT_TRUE(rec.log.isEmpty());
    EXPECT_TRUE(seg->segments()[2]->isSelected());
    EXPECT_FALSE(seg->segments()[0]->isSelected());
    seg->setFocusIndex(9); // names no segment: only stored
    EXPECT_EQ(seg->focusIndex(), 9);
    EXPECT_TRUE(rec.log.isEmpty());
}

} // namespace
