#include "network/AxAnswerWatch.h"

#include "network/AxNetEvent.h"
#include "platform/Timer.h"

#include <cstddef>
#include <set>

namespace ax {

namespace {

struct Watch {
    AxAnswerWatch::Sent sent;
    AxAnswerWatch::Heard heard;
    std::set<int> wanted; // event ids
};

// Answers that never come (their listener left) are forgotten, the oldest ids first.
constexpr std::size_t kWantedKept = 256;

Watch& watch()
{
    static Watch w;
    return w;
}

} // namespace

void AxAnswerWatch::set(Sent sent, Heard heard)
{
    Watch& w = watch();
    w.sent = std::move(sent);
    w.heard = std::move(heard);
    w.wanted.clear();
}

void AxAnswerWatch::requestSent(const AxNetEvent& request)
{
    Watch& w = watch();
    if (!w.sent || !axp::isMainThread() || !w.sent(request))
        return;
    w.wanted.insert(request.getEventID());
    while (w.wanted.size() > kWantedKept)
        w.wanted.erase(w.wanted.begin());
}

void AxAnswerWatch::answerDelivered(const AxNetEvent& answer)
{
    Watch& w = watch();
    if (w.wanted.empty() || !axp::isMainThread() || !w.wanted.erase(answer.getEventID()))
        return;
    if (Heard heard = w.heard)
        heard(answer);
}

} // namespace ax
