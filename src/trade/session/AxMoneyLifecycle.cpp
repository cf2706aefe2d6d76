#include "trade/session/AxMoneyLifecycle.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/ui/AlertView.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QPointer>
#include <algorithm>
#include <optional>

namespace ax {

namespace {

// The sender id of the lifecycle's requests (the transport echoes it; the lifecycle
// matches by event id).
constexpr int kMoneySender = 7070;
constexpr int kListSender = 7071;

AxMoneyLifecycle*& instanceSlot()
{
    static AxMoneyLifecycle* instance = nullptr;
    return instance;
}

QString currentAccountKey() { return AxTradeConfigration::sharedManager().currentAccount().value_or(QString()); }

} // namespace

const QString AxMoneyLifecycle::kSessionRenewedText = QStringLiteral("会话已更新，请重新提交");

// A request, sequence or batch of one observer, from the first send to the outcome.
struct AxMoneyLifecycle::Flight {
    std::uint64_t id = 0;
    AxWeakRef<AxMoneyObserver> observer;
    const void* observerAddress = nullptr;
    QString accountKey;
    bool batch = false;
    bool undoing = false;
    std::unique_ptr<AxMoneyRequest> current;                 // the part on the wire
    std::vector<std::unique_ptr<AxMoneyRequest>> queue;       // a batch's next requests
    std::vector<std::unique_ptr<AxMoneyRequest>> placedUndo;  // placed parts that can be undone
    AxMoneyOutcome outcome;
    std::optional<AxMoneyPart> deciding; // the part whose kind the outcome takes
};

struct AxMoneyLifecycle::Confirming {
    std::uint64_t id = 0;
    AxWeakRef<AxMoneyObserver> observer;
    const void* observerAddress = nullptr;
    std::unique_ptr<AxMoneyRequest> request;
    AxMoneyConfirmation confirmation;
    QPointer<axp::AlertView> alert;
    bool gating = false;
};

struct AxMoneyLifecycle::Block {
    const AxMoneyFunction* function = nullptr;
    QString accountKey;
    int listEvent = 0; // the list query on the wire (0: none)
    std::vector<AxWeakRef<AxMoneyObserver>> observers;
};

// The confirmations' alert delegate.
class AxMoneyLifecycle::AlertLink : public axp::AlertViewDelegate {
public:
    explicit AlertLink(AxMoneyLifecycle& owner) : owner_(owner) {}
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
    {
        const auto it = ids_.find(alert);
        if (it == ids_.end())
            return;
        const std::uint64_t id = it->second;
        ids_.erase(it);
        owner_.confirmationAnswered(id, index == 0);
    }
    void alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int index) override
    {
        // Closed by the application (index -1) or by a withdrawal: no choice.
        const auto it = ids_.find(alert);
        if (it == ids_.end())
            return;
        const std::uint64_t id = it->second;
        ids_.erase(it);
        (void)index;
        owner_.confirmationAnswered(id, false);
    }
    void forget(axp::AlertView* alert) { ids_.erase(alert); }
    std::map<axp::AlertView*, std::uint64_t> ids_;

private:
    AxMoneyLifecycle& owner_;
};

AxMoneyObserver::~AxMoneyObserver()
{
    if (AxMoneyLifecycle* l = instanceSlot())
        l->observerGone(this);
}

AxMoneyLifecycle& AxMoneyLifecycle::sharedManager()
{
    AxMoneyLifecycle*& slot = instanceSlot();
    if (!slot)
        slot = new AxMoneyLifecycle();
    return *slot;
}

void AxMoneyLifecycle::resetForTesting()
{
    AxMoneyLifecycle*& slot = instanceSlot();
    AxMoneyLifecycle* old = slot;
    slot = nullptr;
    if (old) {
        AxNetworkController::removeNetworkListener(old);
        delete old;
    }
}

AxMoneyLifecycle::AxMoneyLifecycle() : alertLink_(std::make_unique<AlertLink>(*this)) {}

