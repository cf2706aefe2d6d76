#include "trade/bank/AxBankBalancePoll.h"

#include "network/AxTablePacket.h"

namespace ax {

const AxBankBalancePoll::Policy AxBankBalancePoll::kSingleBank{"occur_balance", true, true, true};
const AxBankBalancePoll::Policy AxBankBalancePoll::kFirstRecord{"bankbalance", false, false, true};
const AxBankBalancePoll::Policy AxBankBalancePoll::kCredit{"bankbalance", false, false, false};

namespace {

// Only digits, "." and line feeds (the empty text passes).
bool plainAmount(const QString& t)
{
    for (const QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'\n'))
            return false;
    return true;
}

} // namespace

AxBankBalancePoll::AxBankBalancePoll(Policy policy, std::function<void(const QString&)> sendFlow)
    : policy_(policy), sendFlow_(std::move(sendFlow))
{
}

void AxBankBalancePoll::begin(int retries)
{
    timer_.invalidate();
    serial_.clear();
    retries_ = retries;
}

AxBankBalancePoll::Result AxBankBalancePoll::balanceAnswered(AxTablePacket& answer)
{
    QString balance = answer.getStringValue(QString::fromLatin1(policy_.balanceColumn)).value_or(QString());
    if (policy_.zeroIsNoBalance && balance == QLatin1String("0"))
        balance.clear();
    serial_ = answer.getStringValue(QStringLiteral("serial_no")).value_or(QString());
    Result r;
    if (!balance.isEmpty()) {
        r.outcome = Outcome::Balance;
        r.balance = balance;
        return r;
    }
    if (serial_.isEmpty()) {
        r.outcome = Outcome::Failed;
        return r;
    }
    // The bank answers in its record a moment later.
    const QString serial = serial_;
    timer_.start(kFlowDelayMs, false, [this, serial] {
        if (sendFlow_)
            sendFlow_(serial);
    });
    r.outcome = Outcome::Polling;
    return r;
}

AxBankBalancePoll::Result AxBankBalancePoll::flowAnswered(AxTablePacket& answer)
{
    std::optional<QString> amount;
    const int last = policy_.walkAllRecords ? answer.getRowCount() - 1 : std::min(1, answer.getRowCount() - 1);
    for (int row = 1; row <= last; ++row) {
        answer.locateRow(row);
        if (policy_.requireDone) {
            const std::optional<QString> no = answer.getStringValue(QStringLiteral("entrust_no"));
            if (!no || *no != serial_ || answer.getStringValue(QStringLiteral("entrust_status")) != QStringLiteral("2"))
                continue;
        }
        amount = answer.getStringValue(QStringLiteral("occur_balance")).value_or(QString());
        break;
    }
    if (amount && plainAmount(*amount) && (policy_.requireDone || !amount->isEmpty())) {
        Result r;
        r.outcome = Outcome::Balance;
        r.balance = amount->isEmpty() ? QStringLiteral("0") : *amount;
        r.fromRecord = true;
        return r;
    }
    return notDone();
}

AxBankBalancePoll::Result AxBankBalancePoll::flowFailed() { return notDone(); }

AxBankBalancePoll::Result AxBankBalancePoll::notDone()
{
    Result r;
    r.outcome = Outcome::NotDone;
    r.fromRecord = true;
    if (retries_ > 0) {
        --retries_;
        r.offerRetry = true;
    }
    return r;
}

} // namespace ax
