#pragma once
// The OTC quote system of the securities counter (system 103, exchange type "O1"), with
// state: its products (13000), the holder accounts on it (13016), what can be bought
// (13001) and what is held (13008), the orders (13019 deal-to-order, 13003 normal order)
// in their lists (13005 cancellable, 13006 today's) and, while they stand, as quotes of
// the quotes list (6177, filtered by trans_type), cancelled by 13004. A confirm order
// ("1B0"/"1S0") deals against the standing quote whose agreement number it carries
// (inv_promise_no): both sides' holdings and money move at once. A click deal
// ("NB4"/"NS4") closes a maker quote (otc_promise_no) against an investor quote of the
// other side (inv_promise_no) by the amount dealt. An intent or
// market-maker order stands as a quote until it is cancelled.
//
// Besides: the funds of the block-trade page (7712), and the cultural exchange's funds
// transfers (28603) whose withdrawal (28369) takes a pending one out of the list.
//
// The share-transfer system (exchange type "9", stockholder account C0001 of 1001): its
// orders (332) stand in the order list (333) until cancelled (334); the reported intent
// quotations of a side (393, "6S" the sell side, "6B" the buy side) are the market's
// standing quotes; the buyable (301) and sellable (403) amounts of its products are
// answered here, other securities' by the counter's own handlers.
//
// The auction market (quote market 12803): items with a listing record (the custom-sort
// fields -1 to -8 on the quote side) and a bid list (the auction ticks) that every "LB5"
// bid (13003, the amount as price, quantity 1) grows; the add-price step (13000
// ref_value), the deposit at an amount (13001 prev_balance, the item's deposit ratio of
// it); the won items that wait for their payment (13017) until a "DB0" pays one.
//
// Every request must carry a live session (TradeCounter's rule); the peer's per-function
// faults apply as to every function.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"
#include "peer/trade/TitledQuery.h"

#include <map>
#include <vector>

namespace axpeer {

class SelfStockServer;
class QuoteFixture;
class TradeCounter;

class OtcQuoteDesk {
public:
    static constexpr int kErrOtc = -61;
    struct Product {
        QString code, name;
        std::uint16_t type = 0x1C01;
        double price = 0;
    };
    struct Order {
        long long entrustNo = 0;
        QString fundAccount, stockAccount, code, name, prop, bs;
        double price = 0;
        long long amount = 0, dealt = 0;
        QString status = QStringLiteral("2"); // 2 reported, 8 dealt, 6 cancelled
        QString promiseNo;                    // a standing quote's agreement number
        QString date, time;
        int function = 13019;
        void keepFields(KeptFields& f)
        {
            f("entrustNo", entrustNo)("fundAccount", fundAccount)("stockAccount", stockAccount)("code", code)("name", name)(
                "prop", prop)("bs", bs)("price", price)("amount", amount)("dealt", dealt)("status", status)("promiseNo", promiseNo)(
                "date", date)("time", time)("function", function);
        }
    };
    struct Quote { // a standing quote of the market (another investor's or a market maker's)
        QString transType, code, name, seat, promiseNo;
        double price = 0;
        long long amount = 0;
        long long entrustNo = 0; // the customer's own order, 0 for the market's
        void keepFields(KeptFields& f)
        {
            f("transType", transType)("code", code)("name", name)("seat", seat)("promiseNo", promiseNo)("price", price)(
                "amount", amount)("entrustNo", entrustNo);
        }
    };

    OtcQuoteDesk(Peer& peer, TradeCounter& counter);
    ~OtcQuoteDesk();
    OtcQuoteDesk(const OtcQuoteDesk&) = delete;
    OtcQuoteDesk& operator=(const OtcQuoteDesk&) = delete;

    // Three products, holdings of account 1001 and the market's standing quotes.
    void loadDefaultFixture();
    // The desk's day as the books keep it (KeptDay.h): orders, standing quotes, holdings,
    // transfers, the auction items won and the next number. The bids among the orders read
    // back stand on their items again (the quote side's bid lists are not kept).
    void keepFields(KeptFields& f)
    {
        f("orders", orders_)("quotes", quotes_)("holdings", holdings_)("transfers", transfers_)("won", won_)("earlier", earlier_)(
            "next", next_);
        if (!f.saving())
            replayBids();
    }
    // A new day: the orders of the day before leave today's lists (13005, 13006, 333); those
    // still reported lapse, giving back what they froze and taking their quotes off the
    // market, and none of them can be cancelled any more.
    void nextDay();
    // The products and the auction items on the quote side (share-transfer tiers, market
    // 12803) and in the code search; the fixture keeps the items' bids (it must outlive
    // the desk).
    void addToQuotes(QuoteFixture& quotes);
    // The customers' auction bids among the orders, on their items' bid lists where the
    // lists lack them, the latest bid the item's price.
    void replayBids();
    void addToCodeSearch(SelfStockServer& search) const;

