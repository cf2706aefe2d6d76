#include "trade/login/AxCaoPanLoginPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "trade/login/AxLoginFormParts.h"
#include "trade/login/AxTradeLoginPage.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/keyboards/AxKeyboards.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxCaoPanLoginPage, "createCaoPanLoginPage:", &AxCaoPanLoginPage::createCaoPanLoginPage);

const QString AxCaoPanLoginPage::kUserLogin = QStringLiteral("用户账号登录");
const QString AxCaoPanLoginPage::kTradeLogin = QStringLiteral("交易登录");

namespace {

axp::Button* formButton(const axp::Rect& r, const QString& title, const char* colour, axp::View* parent)
{
    return AxLoginFormParts::button(r, title, colour, parent);
}

AxTextField* textField(const axp::Rect& r, const QString& placeholder, axp::View* parent)
{
    auto* f = new AxTextField(r, parent);
    f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
    f->setFont(axp::Font::systemFont(16));
    f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    f->setPlaceholder(placeholder);
    return f;
}

} // namespace

// The user-account service's answers: the fields are emptied after every answer and a
// new picture code is drawn after a failure.
class AxCaoPanLoginPage::Answers final : public AxTradeCredentialDelegate {
public:
    explicit Answers(AxCaoPanLoginPage& page) : page_(page) {}
    void clearFields() override
    {
        page_.passwordField_->setText(QString());
        page_.codeField_->setText(QString());
    }
    void credentialFailed(const QString& text) override
    {
        page_.generateValidateCode();
        if (!text.isEmpty())
            AxConfigrationHelpers::MessageBox(text);
    }
    void credentialSucceeded(const QString&) override { page_.loadRememberedAccounts(); }

private:
    AxCaoPanLoginPage& page_;
};

QObject* AxCaoPanLoginPage::createCaoPanLoginPage(const QVariant& param)
{
    auto* page = new AxCaoPanLoginPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    page->setTitle(QStringLiteral("用户登录"));
    const QVariantMap p = param.toMap();
    if (p.contains(QStringLiteral("webAction")))
        page->setWebAction(p.value(QStringLiteral("webAction")).toString());
    return page;
}

AxCaoPanLoginPage::AxCaoPanLoginPage(const axp::Rect& frame)
    : AxViewPage(frame), answers_(std::make_unique<Answers>(*this)),
      service_(std::make_unique<AxCaoPanLoginService>(answers_.get()))
{
    setNavigationStatus(AxNavigationShownWithSearch);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheNotKept);
    setBackgroundColor(uiColor("#f3f3f4"));
    const qreal w = frame.width();

    scrollView_ = new axp::ScrollView(axp::Rect(0, 0, w, 416), this);
    background_ = new axp::View(axp::Rect(0, 0, w, 416), scrollView_);
    background_->setBackgroundColor(Qt::transparent);
    caption(axp::Rect(12, 5, 68, 21), QStringLiteral("登录类型"), background_);
    loginTypeField_ = pickerField(axp::Rect(88, 5, w - 124, 28), LoginTypePicker, background_);
    loginTypeField_->setText(kUserLogin);

    userForm_ = new axp::View(axp::Rect(0, 46, w, 370), background_);
    userForm_->setBackgroundColor(Qt::transparent);
    caption(axp::Rect(12, 5, 68, 21), QStringLiteral("用户账号"), userForm_);
    accountField_ = pickerField(axp::Rect(88, 2, w - 124, 28), AccountPicker, userForm_);
    accountField_->setPlaceholder(QStringLiteral("请输入账号"));
    accountField_->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    caption(axp::Rect(12, 49, 68, 21), QStringLiteral("密码"), userForm_);
    passwordField_ = textField(axp::Rect(88, 45, w - 102, 31), QStringLiteral("请输入账号密码"), userForm_);
    passwordField_->setSecureTextEntry(true);
    passwordField_->setClearsOnBeginEditing(true);
    passwordField_->setDelegate(this);
    codeLabel_ = new axp::Label(axp::Rect(88, 91, 65, 28), userForm_);
    codeLabel_->setTextAlignment(axp::TextAlignment::Center);
    codeLabel_->setBackgroundColor(uiColor("#e8e0c8"));
    codeLabel_->setFont(axp::Font::systemFont(16));
    auto* link = new axp::Button(axp::ButtonType::Custom, axp::Rect(160, 91, 118, 28), userForm_);
    link->setTitle(QStringLiteral("看不清楚,换一个"));
    link->setTitleColor(uiColor("#1e56b4"));
    link->titleLabel()->setFont(axp::Font::systemFont(16));
    link->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { generateValidateCode(); }, this);
    caption(axp::Rect(12, 134, 68, 21), QStringLiteral("校验"), userForm_);
    codeField_ = textField(axp::Rect(88, 129, w - 102, 31), QStringLiteral("请输入验证码"), userForm_);
    codeField_->setAxKeyboardType(AxKeyboardNumber);
    codeField_->setDelegate(this);
    remember_ = new AxCheckBoxWidgets(axp::Rect(89, 170, 100, 30), userForm_);
    remember_->setTitle(QStringLiteral("记住账号"));
    remember_->setTitleColor(Qt::black);
    auto* login = formButton(axp::Rect(20, 210, 127, 30), QStringLiteral("登录"), "#C80D17", userForm_);
    login->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { loginButtonPressed(); }, this);
    auto* reset = formButton(axp::Rect(173, 210, 127, 30), QStringLiteral("重置"), "#5C5C5C", userForm_);
    reset->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetButtonPressed(); }, this);
    generateValidateCode();

    // The trade form waits in its holder until "交易登录" is chosen.
    tradeHolder_ = new axp::View(axp::Rect(0, 33, w, 460), background_);
    tradeHolder_->setBackgroundColor(Qt::transparent);
    auto* trade = new AxTradeLoginPage(axp::Rect(0, 0, w, 460));
    trade->setIsCaoPanEntry(true);
    trade->setParamAccount(QString());
    tradeHolder_->addSubview(trade);
    tradePage_ = trade;
    tradeHolder_->setHidden(true);

    loadRememberedAccounts();
}

