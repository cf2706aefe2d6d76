#include "network/AxAnswerAudit.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkListener.h"

#include <vector>

namespace ax {

namespace {

AxAnswerAudit::Observer& observerSlot()
{
    static AxAnswerAudit::Observer o;
    return o;
}

// The deliveries under way, innermost last (a handler may serve the loop, and so deliver
// another answer before it returns).
std::vector<bool>& deliveries()
{
    static std::vector<bool> d;
    return d;
}

} // namespace

void AxAnswerAudit::setObserver(Observer observer) { observerSlot() = std::move(observer); }

bool AxAnswerAudit::observing() { return bool(observerSlot()); }

void AxAnswerAudit::judged()
{
    if (!deliveries().empty())
        deliveries().back() = true;
}

bool AxAnswerAudit::deliver(AxNetworkListener* listener, AxNetEvent& answer)
{
    if (!listener)
        return false;
    if (!observing())
        return listener->onNetResponse(answer);
    // The listener may go away in its own handler: its class and liveness are taken first.
    const std::type_info& type = typeid(*listener);
    const std::weak_ptr<void> alive = listener->liveToken();
    deliveries().push_back(false);
    const bool result = listener->onNetResponse(answer);
    const bool judgedHere = deliveries().back();
    deliveries().pop_back();
    // A copy: the observer may be replaced from within.
    if (Observer o = observerSlot())
        o(alive.expired() ? nullptr : listener, type, answer, judgedHere);
    return result;
}

} // namespace ax
