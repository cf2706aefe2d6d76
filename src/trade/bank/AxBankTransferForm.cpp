#include "trade/bank/AxBankTransferForm.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/Secret.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "trade/bank/AxBankAccountList.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxAmountRule.h"
#include "widgets/form/AxFormConfirmation.h"
#include "widgets/form/AxTypingRule.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

namespace {

AxUserTradeInfoModels* bankFormSession() { return AxTradeConfigration::sharedManager().usermodels(); }

bool bankFormAmountIsNumber(const QString& t)
{
    for (const QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'\n'))
            return false;
    return true;
}

} // namespace

AxBankTransferForm::AxBankTransferForm(const axp::Rect& frame, int kind, AxBankBalancePoll::Policy policy,
                                       const QString& notification, Wording wording)
    : AxViewPage(frame), kind_(kind), notificationName_(notification), wording_(std::move(wording)),
      poll_(policy, [this](const QString& serial) { submitFlow(serial); })
{
    gate_.declare(kBankSender, [] {
        return AxFormKey{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    });
    gate_.declare(502, [this] { return bankKey(); }).clears([this] {
        // The balance of the bank left is not announced, nor asked again by its retry.
        poll_.stop();
        wipePending();
        if (retryAlert_)
            retryAlert_->dismissWithClickedButtonIndex(-1, false);
    });
    // A record answers for its serial: an enquiry that brought another serial makes it late.
    gate_.declare(501, [this] { return bankKey().with(AxFormKey::Code, poll_.serial()); });
    // What a transfer's confirmation is drawn for besides: its amount.
    gate_.watch([this] { return AxFormKey{{AxFormKey::Amount, amountField_ ? amountField_->text().trimmed() : QString()}}; });
}

AxFormKey AxBankTransferForm::bankKey() const
{
    AxFormKey k{{AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
    if (bankRow_ >= 0 && bankRow_ < banks_.size()) {
        const Bank& b = banks_[bankRow_];
        k.with(AxFormKey::Product, b.bankNo).with(AxFormKey::Market, b.moneyType).with(AxFormKey::Client, b.fundAccount);
    }
    return k;
}

void AxBankTransferForm::inputsChanged() { gate_.refresh(); }

void AxBankTransferForm::buildForm()
{
    const axp::Rect frame = this->frame();
    setMenuStatus(2);
    setPageCacheType(AxPageCacheNotKept);
    const std::optional<QString> back = AxConfigrationHelpers::valueOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc"));
    setBackgroundColor(back && !back->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*back) : QColor(0xf3, 0xf3, 0xf4));
    const qreal w = frame.width();
    auto row = [&](qreal y, const QString& hint, bool secure, const QString& placeholder, int group) {
        auto* l = new axp::Label(axp::Rect(12, y + 3, 68, 21), this);
        l->setBackgroundColor(Qt::transparent);
        l->setFont(axp::Font::systemFont(17));
        l->setText(hint);
        auto* f = new axp::TextField(axp::Rect(90, y, w - 100, 27), this);
        f->setBorderStyle(axp::TextBorderStyle::RoundedRect);
        f->setBackgroundColor(Qt::white);
        f->setDelegate(this);
        f->setPlaceholder(placeholder);
        if (secure) {
            f->setSecureTextEntry(true);
            f->setKeyboardType(4);
        }
        if (!placeholder.isEmpty())
            f->setClearsOnBeginEditing(true);
        if (group >= 0)
            rows_[group] = {l, f};
        return f;
    };
    bankField_ = row(18, QStringLiteral("存管银行"), false, QString(), -1);
    bankField_->setObjectName(QStringLiteral("bankField"));
    moneyField_ = row(78, QStringLiteral("转账币种"), false, QString(), -1);
    // The picker fields show their drop-down at the right end.
    for (axp::TextField* f : {bankField_, moneyField_}) {
        auto* arrow = new axp::ImageView(axp::Rect(f->frame().width() - 28, 0, 28, 27), f);
        arrow->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_accountbtn")));
    }
    passwordField_ = row(138, QStringLiteral("银行密码"), true, QStringLiteral("请输入银行密码"), 0);
    passwordField_->setObjectName(QStringLiteral("bankPassword"));
    fundPasswordField_ = row(198, QStringLiteral("资金密码"), true, QStringLiteral("请输入资金密码"), 1);
    fundPasswordField_->setObjectName(QStringLiteral("fundPassword"));
    if (kind_ != kBalance) {
        amountField_ = row(258, kind_ == kTransferIn ? QStringLiteral("转入金额") : QStringLiteral("转出金额"), false,
                           kind_ == kTransferIn ? QStringLiteral("请输入转入金额") : QStringLiteral("请输入转出金额"), 2);
        amountField_->setObjectName(QStringLiteral("amountField"));
        amountField_->setNumberInput(2);
        amountField_->addTarget(axp::ControlEventEditingChanged, [this](axp::Control*) { inputsChanged(); }, this);
    }
    const qreal bw = (w - 36) / 2;
    const std::optional<QString> colour = AxConfigrationHelpers::valueOfCSS(QStringLiteral("tradebtnfontcolor"), QStringLiteral("fc"));
    confirmBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(12, 0, bw, 30), this);
    confirmBtn_->setObjectName(QStringLiteral("bankSubmit"));
    confirmBtn_->setKeptAboveKeyboard(true);
    confirmBtn_->setTitle(QStringLiteral("提交"));
    confirmBtn_->setTitleColor(colour && !colour->isEmpty() ? AxConfigrationHelpers::uiColorFromString(*colour) : QColor(Qt::white));
    confirmBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_buy")));
    confirmBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { surebuttonPressed(); }, this);
    resetBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(bw + 24, 0, bw, 30), this);
    resetBtn_->setTitle(QStringLiteral("重置"));
    resetBtn_->setTitleColor(Qt::black);
    resetBtn_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("trade_btn_clear")));
    resetBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { resetbuttonPressed(); }, this);
    lockLabel_ = new axp::Label(axp::Rect(12, 0, w - 24, 30), this);
    lockLabel_->setTag(100);
    lockLabel_->setBackgroundColor(QColor(0xcc, 0xcc, 0xcc));
    lockLabel_->setTextAlignment(axp::TextAlignment::Center);
    lockLabel_->setText(QStringLiteral("正在获取银行数据,请耐心等待"));

    refreshData();
    passwordRows();
    const bool locked = !bankListReady();
    lockLabel_->setHidden(!locked);
    confirmBtn_->setEnabled(!locked);
    notification_ = QObject::connect(&AxTradeNotificationCenter::defaultCenter(), &AxTradeNotificationCenter::notified,
                                     this, [this](const QString& name, const QVariantMap&) {
                                         if (name == notificationName_) {
                                             refreshData();
                                             passwordRows();
                                         }
                                     });
}

