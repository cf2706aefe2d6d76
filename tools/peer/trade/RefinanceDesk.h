#pragma once
// Securities refinancing on both counters, with state per fund account.
//
// The credit counter (system 112), the promise side: the promisable amount (9011) and
// quantity (9010), the promise rate by term (9003 on 112), financing (9013) and securities
// promises (9014) that enter the promise applications (9018, the row actions' book, where
// 9017 withdraws them) under a fresh refpreapply_id, the securities promises also in 9012;
// the promise contracts (9019) extended (9015) and returned (9016: the balance falls).
//
// The securities counter (system 103), the lending side: the lendable quantity of a
// holding (9050), the lending rate by term (9003 on 103: another handler with other rates
// than the credit counter's), lending orders (9051) that enter the lending orders (9055,
// the row actions' book, where 9052 withdraws them) and today's deals (28364), the lending
// contracts by number (9056), their early termination (9053, the whole contract amount,
// once: the contract is listed from then on as terminating, "提前终止申报" with preend_status
// "1" and its preend_date, until the shares come back, which the desk does not play; a
// second termination or an extension consent of it is refused) and extension consent (9054).
//
// Requests are checked as a counter would: a known term, mode, currency and reason, an
// amount that is a decimal above zero and within what is promisable or lendable, a firm
// lending order with its agreement number. Faults come from the peer's per-function faults.
// The desk must be made after the row actions, whose lists it feeds.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <map>
#include <optional>

namespace axpeer {

class RowActions;
class TradeCounter;

class RefinanceDesk {
public:
    struct Contract {
        QString id, stockCode, stockName, exchangeType, stockAccount, initDate, term;
        QString amount;  // compact_amount (lending) or compact_balance (promise)
        QString status = QStringLiteral("0");
        QString preendDate; // an early termination asked for (9053)
        bool terminating() const { return !preendDate.isEmpty(); }
        void keepFields(KeptFields& f)
        {
            f("id", id)("stockCode", stockCode)("stockName", stockName)("exchangeType", exchangeType)("stockAccount", stockAccount)(
                "initDate", initDate)("term", term)("amount", amount)("status", status)("preendDate", preendDate);
        }
    };

    RefinanceDesk(Peer& peer, TradeCounter& counter, RowActions& rows);
    ~RefinanceDesk();
    RefinanceDesk(const RefinanceDesk&) = delete;
    RefinanceDesk& operator=(const RefinanceDesk&) = delete;

    // Lending contracts of 1001 (stock 600000, 5000 shares) and a promise contract of the
    // credit account 2001 (50000.00).
    void loadDefaultFixture();
    QList<Contract>& lendingContracts(const QString& fundAccount) { return lending_[fundAccount]; }
    QList<Contract>& promiseContracts(const QString& fundAccount) { return promises_[fundAccount]; }
    // Requests of `system`/`function` the desk accepted.
    int done(int system, int function) const;
    // The desk's day as the books keep it (KeptDay.h): contracts, promises, deals, numbers.
    void keepFields(KeptFields& f)
    {
        f("lending", lending_)("promises", promises_)("securitiesPromises", securitiesPromises_)("deals", deals_)("done", done_)(
            "next", next_);
    }
    // The rate the counter answers for a term ("3" … "182") on `system`.
    static QString rateOf(int system, const QString& term);

private:
    std::optional<Answer> answer(const Request& r);
    std::optional<Answer> credit(const Request& r, const QString& fundAccount);
    std::optional<Answer> securities(const Request& r, const QString& fundAccount);
    QString lendableOf(const QString& fundAccount, const QString& code, const QString& stockAccount) const;
    // The shares of `code` the account may promise before its promises (100000), and those
    // its securities promises still listed hold.
    static constexpr long long kPromisableShares = 100000;
    long long promisedShares(const QString& fundAccount, const QString& code) const;
    Contract* lendingContract(const QString& fundAccount, const QString& id);
    Contract* promiseContract(const QString& fundAccount, const QString& id);

    Peer& peer_;
    TradeCounter& counter_;
    RowActions& rows_;
    std::map<QString, QList<Contract>> lending_;
    std::map<QString, QList<Contract>> promises_;
    std::map<QString, QList<QueryRow>> securitiesPromises_; // 9012
    std::map<QString, QList<QueryRow>> deals_;              // 28364
    std::map<std::pair<int, int>, int> done_;
    int next_ = 8001;
};

} // namespace axpeer
