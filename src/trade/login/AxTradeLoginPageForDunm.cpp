#include "trade/login/AxTradeLoginPageForDunm.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "trade/login/AxTradeLoginLinks.h"
#include "network/AxByteData.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "network/AxTradeAnswer.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeLoginService.h"
#include "trade/session/AxTradeRememberedAccounts.h"
#include "trade/session/AxTradeSessionPackets.h"

#include <QDebug>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace ax {

namespace {
using S = AxTradeConfigration;
using L = AxTradeLoginService;

const QStringList kLockRows{QStringLiteral("1分钟"), QStringLiteral("10分钟"), QStringLiteral("30分钟"),
                            QStringLiteral("2小时"), QStringLiteral("1天")};

// Alerts whose dismissal the page acts on.
class DunmAlert final : public axp::AlertViewDelegate {
public:
    std::function<void(int)> onDismiss;
    void alertViewDidDismissWithButtonIndex(axp::AlertView*, int index) override
    {
        if (onDismiss)
            onDismiss(index);
    }
};
} // namespace

QObject* AxTradeLoginPageForDunm::createTradeLoginPage(const QVariant& param)
{
    const QVariantMap p = param.toMap();
    auto* page = new AxTradeLoginPageForDunm(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    const std::optional<QString> name = AxFunctionConfig::functionNameWithFunctionID(QStringLiteral("1-21-1"));
    page->setTitle(name && !name->isEmpty() ? *name : QStringLiteral("交易登录"));
    const QString account = p.value(QStringLiteral("tradeaccount")).toString();
    if (!account.isEmpty())
        page->setParamAccount(account);
    if (p.value(QStringLiteral("loginType")).toString() == QStringLiteral("YES"))
        page->setTradeTypeSeg(QStringLiteral("普通交易"));
    return page;
}

AxTradeLoginPageForDunm::AxTradeLoginPageForDunm(const axp::Rect& frame) : AxViewPage(frame)
{
    setNavigationStatus(AxNavigationShownAsBuilt);
    setMenuStatus(2);
    setPageCacheType(AxPageCacheNotKept);
    setBackgroundColor(QColor(0xf3, 0xf3, 0xf4));
    const qreal w = frame.width();
    auto row = [this, w](qreal y, const QString& caption, bool secure) {
        auto* l = new axp::Label(axp::Rect(10, y, 64, 32), this);
        l->setText(caption);
        l->setFont(axp::Font::systemFont(16));
        l->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#999999")));
        l->setBackgroundColor(Qt::transparent);
        auto* f = new axp::TextField(axp::Rect(84, y, w - 94, 32), this);
        f->setFont(axp::Font::systemFont(16));
        f->setBackgroundColor(Qt::white);
        f->setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
        f->setSecureTextEntry(secure);
        f->setDelegate(this);
        // Only the page's own keyboard types into the fields.
        f->setInputView(new axp::View(axp::Rect(0, 0, w, 0)));
        return f;
    };
    tradeTypeField_ = row(10, QStringLiteral("交易类型"), false);
    accountField_ = row(48, QStringLiteral("客户账号"), false);
    passwordField_ = row(86, QStringLiteral("账号密码"), true);
    passwordField_->setClearsOnBeginEditing(true);
    validateField_ = new axp::TextField(axp::Rect(10, 124, w - 90, 32), this);
    validateField_->setBackgroundColor(Qt::white);
    validateField_->setPlaceholder(QStringLiteral("请输入验证码"));
    validateField_->setDelegate(this);
    validateField_->setInputView(new axp::View(axp::Rect(0, 0, w, 0)));
    codeButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(w - 70, 124, 60, 32), this);
    codeButton_->setBackgroundColor(QColor(0xe8, 0xe0, 0xc8));
    codeButton_->setTitleColor(Qt::black);
    codeButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { drawCode(); }, this);

    lockRow_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(10, 129, 190, 20), this);
    static_cast<axp::Button*>(lockRow_)->addTarget(axp::ControlEventTouchUpInside,
                                                   [this](axp::Control*) { showPicker(LockPicker); }, this);
    auto* lockCaption = new axp::Label(axp::Rect(0, 0, 100, 20), lockRow_);
    lockCaption->setText(QStringLiteral("交易锁定时长"));
    lockCaption->setFont(axp::Font::systemFont(14));
    lockCaption->setTextColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#999999")));
    lockCaption->setBackgroundColor(Qt::transparent);
    lockCaption->setUserInteractionEnabled(false);
    lockValue_ = new axp::Label(axp::Rect(100, 0, 60, 20), lockRow_);
    lockValue_->setBackgroundColor(Qt::transparent);
    lockValue_->setUserInteractionEnabled(false);
    lockValue_->setText(lockText(axp::leadingInteger(configText("trade_timeinterval"))));

    remember_ = new AxCheckBoxWidgets(axp::Rect(w - 130, 129, 110, 20), this);
    remember_->setTitle(QStringLiteral("保存账号"));
    remember_->setTitleColor(Qt::black);
    loginButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(10, 167, w - 20, 32), this);
    loginButton_->setTitle(QStringLiteral("登录"));
    loginButton_->setTitleColor(Qt::white);
    loginButton_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#C80D17")));
    loginButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { loginButtonPressed(); }, this);

    // The remembered accounts open from a button inside the account field.
    accountPickerButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 28, 28));
    if (const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")); !img.isNull())
        accountPickerButton_->setBackgroundImage(img);
    else
        accountPickerButton_->setTitle(QStringLiteral("▼")), accountPickerButton_->setTitleColor(Qt::darkGray);
    accountPickerButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { showPicker(AccountPicker); }, this);
    accountField_->setRightViewMode(axp::TextFieldViewMode::Always);
    accountField_->setRightView(accountPickerButton_);

    openAccountBanner_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(10, 0, w - 20, (w - 20) * 320 / 1380), this);
    openAccountBanner_->setTag(OpenAccountLink);
    if (const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("fast_open_account")); !img.isNull())
        openAccountBanner_->setBackgroundImage(img);
    else
        openAccountBanner_->setTitle(QStringLiteral("预约开户")), openAccountBanner_->setTitleColor(QColor(0x37, 0x37, 0x37));
    auto linkButton = [this](const axp::Rect& r, int tag, const QString& title) {
        auto* b = new axp::Button(axp::ButtonType::Custom, r, this);
        b->setTag(tag);
        b->setTitle(title);
        b->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#373737")));
        if (const axp::Image img = AxConfigrationHelpers::getImgFile(QStringLiteral("btn_queding")); !img.isNull())
            b->setBackgroundImage(img);
        return b;
    };
    hotlineButton_ = linkButton(axp::Rect(w - 150, 15, 144, 30), HotlineLink,
                                QStringLiteral("服务热线:") + configText("trade_firm_hotline"));
    helpButton_ = linkButton(axp::Rect((w - 144) / 2, 150, 144, 30), HelpLink, QStringLiteral("使用帮助"));
    for (axp::Button* b : {openAccountBanner_, hotlineButton_, helpButton_})
        b->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control* c) { openLink(LinkTag(c->tag())); }, this);

    keyboard_ = new AxKeyBoardForDunm(axp::Rect(0, frame.height() - 217, w, 217), this);
    keyboard_->setDelegate(this);
    drawCode();
    layoutChange(0);
}

