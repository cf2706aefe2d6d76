#pragma once
// The two pledge-financing products of the securities counter (system 103), beside the
// stock-pledge counter whose products (7785) and pledgeable stocks they share; their
// contracts (7786) and orders (7787) are the products' own lists (PledgeCounter's finance
// lists), per account (the request's fund_account), each row with its funder (funder_no "2"
// product A, "1" product B) and the funder's type the lists tell them apart by
// (funder_type "02", "01"):
//
// - products by funder_no: "2" (product A, 365 days, uses "2" any and "1" new-stock
//   subscription) and "1" (product B, new-stock subscription, terms of 180 and 365 days);
// - 28762, the trial: the pledgeable volume of the stock (enable_amount: the account's
//   holding not yet pledged), the money it
//   can secure at 70 % of its value within its quota (entrust_balance), the volume a typed
//   amount needs (entrust_amount), the guarantee ratio (margin_ratio, pledged value over
//   the amount) and the repurchase date (today plus the term); for a supplementary pledge
//   (join_contract_id) the contract must be the account's with its date_back;
// - 7797: an initial order (entrust_balance above 0, a multiple of 100, at least 5000 and
//   within what the trial allows) makes a contract joined to itself with the funder, kind,
//   date and repurchase amount; a supplementary one (entrust_balance "0") adds a contract
//   joined to its initial contract and pledges the volume; both take the pledged shares
//   out of the account's holding (its positions: the holdings query no longer lists them
//   as available) and enter the order list;
// - 28763: what a financed subscription can use: the account's own funds (self_balance),
//   the new-stock financing not yet used (ipo_balance, the contracts of kind "1"), their
//   sum and the quantity it buys at the price in whole units of the issue (107);
//   28761 books the subscription as a resting order of the day (401) and uses the
//   financing first;
// - 28340 of the paper "o" scores as the suitability counter does and asks no level set
//   (unless told to, when the suitability counter's 240 sets it);
// - 28390 of agreement type "093" answers each stockholder account's flag, 28391 signs it
//   (an account that is not the client's main Shanghai or Shenzhen one is refused).
// Refusals, lateness and silence on demand are the peer's per-function faults.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <map>
#include <set>

namespace axpeer {

class Counters;
class PledgeCounter;
class TradeCounter;

class PledgeFinanceDesk {
public:
    static constexpr int kErrRefused = -61;

    // All must outlive the desk; registered after them (it answers parts of their functions).
    PledgeFinanceDesk(Peer& peer, TradeCounter& stock, PledgeCounter& pledge, Counters& counters);
    ~PledgeFinanceDesk();
    PledgeFinanceDesk(const PledgeFinanceDesk&) = delete;
    PledgeFinanceDesk& operator=(const PledgeFinanceDesk&) = delete;

    // Product terms and a product-A and a product-B contract of the fixture account.
    void loadDefaultFixture(const QString& fundAccount);
    // The desk's day as the books keep it (KeptDay.h): signings, quotas used, shares pledged
    // and the next number (its contracts and orders are the shared lists').
    void keepFields(KeptFields& f)
    {
        f("signed", signed_)("ipoUsed", ipoUsed_)("ownUsed", ownUsed_)("pledged", pledged_)("next", next_)("signings", signings_);
    }
    bool agreementSigned(const QString& stockAccount) const { return signed_.count(stockAccount) > 0; }
    void setAgreementSigned(const QString& stockAccount, bool on);
    // Whether the scoring of the paper "o" asks the client to set the level (update_flag).
    void setPaperAsksLevelSet(bool on) { paperAsksLevel_ = on; }
    // The signings (28391) the counter accepted.
    int signings() const { return signings_; }
    // A contract of `funder` for the account (tests); returns its id.
    QString addContract(const QString& fundAccount, const QString& funderNo, const QString& srpKind,
                        const QString& stockCode, qint64 balanceCents, long long shares);

private:
    std::optional<Answer> trial(const Request& r);
    std::optional<Answer> order(const Request& r);
    std::optional<Answer> subscriptionAmounts(const Request& r);
    std::optional<Answer> subscribe(const Request& r);
    std::optional<Answer> agreementStatus(const Request& r);
    std::optional<Answer> agreementSign(const Request& r);
    std::optional<Answer> submitPaper(const Request& r);
    struct Pledge {
        QString code, name, exchange;
        qint64 price = 0;      // cents
        long long volume = 0;  // the account's holding not yet pledged
        qint64 quota = 0;      // cents
    };
    std::optional<Pledge> pledgeableOf(const QString& fundAccount, const QString& code);
    // The pledged shares leave the account's holding (the order book's positions, so that
    // the holdings and every chooser that lists them no longer offer them); false, nothing
    // moved, when the account does not hold them.
    bool pledgeShares(const QString& fundAccount, const QString& stockAccount, const QString& code, long long shares);
    QueryRow* stockRow(const QString& code);
    QueryRow* contractOf(const QString& fundAccount, const QString& contractId);
    const QueryRow* issueOf(const QString& code);
    qint64 ipoAvailable(const QString& fundAccount) const;
    qint64 ownAvailable(const QString& fundAccount) const;

    Peer& peer_;
    TradeCounter& stock_;
    PledgeCounter& pledge_;
    Counters& counters_;
    Peer::Handler priorStatus_, priorPaper_;
    std::set<QString> signed_;
    std::map<QString, qint64> ipoUsed_, ownUsed_; // cents per fund account
    std::map<QString, long long> pledged_;        // "fund account|code" → shares pledged (out of the holding)
    int next_ = 1;
    int signings_ = 0;
    bool paperAsksLevel_ = false;
};

} // namespace axpeer