AxMoneyLifecycle::~AxMoneyLifecycle()
{
    for (auto& [id, c] : confirming_)
        if (c->alert) {
            alertLink_->forget(c->alert);
            c->alert->setDelegate(nullptr);
            c->alert->dismissWithClickedButtonIndex(-1, false);
        }
}

// ---- admission -------------------------------------------------------------------------

bool AxMoneyLifecycle::isBusy(const AxMoneyObserver* observer) const
{
    if (!observer)
        return false;
    // A confirmation whose gate runs (a board agreement's own alerts) does not hold the
    // page: a gate that declines never calls back, and a new confirmation replaces it.
    for (const auto& [id, c] : confirming_)
        if (c->observerAddress == observer && !c->gating)
            return true;
    return std::any_of(flights_.cbegin(), flights_.cend(),
                       [&](const std::shared_ptr<Flight>& f) { return f->observerAddress == observer; });
}

QString AxMoneyLifecycle::blockKey(int system, int function, const QString& accountKey) const
{
    return accountKey + QLatin1Char('/') + QString::number(system) + QLatin1Char('/') + QString::number(function);
}

bool AxMoneyLifecycle::isBlocked(const AxMoneyFunction& fn) const
{
    if (fn.listFunction == 0)
        return false;
    return blocks_.count(blockKey(fn.listSystem, fn.listFunction, currentAccountKey())) > 0;
}

bool AxMoneyLifecycle::isBlocked(int system, int function) const
{
    const AxMoneyFunction* fn = AxMoneyFunctions::find(system, function);
    return fn && isBlocked(*fn);
}

int AxMoneyLifecycle::inFlightCount() const { return static_cast<int>(flights_.size()); }

const AxMoneyRequest* AxMoneyLifecycle::requestOnTheWire(const AxMoneyObserver* observer) const
{
    for (const auto& f : flights_)
        if (f->observerAddress == observer && f->current)
            return f->current.get();
    return nullptr;
}

axp::AlertView* AxMoneyLifecycle::openConfirmation(const AxMoneyObserver* observer) const
{
    for (const auto& [id, c] : confirming_)
        if ((!observer || c->observerAddress == observer) && c->alert)
            return c->alert;
    return nullptr;
}

bool AxMoneyLifecycle::admit(const AxMoneyFunction* fn, const AxMoneyObserver* observer, bool tellWhy)
{
    if (!fn)
        return false; // not a money-moving function: the table must list it first
    if (isBusy(observer))
        return false; // a second tap: the first is still being confirmed or answered
    if (!isBlocked(*fn))
        return true;
    if (tellWhy) {
        showNotice(QStringLiteral("提示"), AxMoneyFunctions::unknownText(*fn));
        auto it = blocks_.find(blockKey(fn->listSystem, fn->listFunction, currentAccountKey()));
        if (it != blocks_.end() && it->second.listEvent == 0)
            askList(*fn, it->second.accountKey);
    }
    return false;
}

bool AxMoneyLifecycle::mayStart(int system, int function)
{
    return admit(AxMoneyFunctions::find(system, function), nullptr, true);
}

// ---- confirmation ------------------------------------------------------------------------

bool AxMoneyLifecycle::confirm(std::unique_ptr<AxMoneyRequest> request, AxMoneyConfirmation confirmation,
                               AxMoneyObserver* observer)
{
    if (!request || !admit(request->function(), observer, true))
        return false;
    withdraw(observer); // a gate left waiting by an earlier confirmation
    auto c = std::make_unique<Confirming>();
    c->id = nextId_++;
    c->observer = observer ? AxWeakRef<AxMoneyObserver>(observer, observer->liveToken()) : AxWeakRef<AxMoneyObserver>();
    c->observerAddress = observer;
    c->request = std::move(request);
    c->confirmation = std::move(confirmation);
    const AxMoneyConfirmation& conf = c->confirmation;
    QString message = conf.message; // lines broken with "\r" show one per line
    auto* alert = new axp::AlertView(conf.title, message.replace(QLatin1Char('\r'), QLatin1Char('\n')), alertLink_.get(),
                                     QString(),
                                     conf.cancelTitle.isEmpty() ? QStringList{conf.confirmTitle}
                                                                : QStringList{conf.confirmTitle, conf.cancelTitle});
    if (conf.messageIndent > 0)
        AxConfigrationHelpers::formatMessageContent(alert, conf.messageIndent);
    c->alert = alert;
    const std::uint64_t id = c->id;
    alertLink_->ids_[alert] = id;
    confirming_[id] = std::move(c);
    alert->show();
    if (!alert->isVisible()) {
        // No window to ask in: nothing is confirmed, nothing goes out.
        alertLink_->forget(alert);
        confirming_.erase(id);
        delete alert;
        return false;
    }
    AxAppDelegate::addTradeConfirmAlertView(alert);
    return true;
}

