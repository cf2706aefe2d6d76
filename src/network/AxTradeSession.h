#pragma once
// What the transport asks of the trade session (the trade subsystem registers its
// implementation at start with AxNetworkController::setTradeSession; until then the
// transport behaves as if no trading account were logged in).
#include "network/AxNetworkListener.h"

#include <QString>
#include <memory>
#include <optional>

namespace ax {

class AxCommonBizPacket;
class AxNetEvent;

class AxTradeSession : public AxLiveObject {
public:
    // A trading account is logged in (AxTradeConfigration::loginstatus).
    virtual bool loginstatus() const = 0;
    // The current account, nothing when none.
    virtual std::optional<QString> currentAccount() const = 0;
    // The login request cached for `account` (userLoginPktDict), or null.
    virtual std::shared_ptr<AxCommonBizPacket> userLoginPkt(const QString& account) const = 0;
    // The answer to the renewal login (the kept login sent again for a new token), after
    // the transport kept its token and before the waiting requests go out again.
    virtual void userLoginRenewed(AxNetEvent& answer) { (void)answer; }
    // A request made before the renewal goes again after it: the session columns it was
    // stamped with (a session number the counter has since replaced) take the renewed ones.
    virtual void restampSession(AxCommonBizPacket& packet) { (void)packet; }
    // A notice push of type 0 asks for the stock-transfer layers again.
    virtual void requireInitStockTransferLayerInformation() {}
    // The trading link could not be opened again, reconnect after reconnect: a session
    // over it is no session (it would show an empty account).
    virtual void tradeLinkLost() {}
};

} // namespace ax
