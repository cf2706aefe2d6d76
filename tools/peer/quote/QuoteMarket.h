#pragma once
// A market simulator over the quote server for the single-stock screens' tests: it
// steps the trading day (trades of every security of the fixture, minutes of the
// trend, pushes of the subscribed codes) and shapes the answers of chosen quote
// functions: failures with an error number, or answers held back until released.
#include "peer/AxPeer.h"
#include "peer/quote/QuoteServer.h"

#include <map>
#include <vector>

namespace axpeer {

class QuoteMarket {
public:
    // Takes over the answering of the quote functions of `server` (both must outlive
    // the market); the server's own answers are given unless a fault says otherwise.
    QuoteMarket(Peer& peer, QuoteServer& server);
    // Gives the functions back to plain server answers; held answers are dropped.
    ~QuoteMarket();
    QuoteMarket(const QuoteMarket&) = delete;
    QuoteMarket& operator=(const QuoteMarket&) = delete;

    // `trades` trades per security, the day's clock moving `minutesPerTrade` each.
    void step(int trades = 1, int minutesPerTrade = 0);
    // The next `count` answers of `function` fail with error number `errorNo`.
    void failNext(int function, int count = 1, int errorNo = -1);
    // Answers of `function` are kept back until release().
    void hold(int function);
    // Sends what is held (in arrival order, as answered now) and stops holding.
    void release(int function);
    int heldCount(int function) const;

private:
    std::optional<Answer> answer(int function, const Request& r);

    Peer& peer_;
    QuoteServer& server_;
    std::map<int, std::pair<int, int>> failures_; // function -> (count, errorNo)
    std::map<int, std::vector<Request>> held_;
    std::vector<int> holding_;
};

} // namespace axpeer
