#pragma once
// The ETF and Hong Kong connect side of the securities counter (103) in the test peer,
// with state per customer (the fund account of the stamp):
//
//   7709, 7710      ETF purchase and redemption: a row of today's ETF orders (7723,
//                   cancellable with cancel_flag "1"), which 7711 cancels (RowActions).
//                   A purchase is of whole creation units and holds each unit's basket
//                   of component shares (from the account's holding) and its cash
//                   component (from the available money); a redemption holds the ETF
//                   shares it redeems and is refused beyond the holding. A cancel gives
//                   back what the order held.
//   9837, 9835      exchange purchase with component shares or cash: a row of 9838 or
//                   9836, cancelled by 28431 or 28430
//   28526, 28527    money-fund purchase and redemption: a row of 28529, cancelled by 28528
//   6304            an ETF's code information (name, exchange, cash limits), unstamped
//   7761            the Hong Kong tick table (spread type 2)
//   7762, 7763      sellable amount of a held connect stock (odd_flag "1": the odd lot)
//                   and buyable amount at a price, in whole lots of 100
//   7764            a connect order on the customer's "G" stockholder account: a row of
//                   today's cancellable orders (7768, query_kind "1"; 7765 cancels it);
//                   an order still open fillAfterMs after it was placed fills at its price
//                   when a connect list is next asked: it leaves 7768, enters the deals
//                   (7769) and moves the positions (7766) and the Hong Kong dollar
//                   capital (7767)
//   7766, 7767,     connect positions (valued at the quote side's price), capital per
//   7769            currency (money_type empty: every currency), today's deals. The
//                   Hong Kong dollar capital is the connect book: its open buys are its
//                   frozen money, and the renminbi record values it (cash, frozen and
//                   positions) at the settlement rate beside the renminbi cash, the
//                   account's own available money (A股可用)
// The lists shared with the row actions' cancels are RowActions' books.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace axpeer {

class RowActions;
class TradeCounter;

class EtfConnectDesk {
public:
    static constexpr int kSystem = 103;
    static constexpr int kErrRefused = -1;

    struct Position {
        QString code, name;
        long long current = 0, enable = 0;
        double cost = 0, last = 0;
        void keepFields(KeptFields& f)
        {
            f("code", code)("name", name)("current", current)("enable", enable)("cost", cost)("last", last);
        }
    };

    // Registers its handlers on `peer` (made after the family counter and the row
    // actions, whose answers of the same functions it replaces); all must outlive it.
    EtfConnectDesk(Peer& peer, TradeCounter& counter, RowActions& rows);
    ~EtfConnectDesk();
    EtfConnectDesk(const EtfConnectDesk&) = delete;
    EtfConnectDesk& operator=(const EtfConnectDesk&) = delete;

    // Customer 1001: the connect stockholder account G0001, 200 shares of 00700 and Hong Kong
    // dollar capital 500000.00 (its renminbi is the account's own).
    void loadDefaultFixture();
    // Open connect orders fill this long after they were placed (live peer: 20 s).
    void setFillAfterMs(qint64 ms) { fillAfterMs_ = ms; }
    // The price connect positions are valued at (the quote side's last price); without one,
    // or when it knows no price for a code, the position's own (its last fill).
    using PriceSource = std::function<std::optional<double>(const QString& code)>;
    void setPriceSource(PriceSource source) { priceSource_ = std::move(source); }
    // Renminbi a Hong Kong dollar is valued at in the renminbi capital (the reference
    // settlement rate the exchange-rate query gives).
    static constexpr double kSettleRate = 0.8870;

    const Position* position(const QString& customer, const QString& code) const;
    double hkBalance(const QString& customer) const;
    int openConnectOrders();
    // How many requests of `function` (an ETF or connect order) the desk accepted.
    int placedCount(int function) const { auto it = placed_.find(function); return it == placed_.end() ? 0 : it->second; }
    // The desk's day as the books keep it (KeptDay.h): the connect positions, capital,
    // deals and open orders, and the next number (the order lists are the row actions').
    void keepFields(KeptFields& f) { f("customers", customers_)("open", open_)("placed", placed_)("next", next_); }
    // A new day: the connect orders that were due to fill filled on their day; what still
    // rests leaves the day's orders with the row actions' new day and gives back what it froze.
    // The ETF purchases and redemptions of the day before settle: a purchase's ETF shares and
    // a redemption's basket and cash component reach the holding and the cash (an order the
    // desk cannot settle gives back what it held, with a warning that says why).
    void nextDay()
    {
        fillDue();
        settleEtfOrders();
    }

private:
    struct ConnectOrder {
        QString customer, entrustNo, code, name, bs, account;
        long long amount = 0;
        double price = 0;
        qint64 placedMs = 0;
        void keepFields(KeptFields& f)
        {
            f("customer", customer)("entrustNo", entrustNo)("code", code)("name", name)("bs", bs)("account", account)(
                "amount", amount)("price", price)("placedMs", placedMs);
        }
    };
    struct Customer {
        std::map<QString, Position> positions;
        double hkEnable = 0;
        QList<QueryRow> deals;
        void keepFields(KeptFields& f) { f("positions", positions)("hkEnable", hkEnable)("deals", deals); }
    };
    Customer* customerOf(const Request& r, std::optional<Answer>& refusal);
    double lastOf(const Position& p) const;
    void fillDue();
    void settleEtfOrders();
    QString nextNumber() { return QString::number(next_++); }

    std::optional<Answer> etfOrder(const Request& r);     // 7709, 7710, 9837, 9835, 28526, 28527
    std::optional<Answer> codeInfo(const Request& r);     // 6304
    std::optional<Answer> ticks(const Request& r);        // 7761
    std::optional<Answer> sellable(const Request& r);     // 7762
    std::optional<Answer> buyable(const Request& r);      // 7763
    std::optional<Answer> connectOrder(const Request& r); // 7764
    std::optional<Answer> connectList(const Request& r);  // 7766, 7767, 7768, 7769

    Peer& peer_;
    TradeCounter& counter_;
    RowActions& rows_;
    std::map<QString, Customer> customers_;
    std::vector<ConnectOrder> open_;
    std::vector<int> installed_;
    std::map<int, int> placed_;
    qint64 fillAfterMs_ = 20000;
    PriceSource priceSource_;
    int next_ = 73001;
};

} // namespace axpeer
