#pragma once
// The lumKT edition's account-opening page ("onlineopenaccountlmkt"): it hosts the
// container (MainViewController) on the web application "btnTag" chooses (0 opening,
// 1 leveraged trading, 2 small loans, 3 leveraged new-stock subscription) with the
// logged-in account (never its password), and leaves when the container tells it:
// back one page for 0 and 1, the home tab for the others.
#include "MainFrame/framework/AxPage.h"
#include "MainFrame/framework/AxViewPage.h"
#include "hybrid/account_opening/MainViewController.h"

namespace ax {

class AxOnlineOpenAccountPageForLMKT : public AxViewPage, public MainViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxOnlineOpenAccountPageForLMKT();
    ~AxOnlineOpenAccountPageForLMKT() override;

    void getOnlineOpenParams(const QVariantMap& params);
    int onlineOpenParams() const { return onlineOpenParams_; }
    void viewDidLoad();
    void jumpPageWithTag(const QString& serverNo);
    void quitSjkh() override;
    MainViewController* container() const { return viewCtl_; }

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    int navigationStatus() const override { return 1; }
    int menuStatus() const override { return 2; }
    std::optional<int> pageCacheType() const override { return 1; }
    std::optional<bool> shouldShowIndexMarqee() const override { return false; }

private:
    int onlineOpenParams_ = 0;
    MainViewController* viewCtl_ = nullptr;
    bool loaded_ = false;
};

} // namespace ax