    const std::vector<Product>& products() const { return products_; }
    const std::vector<Order>& orders() const { return orders_; }
    std::vector<Quote>& quotes() { return quotes_; }
    // The holding of `fundAccount` in `code`: current and sellable.
    std::pair<long long, long long> holding(const QString& fundAccount, const QString& code) const;
    void setHolding(const QString& fundAccount, const QString& code, long long current, long long enable);
    static QString holderAccountOf(const QString& fundAccount);
    QList<QueryRow>& transfers() { return transfers_; }

    struct AuctionItem {
        QString code, name;
        std::int64_t listPrice = 0, step = 0; // whole yuan, as the quote side carries them
        std::int32_t marginRatio = 0;         // millionths of a percent
        std::int32_t listDate = 0;
        std::int64_t listEnd = 0, payEnd = 0; // yyyyMMddHHmmss
    };
    struct WonItem {
        QString code, name, fundAccount, balanceTa, entrustPrice;
        void keepFields(KeptFields& f)
        {
            f("code", code)("name", name)("fundAccount", fundAccount)("balanceTa", balanceTa)("entrustPrice", entrustPrice);
        }
    };
    static constexpr std::uint16_t kAuctionType = 12803;
    const std::vector<AuctionItem>& auctionItems() const { return auctions_; }
    std::vector<WonItem>& wonItems() { return won_; }
    // The share-transfer orders (function 332) in the order list.
    std::vector<Order> shareOrders() const;
    // A reported sell order of `fundAccount` resting in the order list, its shares held back
    // as the counter does; its entrust number.
    long long addRestingShareOrder(const QString& fundAccount, const QString& stockAccount, const QString& code, double price,
                                   long long amount);

private:
    std::optional<Answer> product(const Request& r);
    std::optional<Answer> holder(const Request& r);
    std::optional<Answer> buyable(const Request& r);
    std::optional<Answer> holdings(const Request& r);
    std::optional<Answer> order(const Request& r);
    std::optional<Answer> cancel(const Request& r);
    std::optional<Answer> orderList(const Request& r);
    std::optional<Answer> quoteList(const Request& r);
    std::optional<Answer> funds(const Request& r);
    std::optional<Answer> transferList(const Request& r);
    std::optional<Answer> transferWithdraw(const Request& r);
    std::optional<Answer> clickDeal(const Request& r, const Product& p, double price, long long amount);
    std::optional<Answer> shareOrder(const Request& r);
    std::optional<Answer> shareList(const Request& r);
    std::optional<Answer> shareCancel(const Request& r);
    std::optional<Answer> shareQuotations(const Request& r);
    std::optional<Answer> wonList(const Request& r);
    std::optional<Answer> auctionBid(const Request& r);
    std::optional<Answer> auctionPay(const Request& r);
    const Product* productOf(const QString& code) const;
    const AuctionItem* auctionOf(const QString& code) const;
    bool shareTransfer(const Request& r) const;
    bool moveMoney(const QString& fundAccount, double delta);

    Peer& peer_;
    TradeCounter& counter_;
    std::vector<Product> products_;
    std::vector<Order> orders_;
    std::vector<Order> earlier_; // the orders of earlier days
    // Gives back what a reported order still freezes (its money or its shares) and takes its
    // quote off the market; the order is cancelled ("6").
    void release(Order& o);
    // The refusal of a cancel that names an order of an earlier day, if `no` is one.
    std::optional<Answer> earlierRefusal(long long no, const QString& fundAccount) const;
    std::vector<Quote> quotes_;
    std::map<std::pair<QString, QString>, std::pair<long long, long long>> holdings_;
    QList<QueryRow> transfers_;
    long long next_ = 93001;
    QList<int> functions_;
    std::vector<AuctionItem> auctions_;
    std::vector<WonItem> won_;
    QuoteFixture* quoteFixture_ = nullptr;
    // The counter's own handlers of the amounts, for what is not the share-transfer system's.
    Peer::Handler stockBuyable_, stockPositions_;
};

} // namespace axpeer
