#pragma once
// A scroll view: the bounds origin is the content offset. Dragging (its own pan
// recogniser) moves the offset by the finger's movement; after release an offset
// beyond an edge springs back, and paging snaps to a page, in 0.3 s of clock time.
#include "platform/Timer.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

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
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    PanGestureRecognizer* panGestureRecognizer() const { return pan_; }

    ScrollViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }

    // The offsets at which the content rests (insets included).
    Point minimumOffset() const;
    Point maximumOffset() const;

protected:
    // Called after every offset change, before the delegate hears of it.
    virtual void contentOffsetChanged() {}

private:
    void handlePan();
    void settle(const Point& target, bool notifyDecelerating);
    WeakRef<ScrollViewDelegate> delegate_;
    PanGestureRecognizer* pan_;
    Size contentSize_;
    EdgeInsets inset_;
    Point dragStart_;
    Timer settleTimer_;
    Timer animationTimer_;
    bool scrollEnabled_ = true, paging_ = false, bounces_ = true, bounceV_ = false, bounceH_ = false;
    bool showsV_ = true, showsH_ = true, scrollsToTop_ = true;
    bool dragging_ = false, decelerating_ = false;
};

} // namespace axp
