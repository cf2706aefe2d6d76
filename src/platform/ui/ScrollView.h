#pragma once
// A scroll view: the bounds origin is the content offset. Dragging (its own pan
// recogniser) moves the offset by the finger's movement, past the edges too when
// it bounces (rubber-banding). After release:
//  - an offset beyond an edge springs back to the edge in 0.3 s;
//  - with paging, the offset snaps to the nearest page (a fast release moves it
//    one page further) in 0.3 s;
//  - otherwise a release with velocity coasts (decelerationRate), stopping at an
//    edge or overshooting it when bouncing and then springing back.
// Every movement is animated in frames of kFrameMs on the platform clock, each
// frame an offset change told to the delegate, and the last frame lands exactly
// on the edge or page offset. The delegate hears, in order: will begin dragging,
// did scroll (every change), did end dragging (will decelerate: YES when the
// offset lies beyond an edge, a snap is due or the release had velocity), will
// begin decelerating, did scroll ..., did end decelerating. The settling target
// is taken after did-end-dragging, so insets the delegate sets there count.
#include "platform/Timer.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPair>
#include <algorithm>

namespace axp {

class ScrollView;
class PanGestureRecognizer;

class ScrollViewDelegate : public virtual Observed {
public:
    virtual void scrollViewDidScroll(ScrollView*) {}
    virtual void scrollViewWillBeginDragging(ScrollView*) {}
    virtual void scrollViewDidEndDraggingWillDecelerate(ScrollView*, bool decelerate) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView*) {}
    virtual void scrollViewDidEndDecelerating(ScrollView*) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView*) {}
};

class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(const Rect& frame = Rect(), View* superview = nullptr);
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(const Size& s);
    Point contentOffset() const { return bounds().topLeft(); }
    // From code while settling, the movement stops there (no did-end-decelerating).
    void setContentOffset(const Point& p);
    // Animated: the offset is in place at once; did-end-scrolling-animation follows after 0.3 s.
    void setContentOffset(const Point& p, bool animated);
    EdgeInsets contentInset() const { return inset_; }
    void setContentInset(const EdgeInsets& e);
    void scrollRectToVisible(const Rect& r, bool animated);

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool on);
    bool isPagingEnabled() const { return paging_; }
    void setPagingEnabled(bool on) { paging_ = on; }
    bool bounces() const { return bounces_; }
    void setBounces(bool on) { bounces_ = on; }
    bool alwaysBounceVertical() const { return bounceV_; }
    void setAlwaysBounceVertical(bool on) { bounceV_ = on; }
    bool alwaysBounceHorizontal() const { return bounceH_; }
    void setAlwaysBounceHorizontal(bool on) { bounceH_ = on; }
    bool showsVerticalScrollIndicator() const { return showsV_; }
    void setShowsVerticalScrollIndicator(bool on) { showsV_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsH_; }
    void setShowsHorizontalScrollIndicator(bool on) { showsH_ = on; }
    bool scrollsToTop() const { return scrollsToTop_; }
    void setScrollsToTop(bool on) { scrollsToTop_ = on; }
    // Fraction of the coasting velocity kept per millisecond (0.998 normal, 0.99 fast).
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double r) { decelerationRate_ = std::clamp(r, 0.0, 0.9999); }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    PanGestureRecognizer* panGestureRecognizer() const { return pan_; }

    ScrollViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }

    // The offsets at which the content rests (insets included).
    Point minimumOffset() const;
    Point maximumOffset() const;

    static constexpr Millis kFrameMs = 16;
    static constexpr Millis kSettleMs = 300;

protected:
    // Called after every offset change, before the delegate hears of it.
    virtual void contentOffsetChanged() {}

private:
    void handlePan();
    Point clampOffset(const Point& p) const;
    Point settleTarget(const Point& from, const Point& velocity) const;
    // Moves through `legs` (each a target and a duration) frame by frame, then
    // tells the delegate deceleration ended.
    void runLegs(QList<QPair<Point, Millis>> legs);
    void stopSettling();
    void nextFrame();
    WeakRef<ScrollViewDelegate> delegate_;
    PanGestureRecognizer* pan_;
    Size contentSize_;
    EdgeInsets inset_;
    Point dragStart_;
    Timer settleTimer_;
    QList<QPair<Point, Millis>> legs_;
    Point legFrom_;
    Millis legElapsed_ = 0;
    double decelerationRate_ = 0.998;
    bool inFrame_ = false;
    Timer animationTimer_;
    bool scrollEnabled_ = true, paging_ = false, bounces_ = true, bounceV_ = false, bounceH_ = false;
    bool showsV_ = true, showsH_ = true, scrollsToTop_ = true;
    bool dragging_ = false, decelerating_ = false;
};

} // namespace axp
