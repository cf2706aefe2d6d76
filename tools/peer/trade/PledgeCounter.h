#pragma once
// The stock-pledge counter of the securities counter (system 103), per account (the
// request's fund_account):
//
// - 7785 lists the financing products by srp_kind and funder_no (srp_kind "!" or none:
//   every kind), with their terms, rates, dates and steps; 28537 the pledgeable stocks
//   with the financing still available against each (enable_finance_quota).
// - 7790 checks a record: from the amount (entrust_balance, an initial pledge) or the
//   share count (entrust_amount, a cover) and the stock's price it answers the shares
//   needed or the money they are worth, the pledge register fee (sdcfare, 0.01 %) and the
//   commission (fare0, 0.1 %, at least 5.00), each in exact cents; a stock that cannot be
//   pledged, an amount over its quota or shares beyond the account's sellable holding of
//   the stock are refused.
// - 7789 places an order: an initial one (entrust_balance above 0) makes a contract whose
//   contract_id is also its join_contract_id, with funder_no, srp_kind, date_back (the
//   request's, else today plus the product's term) and back_balance (principal and the
//   term's interest), takes the shares out of the account's holding, pays the loan less
//   the register fee and the commission into the cash (到账) and lowers the stock's quota;
//   a cover (entrust_balance "0") pledges its shares to the contract it joins, taking them
//   out of the account's holding (the holdings its stock choice lists): shares of the
//   contract's own stock add to its entrust_amount, shares of another stock are kept beside
//   it and valued at their own price. Both enter the order list (7787); contracts are
//   listed by 7786.
// - 28541 splits a repayment (occur_balance on contract_Id) into the penalty of an overdue
//   contract, the interest and the principal, in that order; 28538 lowers the contract's
//   back_balance by the amount repaid (a contract repaid in full is "已了结") and gives its
//   pledged shares back to the holding: all of them when it is repaid in full, else the
//   part of each stock's shares that the principal repaid is of the principal owed.
// - 28540 answers the account's debt and quota; 28539 the repayment calendar (each open
//   contract's amount due on its repurchase date).
// - 7792 tries an extension (the rate and the interest of the added days, ex_farex) and
//   7791 moves the contract's repurchase date (date_back, real_date_back) and adds that
//   interest to what is due; a date not beyond the current one is refused.
// - 7786 of the stock-pledge pages (query_type "1" repayable, "34" extendable, "32" and
//   "33" to cover, the open debts, "2" settled in a range of repurchase dates) lists the
//   contracts of kinds "0" and "34" with their guarantee ratio (the pledged shares, each
//   stock at its own price, over what is due, av_margin_ratio), the ratio asked (margin_alert_ratio,
//   150), the market value still missing to reach it (re_market_value) and risk_type by
//   that ratio: below 130 "0" (under the closing line), below 150 "1" (under the warning
//   line), else "0H". A 7790 without a stock code asks the product's rate for a date.
//
// Every request passes the family counter's column check and the stock counter's session
// check; typed and titled answers follow the family counter (FamilyCounter::rowsAnswer).
// Refusals, lateness and silence on demand are the peer's per-function faults.
//
// With `shared` lists (the run's peer, where the query lists' row actions keep the
// pledge-financing orders and contracts), those lists are the pledge-financing products'
// own: the row actions' counter answers their 7786 (srp_kind "!") and 7787, and acts on
// them; the repo keeps its contracts and orders apart, so that a product's pages never list
// or act on them. Otherwise this counter keeps both businesses in one book and answers them.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <map>

namespace axpeer {

class OrderBook;
class TradeCounter;

class PledgeCounter {
public:
    struct SharedLists {
        QList<QueryRow>* contracts = nullptr; // 7786
        QList<QueryRow>* orders = nullptr;    // 7787
    };
    static constexpr int kErrRefused = -61;

    // `peer` and `stock` must outlive this.
    PledgeCounter(Peer& peer, TradeCounter& stock, SharedLists shared);
    PledgeCounter(Peer& peer, TradeCounter& stock) : PledgeCounter(peer, stock, SharedLists{nullptr, nullptr}) {}
    // Adds the customer's sample contracts of the run's peer: one under each risk section
    // and one settled three days ago (kept apart from the shared lists).
    void addSampleContracts();
    ~PledgeCounter();
    PledgeCounter(const PledgeCounter&) = delete;
    PledgeCounter& operator=(const PledgeCounter&) = delete;

