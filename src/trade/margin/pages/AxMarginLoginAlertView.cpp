#include "trade/margin/pages/AxMarginLoginAlertView.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "trade/login/AxLoginFormParts.h"
#include "trade/margin/pages/AxMarginRepayment.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxTradeSessionPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/textfield/AxTextField.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginLoginAlertView, "autoLogin:", &AxMarginLoginAlertView::createForOTCLogin);

namespace {

const QString kPrompt = QStringLiteral("未登录普通柜台，请先登录");

AxUserTradeInfoModels* credit() { return AxTradeConfigration::sharedManager().usermodels(); }

bool vbak() { return configText("custumer_type_flag") == QLatin1String("vbak"); }

QString kindText(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("检验码");
    case 2: return QStringLiteral("通讯密码");
    case 3: return QStringLiteral("动态口令");
    default: return QStringLiteral("无验证");
    }
}

} // namespace

AxMarginLoginAlertView::AxMarginLoginAlertView() : axp::View(axp::Rect(axp::Point(0, 0), axp::Screen::main().bounds().size()))
{
    setObjectName(QStringLiteral("marginLoginAlertView"));
    setBackgroundColor(QColor(0, 0, 0, 128));
    for (int kind : {int(kLoginSender), int(kStockholderSender), int(kOTCLoginSender), int(kOTCAccountSender)})
        answers_.declare(kind, [this] {
            return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())},
                             {AxFormKey::Client, clientNO_}};
        });
    loadTradeSafetyType();
    buildForm();
}

AxMarginLoginAlertView::~AxMarginLoginAlertView()
{
    AxNetworkController::removeNetworkListener(this);
    if (sheet_)
        sheet_->disMissView();
    for (QPointer<axp::AlertView>* a : {&waitAlert_, &resultAlert_})
        if (*a) {
            (*a)->setDelegate(nullptr);
            (*a)->dismissWithClickedButtonIndex(-1, false);
        }
}

void AxMarginLoginAlertView::loadTradeSafetyType()
{
    safetyType_ = 0;
    const QString codes = configText("trade_margin_safety");
    for (const QString& c : codes.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (c.trimmed() == QLatin1String("2"))
            safeTypeArray_ << kindText(2);
        else if (c.trimmed() == QLatin1String("3"))
            safeTypeArray_ << kindText(3);
    }
    if (safeTypeArray_.isEmpty())
        return;
    safetyType_ = safeTypeArray_.first() == kindText(2) ? 2 : 3;
    if (safeTypeArray_.size() < 2)
        return;
    // Two kinds: the one of the last successful login, when it is the other.
    const QVariant last = AxConfigration::readConfigWithKey(QStringLiteral("trade_select_safety_alert"));
    if (last.isValid() && !last.toString().isEmpty() && last.toString().toInt() != safetyType_)
        safetyType_ = safetyType_ == 3 ? 2 : 3;
    if (!safeTypeArray_.contains(kindText(safetyType_))) {
        const int first = int(QStringList{kindText(0), kindText(1), kindText(2), kindText(3)}.indexOf(safeTypeArray_.first()));
        safetyType_ = first == 2 || first == 3 ? first : 2;
    }
}

bool AxMarginLoginAlertView::KindFieldLink::textFieldShouldBeginEditing(axp::TextField*)
{
    if (view)
        view->showSafeTypePickerView();
    return false;
}

void AxMarginLoginAlertView::showSafeTypePickerView()
{
    if (safeTypeArray_.size() < 2 || sheet_)
        return;
    endEditing(true);
    const int at = std::max(0, int(safeTypeArray_.indexOf(safeTypeField_ ? safeTypeField_->text() : QString())));
    sheet_ = AxLoginFormParts::showPicker(0, safeTypeArray_, at, QStringLiteral("选择安全验证类型"), this);
}

void AxMarginLoginAlertView::OnMultiSheetDidDone(axp::View* contentView)
{
    auto* picker = qobject_cast<AxPickerView*>(contentView);
    if (!picker || !picker->dataSourceOne() || !safeTypeField_ || !validateField_)
        return;
    const QStringList rows = *picker->dataSourceOne();
    const int row = int(picker->currentrow());
    if (row < 0 || row >= rows.size() || rows[row] == safeTypeField_->text())
        return;
    safeTypeField_->setText(rows[row]);
    safetyType_ = rows[row] == kindText(2) ? 2 : 3;
    // The verification row takes the new kind's words; what was typed for the other goes.
    validateLabel_->setText(kindText(safetyType_));
    validateField_->setPlaceholder(QStringLiteral("请输入") + kindText(safetyType_));
    validateField_->setText(QString());
}

