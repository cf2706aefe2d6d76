#pragma once
// The row actions of the query lists that no other part of the peer keeps state for:
// product, reservation, repo, ETF, pledge, connect and after-hours cancels on the
// securities counter (103), the refinancing withdraw (112), the product channel's cancels
// (14), the third-market cancel (334), the cash-management cancellation (7476) and the quoted repo actions (7703 to 7706). Order cancels (304, 719, 9112, 28732) belong to
// the order book, the margin account and the option counter.
//
// Each handler checks the session and accepts, answering a fresh entrust_no and serial_no
// (refpreapply_id echoes the request's); the product channel's answers are one JSON object
// in "json_result". Tests can make the next answer a refusal that
// still carries a number, or an acceptance without any number.
//
// The lists whose rows offer these actions are books of their own: the cancellable orders
// of the share-transfer market, the product subscriptions and orders, the refinancing and
// lending orders, the daily cash product's terminations and draw-downs, the connect,
// pledge, after-hours fund and ETF orders, the fund e-contracts that can be signed, the
// cash-management registrations (7470, cancelled by 7476). An
// action on a row a book holds takes the row out of it (the action is counted); an action
// on a row it took out before is refused ("委托不存在或已撤销"), so a request that went twice
// shows; a number it never held is accepted as before.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace axpeer {

class TradeCounter;

class RowActions {
public:
    static constexpr int kErrRefused = -1;

    // Registers the handlers on `peer`; both must outlive this.
    RowActions(Peer& peer, TradeCounter& counter);
    ~RowActions();
    RowActions(const RowActions&) = delete;
    RowActions& operator=(const RowActions&) = delete;

    // Every (system, function) answered here.
    static std::vector<std::pair<int, int>> functions();

    // The next answer of (system, function) refuses with `errorNo`/`info` in the dataset,
    // with entrust_no `number` beside it when non-empty.
    void refuseNext(int system, int function, int errorNo, const QString& info, const QString& number = QString());
    // The next answer of (system, function) accepts without entrust_no or serial_no.
    void answerWithoutNumberNext(int system, int function);
    // The quoted repo product look-up (7700) answers these date flags from now on.
    void setRepoDateFlags(bool apptermDate, bool endDate) { apptermDate_ = apptermDate, endDate_ = endDate; }
    // The customer's quoted repo book: contracts (7721 unexpired, 7727 renewals, 28351
    // open to an early buy-back reservation, 28352 reserved) and today's orders (7720).
    // A reservation (7705 "qrp_pre_type" "0") moves a contract from 28351 to 28352 and a
    // second one of the same contract is refused; its cancel ("1") moves it back; a
    // buy-back (7704) takes the contract out of every list; a cancel (7703) ends the
    // order; a renewal (7706) is listed by 7727 with its state and end date, and an end
    // date not after the contract's expiry is refused. Actions on numbers the book does
    // not hold are accepted as before.
    struct RepoContract {
        QString serialNo, stockCode, stockName, exchangeType, stockAccount, entrustDate, dateBack, balance;
        QString expireRate, preendRate, canPostpone;
        bool advanceBuy = true, reserved = false, boughtBack = false;
        QString preDate;
        // The renewal asked (7706): none, renewed (to `renewedTo` when a date was named)
        // or renewal stopped; 7727 lists it.
        enum class Renewal { None, Renewed, Stopped } renewal = Renewal::None;
        QString renewedTo;
        void keepFields(KeptFields& f)
        {
            f("serialNo", serialNo)("stockCode", stockCode)("stockName", stockName)("exchangeType", exchangeType)(
                "stockAccount", stockAccount)("entrustDate", entrustDate)("dateBack", dateBack)("balance", balance)(
                "expireRate", expireRate)("preendRate", preendRate)("canPostpone", canPostpone)("advanceBuy", advanceBuy)(
                "reserved", reserved)("boughtBack", boughtBack)("preDate", preDate)("renewal", renewal)("renewedTo", renewedTo);
        }
    };
    struct RepoOrder {
        QString entrustNo, stockCode, stockName, exchangeType, stockAccount, entrustDate, balance;
        bool cancelled = false;
        // What the order took of the money that could be drawn (可取资金), given back with the
        // rest of its money by its cancel.
        QString fetchHeld;
        void keepFields(KeptFields& f)
        {
            f("entrustNo", entrustNo)("stockCode", stockCode)("stockName", stockName)("exchangeType", exchangeType)(
                "stockAccount", stockAccount)("entrustDate", entrustDate)("balance", balance)("cancelled", cancelled)(
                "fetchHeld", fetchHeld);
        }
    };
    QList<RepoContract> repoContracts;
    QList<RepoOrder> repoOrders;
    // The fund account whose money an order of the day holds, by its number (the repo desk's
    // buys): its cancel gives the money back and its contract ("H" and the number) goes.
    std::map<QString, QString> repoHeldBy;
    // Told of the money of such a buy when its cancel gave it back (the repo desk gives back
    // the quota it used); may be empty.
    std::function<void(double money)> repoReleased;
    const RepoContract* repoContract(const QString& serialNo) const;
    // The number of the last accepted action ("" before the first).
    QString lastNumber() const { return next_ > kFirstNumber ? QString::number(next_ - 1) : QString(); }