    // The products (7785) and the pledgeable stocks (28537), replaceable by a test.
    QList<QueryRow>& products() { return products_; }
    QList<QueryRow>& stocks() { return stocks_; }
    // The repo's contracts and orders of every account (each row names its fund_account).
    QList<QueryRow>& contracts() { return *contracts_; }
    QList<QueryRow>& orders() { return *orders_; }
    // The pledge-financing products' (the shared lists, else the same book).
    QList<QueryRow>& financeContracts() { return *financeContracts_; }
    QList<QueryRow>& financeOrders() { return *financeOrders_; }
    // The fees a check of `stockCode` answers instead of the computed ones (a test's).
    void setFees(const QString& stockCode, const QString& sdcfare, const QString& fare0);
    // Pledged shares leave the account's holding in `book` (so that the holdings, and the
    // choosers that list them, no longer offer them): from `stockAccount` first, then the
    // account's other stockholder accounts holding the code; false, nothing moved, when
    // they do not hold that many.
    static bool pledgeHoldings(OrderBook& book, const QString& fundAccount, const QString& stockAccount, const QString& code,
                               long long shares);
    // The account's shares of `code` that may be pledged: its sellable holding on every
    // stockholder account.
    static long long pledgeableOf(const OrderBook& book, const QString& fundAccount, const QString& code);
    // The counter's day as the books keep it (KeptDay.h): the stocks' quotas, the repo's
    // contracts, orders and covers, the sample contracts and the next number.
    void keepFields(KeptFields& f)
    {
        f("stocks", stocks_)("contracts", ownContracts_)("orders", ownOrders_)("samples", samples_)("covers", covers_)(
            "next", next_);
    }
    // A new day: the orders of the day before leave the order list (7787); their contracts
    // and covers stay.
    void nextDay();

private:
    std::optional<Answer> handle(const Request& r);
    Answer productQuery(const Request& r);
    Answer stockQuery(const Request& r);
    Answer check(const Request& r);
    Answer initEntrust(const Request& r);
    Answer contractQuery(const Request& r, const QList<QueryRow>& rows);
    Answer returnCheck(const Request& r);
    Answer returnEntrust(const Request& r);
    Answer debtQuery(const Request& r);
    Answer calendarQuery(const Request& r);
    Answer extension(const Request& r, bool order);
    std::optional<Answer> repoContractQuery(const Request& r);
    QueryRow shownContract(const QueryRow& c);
    // What the contract's pledged shares are worth, in cents: its own stock at the stock's
    // price, each cover of another stock at that stock's.
    qint64 pledgedValue(const QueryRow& c);
    // A stock's price in cents for valuing pledged shares: the market's, else the table's.
    qint64 marketCents(const QString& code);
    // Gives `part` of `whole` of the contract's pledged shares (its own stock's and its
    // covers') back to the holding of `fundAccount` (the contract's owner when it names one):
    // all of them when `part` reaches `whole`.
    void releasePledged(QueryRow& contract, const QString& fundAccount, qint64 part, qint64 whole);
    QList<QueryRow*> allContracts();
    QueryRow* stockRow(const QString& code);
    QueryRow* contractRow(const QString& fundAccount, const QString& contractId);
    const QueryRow* productOf(const QString& kindCode, const QString& kind) const;
    // The refusal of a loan below its product's financing start amount, if it is one.
    std::optional<Answer> belowStart(const Request& r, qint64 balance) const;
    void addOrder(const Request& r, const QString& contractId, const QString& prop);

    Peer& peer_;
    TradeCounter& stock_;
    QList<int> functions_;
    QList<QueryRow> products_, stocks_, ownContracts_, ownOrders_;
    QList<QueryRow>* contracts_;
    QList<QueryRow>* orders_;
    QList<QueryRow>* financeContracts_;
    QList<QueryRow>* financeOrders_;
    // The sample contracts (the run's peer) and the handler the shared 7786 had before.
    QList<QueryRow> samples_;
    Peer::Handler sharedContracts_;
    Peer::Handler sharedOrders_;
    std::map<QString, std::pair<QString, QString>> fees_;
    // Covers of another stock than the contract's: "fund account|contract id" → code → shares.
    std::map<QString, std::map<QString, long long>> covers_;
    int next_ = 1;
};

} // namespace axpeer