void AxMoneyLifecycle::confirmationAnswered(std::uint64_t id, bool confirmed)
{
    auto it = confirming_.find(id);
    if (it == confirming_.end() || it->second->gating)
        return;
    Confirming& c = *it->second;
    c.alert = nullptr;
    if (!confirmed) {
        std::function<void()> cancelled = std::move(c.confirmation.cancelled);
        confirming_.erase(it);
        if (cancelled)
            cancelled();
        return;
    }
    auto send = [this, id] {
        auto found = confirming_.find(id);
        if (found == confirming_.end())
            return;
        std::unique_ptr<Confirming> done = std::move(found->second);
        confirming_.erase(found);
        AxMoneyObserver* observer = done->observer.get();
        if (done->observerAddress && !observer)
            return; // the page went while its gate ran: nothing was confirmed for good
        std::shared_ptr<Flight> f = newFlight(observer);
        sendPart(f, std::move(done->request));
    };
    if (!c.confirmation.gate) {
        send();
        return;
    }
    c.gating = true;
    auto once = std::make_shared<bool>(false);
    auto gate = c.confirmation.gate;
    gate(
        [once, send] {
            if (*once)
                return;
            *once = true;
            send();
        },
        [this, once, id] {
            if (*once)
                return;
            *once = true;
            confirming_.erase(id);
        });
}

void AxMoneyLifecycle::withdraw(AxMoneyObserver* observer)
{
    for (auto it = confirming_.begin(); it != confirming_.end();) {
        if (it->second->observerAddress != observer) {
            ++it;
            continue;
        }
        std::unique_ptr<Confirming> c = std::move(it->second);
        it = confirming_.erase(it);
        if (c->alert) {
            alertLink_->forget(c->alert);
            c->alert->dismissWithClickedButtonIndex(-1, false);
        }
    }
}

void AxMoneyLifecycle::observerGone(const AxMoneyObserver* observer)
{
    withdraw(const_cast<AxMoneyObserver*>(observer));
}

// ---- sending -----------------------------------------------------------------------------

bool AxMoneyLifecycle::submit(std::unique_ptr<AxMoneyRequest> request, AxMoneyObserver* observer)
{
    if (!request || !admit(request->function(), observer, true))
        return false;
    sendPart(newFlight(observer), std::move(request));
    return true;
}

bool AxMoneyLifecycle::submitBatch(std::vector<std::unique_ptr<AxMoneyRequest>> requests, AxMoneyObserver* observer)
{
    requests.erase(std::remove(requests.begin(), requests.end(), nullptr), requests.end());
    if (requests.empty())
        return false;
    for (const auto& r : requests)
        if (!r->function())
            return false;
    if (!admit(requests.front()->function(), observer, true))
        return false;
    std::shared_ptr<Flight> f = newFlight(observer);
    f->batch = true;
    std::unique_ptr<AxMoneyRequest> first = std::move(requests.front());
    for (std::size_t i = 1; i < requests.size(); ++i)
        f->queue.push_back(std::move(requests[i]));
    sendPart(f, std::move(first));
    return true;
}

