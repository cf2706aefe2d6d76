#include "trade/margin/pages/AxMarginTradeBankTransferPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxFunctionConfig.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/Secret.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/margin/pages/AxMarginFunctionListPages.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"

namespace ax {

AX_REGISTER_FACTORY(AxMarginTradeBankTransferPage, "createAxMarginTradeBankTransferPage:",
                    &AxMarginTradeBankTransferPage::createAxMarginTradeBankTransferPage);

namespace {

AxUserTradeInfoModels* session() { return AxTradeConfigration::sharedManager().usermodels(); }

bool isNumber(const QString& t)
{
    for (const QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'\n'))
            return false;
    return true;
}

} // namespace

QObject* AxMarginTradeBankTransferPage::createAxMarginTradeBankTransferPage(const QVariant& params)
{
    const QString name = params.toMap().value(QStringLiteral("transferName")).toString();
    const int kind = name == QLatin1String("transToBank") ? kTransferOut : name == QLatin1String("transTobalance") ? kBalance : kTransferIn;
    const char* const ids[] = {"1-21-6-1", "1-21-6-2", "1-21-6-4"};
    auto* page = new AxMarginTradeBankTransferPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()), kind);
    const bool known = name == QLatin1String("transToStock") || kind != kTransferIn;
    const QString title = known ? AxFunctionConfig::functionNameWithFunctionID(QString::fromLatin1(ids[kind])).value_or(QString())
                                : QString();
    static const char* const fallback[] = {"银行转证券", "证券转银行", "查询银行余额"};
    page->setTitle(title.isEmpty() && known ? QString::fromUtf8(fallback[kind]) : title);
    return page;
}