AxBankTransferForm::~AxBankTransferForm()
{
    wipePending();
    wipeBalanceSent();
    QObject::disconnect(notification_);
    AxNetworkController::removeNetworkListener(this);
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

bool AxBankTransferForm::submitLocked() const { return !lockLabel_->isHidden(); }

void AxBankTransferForm::passwordRows()
{
    if (kind_ == kBalance)
        poll_.setRetries(AxConfigration::readConfigWithKey(QStringLiteral("bank_balance_retry")).toString() == QLatin1String("true") ? 1 : 0);
    const QString flags = bankRow_ < banks_.size() ? banks_[bankRow_].flags : QString();
    rows_pw_ = AxBankPasswordFlags::rowsFor(flags, kind_);
    layoutRows();
}

void AxBankTransferForm::layoutRows()
{
    qreal y = 138;
    const bool shown[] = {rows_pw_.bankPassword, rows_pw_.fundPassword, amountField_ != nullptr};
    for (int g = 0; g < 3; ++g) {
        for (axp::View* v : rows_[g]) {
            v->setHidden(!shown[g]);
            v->setFrame(axp::Rect(v->frame().x(), y + (qobject_cast<axp::Label*>(v) ? 3 : 0), v->frame().width(), v->frame().height()));
        }
        if (shown[g])
            y += 60;
    }
    for (axp::View* v : {static_cast<axp::View*>(confirmBtn_), static_cast<axp::View*>(resetBtn_), static_cast<axp::View*>(lockLabel_)})
        v->setFrame(axp::Rect(v->frame().x(), y, v->frame().width(), 30));
}

void AxBankTransferForm::refreshData()
{
    lockLabel_->setHidden(true);
    confirmBtn_->setEnabled(true);
    banks_ = banks();
    // A shorter list than before: the choice goes back to the first bank.
    if (bankRow_ >= banks_.size())
        bankRow_ = 0;
    bankField_->setText(bankRow_ < banks_.size() ? banks_[bankRow_].name : QString());
    moneyField_->setText(bankRow_ < banks_.size() ? banks_[bankRow_].moneyName : QString());
    inputsChanged();
}

QList<AxBankTransferForm::Bank> AxBankTransferForm::banks() const
{
    QList<Bank> out;
    const AxUserTradeInfoModels* r = bankFormSession();
    if (!r)
        return out;
    for (int i = 0; i < r->bankInfoArray.size(); ++i) {
        Bank b;
        b.name = r->bankInfoArray[i].value(QStringLiteral("name")).toString();
        b.bankNo = r->bankInfoArray[i].value(QStringLiteral("bankNo")).toString();
        b.moneyName = r->currencyInfoArray.value(i).value(QStringLiteral("name")).toString();
        b.moneyType = r->currencyInfoArray.value(i).value(QStringLiteral("keyId")).toString();
        b.flags = r->bankPasswordRequireArray.value(i).value(QStringLiteral("keyBankPasswordRequire")).toString();
        out << b;
    }
    return out;
}

bool AxBankTransferForm::bankListReady() const
{
    const AxUserTradeInfoModels* r = bankFormSession();
    return r && !r->bankPasswordRequireArray.isEmpty() &&
           !r->bankPasswordRequireArray.first().value(QStringLiteral("keyBankPasswordRequire")).toString().isEmpty();
}

std::optional<QString> AxBankTransferForm::takeBankList(const AxNetEvent& event, const QString& account)
{
    return AxBankAccountList::take(event, account, notificationName_);
}

void AxBankTransferForm::componentDidDisplay()
{
    if (!bankListReady()) {
        sendBankInfoQuery();
    } else {
        refreshData();
        passwordRows();
    }
}

void AxBankTransferForm::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    gate_.forgetAsked();
    poll_.stop();
    // No retry is offered once the page has gone: its passwords go too.
    wipePending();
    wipeBalanceSent();
}

