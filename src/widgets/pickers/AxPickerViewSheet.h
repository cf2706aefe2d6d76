#pragma once
// A bottom sheet that slides up over the key window: a toolbar (Cancel, title,
// Done) above a content view, as a rule a picker, with a dimmed backdrop that
// cancels on touch. Once shown the window's view tree holds the sheet; closing
// it (Done, Cancel, the backdrop, or logout, bus event 5208) takes it off and
// deletes it, so a page that keeps one keeps a QPointer.
#include "config/AxMessage.h"
#include "platform/ui/Control.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Toolbar.h"

#include <memory>

namespace ax {

// The operations are optional: each form a delegate does not implement answers
// false, and then the "Multi" form with the content view is called instead.
class AxPickerViewSheetDelegate : public axp::Observed {
public:
    virtual bool onSheetDidDone() { return false; }
    virtual bool onSheetDidCancel() { return false; }
    virtual void OnMultiSheetDidDone(axp::View* contentView) {}
    virtual void OnMultiSheetDidCancel(axp::View* contentView) {}
};

class AxPickerViewSheet : public axp::View, public AxMessageHandleDelegate {
    Q_OBJECT
public:
    explicit AxPickerViewSheet(axp::View* contentView);
    ~AxPickerViewSheet() override;

    static qreal height() { return 260; }
    // A sheet of one column of `rows` with `selected` chosen, shown at once.
    static AxPickerViewSheet* showOneColumn(const QStringList& rows, int selected, const QString& title,
                                            AxPickerViewSheetDelegate* delegate);
    void setSheetTitle(const QString& title);
    void setCancelButtonTitle(const QString& title);
    void setDoneButtonTitle(const QString& title);

    void show();
    void doOK();
    void doCancel();
    // Slides down (0.3 s), then leaves the window with the backdrop.
    void dismissViews();
    // Leaves at once, without animation and without telling the delegate.
    void disMissView();
    // Bus event 5208 (after logout) from anyone but the sheet closes it.
    bool handleMessage(AxMessage& message) override;

    AxPickerViewSheetDelegate* sheetDelegate() const { return delegate_.get(); }
    void setSheetDelegate(AxPickerViewSheetDelegate* d) { delegate_ = d; }
    axp::Toolbar* titleBar() const { return titleBar_; }
    axp::ToolbarItem* title() const { return title_.get(); }
    axp::ToolbarItem* leftButton() const { return leftButton_.get(); }
    axp::ToolbarItem* rightButton() const { return rightButton_.get(); }
    axp::View* currentView() const { return currentView_; }
    axp::Control* backgroundView() const { return backgroundView_; }

private:
    void leave();
    axp::Toolbar* titleBar_;
    std::unique_ptr<axp::ToolbarItem> title_, leftButton_, rightButton_, space1_, space2_;
    QPointer<axp::View> currentView_;
    QPointer<axp::Control> backgroundView_;
    axp::WeakRef<AxPickerViewSheetDelegate> delegate_;
    bool leaving_ = false;
};

} // namespace ax