void AxMarginLoginAlertView::buildForm()
{
    // Rows 38 high: the prompt, client number, password, the kind when two are offered, the
    // verification in force, buttons.
    const bool kindRow = safeTypeArray_.size() >= 2;
    const int rows = 4 + (kindRow ? 1 : 0) + (safetyType_ != 0 ? 1 : 0);
    form_ = new axp::View(axp::Rect(30, 70, 260, rows * 38 + 30), this);
    form_->setBackgroundColor(Qt::white);
    form_->setCornerRadius(5);
    form_->setBorderWidth(1);
    form_->setBorderColor(QColor(0xcc, 0xcc, 0xcc));
    double y = 12;
    lbErrorMsg_ = new axp::Label(axp::Rect(10, y, 240, 30), form_);
    lbErrorMsg_->setFont(axp::Font::boldSystemFont(16));
    lbErrorMsg_->setTextAlignment(axp::TextAlignment::Center);
    lbErrorMsg_->setText(kPrompt);
    y += 38;
    axp::Label* title = nullptr;
    auto row = [&](const QString& text, const QString& placeholder, bool secure) {
        auto* l = title = new axp::Label(axp::Rect(10, y, 70, 30), form_);
        l->setFont(axp::Font::systemFont(15));
        l->setText(text);
        auto* f = new AxTextField(axp::Rect(84, y, 166, 30), form_);
        f->setAxKeyboardType(secure ? AxKeyboardNumber : AxKeyboardLetters);
        f->setDelegate(axMarginEndsOnReturn());
        f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        f->setPlaceholder(placeholder);
        f->setSecureTextEntry(secure);
        f->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) {
            lbErrorMsg_->setTextColor(Qt::black);
            lbErrorMsg_->setText(kPrompt);
        }, this);
        y += 38;
        return f;
    };
    clientField_ = row(QStringLiteral("客户号"), QStringLiteral("请输入客户号"), false);
    clientField_->setObjectName(QStringLiteral("marginLoginClient"));
    passwordField_ = row(QStringLiteral("密  码"), QStringLiteral("请输入密码"), true);
    passwordField_->setObjectName(QStringLiteral("marginLoginPassword"));
    if (kindRow) {
        safeTypeField_ = row(QStringLiteral("验证类型"), QString(), false);
        safeTypeField_->setObjectName(QStringLiteral("marginLoginSafeType"));
        safeTypeField_->setText(kindText(safetyType_));
        kindLink_.view = this;
        safeTypeField_->setDelegate(&kindLink_);
        AxLoginFormParts::addDropButton(safeTypeField_, [this] { showSafeTypePickerView(); }, this);
    }
    if (safetyType_ != 0) {
        validateField_ = row(kindText(safetyType_), QStringLiteral("请输入") + kindText(safetyType_), true);
        validateField_->setObjectName(QStringLiteral("marginLoginValidate"));
        validateLabel_ = title;
    }
    for (int tag : {1, 2}) {
        auto* b = new axp::Button(axp::Rect(tag == 1 ? 40 : 148, y + 8, 72, 33), form_);
        b->setTag(tag);
        b->setTitle(tag == 1 ? QStringLiteral("取消") : QStringLiteral("确定"));
        const std::optional<QString> colour = AxConfigrationHelpers::valueOfCSS(QStringLiteral("actioncss"), QStringLiteral("fc"));
        b->setTitleColor(colour && !colour->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*colour) : QColor(Qt::white));
        b->setBackgroundColor(QColor(QStringLiteral("#c8161d")));
        b->setCornerRadius(4);
        b->addTarget(axp::ControlEventTouchUpInside, [this, tag](axp::Control*) { onInputViewButtonClicked(tag); }, this);
    }
}

void AxMarginLoginAlertView::autoLogin()
{
    isAutoLogin_ = true;
    clientNO_ = credit() ? credit()->clientID : QString();
    requestLogin();
}

QObject* AxMarginLoginAlertView::createForOTCLogin(const QVariant& param)
{
    const QVariantMap m = param.toMap();
    auto* view = new AxMarginLoginAlertView();
    view->setLoginDelegate(dynamic_cast<AxMarginLoginAlertViewDelegate*>(m.value(QStringLiteral("delegate")).value<QObject*>()));
    view->autoLogin(m.value(QStringLiteral("menuId")).toLongLong());
    return view;
}