    // Called with the list (system, function) and the row an action took out of it (a
    // cancel), so that what the row held goes back; may be empty.
    std::function<void(int system, int function, const QueryRow& row)> rowTaken;

    // --- the lists' books -----------------------------------------------------------------
    // The rows list (system, function) answers now (empty for a list this peer keeps none of).
    QList<QueryRow>& listRows(int system, int function);
    // Puts the list's first row of the fixture back, under a fresh number: a list a test
    // empties by acting on it offers its action again. Returns the row's key value.
    QString restock(int system, int function);
    // How many actions of (system, function) took a row out of its list.
    int done(int system, int function) const;
    // Every list kept here.
    static std::vector<std::pair<int, int>> lists();
    // The book's day as the books keep it (KeptDay.h): the repo contracts and orders, every
    // list's rows, what was taken out of them, the rows of earlier days, and the next number.
    void keepFields(KeptFields& f)
    {
        f("repoContracts", repoContracts)("repoOrders", repoOrders)("repoHeldBy", repoHeldBy)("lists", lists_)("done", done_)("taken", taken_)(
            "restocked", restocked_)("earlier", earlier_)("next", next_);
    }
    // A new day: the orders of the day before leave the lists of today's orders (the ETF
    // orders, the connect orders, the refinancing's promise applications and lending orders,
    // the pledge-financing orders, the after-hours fund orders) and can no longer be cancelled; a repo buy of the day
    // before is its contract now (its order is listed among the orders of its day, not
    // cancelled any more).
    void nextDay();

private:
    std::optional<Answer> accept(const Request& r);
    std::optional<Answer> acceptPlain(const Request& r);
    std::optional<Answer> repoProduct(const Request& r);
    std::optional<Answer> repoContractList(const Request& r);
    std::optional<Answer> repoOrderList(const Request& r);
    // The book's answer to a repo action on a contract or order it holds (nothing: not
    // the book's).
    std::optional<Answer> repoAction(const Request& r);
    std::optional<Answer> listAnswer(const Request& r);
    // The book's answer to an action on a row of its lists (nothing: no list of its kind).
    std::optional<Answer> bookAction(const Request& r);
    bool apptermDate_ = false, endDate_ = false;
    std::map<std::pair<int, int>, QList<QueryRow>> lists_;
    std::map<std::pair<int, int>, int> done_;
    std::set<QString> taken_; // "function/number" of the rows taken out
    // Rows of today's lists that an earlier day left (no action takes them any more).
    std::map<std::pair<int, int>, QList<QueryRow>> earlier_;
    int restocked_ = 0;

    struct Refusal {
        int errorNo;
        QString info, number;
    };
    Peer& peer_;
    TradeCounter& counter_;
    std::map<std::pair<int, int>, Refusal> refuse_;
    std::map<std::pair<int, int>, bool> bare_;
    static constexpr int kFirstNumber = 90001;
    int next_ = kFirstNumber;
};

} // namespace axpeer
