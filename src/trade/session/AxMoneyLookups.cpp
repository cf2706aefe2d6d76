// The lifecycle's lookups after an unknown outcome, one engine over AxMoneyLookups.def:
// - the block: an unknown request holds its business (its row's list, for the account)
//   for every page until the row's list and the pages' own lists have answered;
// - the snapshot: the rows a list held before a request went (by the lookup's mode, see
//   kModeRules), so that a later row is told from an earlier one;
// - the list queries, asked as the business's query page asks them, and asked again by
//   themselves when the link could not reach them;
// - settling: what the row's list shows of each unknown request, told before the business
//   goes on (found as placed, not found as not sent; what the list cannot judge leaves the
//   unknown words);
// - late answers: an answer the transport hands over after the unknown words, told too.
// How a row is matched and judged is AxMoneyFunctions::find's (AxMoneyRequest.cpp); the
// words are told through AxMoneyNotices.cpp.
#include "trade/session/AxMoneyLifecycleParts.h"

#include "network/AxAnswerWatch.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxNetworkManager.h"
#include "network/AxTradeAnswer.h"
#include "network/AxTradePacket.h"
#include "platform/ExchangeTime.h"
#include "trade/session/AxTitledQuery.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <QMap>

#include <algorithm>

namespace ax {

using namespace moneylife;

namespace {

// What the lifecycle keeps of a lookup's list from before the request, by the lookup's
// mode: one row a mode, read by every step below.
enum class Before {
    Nothing,   // the list shows what the request sets, or never shows it: nothing is kept
    SeenRows,  // the list gains a row per request: the rows it held (asked once a day) and
               // the numbers placed since are not the request
    ActedRows, // the request acts on a listed row: the rows as they were when each action's
               // confirmation opened, against which its effect is judged
};

struct ModeRule {
    AxMoneyLookup::Mode mode;
    Before before;
};

constexpr ModeRule kModeRules[] = {
    {AxMoneyLookup::Adds, Before::SeenRows},
    {AxMoneyLookup::Sets, Before::Nothing},
    {AxMoneyLookup::Acts, Before::ActedRows},
    {AxMoneyLookup::Unlisted, Before::Nothing},
};

Before beforeOf(const AxMoneyLookup* lookup)
{
    if (lookup)
        for (const ModeRule& r : kModeRules)
            if (r.mode == lookup->mode)
                return r.before;
    return Before::Nothing;
}

// A list of a business asked as its query page asks it: the generic query, or the member
// record for the lists whose pages ask them so.
AxNetEvent listQuery(int system, int function, const AxUserTradeInfoModels& record,
                     const QList<QPair<QString, QString>>& columns = {},
                     const QList<QPair<QString, QString>>& session = {})
{
    AxNetEvent ev;
    if (!AxMoneyFunctions::isRecordList(system, function)) {
        ev = AxTitledQuery::event(system, function, &record, columns);
    } else {
        auto packet = std::make_shared<AxTradePacket>(function);
        packet->setSubSystemNo(system);
        record.setLoginInfoToPacket(*packet);
        for (const auto& [column, value] : columns)
            packet->insertValue(value, column);
        ev = AxNetEvent(packet);
    }
    // Under the session the request went with (a club order sent under a credit login is
    // looked up so), in the columns the query carries.
    if (auto* packet = dynamic_cast<AxTablePacket*>(ev.getPacketObject()))
        for (const auto& [column, value] : session)
            if (packet->bizTable().findColumn(column) >= 0)
                packet->insertValue(value, column);
    return ev;
}

// The columns of a query's request row, by name.
QMap<QString, QString> requestColumns(const AxNetEvent& ev)
{
    QMap<QString, QString> out;
    const auto* packet = dynamic_cast<const AxTablePacket*>(ev.getPacketObject());
    if (!packet)
        return out;
    const AxBusinessTable& t = packet->bizTable();
    for (int c = 0; c < t.getColumnCount(); ++c)
        out.insert(t.getColumnName(c), t.getStringWithIndex(c).value_or(QString()));
    return out;
}

// The columns of the login's session, which a page's query carries as the page's session
// has them: they name no rows.
bool isSessionColumn(const QString& column)
{
    static const QStringList kSession = {
        QStringLiteral("password"),   QStringLiteral("op_station"),  QStringLiteral("UserCode"),
        QStringLiteral("SessionNo"),  QStringLiteral("UserParam1"),  QStringLiteral("UserParam2"),
        QStringLiteral("UserParam3"), QStringLiteral("entrust_way"), QStringLiteral("op_entrust_way"),
        QStringLiteral("mobile_uuid"), QStringLiteral("terminal_os"), QStringLiteral("client_ver"),
        QStringLiteral("internal_ip"), QStringLiteral("terminal_way")};
    return kSession.contains(column);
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

// ---- the rows seen of a list -------------------------------------------------------------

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

bool AxMoneyLifecycle::rowsKnown(const QString& listKey) const { return rowsRead_.count(seenKey(listKey)) > 0; }

void AxMoneyLifecycle::notePlaced(const AxMoneyFunction& fn, const QString& accountKey, const QString& number)
{
    if (fn.listFunction && !number.isEmpty())
        seenOf(blockKey(fn.listSystem, fn.listFunction, accountKey))[QStringLiteral("#") + number] = 1;
}

void AxMoneyLifecycle::askSnapshot(const AxMoneyRequest& request)
{
    const AxMoneyFunction* fn = request.function();
    if (!fn || fn->listFunction == 0)
        return;
    const AxMoneyLookup* lookup = AxMoneyFunctions::lookup(*fn, &request.packet());
    const Before before = beforeOf(lookup);
    if (before == Before::Nothing)
        return;
    const QString account = accountKeyOf(&request.packet(), fn->system, fn->listSystem);
    const QString key = blockKey(fn->listSystem, fn->listFunction, account);
    if (std::any_of(snapshots_.cbegin(), snapshots_.cend(), [&](const auto& s) { return s.second.first == key; }))
        return;
    // A list that gains a row per request: its rows are asked until read once a day (a
    // number placed alone is no reading of them). A list acted on: as it is now, before
    // every action, whose effect is judged against it.
    if (before == Before::SeenRows && rowsKnown(key))
        return;
    if (before == Before::ActedRows)
        actedBefore_.erase(key);
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().recordForKey(account);
    if (!record)
        return;
    // The rows the list holds before the request goes: none of them is the request.
    AxNetEvent ev = listQuery(fn->listSystem, fn->listFunction, *record, {}, sessionColumnsOf(request.packet()));
    ev.setSenderId(kListSender);
    snapshots_[ev.getEventID()] = {key, lookup};
    AxNetworkController::sendRequest(ev, this);
}

// ---- answers to the lookups' queries -------------------------------------------------------

bool AxMoneyLifecycle::lookupAnswered(AxNetEvent& event)
{
    const int eventId = event.getEventID();
    if (auto sn = snapshots_.find(eventId); sn != snapshots_.end()) {
        const auto [key, lookup] = sn->second;
        snapshots_.erase(sn);
        snapshotAnswered(key, *lookup, event);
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
        listAnswered(key, index, event);
        return true;
    }
    if (auto l = lateLists_.find(eventId); l != lateLists_.end()) {
        // A list that came after its time-out: taken as it comes, as a late order answer is.
        const auto [key, index] = l->second;
        lateLists_.erase(l);
        auto b = blocks_.find(key);
        if (AxTradeAnswer::isSuccess(event) && b != blocks_.end() && index < int(b->second.lists.size()) &&
            !b->second.lists[std::size_t(index)].answered) {
            const Block::List& list = b->second.lists[std::size_t(index)];
            listTaken(key, index, index == 0 ? listRows(event, list.list.system, list.list.function) : nullptr);
        }
        return true;
    }
    return false;
}

void AxMoneyLifecycle::snapshotAnswered(const QString& key, const AxMoneyLookup& lookup, const AxNetEvent& event)
{
    std::shared_ptr<AxTablePacket> rows;
    if (AxTradeAnswer::isSuccess(event))
        rows = listRows(event, event.getSubSystemNo(), event.getFunctionId());
    if (!rows)
        return;
    if (beforeOf(&lookup) == Before::ActedRows) {
        actedBefore_[key] = rows;
        // An action already unknown (it went before its list's rows were in): judged
        // against them too, as they were asked before it.
        if (auto b = blocks_.find(key); b != blocks_.end())
            for (const std::shared_ptr<Unresolved>& u : b->second.unresolved)
                if (!u->before && beforeOf(u->lookup) == Before::ActedRows)
                    u->before = rows;
    } else {
        AxMoneyFunctions::merge(seenOf(key), AxMoneyFunctions::rowKeys(lookup, *rows));
        rowsRead_.insert(seenKey(key));
    }
}

void AxMoneyLifecycle::listAnswered(const QString& key, int index, const AxNetEvent& event)
{
    auto b = blocks_.find(key);
    if (b == blocks_.end() || index >= int(b->second.lists.size()))
        return;
    Block::List& list = b->second.lists[std::size_t(index)];
    list.event = 0;
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (!verdict.success) {
        // Still waiting; a run waiting for it ends here. A list the link could not bring
        // (no network, the link lost or being brought up again, no answer in time) or the
        // counter refused is asked again by itself, so that what it shows is told as soon
        // as it can be, not only at the customer's next tap (which asks it at once too).
        // One that timed out is still taken when its answer comes; a refusal is told.
        if (verdict.transportFailure && event.isUnanswered()) {
            lateLists_[event.getEventID()] = {key, index};
            AxNetworkManager::listenForLateAnswer(event.getEventID(), this);
            while (lateLists_.size() > kLateKept) {
                AxNetworkManager::forgetLateAnswer(lateLists_.begin()->first);
                lateLists_.erase(lateLists_.begin());
            }
        }
        retryLists(key);
        if (!verdict.transportFailure)
            tellRefusal(key, verdict.errorInfo.isEmpty() ? QString::number(verdict.errorNo) : verdict.errorInfo);
        listsDone(key, false);
        return;
    }
    listTaken(key, index, index == 0 ? listRows(event, list.list.system, list.list.function) : nullptr);
}

void AxMoneyLifecycle::listTaken(const QString& key, int index, std::shared_ptr<AxTablePacket> rows)
{
    auto b = blocks_.find(key);
    if (b == blocks_.end() || index >= int(b->second.lists.size()))
        return;
    Block::List& list = b->second.lists[std::size_t(index)];
    if (list.event != 0) {
        // Another query of it on the wire (a retry) is no longer waited for.
        listQueries_.erase(list.event);
        list.event = 0;
    }
    list.answered = true;
    if (index == 0)
        list.answer = std::move(rows);
    if (std::all_of(b->second.lists.cbegin(), b->second.lists.cend(), [](const Block::List& x) { return x.answered; }))
        listsDone(key, true);
}

void AxMoneyLifecycle::tellRefusal(const QString& key, const QString& counterWords)
{
    auto b = blocks_.find(key);
    if (b == blocks_.end())
        return;
    const auto wordsOf = [&](const Unresolved& u) {
        // In the words of the request's business, naming the list it can be seen in.
        QString unknown = AxMoneyFunctions::wording(*u.function, u.request.get()).unknown;
        unknown.replace(QStringLiteral("结果未知"), QStringLiteral("结果仍未知"));
        return QStringLiteral("查询失败：") + counterWords + QStringLiteral("，") + unknown;
    };
    std::vector<std::shared_ptr<Unresolved>> told;
    for (const std::shared_ptr<Unresolved>& u : b->second.unresolved)
        if (!u->settled && !u->refusalTold)
            told.push_back(u);
    // "正在查询" of a tap is out of date: the tap hears what became of the query it asked.
    const bool tapWaits = std::any_of(notices_.cbegin(), notices_.cend(), [](const Notice& n) {
        return !n.inFlight && n.alert && n.alert->isVisible() && n.alert->message() == kLookingUpText;
    });
    dismissNotices(nullptr, false);
    if (told.empty() && tapWaits && !b->second.unresolved.empty())
        showLasting(wordsOf(*b->second.unresolved.front()), nullptr, false);
    for (const std::shared_ptr<Unresolved>& u : told) {
        u->refusalTold = true;
        // They replace the request's unknown words (one notice per request) and are replaced
        // in turn by what the list shows once it answers.
        AxMoneyOutcome o;
        o.kind = AxMoneyPart::Unknown;
        o.function = u->function;
        o.context = u->context;
        o.id = u->id;
        o.subject = u->subject;
        closeUnknown(u->id);
        notify(o, wordsOf(*u));
    }
}

bool AxMoneyLifecycle::isAsking(const QString& key) const
{
    const auto b = blocks_.find(key);
    return b != blocks_.end() &&
           std::any_of(b->second.lists.cbegin(), b->second.lists.cend(), [](const Block::List& l) { return l.event != 0; });
}

// ---- the pages' queries of a held business's list ---------------------------------------------

bool AxMoneyLifecycle::pageQuerySent(const AxNetEvent& request)
{
    // Every request a page sends passes here: with no business held there is nothing to match.
    if (blocks_.empty() || request.getSenderId() == kListSender || request.getSenderId() == kMoneySender)
        return false;
    const auto* packet = dynamic_cast<const AxTablePacket*>(request.getPacketObject());
    const int system = request.getSubSystemNo(), function = request.getFunctionId();
    const QString account = accountKeyOf(packet, system, system);
    const QString key = blockKey(system, function, account);
    const auto b = blocks_.find(key);
    if (b == blocks_.end() || b->second.lists.empty() || b->second.lists.front().answered)
        return false;
    const AxMoneyRequest::List& list = b->second.lists.front().list;
    const AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().recordForKey(account);
    if (!record || list.system != system || list.function != function)
        return false;
    // Asked whole, as the lifecycle asks it: the same paging and titles, no condition of
    // the page's own (a stock, a day) that would leave the request's row out.
    const AxNetEvent own = listQuery(system, function, *record, list.columns);
    if (own.getReservedData(QStringLiteral("qt")) != request.getReservedData(QStringLiteral("qt")))
        return false;
    // A page that narrows the list (the cancellable orders only, a stock, its own paging)
    // can show the request but not prove it absent.
    const QMap<QString, QString> asked = requestColumns(request), ours = requestColumns(own);
    if (asked.value(QStringLiteral("fund_account")) != ours.value(QStringLiteral("fund_account")))
        return false;
    bool whole = true;
    for (auto it = asked.cbegin(); it != asked.cend(); ++it)
        if (!isSessionColumn(it.key()) && (!ours.contains(it.key()) ? !it.value().isEmpty() : ours.value(it.key()) != it.value()))
            whole = false;
    for (auto it = ours.cbegin(); it != ours.cend(); ++it)
        if (!isSessionColumn(it.key()) && !asked.contains(it.key()) && !it.value().isEmpty())
            whole = false;
    heard_[request.getEventID()] = {key, whole};
    while (heard_.size() > kLateKept)
        heard_.erase(heard_.begin());
    return true;
}

void AxMoneyLifecycle::pageQueryHeard(const AxNetEvent& answer)
{
    const auto h = heard_.find(answer.getEventID());
    if (h == heard_.end())
        return;
    const auto [key, whole] = h->second;
    heard_.erase(h);
    const auto b = blocks_.find(key);
    if (b == blocks_.end() || b->second.lists.front().answered || !AxTradeAnswer::isSuccess(answer))
        return;
    const AxMoneyRequest::List& list = b->second.lists.front().list;
    std::shared_ptr<AxTablePacket> rows = listRows(answer, list.system, list.function);
    if (!rows || (!whole && !showsEvery(b->second, *rows)))
        return;
    listTaken(key, 0, std::move(rows));
}

bool AxMoneyLifecycle::showsEvery(const Block& b, AxTablePacket& rows)
{
    // Part of the list: taken only when it shows every unknown request of the business
    // listed (an action's row gone from it proves nothing), as settling would tell it.
    AxMoneyFunctions::RowCounts claimed;
    bool any = false;
    for (const std::shared_ptr<Unresolved>& u : b.unresolved) {
        if (u->settled)
            continue;
        if (!u->lookup || u->lookup->mode == AxMoneyLookup::Acts)
            return false;
        AxMoneyFunctions::RowCounts passOver = seenOf(u->blockKey);
        for (auto it = claimed.cbegin(); it != claimed.cend(); ++it)
            passOver[it.key()] += it.value();
        const AxMoneyFinding f = AxMoneyFunctions::find(*u->lookup, *u->request, rows, passOver, u->before.get());
        if (!f.found || !f.judged || f.gone || !provablyThis(*u, f))
            return false;
        ++claimed[f.rowKey];
        any = true;
    }
    return any;
}

bool AxMoneyLifecycle::provablyThis(const Unresolved& u, const AxMoneyFinding& f) const
{
    // Without the rows from before the request (their query refused, or not answered) a
    // listed row of its columns may be an earlier request's: it is the request only when
    // provably new, under a number never seen listed and listed at the time the request
    // went or later.
    if (beforeOf(u.lookup) != Before::SeenRows || rowsKnown(u.blockKey))
        return true;
    const QDateTime since = u.sentAt.addMSecs(-u.sentAt.time().msec());
    return !f.number.isEmpty() && f.listedAt.isValid() && since.isValid() && f.listedAt >= since;
}

// ---- blocks -------------------------------------------------------------------------------

AxMoneyLifecycle::Block& AxMoneyLifecycle::blockFor(const AxMoneyFunction& fn, const QString& accountKey,
                                                     AxMoneyObserver* observer)
{
    Block& b = blocks_[blockKey(fn.listSystem, fn.listFunction, accountKey)];
    if (b.lists.empty()) {
        b.function = &fn;
        b.accountKey = accountKey;
        b.lists.push_back({AxMoneyRequest::List{fn.listSystem, fn.listFunction, {}}, 0, false, nullptr});
        // The list answered to any page (today's orders, the cancels, the transfer flow)
        // settles the hold as the lifecycle's own query would.
        const std::uint64_t given = generation();
        AxAnswerWatch::set(
            [given](const AxNetEvent& request) {
                AxMoneyLifecycle* self = liveLifecycle(given);
                return self && self->pageQuerySent(request);
            },
            [given](const AxNetEvent& answer) {
                if (AxMoneyLifecycle* self = liveLifecycle(given))
                    self->pageQueryHeard(answer);
            });
    }
    if (observer && std::none_of(b.observers.cbegin(), b.observers.cend(),
                                 [&](const AxWeakRef<AxMoneyObserver>& w) { return w.get() == observer; }))
        b.observers.emplace_back(observer, observer->liveToken());
    return b;
}

void AxMoneyLifecycle::dropBlock(const QString& key)
{
    auto b = blocks_.find(key);
    if (b == blocks_.end())
        return;
    for (const Block::List& l : b->second.lists)
        if (l.event != 0)
            listQueries_.erase(l.event);
    blocks_.erase(b);
}

void AxMoneyLifecycle::holdBusiness(const AxMoneyFunction& fn, const std::shared_ptr<Flight>& flight,
                                    const AxMoneyRequest& request, int lateEvent)
{
    auto u = std::make_shared<Unresolved>();
    u->function = &fn;
    u->lookup = AxMoneyFunctions::lookup(fn, &request.packet());
    u->accountKey = flight->accountKey;
    u->request = request.sharedPacket();
    u->observer = weakOf(flight->observer.get());
    u->observerAddress = flight->observerAddress;
    u->context = request.context();
    u->tag = request.tag();
    u->label = request.label();
    u->event = lateEvent;
    u->id = flight->id;
    u->sentAt = flight->currentSentAt;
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
    else if (beforeOf(u->lookup) == Before::ActedRows)
        if (auto before = actedBefore_.find(key); before != actedBefore_.end())
            u->before = before->second;
    Block& b = blockFor(fn, flight->accountKey, flight->observer.get());
    b.unresolved.push_back(u);
    b.session = sessionColumnsOf(request.packet());
    if (const std::optional<AxMoneyRequest::List>& own = request.pageList()) {
        const bool known = std::any_of(b.lists.cbegin(), b.lists.cend(), [&](const Block::List& l) {
            return l.list.system == own->system && l.list.function == own->function && l.list.columns == own->columns;
        });
        if (!known)
            b.lists.push_back({*own, 0, false, nullptr});
    }
    askLists(key);
}

void AxMoneyLifecycle::askListAgain(const AxMoneyFunction& fn, const QString& accountKey, AxMoneyObserver* observer)
{
    if (fn.listFunction == 0)
        return;
    blockFor(fn, accountKey, observer);
    askLists(blockKey(fn.listSystem, fn.listFunction, accountKey));
}

// ---- list queries ---------------------------------------------------------------------------

void AxMoneyLifecycle::askLists(const QString& key)
{
    auto b = blocks_.find(key);
    if (b == blocks_.end())
        return;
    AxUserTradeInfoModels* record = AxTradeConfigration::sharedManager().recordForKey(b->second.accountKey);
    if (!record || !record->loginstatus) {
        // The account is logged out: nothing can be asked for it now, and the rest of a run
        // that waited is not sent. The business stays held (what became of the request is
        // still unknown) until the account logs in again, which asks the list at once.
        retries_.erase(key);
        listsDone(key, false);
        return;
    }
    for (std::size_t i = 0; i < b->second.lists.size(); ++i) {
        Block::List& l = b->second.lists[i];
        if (l.answered || l.event != 0)
            continue;
        // As the business's query page asks it.
        AxNetEvent ev = listQuery(l.list.system, l.list.function, *record, l.list.columns, b->second.session);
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
            dropBlock(key);
        }
    }
    // What the list shows of each unknown request is told before anything of the business
    // goes on; the rows it shows now are not a later request of it.
    AxMoneyFunctions::RowCounts claimed;
    for (const std::shared_ptr<Unresolved>& u : unresolved)
        settle(u, rows, claimed);
    if (rows)
        for (const std::shared_ptr<Unresolved>& u : unresolved)
            if (beforeOf(u->lookup) == Before::SeenRows) {
                AxMoneyFunctions::merge(seenOf(key), AxMoneyFunctions::rowKeys(*u->lookup, *rows));
                rowsRead_.insert(seenKey(key));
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

// ---- settling -------------------------------------------------------------------------------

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
    AxMoneyFinding f = AxMoneyFunctions::find(*u->lookup, *u->request, *rows, passOver, u->before.get());
    // A row not provably this request's: no more is known than the unknown words said; the
    // rows read now are the next request's snapshot.
    if (f.found && !provablyThis(*u, f))
        f.judged = false;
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
    AxMoneyOutcome o = u->settling();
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
    u->addPart(o, std::move(part));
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
    if (placed)
        notePlaced(*u->function, u->accountKey, part.number);
    // Already told so by the list: the request placed (one notice per request).
    const bool toldSo = u->settled && placed && u->told == AxMoneyPart::Placed;
    if (!toldSo) {
        AxMoneyOutcome o = u->settling();
        o.kind = part.kind;
        o.number = part.number;
        o.errorNo = part.errorNo;
        o.answer = answer;
        o.text = placed ? AxMoneyFunctions::lateAcceptedText(*u->function, part.number, u->request.get()) : part.text;
        part.text = o.text;
        u->addPart(o, part);
        tell(u, std::move(o));
    }
    // The list shows it now: asked again, and the page's figures with it.
    askListAgain(*u->function, u->accountKey, u->observer.get());
}

} // namespace ax
