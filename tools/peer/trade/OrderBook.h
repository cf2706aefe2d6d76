#pragma once
// The stock orders of the trading counter (103; the credit counter's orders are the margin
// account's, MarginAccount.h): a book per fund account of orders, deals and positions per
// stockholder account and seat.
//
//   300  stock information and sellable amount (positions minus frozen sells)
//   301  buyable amount at a price (whole hands of the enable balance), board and warnings
//   302  validates and places an order: funds (buy) or shares (sell) are frozen, the
//        order gets the next order number and rests as "reported"
//   304  cancels a resting order by number and frees what it froze
//   401  orders of the day (action_in "1": only the cancellable ones), titled
//   402  deals of the day, titled
//   403  positions, one row per stockholder account and seat, titled when asked
//   409  bond financing amount
// Capital lives in the counter (405 reads it): a buy lowers the enable balance while it
// rests, a fill moves the current balance and the market value.
//
// Orders fill only when the test asks (fill, fillAll) at a given price or at the price
// source's price (the quote peer's last price); the run command calls fillAll now and
// then so that a customer sees orders fill. With a book source (the quote side's bid and
// ask levels), fillAll matches an order against the levels it reaches, each part at the
// level's own price: a buy limited at 9.60 against asks of 9.48 to 9.50 fills at those,
// and its cost is what it paid. Shares bought today are sellable from the next day on
// (nextDay). Refusals answer return code -1 with the error on the event and in the
// dataset, as the counter's other refusals.
#include "peer/AxPeer.h"
#include "peer/trade/TradeCounter.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace axpeer {

class OrderBook {
public:
    static constexpr int kErrOrder = -51; // a refused order or cancel
    static constexpr const char* kRepoProp = "4"; // bond repo orders: the price is a rate
    static constexpr double kRepoFaceValue = 100;  // money per repo unit
    // An ETF's subscription in its offer period: units at the offer price (an amount of
    // money), the counter's to confirm after the offer (it rests, never matched).
    static constexpr const char* kOfferSubscriptionProp = "N";
    static constexpr double kOfferPrice = 1.0;

    struct Security {
        QString code, name, exchangeType;
        double price = 0, upPrice = 0, downPrice = 0;
        int hand = 100;
        QString plate;        // "Z" delisting, "S" risk warning, "" normal
        QString delistDate, warningInfo, alertInfo;
        QString bondFinAmount; // 409
        // Listed funds and warrants: the kind the positions show as "stock_type" ("L" a
        // listed fund), a warrant's underlying and exercise price, a split fund's two parts.
        QString stockType;
        QString underlying;
        double strike = 0;
        QStringList parts;
        // A new stock in its subscription: a buy of it is a subscription.
        bool issue = false;
    };
    struct Position {
        QString fundAccount, exchangeType, stockAccount, seat, code;
        long long current = 0, enable = 0;
        double costPrice = 0;
    };
    struct Order {
        int entrustNo = 0;
        QString fundAccount, exchangeType, stockAccount, seat, code, bs, prop, date, time;
        double price = 0;
        long long amount = 0, businessAmount = 0;
        double businessBalance = 0;
        QString status;         // "2" reported, "7" partly filled, "8" filled, "6" cancelled
        double frozenFunds = 0; // still frozen by a resting buy
        QString toSeat;         // a custody transfer's seat
    };
    struct Deal {
        int entrustNo = 0;
        QString fundAccount, exchangeType, stockAccount, code, bs, time;
        double price = 0;
        long long amount = 0;
    };
    // The price a fill takes when none is given (the quote side's last price).
    using PriceSource = std::function<std::optional<double>(const QString& code)>;
    // One side of the resting book of `code` (asks: the sellers'), best level first, as
    // (price, shares).
    using BookSource = std::function<std::vector<std::pair<double, long long>>(const QString& code, bool asks)>;

    // Installs the order functions on `peer` for 103 (removed again when the book goes
    // away). `counter` checks sessions and keeps the capital.
    OrderBook(Peer& peer, TradeCounter& counter);
    ~OrderBook();
    OrderBook(const OrderBook&) = delete;
    OrderBook& operator=(const OrderBook&) = delete;

    // --- fixture -----------------------------------------------------------------------
    void addSecurity(const Security& s) { securities_[s.code] = s; }
    // Whether the stockholder account signed the board's agreement ('z' delisting); without
    // it a buy on the delisting board is refused.
    std::function<bool(const QString& stockAccount, char board)> agreementSigned;
    // The new-stock quota of a stockholder account (nothing: unknown) and its use by a
    // subscription placed (a buy of an issue).
    std::function<std::optional<long long>(const QString& exchangeType, const QString& stockAccount)> subscriptionQuota;
    std::function<void(const QString& exchangeType, const QString& stockAccount, long long amount)> subscribed;
    // The security of `code`: one of the fixture's, else the one the security source
    // knows (kept from then on), else null.
    Security* security(const QString& code);
    void addPosition(const Position& p);
    void setPriceSource(PriceSource source) { priceSource_ = std::move(source); }
    void setBookSource(BookSource source) { bookSource_ = std::move(source); }
    // Where a code the fixture does not list is looked up (the quote side's market, so
    // that every security it lists can be traded with its own name, lot and limits).
    using SecuritySource = std::function<std::optional<Security>(const QString& code)>;
    void setSecuritySource(SecuritySource source) { securitySource_ = std::move(source); }
    // Stocks 600000, 600036, 000001, a delisting-board and a bond code, and positions of
    // account 1001: 600000 on two Shanghai seats, 000001 on Shenzhen.
    void loadDefaultFixture();
    // A resting order of the day put in place as it stands (status "2" unless given, nothing
    // frozen): the cancel list offers it. Returns its number.
    int addRestingOrder(Order o);