void AxMarginLoginAlertView::autoLogin(std::int64_t menuId)
{
    isAutoLogin_ = true;
    clientNO_ = credit() ? credit()->clientID : QString();
    contentType_ = menuId;
    sendOTCLoginRequest();
}

void AxMarginLoginAlertView::displayLoginInputView()
{
    normalUsermodel_.reset();
    axp::Window* w = axp::Window::keyWindow();
    if (!w)
        return;
    removeFromSuperview();
    setFrame(axp::Rect(axp::Point(0, 0), w->frame().size()));
    w->addSubview(this);
    form_->setHidden(false);
    if (clientField_->text().isEmpty())
        clientField_->setText(credit() ? credit()->clientID : QString());
    if (clientField_->text().isEmpty())
        passwordField_->becomeFirstResponder();
    else if (validateField_ && validateField_->text().isEmpty())
        validateField_->becomeFirstResponder();
}

void AxMarginLoginAlertView::leave()
{
    if (sheet_)
        sheet_->disMissView();
    endEditing(true);
    removeFromSuperview();
}

void AxMarginLoginAlertView::showError(const QString& text, axp::TextField* focus)
{
    lbErrorMsg_->setTextColor(Qt::red);
    lbErrorMsg_->setText(text);
    if (focus)
        focus->becomeFirstResponder();
}

bool AxMarginLoginAlertView::checkLoginInput()
{
    if (clientField_->text().trimmed().isEmpty()) {
        showError(QStringLiteral("客户号不能为空"), clientField_);
        return false;
    }
    if (passwordField_->text().isEmpty() && !vbak()) {
        showError(QStringLiteral("密码不能为空"), passwordField_);
        return false;
    }
    if (safetyType_ != 0 && validateField_ && validateField_->text().isEmpty()) {
        showError(kindText(safetyType_) + QStringLiteral("不能为空"), validateField_);
        return false;
    }
    return true;
}

void AxMarginLoginAlertView::onInputViewButtonClicked(int tag)
{
    clientField_->resignFirstResponder();
    passwordField_->resignFirstResponder();
    if (tag == 1) {
        leave();
        axp::postToMain([d = delegate_] {
            if (AxMarginLoginAlertViewDelegate* p = d.get())
                p->loginFailed();
        });
        return;
    }
    if (!checkLoginInput())
        return;
    isAutoLogin_ = false;
    // The customer's own client number goes out, not the credit session's.
    clientNO_ = clientField_->text().trimmed();
    showAlert(waitAlert_, QStringLiteral("正在登录，请稍候......"), QStringLiteral("取消登录"));
    if (vbak())
        sendOTCLoginRequest();
    else
        requestLogin();
    form_->setHidden(true);
}

void AxMarginLoginAlertView::showAlert(QPointer<axp::AlertView>& slot, const QString& message, const QString& button)
{
    if (slot && slot->isVisible())
        return;
    auto* a = new axp::AlertView(QStringLiteral("提示信息"), message, this, QString(), {button});
    slot = a;
    a->show();
}

void AxMarginLoginAlertView::closeWaitAlert()
{
    if (waitAlert_ && waitAlert_->isVisible())
        waitAlert_->dismissWithClickedButtonIndex(1, false);
}

void AxMarginLoginAlertView::requestLogin()
{
    AxUserTradeInfoModels* c = credit();
    auto p = std::make_shared<AxSecuLoginPacket>();
    if (const QString station = configText("user_telephone"); !station.isEmpty())
        p->insertValue(station, QStringLiteral("op_station"));
    p->setOpEntrustWay(AxTradeConfigration::sharedManager().entrustWayForTradeType());
    p->setAccountContent(clientNO_);
    p->setPassword(!passwordField_->text().isEmpty() ? passwordField_->text() : c ? c->password : QString());
    p->setInputContent(QStringLiteral("6"));
    p->setContentType(QStringLiteral("0"));
    p->insertValue(configText("sys-clientver"), QStringLiteral("client_ver"));
    if (safetyType_ == 2 && !isAutoLogin_) {
        p->setEntrustSafety(QStringLiteral("2"));
        p->setCommpassWord(validateField_ ? validateField_->text() : QString());
        p->setCommPwd(validateField_ ? validateField_->text() : QString());
    } else if (safetyType_ == 3 && !isAutoLogin_) {
        p->setEntrustSafety(QStringLiteral("3"));
        p->setDynPwd(validateField_ ? validateField_->text() : QString());
    }
    AxNetEvent ev(p);
    ev.setSenderId(kLoginSender);
    answers_.send(ev, kLoginSender, this);
}

