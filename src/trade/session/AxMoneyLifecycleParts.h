#pragma once
// The request lifecycle's own parts: the records its files share (a flight, an open
// confirmation, a held business, an unknown request, the wait view) and the few helpers
// each of its files calls. Only the lifecycle's files include it; pages include
// AxMoneyLifecycle.h.
//
// The lifecycle is one object in six files, each one concern:
//   AxMoneyLifecycle.cpp      the object itself: made, replaced in tests, torn down; which
//                             submits it admits (busy, blocked) and what a test inspects
//   AxMoneyConfirmations.cpp  confirmations: shown, answered, gated, withdrawn
//   AxMoneyFlights.cpp        flights and their parts: sent, matched to their answers, a
//                             sequence's and a batch's course, the one outcome at the end
//   AxMoneyUndo.cpp           the run's undo: the placed parts undone, newest first
//   AxMoneyLookups.cpp        after an unknown outcome: the blocks, the snapshots, the list
//                             queries and their retries, settling, late answers (one engine
//                             over AxMoneyLookups.def)
//   AxMoneyNotices.cpp        the customer's words and waits: tell, the notices, the wait view
#include "trade/session/AxMoneyLifecycle.h"

#include "network/AxTablePacket.h"
#include "platform/Timer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/View.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ax {

namespace moneylife {

// The sender id of the lifecycle's requests (the transport echoes it; the lifecycle
// matches by event id).
inline constexpr int kMoneySender = 7070;
inline constexpr int kListSender = 7071;
// Unknown requests whose late answer is still told; pages the requests were sent from.
inline constexpr std::size_t kLateKept = 64;
// A list a failed link could not reach is asked again after 1, 2, 4, 8 and 16 s, then
// every 30 s, while its business waits for it.
inline constexpr int kFirstRetryMs = 1000;
inline constexpr int kLastRetryMs = 30000;

// The live lifecycle, or null before the first use (and after resetForTesting).
AxMoneyLifecycle*& instanceSlot();
// Which lifecycle is the live one: a callback kept by a page (a confirmation's gate) or a
// timer may run after the lifecycle that gave it was replaced (in tests): it then does
// nothing.
std::uint64_t& generation();
// The lifecycle that gave a callback of `given`, while it lives.
AxMoneyLifecycle* liveLifecycle(std::uint64_t given);
// The current trade account's key ("" when none).
QString currentAccountKey();
// The key of the logged-in account `packet` was stamped for (its fund account and client),
// when its list is asked on the request's own system: the advisory club's requests are the
// stock account's also while a credit account is current. Otherwise, or when no logged-in
// record matches, the current account's.
QString accountKeyOf(const AxTablePacket* packet, int system, int listSystem);
// The session columns `packet` went with (the session numbers and the entrust way of the
// trade type it was sent under): a lookup of its list is asked with them.
QList<QPair<QString, QString>> sessionColumnsOf(const AxTablePacket& packet);
// The page in front now (the root's presented page), or null.
QObject* frontPage();
// An observer held weakly (null stays null).
AxWeakRef<AxMoneyObserver> weakOf(AxMoneyObserver* observer);
// The words of `part` become `outcome`'s: its kind, text, error number and function.
void takeWords(AxMoneyOutcome& outcome, const AxMoneyPart& part);

// Whether a record made for an observer is of `observer` now: the page it was made for may
// have gone, and a new page been made at its address.
template <class Record>
bool isOf(const Record& r, const AxMoneyObserver* observer)
{
    return observer && r.observerAddress == observer && r.observer.get() == observer;
}

} // namespace moneylife

// A request, sequence or batch of one observer, from the first send to the outcome.
struct AxMoneyLifecycle::Flight {
    std::uint64_t id = 0;
    AxWeakRef<AxMoneyObserver> observer;
    const void* observerAddress = nullptr;
    // The page whose confirmation's gate sent this (a board agreement signed before an
    // order): that page is held by it too.
    const void* gateOwner = nullptr;
    AxWeakRef<AxMoneyObserver> gate;
    QString accountKey; // the account its requests were sent for
    bool batch = false;
    bool run = false; // several parts: each is told to the page
    bool undoing = false;
    std::unique_ptr<AxMoneyRequest> current;                 // the part on the wire
    int currentEvent = 0;                                    // its event id
    QDateTime currentSentAt;                                 // when it went (the exchange's time)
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
    // The session columns the unknown request went with: its lists are asked with them.
    QList<QPair<QString, QString>> session;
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
    // When its request went (the exchange's time): a row listed at that time or later, under
    // a number never seen listed, is provably new without the rows from before it.
    QDateTime sentAt;
    bool settled = false; // told (or nothing to tell)
    bool refusalTold = false; // the list's refusal was told (once)
    AxMoneyPart::Kind told = AxMoneyPart::Unknown;
    QString toldNumber;

    // The outcome that settles it, as far as the request tells: resolved, of its function,
    // context and tag (the settling step adds its kind, number and words).
    AxMoneyOutcome settling() const
    {
        AxMoneyOutcome o;
        o.resolved = true;
        o.function = function;
        o.context = context;
        o.tag = tag;
        return o;
    }
    // `part` added to `o` as this request's (its label and tag).
    void addPart(AxMoneyOutcome& o, AxMoneyPart part) const
    {
        part.label = label;
        part.tag = tag;
        o.parts.push_back(std::move(part));
    }
};

struct AxMoneyLifecycle::Retry {
    axp::Timer timer;
    int delayMs = moneylife::kFirstRetryMs;
};

// The wait view over the page whose request is in flight. The shared box lets go by itself
// after ten seconds, and any page's own wait that ends takes it away: while the request is
// out it is started again every second.
struct AxMoneyLifecycle::WaitView {
    static constexpr int kRestartMs = 1000;
    QPointer<axp::View> host;
    QPointer<axp::View> box;
    axp::Timer restart;
    // The box the next outcome is told in, made while a request is on the wire (its views and
    // their fonts), so that an answer only words it and shows it (AxMoneyNotices.cpp).
    QPointer<axp::AlertView> spareNotice;
    void prepareNotice();
    axp::AlertView* takeNotice(const QString& title, const QString& words);
    WaitView() = default;
    WaitView(const WaitView&) = delete;
    WaitView& operator=(const WaitView&) = delete;
    ~WaitView();
};

// The confirmations' alert delegate: a button tapped, or the box closed without a choice
// (by the application, index -1, or by a withdrawal), answers the confirmation once.
class AxMoneyLifecycle::AlertLink : public axp::AlertViewDelegate {
public:
    explicit AlertLink(AxMoneyLifecycle& owner) : owner_(owner) {}
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override { answer(alert, index == 0); }
    void alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int) override { answer(alert, false); }
    void forget(axp::AlertView* alert) { ids_.erase(alert); }
    std::map<axp::AlertView*, std::uint64_t> ids_;

private:
    void answer(axp::AlertView* alert, bool confirmed)
    {
        const auto it = ids_.find(alert);
        if (it == ids_.end())
            return;
        const std::uint64_t id = it->second;
        ids_.erase(it);
        owner_.confirmationAnswered(id, confirmed);
    }
    AxMoneyLifecycle& owner_;
};

} // namespace ax