AxMarginTradeBankTransferPage::AxMarginTradeBankTransferPage(const axp::Rect& frame, int kind)
    : AxViewPage(frame), kind_(kind), poll_(AxBankBalancePoll::kCredit, [this](const QString& serial) { submitFlow(serial); })
{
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
    passwordField_ = row(138, QStringLiteral("银行密码"), true, QStringLiteral("请输入银行密码"), 0);
    passwordField_->setObjectName(QStringLiteral("bankPassword"));
    fundPasswordField_ = row(198, QStringLiteral("资金密码"), true, QStringLiteral("请输入资金密码"), 1);
    fundPasswordField_->setObjectName(QStringLiteral("fundPassword"));
    if (kind_ != kBalance) {
        amountField_ = row(258, kind_ == kTransferIn ? QStringLiteral("转入金额") : QStringLiteral("转出金额"), false,
                           kind_ == kTransferIn ? QStringLiteral("请输入转入金额") : QStringLiteral("请输入转出金额"), 2);
        amountField_->setObjectName(QStringLiteral("amountField"));
        amountField_->setNumberInput(2);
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

    passwordRows();
    refreshData();
    const AxUserTradeInfoModels* r = session();
    const bool locked = !r || r->bankPasswordRequireArray.isEmpty() ||
                        r->bankPasswordRequireArray.first().value(QStringLiteral("keyBankPasswordRequire")).toString().isEmpty();
    lockLabel_->setHidden(!locked);
    confirmBtn_->setEnabled(!locked);
    notification_ = QObject::connect(&AxTradeNotificationCenter::defaultCenter(), &AxTradeNotificationCenter::notified,
                                     this, [this](const QString& name, const QVariantMap&) {
                                         if (name == QLatin1String("MarginGetPassword"))
                                             refreshData();
                                     });
}

AxMarginTradeBankTransferPage::~AxMarginTradeBankTransferPage()
{
    wipePending();
    QObject::disconnect(notification_);
    AxNetworkController::removeNetworkListener(this);
    if (sheet_) {
        sheet_->setSheetDelegate(nullptr);
        sheet_->disMissView();
    }
}

bool AxMarginTradeBankTransferPage::submitLocked() const { return !lockLabel_->isHidden(); }

void AxMarginTradeBankTransferPage::passwordRows()
{
    if (kind_ == kBalance)
        poll_.setRetries(AxConfigration::readConfigWithKey(QStringLiteral("bank_balance_retry")).toString() == QLatin1String("true") ? 1 : 0);
    QString flags;
    if (const AxUserTradeInfoModels* r = session(); r && bankRow_ < r->bankPasswordRequireArray.size())
        flags = r->bankPasswordRequireArray[bankRow_].value(QStringLiteral("keyBankPasswordRequire")).toString();
    rows_pw_ = AxBankPasswordFlags::rowsFor(flags, kind_);
    layoutRows();
}

void AxMarginTradeBankTransferPage::layoutRows()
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

void AxMarginTradeBankTransferPage::refreshData()
{
    lockLabel_->setHidden(true);
    confirmBtn_->setEnabled(true);
    banks_.clear();
    moneys_.clear();
    if (const AxUserTradeInfoModels* r = session()) {
        for (const QVariantMap& b : r->bankInfoArray)
            banks_ << b.value(QStringLiteral("name")).toString();
        for (const QVariantMap& m : r->currencyInfoArray)
            moneys_ << m.value(QStringLiteral("name")).toString();
    }
    if (bankRow_ >= banks_.size())
        bankRow_ = 0;
    bankField_->setText(banks_.value(bankRow_));
    moneyField_->setText(moneys_.value(bankRow_));
}

void AxMarginTradeBankTransferPage::componentDidDisplay()
{
    const AxUserTradeInfoModels* r = session();
    if (!r || r->bankPasswordRequireArray.isEmpty())
        sendBankInfoQuery();
    else
        refreshData();
}

void AxMarginTradeBankTransferPage::componentDidDisappear()
{
    AxNetworkController::removeNetworkListener(this);
    bankEvent_ = 0;
    poll_.stop();
    // No retry is offered once the page has gone: its passwords go too.
    wipePending();
}

void AxMarginTradeBankTransferPage::wipePending()
{
    axp::wipeSecret(pendingBalance_.bankPassword);
    axp::wipeSecret(pendingBalance_.fundPassword);
    pendingBalance_ = Values();
}

void AxMarginTradeBankTransferPage::send(const std::shared_ptr<AxTablePacket>& p, int sender)
{
    AxNetEvent ev(p);
    ev.setSenderId(sender);
    AxNetworkController::sendRequest(ev, this);
}

void AxMarginTradeBankTransferPage::sendBankInfoQuery()
{
    const AxUserTradeInfoModels* r = session();
    if (!r)
        return;
    auto p = axMarginStamped<AxMarginBankAccountQuery>();
    p->setFundAccount(r->account);
    p->setPassword(r->password);
    p->setMoneyType(QString());
    p->setBankNo(QString());
    lockLabel_->setText(QStringLiteral("正在获取银行数据,请耐心等待"));
    AxNetEvent ev(p);
    ev.setSenderId(kBankSender);
    bankEvent_ = ev.getEventID();
    bankAccount_ = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    AxNetworkController::sendRequest(ev, this);
}

void AxMarginTradeBankTransferPage::bankListFailed(const QString& text)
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

bool AxMarginTradeBankTransferPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    if (field != bankField_ && field != moneyField_)
        return true;
    const int type = field == bankField_ ? 1 : 2;
    endEditing(true);
    axp::postToMain([this, type] { showPicker(type); }, this);
    return false;
}

void AxMarginTradeBankTransferPage::showPicker(int type)
{
    if (sheet_)
        return;
    pickerType_ = type;
    const QStringList rows = type == 1 ? banks_ : QStringList{moneys_.value(bankRow_)};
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

bool AxMarginTradeBankTransferPage::onSheetDidDone()
{
    const int row = picker_ ? int(picker_->currentrow()) : 0;
    if (pickerType_ == 2) {
        if (moneys_.value(bankRow_).isEmpty())
            AxConfigrationHelpers::MessageBox(QStringLiteral("您没有银证转账相关币种"));
        else
            moneyField_->setText(moneys_.value(bankRow_));
        return true;
    }
    if (banks_.isEmpty()) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("您没有银证转账相关银行"));
        return true;
    }
    chooseBank(row);
    return true;
}

