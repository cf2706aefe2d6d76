#pragma once
// A radio button of a named group: buttons with the same group id exclude each
// other across the whole process. The group registry holds its buttons weakly and
// a button leaves its group when it is destroyed, so a page that goes away takes
// its buttons out of every group (they are neither kept alive nor unchecked by
// other pages' choices any more).
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"

#include <QVariantMap>

namespace ax {

class AxRadioButton;

class AxRadioButtonDelegate : public virtual axp::Observed {
public:
    virtual void didSelectedRadioButtonGroupId(AxRadioButton* button, const QString& groupId) {}
};

class AxRadioButton : public axp::Button {
    Q_OBJECT
public:
    // initWithDelegate:groupId: (no frame; the page places it). Joins its group.
    AxRadioButton(AxRadioButtonDelegate* delegate, const QString& groupId, axp::View* superview = nullptr);
    ~AxRadioButton() override;

    QString groupId() const { return groupId_; }
    bool checked() const { return checked_; }
    // A change to true makes this button its group's choice (and tells the delegate);
    // a change to false only unchecks it.
    void setChecked(bool checked);
    AxRadioButtonDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(AxRadioButtonDelegate* d) { delegate_ = d; }
    QVariantMap& params() { return params_; }

    // Empties the whole group registry (pages call it before building groups).
    static void removeFormRaidoDic();
    // The live buttons of a group, in joining order.
    static QList<AxRadioButton*> groupMembers(const QString& groupId);

    void radioBtnChecked();
    axp::Rect imageRectForContentRect(const axp::Rect& content) const override;
    axp::Rect titleRectForContentRect(const axp::Rect& content) const override;

private:
    void becameChoice();
    QString groupId_;
    bool checked_ = false;
    axp::WeakRef<AxRadioButtonDelegate> delegate_;
    QVariantMap params_;
};

} // namespace ax
