#pragma once
// The option counter's contracts as the client trades them: two underlyings (50ETF in
// Shanghai, 300ETF in Shenzhen) with contracts of several expiries (listed out of date
// order, one strike with a call only, one put not traded yet), the positions and covered
// locks of option account 3001 on both exchanges, and the same contracts on the quote
// side (realtime, field answers and pushes) and in the code search (217).
namespace axpeer {

class Counters;
class Peer;
class QuoteFixture;
class SelfStockServer;
class TradeCounter;

class OptionDesk {
public:
    // Fills the counter's option tables and answers the exercisable amount (9110) from
    // the holder positions. All three must outlive the desk.
    OptionDesk(Peer& peer, Counters& counters, TradeCounter& stock);
    ~OptionDesk();
    OptionDesk(const OptionDesk&) = delete;
    OptionDesk& operator=(const OptionDesk&) = delete;

    // The contracts quoted (options at unit 10000, four decimals).
    static void addToQuotes(QuoteFixture& quotes);
    // The contracts and the Shenzhen underlying found by the code search.
    static void addToCodeSearch(SelfStockServer& search);

private:
    Peer& peer_;
    Counters& counters_;
    TradeCounter& stock_;
};

} // namespace axpeer
