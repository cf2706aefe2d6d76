#pragma once
// The quote server on the test peer: answers the realtime (0x0201, 0x020F), field
// (0x040F) and start-up (0x138E) requests of system 109 from a QuoteFixture, keeps the
// push subscriptions (function 2561) and, on step(), pushes realtime (function 101)
// and capital-flow (105) frames of the subscribed codes.
#include "peer/AxPeer.h"
#include "peer/quote/QuoteFixture.h"
#include "peer/quote/QuoteHistory.h"

#include <set>

namespace axpeer {

class QuoteServer {
public:
    // Registers the handlers on `peer` (which must outlive the server).
    explicit QuoteServer(Peer& peer);
    ~QuoteServer();
    QuoteServer(const QuoteServer&) = delete;
    QuoteServer& operator=(const QuoteServer&) = delete;

    QuoteFixture& fixture() { return fixture_; }
    // Bars, ticks, trends and the other chart answers; step() records its trades.
    QuoteHistory& history() { return history_; }
    // One simulated trade per security, then the pushes of the subscribed codes.
    void step();
    // The pushes of the subscribed codes as the market stands (a test that trades at
    // prices of its own).
    void push();
    // A new trading day on the fixture and the history.
    void startDay();
    // The answer body for a quote request of `function` with ask `ask`; nothing for a
    // function the server does not answer.
    std::optional<QByteArray> answerBody(int function, const QByteArray& ask) const;
    // Applies a subscription text (key "1" of tag 69), e.g. "101-SH600000#".
    void subscribe(const QString& text);
    const std::vector<ax::AxCodeInfo>& realtimeCodes() const { return realtime_; }
    const std::vector<ax::AxCodeInfo>& capitalFlowCodes() const { return capitalFlow_; }

private:
    Peer& peer_;
    QuoteFixture fixture_;
    QuoteHistory history_{fixture_};
    std::vector<ax::AxCodeInfo> realtime_;
    std::vector<ax::AxCodeInfo> capitalFlow_;
};

} // namespace axpeer