void AxMarginLoginAlertView::requestStockAccount()
{
    auto p = std::make_shared<AxStockholderQuery>();
    p->insertValue(AxTradeConfigration::sharedManager().entrustWayForTradeType(), QStringLiteral("op_entrust_way"));
    p->insertValue(normalUsermodel_->account, QStringLiteral("fund_account"));
    p->insertValue(normalUsermodel_->password, QStringLiteral("password"));
    p->insertValue(normalUsermodel_->branchNo, QStringLiteral("branch_no"));
    p->insertValue(normalUsermodel_->clientID, QStringLiteral("client_id"));
    p->insertValue(normalUsermodel_->sessionNo, QStringLiteral("SessionNo"));
    if (!normalUsermodel_->userCode.isEmpty())
        p->insertValue(normalUsermodel_->userCode, QStringLiteral("UserCode"));
    AxNetEvent ev(p);
    ev.setSenderId(kStockholderSender);
    answers_.send(ev, kStockholderSender, this);
}

bool AxMarginLoginAlertView::onNetResponse(AxNetEvent& event)
{
    if (!answers_.owns(event))
        return false;
    if (!answers_.take(event))
        return true;
    switch (event.getSenderId()) {
    case kLoginSender: responseForLogin(event); return true;
    case kStockholderSender: responseForStockAccount(event); return true;
    case kOTCLoginSender: responseForOTCLogin(event); return true;
    case kOTCAccountSender: responseForOTCAccounts(event); return true;
    default: return false;
    }
}

void AxMarginLoginAlertView::responseForLogin(AxNetEvent& event)
{
    const QList<AxMarginContractModel::Row> rows = axMarginAnswerRows(event);
    const AxMarginContractModel::Row row = rows.value(0);
    // A session needs its fund account and client number besides a clean answer.
    const bool ok = AxTradeAnswer::isSuccess(event) && !row.value(QStringLiteral("fund_account")).isEmpty() &&
                    !row.value(QStringLiteral("client_id")).isEmpty();
    if (!ok) {
        loginRefused();
        return;
    }
    AxConfigration::writeConfigWithKey(QStringLiteral("trade_select_safety_alert"), QString::number(safetyType_));
    auto m = std::make_shared<AxUserTradeInfoModels>();
    m->account = row.value(QStringLiteral("fund_account"));
    m->password = !passwordField_->text().isEmpty() ? passwordField_->text() : credit() ? credit()->password : QString();
    m->branchNo = row.value(QStringLiteral("branch_no"));
    m->clientID = row.value(QStringLiteral("client_id"));
    m->userCode = row.value(QStringLiteral("UserCode"));
    m->sessionNo = row.value(QStringLiteral("SessionNo"));
    m->userParam1 = row.value(QStringLiteral("UserParam1"));
    m->userParam2 = row.value(QStringLiteral("UserParam2"));
    m->userParam3 = row.value(QStringLiteral("UserParam3"));
    normalUsermodel_ = m;
    requestStockAccount();
}

void AxMarginLoginAlertView::loginRefused()
{
    closeWaitAlert();
    if (resultAlert_ && resultAlert_->isVisible())
        return;
    if (isAutoLogin_) {
        isAutoLogin_ = false;
        axp::postToMain([self = QPointer<AxMarginLoginAlertView>(this)] {
            if (self)
                self->displayLoginInputView();
        });
    } else {
        showAlert(resultAlert_, QStringLiteral("登录失败"), QStringLiteral("确定"));
    }
}

void AxMarginLoginAlertView::sendOTCLoginRequest()
{
    auto p = std::make_shared<AxTradeOTCLoginPacket>();
    if (AxUserTradeInfoModels* c = credit())
        c->setLoginInfoToPacket(*p);
    p->setClientId(clientNO_);
    AxNetEvent ev(p);
    ev.setSubSystemNo(5003);
    ev.setSenderId(kOTCLoginSender);
    answers_.send(ev, kOTCLoginSender, this);
}

void AxMarginLoginAlertView::sendOTCFundAccountQuery()
{
    // The OTC accounts query (10450); its family lives with the OTC products, a later
    // business, so the pop-up sends it as a plain request of the counter.
    auto p = std::make_shared<AxTradePacket>(10450);
    if (AxUserTradeInfoModels* c = credit())
        c->setLoginInfoToPacket(*p);
    p->insertValue(clientNO_, QStringLiteral("client_id"));
    AxNetEvent ev(p);
    ev.setSubSystemNo(5003);
    ev.setSenderId(kOTCAccountSender);
    answers_.send(ev, kOTCAccountSender, this);
}