void AxTradeLoginPageForDunm::setFrame(const axp::Rect& frame)
{
    AxViewPage::setFrame(frame);
    if (keyboard_)
        keyboard_->setFrame(axp::Rect(0, frame.height() - 217, frame.width(), 217));
}

AxTradeLoginPageForDunm::~AxTradeLoginPageForDunm()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_)
        sheet_->disMissView();
}

QString AxTradeLoginPageForDunm::lockText(std::int64_t seconds)
{
    if (seconds == 86400)
        return QStringLiteral("1天");
    if (seconds == 7200)
        return QStringLiteral("2小时");
    return axp::fixedText(double(seconds / 60), 0) + QStringLiteral("分钟");
}

std::int64_t AxTradeLoginPageForDunm::lockSeconds(const QString& row)
{
    if (row.endsWith(QStringLiteral("分钟")))
        return axp::leadingInteger(row) * 60;
    if (row == QStringLiteral("2小时"))
        return 7200;
    if (row == QStringLiteral("1天"))
        return 86400;
    return 0;
}

void AxTradeLoginPageForDunm::setTradeTypeSeg(const QString& name)
{
    tradeTypeField_->setText(name);
    tradeTypeFixed_ = true;
}

void AxTradeLoginPageForDunm::layoutChange(int state)
{
    currentType_ = state;
    const bool second = state == 2;
    accountField_->setHidden(second);
    passwordField_->setHidden(second);
    codeButton_->setHidden(state != 1);
    validateField_->setHidden(state == 0);
    const qreal w = width();
    if (second) {
        validateField_->setSecureTextEntry(true);
        validateField_->setPlaceholder(QStringLiteral("请输入6位") + AxSysConfig::getTradeTypeText(AxSysConfig::tradeSafetyTypeOfInt(safetyType_)));
        validateField_->setFrame(safetyType_ == 6 ? axp::Rect(75, 86 - 34 + 38, w - 170, 32)
                                                  : axp::Rect(10, 86 - 34 + 38, w - 20, 32));
    } else {
        validateField_->setSecureTextEntry(false);
        validateField_->setPlaceholder(QStringLiteral("请输入验证码"));
        validateField_->setFrame(axp::Rect(10, 124, w - 90, 32));
    }
    if (state != 2) {
        const qreal lockY = state == 0 ? 129 : 167;
        lockRow_->setTop(lockY);
        remember_->setTop(lockY);
        loginButton_->setTop(lockY + 38);
        openAccountBanner_->setTop(loginButton_->top() + 64);
    }
    openAccountBanner_->setHidden(second);
    hotlineButton_->setHidden(!second);
    helpButton_->setHidden(!second);
    // Side by side under "登录", clear of the fields above and of the keyboard below.
    const qreal linksTop = loginButton_->bottom() + 15;
    helpButton_->setFrame(axp::Rect(10, linksTop, 144, 30));
    hotlineButton_->setFrame(axp::Rect(w - 154, linksTop, 144, 30));
}

