#pragma once
// The derivative and business counters of the test peer, beside TradeCounter (which keeps
// the securities accounts, sessions and logins): the futures counter (system 111), the
// option counter (18), the other-market counter (118) and the securities counter's
// suitability, fund and new-stock functions (103; 112 for a margin session, 5003 for the
// edition that readdresses suitability requests).
//
// Requests are dispatched by (system, function) to the state of their counter. Each
// counter keeps tables, one per query function, whose rows are its state: futures
// accounts, capital, positions, orders and bank transfers; option underlyings,
// contracts, positions, covered locks and exercises; suitability levels, questionnaires,
// agreements and e-contracts; fund companies, products, TA accounts, orders and plans;
// today's issues, quotas and allotments of new stocks. Orders, transfers, locks,
// signatures and plan changes move rows between those tables. Queries answer their
// table through TitledQuery (titled when the request asks qt="true"; the catalogue names
// every column's full and short title), filtered by the codes the request names.
//
// Sessions: futures requests must carry the fund account and trade password of a futures
// login (28017, which issues a session token); option and securities requests are
// checked by TradeCounter's session rule; the other-market counter has no login.
// Refusals and silence can be injected per (system, function).
#include "peer/AxPeer.h"
#include "peer/trade/BankBook.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/MultiBankDesk.h"
#include "peer/trade/TitledQuery.h"

#include <functional>
#include <memory>

#include <map>
#include <set>
#include <tuple>

namespace axpeer {

class TradeCounter;

class Counters {
public:
    static constexpr int kErrPassword = -63;
    static constexpr int kErrRefused = -1;
    static constexpr int kErrTokenInvalid = -20121012;

    // Where an injected refusal is carried: only in the dataset's error_no/error_info,
    // only on the message (return code -1, error number and text, no dataset), or both.
    enum class Refusal { DatasetOnly, MessageOnly, Both };

    struct FuturesAccount {
        QString fundAccount, clientName;
        QString branchNo = QStringLiteral("1001");
        QString tradePassword, fundPassword, commPassword;
    };

    // Registers the handlers on `peer`; `stock` checks the sessions of the option and
    // securities functions. Both must outlive the counters.
    Counters(Peer& peer, TradeCounter& stock);
    ~Counters();
    Counters(const Counters&) = delete;
    Counters& operator=(const Counters&) = delete;

    // --- fixture ---------------------------------------------------------------------
    // Futures account 5001 (trade password "111111", fund password "333333") with two
    // trading codes, capital (可用 742240.00, an index-futures lot's margin several times),
    // a position holding the account's margin, a resting order, a bank account,
    // contracts; option underlyings, contracts, positions and covered locks; a
    // questionnaire; fund companies, products and a TA account; two issues of today and
    // the quotas of both exchanges.
    void loadDefaultFixture();
    void addFuturesAccount(const FuturesAccount& account);
    // The state rows of a query function (what the counter answers for it).
    QList<QueryRow>& rows(int system, int function);

    // --- control -----------------------------------------------------------------------
    void refuseNext(int system, int function, Refusal kind, int errorNo, const QString& info);
    // The next request of (system, function) gets no answer at all.
    void silenceNext(int system, int function);
    // While on, every futures order rests reported, holding its margin or lots, until it is
    // cancelled; off (the default), an order trades as the market reaches it.
    void setFuturesOrdersRest(bool on) { futuresRest_ = on; }
    // The market's last price of a futures contract (the quote side's). With it a futures
    // order trades at once only when that price reaches its limit, at that price, and
    // otherwise rests until fillReachedFuturesOrders finds the market there; without it
    // every order trades at once at its own price.
    using FuturesPriceSource = std::function<std::optional<double>(const QString& contractCode)>;
    void setFuturesPriceSource(FuturesPriceSource source) { futuresPrice_ = std::move(source); }
    // Fills, at their own price, the resting futures orders whose limit the market's price
    // reaches now; returns how many.
    int fillReachedFuturesOrders();
    // Every (system, function) the counters answer.
    QList<std::pair<int, int>> functions() const;
    // The column titles of a query function (empty when it has none in the catalogue).
    static QuerySchema schemaOf(int system, int function);

    QString futuresPassword(const QString& fundAccount, const QString& kind) const;
    QString riskLevel() const { return riskLevel_; }
    QString clientRights() const { return rights_; }
    // Gives the client the right letters (as 207 does) without a request.
    void grantClientRights(const QString& letters)
    {
        for (const QChar c : letters)
            if (!rights_.contains(c))
                rights_ += c;
    }
    // Told of every client right addition (207) with its fund account: the e-signature
    // right it adds is the one the fund side's authority record keeps.
    std::function<void(const QString& fundAccount)> rightsGranted;
    // How many client right additions (207) the counter took.
    int rightsAdded() const { return rightsAdded_; }
    // "Y" once the board agreement of the account was signed (262 "z", 264 "s").
    QString agreementOf(const QString& stockAccount, char board) const;
    // Sets the account's board agreement ("Y", "N"; empty: none on record).
    void setAgreement(const QString& stockAccount, char board, const QString& status);

