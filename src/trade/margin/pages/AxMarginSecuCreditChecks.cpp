// The collateral transfer page's checks of a code, each answer taken only for the code it
// was asked for: the collateral eligibility over the credit accounts (714), the normal
// system's stockholders (28035), and the holding checks that walk the market's accounts
// until one holds the security (103/403 on the normal counter, 112/403 on the credit one
// for the way back, 28036 on the normal system in mode 3). "确定" opens when they passed.
#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxEntrustAnswer.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/margin/pages/AxMarginRepayment.h"
#include "trade/margin/pages/AxMarginSecuCreditCommon.h"
#include "trade/margin/pages/AxMarginStamp.h"
#include "trade/margin/protocol/AxMarginOrderPackets.h"
#include "trade/margin/protocol/AxMarginQueryPackets.h"

namespace ax {

using namespace secu_credit;

void AxMarginSecuCreditSubmitPage::send(std::shared_ptr<AxTablePacket> packet, int sender)
{
    AxNetEvent ev(std::move(packet));
    ev.setSenderId(sender);
    checks_.asked(ev, sender);
    AxNetworkController::sendRequest(ev, this);
}

void AxMarginSecuCreditSubmitPage::writeNormalSession(AxTablePacket& p, bool withSession) const
{
    if (!normal_)
        return;
    put(p, "fund_account", normal_->account);
    put(p, "password", normal_->password);
    put(p, "branch_no", normal_->branchNo);
    if (withSession) {
        if (!normal_->userCode.isEmpty())
            put(p, "UserCode", normal_->userCode);
        if (!normal_->sessionNo.isEmpty())
            put(p, "SessionNo", normal_->sessionNo);
    }
}

bool AxMarginSecuCreditSubmitPage::answered(AxNetEvent& event, const std::function<void(const QString&)>& refused)
{
    if (!stockInfo_)
        return false;
    const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
    if (!v.success) {
        refused(v.errorInfo);
        return false;
    }
    return true;
}

void AxMarginSecuCreditSubmitPage::requestStockStatus()
{
    auto p = axMarginStamped<AxMarginSecuAssureInfoQuery>();
    put(*p, "op_entrust_way", entrustWay());
    put(*p, "exchange_type", stockInfo_->exchangeType);
    put(*p, "stock_code", stockInfo_->code);
    send(p, kAssureSender);
}

void AxMarginSecuCreditSubmitPage::responseForAssure(AxNetEvent& event)
{
    if (!answered(event, [this](const QString& why) {
            alert(why);
            nameLabel_->setText(QStringLiteral("%1 不能作为担保品").arg(stockInfo_->name));
        }))
        return;
    const QString status = axMarginAnswerRows(event).value(0).value(QStringLiteral("assure_status")).trimmed();
    if (!status.isEmpty() && axp::leadingInteger(status) == 0 && status.toInt() == 0)
        ++creditCursor_;
    else if (creditCursor_ < int(creditAccounts_.size()))
        creditAccounts_.erase(creditAccounts_.begin() + creditCursor_);
    if (creditCursor_ < int(creditAccounts_.size())) {
        requestStockStatus();
        return;
    }
    if (creditAccounts_.empty()) {
        normalAccounts_.clear();
        nameLabel_->setText(QStringLiteral("%1 不能作为担保品").arg(stockInfo_->name));
        alert(QStringLiteral("该股票没有担保品资格"));
        return;
    }
    normalCursor_ = selectedNormal_;
    normalTried_ = 0;
    creditCursor_ = 0;
    requestStockHoldStatus();
}

void AxMarginSecuCreditSubmitPage::requestStockHoldStatus()
{
    if (back_) {
        // Back: the holding is looked for in the credit accounts of the market.
        if (!stockInfo_ || creditCursor_ >= int(creditAccounts_.size()))
            return;
        auto p = axMarginStamped<AxMarginStockQuery>();
        put(*p, "stock_account", creditAccounts_[creditCursor_]->stockAccount);
        put(*p, "exchange_type", stockInfo_->exchangeType);
        put(*p, "stock_code", stockInfo_->code);
        send(p, kHoldSender);
        return;
    }
    if (!stockInfo_ || normalCursor_ >= int(normalAccounts_.size()))
        return;
    auto p = axMarginStamped<AxStockPositionQuery>();
    writeNormalSession(*p, true);
    put(*p, "stock_account", normalAccounts_[normalCursor_]->stockAccount);
    put(*p, "exchange_type", stockInfo_->exchangeType);
    put(*p, "stock_code", stockInfo_->code);
    send(p, kHoldSender);
}

void AxMarginSecuCreditSubmitPage::checksPassed()
{
    setReady(true);
    amountField_->becomeFirstResponder();
}

void AxMarginSecuCreditSubmitPage::responseForHold(AxNetEvent& event)
{
    if (!answered(event, [this](const QString& why) {
            alert(why);
            resetButtonPressed();
        }))
        return;
    // Mode 3's check reads the normal system's positions (28036), a list of every security
    // of the account: only the code's row is its holding. The counters' holding queries
    // (403) are asked for the code: a row that names no code is the code's.
    const bool crossSystem = event.getSenderId() == kCrossHoldSender;
    bool held = false;
    for (const AxMarginContractModel::Row& r : axMarginAnswerRows(event)) {
        const QString code = r.value(QStringLiteral("stock_code"));
        if (code == stockInfo_->code || (!crossSystem && code.isEmpty()))
            held = true;
    }
    if (held) {
        if (back_) {
            // The transfer names the credit account where the holding was found.
            selectedCredit_ = creditCursor_;
        } else if (crossSystem) {
            // The transfer names the account where the holding was found; the seat stays as
            // the normal system's first stockholder filled it.
            selectedNormal_ = normalCursor_;
            accountField_->setText(accountText(normalAccounts_[normalCursor_]));
            normalTried_ = 0;
        } else {
            // The transfer names the account (and its seat) where the holding was found.
            showNormalAccount(normalCursor_);
            normalTried_ = 0;
        }
        checksPassed();
        return;
    }
    // The next account of the market: the way back walks the credit accounts once from the
    // first; the way in walks the normal ones round from the account shown.
    bool another = false;
    if (back_) {
        another = ++creditCursor_ < int(creditAccounts_.size());
    } else {
        ++normalTried_;
        normalCursor_ = (normalCursor_ + 1) % int(normalAccounts_.size());
        another = normalTried_ < int(normalAccounts_.size());
    }
    if (another) {
        if (crossSystem)
            requestStockPositionForOrVix();
        else
            requestStockHoldStatus();
        return;
    }
    alert(QStringLiteral("非持仓股票"), 1000);
    nameLabel_->setText(QStringLiteral("%1 非持仓股票").arg(stockInfo_->name));
    normalCursor_ = normalTried_ = creditCursor_ = selectedCredit_ = 0;
}

void AxMarginSecuCreditSubmitPage::requestStockAccountAndSeatInfo()
{
    auto p = axMarginStamped<AxMarginCorssSysSeatInfoPacket>();
    put(*p, "exchange_type", stockInfo_->exchangeType);
    send(p, kSeatInfoSender);
}

void AxMarginSecuCreditSubmitPage::responseForSeatInfo(AxNetEvent& event)
{
    if (!answered(event, [](const QString& why) { AxConfigrationHelpers::MessageBox(why); }))
        return;
    crossAccounts_.clear();
    normalAccounts_.clear();
    bool anySeat = false;
    for (const AxMarginContractModel::Row& r : axMarginAnswerRows(event)) {
        auto a = std::make_unique<AxStockAccountModel>();
        a->exchangeType = r.value(QStringLiteral("exchange_type"));
        a->stockAccount = r.value(QStringLiteral("stock_account"));
        a->seatNo = r.value(QStringLiteral("seat_no"));
        a->exchangeName = r.value(QStringLiteral("exchange_name"));
        a->fundAccount = r.value(QStringLiteral("fund_account"));
        if (a->stockAccount.isEmpty())
            continue; // a title record
        anySeat = anySeat || !a->seatNo.isEmpty();
        normalAccounts_.push_back(a.get());
        crossAccounts_.push_back(std::move(a));
    }
    const bool hide = mode_ == 3 && !anySeat;
    if (hide != needHideSeat_) {
        needHideSeat_ = hide;
        layoutForm();
    }
    if (normalAccounts_.empty())
        return;
    showNormalAccount(0);
    if (back_) {
        // The way back looks for the holding in the credit accounts.
        creditCursor_ = 0;
        requestStockHoldStatus();
    } else if (mode_ == 3) {
        normalCursor_ = normalTried_ = 0;
        requestStockPositionForOrVix();
    } else {
        // Mode 1 checks no holding: the normal system's accounts were the check.
        checksPassed();
    }
}

void AxMarginSecuCreditSubmitPage::requestStockPositionForOrVix()
{
    if (!stockInfo_ || normalCursor_ >= int(normalAccounts_.size()))
        return;
    auto p = axMarginStamped<AxMarginCorssSysStocksQuery>();
    put(*p, "stock_code", codeField_->text().trimmed());
    put(*p, "exchange_type", normalAccounts_[normalCursor_]->exchangeType);
    put(*p, "stock_account", normalAccounts_[normalCursor_]->stockAccount);
    send(p, kCrossHoldSender);
}

bool AxMarginSecuCreditSubmitPage::onNetResponse(AxNetEvent& event)
{
    // A check asked for an earlier code (or replaced by a later one of its kind) is not
    // this form's.
    if (!checks_.take(event))
        return true;
    switch (event.getSenderId()) {
    case kSeatInfoSender: responseForSeatInfo(event); break;
    case kAssureSender: responseForAssure(event); break;
    case kHoldSender:
    case kCrossHoldSender: responseForHold(event); break;
    default: break;
    }
    return true;
}

} // namespace ax