axp::Button* AxTradeLoginPageForDunm::linkButton(LinkTag tag) const
{
    switch (tag) {
    case OpenAccountLink: return openAccountBanner_;
    case HotlineLink: return hotlineButton_;
    case HelpLink: return helpButton_;
    }
    return nullptr;
}

void AxTradeLoginPageForDunm::openLink(LinkTag tag)
{
    const QString site = configText("trade_firm_web_site");
    switch (tag) {
    case OpenAccountLink:
        AxTradeLoginLinks::openWebPage(AxTradeLoginLinks::siteAddress(site, QStringLiteral("/wzweb/preopen/index.action")),
                                       QStringLiteral("预约开户"));
        return;
    case HelpLink:
        AxTradeLoginLinks::openWebPage(
            AxTradeLoginLinks::siteAddress(site, QStringLiteral("/wzweb/dynamicPass/toDynamicPassMain.action")),
            QStringLiteral("使用帮助"));
        return;
    case HotlineLink: {
        // Only a telephone number is dialled: digits, with "-" or a leading "+".
        const QString number = configText("trade_firm_hotline").trimmed();
        static const QRegularExpression phone(QStringLiteral("^\\+?[0-9][0-9-]*$"));
        if (!phone.match(number).hasMatch()) {
            qWarning() << "trade login: hotline refused, not a telephone number:" << number;
            return;
        }
        axp::Application::sharedApplication().openURL(QStringLiteral("tel://") + number);
        return;
    }
    }
}

void AxTradeLoginPageForDunm::drawCode()
{
    static const QString chars = QStringLiteral("abcdefghjkmnpqrstuvwxyz23456789");
    QString c;
    for (int i = 0; i < 4; ++i)
        c += chars.at(int(QRandomGenerator::global()->bounded(int(chars.size()))));
    code_ = c.toLower();
    codeButton_->setTitle(code_);
}