void AxMarginLoginAlertView::responseForOTCLogin(AxNetEvent& event)
{
    if (!AxTradeAnswer::isSuccess(event)) {
        loginRefused();
        return;
    }
    const AxMarginContractModel::Row row = axMarginAnswerRows(event).value(0);
    if (AxUserTradeInfoModels* c = credit()) {
        c->userParam2 = row.value(QStringLiteral("UserParam2"));
        c->userParam3 = row.value(QStringLiteral("UserParam3"));
    }
    closeWaitAlert();
    isAutoLogin_ = false;
    leave();
    AxViewController::sharedManager().forwordWithMenuOnClick(std::uint64_t(contentType_));
    sendOTCFundAccountQuery();
}

void AxMarginLoginAlertView::responseForOTCAccounts(AxNetEvent& event)
{
    if (!AxTradeAnswer::isSuccess(event))
        return;
    AxUserTradeInfoModels* c = credit();
    if (!c)
        return;
    for (const AxMarginContractModel::Row& r : axMarginAnswerRows(event)) {
        QVariantMap entry;
        for (const char* key : {"secum_account", "trade_account", "ta_code", "stock_account"})
            entry.insert(QString::fromLatin1(key), r.value(QString::fromLatin1(key)));
        c->fundAccountArray << entry;
    }
}

void AxMarginLoginAlertView::responseForStockAccount(AxNetEvent& event)
{
    if (!normalUsermodel_)
        return;
    if (const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event); !v.success) {
        closeWaitAlert();
        const QString text = v.errorInfo.isEmpty() ? QStringLiteral("登录失败") : v.errorInfo;
        if (isAutoLogin_) {
            // The login by itself went, its stockholders did not: the form says why and
            // lets the customer log in again.
            isAutoLogin_ = false;
            axp::postToMain([self = QPointer<AxMarginLoginAlertView>(this), text] {
                if (!self)
                    return;
                self->displayLoginInputView();
                self->showError(text, nullptr);
            });
            return;
        }
        normalUsermodel_.reset();
        showAlert(resultAlert_, text, QStringLiteral("确定"));
        return;
    }
    for (const AxMarginContractModel::Row& r : axMarginAnswerRows(event)) {
        if (r.value(QStringLiteral("exchange_type")).trimmed().isEmpty())
            continue;
        auto a = std::make_unique<AxStockAccountModel>();
        a->exchangeType = r.value(QStringLiteral("exchange_type")).trimmed();
        a->stockAccount = r.value(QStringLiteral("stock_account"));
        a->seatNo = r.value(QStringLiteral("seat_no"));
        a->exchangeName = r.value(QStringLiteral("exchange_name"));
        a->fundAccount = r.value(QStringLiteral("fund_account"));
        a->mainFlag = r.value(QStringLiteral("main_flag"));
        a->holderkind = r.value(QStringLiteral("holder_kind"));
        normalUsermodel_->addAccountModel(std::move(a));
    }
    closeWaitAlert();
    const bool manual = !isAutoLogin_;
    isAutoLogin_ = false;
    AxTradeConfigration::sharedManager().bingCurrentTradeAccountModel(normalUsermodel_);
    if (manual) {
        // The customer sees the outcome; the delegate hears of it once, now.
        resultAlert_ = nullptr;
        showAlert(resultAlert_, QStringLiteral("登录成功"), QStringLiteral("确定"));
    }
    tellSuccess();
}

void AxMarginLoginAlertView::tellSuccess()
{
    if (told_)
        return;
    told_ = true;
    axp::postToMain([d = delegate_] {
        if (AxMarginLoginAlertViewDelegate* p = d.get())
            p->loginSuccess();
    });
}

void AxMarginLoginAlertView::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert == waitAlert_) {
        if (index == 0) {
            // "取消登录": no answer of that login reaches the pop-up.
            AxNetworkController::removeNetworkListener(this);
            displayLoginInputView();
        }
        return;
    }
    if (alert == resultAlert_) {
        if (alert->message() == QStringLiteral("登录成功"))
            leave();
        else if (!window())
            displayLoginInputView(); // the form was never on screen
        else
            form_->setHidden(false);
    }
}

} // namespace ax