void AxMarginTradeBankTransferPage::chooseBank(int row)
{
    if (row < 0 || row >= banks_.size() || row == bankRow_)
        return;
    bankRow_ = row;
    bankField_->setText(banks_[row]);
    moneyField_->setText(moneys_.value(row));
    passwordRows();
}

// --- submission -----------------------------------------------------------------------------

QString AxMarginTradeBankTransferPage::checkInput() const
{
    if (bankField_->text().isEmpty())
        return QStringLiteral("存管银行获取失败，请刷新页面");
    if (moneyField_->text().isEmpty())
        return QStringLiteral("转账币种获取失败，请刷新页面");
    if ((rows_pw_.bankPassword && passwordField_->text().isEmpty()) || (rows_pw_.fundPassword && fundPasswordField_->text().isEmpty()))
        return QStringLiteral("请输入密码！");
    if (amountField_) {
        const QString amount = amountField_->text();
        if (amount.isEmpty())
            return QStringLiteral("请输入金额！");
        if (!isNumber(amount))
            return QStringLiteral("输入的金额中包含非法字符，请重新输入");
        // A transfer of nothing is no transfer.
        if (axp::leadingDouble(amount) < 0.0001)
            return QStringLiteral("金额不能为0或空，请确认并重新输入");
    }
    return QString();
}

AxMarginTradeBankTransferPage::Values AxMarginTradeBankTransferPage::formValues() const
{
    Values v;
    if (const AxUserTradeInfoModels* r = session()) {
        v.moneyType = r->currencyInfoArray.value(bankRow_).value(QStringLiteral("keyId")).toString();
        v.bankNo = r->bankInfoArray.value(bankRow_).value(QStringLiteral("bankNo")).toString();
    }
    if (rows_pw_.bankPassword)
        v.bankPassword = passwordField_->text();
    if (rows_pw_.fundPassword)
        v.fundPassword = fundPasswordField_->text();
    return v;
}

void AxMarginTradeBankTransferPage::surebuttonPressed()
{
    endEditing(true);
    if (submitLocked())
        return;
    if (const QString problem = checkInput(); !problem.isEmpty()) {
        AxConfigrationHelpers::MessageBox(problem);
        return;
    }
    if (kind_ != kBalance && AxMoneyLifecycle::sharedManager().isBusy(this))
        return; // a second tap: the transfer is out
    const Values v = formValues();
    if (kind_ == kBalance)
        submitBalance(v);
    else
        submitTransfer(v);
    resetbuttonPressed();
}

void AxMarginTradeBankTransferPage::resetbuttonPressed()
{
    if (amountField_)
        amountField_->setText(QString());
    passwordField_->setText(QString());
    fundPasswordField_->setText(QString());
}

template <class P>
std::shared_ptr<P> AxMarginTradeBankTransferPage::bankRequest(const Values& v) const
{
    auto p = axMarginStamped<P>();
    if (const AxUserTradeInfoModels* r = session()) {
        p->setMoneyType(v.moneyType);
        p->setFundAccount(r->account);
        p->setPassword(r->password);
        p->setBranchNo(r->branchNo);
        p->setBankNo(v.bankNo);
    }
    AxBankPasswordFlags::applyPasswords(*p, rows_pw_, v.bankPassword, v.fundPassword);
    return p;
}

void AxMarginTradeBankTransferPage::submitTransfer(const Values& v)
{
    auto p = bankRequest<AxMarginBankTransferPacket>(v);
    p->setTransferDirection(kind_ == kTransferIn ? QStringLiteral("1") : QStringLiteral("2"));
    p->setOccurBalance(amountField_->text().trimmed());
    AxMoneyContext context;
    context.security = v.bankNo;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    // Sent as the page's "提交" confirms it; its outcome comes back here or as a notice.
    AxMoneyLifecycle::sharedManager().submit(std::make_unique<AxMoneyRequest>(p, context), this);
}

