#pragma once
// The alert facade: one interface for three presentations chosen by the caller's
// style: 0 the system alert (show), 1 AxCommonAlertView and 2 AxInputAlertView
// inside a given view (showInSuperview). The user's choice reaches the facade's
// delegate as 0 (cancel) or 1 (other), whatever the style. Optionally the alert
// is withdrawn, without telling the delegate, when the application resigns active.
//
// Ownership: a custom alert is owned by the view it was shown in; the facade holds
// weak references and removes (deletes) its alerts when it goes away. The delegate
// is never owned.
#include "platform/ui/AlertView.h"
#include "widgets/alert/AxCustomAlertViews.h"

#include <QObject>
#include <QPointer>

namespace ax {

class AxAlertViewManager;

class AxAlertViewManagerDelegate : public virtual axp::Observed {
public:
    virtual void alertViewManagerClickedButtonAtIndex(AxAlertViewManager* manager, qint64 index) {}
    virtual void willPresentAlertViewManager(AxAlertViewManager* manager) {}
    virtual void didPresentAlertViewManager(AxAlertViewManager* manager) {}
};

class AxAlertViewManager : public QObject, public AxCustomAlertViewDelegate {
    Q_OBJECT
public:
    enum Style { SystemAlert = 0, CommonAlert = 1, InputAlert = 2 };
    AxAlertViewManager();
    AxAlertViewManager(const QString& title, const QString& message, AxAlertViewManagerDelegate* delegate,
                       const QString& cancelButtonTitle, const QString& otherButtonTitles, int style);
    ~AxAlertViewManager() override;

    // Style 0 only.
    void show();
    // Styles 1 and 2 only: the alert covers `view` (frame (0, 0, view's size)).
    void showInSuperview(axp::View* view);
    qint64 cancelButtonIndex() const { return 0; }
    qint64 otherButtonIndex() const { return 1; }
    void dismissWithClickedButtonIndex(qint64 index, bool animated);
    void dismissCustomAlertView(bool animated);
    // The input alert's field while one is shown.
    axp::TextField* textFieldForInput() const;

    bool bDismissWhenAppWillResignActive() const { return bDismissWhenAppWillResignActive_; }
    void setBDismissWhenAppWillResignActive(bool on) { bDismissWhenAppWillResignActive_ = on; }
    int alertViewStyle() const { return alertViewStyle_; }
    void setAlertViewStyle(int s) { alertViewStyle_ = s; }
    AxCommonAlertView* pCommonAlertView() const { return pCommonAlertView_; }
    AxInputAlertView* pInputAlertView() const { return pInputAlertView_; }
    axp::AlertView* pAlertView() const { return pAlertView_; }
    AxAlertViewManagerDelegate* pDelegate() const { return pDelegate_.get(); }
    void setPDelegate(AxAlertViewManagerDelegate* d) { pDelegate_ = d; }
    QString pTitle() const { return pTitle_; }
    void setPTitle(const QString& t) { pTitle_ = t; }
    QString pMessage() const { return pMessage_; }
    void setPMessage(const QString& m) { pMessage_ = m; }
    QString pCancelButtonTitle() const { return pCancelButtonTitle_; }
    void setPCancelButtonTitle(const QString& t) { pCancelButtonTitle_ = t; }
    QString pOtherButtonTitle() const { return pOtherButtonTitle_; }
    void setPOtherButtonTitle(const QString& t) { pOtherButtonTitle_ = t; }
    qint64 viewTag() const { return viewTag_; }
    void setViewTag(qint64 t) { viewTag_ = t; }

    // The system alert's and the custom views' callbacks.
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);
    void willPresentAlertView(axp::AlertView* alert);
    void didPresentAlertView(axp::AlertView* alert);
    void customAlertViewClickedButtonAtIndex(axp::View* alert, qint64 index) override;

private:
    // Hears the system alert for the facade.
    struct SystemAlertAnswer : axp::AlertViewDelegate {
        AxAlertViewManager* facade = nullptr;
        void alertViewClickedButtonAtIndex(axp::AlertView* a, int i) override { facade->alertViewClickedButtonAtIndex(a, i); }
        void willPresentAlertView(axp::AlertView* a) override { facade->willPresentAlertView(a); }
        void didPresentAlertView(axp::AlertView* a) override { facade->didPresentAlertView(a); }
    };
    SystemAlertAnswer systemAnswer_;
    bool bDismissWhenAppWillResignActive_ = false;
    int alertViewStyle_ = SystemAlert;
    QPointer<AxCommonAlertView> pCommonAlertView_;
    QPointer<AxInputAlertView> pInputAlertView_;
    QPointer<axp::AlertView> pAlertView_;
    axp::WeakRef<AxAlertViewManagerDelegate> pDelegate_;
    QString pTitle_, pMessage_, pCancelButtonTitle_, pOtherButtonTitle_;
    qint64 viewTag_ = 0;
};

} // namespace ax
