#pragma once
// The system alert: title, message and buttons in a centred box over a dimmed
// key window. Pressing a button tells the delegate the index, then dismisses.
// An alert is owned by the window while shown and deleted after its dismissal:
// keep a QPointer, not a plain pointer.
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

namespace axp {

class AlertView;

class AlertViewDelegate : public Observed {
public:
    virtual void alertViewClickedButtonAtIndex(AlertView*, int index) {}
    virtual void willPresentAlertView(AlertView*) {}
    virtual void didPresentAlertView(AlertView*) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView*, int index) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView*, int index) {}
};

class AlertView : public View {
    Q_OBJECT
public:
    // The cancel button (when given) has index 0, the others follow in order.
    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle = QString(), const QStringList& otherButtonTitles = {});
    ~AlertView() override;

    QString title() const;
    void setTitle(const QString& t);
    QString message() const;
    void setMessage(const QString& m);
    AlertViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AlertViewDelegate* d) { delegate_ = d; }
    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return int(titles_.size()); }
    QString buttonTitleAtIndex(int index) const { return titles_.value(index); }
    int cancelButtonIndex() const { return cancelIndex_; }
    int firstOtherButtonIndex() const { return cancelIndex_ == 0 ? (titles_.size() > 1 ? 1 : -1) : (titles_.isEmpty() ? -1 : 0); }
    bool isVisible() const { return visible_; }

    // The labels, for pages that restyle the text (title size, message alignment).
    Label* titleLabel() const { return titleLabel_; }
    Label* messageLabel() const { return messageLabel_; }
    // Lays the message out left-aligned from `indent` points (0 restores centring).
    void setMessageIndent(qreal indent);

    // Shows the box over the key window, drawn at once over the window's picture as it
    // stands (see show() in AlertView.cpp).
    void show();
    // Makes the dimming layer the alert shows in now, before show(): a box made while its
    // words are awaited shows without making it.
    void prepareDimming();
    // Dismisses without telling the delegate of a click (index -1 for "no button").
    void dismissWithClickedButtonIndex(int index, bool animated);
    // As if the button were pressed: click, then dismissal.
    void pressButtonAtIndex(int index);

    // Alerts on screen, oldest first.
    static QList<AlertView*> visibleAlerts();
    static constexpr qreal kWidth = 270;
    void layoutSubviews() override;

private:
    void rebuildButtons();
    WeakRef<AlertViewDelegate> delegate_;
    Label* titleLabel_;
    Label* messageLabel_;
    QStringList titles_;
    QList<Button*> buttons_;
    int cancelIndex_ = -1;
    bool visible_ = false;
    QPointer<View> dim_;
};

} // namespace axp
