#pragma once
// The listed funds and warrants of the securities counter (103) as a customer trades them:
// the Shanghai and Shenzhen listed funds, two split funds with their parts, and a warrant
// on 600000, in the order book (with their positions for fund account 1001), on the quote
// side and in the code search, with their fund information (7413).
//
//   28900  the largest quantity of a Shanghai listed-fund business: the money free at the
//          fund's price for a purchase or subscription ("LFC", "LFS"), the shares held for
//          a redemption, split or custody transfer ("LFR", "LFP", "LFT"), twice the
//          smaller part for a merge ("LFM")
//   28901  the Shanghai listed-fund order, placed in the order book (today's orders 401;
//          it fills as the book's orders do and moves the holdings) and kept in the
//          history of orders (421)
//   7800   the quantities that can be split or merged at a price, from the positions
//   7610   the same for the structured funds (partition_amount, merge_amount)
//   7604, 7603  the structured-fund split and merge after hours: listed with the
//          after-hours fund orders (7630) until a cancel (7607) takes them out
// The ordinary listed-fund and warrant orders (302 with "L", "3", "P"), their amounts
// (301, 300) and the holdings (403, "stock_type" "L") are the order book's.
#include "peer/AxPeer.h"
#include "peer/trade/KeptDay.h"

#include <vector>

namespace axpeer {

class Counters;
class QueryCounter;
class QuoteFixture;
class RowActions;
class SelfStockServer;
class TradeCounter;

class ListedFundDesk {
public:
    // Registers the handlers (later than the family counter's and the query counter's, so
    // these answer). `queries` (may be null) gets the history rows. All must outlive the desk.
    ListedFundDesk(Peer& peer, TradeCounter& stock, RowActions& rowActions, QueryCounter* queries = nullptr);
    ~ListedFundDesk();
    ListedFundDesk(const ListedFundDesk&) = delete;
    ListedFundDesk& operator=(const ListedFundDesk&) = delete;

    // The securities in the order book and the positions of fund account 1001; the fund
    // information of the listed codes in `counters` (may be null).
    void loadDefaultFixture(Counters* counters = nullptr);
    static void addToQuotes(QuoteFixture& quotes);
    static void addToCodeSearch(SelfStockServer& search);

    // The after-hours orders accepted (7604 and 7603), by function.
    int afterHoursOrders(int function) const;
    // The desk's day as the books keep it (KeptDay.h).
    void keepFields(KeptFields& f) { f("accepted", accepted_)("next", next_); }

private:
    std::optional<Answer> maximum(const Request& r);
    std::optional<Answer> order(const Request& r);
    std::optional<Answer> changeAmount(const Request& r, bool disk);
    std::optional<Answer> afterHours(const Request& r);

    Peer& peer_;
    TradeCounter& stock_;
    RowActions& rowActions_;
    QueryCounter* queries_;
    std::vector<std::pair<int, int>> accepted_; // (function, number)
    int next_ = 76001;
};

} // namespace axpeer
