#pragma once
// Scroll views with touch rules of their own: AxScrollViewEx passes touches on to
// its next responder while it is not being dragged; AxActionScrollView reports a
// tap that did not move; AxScrollView asks its delegate to hide the keyboard when
// a touch ends and keeps the touch to itself.
#include "platform/ui/ScrollView.h"

namespace ax {

class AxScrollViewEx : public axp::ScrollView {
    Q_OBJECT
public:
    using axp::ScrollView::ScrollView;
    void touchesBegan(const axp::TouchSet& t) override;
    void touchesMoved(const axp::TouchSet& t) override;
    void touchesEnded(const axp::TouchSet& t) override;
    void touchesCancelled(const axp::TouchSet& t) override;
};

// The scroll delegate of an AxActionScrollView may also answer this.
class AxActionScrollViewDelegate : public axp::ScrollViewDelegate {
public:
    virtual void userTouchesEndWithoutMove() {}
};

class AxActionScrollView : public axp::ScrollView {
    Q_OBJECT
public:
    using axp::ScrollView::ScrollView;
    ~AxActionScrollView() override { setDelegate(nullptr); }
    bool moved() const { return moved_; }
    void touchesBegan(const axp::TouchSet& t) override;
    void touchesMoved(const axp::TouchSet& t) override;
    void touchesEnded(const axp::TouchSet& t) override;

private:
    bool moved_ = false;
};

class AxScrollViewHideKeyBoard : public virtual axp::Observed {
public:
    virtual void hideKeyBoard() = 0;
};

class AxScrollView : public axp::ScrollView {
    Q_OBJECT
public:
    using axp::ScrollView::ScrollView;
    AxScrollViewHideKeyBoard* delForHideKeyBoard() const { return delForHideKeyBoard_.get(); }
    void setDelForHideKeyBoard(AxScrollViewHideKeyBoard* d) { delForHideKeyBoard_ = d; }
    void touchesBegan(const axp::TouchSet&) override {}
    void touchesMoved(const axp::TouchSet&) override {}
    void touchesEnded(const axp::TouchSet& t) override;
    void touchesCancelled(const axp::TouchSet&) override {}

private:
    axp::WeakRef<AxScrollViewHideKeyBoard> delForHideKeyBoard_;
};

} // namespace ax