void AxBankTransferForm::wipePending()
{
    axp::wipeSecret(pendingBalance_.bankPassword);
    axp::wipeSecret(pendingBalance_.fundPassword);
    pendingBalance_ = Values();
}

void AxBankTransferForm::sendBalance(const Values& v)
{
    // Kept until its answer came (a token renewal may send it again meanwhile).
    wipeBalanceSent();
    balanceSent_ = balanceRequest(v);
    if (!balanceSent_)
        return;
    AxNetEvent ev(balanceSent_);
    ev.setSenderId(502);
    balanceEvent_ = ev.getEventID();
    gate_.send(ev, 502, this);
}

void AxBankTransferForm::wipeBalanceSent()
{
    if (balanceSent_)
        balanceSent_->wipeTypedSecrets();
    balanceSent_.reset();
}

void AxBankTransferForm::sendBankInfoQuery()
{
    const std::shared_ptr<AxTablePacket> p = bankListRequest();
    if (!p)
        return;
    lockLabel_->setText(QStringLiteral("正在获取银行数据,请耐心等待"));
    AxNetEvent ev(p);
    ev.setSenderId(kBankSender);
    bankAccount_ = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    gate_.send(ev, kBankSender, this);
}

void AxBankTransferForm::bankListFailed(const QString& text)
{
    // The form stays locked until the list came; the customer may ask again.
    lockLabel_->setText(QStringLiteral("获取银行数据失败"));
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, this, QString(), {QStringLiteral("重试"), QStringLiteral("取消")});
    alert->setTag(kBankRetryTag);
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

