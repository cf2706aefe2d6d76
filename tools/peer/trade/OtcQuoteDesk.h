#pragma once
// The OTC quote system of the securities counter (system 103, exchange type "O1"), with
// state: its products (13000), the holder accounts on it (13016), what can be bought
// (13001) and what is held (13008), the orders (13019 deal-to-order, 13003 normal order)
// in their lists (13005 cancellable, 13006 today's) and, while they stand, as quotes of
// the quotes list (6177, filtered by trans_type), cancelled by 13004. A confirm order
// ("1B0"/"1S0") deals against the standing quote whose agreement number it carries
// (inv_promise_no): both sides' holdings and money move at once. An intent or
// market-maker order stands as a quote until it is cancelled.
//
// Besides: the funds of the block-trade page (7712), and the cultural exchange's funds
// transfers (28603) whose withdrawal (28369) takes a pending one out of the list.
//
// Every request must carry a live session (TradeCounter's rule); the peer's per-function
// faults apply as to every function.
#include "peer/AxPeer.h"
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
    };
    struct Quote { // a standing quote of the market (another investor's or a market maker's)
        QString transType, code, name, seat, promiseNo;
        double price = 0;
        long long amount = 0;
        long long entrustNo = 0; // the customer's own order, 0 for the market's
    };

    OtcQuoteDesk(Peer& peer, TradeCounter& counter);
    ~OtcQuoteDesk();
    OtcQuoteDesk(const OtcQuoteDesk&) = delete;
    OtcQuoteDesk& operator=(const OtcQuoteDesk&) = delete;

    // Three products, holdings of account 1001 and the market's standing quotes.
    void loadDefaultFixture();
    // The products on the quote side (share-transfer tiers) and in the code search.
    void addToQuotes(QuoteFixture& quotes) const;
    void addToCodeSearch(SelfStockServer& search) const;

    const std::vector<Product>& products() const { return products_; }
    const std::vector<Order>& orders() const { return orders_; }
    std::vector<Quote>& quotes() { return quotes_; }
    // The holding of `fundAccount` in `code`: current and sellable.
    std::pair<long long, long long> holding(const QString& fundAccount, const QString& code) const;
    void setHolding(const QString& fundAccount, const QString& code, long long current, long long enable);
    static QString holderAccountOf(const QString& fundAccount);
    QList<QueryRow>& transfers() { return transfers_; }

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
    const Product* productOf(const QString& code) const;
    bool moveMoney(const QString& fundAccount, double delta);

    Peer& peer_;
    TradeCounter& counter_;
    std::vector<Product> products_;
    std::vector<Order> orders_;
    std::vector<Quote> quotes_;
    std::map<std::pair<QString, QString>, std::pair<long long, long long>> holdings_;
    QList<QueryRow> transfers_;
    long long next_ = 93001;
    QList<int> functions_;
};

} // namespace axpeer
