#include "network/AxNetEventController.h"

#include "config/AxConfigration.h"
#include "network/AxCommonBizPacket.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxQurnTokenAuthenPacket.h"
#include "network/AxServerTimePacket.h"
#include "network/AxTradeSession.h"
#include "platform/Misc.h"

namespace ax {

AxNetEventController& AxNetEventController::sharedInstance()
{
    static AxNetEventController* instance = new AxNetEventController(); // lives for the process
    return *instance;
}

AxNetEventController::~AxNetEventController()
{
    AxNetworkController::removeNetworkListener(this);
}

void AxNetEventController::sendRequestForQurnTokenAuthen()
{
    AxNetEvent ev(std::make_shared<AxQurnTokenAuthenPacket>());
    ev.setSenderId(kSenderTokenAuthen);
    AxNetworkController::sendRequest(ev, this);
}

bool AxNetEventController::sendRequestForNewToken()
{
    const AxTradeSession* session = AxNetworkController::tradeSession();
    if (!session)
        return false;
    const std::optional<QString> account = session->currentAccount();
    if (!account)
        return false;
    std::shared_ptr<AxCommonBizPacket> login = session->userLoginPkt(*account);
    if (!login)
        return false;
    AxNetEvent ev(login);
    ev.setSenderId(kSenderNewToken);
    // A refusal still comes back as the login's failure answer, which ends the renewal.
    AxNetworkController::sendRequest(ev, this);
    return true;
}

void AxNetEventController::sendRequestForQurnDate()
{
    AxNetEvent ev(std::make_shared<AxServerTimePacket>());
    ev.setSenderId(kSenderServerDate);
    AxNetworkController::sendRequest(ev, this);
}

bool AxNetEventController::onNetResponse(AxNetEvent& event)
{
    switch (event.getSenderId()) {
    case kSenderNewToken:
        // The interception has kept the renewed token before this point.
        if (AxTradeSession* session = AxNetworkController::tradeSession())
            session->userLoginRenewed(event);
        AxNetworkController::getInstance().tokenRenewalFinished(event.getReturnCode() == 0 &&
                                                                event.getErrorNO() == 0);
        break;
    case kSenderServerDate: {
        const QString key = QStringLiteral("quote_init_date");
        std::optional<QString> stamp;
        if (event.getErrorNO() == 0)
            if (const AxByteData* body = event.getMessageBody())
                stamp = AxServerTimePacket::initWithStream(*body)->getTimeStamp();
        bool ok = false;
        const qint64 ms = stamp ? stamp->trimmed().toLongLong(&ok) : 0;
        if (event.getErrorNO() != 0) {
            AxConfigration::writeConfigWithKey(key, QVariant());
        } else if (ok) {
            const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms, axp::timeZone());
            AxConfigration::writeConfigWithKey(key, axp::formatDate(at, QStringLiteral("yyyyMMdd")));
        }
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace ax