// --- pickers --------------------------------------------------------------------------------

bool AxBankTransferForm::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != bankField_ && field != moneyField_)
        return true;
    const int type = field == bankField_ ? 1 : 2;
    endEditing(true);
    axp::postToMain([this, type] { showPicker(type); }, this);
    return false;
}

QString AxBankTransferForm::moneyOf(int row) const
{
    return row >= 0 && row < banks_.size() ? banks_[row].moneyName : QString();
}

void AxBankTransferForm::showPicker(int type)
{
    if (sheet_)
        return;
    pickerType_ = type;
    QStringList rows;
    if (type == 1)
        for (const Bank& b : banks_)
            rows << b.name;
    else
        rows << moneyOf(bankRow_);
    auto* picker = new AxPickerView(1);
    picker->setDataSourceOne(rows);
    picker->reloadAllComponents();
    picker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetTitle(type == 1 ? QStringLiteral("存管银行") : QStringLiteral("货币类型"));
    sheet->setSheetDelegate(this);
    sheet_ = sheet;
    sheet->show();
    picker->selectRow(type == 1 ? bankRow_ : 0, 0, false);
}

bool AxBankTransferForm::onSheetDidDone()
{
    const int row = picker_ ? int(picker_->currentrow()) : 0;
    if (pickerType_ == 2) {
        if (moneyOf(bankRow_).isEmpty())
            AxConfigrationHelpers::MessageBox(QStringLiteral("您没有银证转账相关币种"));
        else
            moneyField_->setText(moneyOf(bankRow_));
        return true;
    }
    if (banks_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("您没有银证转账相关银行"));
        return true;
    }
    chooseBank(row);
    return true;
}

void AxBankTransferForm::chooseBank(int row)
{
    if (row < 0 || row >= banks_.size() || row == bankRow_)
        return;
    bankRow_ = row;
    bankField_->setText(banks_[row].name);
    moneyField_->setText(moneyOf(row));
    passwordRows();
    inputsChanged();
}

// --- submission -----------------------------------------------------------------------------

QString AxBankTransferForm::checkInput() const
{
    if (bankField_->text().isEmpty())
        return QStringLiteral("存管银行获取失败，请刷新页面");
    if (moneyField_->text().isEmpty())
        return QStringLiteral("转账币种获取失败，请刷新页面");
    const bool bankPasswordMissing = rows_pw_.bankPassword && passwordField_->text().isEmpty();
    const bool fundPasswordMissing = rows_pw_.fundPassword && fundPasswordField_->text().isEmpty();
    if (!wording_.amountFirstNamedPasswords && (bankPasswordMissing || fundPasswordMissing))
        return QStringLiteral("请输入密码！");
    if (amountField_) {
        const QString amount = amountField_->text();
        if (amount.isEmpty())
            return QStringLiteral("请输入金额！");
        if (!bankFormAmountIsNumber(amount))
            return wording_.badAmount;
        // A transfer of nothing ("0", ".") is no transfer: refused before any request.
        const AxAmount read = axReadAmount(amount, 2);
        if (read.kind == AxAmount::Malformed)
            return wording_.badAmount;
        if (read.kind != AxAmount::Valid)
            return QStringLiteral("金额不能为0或空，请确认并重新输入");
    }
    if (bankPasswordMissing)
        return QStringLiteral("请输入银行密码！");
    if (fundPasswordMissing)
        return QStringLiteral("请输入资金密码！");
    return QString();
}

AxBankTransferForm::Values AxBankTransferForm::formValues() const
{
    Values v;
    if (bankRow_ < banks_.size()) {
        v.moneyType = banks_[bankRow_].moneyType;
        v.bankNo = banks_[bankRow_].bankNo;
        v.fundAccount = banks_[bankRow_].fundAccount;
    }
    if (rows_pw_.bankPassword)
        v.bankPassword = passwordField_->text();
    if (rows_pw_.fundPassword)
        v.fundPassword = fundPasswordField_->text();
    return v;
}