QStringList AxTradeLoginPageForDunm::accountList() const
{
    const QString key = AxTradeRememberedAccounts::listKeyForTradeType(S::tradeType(tradeTypeField_->text()));
    return AxTradeRememberedAccounts::accountsOfList(AxConfigration::readConfigWithKey(key).toString());
}

void AxTradeLoginPageForDunm::loadTradeTypeInfo()
{
    if (!paramAccount_.isEmpty()) {
        const QStringList parts = paramAccount_.split(QLatin1Char('-'));
        if (parts.size() < 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
            return;
        setTradeTypeSeg(parts[0].trimmed());
        return;
    }
    S& s = S::sharedManager();
    if (s.appointTypeForLogin() != S::kAnyType) {
        setTradeTypeSeg(S::tradeTypeNameForType(s.appointTypeForLogin()));
        s.setAppointTypeForLogin(S::kAnyType);
        return;
    }
    if (!tradeTypeField_->text().isEmpty())
        return;
    const QString last = configText("trade_select_type");
    tradeTypeField_->setText(last.isEmpty() ? QStringLiteral("普通交易") : last);
}

void AxTradeLoginPageForDunm::loadAccountInfo()
{
    const QStringList list = accountList();
    if (configText("remember_account") != QStringLiteral("1"))
        return;
    remember_->setIsChecked(true);
    if (!paramAccount_.isEmpty()) {
        const QStringList parts = paramAccount_.split(QLatin1Char('-'));
        if (parts.size() < 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
            return;
        accountField_->setText(parts[1].trimmed() == QStringLiteral("null") ? QString() : parts[1].trimmed());
        paramAccount_.clear();
        return;
    }
    accountField_->setText(list.isEmpty() ? QString() : list.last());
}

void AxTradeLoginPageForDunm::componentWillDisplay()
{
    loadTradeTypeInfo();
    loadAccountInfo();
}

void AxTradeLoginPageForDunm::componentDidDisplay()
{
    passwordField_->setText(QString());
    AxTradeLoginService::loginPageDidDisplay();
}

void AxTradeLoginPageForDunm::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    AxTradeLoginService::loginPageDidDisappear();
}

int AxTradeLoginPageForDunm::validateInputFiledStatus() const
{
    if (currentType_ == 2)
        return validateField_->text().isEmpty() ? -6 : 0;
    if (accountField_->text().isEmpty())
        return -1;
    if (passwordField_->text().isEmpty())
        return -2;
    if (codeButton_->isHidden())
        return 0;
    if (validateField_->text().isEmpty())
        return -3;
    if (validateField_->text().toLower() != code_)
        return -4;
    return 0;
}

void AxTradeLoginPageForDunm::loginButtonPressed()
{
    if (editing_)
        editing_->resignFirstResponder();
    isNormalTrade_ = tradeTypeField_->text() != QStringLiteral("融资融券");
    static const QMap<int, QString> messages{{-6, QStringLiteral("请输入动态口令!")},
                                             {-1, QStringLiteral("请输入客户账号!")},
                                             {-2, QStringLiteral("请输入密码!")},
                                             {-3, QStringLiteral("请输入验证码!")},
                                             {-4, QStringLiteral("验证码输入错误!")}};
    if (const int code = validateInputFiledStatus()) {
        AxConfigrationHelpers::MessageBox(messages.value(code));
        return;
    }
    if (!AxNetworkController::isNetWorkReachable()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("未检测到可用网络,请检查网络是否畅通"));
        return;
    }
    L::EditionLogin login;
    login.margin = !isNormalTrade_;
    login.option = tradeTypeField_->text() == QStringLiteral("股票期权");
    login.secondStep = currentType_ == 2;
    login.safetyType = safetyType_;
    login.account = accountField_->text();
    login.password = passwordField_->text();
    login.secondField = validateField_->text();
    auto packet = L::buildEditionLoginPacket(login);
    // The renewal of the token sends the password step again: a one-time code is
    // never kept.
    login.secondStep = false;
    login.secondField.clear();
    cacheLoginPacket_ = L::buildEditionLoginPacket(login);
    loginButton_->setEnabled(false);
    AxNetEvent event(packet);
    event.setSenderId(kSender);
    AxNetworkController::sendRequest(event, this);
    S::sharedManager().closeSSLStatusTimer();
}

