#pragma once
// The more-trade page ("othertradepage", "更多交易"): the current trading account
// (masked number, client name, last login), "账号切换" to another remembered or
// logged-in account, a grid of the other trade functions of the current trade type,
// and "退出账号", which logs the current account out after a confirmation.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/Timer.h"
#include "platform/ui/AlertView.h"
#include "trade/home/AxMarginLoginAlertViewDelegate.h"
#include "trade/home/AxSudokuWidget.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <optional>

namespace axp {
class Button;
class Label;
}

namespace ax {

class AxPickerView;

class AxOtherTradePage : public AxViewPage,
                         public AxPickerViewSheetDelegate,
                         public AxSudokuWidgetDelegate,
                         public AxMarginLoginAlertViewDelegate,
                         public axp::AlertViewDelegate {
public:
    static QObject* createPage(const QVariant& param);
    explicit AxOtherTradePage(const axp::Rect& frame);
    ~AxOtherTradePage() override;

    void displayDataControls();
    // The account number with all but its last four characters as "*" (five or more
    // characters), else the whole key; then the client name.
    static QString accountText(const std::optional<QString>& key, const QString& clientName);
    static QStringList initPickerViewData();
    void startSwitchAccount();
    void switchToAccountRow(const QString& row);
    void OnMultiSheetDidDone(axp::View* contentView) override;
    void startLogoutAccout();
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;
    void tradeLogout();
    // "1-21-21" in edition vbak logs in to the OTC counter first (the margin login
    // pop-up, which opens the menu itself); every other cell opens its menu.
    void OnSudokuClick(const QString& requirementId) override;
    void loginSuccess() override {}
    // The customer cancelled the OTC login form: back.
    void loginFailed() override;
    QObject* loginAlertView() const { return loginAlertView_; }

    axp::Label* userAccoutLabel() const { return userAccoutLabel_; }
    axp::Label* userLastLoginTimeLabel() const { return userLastLoginTimeLabel_; }
    AxSudokuWidget* listSudokuWidget() const { return listSudokuWidget_; }
    QStringList pickerRows() const { return rows_.value_or(QStringList()); }

private:
    axp::Label* userAccoutLabel_ = nullptr;
    axp::Label* userLastLoginTimeLabel_ = nullptr;
    axp::Button* switchAccountBtn_ = nullptr;
    axp::Label* markLabel_ = nullptr;
    AxSudokuWidget* listSudokuWidget_ = nullptr;
    axp::Button* logoutAccountBtn_ = nullptr;
    QPointer<AxPickerViewSheet> sheet_;
    std::optional<QStringList> rows_;
    axp::Timer logoutTimer_;
    QPointer<QObject> loginAlertView_; // made on demand, owned
};

} // namespace ax
