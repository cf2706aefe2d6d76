// Headless scroll physics: the delegate sequence of a drag, spring-back, paging
// and coasting, each ending exactly on its edge or page, on the virtual clock.
#include "platform/Clock.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ScrollView.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>

using namespace axp;
using axtest::UiDriver;

namespace {

struct Phone : ::testing::Test {
    ScopedVirtualClock vc;
    Window window;
    UiDriver ui{&window};
    Phone() { window.makeKeyAndVisible(); }
};

// Records every event as a short word, offsets of did-scroll beside it.
struct Recorder : ScrollViewDelegate {
    QStringList events;
    QList<qreal> ys;
    std::function<void(ScrollView*)> onEndDragging;
    void scrollViewWillBeginDragging(ScrollView*) override { events << "begin"; }
    void scrollViewDidScroll(ScrollView* s) override {
        if (events.isEmpty() || events.last() != "scroll") events << "scroll";
        ys << s->contentOffset().y();
    }
    void scrollViewDidEndDraggingWillDecelerate(ScrollView* s, bool d) override {
        events << (d ? "end+decel" : "end");
        if (onEndDragging) onEndDragging(s);
    }
    void scrollViewWillBeginDecelerating(ScrollView*) override { events << "decel"; }
    void scrollViewDidEndDecelerating(ScrollView*) override { events << "stopped"; }
    void scrollViewDidEndScrollingAnimation(ScrollView*) override { events << "animation"; }
};

ScrollView* makeList(Window& w, Recorder& rec, qreal contentHeight) {
    auto* s = new ScrollView(Rect(0, 20, 320, 440), &w);
    s->setContentSize(Size(320, contentHeight));
    s->setAlwaysBounceVertical(true);
    s->setDelegate(&rec);
    return s;
}

TEST_F(Phone, PullPastTheTopSpringsBackThroughIntermediateOffsetsOntoExactlyZero) {
    Recorder rec;
    ScrollView* s = makeList(window, rec, 1000);
    ui.drag(Point(160, 100), Point(160, 161));
    EXPECT_EQ(s->contentOffset().y(), -61.0);
    EXPECT_TRUE(s->isDecelerating());
    ui.advance(1000);
    EXPECT_EQ(s->contentOffset().y(), 0.0);
    EXPECT_EQ(rec.events, (QStringList{"begin", "scroll", "end+decel", "decel", "scroll", "stopped"}));
    // Spring-back frames lie strictly between the pull and the edge before landing on it.
    const auto back = rec.ys.mid(rec.ys.indexOf(-61.0) + 1);
    ASSERT_GT(back.size(), 3);
    for (int i = 0; i + 1 < back.size(); ++i) {
        EXPECT_GT(back[i], -61.0);
        EXPECT_LT(back[i], 0.0);
    }
    EXPECT_EQ(back.last(), 0.0);
}

TEST_F(Phone, RestingDragInsideTheContentDoesNotDecelerate) {
    Recorder rec;
    ScrollView* s = makeList(window, rec, 1000);
    ui.drag(Point(160, 300), Point(160, 200));
    EXPECT_EQ(s->contentOffset().y(), 100.0);
    ui.advance(1000);
    EXPECT_EQ(rec.events, (QStringList{"begin", "scroll", "end"}));
}

TEST_F(Phone, InsetSetWhenTheDragEndsHoldsTheSpringBack) {
    // A pull header kept in view: the delegate raises the top inset at release.
    Recorder rec;
    ScrollView* s = makeList(window, rec, 1000);
    rec.onEndDragging = [](ScrollView* v) { v->setContentInset(EdgeInsets{61, 0, 0, 0}); };
    ui.drag(Point(160, 100), Point(160, 161));
    ui.advance(1000);
    EXPECT_EQ(s->contentOffset().y(), -61.0);
    EXPECT_EQ(rec.events.last(), "stopped");
}

TEST_F(Phone, FlingCoastsAndStopsExactlyOnTheBottomEdge) {
    Recorder rec;
    ScrollView* s = makeList(window, rec, 1000);
    s->setContentOffset(Point(0, 400));
    rec.events.clear();
    ui.fling(Point(160, 400), Point(160, 250));
    EXPECT_TRUE(rec.events.contains("end+decel"));
    ui.advance(2000);
    EXPECT_EQ(s->contentOffset().y(), 560.0) << "1000 of content in 440 of view";
    EXPECT_EQ(rec.events.last(), "stopped");
    EXPECT_GT(*std::max_element(rec.ys.begin(), rec.ys.end()), 560.0) << "a bouncing fling overshoots first";
}

TEST_F(Phone, PagingSnapsToTheNearestPageOrOneFurtherOnAQuickStroke) {
    struct Case {
        qreal dragX;
        bool quick;
        qreal page;
    } cases[] = {{-150, false, 0}, {-170, false, 320}, {-60, true, 320}, {60, true, 0}};
    for (const Case& c : cases) {
        Recorder rec;
        auto* s = new ScrollView(Rect(0, 20, 320, 200), &window);
        s->setContentSize(Size(960, 200));
        s->setPagingEnabled(true);
        s->setDelegate(&rec);
        if (c.quick) ui.fling(Point(200, 100), Point(200 + c.dragX, 100));
        else ui.drag(Point(200, 100), Point(200 + c.dragX, 100));
        ui.advance(500);
        EXPECT_EQ(s->contentOffset().x(), c.page) << c.dragX;
        delete s;
    }
}

TEST_F(Phone, AnimatedOffsetEndsWithTheScrollingAnimationEvent) {
    Recorder rec;
    ScrollView* s = makeList(window, rec, 1000);
    s->setContentOffset(Point(0, 200), true);
    ui.advance(400);
    EXPECT_EQ(s->contentOffset().y(), 200.0);
    EXPECT_EQ(rec.events, (QStringList{"scroll", "animation"}));
}

} // namespace

namespace {

TEST_F(Phone, TwoFingersSpreadingApartPinchToTwiceTheScale) {
    auto* chart = new View(Rect(0, 20, 320, 300), &window);
    QList<GestureState> states;
    qreal last = 0;
    auto* pinch = new PinchGestureRecognizer([&](GestureRecognizer* g) {
        states << g->state();
        last = static_cast<PinchGestureRecognizer*>(g)->scale();
        EXPECT_EQ(g->numberOfTouches(), g->state() == GestureState::Ended ? 0 : 2);
    });
    chart->addGestureRecognizer(pinch);
    ui.twoFingerTouch(Point(110, 200), Point(210, 200), Point(60, 200), Point(260, 200));
    ASSERT_GE(states.size(), 3);
    EXPECT_EQ(states.first(), GestureState::Began);
    EXPECT_EQ(states.last(), GestureState::Ended);
    EXPECT_DOUBLE_EQ(last, 2.0);

    // One finger is no pinch.
    states.clear();
    ui.drag(Point(110, 200), Point(210, 200));
    EXPECT_TRUE(states.isEmpty());
}

} // namespace