void AxTradeLoginPageForDunm::saveUserInformation()
{
    const bool on = remember_->isChecked();
    AxConfigration::writeConfigWithKey(QStringLiteral("remember_account"), on ? QStringLiteral("1") : QStringLiteral("0"));
    const QString name = tradeTypeField_->text();
    AxConfigration::writeConfigWithKey(QStringLiteral("trade_select_type"), name);
    const QString key = AxTradeRememberedAccounts::listKeyForTradeType(S::tradeType(name));
    AxConfigration::writeConfigWithKey(key, AxTradeRememberedAccounts::changeSaveAccountInfo(
                                                AxConfigration::readConfigWithKey(key).toString(), name,
                                                accountField_->text(), on));
}

bool AxTradeLoginPageForDunm::onNetResponse(AxNetEvent& event)
{
    loginButton_->setEnabled(true);
    if (event.getSenderId() != kSender)
        return true;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (verdict.success) {
        S::sharedManager().closeSSLStatusTimer();
        saveUserInformation();
        const AxByteData* body = event.getMessageBody();
        if (!body)
            return true;
        AxSecuLoginPacket a(AxFromStream{}, *body);
        const QString alert = a.getAlertInfo().value_or(QString());
        if (alert.isEmpty()) {
            parserLoginSuccessed(event);
            return true;
        }
        auto copy = std::make_shared<AxNetEvent>(event);
        auto* d = new DunmAlert;
        QPointer<AxTradeLoginPageForDunm> self(this);
        d->onDismiss = [self, copy, d](int index) {
            if (self && index == 0)
                self->parserLoginSuccessed(*copy);
            d->onDismiss = nullptr;
            axp::postToMain([d] { delete d; });
        };
        auto* v = new axp::AlertView(QStringLiteral("通知"), alert, d, QStringLiteral("确定"));
        v->setTag(296);
        v->show();
        return true;
    }
    if (verdict.errorNo == AxTradeAnswer::kErrNeedSafety && event.getReturnCode() == -1) {
        QString types;
        if (const AxByteData* body = event.getMessageBody()) {
            AxSecuLoginPacket a(AxFromStream{}, *body);
            types = a.getAuthProductType().value_or(QString());
        }
        safetyType_ = L::editionSafetyTypeOf(types);
        layoutChange(safetyType_ == 0 ? 0 : safetyType_ == 1 ? 1 : 2);
        return true;
    }
    if (verdict.errorNo == -63 && iErrorCount_ == 3 && codeButton_->isHidden()) {
        auto* d = new DunmAlert;
        QPointer<AxTradeLoginPageForDunm> self(this);
        d->onDismiss = [self, d](int index) {
            if (self && index == 0) {
                self->layoutChange(1);
                self->iErrorCount_ = 0;
            }
            d->onDismiss = nullptr;
            axp::postToMain([d] { delete d; });
        };
        (new axp::AlertView(QStringLiteral("提示"), QStringLiteral("密码输入错误已经超过3次!"), d, QStringLiteral("确认")))
            ->show();
    } else {
        if (verdict.errorNo == -63)
            ++iErrorCount_;
        AxConfigrationHelpers::MessageBox(verdict.errorInfo);
    }
    if (currentType_ != 2)
        passwordField_->setText(QString());
    validateField_->setText(QString());
    drawCode();
    return true;
}

