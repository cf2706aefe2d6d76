#pragma once
// The login page in front of the web products that need a logged-in user
// ("caopanloginpage"). Two ways in, chosen with the login-type picker: a user account of
// the customer-management server ("用户账号登录", 20056 with a picture code checked on
// the device) or a trading account ("交易登录", the trade login form embedded in its
// web-entry role). Either way a success writes the user identity into the run-time
// settings and opens the web product named by `webAction` on top; this page stays below.
//
// The page owns the user-account service and the embedded trade form (Qt children).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeCredentialServices.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QPointer>
#include <QStringList>
#include <memory>

namespace axp {
class Button;
class Label;
class ScrollView;
}

namespace ax {

class AxCheckBoxWidgets;
class AxTextField;
class AxTradeLoginPage;

class AxCaoPanLoginPage : public AxViewPage, public axp::TextFieldDelegate, public AxPickerViewSheetDelegate {
public:
    enum PickerKind { LoginTypePicker = 1, AccountPicker = 2 };
    static const QString kUserLogin;  // "用户账号登录"
    static const QString kTradeLogin; // "交易登录"

    static QObject* createCaoPanLoginPage(const QVariant& param);
    explicit AxCaoPanLoginPage(const axp::Rect& frame);
    ~AxCaoPanLoginPage() override;

    QString targetName() const { return QStringLiteral("caopanloginpage"); }
    QString webAction() const { return webAction_; }
    void setWebAction(const QString& a) { webAction_ = a; }

    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxCaoPanLoginPage>(sel) || AxViewPage::respondsTo(sel);
    }

    void loginButtonPressed();
    void resetButtonPressed();
    void showPicker(PickerKind kind);
    void generateValidateCode();
    // Switches the form: the user-account form, or the embedded trade login form.
    void setLoginType(const QString& type);

    QString loginType() const;
    QString validateCode() const { return vCode_; }
    AxTradeLoginPage* tradeLoginPage() const { return tradePage_; }
    QStringList rememberedAccounts() const { return accounts_; }

    bool textFieldShouldBeginEditing(axp::TextField* field) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                 const QString& text) override;
    bool textFieldShouldReturn(axp::TextField* field) override;
    void OnMultiSheetDidDone(axp::View* contentView) override;

private:
    class Answers;

    axp::Label* caption(const axp::Rect& frame, const QString& text, axp::View* parent);
    axp::TextField* pickerField(const axp::Rect& frame, PickerKind kind, axp::View* parent);
    void loadRememberedAccounts();
    void removeTextFieldFocus();

    std::unique_ptr<Answers> answers_;
    std::unique_ptr<AxCaoPanLoginService> service_;
    QString webAction_;
    QString vCode_;
    QStringList accounts_;

    axp::ScrollView* scrollView_ = nullptr;
    axp::View* background_ = nullptr;
    axp::TextField* loginTypeField_ = nullptr;
    axp::View* userForm_ = nullptr;
    axp::View* tradeHolder_ = nullptr;
    axp::TextField* accountField_ = nullptr;
    AxTextField* passwordField_ = nullptr;
    AxTextField* codeField_ = nullptr;
    axp::Label* codeLabel_ = nullptr;
    AxCheckBoxWidgets* remember_ = nullptr;
    QPointer<AxTradeLoginPage> tradePage_;
    QPointer<AxPickerViewSheet> sheet_;
};

} // namespace ax
