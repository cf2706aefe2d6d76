#include "quote/protocol/AxQuoteAnswers.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"

namespace ax {

namespace {

void cancel(int eventId, AxNetworkListener* listener)
{
    AxNetEvent e;
    e.setEventID(eventId);
    AxNetworkController::cancelRequest(e, listener);
}

} // namespace

bool AxQuoteAnswers::send(AxNetEvent& event, int kind, const QString& key)
{
    drop(kind);
    latest_[kind] = Asked{event.getEventID(), key};
    return AxNetworkController::sendRequest(event, listener_);
}

bool AxQuoteAnswers::send(AxNetEvent& event, const QString& key) { return send(event, event.getSenderId(), key); }

std::optional<QString> AxQuoteAnswers::take(const AxNetEvent& answer)
{
    const int id = answer.getEventID();
    for (auto it = latest_.begin(); it != latest_.end(); ++it)
        if (it->second.eventId == id) {
            QString key = std::move(it->second.key);
            latest_.erase(it);
            return key;
        }
    return std::nullopt;
}

bool AxQuoteAnswers::takeFor(const AxNetEvent& answer, const QString& now)
{
    const std::optional<QString> asked = take(answer);
    return asked && *asked == now;
}

std::optional<QString> AxQuoteAnswers::waitingKey(int kind) const
{
    const auto it = latest_.find(kind);
    return it == latest_.end() ? std::nullopt : std::optional<QString>(it->second.key);
}

void AxQuoteAnswers::drop(int kind)
{
    const auto it = latest_.find(kind);
    if (it == latest_.end())
        return;
    const int id = it->second.eventId;
    latest_.erase(it);
    cancel(id, listener_);
}

void AxQuoteAnswers::dropAll()
{
    const auto asked = std::move(latest_);
    latest_.clear();
    for (const auto& [kind, a] : asked)
        cancel(a.eventId, listener_);
}

} // namespace ax
