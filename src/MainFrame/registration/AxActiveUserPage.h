#pragma once
// The page component "activepage": hosts the registration widget so that an
// unregistered application user can register in the middle of the application, and
// continues to where the user was going once the registration succeeds.
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/registration/AxRegristerSupportWidgets.h"

#include <functional>

namespace ax {

class AxActiveUserPage : public AxViewPage, public AxRegristerSupportDelegate {
    Q_OBJECT
public:
    // createActiveUserPage: the page of (0, 0, page width, 416) named "activepage".
    static QObject* createActiveUserPage(const QVariant& param);
    explicit AxActiveUserPage(const axp::Rect& frame);
    ~AxActiveUserPage() override;

    void setFrame(const axp::Rect& frame) override;
    axp::NavigationItem* navigationItem() override;
    void leftBtnClick();
    void regSupportLogin(AxRegristerSupportWidgets* widget) override;
    void regSupportUnLogin(AxRegristerSupportWidgets* widget) override;

    QString targetName() const { return targetName_; }
    void setTargetName(const QString& n) { targetName_ = n; }
    AxRegristerSupportWidgets* regView() const { return regView_; }

    // What follows a successful registration: the trade session's continuation to its
    // pending target (regSuccessAndRedirectPage), installed by the trade session.
    // Without one the root controller goes back.
    static void setRegSuccessRedirect(std::function<void()> redirect);

private:
    AxRegristerSupportWidgets* regView_ = nullptr;
    QString targetName_;
    bool itemMade_ = false;
};

} // namespace ax
