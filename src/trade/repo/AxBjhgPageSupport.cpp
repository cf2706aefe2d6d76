#include "trade/repo/AxBjhgPageSupport.h"

#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/Timer.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Text.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/query/AxTradeSearchTableCell.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QLoggingCategory>

namespace ax {

namespace {
// The product's date flags asked before a reservation or a change of its end.
constexpr int kDateFlags = 7700;

Q_LOGGING_CATEGORY(lcRepo, "ax.trade.repo")

QString text(const QVariantMap& m, const char* key) { return m.value(QString::fromLatin1(key)).toString(); }
bool has(const QVariantMap& m, const char* key) { return m.contains(QString::fromLatin1(key)); }
bool is(const QVariantMap& m, const char* key, const char* v) { return text(m, key) == QString::fromLatin1(v); }

// The columns named, each only when the row holds the key.
void fromRow(QList<std::pair<QString, QString>>& out, const QVariantMap& row, std::initializer_list<const char*> keys)
{
    for (const char* k : keys)
        if (has(row, k))
            out.append({QString::fromLatin1(k), text(row, k)});
}

QString withoutDashes(QString s) { return s.remove(QLatin1Char('-')); }

} // namespace

// --- the chooser ------------------------------------------------------------------------------

QString AxBjhgAlertView::nameOfTag(int tag)
{
    switch (tag) {
    case AheadCommit: return QStringLiteral("立即购回");
    case ReserveAhead: return QStringLiteral("预约购回");
    case CancelReserve: return QStringLiteral("取消预约");
    case Renew: return QStringLiteral("续约");
    case StopRenew: return QStringLiteral("终止");
    case ChangeRenew: return QStringLiteral("变更");
    case CancelEntrust: return QStringLiteral("撤单");
    case Close: return QStringLiteral("关闭");
    case CancelReserveShort: return QStringLiteral("撤销");
    case ReserveShort: return QStringLiteral("预约");
    default: return {};
    }
}

AxBjhgAlertView::AxBjhgAlertView(const QString& title, const QVariantMap& params)
    : axp::AlertView(title, QString(), nullptr, nameOfTag(Close)), params_(params)
{
    setDelegate(this);
    btnTags_ << Close;
    const QString postpone = text(params, "can_postpone_flag");
    auto renewals = [&] {
        if (postpone.contains(QLatin1Char('1')))
            btnTags_ << Renew;
        if (postpone.contains(QLatin1Char('3')))
            btnTags_ << StopRenew;
        if (postpone.contains(QLatin1Char('2')))
            btnTags_ << ChangeRenew;
    };
    const QString type = text(params, "business_type");
    if (type == QLatin1String("1")) {
        setTag(887);
        if (is(params, "advance_buy_flag", "1"))
            btnTags_ << AheadCommit;
        if (is(params, "appterm_flag", "1"))
            btnTags_ << ReserveAhead;
        if (!AxSysConfig::isCounterCorlane(0) || is(params, "prev_status", "4"))
            btnTags_ << CancelReserve;
    } else if (type == QLatin1String("2")) {
        setTag(888);
        renewals();
    } else if (type == QLatin1String("3")) {
        setTag(870);
        btnTags_ << ReserveShort;
    } else if (type == QLatin1String("4")) {
        setTag(889);
        renewals();
        if (!is(params, "cancel_flag", "0"))
            btnTags_ << CancelEntrust;
    } else if (type == QLatin1String("5")) {
        setTag(869);
        btnTags_ << CancelReserveShort;
    } else {
        qCDebug(lcRepo) << "BJHG alert businesstype error!";
    }
    for (int i = 1; i < btnTags_.size(); ++i)
        addButtonWithTitle(nameOfTag(btnTags_[i]));
    if (btnTags_.size() < 2) {
        setTitle(QStringLiteral("无可执行操作"));
        setMessage(QStringLiteral(" "));
    } else {
        setMessage(QStringLiteral("选择操作项或[关闭]终止操作"));
    }
}

void AxBjhgAlertView::alertViewClickedButtonAtIndex(axp::AlertView*, int index)
{
    if (index < 0 || index >= btnTags_.size())
        return;
    QVariantMap& p = params_;
    if (AxSysConfig::counterType() != 1 && !has(p, "entrust_date") && has(p, "init_date"))
        p.insert(QStringLiteral("entrust_date"), p.value(QStringLiteral("init_date")));
    AxBjhgPageSupport& s = AxBjhgPageSupport::sharedManager();
    const auto set = [&](const char* key, const char* v) { p.insert(QString::fromLatin1(key), QString::fromLatin1(v)); };
    switch (btnTags_[index]) {
    case AheadCommit: s.askConfirmToCommit(AxBjhgPageSupport::AheadCommit, p); break;
    case ReserveAhead:
    case ReserveShort:
        set("qrp_pre_type", "0");
        reservationAheadCommit(p);
        break;
    case CancelReserve:
    case CancelReserveShort:
        set("qrp_pre_type", "1");
        s.askConfirmToCommit(AxBjhgPageSupport::ReservationAhead, p);
        break;
    case Renew:
        set("qrp_change_type", "0");
        renewalChange(p);
        break;
    case StopRenew:
        set("qrp_change_type", "1");
        s.askConfirmToCommit(AxBjhgPageSupport::RenewalChange, p);
        break;
    case ChangeRenew:
        set("qrp_change_type", "2");
        renewalChange(p);
        break;
    case CancelEntrust: s.askConfirmToCommit(AxBjhgPageSupport::CancelEntrust, p); break;
    default: break;
    }
}

void AxBjhgAlertView::reservationAheadCommit(QVariantMap row)
{
    row.insert(QStringLiteral("op_type"), QStringLiteral("7705"));
    AxBjhgPageSupport::sharedManager().showApptermDateInput(row, AxBjhgPageSupport::ReservationAhead, [row](bool withDate) {
        if (!withDate) {
            AxBjhgPageSupport::sharedManager().askConfirmToCommit(AxBjhgPageSupport::ReservationAhead, row);
            return;
        }
        AxBjhgDateInputAlertPage& a = AxBjhgDateInputAlertPage::shareInstance();
        a.title = QStringLiteral("预约购回");
        a.params = row;
        a.message = QStringLiteral("请确认是否预约购回,并选择时间\n");
        a.tag = AxBjhgDateInputAlertPage::kReservationDate;
        a.show();
    });
}

void AxBjhgAlertView::renewalChange(QVariantMap row)
{
    const QString t = text(row, "qrp_change_type");
    const QString word = t == QLatin1String("0")   ? QStringLiteral("续约")
                         : t == QLatin1String("2") ? QStringLiteral("变更")
                                                   : QStringLiteral("调整");
    row.insert(QStringLiteral("op_type"), QStringLiteral("7706"));
    AxBjhgPageSupport::sharedManager().showApptermDateInput(row, AxBjhgPageSupport::RenewalChange, [row, word](bool withDate) {
        if (!withDate) {
            AxBjhgPageSupport::sharedManager().askConfirmToCommit(AxBjhgPageSupport::RenewalChange, row);
            return;
        }
        AxBjhgDateInputAlertPage& a = AxBjhgDateInputAlertPage::shareInstance();
        a.title = word;
        a.tag = AxBjhgDateInputAlertPage::kRenewalEndDate;
        a.params = row;
        a.message = QStringLiteral("请确认是否%1/请选择%1时间\n").arg(word);
        a.show();
    });
}

// --- the date alert ------------------------------------------------------------------------------

AxBjhgDateInputAlertPage& AxBjhgDateInputAlertPage::shareInstance()
{
    static AxBjhgDateInputAlertPage* page = new AxBjhgDateInputAlertPage(); // lives for the process
    return *page;
}

axp::TextField* AxBjhgDateInputAlertPage::focusTextField() const { return alert_ ? alert_->textFieldForInput() : nullptr; }

bool AxBjhgDateInputAlertPage::isShown() const { return alert_ && alert_->pInputAlertView(); }

void AxBjhgDateInputAlertPage::show()
{
    alert_.reset(); // an input alert still open gives way
    earliest_.reset();
    if (tag == kRenewalEndDate) {
        // A renewal moves the end past the contract's expiry: today would end it early.
        const QDate expiry = QDate::fromString(withoutDashes(text(params, "date_back")), QStringLiteral("yyyyMMdd"));
        if (expiry.isValid() && expiry >= axp::exchangeToday())
            earliest_ = expiry.addDays(1);
    }
    axp::View* window = axp::Window::keyWindow();
    if (!window)
        return;
    alert_ = std::make_unique<AxAlertViewManager>(title, message, this, QStringLiteral("取消"), QStringLiteral("确认"),
                                                  AxAlertViewManager::InputAlert);
    alert_->setViewTag(tag);
    alert_->showInSuperview(window);
    if (axp::TextField* f = focusTextField()) {
        f->setPlaceholder(QStringLiteral("预约日期"));
        f->setFont(axp::Font::systemFont(15));
        f->setTextAlignment(axp::TextAlignment::Center);
        f->setAdjustsFontSizeToFitWidth(true);
        f->setText(earliest_.value_or(axp::exchangeToday()).toString(QStringLiteral("yyyyMMdd")));
        f->setDelegate(this);
    }
}

bool AxBjhgDateInputAlertPage::textFieldShouldBeginEditing(axp::TextField* field)
{
    // A date is picked from the sheet, never typed.
    auto* picker = new axp::DatePicker(axp::Rect(0, 0, axp::Screen::main().width(), 216));
    picker->setDatePickerMode(axp::DatePickerMode::Date);
    const QDate shown = QDate::fromString(field ? field->text() : QString(), QStringLiteral("yyyyMMdd"));
    if (earliest_)
        picker->setMinimumDate(QDateTime(*earliest_, QTime(0, 0)));
    picker->setDate(QDateTime(shown.isValid() ? shown : earliest_.value_or(axp::exchangeToday()), QTime(0, 0)));
    picker_ = picker;
    auto* sheet = new AxPickerViewSheet(picker);
    sheet->setSheetDelegate(this);
    sheet->show();
    return false;
}

bool AxBjhgDateInputAlertPage::onSheetDidDone()
{
    if (axp::TextField* f = focusTextField(); f && picker_)
        f->setText(picker_->date().date().toString(QStringLiteral("yyyyMMdd")));
    return true;
}

void AxBjhgDateInputAlertPage::alertViewManagerClickedButtonAtIndex(AxAlertViewManager* manager, qint64 index)
{
    if (!manager || index != manager->otherButtonIndex())
        return;
    const QString date = focusTextField() ? focusTextField()->text() : QString();
    // The server judges the date.
    if (tag == kReservationDate) {
        params.insert(QStringLiteral("pre_date"), date);
        AxBjhgPageSupport::sharedManager().sendReservationAheadCommitRequest(params);
    } else if (tag == kRenewalEndDate) {
        params.insert(QStringLiteral("end_date"), date);
        AxBjhgPageSupport::sharedManager().sendRenewalChangeRequest(params);
    }
}

void AxBjhgDateInputAlertPage::resetForTesting()
{
    alert_.reset();
    earliest_.reset();
    params.clear();
    tag = 0;
}

// --- the support ------------------------------------------------------------------------------

AxBjhgPageSupport& AxBjhgPageSupport::sharedManager()
{
    static AxBjhgPageSupport* support = new AxBjhgPageSupport(); // lives for the process
    return *support;
}

AxBjhgPageSupport::AxBjhgPageSupport()
{
    // A repo list drawn anew under an open confirmation of one of its rows closes it.
    AxQueryRowActions::sharedManager().addBusinessObserver(this);
}

void AxBjhgPageSupport::show(axp::AlertView* alert)
{
    alerts_ << alert;
    alert->show();
}

namespace {

// The word of action `kind` in its question.
QString wordOf(int kind, const QVariantMap& row)
{
    switch (kind) {
    case AxBjhgPageSupport::CancelEntrust: return QStringLiteral("撤单");
    case AxBjhgPageSupport::AheadCommit: return QStringLiteral("立即购回");
    case AxBjhgPageSupport::ReservationAhead:
        return text(row, "qrp_pre_type").toInt() == 1 ? QStringLiteral("撤销 预约提前购回") : QStringLiteral("预约提前购回");
    case AxBjhgPageSupport::RenewalChange: {
        const QString t = text(row, "qrp_change_type");
        return t == QLatin1String("0")   ? QStringLiteral("续约")
               : t == QLatin1String("2") ? QStringLiteral("续约变更")
                                         : QStringLiteral("终止续约");
    }
    default: return {};
    }
}

std::unique_ptr<AxMoneyRequest> stampedRequest(int kind, const QVariantMap& row,
                                               const QList<std::pair<QString, QString>>& columns)
{
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    if (!account)
        return nullptr;
    auto packet = std::make_shared<AxTradePacket>(kind);
    packet->setSubSystemNo(103);
    packet->appendRow();
    account->setLoginInfoToPacket(*packet); // the session's fund account, password and branch
    for (const auto& [column, value] : columns)
        packet->insertValue(value, column);
    AxMoneyContext context;
    context.security = text(row, "stock_code");
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    auto r = std::make_unique<AxMoneyRequest>(packet, context);
    // The report names the kind and, for 7705 and 7706, the type the request carried.
    r->setTag(QVariantMap{{QStringLiteral("kind"), kind},
                          {QStringLiteral("qrp_pre_type"), text(row, "qrp_pre_type").toInt()},
                          {QStringLiteral("qrp_change_type"), text(row, "qrp_change_type").toInt()}});
    return r;
}

} // namespace

void AxBjhgPageSupport::askConfirmToCommit(int kind, const QVariantMap& row)
{
    const QString word = wordOf(kind, row);
    if (word.isEmpty())
        return;
    std::unique_ptr<AxMoneyRequest> request = requestOf(kind, row);
    if (!request)
        return;
    if (is(row, "ASK_FLAG", "0")) {
        submit(std::move(request));
        return;
    }
    // What is asked is the request made of the row now; "确定" sends that very request, and
    // the question names the contract and what it carries.
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("提示");
    confirmation.message = QStringLiteral("确定要[%1]吗?").arg(word);
    static const std::pair<const char*, const char*> kLines[] = {{"stock_code", "品种代码"},   {"entrust_no", "委托编号"},
                                                                 {"serial_no", "流水号"},     {"entrust_balance", "金额"},
                                                                 {"pre_date", "预约日期"},    {"end_date", "结束日期"}};
    for (const auto& [column, label] : kLines)
        if (const QString v = request->value(QString::fromLatin1(column)); !v.isEmpty())
            confirmation.message += QStringLiteral("\n%1:%2").arg(QString::fromUtf8(label), v);
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

bool AxBjhgPageSupport::submit(std::unique_ptr<AxMoneyRequest> request)
{
    AxMoneyLifecycle& lifecycle = AxMoneyLifecycle::sharedManager();
    if (!request || lifecycle.isBusyOnTap(this))
        return false;
    return lifecycle.submit(std::move(request), this);
}

void AxBjhgPageSupport::showApptermDateInput(const QVariantMap& row, int opType, std::function<void(bool)> then)
{
    // Asked without holding the interface: the action goes on when the answer comes. Only
    // this product's answer decides: a failed, missing or late one stops the action, never
    // the flag of an earlier product.
    if (dateThen_) {
        AxConfigrationHelpers::MessageBox(QStringLiteral("正在查询品种信息，请稍候"), QStringLiteral("提示"));
        return;
    }
    const AxUserTradeInfoModels* account = AxTradeConfigration::sharedManager().usermodels();
    auto packet = std::make_shared<AxTradePacket>(7700);
    packet->setSubSystemNo(103);
    packet->appendRow();
    if (account)
        account->setLoginInfoToPacket(*packet);
    packet->insertValue(text(row, "stock_code"), QStringLiteral("stock_code"));
    packet->insertValue(text(row, "exchange_type"), QStringLiteral("exchange_type"));
    AxNetEvent event(packet);
    dateOpType_ = opType;
    dateThen_ = std::move(then);
    dateProduct_ = text(row, "exchange_type") + QLatin1Char('/') + text(row, "stock_code");
    if (!dates_.declared(kDateFlags))
        dates_.declare(kDateFlags, [this] {
            return AxFormKey{{AxFormKey::Security, dateProduct_},
                             {AxFormKey::Mode, QString::number(dateOpType_)},
                             {AxFormKey::Account, AxTradeConfigration::sharedManager().currentAccount().value_or(QString())}};
        });
    dates_.asked(event, kDateFlags);
    if (!account || !AxNetworkController::sendRequest(event, this)) {
        dateCheckFailed(QString());
        return;
    }
    dateTimer_.start(kDateCheckWaitMs, false, [this] {
        AxNetworkController::removeNetworkListener(this);
        dateCheckFailed(QString());
    });
}

void AxBjhgPageSupport::dateCheckFailed(const QString& why)
{
    dateTimer_.invalidate();
    dates_.forgetAsked();
    dateOpType_ = 0;
    dateThen_ = {};
    AxConfigrationHelpers::MessageBox(why.isEmpty() ? QStringLiteral("查询品种信息失败，请稍后再试") : why,
                                      QStringLiteral("提示"));
}

std::unique_ptr<AxMoneyRequest> AxBjhgPageSupport::requestOf(int kind, const QVariantMap& row)
{
    switch (kind) {
    case CancelEntrust: return cancelEntrustRequest(row);
    case AheadCommit: return aheadCommitRequest(row);
    case ReservationAhead: return reservationAheadCommitRequest(row);
    case RenewalChange: return renewalChangeRequest(row);
    default: return nullptr;
    }
}

std::unique_ptr<AxMoneyRequest> AxBjhgPageSupport::cancelEntrustRequest(const QVariantMap& row)
{
    QList<std::pair<QString, QString>> c;
    fromRow(c, row, {"serial_no", "entrust_no", "exchange_type", "stock_account"});
    return stampedRequest(CancelEntrust, row, c);
}

std::unique_ptr<AxMoneyRequest> AxBjhgPageSupport::aheadCommitRequest(const QVariantMap& row)
{
    QList<std::pair<QString, QString>> c;
    fromRow(c, row, {"serial_no", "entrust_date", "exchange_type", "stock_account", "stock_code", "entrust_balance"});
    return stampedRequest(AheadCommit, row, c);
}

std::unique_ptr<AxMoneyRequest> AxBjhgPageSupport::reservationAheadCommitRequest(const QVariantMap& row)
{
    QList<std::pair<QString, QString>> c;
    fromRow(c, row, {"qrp_pre_type"});
    QString preDate = text(row, "pre_date");
    if (AxSysConfig::counterType() == 10 && !has(row, "pre_date"))
        preDate = text(row, "date_back");
    fromRow(c, row, {"serial_no", "entrust_date", "exchange_type", "stock_account", "stock_code"});
    c.append({QStringLiteral("pre_date"), preDate}); // always part of the request
    fromRow(c, row, {"entrust_balance"});
    return stampedRequest(ReservationAhead, row, c);
}

std::unique_ptr<AxMoneyRequest> AxBjhgPageSupport::renewalChangeRequest(const QVariantMap& row)
{
    QList<std::pair<QString, QString>> c;
    for (const char* k : {"stock_code", "stock_account", "exchange_type", "qrp_change_type"})
        c.append({QString::fromLatin1(k), text(row, k)});
    c.append({QStringLiteral("entrust_date"), withoutDashes(has(row, "entrust_date") ? text(row, "entrust_date")
                                                                                     : text(row, "init_date"))});
    if (has(row, "serial_no")) {
        c.append({QStringLiteral("serial_no"), text(row, "serial_no")});
        if (has(row, "entrust_no"))
            c.append({QStringLiteral("entrust_no"), text(row, "entrust_no")});
    } else if (has(row, "entrust_no")) {
        c.append({QStringLiteral("serial_no"), text(row, "entrust_no")});
        c.append({QStringLiteral("entrust_no"), text(row, "entrust_no")});
    }
    if (const QString end = withoutDashes(text(row, "end_date")); !end.isEmpty())
        c.append({QStringLiteral("end_date"), end});
    return stampedRequest(RenewalChange, row, c);
}

bool AxBjhgPageSupport::sendCancelEntrustRequest(const QVariantMap& row) { return submit(cancelEntrustRequest(row)); }
bool AxBjhgPageSupport::sendAheadCommitRequest(const QVariantMap& row) { return submit(aheadCommitRequest(row)); }
bool AxBjhgPageSupport::sendReservationAheadCommitRequest(const QVariantMap& row)
{
    return submit(reservationAheadCommitRequest(row));
}
bool AxBjhgPageSupport::sendRenewalChangeRequest(const QVariantMap& row) { return submit(renewalChangeRequest(row)); }

QString AxBjhgPageSupport::successText(int kind, const QString& number) const
{
    switch (kind) {
    case CancelEntrust:
        return QStringLiteral("撤单请求已提交") + (number.isEmpty() ? QString() : QStringLiteral("，委托编号：") + number);
    case AheadCommit:
        return QStringLiteral("立即购回成功") + (number.isEmpty() ? QString() : QStringLiteral("，委托编号：") + number);
    case ReservationAhead:
        return (qrpPreType_ == 1 ? QStringLiteral("撤销预约购回请求已提交") : QStringLiteral("预约购回请求已提交")) +
               (number.isEmpty() ? QString() : QStringLiteral("，委托编号：") + number);
    case RenewalChange: {
        const QString head = qrpChangeType_ == 0   ? QStringLiteral("续约展期成功!")
                             : qrpChangeType_ == 1 ? QStringLiteral("取消展期成功!")
                                                   : QStringLiteral("变更展期成功!");
        return number.isEmpty() ? head : QStringLiteral("%1委托编号：%2").arg(head, number);
    }
    default: return {};
    }
}

bool AxBjhgPageSupport::onNetResponse(AxNetEvent& event)
{
    // Only the flags of the product and action under way, asked last.
    if (!dateThen_ || !dates_.take(event))
        return true;
    dateTimer_.invalidate();
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!v.success || !body || body->getDatalen() <= 0) {
        dateCheckFailed(v.success ? QString() : v.errorInfo);
        return true;
    }
    AxTradePacket answer(AxFromStream{}, *body);
    const QString column = dateOpType_ == ReservationAhead ? QStringLiteral("appterm_date_flag")
                                                           : QStringLiteral("end_date_flag");
    const bool withDate = answer.getStringValue(column).value_or(QString()).trimmed() == QLatin1String("1");
    dateOpType_ = 0;
    if (auto done = std::exchange(dateThen_, {}))
        done(withDate);
    return true;
}

bool AxBjhgPageSupport::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const QVariantMap tag = o.tag.toMap();
    const int kind = tag.value(QStringLiteral("kind")).toInt();
    if (!o.placed()) {
        // A refusal always says so, with the counter's words when it gives any; an unknown
        // outcome in the lifecycle's words, one the list showed nothing of in its own. The
        // list asks again: the contract or order may have moved on.
        AxMoneyLifecycle::notify(o, o.text.isEmpty() && !o.unknown() ? QStringLiteral("请求失败") : QString());
        refreshBjhgTable();
        return true;
    }
    // Placed, or found done once the list was asked: the list as it is now, once read.
    qrpPreType_ = tag.value(QStringLiteral("qrp_pre_type")).toInt();
    qrpChangeType_ = tag.value(QStringLiteral("qrp_change_type")).toInt();
    const QString column = kind == CancelEntrust || kind == AheadCommit ? QStringLiteral("entrust_no")
                                                                       : QStringLiteral("serial_no");
    const QString number = o.answer ? o.answer->getStringValue(column).value_or(QString()).trimmed() : o.number;
    const AxWeakRef<AxBjhgPageSupport> self(this, AxMoneyObserver::liveToken());
    axp::AlertView* alert =
        AxMoneyLifecycle::notify(o, o.resolved ? o.text : successText(kind, number), [self] {
            if (self.get())
                self.get()->refreshBjhgTable();
        });
    if (alert)
        alerts_ << alert;
    else
        refreshBjhgTable();
    return true;
}

