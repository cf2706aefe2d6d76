#pragma once
// The OTC product business of the OPWA back office (system 14, functions 834005 to
// 834034) on the test peer, over the same OTC book as the counter: the brokerage's own
// products (securities and reserved), their quotes, intent quotes and trading parameters;
// subscriptions 834010 and purchases 834011 (holding their money, never more than the
// customer's available money: "可用资金不足") and redemptions 834012 listed by 834019 (with
// "query_mode" "1" the cancellable ones) and 834031 and cancelled by 834013 (which gives
// the money back); transfers
// (834022 sellable, 834023 buyable, 834024 order, 834025 cancel) listed by 834020 and
// 834033; holdings 834018; deals 834021 and 834034; flows 834032; the settings that move
// no state (conversion, split, merge, dividend, the batch order and its cancel, the fee)
// answer their columns.
//
// The channel takes no trade token: a request must carry the fund account and its trade
// password (the session columns the OTC pages stamp). Answers are as OtcAnswers.h says.
#include "peer/AxPeer.h"
#include "peer/otc/OtcBook.h"

namespace axpeer {

class TradeCounter;

class OpwaDesk {
public:
    static constexpr int kErrRefused = -1;
    static constexpr int kErrPassword = -63;

    // Registers the handlers on `peer`; all three must outlive the desk.
    OpwaDesk(Peer& peer, TradeCounter& trade, OtcBook& book);
    ~OpwaDesk();
    OpwaDesk(const OpwaDesk&) = delete;
    OpwaDesk& operator=(const OpwaDesk&) = delete;

    static QList<int> functions();

private:
    std::optional<Answer> handle(const Request& r);

    Peer& peer_;
    TradeCounter& trade_;
    OtcBook& book_;
};

} // namespace axpeer
