// The collateral transfer page's transfer: the confirmation drawn from the request that is
// sent, the packets of each mode (the cross-system or direct transfer, mode 0's freeze
// before it and its unfreeze after a definite refusal), the run handed to the one request
// lifecycle, and what the customer is told of each part.
#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/NumberText.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginSecuCreditCommon.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/margin/protocol/AxMarginOrderPackets.h"

#include <algorithm>

namespace ax {

using namespace secu_credit;

QString AxMarginSecuCreditSubmitPage::normalStockAccount() const
{
    const QString t = accountField_->text().trimmed();
    return t.section(QLatin1Char('-'), -1);
}

AxStockAccountModel* AxMarginSecuCreditSubmitPage::creditAccount() const
{
    if (creditAccounts_.empty())
        return nullptr;
    return selectedCredit_ >= 0 && selectedCredit_ < int(creditAccounts_.size()) ? creditAccounts_[selectedCredit_]
                                                                                  : creditAccounts_.front();
}

void AxMarginSecuCreditSubmitPage::confirmButtonPressed()
{
    endEditing(true);
    if (AxMoneyLifecycle::sharedManager().isBusyOnTap(this) || !ready_)
        return;
    const QString code = codeField_->text().trimmed(), amount = amountField_->text().trimmed();
    QString refusal;
    if (code.size() != 6 || axp::leadingInteger(code) == 0)
        refusal = QStringLiteral("股票代码不能为0或空，请确认并重新输入");
    else if (amount.isEmpty() || axp::leadingInteger(amount) == 0)
        refusal = QStringLiteral("股票数量不能为0或空，请确认并重新输入");
    else if (showAccountAndSeatNo_ && accountField_->text().trimmed().isEmpty())
        refusal = QStringLiteral("股东账号不能为空，请确认并重新输入");
    if (!refusal.isEmpty()) {
        AxConfigrationHelpers::MessageBox(refusal);
        return;
    }
    std::shared_ptr<AxTablePacket> transfer;
    std::unique_ptr<AxMoneyRequest> request = buildTransfer(&transfer);
    if (!request)
        return;
    // Drawn from the transfer that will be sent (after the freeze in mode 0).
    auto value = [&](const char* column) { return transfer->bizTable().getString(QString::fromLatin1(column)).value_or(QString()); };
    QString m = QStringLiteral("股票代码:%1\n股票名称:%2\n股票数量:%3")
                    .arg(value("stock_code"), request->context().shown.value(QStringLiteral("stock_name")), value("occur_amount"));
    if (showAccountAndSeatNo_) {
        // The normal account's words, under the column of the first request that carries it.
        const QString column = request->packet().isExistsColumn(QStringLiteral("stock_account_comm")) ? QStringLiteral("stock_account_comm")
                                                                                                      : QStringLiteral("stock_account");
        request->context().shown.insert(column, request->context().shown.value(QStringLiteral("account_text")));
        m += QStringLiteral("\n普通股东:%1").arg(request->context().shown.value(QStringLiteral("account_text")));
        if (const QString seat = value("seat_no_comm").trimmed(); !seat.isEmpty())
            m += QStringLiteral("\n普通席位:%1").arg(seat);
    }
    confirmMessage_ = m;
    AxMoneyConfirmation confirmation;
    confirmation.title = QStringLiteral("确认信息");
    confirmation.message = m;
    AxMoneyLifecycle::sharedManager().confirm(std::move(request), std::move(confirmation), this);
}

void AxMarginSecuCreditSubmitPage::alertViewClickedButtonAtIndex(axp::AlertView* a, int)
{
    if (a->tag() == kNoticeTag && mode_ != 1 && mode_ != 2)
        positionView_->sendRequest();
}

std::shared_ptr<AxTablePacket> AxMarginSecuCreditSubmitPage::freezePacket() const
{
    auto p = std::make_shared<AxSecuCreditFreezePacket>();
    if (AxUserTradeInfoModels* c = credit())
        c->setLoginInfoToPacket(*p);
    put(*p, "op_entrust_way", entrustWay());
    writeNormalSession(*p, true);
    put(*p, "stock_account", normalStockAccount());
    put(*p, "exchange_type", stockInfo_->exchangeType);
    put(*p, "stock_code", stockInfo_->code);
    put(*p, "occur_amount", amountField_->text().trimmed());
    put(*p, "valid_date", today());
    put(*p, "client_id", normal_->clientID);
    for (const auto& [column, value] : {std::pair{"UserParam1", normal_->userParam1}, std::pair{"UserParam2", normal_->userParam2},
                                        std::pair{"UserParam3", normal_->userParam3}})
        if (!value.isEmpty())
            put(*p, column, value);
    return p;
}

void AxMarginSecuCreditSubmitPage::writeTransferred(AxTablePacket& p) const
{
    put(p, "gh_type", back_ ? QStringLiteral("2") : QStringLiteral("1"));
    put(p, "exchange_type", stockInfo_->exchangeType);
    put(p, "stock_code", stockInfo_->code);
    put(p, "occur_amount", amountField_->text().trimmed());
}

std::shared_ptr<AxTablePacket> AxMarginSecuCreditSubmitPage::directPacket() const
{
    AxUserTradeInfoModels* c = credit();
    AxStockAccountModel* crdt = creditAccount();
    auto p = axMarginStamped<AxMarginSecuCreditSubmitPacket>();
    put(*p, "op_entrust_way", entrustWay());
    put(*p, "stock_account_crdt", crdt->stockAccount);
    put(*p, "seat_no_crdt", crdt->seatNo);
    put(*p, "fund_account_crdt", c->account);
    put(*p, "branch_no_crdt", c->branchNo);
    put(*p, "password", c->password);
    put(*p, "client_id_crdt", c->clientID);
    put(*p, "seat_no_comm", seatField_->text().trimmed());
    put(*p, "stock_account_comm", normalStockAccount());
    put(*p, "fund_account_comm", normal_ ? normal_->account : QString());
    put(*p, "branch_no_comm", normal_ ? normal_->branchNo : QString());
    if (back_)
        put(*p, "client_id_comm", normal_ ? normal_->clientID : QString());
    writeTransferred(*p);
    return p;
}

// The cross-system transfer (modes 1 to 3) names the credit account under the plain and
// the "_crdt" columns and the normal side by the normal system's stockholder; the direct
// one (modes 0 and 4) names the bound normal session's fund account and branch. Their
// columns differ in set and in wire order, so each packet is written out whole.
std::shared_ptr<AxTablePacket> AxMarginSecuCreditSubmitPage::crossPacket() const
{
    AxUserTradeInfoModels* c = credit();
    AxStockAccountModel* crdt = creditAccount();
    auto p = axMarginStamped<AxMarginSecuCreditSubmitPacket>();
    put(*p, "op_entrust_way", entrustWay());
    put(*p, "stock_account", crdt->stockAccount);
    put(*p, "stock_account_crdt", crdt->stockAccount);
    put(*p, "seat_no_crdt", crdt->seatNo);
    put(*p, "fund_account", c->account);
    put(*p, "fund_account_crdt", c->account);
    put(*p, "branch_no_crdt", c->branchNo);
    put(*p, "password", c->password);
    put(*p, "client_id_crdt", c->clientID);
    const bool normalKnown = (back_ || readsNormalSystem()) && selectedNormal_ >= 0 && selectedNormal_ < int(normalAccounts_.size());
    put(*p, "fund_account_comm", normalKnown ? normalAccounts_[selectedNormal_]->fundAccount : QString());
    put(*p, "stock_account_comm", showAccountAndSeatNo_ ? normalStockAccount() : QString());
    put(*p, "seat_no_comm", showAccountAndSeatNo_ ? seatField_->text().trimmed() : QString());
    writeTransferred(*p);
    return p;
}

std::shared_ptr<AxTablePacket> AxMarginSecuCreditSubmitPage::unfreezePacket(const QString& amount) const
{
    auto p = std::make_shared<AxSecuCreditUnfreezePacket>();
    if (AxUserTradeInfoModels* c = credit())
        c->setLoginInfoToPacket(*p);
    put(*p, "op_entrust_way", entrustWay());
    // The normal counter checks its own session.
    writeNormalSession(*p, true);
    // What was frozen is released, whatever the form shows by then.
    put(*p, "cancel_amount", amount);
    put(*p, "occur_date", today());
    return p;
}

std::unique_ptr<AxMoneyRequest> AxMarginSecuCreditSubmitPage::buildTransfer(std::shared_ptr<AxTablePacket>* transfer)
{
    if (!stockInfo_ || !credit())
        return nullptr;
    if (!creditAccount()) {
        resetButtonPressed();
        alert(QStringLiteral("没有对应市场的信用股东"));
        return nullptr;
    }
    AxMoneyContext context;
    context.security = stockInfo_->code;
    context.account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    checks_.stamp(context);
    context.shown[QStringLiteral("stock_name")] = nameLabel_->text();
    context.shown[QStringLiteral("account_text")] = accountField_->text();
    const bool direct = bindsNormalSession();
    *transfer = direct ? directPacket() : crossPacket();
    // Modes 0 and 4 (and their way back) transfer at once; mode 0's way in freezes first.
    if (!(mode_ == 0 && !back_)) {
        auto r = std::make_unique<AxMoneyRequest>(*transfer, context);
        r->setLabel(QStringLiteral("划转"));
        return r;
    }
    if (!normal_)
        return nullptr;
    auto freeze = std::make_unique<AxMoneyRequest>(freezePacket(), context);
    freeze->setLabel(QStringLiteral("冻结"));
    const std::shared_ptr<AxTablePacket> submit = *transfer;
    const std::shared_ptr<AxTablePacket> unfreeze = unfreezePacket(amountField_->text().trimmed());
    // The transfer names the freeze's serial; without one nothing frozen can be named.
    freeze->setNext([submit, context](const AxMoneyOutcome& frozen) -> std::unique_ptr<AxMoneyRequest> {
        const QString serial = frozen.parts.empty() ? QString() : frozen.parts.back().number;
        if (serial.isEmpty())
            return nullptr;
        submit->insertValue(serial, QStringLiteral("serial_no"));
        auto r = std::make_unique<AxMoneyRequest>(submit, context);
        r->setLabel(QStringLiteral("划转"));
        return r;
    });
    // Unfrozen only after a definite refusal: a transfer whose outcome is unknown may
    // have gone through.
    freeze->setUndo([unfreeze, context](const AxMoneyOutcome& failure) -> std::unique_ptr<AxMoneyRequest> {
        const QString serial = failure.parts.empty() ? QString() : failure.parts.front().number;
        if (!failure.refused() || serial.isEmpty())
            return nullptr;
        unfreeze->insertValue(serial, QStringLiteral("serial_no"));
        auto r = std::make_unique<AxMoneyRequest>(unfreeze, context);
        r->setLabel(QStringLiteral("解冻"));
        return r;
    });
    return freeze;
}

void AxMarginSecuCreditSubmitPage::moneyPartDidFinish(const AxMoneyOutcome& o)
{
    // The freeze that holds the securities, while it holds them.
    if (!o.function || !o.placed())
        return;
    if (o.function->function == 711)
        freezeSerialNO_ = o.parts.empty() ? QString() : o.parts.back().number;
    else if (o.function->function == 718)
        freezeSerialNO_.clear();
}

QString AxMarginSecuCreditSubmitPage::reportOf(const AxMoneyOutcome& o)
{
    const AxMoneyPart *freeze = nullptr, *submit = nullptr, *unfreeze = nullptr;
    for (const AxMoneyPart& p : o.parts) {
        const int fn = p.function ? p.function->function : 0;
        (fn == 711 ? freeze : fn == 712 ? submit : fn == 718 ? unfreeze : submit) = &p;
    }
    if (o.resolved)
        return o.text; // what the list showed of the part whose outcome was unknown
    if (o.placed() && submit)
        return submit->number.isEmpty() ? QStringLiteral("委托请求已提交") : QStringLiteral("委托请求已提交，委托编号：") + submit->number;
    if (o.placed() || !submit) {
        // The freeze went (or not) and no transfer followed.
        if (freeze && freeze->kind == AxMoneyPart::Placed)
            return QStringLiteral("委托失败，冻结不成功");
        return AxMoneyLifecycle::noticeText(o);
    }
    const QString serial = freeze ? freeze->number : QString();
    if (submit->kind == AxMoneyPart::Unknown) {
        QString text = submit->text;
        if (!serial.isEmpty())
            text += QStringLiteral("\n冻结流水号: %1，证券可能仍处于冻结状态").arg(serial);
        return text;
    }
    QString text = submit->text;
    if (freeze)
        text += unfreeze && unfreeze->kind == AxMoneyPart::Placed
                    ? QStringLiteral("\n已解冻")
                    : QStringLiteral("\n证券仍处于冻结状态，冻结流水号: %1").arg(serial);
    return text;
}

bool AxMarginSecuCreditSubmitPage::moneyRequestDidFinish(const AxMoneyOutcome& o)
{
    const QString text = reportOf(o);
    const bool transferred = o.placed() && std::any_of(o.parts.cbegin(), o.parts.cend(), [](const AxMoneyPart& p) {
        return p.function && p.function->function == 712;
    });
    if (transferred) {
        freezeSerialNO_.clear();
        if (stockInfo_ && stockInfo_->code == o.context.security)
            resetButtonPressed();
    } else if (o.unknown() && o.function && !AxMoneyFunctions::lookup(*o.function, nullptr)) {
        // A part no list tells (the freeze) may have moved the shares: the amount goes, so
        // that one more tap cannot send the transfer again unseen.
        amountField_->setText(QString());
    }
    if (isHidden() || !window()) {
        // Told wherever the customer is, with every part of the transfer.
        QString away = text;
        if (!o.subject.isEmpty())
            away = o.subject + QLatin1Char('\n') + away;
        return AxMoneyLifecycle::notify(o, away) != nullptr;
    }
    if (mode_ != 1 && mode_ != 2 && !o.sessionRenewed)
        positionView_->sendRequest(); // the holdings the transfer moved, or may have
    const QPointer<AxMarginSecuCreditSubmitPage> self(this);
    AxMoneyLifecycle::notify(o, text, [self, transferred] {
        if (self && transferred && self->mode_ != 1 && self->mode_ != 2)
            self->positionView_->sendRequest();
    });
    return true;
}

} // namespace ax