void AxMarginTradeBankTransferPage::submitBalance(const Values& v)
{
    wipePending();
    pendingBalance_ = v;
    pendingBalance_.bankPassword = axp::ownedSecretCopy(v.bankPassword);
    pendingBalance_.fundPassword = axp::ownedSecretCopy(v.fundPassword);
    poll_.begin(poll_.retriesLeft());
    send(bankRequest<AxMarginAccountBalanceQuery>(v), 502);
}

bool AxMarginTradeBankTransferPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    if (isHidden() || !window())
        return false;
    if (o.placed())
        AxConfigrationHelpers::MessageBox(o.number.isEmpty() ? QStringLiteral("转账委托请求已经提交")
                                                             : QStringLiteral("转账委托请求已经提交，流水号: ") + o.number);
    else
        AxConfigrationHelpers::MessageBox(AxMoneyLifecycle::noticeText(o));
    return true;
}

void AxMarginTradeBankTransferPage::submitFlow(const QString& serial)
{
    const AxUserTradeInfoModels* r = session();
    if (!r)
        return;
    auto p = axMarginStamped<AxMarginBankTransferQuery>();
    p->setBranchNo(r->branchNo);
    p->setFundAccount(r->account);
    p->setEntrustNo(serial);
    p->setRequestNum(QStringLiteral("1"));
    send(p, 501);
}

void AxMarginTradeBankTransferPage::showRetry(const QString& text)
{
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, this, QString(), {QStringLiteral("重试"), QStringLiteral("取消")});
    alert->setTag(kRetryTag);
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

void AxMarginTradeBankTransferPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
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
        send(bankRequest<AxMarginAccountBalanceQuery>(v), 502);
    }
    wipePending();
}

bool AxMarginTradeBankTransferPage::onNetResponse(AxNetEvent& event)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const int sender = event.getSenderId();
    if (sender == kBankSender) {
        if (event.getEventID() != bankEvent_)
            return true; // asked before the page last showed
        bankEvent_ = 0;
        // Stores the lists (for the account that asked) and posts "MarginGetPassword", on
        // which this page refreshes; a failure says why and offers to ask again.
        if (const std::optional<QString> failure = AxMarginTradeBankTransferListPage::takeBankAnswer(event, bankAccount_))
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
            AxConfigrationHelpers::MessageBox(QStringLiteral("余额:") + axp::fixedText(axp::leadingDouble(r.balance), 2));
    } else if (sender == 501) {
        const AxBankBalancePoll::Result r = poll_.flowAnswered(answer);
        if (r.outcome == AxBankBalancePoll::Outcome::Balance) {
            wipePending();
            AxConfigrationHelpers::MessageBox(QStringLiteral("余额:") + axp::fixedText(axp::leadingDouble(r.balance), 2));
        } else {
            const QString text = QStringLiteral("委托成功, 请到转账流水界面查询, 委托编号:") + poll_.serial();
            if (r.offerRetry)
                showRetry(text);
            else
                AxConfigrationHelpers::MessageBox(text);
        }
    }
    return true;
}

bool AxMarginTradeBankTransferPage::textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field,
                                                                                           axp::TextRange,
                                                                                           const QString& text)
{
    if (field != amountField_ || text.isEmpty())
        return true;
    for (const QChar c : text)
        if (!(c.isDigit() || c == u'.'))
            return false;
    const QString current = field->text();
    if (current.size() >= 13)
        return false;
    const QString next = current + text;
    if (next.startsWith(u'.') || next.count(u'.') > 1)
        return false;
    const int point = int(next.indexOf(u'.'));
    if (point > 0 && next.size() - point > 3)
        return false;
    if (current == QLatin1String("0") && text != QLatin1String("0") && text != QLatin1String(".")) {
        field->setText(text);
        return false;
    }
    if (current.startsWith(u'0') && !current.contains(u'.') && text.startsWith(u'0'))
        return false;
    return true;
}

bool AxMarginTradeBankTransferPage::textFieldShouldReturn(axp::TextField* field)
{
    field->resignFirstResponder();
    return true;
}

} // namespace ax