    // The depository bank books: the securities accounts' on 103 (their transfers move
    // the stock counter's capital) and the option account's on 18 (its capital, 9122).
    BankBook& stockBank() { return *stockBank_; }
    BankBook& optionBank() { return *optionBank_; }
    // The multi-bank fund accounts of the securities customers (9601-9604, 9610, 9613).
    MultiBankDesk& multiBank() { return *multiBank_; }
    // The counters' day as the books keep it (KeptDay.h): every table (the futures, option,
    // fund, new-stock and cultural-exchange orders, positions and capital among them), the
    // agreements, rights and level, the bank books and the next number.
    // A new day: the fund orders of the day before leave today's orders (7410), and the
    // bank transfers of the day before (and the multi-bank transfers between fund accounts)
    // are history.
    void nextDay();
    void keepFields(KeptFields& f)
    {
        f("tables", tables_)("agreements", agreements_)("riskLevel", riskLevel_)("rights", rights_)("rightsAdded", rightsAdded_)(
            "serial", serial_)("stockBank", *stockBank_)("optionBank", *optionBank_)("multiBank", *multiBank_);
    }

private:
    using Op = std::optional<Answer> (Counters::*)(const Request&);
    void install(int system, int function, Op op);
    std::optional<Answer> dispatch(const Request& r, Op op);
    std::optional<Answer> sessionRefusal(const Request& r) const;
    // Counter of the request: 111, 18, 118 or 103 (the securities functions on any system).
    static int counterOf(int system);

    std::optional<Answer> query(const Request& r);
    std::optional<Answer> ack(const Request& r);
    // futures
    std::optional<Answer> futsLogin(const Request& r);
    std::optional<Answer> futsPassword(const Request& r);
    std::optional<Answer> futsCheckContract(const Request& r);
    std::optional<Answer> futsEntrust(const Request& r);
    std::optional<Answer> futsCancel(const Request& r);
    std::optional<Answer> futsBalance(const Request& r);
    std::optional<Answer> futsTransfer(const Request& r);
    std::optional<Answer> futsFlows(const Request& r);
    // options
    std::optional<Answer> optEntrust(const Request& r);
    std::optional<Answer> optCancel(const Request& r);
    // The locked shares of an underlying that covered positions and resting covered sells to
    // open hold; what of its locked shares an unlock may free.
    long long coveredTied(const QString& stockCode);
    // Moves `delta` of the fund's sellable shares (and its shares held, with `current`); a
    // take beyond them (or of nothing) moves none and answers false.
    bool moveFundShares(const QString& fundCode, double delta, bool current);
    static void moneyColumns(QueryRow& row);
    long long unlockable(const QueryRow& underlying);
    std::optional<Answer> optLockable(const Request& r);
    std::optional<Answer> optLock(const Request& r);
    double optionOrderCost(const Request& r);
    // suitability
    std::optional<Answer> suitSubmit(const Request& r);
    std::optional<Answer> suitSetLevel(const Request& r);
    std::optional<Answer> suitKeepLevel(const Request& r);
    std::optional<Answer> suitMatch(const Request& r);
    std::optional<Answer> suitAgreement(const Request& r);
    std::optional<Answer> suitRights(const Request& r);
    std::optional<Answer> suitSignContract(const Request& r);
    // funds
    std::optional<Answer> fundOpenAccount(const Request& r);
    std::optional<Answer> fundOrder(const Request& r);
    std::optional<Answer> fundCancel(const Request& r);
    std::optional<Answer> fundSignContract(const Request& r);
    std::optional<Answer> fundPlan(const Request& r);
    // new stocks
    std::optional<Answer> newStockGiveUp(const Request& r);
    std::optional<Answer> newStockBatch(const Request& r);

    QString serial() { return QString::number(++serial_); }
    // The next serial that no row of (system, function) holds in `column` (a fixture's rows
    // have numbers of their own; a counter never numbers two orders alike).
    QString serialFreeIn(int system, int function, const char* column);
    // Moves the enable balance of the account's capital by `delta`; false when it would
    // go below zero (nothing moves then).
    bool moveCash(const QString& fundAccount, double delta);

    Peer& peer_;
    TradeCounter& stock_;
    std::vector<std::pair<int, int>> installed_;
    std::map<std::pair<int, int>, QList<QueryRow>> tables_; // (counter, function) -> rows
    std::map<QString, FuturesAccount> futures_;
    std::map<QString, QString> futuresTokens_; // token -> fund account
    std::map<std::pair<int, int>, std::tuple<Refusal, int, QString>> refuse_;
    std::set<std::pair<int, int>> silence_;
    std::map<std::pair<QString, char>, QString> agreements_;
    QString riskLevel_ = QStringLiteral("2");
    std::unique_ptr<BankBook> stockBank_, optionBank_;
    std::unique_ptr<MultiBankDesk> multiBank_;
    QString rights_;
    int rightsAdded_ = 0;
    bool futuresRest_ = false;
    FuturesPriceSource futuresPrice_;
    int serial_ = 0;
};

} // namespace axpeer