std::shared_ptr<AxMoneyLifecycle::Flight> AxMoneyLifecycle::newFlight(AxMoneyObserver* observer)
{
    auto f = std::make_shared<Flight>();
    f->id = nextId_++;
    f->observer = observer ? AxWeakRef<AxMoneyObserver>(observer, observer->liveToken()) : AxWeakRef<AxMoneyObserver>();
    f->observerAddress = observer;
    f->accountKey = currentAccountKey();
    flights_.push_back(f);
    return f;
}

void AxMoneyLifecycle::sendPart(const std::shared_ptr<Flight>& flight, std::unique_ptr<AxMoneyRequest> request)
{
    if (flight->outcome.parts.empty())
        flight->outcome.context = request->context();
    flight->outcome.tag = request->tag();
    AxNetEvent ev(request->sharedPacket());
    ev.setSenderId(request->senderId() ? request->senderId() : kMoneySender);
    ev.setResendable(false);
    if (request->timeout() > 0)
        ev.setEventTimeout(request->timeout());
    flight->current = std::move(request);
    byEvent_[ev.getEventID()] = flight;
    AxNetworkController::sendRequest(ev, this);
}

bool AxMoneyLifecycle::onNetResponse(AxNetEvent& event)
{
    const int eventId = event.getEventID();
    if (auto l = listQueries_.find(eventId); l != listQueries_.end()) {
        const QString key = l->second;
        listQueries_.erase(l);
        auto b = blocks_.find(key);
        if (b == blocks_.end())
            return true;
        b->second.listEvent = 0;
        if (!AxTradeAnswer::isSuccess(event))
            return true; // still waiting: the next submit asks again
        Block done = std::move(b->second);
        blocks_.erase(b);
        for (const auto& o : done.observers)
            if (AxMoneyObserver* obs = o.get())
                obs->moneyListDidAnswer(*done.function);
        return true;
    }
    auto it = byEvent_.find(eventId);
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
    part.label = flight->current->label();
    partDidFinish(flight, std::move(part), std::move(answer), renewed, notSent);
    return true;
}

void AxMoneyLifecycle::partDidFinish(const std::shared_ptr<Flight>& flight, AxMoneyPart part,
                                     std::shared_ptr<AxTablePacket> answer, bool sessionRenewed, bool notSent)
{
    std::unique_ptr<AxMoneyRequest> request = std::move(flight->current);
    flight->outcome.parts.push_back(part);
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

    // Tell the page of each part of a sequence or batch.
    AxMoneyOutcome partOutcome = o;
    partOutcome.kind = part.kind;
    partOutcome.text = part.text;
    partOutcome.errorNo = part.errorNo;
    partOutcome.function = part.function;
    if (AxMoneyObserver* obs = flight->observer.get())
        if (flight->batch || request->next())
            obs->moneyPartDidFinish(partOutcome);

    if (flight->batch) {
        // Each part of a batch stands alone: a refused or unknown one does not stop the rest.
        if (!flight->queue.empty()) {
            std::unique_ptr<AxMoneyRequest> next = std::move(flight->queue.front());
            flight->queue.erase(flight->queue.begin());
            sendPart(flight, std::move(next));
            return;
        }
        finish(flight);
        return;
    }
    if (part.kind == AxMoneyPart::Placed) {
        std::unique_ptr<AxMoneyRequest> next = request->next() ? request->next()(partOutcome) : nullptr;
        if (request->undo())
            flight->placedUndo.push_back(std::move(request));
        if (next) {
            sendPart(flight, std::move(next));
            return;
        }
        finish(flight);
        return;
    }
    // A part of a sequence failed: undo what was placed before it, newest first.
    if (!flight->placedUndo.empty()) {
        flight->undoing = true;
        startUndo(flight);
        return;
    }
    finish(flight);
}

