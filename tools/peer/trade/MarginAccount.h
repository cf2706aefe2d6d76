#pragma once
// The margin account of the test peer's credit counter (system 112), one book per fund
// account: cash, collateral positions (per stockholder account and seat), financing and
// securities-lending contracts with their interest and fees, orders and deals,
// collateral transfers, bank accounts and bank transfers. Every order function of the
// credit counter answers from this book, so that what an order moves shows in every list.
//
// A collateral order (302) freezes cash (buy) or shares (sell, against 300's sellable
// amount) and rests as reported until it fills (fill, fillAll) or 304 cancels it; a
// fill moves cash and positions and is listed by 402. A credit order (704) is an order;
// a financing buy (entrust_type "6", buy) opens a financing contract (720/721) and its
// fill brings the shares into the positions; a sell to repay ("6", sell) holds held
// shares back while it rests and, when it fills, pays one contract back (serial_no) or
// the open ones in their order; a short sell ("7", sell), within the shares the counter
// lends of the code and the lending line (703 answers what it takes at a price), opens a
// securities-lending contract (706/722) that a buy to return ("7", buy, its cash frozen
// while it rests, 702 offering the smaller of the debt and what the cash buys) or a
// direct return (708, held shares, on the account's seat) reduces. A cash repayment (707) pays fees, then interest, then the
// financing debt from cash (pay_type "0" in contract order, "1" the contract named by
// serial_no and init_date). A collateral transfer (712) moves the shares between the
// normal account (the stock counter's book, through the normal side) and this one at
// once; it is a non-trade order listed by 713 (action_in "1": those still withdrawable)
// until 719 withdraws it and moves them back. An opening or collateral order is listed
// by 401 as reported and cancellable (action_in "1") until it fills or 304 cancels it,
// which closes its untouched contract or gives its cash back. A bank transfer (500)
// moves cash between the bank account and the credit account and is listed by 501
// (entrust_no narrows the list); 502 answers the bank balance; 403 lists the positions.
//
// Every request must pass the counter's session check first. Queries answer through the
// titled query answer (TitledQuery.h); amounts are decimal texts with two places.
#include "peer/AxPeer.h"
#include "peer/trade/BankBook.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace axpeer {

class MarginAccount {
public:
    static constexpr int kSystem = 112;
    static constexpr int kErrRefused = -1;

    // Nothing when the request may go on; else the counter's refusal.
    using SessionCheck = std::function<std::optional<Answer>(const Request&)>;

    struct Position {
        QString exchangeType, stockAccount, stockCode, stockName;
        qint64 amount = 0;
        QString lastPrice; // decimal text
        QString seat;      // the trading seat holding it (403's "seat"); empty: the account's own
        qint64 enable = -1; // sellable today (-1: the whole amount); shares bought today are not
    };
    // A security the counter trades (from the stock counter's table).
    struct Instrument {
        QString name, exchangeType;
        double upPrice = 0, downPrice = 0;
        int hand = 100;
        QString plate, delistDate, warningInfo, alertInfo;
    };
    using InstrumentSource = std::function<std::optional<Instrument>(const QString& code)>;
    // The seat of `stockAccount` when it is the fund account's on `exchangeType`; nothing otherwise.
    using HolderSource =
        std::function<std::optional<QString>(const QString& fundAccount, const QString& stockAccount, const QString& exchangeType)>;
    // The normal account's side of a collateral transfer: moves `delta` shares of `code`
    // on its stock account (negative: out of it); false when it cannot give them.
    using NormalSide = std::function<bool(const QString& fundAccount, const QString& stockAccount, const QString& code, qint64 delta)>;
    using Bank = BankBook::Bank;

    // Registers the handlers on `peer` (which must outlive the account).
    MarginAccount(Peer& peer, SessionCheck check);
    ~MarginAccount();
    MarginAccount(const MarginAccount&) = delete;
    MarginAccount& operator=(const MarginAccount&) = delete;