void AxBankTransferForm::surebuttonPressed()
{
    endEditing(true);
    if (submitLocked())
        return;
    // A second tap: the transfer is being confirmed or is out (and the customer is told so).
    if (kind_ != kBalance && AxMoneyLifecycle::sharedManager().isBusyOnTap(this))
        return;
    if (const QString problem = checkInput(); !problem.isEmpty()) {
        AxConfigrationHelpers::MessageBox(problem);
        return;
    }
    const Values v = formValues();
    if (kind_ == kBalance) {
        submitBalance(v);
        resetbuttonPressed();
        return;
    }
    // A transfer keeps its bank and amount through its confirmation and until the counter
    // took it: a transfer cancelled at its confirmation, refused, or not found ("可重新提交")
    // is there to send again (its passwords typed again once it went).
    submitTransfer(v);
}

void AxBankTransferForm::resetbuttonPressed()
{
    if (amountField_)
        amountField_->setText(QString());
    // The request sent keeps copies of its own: the fields' texts are done with.
    passwordField_->clearSecret();
    fundPasswordField_->clearSecret();
}

void AxBankTransferForm::submitTransfer(const Values& v)
{
    const std::shared_ptr<AxTablePacket> p =
        transferRequest(v, kind_ == kTransferIn ? QStringLiteral("1") : QStringLiteral("2"),
                        amountField_->text().trimmed());
    AxMoneyContext context;
    context.security = v.bankNo;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // Money moves on "确定" of the transfer's own confirmation, never on "提交" alone: the
    // bank, currency and amount it carries (the passwords it carries are never shown).
    const bool in = kind_ == kTransferIn;
    context.shown.insert(QStringLiteral("transfer_direction"), in ? QStringLiteral("银行转证券") : QStringLiteral("证券转银行"));
    context.shown.insert(QStringLiteral("bank_no"), bankField_->text());
    context.shown.insert(QStringLiteral("money_type"), moneyField_->text());
    gate_.refresh();
    gate_.stamp(context);
    auto request = std::make_unique<AxMoneyRequest>(p, context);
    const AxMoneyRequest& r = *request;
    AxMoneyConfirmation c;
    c.message = AxFormConfirmation::text({{QStringLiteral("转账方向"), QStringLiteral("transfer_direction")},
                                          {QStringLiteral("存管银行"), QStringLiteral("bank_no")},
                                          {QStringLiteral("转账币种"), QStringLiteral("money_type")},
                                          {in ? QStringLiteral("转入金额") : QStringLiteral("转出金额"), QStringLiteral("occur_balance")}},
                                         [&r](const QString& key) { return r.context().shown.value(key, r.value(key)); });
    // On "确定" the request goes with its own copies: the fields' passwords are done with
    // (the bank and the amount stay for a transfer to send again).
    c.gate = [form = QPointer<AxBankTransferForm>(this)](std::function<void()> proceed, std::function<void()>) {
        if (form) {
            form->passwordField_->clearSecret();
            form->fundPasswordField_->clearSecret();
        }
        proceed();
    };
    gate_.confirm(std::move(request), std::move(c));
}

void AxBankTransferForm::submitBalance(const Values& v)
{
    wipePending();
    pendingBalance_ = v;
    pendingBalance_.bankPassword = axp::ownedSecretCopy(v.bankPassword);
    pendingBalance_.fundPassword = axp::ownedSecretCopy(v.fundPassword);
    poll_.begin(poll_.retriesLeft());
    sendBalance(v);
}

bool AxBankTransferForm::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (o.placed())
        resetbuttonPressed(); // done with: the amount and the passwords go
    if (isHidden() || !window())
        return false;
    AxMoneyLifecycle::notify(o); // the business's words
    return true;
}

void AxBankTransferForm::submitFlow(const QString& serial)
{
    // The record of the serial of the latest enquiry only.
    if (serial != poll_.serial())
        return;
    if (const std::shared_ptr<AxTablePacket> p = flowRequest(serial)) {
        AxNetEvent ev(p);
        ev.setSenderId(501);
        gate_.send(ev, 501, this);
    }
}