void AxMoneyLifecycle::startUndo(const std::shared_ptr<Flight>& flight)
{
    AxMoneyOutcome failure = flight->outcome;
    if (flight->deciding) {
        failure.kind = flight->deciding->kind;
        failure.text = flight->deciding->text;
        failure.errorNo = flight->deciding->errorNo;
        failure.function = flight->deciding->function;
    }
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

void AxMoneyLifecycle::finish(const std::shared_ptr<Flight>& flight)
{
    flights_.erase(std::remove(flights_.begin(), flights_.end(), flight), flights_.end());
    AxMoneyOutcome& o = flight->outcome;
    if (flight->deciding) {
        o.kind = flight->deciding->kind;
        o.text = flight->deciding->text;
        o.errorNo = flight->deciding->errorNo;
        o.function = flight->deciding->function;
    }
    if (o.kind == AxMoneyPart::Placed && o.function && o.text.isEmpty())
        o.text = AxMoneyFunctions::placedText(*o.function);
    // Any unknown part (the deciding one or one of a batch) asks its list again and holds
    // its business until the list has answered.
    std::vector<const AxMoneyFunction*> unknownLists;
    for (const AxMoneyPart& p : o.parts)
        if (p.kind == AxMoneyPart::Unknown && p.function && p.function->listFunction != 0 &&
            std::find_if(unknownLists.cbegin(), unknownLists.cend(), [&](const AxMoneyFunction* f) {
                return f->listSystem == p.function->listSystem && f->listFunction == p.function->listFunction;
            }) == unknownLists.cend())
            unknownLists.push_back(p.function);
    for (const AxMoneyFunction* fn : unknownLists) {
        const QString key = blockKey(fn->listSystem, fn->listFunction, flight->accountKey);
        Block& b = blocks_[key];
        b.function = fn;
        b.accountKey = flight->accountKey;
        if (AxMoneyObserver* obs = flight->observer.get())
            b.observers.emplace_back(obs, obs->liveToken());
        if (b.listEvent == 0)
            askList(*fn, flight->accountKey);
    }
    AxMoneyObserver* obs = flight->observer.get();
    const bool shown = obs && obs->moneyRequestDidFinish(o);
    if (!shown)
        showNotice(o.placed() ? QStringLiteral("交易提示") : QStringLiteral("提示"), noticeText(o));
}

void AxMoneyLifecycle::askList(const AxMoneyFunction& fn, const QString& accountKey)
{
    const QString key = blockKey(fn.listSystem, fn.listFunction, accountKey);
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().recordForKey(accountKey);
    auto b = blocks_.find(key);
    if (!record) {
        // The account is gone (logged out): nothing can be asked for it, nothing waits.
        if (b != blocks_.end())
            blocks_.erase(b);
        return;
    }
    auto packet = std::make_shared<AxTradePacket>(fn.listFunction);
    packet->setSubSystemNo(fn.listSystem);
    record->setLoginInfoToPacket(*packet);
    AxNetEvent ev(packet);
    ev.setSenderId(kListSender);
    listQueries_[ev.getEventID()] = key;
    if (b != blocks_.end())
        b->second.listEvent = ev.getEventID();
    AxNetworkController::sendRequest(ev, this);
}

// ---- words -------------------------------------------------------------------------------

QString AxMoneyLifecycle::noticeText(const AxMoneyOutcome& o)
{
    QString text = o.text;
    if (text.isEmpty() && o.function)
        text = o.placed() ? AxMoneyFunctions::placedText(*o.function) : AxMoneyFunctions::unknownText(*o.function);
    const QStringList numbers = o.numbers();
    const QString label = o.function ? AxMoneyFunctions::numberLabel(*o.function) : QStringLiteral("委托编号");
    if (o.placed()) {
        if (!numbers.isEmpty())
            text += QLatin1Char(',') + label + QStringLiteral("：") + numbers.join(QLatin1Char(' '));
        return text;
    }
    // Parts already placed stay placed: name them.
    if (!numbers.isEmpty())
        text += QStringLiteral("\n已提交") + label + QStringLiteral("：") + numbers.join(QLatin1Char(' '));
    return text;
}

void AxMoneyLifecycle::showNotice(const QString& title, const QString& text)
{
    auto* alert = new axp::AlertView(title, text, nullptr, QStringLiteral("确定"));
    alert->show();
    if (!alert->isVisible())
        delete alert;
}

} // namespace ax
