#pragma once
// The request road of the information pages: a packet wrapped in a network event,
// sent with the page as delegate; the event id comes back so the page can take only
// the answer to its latest request.
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "widgets/form/AxFormAnswers.h"

#include <memory>

namespace ax {

template <class Packet>
int axSendInfoRequest(const std::shared_ptr<Packet>& packet, AxNetworkListener* listener, int senderId = 0)
{
    AxNetEvent event(packet);
    if (senderId)
        event.setSenderId(senderId);
    const int id = event.getEventID();
    AxNetworkController::sendRequest(event, listener);
    return id;
}

// The same, asked as the query `senderId` of `answers` (which the page declared): its answer
// is the query's latest while the query's key holds.
template <class Packet>
int axSendInfoRequest(const std::shared_ptr<Packet>& packet, AxNetworkListener* listener, int senderId, AxFormAnswers& answers)
{
    AxNetEvent event(packet);
    event.setSenderId(senderId);
    const int id = event.getEventID();
    answers.asked(event, senderId);
    AxNetworkController::sendRequest(event, listener);
    return id;
}

// An answer the one answer rule takes, with a body; otherwise false, after the server's
// words (when it gave any) in a message box.
inline bool axInfoAnswerTaken(const AxNetEvent& event)
{
    const AxTradeAnswerVerdict j = AxTradeAnswer::judge(event);
    if (!j.success || !event.getMessageBody()) {
        if (!j.errorInfo.isEmpty())
            AxConfigrationHelpers::MessageBox(j.errorInfo);
        return false;
    }
    return true;
}

} // namespace ax
