#include "trade/session/AxMoneyLifecycle.h"

#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxNetworkManager.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/ExchangeTime.h"
#include "platform/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/hint/AxSimpleViewManager.h"

#include <QPointer>
#include <algorithm>
#include <optional>

namespace ax {

namespace {

// The sender id of the lifecycle's requests (the transport echoes it; the lifecycle
// matches by event id).
constexpr int kMoneySender = 7070;
constexpr int kListSender = 7071;
// Unknown requests whose late answer is still told.
constexpr std::size_t kLateKept = 64;

AxMoneyLifecycle*& instanceSlot()
{
    static AxMoneyLifecycle* instance = nullptr;
    return instance;
}

// Which lifecycle is the live one: a callback kept by a page (a confirmation's gate) may
// run after the lifecycle that gave it was replaced (in tests): it then does nothing.
std::uint64_t& generation()
{
    static std::uint64_t g = 0;
    return g;
}

// The lifecycle that gave a callback of `given`, while it lives.
AxMoneyLifecycle* liveLifecycle(std::uint64_t given)
{
    return given == generation() ? instanceSlot() : nullptr;
}

// A list a failed link could not reach is asked again after 1, 2, 4, 8 and 16 s, then
// every 30 s, while its business waits for it.
constexpr int kFirstRetryMs = 1000;
constexpr int kLastRetryMs = 30000;

QString currentAccountKey() { return AxTradeConfigration::sharedManager().currentAccount().value_or(QString()); }

// A list of a business asked as its query page asks it: the generic query, or the member
// record for the lists whose pages ask them so.
AxNetEvent listQuery(int system, int function, const AxUserTradeInfoModels& record,
                     const QList<QPair<QString, QString>>& columns = {})
{
    if (!AxMoneyFunctions::isRecordList(system, function))
        return AxTitledQuery::event(system, function, &record, columns);
    auto packet = std::make_shared<AxTradePacket>(function);
    packet->setSubSystemNo(system);
    record.setLoginInfoToPacket(*packet);
    for (const auto& [column, value] : columns)
        packet->insertValue(value, column);
    return AxNetEvent(packet);
}

// The rows of a list's answer (the content rows of a titled one).
std::shared_ptr<AxTablePacket> listRows(const AxNetEvent& event, int system, int function)
{
    const AxByteData* body = event.getMessageBody();
    if (!body || body->getDatalen() <= 0)
        return nullptr;
    auto answer = std::make_shared<AxTablePacket>(AxFromStream{}, *body);
    if (answer->isBrokenAnswer())
        return nullptr;
    return AxMoneyFunctions::isRecordList(system, function) ? answer : AxTitledQuery::contentOf(*answer);
}

} // namespace

const QString AxMoneyLifecycle::kSessionRenewedText = QStringLiteral("会话已更新，请重新提交");
const QString AxMoneyLifecycle::kInFlightText = QStringLiteral("委托处理中，请稍候");
const QString AxMoneyLifecycle::kNotSentText = QStringLiteral("未提交");
const QString AxMoneyLifecycle::kLookingUpText = QStringLiteral("上一笔委托结果未知，正在查询");
const QString AxMoneyLifecycle::kLinkRemadeText = QStringLiteral("正在重新连接交易服务器，请稍后再试");
const QString AxMoneyLifecycle::kNotFoundText = QStringLiteral("未查到该委托，可重新提交");
const QString AxMoneyLifecycle::kGoneText = QStringLiteral("列表中已无该委托，请勿重复提交");

namespace {
// Tells a notice's page that the notice has gone: a child of the box, gone with it.
class ClosedLink : public QObject, public axp::AlertViewDelegate {
public:
    ClosedLink(axp::AlertView* alert, std::function<void()> closed) : QObject(alert), closed_(std::move(closed)) {}
    void alertViewDidDismissWithButtonIndex(axp::AlertView*, int) override
    {
        if (std::function<void()> c = std::exchange(closed_, {}))
            c();
    }

private:
    std::function<void()> closed_;
};
} // namespace

struct AxMoneyLifecycle::Retry {
    axp::Timer timer;
    int delayMs = kFirstRetryMs;
};

// A request, sequence or batch of one observer, from the first send to the outcome.
struct AxMoneyLifecycle::Flight {
    std::uint64_t id = 0;
    AxWeakRef<AxMoneyObserver> observer;
    const void* observerAddress = nullptr;
    // The page whose confirmation's gate sent this (a board agreement signed before an
    // order): that page is held by it too.
    const void* gateOwner = nullptr;
    AxWeakRef<AxMoneyObserver> gate;
    QString accountKey;
    bool batch = false;
    bool run = false; // several parts: each is told to the page
    bool undoing = false;
    std::unique_ptr<AxMoneyRequest> current;                 // the part on the wire
    int currentEvent = 0;                                    // its event id
    std::vector<std::unique_ptr<AxMoneyRequest>> queue;       // the run's parts not yet sent
    QString waitingFor; // the block whose lists the rest of a batch waits for
    QPointer<axp::View> waitHost; // where its wait view shows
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

// A business held after an unknown outcome until its lists have answered: the row's list
// first, then the pages' own lists.
struct AxMoneyLifecycle::Block {
    struct List {
        AxMoneyRequest::List list;
        int event = 0;         // the query on the wire (0: none)
        bool answered = false;
        std::shared_ptr<AxTablePacket> answer; // the row's list, once answered
    };
    const AxMoneyFunction* function = nullptr;
    QString accountKey;
    std::vector<List> lists;
    std::vector<AxWeakRef<AxMoneyObserver>> observers;
    // The unknown requests the row's list is looked in when it has answered.
    std::vector<std::shared_ptr<Unresolved>> unresolved;
};

// A request whose outcome was unknown, until the customer has been told what became of it
// (and, for a late answer, a while after).
struct AxMoneyLifecycle::Unresolved {
    const AxMoneyFunction* function = nullptr;
    const AxMoneyLookup* lookup = nullptr; // null: its list cannot show it
    QString accountKey;
    QString blockKey;
    std::shared_ptr<AxTablePacket> request;
    AxWeakRef<AxMoneyObserver> observer;
    const void* observerAddress = nullptr;
    AxMoneyContext context;
    QVariant tag;
    QString label;
    int event = 0;
    std::uint64_t id = 0;  // the request's (its flight's): its notices are linked by it
    QString subject;       // what names it away from its page
    // The list acted on as it was when the confirmation opened (mode Acts).
    std::shared_ptr<AxTablePacket> before;
    bool settled = false; // told (or nothing to tell)
    AxMoneyPart::Kind told = AxMoneyPart::Unknown;
    QString toldNumber;
};

// The wait view over the page whose request is in flight. The shared box lets go by itself
// after ten seconds, and any page's own wait that ends takes it away: while the request is
// out it is started again every second.
struct AxMoneyLifecycle::WaitView {
    static constexpr int kRestartMs = 1000;
    QPointer<axp::View> host;
    QPointer<axp::View> box;
    axp::Timer restart;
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

axp::View* AxMoneyObserver::moneyWaitHost() { return dynamic_cast<axp::View*>(this); }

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
    ++generation();
    if (old) {
        AxNetworkController::removeNetworkListener(old);
        delete old;
    }
}

AxMoneyLifecycle::AxMoneyLifecycle() : alertLink_(std::make_unique<AlertLink>(*this)), wait_(std::make_unique<WaitView>()) {}

AxMoneyLifecycle::~AxMoneyLifecycle()
{
    if (wait_->box)
        AxSimpleViewManager::sharedInstance().clearWaitView();
    for (auto& [id, c] : confirming_)
        if (c->alert) {
            alertLink_->forget(c->alert);
            c->alert->setDelegate(nullptr);
            c->alert->dismissWithClickedButtonIndex(-1, false);
        }
}

namespace {
// Whether a record made for an observer is of `observer` now: the page it was made for may
// have gone, and a new page been made at its address.
template <class Record>
bool isOf(const Record& r, const AxMoneyObserver* observer)
{
    return observer && r.observerAddress == observer && r.observer.get() == observer;
}
} // namespace

// ---- admission -------------------------------------------------------------------------

bool AxMoneyLifecycle::hasFlight(const AxMoneyObserver* observer) const
{
    return observer && std::any_of(flights_.cbegin(), flights_.cend(), [&](const std::shared_ptr<Flight>& f) {
               return isOf(*f, observer) || (f->gateOwner == observer && f->gate.get() == observer);
           });
}

bool AxMoneyLifecycle::isBusy(const AxMoneyObserver* observer) const
{
    if (!observer)
        return false;
    // A confirmation whose gate runs (a board agreement's own alerts) does not hold the
    // page: a gate that declines never calls back, and a new confirmation replaces it.
    for (const auto& [id, c] : confirming_)
        if (isOf(*c, observer) && !c->gating)
            return true;
    return hasFlight(observer);
}

bool AxMoneyLifecycle::isBusyOnTap(const AxMoneyObserver* observer) const
{
    if (!isBusy(observer))
        return false;
    if (hasFlight(observer))
        showLasting(kInFlightText, observer, true);
    return true;
}

// The rows seen of a list hold for the exchange day: the counter numbers each day's orders anew.
QString AxMoneyLifecycle::seenKey(const QString& listKey)
{
    return listKey + QLatin1Char('@') + axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"));
}

AxMoneyFunctions::RowCounts& AxMoneyLifecycle::seenOf(const QString& listKey)
{
    const QString key = seenKey(listKey);
    // Only the day's: an earlier day's rows go.
    for (auto it = seen_.begin(); it != seen_.end();)
        it = it->first.section(QLatin1Char('@'), 1) != key.section(QLatin1Char('@'), 1) ? seen_.erase(it) : std::next(it);
    return seen_[key];
}

QString AxMoneyLifecycle::blockKey(int system, int function, const QString& accountKey) const
{
    return accountKey + QLatin1Char('/') + QString::number(system) + QLatin1Char('/') + QString::number(function);
}

bool AxMoneyLifecycle::isBlocked(const AxMoneyFunction& fn) const { return isBlockedFor(fn, currentAccountKey()); }

bool AxMoneyLifecycle::isBlockedFor(const AxMoneyFunction& fn, const QString& accountKey) const
{
    if (fn.listFunction == 0)
        return false;
    return blocks_.count(blockKey(fn.listSystem, fn.listFunction, accountKey)) > 0;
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
        if (isOf(*f, observer) && f->current)
            return f->current.get();
    return nullptr;
}

axp::AlertView* AxMoneyLifecycle::openConfirmation(const AxMoneyObserver* observer) const
{
    for (const auto& [id, c] : confirming_)
        if ((!observer || isOf(*c, observer)) && c->alert)
            return c->alert;
    return nullptr;
}

const AxMoneyRequest* AxMoneyLifecycle::confirmingRequest(const AxMoneyObserver* observer) const
{
    for (const auto& [id, c] : confirming_)
        if ((!observer || isOf(*c, observer)) && c->alert)
            return c->request.get();
    return nullptr;
}

bool AxMoneyLifecycle::admit(const AxMoneyFunction* fn, const AxMoneyObserver* observer, bool tellWhy)
{
    if (!fn)
        return false; // not a money-moving function: the table must list it first
    if (isBusyOnTap(observer))
        return false; // a second tap: the first is still being confirmed or answered (and said so)
    if (AxNetworkController::isTradeLinkGone()) {
        // The link is being made again: a confirmation now would send into nothing, and a
        // request that failed with the link is not sent again. The form stays as it is.
        if (tellWhy)
            showLasting(kLinkRemadeText, observer, false);
        return false;
    }
    if (!isBlocked(*fn))
        return true;
    if (tellWhy) {
        // The list that tells what became of the earlier request is asked (again, when it
        // did not answer): until it has, nothing of the business goes.
        showLasting(kLookingUpText, observer, false);
        askLists(blockKey(fn->listSystem, fn->listFunction, currentAccountKey()));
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
    askSnapshot(*request);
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
    const std::uint64_t given = generation();
    auto send = [given, id] {
        AxMoneyLifecycle* self = liveLifecycle(given);
        if (!self)
            return;
        auto found = self->confirming_.find(id);
        if (found == self->confirming_.end())
            return;
        std::unique_ptr<Confirming> done = std::move(found->second);
        self->confirming_.erase(found);
        AxMoneyObserver* observer = done->observer.get();
        if (done->observerAddress && !observer)
            return; // the page went while its gate ran: nothing was confirmed for good
        std::shared_ptr<Flight> f = self->newFlight(observer);
        self->sendPart(f, std::move(done->request));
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
        [given, once, id] {
            if (*once)
                return;
            *once = true;
            if (AxMoneyLifecycle* self = liveLifecycle(given))
                self->confirming_.erase(id);
        });
}

void AxMoneyLifecycle::withdraw(AxMoneyObserver* observer)
{
    for (auto it = confirming_.begin(); it != confirming_.end();) {
        if (!isOf(*it->second, observer)) {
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
    f->observer = observer ? AxWeakRef<AxMoneyObserver>(observer, observer->liveToken()) : AxWeakRef<AxMoneyObserver>();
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
        if (auto* root = dynamic_cast<AxViewController*>(AxShellServices::rootController()))
            f->waitHost = dynamic_cast<axp::View*>(root->presentedPage());
    QObject* front = nullptr;
    if (auto* root = dynamic_cast<AxViewController*>(AxShellServices::rootController()))
        front = root->presentedPage();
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
    byEvent_[ev.getEventID()] = flight;
    AxNetworkController::sendRequest(ev, this);
    updateWaitView();
}

bool AxMoneyLifecycle::onNetResponse(AxNetEvent& event)
{
    const int eventId = event.getEventID();
    if (auto sn = snapshots_.find(eventId); sn != snapshots_.end()) {
        const auto [key, lookup] = sn->second;
        snapshots_.erase(sn);
        std::shared_ptr<AxTablePacket> rows;
        if (AxTradeAnswer::isSuccess(event))
            rows = listRows(event, event.getSubSystemNo(), event.getFunctionId());
        if (!rows)
            return true;
        if (lookup->mode == AxMoneyLookup::Acts) {
            actedBefore_[key] = rows;
            // An action already unknown (it went before its list's rows were in): judged
            // against them too, as they were asked before it.
            if (auto b = blocks_.find(key); b != blocks_.end())
                for (const std::shared_ptr<Unresolved>& u : b->second.unresolved)
                    if (!u->before && u->lookup && u->lookup->mode == AxMoneyLookup::Acts)
                        u->before = rows;
        } else {
            AxMoneyFunctions::merge(seenOf(key), AxMoneyFunctions::rowKeys(*lookup, *rows));
        }
        return true;
    }
    if (auto late = late_.find(eventId); late != late_.end()) {
        std::shared_ptr<Unresolved> u = late->second;
        late_.erase(late);
        lateAnswer(u, event);
        return true;
    }
    if (auto l = listQueries_.find(eventId); l != listQueries_.end()) {
        const auto [key, index] = l->second;
        listQueries_.erase(l);
        auto b = blocks_.find(key);
        if (b == blocks_.end() || index >= int(b->second.lists.size()))
            return true;
        Block::List& list = b->second.lists[std::size_t(index)];
        list.event = 0;
        if (!AxTradeAnswer::isSuccess(event)) {
            // Still waiting; a run waiting for it ends here. A list the link could not bring
            // (no network, the link lost or being brought up again, no answer in time) is
            // asked again by itself, so that what it shows is told as soon as it can be,
            // not only at the customer's next tap (which asks it at once too).
            if (AxTradeAnswer::judge(event).transportFailure)
                retryLists(key);
            listsDone(key, false);
            return true;
        }
        list.answered = true;
        if (index == 0)
            list.answer = listRows(event, list.list.system, list.list.function);
        if (std::all_of(b->second.lists.cbegin(), b->second.lists.cend(), [](const Block::List& x) { return x.answered; }))
            listsDone(key, true);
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
    if (part.kind == AxMoneyPart::Placed && part.function && part.function->listFunction && !part.number.isEmpty())
        seenOf(blockKey(part.function->listSystem, part.function->listFunction, flight->accountKey))[QStringLiteral("#") +
                                                                                                   part.number] = 1;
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
    partOutcome.kind = part.kind;
    partOutcome.text = part.text;
    partOutcome.errorNo = part.errorNo;
    partOutcome.function = part.function;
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
    if (!flight->placedUndo.empty()) {
        flight->undoing = true;
        startUndo(flight);
        return;
    }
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
    updateWaitView();
    // The outcome is shown now: "委托处理中" of a second tap is no longer true.
    dismissNotices(flight->observerAddress, true);
    AxMoneyOutcome& o = flight->outcome;
    if (flight->deciding) {
        o.kind = flight->deciding->kind;
        o.text = flight->deciding->text;
        o.errorNo = flight->deciding->errorNo;
        o.function = flight->deciding->function;
    }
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

void AxMoneyLifecycle::holdBusiness(const AxMoneyFunction& fn, const std::shared_ptr<Flight>& flight,
                                    const AxMoneyRequest& request, int lateEvent)
{
    auto u = std::make_shared<Unresolved>();
    u->function = &fn;
    u->lookup = AxMoneyFunctions::lookup(fn, &request.packet());
    u->accountKey = flight->accountKey;
    u->request = request.sharedPacket();
    if (AxMoneyObserver* obs = flight->observer.get())
        u->observer = AxWeakRef<AxMoneyObserver>(obs, obs->liveToken());
    u->observerAddress = flight->observerAddress;
    u->context = request.context();
    u->tag = request.tag();
    u->label = request.label();
    u->event = lateEvent;
    u->id = flight->id;
    u->subject = AxMoneyFunctions::describe(fn, request.packet(), request.context());
    if (u->subject.isEmpty())
        u->subject = request.label();
    if (lateEvent != 0) {
        late_[lateEvent] = u;
        AxNetworkManager::listenForLateAnswer(lateEvent, this);
        // The oldest go first: event ids grow.
        while (late_.size() > kLateKept) {
            AxNetworkManager::forgetLateAnswer(late_.begin()->first);
            late_.erase(late_.begin());
        }
    }
    if (fn.listFunction == 0) {
        u->settled = true; // no list: the unknown words name where to look
        return;
    }
    const QString key = blockKey(fn.listSystem, fn.listFunction, flight->accountKey);
    u->blockKey = key;
    if (!u->lookup)
        u->settled = true; // its list cannot show it: the list is asked for the page's figures
    else if (u->lookup->mode == AxMoneyLookup::Acts)
        if (auto before = actedBefore_.find(key); before != actedBefore_.end())
            u->before = before->second;
    Block& b = blocks_[key];
    b.unresolved.push_back(u);
    if (b.lists.empty()) {
        b.function = &fn;
        b.accountKey = flight->accountKey;
        b.lists.push_back({AxMoneyRequest::List{fn.listSystem, fn.listFunction, {}}, 0, false});
    }
    if (const std::optional<AxMoneyRequest::List>& own = request.pageList()) {
        const bool known = std::any_of(b.lists.cbegin(), b.lists.cend(), [&](const Block::List& l) {
            return l.list.system == own->system && l.list.function == own->function && l.list.columns == own->columns;
        });
        if (!known)
            b.lists.push_back({*own, 0, false});
    }
    if (AxMoneyObserver* obs = flight->observer.get()) {
        const bool known = std::any_of(b.observers.cbegin(), b.observers.cend(),
                                       [&](const AxWeakRef<AxMoneyObserver>& w) { return w.get() == obs; });
        if (!known)
            b.observers.emplace_back(obs, obs->liveToken());
    }
    askLists(key);
}

void AxMoneyLifecycle::askListAgain(const AxMoneyFunction& fn, const QString& accountKey, AxMoneyObserver* observer)
{
    if (fn.listFunction == 0)
        return;
    const QString key = blockKey(fn.listSystem, fn.listFunction, accountKey);
    Block& b = blocks_[key];
    if (b.lists.empty()) {
        b.function = &fn;
        b.accountKey = accountKey;
        b.lists.push_back({AxMoneyRequest::List{fn.listSystem, fn.listFunction, {}}, 0, false});
    }
    if (observer && std::none_of(b.observers.cbegin(), b.observers.cend(),
                                 [&](const AxWeakRef<AxMoneyObserver>& w) { return w.get() == observer; }))
        b.observers.emplace_back(observer, observer->liveToken());
    askLists(key);
}

void AxMoneyLifecycle::settle(const std::shared_ptr<Unresolved>& u, const std::shared_ptr<AxTablePacket>& rows,
                              AxMoneyFunctions::RowCounts& claimed)
{
    if (u->settled)
        return;
    if (!u->lookup || !rows) {
        u->settled = true; // nothing the list can tell: the unknown words stand
        return;
    }
    AxMoneyFunctions::RowCounts passOver = seenOf(u->blockKey);
    for (auto it = claimed.cbegin(); it != claimed.cend(); ++it)
        passOver[it.key()] += it.value();
    const AxMoneyFinding f = AxMoneyFunctions::find(*u->lookup, *u->request, *rows, passOver, u->before.get());
    if (!f.judged) {
        // The list shows the row but not whether the action took: no more can be said than
        // the unknown words did, which name the list to look in.
        u->settled = true;
        return;
    }
    if (f.found && !f.gone)
        ++claimed[f.rowKey];
    // Found: a known outcome, placed with the number the list shows; not found: nothing
    // was done, the request was not sent as far as the counter knows.
    AxMoneyOutcome o;
    o.resolved = true;
    o.function = u->function;
    o.context = u->context;
    o.tag = u->tag;
    o.number = f.number;
    o.state = f.state;
    if (f.found) {
        o.kind = AxMoneyPart::Placed;
        o.text = f.gone ? kGoneText : AxMoneyFunctions::foundText(*u->function, f.number, f.state, u->request.get());
    } else {
        o.kind = AxMoneyPart::Refused;
        o.notSent = true;
        o.number.clear();
        o.text = AxMoneyFunctions::notFoundText(*u->function, u->request.get());
    }
    AxMoneyPart part;
    part.kind = o.kind;
    part.function = u->function;
    part.number = o.number;
    part.text = o.text;
    part.label = u->label;
    part.tag = u->tag;
    o.parts.push_back(std::move(part));
    tell(u, std::move(o));
}

void AxMoneyLifecycle::lateAnswer(const std::shared_ptr<Unresolved>& u, AxNetEvent& event)
{
    std::shared_ptr<AxTablePacket> answer;
    bool renewed = false, notSent = false;
    AxMoneyPart part = judgeMoneyAnswer(*u->function, event, &answer, &renewed, &notSent);
    if (part.kind == AxMoneyPart::Unknown)
        return; // it says no more than the unknown words did
    const bool placed = part.kind == AxMoneyPart::Placed;
    if (placed && u->function->listFunction && !part.number.isEmpty())
        seenOf(blockKey(u->function->listSystem, u->function->listFunction, u->accountKey))[QStringLiteral("#") +
                                                                                            part.number] = 1;
    // Already told so by the list: the request placed (one notice per request).
    const bool toldSo = u->settled && placed && u->told == AxMoneyPart::Placed;
    if (!toldSo) {
        AxMoneyOutcome o;
        o.resolved = true;
        o.kind = part.kind;
        o.function = u->function;
        o.context = u->context;
        o.tag = u->tag;
        o.number = part.number;
        o.errorNo = part.errorNo;
        o.answer = answer;
        o.text = placed ? AxMoneyFunctions::lateAcceptedText(*u->function, part.number, u->request.get()) : part.text;
        part.text = o.text;
        part.label = u->label;
        part.tag = u->tag;
        o.parts.push_back(part);
        tell(u, std::move(o));
    }
    // The list shows it now: asked again, and the page's figures with it.
    askListAgain(*u->function, u->accountKey, u->observer.get());
}

void AxMoneyLifecycle::tell(const std::shared_ptr<Unresolved>& u, AxMoneyOutcome outcome)
{
    u->settled = true;
    u->told = outcome.kind;
    u->toldNumber = outcome.number;
    dismissNotices(nullptr, false); // "正在查询" is out of date
    outcome.id = u->id;
    outcome.subject = u->subject;
    // The words that settle it replace the unknown ones: the last words the customer
    // closes are never "结果未知".
    closeUnknown(u->id);
    AxMoneyObserver* obs = u->observer.get();
    const bool shown = obs && obs->moneyRequestDidFinish(outcome);
    if (!shown)
        showOutcome(outcome);
}

void AxMoneyLifecycle::closeUnknown(std::uint64_t id)
{
    if (id == 0)
        return;
    std::vector<QPointer<axp::AlertView>> close;
    for (auto [it, end] = unknownBoxes_.equal_range(id); it != end; ++it)
        close.push_back(it->second);
    unknownBoxes_.erase(id);
    for (const QPointer<axp::AlertView>& a : close)
        if (a)
            a->dismissWithClickedButtonIndex(-1, false);
}

void AxMoneyLifecycle::showOutcome(const AxMoneyOutcome& o)
{
    // Away from its page the words name the request: a customer back home reads which
    // order they are of. A run names its parts itself.
    QString text = noticeText(o);
    if (!o.subject.isEmpty())
        text = o.subject + QLatin1Char('\n') + text;
    notify(o, text);
}

axp::AlertView* AxMoneyLifecycle::notify(const AxMoneyOutcome& o, const QString& text, const QString& title,
                                         std::function<void()> closed)
{
    AxMoneyLifecycle& l = sharedManager();
    if (o.resolved)
        l.closeUnknown(o.id);
    QString words = text.isEmpty() ? noticeText(o) : text;
    // Away from the page it was sent from (the customer went on), the words name the
    // request (a batch names its parts itself).
    if (!o.subject.isEmpty() && !words.startsWith(o.subject)) {
        const auto from = l.pages_.find(o.id);
        QObject* front = nullptr;
        if (auto* root = dynamic_cast<AxViewController*>(AxShellServices::rootController()))
            front = root->presentedPage();
        if (from != l.pages_.end() && from->second.known && (!from->second.page || from->second.page != front))
            words = o.subject + QLatin1Char('\n') + words;
    }
    const QString heading = !title.isEmpty() ? title : o.placed() ? QStringLiteral("交易提示") : QStringLiteral("提示");
    auto* alert = new axp::AlertView(heading, words, nullptr, QStringLiteral("确定"));
    if (closed)
        alert->setDelegate(new ClosedLink(alert, std::move(closed)));
    alert->show();
    if (!alert->isVisible()) {
        delete alert;
        return nullptr;
    }
    if (o.unknown() && o.id != 0) {
        // Boxes already closed go from the record.
        for (auto it = l.unknownBoxes_.begin(); it != l.unknownBoxes_.end();)
            it = it->second ? std::next(it) : l.unknownBoxes_.erase(it);
        l.unknownBoxes_.emplace(o.id, alert);
    }
    return alert;
}

void AxMoneyLifecycle::askSnapshot(const AxMoneyRequest& request)
{
    const AxMoneyFunction* fn = request.function();
    if (!fn || fn->listFunction == 0)
        return;
    const AxMoneyLookup* lookup = AxMoneyFunctions::lookup(*fn, &request.packet());
    if (!lookup || (lookup->mode != AxMoneyLookup::Adds && lookup->mode != AxMoneyLookup::Acts))
        return;
    const QString account = currentAccountKey();
    const QString key = blockKey(fn->listSystem, fn->listFunction, account);
    if (std::any_of(snapshots_.cbegin(), snapshots_.cend(), [&](const auto& s) { return s.second.first == key; }))
        return;
    // A list that gains a row per request: its rows are asked once a day. A list acted on:
    // as it is now, before every action, whose effect is judged against it.
    if (lookup->mode == AxMoneyLookup::Adds && seen_.count(seenKey(key)))
        return;
    if (lookup->mode == AxMoneyLookup::Acts)
        actedBefore_.erase(key);
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().recordForKey(account);
    if (!record)
        return;
    // The rows the list holds before the request goes: none of them is the request.
    AxNetEvent ev = listQuery(fn->listSystem, fn->listFunction, *record);
    ev.setSenderId(kListSender);
    snapshots_[ev.getEventID()] = {key, lookup};
    AxNetworkController::sendRequest(ev, this);
}

void AxMoneyLifecycle::askLists(const QString& key)
{
    auto b = blocks_.find(key);
    if (b == blocks_.end())
        return;
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().recordForKey(b->second.accountKey);
    if (!record) {
        // The account is gone (logged out): nothing can be asked for it, nothing waits, and
        // the rest of a run that waited is not sent.
        for (const Block::List& l : b->second.lists)
            if (l.event != 0)
                listQueries_.erase(l.event);
        blocks_.erase(b);
        listsDone(key, false);
        return;
    }
    for (std::size_t i = 0; i < b->second.lists.size(); ++i) {
        Block::List& l = b->second.lists[i];
        if (l.answered || l.event != 0)
            continue;
        // As the business's query page asks it.
        AxNetEvent ev = listQuery(l.list.system, l.list.function, *record, l.list.columns);
        ev.setSenderId(kListSender);
        listQueries_[ev.getEventID()] = {key, int(i)};
        l.event = ev.getEventID();
        AxNetworkController::sendRequest(ev, this);
    }
}

void AxMoneyLifecycle::retryLists(const QString& key)
{
    std::unique_ptr<Retry>& r = retries_[key];
    if (!r)
        r = std::make_unique<Retry>();
    else
        r->delayMs = std::min(kLastRetryMs, r->delayMs * 2);
    const std::uint64_t given = generation();
    r->timer.start(r->delayMs, false, [given, key] {
        AxMoneyLifecycle* self = liveLifecycle(given);
        if (!self)
            return;
        if (!self->blocks_.count(key)) {
            self->retries_.erase(key);
            return;
        }
        self->askLists(key);
    });
}

void AxMoneyLifecycle::listsDone(const QString& key, bool answered)
{
    if (answered)
        retries_.erase(key);
    std::vector<AxWeakRef<AxMoneyObserver>> observers;
    const AxMoneyFunction* fn = nullptr;
    std::vector<std::shared_ptr<Unresolved>> unresolved;
    std::shared_ptr<AxTablePacket> rows;
    if (answered) {
        auto b = blocks_.find(key);
        if (b != blocks_.end()) {
            fn = b->second.function;
            observers = std::move(b->second.observers);
            unresolved = std::move(b->second.unresolved);
            if (!b->second.lists.empty())
                rows = b->second.lists.front().answer;
            for (const Block::List& l : b->second.lists)
                if (l.event != 0)
                    listQueries_.erase(l.event);
            blocks_.erase(b);
        }
    }
    // What the list shows of each unknown request is told before anything of the business
    // goes on; the rows it shows now are not a later request of it.
    AxMoneyFunctions::RowCounts claimed;
    for (const std::shared_ptr<Unresolved>& u : unresolved)
        settle(u, rows, claimed);
    if (rows)
        for (const std::shared_ptr<Unresolved>& u : unresolved)
            if (u->lookup && u->lookup->mode == AxMoneyLookup::Adds) {
                AxMoneyFunctions::merge(seenOf(key), AxMoneyFunctions::rowKeys(*u->lookup, *rows));
                break;
            }
    // The runs whose rest waited: on when the lists answered, else ended with the rest
    // reported as not sent.
    std::vector<std::shared_ptr<Flight>> waiting;
    for (const std::shared_ptr<Flight>& f : flights_)
        if (f->waitingFor == key)
            waiting.push_back(f);
    for (const std::shared_ptr<Flight>& f : waiting) {
        f->waitingFor.clear();
        if (answered)
            sendNextOfBatch(f);
        else
            finish(f);
    }
    if (fn)
        for (const auto& o : observers)
            if (AxMoneyObserver* obs = o.get())
                obs->moneyListDidAnswer(*fn);
}

void AxMoneyLifecycle::updateWaitView()
{
    // The newest request in flight of a page on screen shows the wait view over that page.
    axp::View* host = nullptr;
    for (auto it = flights_.crbegin(); it != flights_.crend() && !host; ++it)
        if (axp::View* v = (*it)->waitHost) {
            bool shown = v->window() != nullptr;
            for (axp::View* up = v; up && shown; up = up->superview())
                shown = !up->isHidden();
            if (shown)
                host = v;
        }
    AxSimpleViewManager& manager = AxSimpleViewManager::sharedInstance();
    if (!host) {
        wait_->restart.invalidate();
        if (wait_->box && wait_->box->superview() == wait_->host)
            manager.clearWaitView();
        wait_->box = nullptr;
        wait_->host = nullptr;
        return;
    }
    axp::View* box = manager.startWaitView();
    if (!box)
        return;
    box->setFrame(axp::Rect((host->width() - 40) / 2, host->height() / 4, 40, 40));
    if (box->superview() != host)
        host->addSubview(box);
    host->bringSubviewToFront(box);
    wait_->box = box;
    wait_->host = host;
    if (!wait_->restart.isValid())
        wait_->restart.start(WaitView::kRestartMs, true, [this] { updateWaitView(); });
}

// ---- words -------------------------------------------------------------------------------

QString AxMoneyLifecycle::noticeText(const AxMoneyOutcome& o)
{
    if (o.resolved)
        return o.text; // the lifecycle's words, number and state in them
    QString text = o.text;
    if (text.isEmpty() && o.function)
        text = o.placed() ? AxMoneyFunctions::placedText(*o.function) : AxMoneyFunctions::unknownText(*o.function);
    const QStringList numbers = o.numbers();
    const QString label = o.function ? AxMoneyFunctions::numberLabel(*o.function) : QStringLiteral("委托编号");
    // A run whose parts the page named: each part by its name, those not sent too.
    const auto labelled = [](const AxMoneyPart& p) { return !p.label.isEmpty(); };
    if (o.parts.size() + o.unsent.size() > 1 &&
        (std::any_of(o.parts.cbegin(), o.parts.cend(), labelled) || std::any_of(o.unsent.cbegin(), o.unsent.cend(), labelled))) {
        for (const AxMoneyPart& p : o.parts) {
            QString words = p.text;
            if (p.kind == AxMoneyPart::Placed) {
                words = p.function ? AxMoneyFunctions::placedText(*p.function) : QString();
                if (!p.number.isEmpty())
                    words += QStringLiteral("，") + (p.function ? AxMoneyFunctions::numberLabel(*p.function) : label) +
                             QStringLiteral("：") + p.number;
            }
            text += QLatin1Char('\n') + p.label + QStringLiteral("：") + words;
        }
        for (const AxMoneyPart& p : o.unsent)
            text += QLatin1Char('\n') + p.label + QStringLiteral("：") + kNotSentText;
        return text;
    }
    if (o.placed()) {
        if (!numbers.isEmpty())
            text += QStringLiteral("，") + label + QStringLiteral("：") + numbers.join(QLatin1Char(' '));
        return text;
    }
    // Parts already placed stay placed: name them.
    if (!numbers.isEmpty())
        text += QStringLiteral("\n已提交") + label + QStringLiteral("：") + numbers.join(QLatin1Char(' '));
    return text;
}

void AxMoneyLifecycle::showLasting(const QString& text, const void* observer, bool inFlight) const
{
    notices_.erase(std::remove_if(notices_.begin(), notices_.end(),
                                  [](const Notice& n) { return !n.alert || !n.alert->isVisible(); }),
                   notices_.end());
    // A tap again while the words are still up adds no second copy of them.
    for (const Notice& n : notices_)
        if (n.inFlight == inFlight && n.alert->message() == text)
            return;
    auto* alert = new axp::AlertView(QStringLiteral("提示"), text, nullptr, QStringLiteral("确定"));
    alert->show();
    if (!alert->isVisible()) {
        delete alert;
        return;
    }
    notices_.push_back({alert, observer, inFlight});
}

void AxMoneyLifecycle::dismissNotices(const void* observer, bool inFlight)
{
    std::vector<Notice> keep;
    std::vector<QPointer<axp::AlertView>> close;
    for (const Notice& n : notices_) {
        if (!n.alert)
            continue;
        if (n.inFlight == inFlight && (!observer || n.observer == observer))
            close.push_back(n.alert);
        else
            keep.push_back(n);
    }
    notices_ = std::move(keep);
    for (const QPointer<axp::AlertView>& a : close)
        if (a)
            a->dismissWithClickedButtonIndex(-1, false);
}


} // namespace ax
