#pragma once
// The least forms of three common widgets the registration views need, until the
// common-widgets library provides them: a row of segment buttons, a scroll area that
// reports a tap that did not move, and the system's text field. They live in their
// own namespace so that the full widgets can take the names without a clash.
#include "platform/ui/Control.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <QStringList>

namespace ax::regui {

class AxSimpleSegmentView;

class AxSimpleSegmentViewDelegate : public axp::Observed {
public:
    virtual void segmentChangedFromTo(AxSimpleSegmentView* view, int from, int to) = 0;
};

// Buttons side by side, one of them focused; a tap on another moves the focus and tells
// the delegate.
class AxSimpleSegmentView : public axp::View {
    Q_OBJECT
public:
    AxSimpleSegmentView(const axp::Rect& frame, const QStringList& titles, axp::View* superview = nullptr);
    QStringList titles() const { return titles_; }
    int focusIndex() const { return focus_; }
    // Moves the focus without telling the delegate.
    void setFocusIndex(int index);
    void setDelegate(AxSimpleSegmentViewDelegate* d) { delegate_ = d; }
    void layoutSubviews() override;

private:
    void tapped(int index);
    void restyle();
    QStringList titles_;
    QList<axp::Button*> buttons_;
    int focus_ = 0;
    axp::WeakRef<AxSimpleSegmentViewDelegate> delegate_;
};

class AxActionScrollViewDelegate : public axp::Observed {
public:
    virtual void userTouchesEndWithoutMove() {}
};

// A scroll area whose own taps (not its controls') reach userTouchesEndWithoutMove.
class AxActionScrollView : public axp::ScrollView {
    Q_OBJECT
public:
    explicit AxActionScrollView(const axp::Rect& frame, axp::View* superview = nullptr)
        : axp::ScrollView(frame, superview) {}
    void setActionDelegate(AxActionScrollViewDelegate* d) { action_ = d; }
    void touchesEnded(const axp::TouchSet& touches) override;

private:
    axp::WeakRef<AxActionScrollViewDelegate> action_;
};

// The text field of the pages: rounded border, centred text, clear button while editing.
class AxTextField : public axp::TextField {
    Q_OBJECT
public:
    explicit AxTextField(const axp::Rect& frame, axp::View* superview = nullptr);
};

} // namespace ax::regui
