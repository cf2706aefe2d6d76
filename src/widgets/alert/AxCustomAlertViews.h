#pragma once
// The two alerts the facade draws itself inside a page's view: AxCommonAlertView
// (title, message, two buttons) and AxInputAlertView (the same with one input
// field). Each covers its superview with a half-black dimming and reports the
// pressed button to its delegate: 0 the cancel button, 1 the other button, -1
// anything else. Both buttons exist even when a title is missing.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/TextField.h"

namespace ax {

class AxCustomAlertViewDelegate : public virtual axp::Observed {
public:
    virtual void customAlertViewClickedButtonAtIndex(axp::View* alert, qint64 index) {}
};

// What both alerts share: the content box, title, buttons and lines, laid out
// from the top of the button row.
class AxCustomAlertViewBase : public axp::View {
    Q_OBJECT
public:
    axp::View* contentView() const { return contentView_; }
    axp::Label* titleLabel() const { return titleLabel_; }
    axp::Button* cancelBtn() const { return cancelBtn_; }
    axp::Button* otherBtn() const { return otherBtn_; }
    axp::View* horizontalLineView() const { return horizontalLineView_; }
    axp::View* verticalLineView() const { return verticalLineView_; }
    AxCustomAlertViewDelegate* pDelegate() const { return pDelegate_.get(); }
    void setPDelegate(AxCustomAlertViewDelegate* d) { pDelegate_ = d; }
    // Action of both buttons.
    void btnPressUp(axp::View* sender);

protected:
    AxCustomAlertViewBase(const axp::Rect& frame, const QString& title, AxCustomAlertViewDelegate* delegate,
                          const QString& cancelButtonTitle, const QString& otherButtonTitle);
    // Places the content box, the title, and the lines and buttons of the button
    // row whose horizontal line lies at `lineTop` (the buttons one point below).
    void layoutFrame(const axp::Rect& content, qreal lineTop);

private:
    axp::View* contentView_;
    axp::Label* titleLabel_;
    axp::Button* cancelBtn_;
    axp::Button* otherBtn_;
    axp::View* horizontalLineView_;
    axp::View* verticalLineView_;
    axp::WeakRef<AxCustomAlertViewDelegate> pDelegate_;
};

class AxCommonAlertView : public AxCustomAlertViewBase {
    Q_OBJECT
public:
    AxCommonAlertView(const axp::Rect& frame, const QString& title, const QString& message,
                      AxCustomAlertViewDelegate* delegate, const QString& cancelButtonTitle,
                      const QString& otherButtonTitles);
    // Read-only, not selectable: a label of any number of lines.
    axp::Label* messageView() const { return messageView_; }
    // Height of the message area for a view of height `h` (31 without a message).
    static qreal messageHeight(const QString& message, qreal w, qreal h);

private:
    axp::Label* messageView_;
};

class AxInputAlertView : public AxCustomAlertViewBase {
    Q_OBJECT
public:
    AxInputAlertView(const axp::Rect& frame, const QString& title, const QString& message,
                     AxCustomAlertViewDelegate* delegate, const QString& cancelButtonTitle,
                     const QString& otherButtonTitles);
    axp::Label* messageView() const { return messageView_; }
    axp::TextField* inputTextField() const { return inputTextField_; }

private:
    axp::Label* messageView_;
    axp::TextField* inputTextField_;
};

} // namespace ax