AxCaoPanLoginPage::~AxCaoPanLoginPage()
{
    AxNetworkController::removeNetworkListener(service_.get());
    if (sheet_)
        sheet_->disMissView();
}

axp::Label* AxCaoPanLoginPage::caption(const axp::Rect& frame, const QString& text, axp::View* parent)
{
    return AxLoginFormParts::caption(frame, text, 17, parent);
}

axp::TextField* AxCaoPanLoginPage::pickerField(const axp::Rect& frame, PickerKind kind, axp::View* parent)
{
    return AxLoginFormParts::pickerField(frame, kind, this, parent, [this, kind] { showPicker(kind); }, this);
}

void AxCaoPanLoginPage::loadRememberedAccounts()
{
    if (AxConfigration::readConfigWithKey(QStringLiteral("user_login_is_remember")).toString() == QLatin1String("1")) {
        remember_->setIsChecked(true);
        const QString current = AxConfigration::readConfigWithKey(QStringLiteral("user_login_current_account")).toString();
        if (!current.isEmpty() && accountField_->text().isEmpty())
            accountField_->setText(current);
    }
    const QString list = AxConfigration::readConfigWithKey(QStringLiteral("user_login_account_array")).toString().trimmed();
    accounts_ = list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
}

QString AxCaoPanLoginPage::loginType() const { return loginTypeField_->text(); }

void AxCaoPanLoginPage::setLoginType(const QString& type)
{
    loginTypeField_->setText(type);
    const bool trade = type == kTradeLogin;
    if (trade && tradePage_)
        tradePage_->setWebAction(webAction_);
    userForm_->setHidden(trade);
    tradeHolder_->setHidden(!trade);
    if (trade && tradePage_)
        tradePage_->componentWillDisplay();
}

void AxCaoPanLoginPage::generateValidateCode()
{
    vCode_ = AxLoginFormParts::drawValidateCode().toLower();
    codeLabel_->setText(vCode_);
}

void AxCaoPanLoginPage::removeTextFieldFocus()
{
    for (axp::TextField* f : {accountField_, static_cast<axp::TextField*>(passwordField_),
                              static_cast<axp::TextField*>(codeField_)})
        if (f->isFirstResponder())
            f->resignFirstResponder();
}

void AxCaoPanLoginPage::loginButtonPressed()
{
    removeTextFieldFocus();
    const int code = AxCaoPanLoginService::validate(accountField_->text(), passwordField_->text(),
                                                    codeField_->text(), vCode_);
    if (code) {
        AxConfigrationHelpers::MessageBox(AxCaoPanLoginService::validationText(code));
        return;
    }
    service_->submit(accountField_->text(), passwordField_->text(), remember_->isChecked(), webAction_);
}

void AxCaoPanLoginPage::resetButtonPressed()
{
    remember_->setIsChecked(false);
    setLoginType(kUserLogin);
    accountField_->setText(QString());
    passwordField_->setText(QString());
    codeField_->setText(QString());
}

void AxCaoPanLoginPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(service_.get());
    if (sheet_)
        sheet_->disMissView();
}

void AxCaoPanLoginPage::showPicker(PickerKind kind)
{
    removeTextFieldFocus();
    if (sheet_)
        return;
    QStringList rows;
    QString title;
    axp::TextField* field = nullptr;
    if (kind == LoginTypePicker) {
        rows = {kUserLogin, kTradeLogin}, title = QStringLiteral("选择交易类型"), field = loginTypeField_;
    } else {
        if (accounts_.isEmpty()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("无历史账号记录!"));
            return;
        }
        rows = accounts_, title = QStringLiteral("选择账号"), field = accountField_;
    }
    sheet_ = AxLoginFormParts::showPicker(kind, rows, int(rows.indexOf(field->text())), title, this);
}

void AxCaoPanLoginPage::OnMultiSheetDidDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    if (!picker || !picker->dataSourceOne() || picker->dataSourceOne()->isEmpty())
        return;
    const QString chosen = picker->dataSourceOne()->value(int(picker->currentrow()));
    if (picker->tag() == LoginTypePicker) {
        if (chosen != loginTypeField_->text())
            setLoginType(chosen);
    } else if (chosen != accountField_->text()) {
        accountField_->setText(chosen);
    }
}

bool AxCaoPanLoginPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field == loginTypeField_) {
        // The picker opens on the next turn, without a keyboard.
        axp::postToMain([this] { showPicker(LoginTypePicker); }, this);
        return false;
    }
    return true;
}

bool AxCaoPanLoginPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                axp::TextRange, const QString& text)
{
    return field != accountField_ || AxLoginFormParts::accountTextAllowed(text);
}

bool AxCaoPanLoginPage::textFieldShouldReturn(axp::TextField* field)
{
    if (field == accountField_)
        passwordField_->becomeFirstResponder();
    else if (field == passwordField_)
        codeField_->becomeFirstResponder();
    else
        field->resignFirstResponder();
    return true;
}

} // namespace ax