void AxBankTransferForm::showRetry(const QString& text)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, this, QString(), {QStringLiteral("重试"), QStringLiteral("取消")});
    alert->setTag(kRetryTag);
    alert->show();
    if (!alert->isVisible())
        delete alert;
    else
        retryAlert_ = alert;
}

void AxBankTransferForm::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert->tag() == kBankRetryTag) {
        if (index == 0)
            sendBankInfoQuery();
        return;
    }
    if (alert->tag() != kRetryTag)
        return;
    if (index != 0) {
        wipePending(); // no retry: the passwords are not kept
        return;
    }
    // The retry asks again with what the customer sent, not with the emptied form; the
    // passwords go once it has gone.
    if (!poll_.serial().isEmpty()) {
        submitFlow(poll_.serial());
    } else {
        const Values v = pendingBalance_;
        if ((rows_pw_.bankPassword && v.bankPassword.isEmpty()) || (rows_pw_.fundPassword && v.fundPassword.isEmpty())) {
            // Asked again after a retry: the customer types the passwords anew.
            AxConfigrationHelpers::MessageBox(QStringLiteral("请输入密码！"));
            return;
        }
        // The request sent holds the passwords now, until its answer.
        sendBalance(v);
        pendingBalance_ = Values();
        return;
    }
    wipePending();
}

bool AxBankTransferForm::onNetResponse(AxNetEvent& event)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const int sender = event.getSenderId();
    if (sender == 502 && event.getEventID() == balanceEvent_) {
        wipeBalanceSent(); // answered: its passwords are done with
        balanceEvent_ = 0;
    }
    // Only the latest of each, for the account, bank and serial it was asked for.
    if (!gate_.take(event))
        return true;
    if (sender == kBankSender) {
        // Stores the lists (for the account that asked) and posts the form's notification, on
        // which this page refreshes; a failure says why and offers to ask again.
        if (const std::optional<QString> failure = takeBankList(event, bankAccount_))
            bankListFailed(*failure);
        return true;
    }
    if (!verdict.success) {
        if (sender == 502 || sender == 501)
            wipePending();
        AxConfigrationHelpers::MessageBox(verdict.errorInfo);
        return true;
    }
    const AxByteData* body = event.getMessageBody();
    const AxByteData empty;
    AxTablePacket answer(AxFromStream{}, body ? *body : empty);
    if (sender == 502) {
        const AxBankBalancePoll::Result r = poll_.balanceAnswered(answer);
        // The flow of a serial needs no password: nothing of them is kept for it.
        if (r.outcome != AxBankBalancePoll::Outcome::Failed)
            wipePending();
        if (r.outcome == AxBankBalancePoll::Outcome::Failed)
            showRetry(QStringLiteral("余额和流水单号查询失败."));
        else if (r.outcome == AxBankBalancePoll::Outcome::Balance)
            AxConfigrationHelpers::MessageBox(wording_.balance +
                                              (wording_.balanceAsItCame ? r.balance : axp::fixedText(axp::leadingDouble(r.balance), 2)) +
                                              wording_.balanceEnd);
    } else if (sender == 501) {
        const AxBankBalancePoll::Result r = poll_.flowAnswered(answer);
        if (r.outcome == AxBankBalancePoll::Outcome::Balance) {
            wipePending();
            AxConfigrationHelpers::MessageBox(wording_.recordBalance + axp::fixedText(axp::leadingDouble(r.balance), 2));
        } else {
            const QString text = QStringLiteral("委托成功，请到转账流水界面查询，委托编号：") + poll_.serial();
            if (r.offerRetry)
                showRetry(text);
            else
                AxConfigrationHelpers::MessageBox(text);
        }
    }
    return true;
}

bool AxBankTransferForm::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                axp::TextRange range, const QString& text)
{
    // Money of the bank transfers: two places, no leading "." and no "00", 13 characters.
    static const AxNumberFilter filter(AxTypingRule::of(AxTypingKind::BankMoney));
    if (field != amountField_)
        return true;
    return filter.shouldChange(field, range, text);
}

bool AxBankTransferForm::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

} // namespace ax