void AxBjhgPageSupport::alertViewClickedButtonAtIndex(axp::AlertView* alert, int)
{
    if (!alert)
        return;
    alerts_.removeAll(QPointer<axp::AlertView>(alert));
    if (alert->tag() == kResultTag)
        refreshBjhgTable();
}

void AxBjhgPageSupport::refreshBjhgTable() { AxQueryRowActions::sharedManager().refreshPage(); }

void AxBjhgPageSupport::resetForTesting()
{
    AxNetworkController::removeNetworkListener(this);
    for (const QPointer<axp::AlertView>& a : alerts_)
        if (a) {
            a->setDelegate(nullptr);
            a->dismissWithClickedButtonIndex(-1, false);
        }
    alerts_.clear();
    AxMoneyLifecycle::sharedManager().withdraw(this);
    dates_.forgetAsked();
    dateOpType_ = 0;
    qrpPreType_ = qrpChangeType_ = 0;
    dateTimer_.invalidate();
    dateThen_ = {};
    AxBjhgDateInputAlertPage::shareInstance().resetForTesting();
}

// --- the query lists' row actions -----------------------------------------------------------------

namespace {
const bool kRegistered = [] {
    using Cell = AxTradeSearchTableCell;
    // The reservation's cancel of a 28351 row ("qrp_pre_type" "1"), asked for the request
    // it sends.
    Cell::setBusinessAction(QStringLiteral("sendReservationAheadCommitRequest"), [](QVariantMap& p, const QString&) {
        AxBjhgPageSupport::sharedManager().askConfirmToCommit(AxBjhgPageSupport::ReservationAhead, p);
    });
    Cell::setBusinessAction(QStringLiteral("askConfirmToCommit"), [](QVariantMap& p, const QString&) {
        AxBjhgPageSupport::sharedManager().askConfirmToCommit(p.value(QStringLiteral("kind")).toInt(), p);
    });
    // The chooser of the row's repo actions, under the cell's title.
    const auto chooser = [](QVariantMap& p, const QString& title) { (new AxBjhgAlertView(title, p))->show(); };
    for (const char* name : {"showCustomAlertView", "renewal", "cancelRenewal"})
        Cell::setBusinessAction(QString::fromLatin1(name), chooser);
    // No further renewal: the end date is asked at once.
    Cell::setBusinessAction(QStringLiteral("canNotWorkRenewal"), [](QVariantMap& p, const QString& title) {
        AxBjhgDateInputAlertPage& a = AxBjhgDateInputAlertPage::shareInstance();
        a.title = title;
        a.tag = AxBjhgDateInputAlertPage::kRenewalEndDate;
        a.params = p;
        a.message = QStringLiteral("请确认是否%1/请选择%1时间\n").arg(title);
        a.show();
    });
    return true;
}();
} // namespace

} // namespace ax
