// The lifecycle's flights and their parts: a request, sequence or batch of one observer
// from its first send to its one outcome. Each part goes with the event id its answer is
// matched by, never resent; its answer is judged (placed, refused, unknown) and told to the
// page; a sequence goes on from what was placed, a batch part by part; the outcome at the
// end is the deciding part's, with what the run never sent named too. An unknown part
// holds its business (AxMoneyLookups.cpp); a failed part of a sequence undoes what was
// placed before it (AxMoneyUndo.cpp).
#include "trade/session/AxMoneyLifecycleParts.h"

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/ExchangeTime.h"
#include "platform/Timer.h"

#include <algorithm>

namespace ax {

using namespace moneylife;

bool AxMoneyLifecycle::submit(std::unique_ptr<AxMoneyRequest> request, AxMoneyObserver* observer)
{
    if (!request || !admit(request->function(), observer, true, request.get()))
        return false;
    askSnapshot(*request);
    sendPart(newFlight(observer), std::move(request));
    return true;
}

bool AxMoneyLifecycle::submitBatch(std::vector<std::unique_ptr<AxMoneyRequest>> requests, AxMoneyObserver* observer)
{
    for (const auto& r : requests)
        if (r && !r->function())
            return false;
    return submit(AxMoneyRequest::batch(std::move(requests)), observer);
}

std::shared_ptr<AxMoneyLifecycle::Flight> AxMoneyLifecycle::newFlight(AxMoneyObserver* observer)
{
    auto f = std::make_shared<Flight>();
    f->id = nextId_++;
    f->observer = weakOf(observer);
    f->observerAddress = observer;
    f->accountKey = currentAccountKey();
    for (const auto& [id, c] : confirming_)
        if (c->gating) {
            f->gateOwner = c->observerAddress;
            f->gate = c->observer;
        }
    // The observer's page; for an observer that is no page (a list's row actions), the page
    // in front when the request goes.
    f->waitHost = observer ? observer->moneyWaitHost() : nullptr;
    if (!f->waitHost)
        f->waitHost = dynamic_cast<axp::View*>(frontPage());
    QObject* front = frontPage();
    pages_[f->id] = {front, front != nullptr};
    // The oldest go first: ids grow.
    while (pages_.size() > kLateKept)
        pages_.erase(pages_.begin());
    flights_.push_back(f);
    return f;
}

void AxMoneyLifecycle::sendPart(const std::shared_ptr<Flight>& flight, std::unique_ptr<AxMoneyRequest> request)
{
    if (request->hasRest()) {
        // A run's first part: the rest is the flight's from now on, before anything queued.
        std::vector<std::unique_ptr<AxMoneyRequest>> rest = request->takeRest();
        flight->batch = flight->batch || request->isBatch();
        flight->queue.insert(flight->queue.begin(), std::make_move_iterator(rest.begin()),
                             std::make_move_iterator(rest.end()));
    }
    flight->run = flight->run || flight->batch || !flight->queue.empty() || bool(request->next());
    if (flight->outcome.parts.empty()) {
        // The run is the account's its first request was stamped for.
        if (const AxMoneyFunction* fn = request->function())
            flight->accountKey = accountKeyOf(&request->packet(), fn->system, fn->listSystem);
        flight->outcome.context = request->context();
        // A batch's parts are of several securities: its report names each by its label.
        if (const AxMoneyFunction* fn = request->function(); fn && !flight->batch) {
            flight->outcome.subject = AxMoneyFunctions::describe(*fn, request->packet(), request->context());
            if (flight->outcome.subject.isEmpty())
                flight->outcome.subject = request->label();
        }
    }
    flight->outcome.tag = request->tag();
    AxNetEvent ev(request->sharedPacket());
    ev.setSenderId(request->senderId() ? request->senderId() : kMoneySender);
    ev.setResendable(false);
    if (request->timeout() > 0)
        ev.setEventTimeout(request->timeout());
    flight->current = std::move(request);
    flight->currentEvent = ev.getEventID();
    flight->currentSentAt = axp::exchangeNow();
    byEvent_[ev.getEventID()] = flight;
    AxNetworkController::sendRequest(ev, this);
    updateWaitView();
    // The box its outcome may be told in is made while it is out, once the tap's own work is
    // done: not between its answer and the outcome drawn.
    const std::uint64_t given = generation();
    axp::postToMain([given] {
        if (AxMoneyLifecycle* self = liveLifecycle(given))
            self->wait_->prepareNotice();
    });
}

bool AxMoneyLifecycle::onNetResponse(AxNetEvent& event)
{
    if (lookupAnswered(event))
        return true;
    auto it = byEvent_.find(event.getEventID());
    if (it == byEvent_.end())
        return true; // no request of ours asked this
    std::shared_ptr<Flight> flight = it->second;
    byEvent_.erase(it);
    if (!flight->current || !flight->current->function())
        return true;
    std::shared_ptr<AxTablePacket> answer;
    bool renewed = false;
    bool notSent = false;
    AxMoneyPart part = judgeMoneyAnswer(*flight->current->function(), event, &answer, &renewed, &notSent);
    flight->current->word(part);
    // Failed on the way (timed out, its link lost): its answer may still come, and is told.
    if (part.kind != AxMoneyPart::Unknown || !AxTradeAnswer::judge(event).transportFailure)
        flight->currentEvent = 0;
    part.label = flight->current->label();
    partDidFinish(flight, std::move(part), std::move(answer), renewed, notSent);
    return true;
}

void AxMoneyLifecycle::partDidFinish(const std::shared_ptr<Flight>& flight, AxMoneyPart part,
                                     std::shared_ptr<AxTablePacket> answer, bool sessionRenewed, bool notSent)
{
    std::unique_ptr<AxMoneyRequest> request = std::move(flight->current);
    part.tag = request->tag();
    flight->outcome.parts.push_back(part);
    // An unknown part holds its business at once, for every page: nothing of it goes (a
    // hand transfer beside a collection, the rest of this very batch) until its lists
    // have answered.
    if (part.kind == AxMoneyPart::Unknown && part.function)
        holdBusiness(*part.function, flight, *request, flight->currentEvent);
    if (part.kind == AxMoneyPart::Placed && part.function)
        notePlaced(*part.function, flight->accountKey, part.number);
    flight->currentEvent = 0;
    if (flight->undoing) {
        // An undo part: reported, never the outcome itself.
        startUndo(flight);
        return;
    }
    AxMoneyOutcome& o = flight->outcome;
    o.function = part.function;
    if (part.kind == AxMoneyPart::Placed) {
        o.number = part.number;
        o.answer = answer;
        if (!flight->deciding || flight->batch == false)
            flight->deciding = part;
    } else {
        o.sessionRenewed = o.sessionRenewed || sessionRenewed;
        o.notSent = o.notSent || notSent;
        // A batch is decided by its worst part: unknown over refused over placed.
        if (!flight->batch || !flight->deciding || flight->deciding->kind == AxMoneyPart::Placed ||
            part.kind == AxMoneyPart::Unknown)
            flight->deciding = part;
    }

    // Tell the page of each part of a run.
    AxMoneyOutcome partOutcome = o;
    takeWords(partOutcome, part);
    if (AxMoneyObserver* obs = flight->observer.get())
        if (flight->run)
            obs->moneyPartDidFinish(partOutcome);

    if (flight->batch) {
        // Each part of a batch stands alone: a refused or unknown one does not stop the rest.
        sendNextOfBatch(flight);
        return;
    }
    if (part.kind == AxMoneyPart::Placed) {
        std::unique_ptr<AxMoneyRequest> next = request->next() ? request->next()(partOutcome) : nullptr;
        if (!next && !flight->queue.empty()) {
            next = std::move(flight->queue.front());
            flight->queue.erase(flight->queue.begin());
        }
        if (request->undo())
            flight->placedUndo.push_back(std::move(request));
        if (next) {
            sendPart(flight, std::move(next));
            return;
        }
        finish(flight);
        return;
    }
    // A part of a sequence failed: what follows it is not sent; what was placed before it
    // is undone, newest first.
    if (undoPlaced(flight))
        return;
    finish(flight);
}

void AxMoneyLifecycle::sendNextOfBatch(const std::shared_ptr<Flight>& flight)
{
    if (flight->queue.empty()) {
        finish(flight);
        return;
    }
    const AxMoneyFunction* fn = flight->queue.front()->function();
    if (fn && isBlockedFor(*fn, flight->accountKey)) {
        // Its business waits for its lists (an earlier part is unknown): so does the rest.
        flight->waitingFor = blockKey(fn->listSystem, fn->listFunction, flight->accountKey);
        askLists(flight->waitingFor);
        return;
    }
    std::unique_ptr<AxMoneyRequest> next = std::move(flight->queue.front());
    flight->queue.erase(flight->queue.begin());
    sendPart(flight, std::move(next));
}

void AxMoneyLifecycle::finish(const std::shared_ptr<Flight>& flight)
{
    flights_.erase(std::remove(flights_.begin(), flights_.end(), flight), flights_.end());
    updateWaitView();
    // The outcome is shown now: "委托处理中" of a second tap is no longer true.
    dismissNotices(flight->observerAddress, true);
    AxMoneyOutcome& o = flight->outcome;
    if (flight->deciding)
        takeWords(o, *flight->deciding);
    // What the run never sent is named too.
    for (const std::unique_ptr<AxMoneyRequest>& r : flight->queue) {
        AxMoneyPart p;
        p.kind = AxMoneyPart::Refused;
        p.function = r->function();
        p.text = kNotSentText;
        p.label = r->label();
        p.tag = r->tag();
        o.unsent.push_back(std::move(p));
    }
    flight->queue.clear();
    if (o.kind == AxMoneyPart::Placed && o.function && o.text.isEmpty())
        o.text = AxMoneyFunctions::placedText(*o.function);
    o.id = flight->id;
    AxMoneyObserver* obs = flight->observer.get();
    const bool shown = obs && obs->moneyRequestDidFinish(o);
    if (!shown)
        showOutcome(o);
}

} // namespace ax
