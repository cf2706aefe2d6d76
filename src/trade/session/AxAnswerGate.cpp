#include "trade/session/AxAnswerGate.h"

#include "network/AxNetEvent.h"

namespace ax {

void AxAnswerGate::newCycle()
{
    ++cycle_;
    byEvent_.clear();
    latest_.clear();
}

void AxAnswerGate::sent(const AxNetEvent& request, int kind)
{
    const int id = request.getEventID();
    if (auto old = latest_.find(kind); old != latest_.end())
        byEvent_.erase(old->second);
    byEvent_[id] = Asked{kind, cycle_};
    latest_[kind] = id;
}

bool AxAnswerGate::take(const AxNetEvent& answer)
{
    const auto it = byEvent_.find(answer.getEventID());
    if (it == byEvent_.end())
        return false;
    const Asked asked = it->second;
    byEvent_.erase(it);
    const auto latest = latest_.find(asked.kind);
    const bool current = asked.cycle == cycle_ && latest != latest_.end() && latest->second == answer.getEventID();
    if (current)
        latest_.erase(latest);
    return current;
}

bool AxAnswerGate::waiting(int kind) const { return latest_.count(kind) > 0; }

} // namespace ax
