#pragma once
// The normal-counter login pop-up of the collateral transfer pages: a full-screen overlay
// that logs the margin customer into the normal securities counter (103/200 by client
// number, then the stockholders 407), first by itself with the credit session's client
// number and password; only when that fails it shows its form (client number, password,
// the verification of `trade_margin_safety`; with two kinds offered a "验证类型" row whose
// picker chooses between them). The new session is bound to the credit fund
// account in the trade session, and the delegate hears of the outcome once, queued.
// In edition vbak the more-trade page uses it for the OTC login (28009 on 5003) of the
// account in use, after which a given menu opens; that path never tells the delegate.
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "trade/home/AxMarginLoginAlertViewDelegate.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <memory>

namespace axp {
class Button;
class Label;
class TextField;
} // namespace axp

namespace ax {

class AxUserTradeInfoModels;

class AxMarginLoginAlertView : public axp::View,
                               public AxNetworkListener,
                               public axp::AlertViewDelegate,
                               public AxPickerViewSheetDelegate {
    Q_OBJECT
public:
    enum Sender { kLoginSender = 100, kStockholderSender = 10001, kOTCLoginSender = 10002, kOTCAccountSender = 10003 };
    // The class creation "autoLogin:" of the more-trade page: {"menuId": the menu to open,
    // "delegate": its listener as a QObject}; a new pop-up, its OTC login sent, the caller's.
    static QObject* createForOTCLogin(const QVariant& param);

    AxMarginLoginAlertView();
    ~AxMarginLoginAlertView() override;

    void setLoginDelegate(AxMarginLoginAlertViewDelegate* d) { delegate_ = d; }
    // The automatic login with the credit session's client number and password.
    void autoLogin();
    // The automatic OTC login; on success the menu `menuId` opens.
    void autoLogin(std::int64_t menuId);
    // Puts the overlay with its form on the key window.
    void displayLoginInputView();
    // The form's buttons: "取消" (tag 1) and "确定" (tag 2).
    void onInputViewButtonClicked(int tag);

    int safetyType() const { return safetyType_; }
    const QStringList& safeTypeArray() const { return safeTypeArray_; }
    QString clientNO() const { return clientNO_; }
    bool isAutoLogin() const { return isAutoLogin_; }
    axp::Label* messageLabel() const { return lbErrorMsg_; }
    axp::TextField* clientField() const { return clientField_; }
    axp::TextField* passwordField() const { return passwordField_; }
    axp::TextField* validateField() const { return validateField_; }
    axp::Label* validateLabel() const { return validateLabel_; }
    // The verification-kind row's field (only with two kinds offered); it never edits: a
    // tap opens the kind picker.
    axp::TextField* safeTypeField() const { return safeTypeField_; }
    axp::View* formView() const { return form_; }
    // The kind picker "选择安全验证类型", starting on the kind in force.
    void showSafeTypePickerView();
    AxPickerViewSheet* safeTypeSheet() const { return sheet_; }
    // Done of the kind picker: a new kind relabels the verification row and clears it.
    void OnMultiSheetDidDone(axp::View* contentView) override;

    bool onNetResponse(AxNetEvent& event) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override;

private:
    void loadTradeSafetyType();
    void buildForm();
    void requestLogin();
    void requestStockAccount();
    void responseForLogin(AxNetEvent& event);
    void responseForStockAccount(AxNetEvent& event);
    void sendOTCLoginRequest();
    void sendOTCFundAccountQuery();
    void responseForOTCLogin(AxNetEvent& event);
    void responseForOTCAccounts(AxNetEvent& event);
    void loginRefused();
    bool checkLoginInput();
    void showError(const QString& text, axp::TextField* focus);
    void showAlert(QPointer<axp::AlertView>& slot, const QString& message, const QString& button);
    void closeWaitAlert();
    void leave();
    void tellSuccess();

    axp::WeakRef<AxMarginLoginAlertViewDelegate> delegate_;
    int safetyType_ = 0;
    QStringList safeTypeArray_;
    QString clientNO_;
    bool isAutoLogin_ = false;
    bool told_ = false;
    std::int64_t contentType_ = 0; // the menu to open after the OTC login
    std::shared_ptr<AxUserTradeInfoModels> normalUsermodel_;
    QPointer<axp::AlertView> waitAlert_, resultAlert_;
    axp::View* form_ = nullptr;
    axp::Label* lbErrorMsg_ = nullptr;
    axp::TextField* clientField_ = nullptr;
    axp::TextField* passwordField_ = nullptr;
    axp::TextField* validateField_ = nullptr;
    axp::Label* validateLabel_ = nullptr;
    axp::TextField* safeTypeField_ = nullptr;
    QPointer<AxPickerViewSheet> sheet_;
    // The kind field's delegate: a touch opens the picker, never a keyboard.
    struct KindFieldLink : axp::TextFieldDelegate {
        AxMarginLoginAlertView* view = nullptr;
        bool textFieldShouldBeginEditing(axp::TextField*) override;
    } kindLink_;
    // The login's answers, each only the latest of its kind for the client being logged in.
    AxFormAnswers answers_;
};

} // namespace ax