void AxTradeLoginPageForDunm::parserLoginSuccessed(AxNetEvent& event)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!verdict.success || !body) {
        AxConfigrationHelpers::MessageBox(verdict.errorInfo);
        return;
    }
    AxSecuLoginPacket a(AxFromStream{}, *body);
    AxTradeLoginForm form;
    form.tradeType = isNormalTrade_ ? S::tradeType(tradeTypeField_->text()) : S::kMargin;
    form.tradeTypeName = isNormalTrade_ ? tradeTypeField_->text() : QStringLiteral("融资融券");
    form.account = accountField_->text();
    form.password = passwordField_->text();
    form.remember = remember_->isChecked();
    form.safetyType = currentType_ == 2 ? safetyType_ : 0;
    form.inputContent = isNormalTrade_ ? QStringLiteral("1") : QStringLiteral("6");
    auto record = L::recordOfLoginAnswer(a, form, form.tradeType, configText("etc_agreement_rights"));
    const QString key = form.tradeTypeName + QLatin1Char('-') + form.account;
    S& s = S::sharedManager();
    s.setCurrentTradeType(form.tradeType);
    s.setUserInfoModel(std::move(record), key, form.remember);
    s.setUserLoginPkt(key, cacheLoginPacket_);
    if (!isNormalTrade_) {
        AxConfigration::writeConfigWithKey(QStringLiteral("trade_margin_safety"),
                                           safetyType_ == 3 ? QStringLiteral("3")
                                           : safetyType_ == 2 ? QStringLiteral("2")
                                                              : QStringLiteral("0"));
        s.sendMarginStockAccountRequest();
    } else {
        s.sendStockAccountRequest();
    }
    s.redirectToTradePage();
}

axp::TextField* AxTradeLoginPageForDunm::editing() const { return editing_; }

bool AxTradeLoginPageForDunm::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field == tradeTypeField_) {
        if (!tradeTypeFixed_)
            axp::postToMain([this] { showPicker(TradeTypePicker); }, this);
        return false;
    }
    editing_ = field;
    loginButton_->setEnabled(true);
    return true;
}

void AxTradeLoginPageForDunm::keyBoardReturnValue(const QString& digit)
{
    if (axp::TextField* f = editing())
        f->insertText(digit);
}

void AxTradeLoginPageForDunm::keyBoarddelete()
{
    if (axp::TextField* f = editing())
        f->deleteBackward();
}

void AxTradeLoginPageForDunm::keyBoardClear() { S::sharedManager().navigator().back(); }

void AxTradeLoginPageForDunm::keyBoardReturn()
{
    axp::TextField* f = editing();
    if (f == accountField_) {
        passwordField_->becomeFirstResponder();
        editing_ = passwordField_;
    } else if (f == passwordField_ && !validateField_->isHidden()) {
        validateField_->becomeFirstResponder();
        editing_ = validateField_;
    } else {
        loginButtonPressed();
    }
}

void AxTradeLoginPageForDunm::showPicker(PickerTag tag)
{
    if (sheet_)
        return;
    QStringList rows;
    QString title, shown;
    switch (tag) {
    case TradeTypePicker: {
        rows << QStringLiteral("普通交易") << QStringLiteral("融资融券");
        if (AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-21-24")))
            rows << QStringLiteral("股票期权");
        title = QStringLiteral("选择交易类型"), shown = tradeTypeField_->text();
        break;
    }
    case AccountPicker:
        rows = accountList();
        if (rows.isEmpty()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("无历史账号记录!"));
            return;
        }
        title = QStringLiteral("选择账号"), shown = accountField_->text();
        break;
    case LockPicker:
        rows = kLockRows, title = QStringLiteral("选择交易锁定时长"), shown = lockValue_->text();
        break;
    }
    auto* picker = new AxPickerView(1);
    picker->setTag(tag);
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    picker->selectRow(std::max(0, int(rows.indexOf(shown))), 0, false);
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(title);
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
}

void AxTradeLoginPageForDunm::OnMultiSheetDidDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    if (!picker || !picker->dataSourceOne() || picker->currentrow() >= picker->dataSourceOne()->size())
        return;
    const QString chosen = picker->dataSourceOne()->value(int(picker->currentrow()));
    switch (picker->tag()) {
    case TradeTypePicker:
        tradeTypeField_->setText(chosen);
        if (!passwordField_->isHidden())
            passwordField_->setText(QString());
        loadAccountInfo();
        break;
    case AccountPicker:
        accountField_->setText(chosen);
        break;
    case LockPicker:
        lockValue_->setText(chosen);
        AxConfigration::writeConfigWithKey(QStringLiteral("trade_timeinterval"),
                                           axp::fixedText(double(lockSeconds(chosen)), 0));
        break;
    default: break;
    }
}

} // namespace ax
