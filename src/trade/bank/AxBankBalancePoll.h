#pragma once
// The bank balance as the bank transfer forms ask it: a balance answer (502) that carries
// the balance ends it; one that carries only the serial number of the bank's record makes
// the form ask that record (501) 0.05 s later, whose amount is the balance once it is
// done; a record not yet done offers the customer one retry when the setting
// "bank_balance_retry" allows it. The single-bank form and the multi-bank and credit forms
// read the answers differently: a policy says how.
//
// The poll belongs to its form: the delayed request runs on the platform clock through a
// timer the poll owns, so it ends with the poll (and with stop()).
#include "platform/Timer.h"

#include <QString>
#include <functional>

namespace ax {

class AxTablePacket;

class AxBankBalancePoll {
public:
    static constexpr int kFlowDelayMs = 50;

    struct Policy {
        const char* balanceColumn; // the 502 column that holds the balance
        bool zeroIsNoBalance;      // a balance of "0" counts as none
        bool walkAllRecords;       // 501: the first matching record of all, else the first only
        bool requireDone;          // 501: the record must be the serial's and done ("2")
    };
    // The single-bank form: "occur_balance", "0" is none, every record walked.
    static const Policy kSingleBank;
    // The multi-bank form: "bankbalance", only the first record, which must be done.
    static const Policy kFirstRecord;
    // The credit account's form: "bankbalance", the first record's amount as it is.
    static const Policy kCredit;

    enum class Outcome {
        Balance,  // `balance` came (from the balance answer or the record)
        Polling,  // only a serial: the record is asked after the delay
        Failed,   // neither balance nor serial: the form offers its retry
        NotDone,  // the record gave no balance: `offerRetry` says whether to offer one
    };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString balance;
        bool fromRecord = false;
        bool offerRetry = false;
    };

    // `sendFlow` sends the record request (501) for a serial; the form owns the poll, so
    // the callback never outlives it.
    AxBankBalancePoll(Policy policy, std::function<void(const QString& serial)> sendFlow);

    // A new balance request is out: no record is awaited any longer, `retries` retries
    // are left (0 or 1).
    void begin(int retries);
    void setRetries(int retries) { retries_ = retries; }
    int retriesLeft() const { return retries_; }
    // Reads a successful balance answer (the caller has judged it).
    Result balanceAnswered(AxTablePacket& answer);
    // Reads a successful record answer; a NotDone with a retry left uses it up.
    Result flowAnswered(AxTablePacket& answer);
    // What a failed record answer (refused, timed out) means: as a record not done.
    Result flowFailed();
    // The serial of the last balance answer ("" when none).
    const QString& serial() const { return serial_; }
    bool polling() const { return timer_.isValid(); }
    // The form has gone: nothing more is sent.
    void stop() { timer_.invalidate(); }

private:
    Result notDone();

    Policy policy_;
    std::function<void(const QString&)> sendFlow_;
    axp::Timer timer_;
    QString serial_;
    int retries_ = 0;
};

} // namespace ax