    // --- control ------------------------------------------------------------------------
    // Fills `amount` (0: the rest) of a resting order at `price` (0: the price source's,
    // else the order's own); false when the order does not rest.
    bool fill(int entrustNo, double price = 0, long long amount = 0);
    // Fills every resting order that reaches the market: against the book source's levels
    // where there is one, else at the price source's price (a limit order at its limit).
    int fillAll();
    // A new trading day: shares bought become sellable, the day's orders and deals go.
    void nextDay();
    // The book's state as it stands (what a restart must find again), and its restoring.
    struct Snapshot {
        std::vector<Position> positions;
        std::vector<Order> orders;
        std::vector<Deal> deals;
        int nextEntrust = 1;
    };
    Snapshot snapshot() const { return {positions_, orders_, deals_, nextEntrust_}; }
    void restore(const Snapshot& s);
    // Told after every change of the orders, deals or positions.
    std::function<void()> changed;
    const std::vector<Order>& orders() const { return orders_; }
    const std::vector<Deal>& deals() const { return deals_; }
    std::vector<Position> positionsOf(const QString& fundAccount) const;
    // Places an order as 302 does (the batch subscriptions of the new-stock counter, the
    // Shanghai listed-fund orders).
    std::optional<Answer> place(const Request& r) { return entrust(r); }
    // The shares of `code` the stock account may sell, redeem or split now.
    long long sellableOf(const QString& fundAccount, const QString& stockAccount, const QString& code) const
    {
        return sellable(fundAccount, stockAccount, code);
    }
    // The business codes of the listed-fund and warrant orders.
    static bool isListedProp(const QString& prop);
    // Moves `delta` shares of `code` on the stock account (a collateral transfer to or from
    // the credit account): taken from the sellable shares, or added sellable; false, and
    // nothing moved, when the account cannot give them.
    bool transferHolding(const QString& fundAccount, const QString& stockAccount, const QString& code, long long delta);
    // The account's positions at the last prices, as the capital answers report it; empty when
    // the book holds no position of the account.
    std::optional<double> marketValueOf(const QString& fundAccount) const;
    // The price the holdings are valued at: the market's (the price source), else the
    // fixture's; 0 for a code neither knows.
    double lastPrice(const QString& code) const;

private:
    // The session check and the security of the request's stock_code, then `answer`.
    using SecurityAnswer = std::function<Answer(const TradeCounter::Account&, const Security&)>;
    std::optional<Answer> forSecurity(const Request& r, const SecurityAnswer& answer);
    std::optional<Answer> stockInfo(const Request& r);
    std::optional<Answer> buyable(const Request& r);
    std::optional<Answer> entrust(const Request& r);
    std::optional<Answer> cancel(const Request& r);
    std::optional<Answer> orderQuery(const Request& r);
    std::optional<Answer> dealQuery(const Request& r);
    std::optional<Answer> positionQuery(const Request& r);
    std::optional<Answer> bondAmount(const Request& r);
    // Listed-fund and warrant orders (302 with "L", "3", "P"; the Shanghai listed-fund
    // businesses "LFC", "LFS", "LFR", "LFP", "LFM", "LFT" placed through place()): money or
    // shares are checked and frozen as the business needs; a fill moves the holdings.
    std::optional<Answer> listedEntrust(const Request& r, const TradeCounter::Account& a, const Security& s, Order o);
    void fillListed(Order& o);

    Position* position(const QString& fa, const QString& account, const QString& seat, const QString& code);
    long long frozenSells(const QString& fa, const QString& account, const QString& seat, const QString& code) const;
    long long sellable(const QString& fa, const QString& account, const QString& code) const;
    // The shares of a position row that resting sells hold back (its 403 row's enable_amount
    // is what is left).
    long long frozenOn(const Position& row) const;
    // Moves the capital: available, current and market value by their deltas, and what may be
    // drawn with the available money unless the money is a sale's (drawable tomorrow).
    void moveCapital(const QString& fa, double enableDelta, double currentDelta, double marketDelta, bool saleProceeds = false);
    bool moveHolding(const QString& fa, const QString& account, const QString& code, long long delta);
    void touched()
    {
        if (changed)
            changed();
    }

    Peer& peer_;
    TradeCounter& counter_;
    std::vector<std::pair<int, int>> installed_;
    std::map<QString, Security> securities_;
    std::vector<Position> positions_;
    std::vector<Order> orders_;
    std::vector<Deal> deals_;
    PriceSource priceSource_;
    BookSource bookSource_;
    SecuritySource securitySource_;
    int nextEntrust_ = 1;
};

} // namespace axpeer