    // --- fixture -------------------------------------------------------------------------
    void setCash(const QString& fundAccount, qint64 cents);
    void addPosition(const QString& fundAccount, const Position& position);
    void addBank(const QString& fundAccount, const Bank& bank);
    // The normal system's side of the cross-system collateral transfer, read through the
    // credit counter: its stockholders and seats (28035) and its positions (28036).
    struct CrossSeat {
        QString exchangeType, stockAccount, seatNo, exchangeName, fundAccount;
    };
    struct CrossPosition {
        QString exchangeType, stockAccount, stockCode, stockName;
        qint64 amount = 0;
    };
    void addCrossSeat(const QString& fundAccount, const CrossSeat& seat) { crossSeats_[fundAccount].push_back(seat); }
    void addCrossPosition(const QString& fundAccount, const CrossPosition& p) { crossPositions_[fundAccount].push_back(p); }
    // Margin account 2001: cash 100000.00, collateral 600000 (鹏丰银行, 10000 shares) and
    // 600036 (泽顺银行, 5000) on "1"/E0001, one main bank (固盛银行 "1", 50000.00).
    void loadDefaultFixture();
    // The price positions are valued at (the quote side's last price); without one, or when it
    // knows no price for a code, the position's own.
    using PriceSource = std::function<std::optional<double>(const QString& code)>;
    void setPriceSource(PriceSource source) { priceSource_ = std::move(source); }
    void setInstruments(InstrumentSource source) { instruments_ = std::move(source); }
    void setHolders(HolderSource source) { holders_ = std::move(source); }
    void setNormalSide(NormalSide side) { normalSide_ = std::move(side); }
    // Interest and fees owed on a contract (financing: added to what it owes; lending:
    // paid in cash beside the shares owed).
    void addCharges(const QString& fundAccount, const QString& serialNo, qint64 interestCents, qint64 fareCents);
    // Debts of account 2001 for the repayment pages: financing contracts "F1001" (600000,
    // 1000 at 10.00, 10000.00 owed) and "F1002" (600036, 500 at 30.00, 15000.00 owed) and
    // the securities-lending contract "L2001" (600036, 300 shares owed).
    void loadDebtFixture();
    // Opens a contract as an accepted opening order would (financing: money owed;
    // lending: shares owed).
    void addContract(const QString& fundAccount, bool financing, const QString& serialNo, const QString& initDate,
                     const QString& exchangeType, const QString& stockAccount, const QString& stockCode,
                     qint64 amount, qint64 priceMilli);
    // A collateral buy of the day resting on the counter (cancellable until cancelled), as
    // the cancel list shows it; returns its number.
    QString addOpenOrder(const QString& fundAccount, const QString& stockAccount, const QString& stockCode,
                         const QString& amount, const QString& price);
    // Whether the order `entrustNo` of `fundAccount` is still open; how many were cancelled.
    bool orderOpen(const QString& fundAccount, const QString& entrustNo) const;
    int cancelledOrders(const QString& fundAccount) const;
    // What 701 answers as enable_return_amount instead of the count ("" or "--" on demand).
    void setReturnableText(std::optional<QString> text) { returnableText_ = std::move(text); }
    // A collateral freeze of the normal counter (711), released by 718.
    struct Freeze {
        QString serialNo, fundAccount, stockAccount, exchangeType, stockCode, amount;
        bool released = false;
        bool used = false; // a transfer took the frozen shares
    };
    const std::vector<Freeze>& freezes() const { return freezes_; }
    // 711 answers without serial_no (the counter froze nothing it names).
    void setFreezeWithoutSerial(bool on) { freezeWithoutSerial_ = on; }
    // Money still owed on financing contracts / shares on lending contracts.
    qint64 financeDebtOf(const QString& fundAccount) const;
    qint64 lendingDebtOf(const QString& fundAccount) const;
    // Interest and fees still owed on the financing contracts, and on the lending ones.
    qint64 chargesOf(const QString& fundAccount) const;
    qint64 lendingChargesOf(const QString& fundAccount) const;

    // --- kept across a restart -----------------------------------------------------------
    // The books as they stand (every account's cash, positions, contracts, orders, deals,
    // transfers and freezes, the counter's next number, and the bank side's banks,
    // transfers and history), and their restoring.
    QByteArray saveState() const;
    bool restoreState(const QByteArray& state);
    // A new trading day: what rested expires (its money back, its opening gone), the day's
    // orders and deals go, every held share is sellable, and the bank transfers of the day
    // before are history.
    void nextDay();
    // Told after every request the counter answered and every round of fills.
    std::function<void()> changed;

