#pragma once
// The securities counter's OTC product functions on the test peer, on system 103 and on
// the edition's OTC counter 5003, over the OTC book:
//   code queries   10400 securities, 10300 bank, 8100 trust, 10070 reserved, 10000 service
//                  (10000 without any session), 10401 trading parameters
//   orders         10411-10413, 10311-10313, 8111, reservations 10071-10073 ("hope_date");
//                  a subscription or purchase holds its money, and more than the available
//                  money is refused ("可用资金不足"), as is a service purchase
//   cancels        10414, 10314, 8112, 10075 (by allot_no)
//   holdings       10451, 10351, 10077; order lists 10452 (query_mode "1": cancellable
//                  only), 10352, 8152, 10076
//   transfers      10490 sellable, 10491 buyable, 10492 order, 10493 cancel, lists 10453,
//                  10454
//   accounts       10420, 8120, 10320 open; 10450 TA accounts, 10350 bank accounts,
//                  10601 registrars
//   services       10010 purchase, 10011 unsubscription, 10012 cancel, 10050 holdings,
//                  10051 flows (action_in "1": cancellable only), 10910 history
// Requests on 103 must carry the session of a trade login (TradeCounter's rule); 5003
// carries no token, so its requests must carry the fund account and its trade password.
#include "peer/AxPeer.h"
#include "peer/otc/OtcBook.h"

#include <functional>

namespace axpeer {

class Counters;
class TradeCounter;

class OtcCounter {
public:
    static constexpr int kErrRefused = -1;
    static constexpr int kErrPassword = -63;

    // Registers the handlers on `peer`; all three must outlive the counter.
    OtcCounter(Peer& peer, TradeCounter& trade, OtcBook& book);
    ~OtcCounter();
    OtcCounter(const OtcCounter&) = delete;
    OtcCounter& operator=(const OtcCounter&) = delete;

    // Every function answered (on 103 and on 5003).
    static QList<int> functions();

    // The customer's available money (405, money type "0"); none without capital on
    // record. An order that holds money is refused beyond it.
    static std::optional<double> availableMoney(const TradeCounter& trade, const QString& fundAccount);
    // The customer's money moves by `delta` yuan: an order's money is held while it rests,
    // and given back by its cancel.
    static void moveMoney(TradeCounter& trade, const QString& fundAccount, double delta);

    // The suitability desk's state an order of a product must pass: the refusal's text
    // for a subscription or purchase of `code` by the account, empty when it passes (the
    // right "e" for a product with an e-contract flag, the contract signed for "1"/"2").
    // Unset: every order passes.
    std::function<QString(const QString& fundAccount, const QString& code)> gateRefusal;
    // The gate of the suitability desk of `counters` over the products of `book` (both
    // must outlive the function).
    static std::function<QString(const QString&, const QString&)> suitabilityGate(const OtcBook& book, Counters& counters);

private:
    std::optional<Answer> handle(const Request& r);
    // The session's fund account and client id, or the refusal.
    std::optional<Answer> admit(const Request& r, QString* fundAccount, QString* clientId) const;

    Peer& peer_;
    TradeCounter& trade_;
    OtcBook& book_;
};

} // namespace axpeer
