// The run's undo: when a part of a sequence fails (refused or unknown), what follows it is
// not sent, and the parts placed before it that carry an undo (AxMoneyRequest::setUndo: an
// unfreeze after a failed transfer) are undone, newest first, each built from
// the failure. An undo part is reported as a part of the run, never as its outcome; the
// outcome stays the failure's (AxMoneyFlights.cpp finishes the flight).
#include "trade/session/AxMoneyLifecycleParts.h"

namespace ax {

using namespace moneylife;

bool AxMoneyLifecycle::undoPlaced(const std::shared_ptr<Flight>& flight)
{
    if (flight->placedUndo.empty())
        return false;
    flight->undoing = true;
    startUndo(flight);
    return true;
}

void AxMoneyLifecycle::startUndo(const std::shared_ptr<Flight>& flight)
{
    AxMoneyOutcome failure = flight->outcome;
    if (flight->deciding)
        takeWords(failure, *flight->deciding);
    while (!flight->placedUndo.empty()) {
        std::unique_ptr<AxMoneyRequest> placed = std::move(flight->placedUndo.back());
        flight->placedUndo.pop_back();
        std::unique_ptr<AxMoneyRequest> undo = placed->undo()(failure);
        if (undo && undo->function()) {
            sendPart(flight, std::move(undo));
            return;
        }
    }
    finish(flight);
}

} // namespace ax