    // --- state ---------------------------------------------------------------------------
    qint64 cashOf(const QString& fundAccount) const;
    // Shares of `code` held on the credit account (all seats), and those sellable today.
    qint64 heldOf(const QString& fundAccount, const QString& code) const;
    // Orders of the day (302 and 704) as the book keeps them.
    struct OrderView {
        QString entrustNo, function, stockCode, entrustBs, entrustType, amount, seat;
        bool filled = false, cancelled = false;
    };
    std::vector<OrderView> ordersOf(const QString& fundAccount) const;
    // How many requests of `function` the counter acted on for the fund account (an
    // answer lost on the way counts: the book moved).
    int bookedOf(const QString& fundAccount, int function) const;
    // The risk notice 28570 answers after a margin login (empty: none), and the
    // confirmations 28571 took.
    void setRiskNotice(const QString& text) { riskNotice_ = text; }
    // Fills a resting order at `priceMilli` (0: the price source's, else its own price);
    // false when it does not rest.
    bool fill(const QString& entrustNo, qint64 priceMilli = 0);
    // Fills every resting order whose price the price source reaches.
    int fillAll();
    // The repayment mode last set (28573), "" before any.
    QString repaidTypeOf(const QString& fundAccount) const;
    // The credit-line applications (28572): crquota_type, fin_apply_quota, slo_apply_quota.
    std::vector<std::map<QString, QString>> quotaApplicationsOf(const QString& fundAccount) const;
    // The bank balance (502) answered only with the serial of a flow that carries it.
    void setBalanceBySerialOnly(bool on) { bank_.setBalanceBySerialOnly(on); }
    qint64 bankBalanceOf(const QString& fundAccount, const QString& bankNo) const { return bank_.balanceOf(fundAccount, bankNo); }
    // The account's bank side (452, 500-502 on the credit counter).
    BankBook& bankBook() { return bank_; }

private:
    struct Contract {
        QString serialNo, initDate, entrustNo, exchangeType, stockAccount, stockCode;
        qint64 amount = 0;        // shares of the opening order
        qint64 priceMilli = 0;    // price of the opening order, thousandths
        qint64 balanceCents = 0;  // value of the opening order
        qint64 debitCents = 0;    // financing: money still owed
        qint64 debitAmount = 0;   // lending: shares still owed
        qint64 interestCents = 0, fareCents = 0; // interest and fees still owed
        qint64 fareChargedCents = 0;              // every fee charged on it, paid or not
        qint64 repaidCents = 0, repaidAmount = 0;
        bool open() const { return debitCents > 0 || debitAmount > 0 || interestCents > 0 || fareCents > 0; }
        qint64 owedCents() const { return debitCents + interestCents + fareCents; }
        // Pays what it can of its debt from `cents` (financing: fees, interest, then the
        // money lent) or `shares` (lending), lowering them by what it took.
        void repay(qint64& cents, qint64& shares)
        {
            for (qint64* owed : {&fareCents, &interestCents, &debitCents}) {
                const qint64 paid = std::min(cents, *owed);
                *owed -= paid;
                repaidCents += paid;
                cents -= paid;
            }
            const qint64 back = std::min(shares, debitAmount);
            debitAmount -= back;
            repaidAmount += back;
            shares -= back;
        }
    };
    struct Order {
        QString entrustNo, exchangeType, stockAccount, stockCode, entrustBs, entrustType, entrustProp;
        QString amount, price, serialNo;
        QString seat, time;
        int function = 704;      // 302 collateral (and new-stock) orders, 704 credit orders
        qint64 priceMilli = 0;   // the price frozen at (a market order: its limit)
        // Every order stays reported (cancellable) until it fills or is cancelled; a
        // repayment order repays when it fills.
        bool filled = false, cancelled = false;
        qint64 cashCents = 0; // what the order moved from cash (refunded by a cancel)
    };
    struct Deal {
        QString entrustNo, exchangeType, stockAccount, stockCode, entrustBs, time;
        qint64 priceMilli = 0, amount = 0;
    };
    struct Transfer {
        QString entrustNo, ghType, exchangeType, stockAccount, stockCode, amount, seatNo;
        QString stockAccountComm, fundAccountComm;
        bool withdrawn = false;
    };
    struct Book {
        qint64 cashCents = 0;
        std::vector<Position> positions;
        std::vector<Contract> finance, lending;
        std::vector<Order> orders;
        std::vector<Deal> deals;
        std::vector<Transfer> transfers;
        QString repaidType;
        std::map<int, int> booked; // function -> requests acted on
        std::vector<std::map<QString, QString>> quotaApplications;
    };

    Book& book(const Request& r);
    QString nextNo();
    void touched()
    {
        if (changed)
            changed();
    }
    // A seat to narrow to: nothing for every seat, "" for the account's own.
    using Seat = std::optional<QString>;
    // Positions of the account's `code` (one seat when `seat` is given).
    std::vector<Position*> holdings(Book& b, const QString& stockAccount, const QString& code, const Seat& seat);
    static bool holdsSharesBack(const Order& o);
    // Shares of resting sells not yet filled.
    qint64 frozenSells(const Book& b, const QString& stockAccount, const QString& code, const Seat& seat) const;
    qint64 sellable(Book& b, const QString& stockAccount, const QString& code, const Seat& seat);
    // Takes `shares` out of the sellable positions (false, nothing taken, when short).
    bool takeShares(Book& b, const QString& stockAccount, const QString& code, const Seat& seat, qint64 shares);
    void addShares(Book& b, const QString& exchangeType, const QString& stockAccount, const QString& code,
                   const QString& seat, qint64 shares, bool sellableToday);
    void deal(Book& b, const Order& o, qint64 priceMilli, qint64 amount);
    qint64 lastMilli(const QString& code, qint64 fallback) const;
    // The lending line less the value of the shares owed (at the market's price); the shares
    // of `code` the counter still lends; the short sale of `code` the counter takes at a
    // price (0: the market's), whichever of the two is less.
    qint64 lendingLineLeft(const Book& b) const;
    qint64 lendableShares(const Book& b, const QString& code) const;
    qint64 shortSellable(const Book& b, const QString& code, qint64 priceMilli) const;
    QString nameOf(const QString& code) const;

    std::optional<Answer> entrust(const Request& r);       // 704
    std::optional<Answer> collateralOrder(const Request& r); // 302
    std::optional<Answer> sellAmount(const Request& r);    // 300
    std::optional<Answer> buyAmount(const Request& r);     // 301
    std::optional<Answer> deals(const Request& r);         // 402
    std::optional<Answer> cashRepay(const Request& r);     // 707
    std::optional<Answer> stockReturn(const Request& r);   // 708
    std::optional<Answer> summary(const Request& r);       // 705
    std::optional<Answer> financeDebts(const Request& r);  // 720, 721
    std::optional<Answer> lendingDebts(const Request& r);  // 706, 722
    std::optional<Answer> orders(const Request& r);        // 401
    std::optional<Answer> cancel(const Request& r);        // 304
    std::optional<Answer> positions(const Request& r);     // 403
    std::optional<Answer> capital(const Request& r);       // 405
    QString priceOf(const Position& p) const;
    qint64 marketCents(const Book& b) const;
    std::optional<Answer> collateralIn(const Request& r);  // 712
    std::optional<Answer> nonTrade(const Request& r);      // 713
    std::optional<Answer> withdraw(const Request& r);      // 719
    std::optional<Answer> banks(const Request& r);         // 452
    std::optional<Answer> bankTransfer(const Request& r);  // 500
    std::optional<Answer> bankFlows(const Request& r);     // 501
    std::optional<Answer> bankBalance(const Request& r);   // 502
    std::optional<Answer> buyable(const Request& r);       // 702
    std::optional<Answer> codeInfo(const Request& r);      // 700
    std::optional<Answer> assureInfo(const Request& r);    // 714
    std::optional<Answer> freeze(const Request& r);        // 711 on 103
    std::optional<Answer> unfreeze(const Request& r);      // 718 on 103
    std::optional<Answer> returnable(const Request& r);    // 701
    std::optional<Answer> lendable(const Request& r);      // 703
    std::optional<Answer> contract(const Request& r);      // 730
    std::optional<Answer> creditQuota(const Request& r);   // 28325
    std::optional<Answer> quotaApply(const Request& r);    // 28572
    std::optional<Answer> crossSeats(const Request& r);    // 28035
    std::optional<Answer> crossPositions(const Request& r); // 28036
    std::optional<Answer> repaidMode(const Request& r);    // 28573
    std::optional<Answer> riskLevel(const Request& r);     // 28570
    std::optional<Answer> riskConfirm(const Request& r);   // 28571

    Peer& peer_;
    SessionCheck check_;
    std::vector<int> installed_;
    std::map<QString, Book> books_; // fund account -> book
    std::map<QString, std::vector<CrossSeat>> crossSeats_;         // credit fund account -> rows
    std::map<QString, std::vector<CrossPosition>> crossPositions_; // credit fund account -> rows
    int serial_ = 0;
    // The bank side: its transfers move the book's cash.
    BankBook bank_;
    std::optional<QString> returnableText_;
    std::vector<Freeze> freezes_;
    bool freezeWithoutSerial_ = false;
    std::vector<std::pair<int, int>> installedOther_; // handlers on other systems (103)
    PriceSource priceSource_;
    InstrumentSource instruments_;
    HolderSource holders_;
    NormalSide normalSide_;
    QString riskNotice_;
};

} // namespace axpeer
