#pragma once
// The one request lifecycle below every business page: it owns each money-moving request
// (order, cancel, transfer, freeze, repayment, subscription, redemption, plan, signing)
// from its confirmation to its outcome.
//
// - What is confirmed is what is sent: the page builds the request (AxMoneyRequest) and
//   draws the confirmation text from it; confirm() shows that text and, on "确定", sends
//   that very object. A page whose form changes under the open confirmation (an edit, a
//   new security, a refreshed list) calls withdraw(): the confirmation closes and nothing
//   goes out. A second tap while a confirmation is open or a request is in flight sends
//   nothing more.
// - Three outcomes: placed (with the counter's number), refused (the counter's text; the
//   page keeps its form), unknown (time-out, lost link, an answer without a body): the
//   business's wording ("委托结果未知，请查询当日委托", "转账结果未知，请查询转账流水"), the
//   business's list asked again (the row's list function), and every submit of that
//   business and account waits until that list has answered. Never "请稍后重试".
// - The request belongs to the lifecycle, not to the page: the lifecycle is the
//   transport's listener, so a page that leaves stops drawing but the outcome is kept. It
//   reaches the page's observer while the observer lives; when the observer is gone, or
//   says it did not show it, the lifecycle shows it as a notice wherever the customer is.
//   A run (a sequence: freeze → transfer, a split sell, a registration with its
//   privilege; a batch: a pledge run, a collection) is captured whole when the customer
//   confirms and runs to its end here, also when its page has gone, and reports every part
//   by its label, those it did not send too.
// - An unknown part blocks its business at once, for every page and also for the rest of
//   its own batch, which waits for the list; a list that cannot be had ends the run. The
//   page's own list (AxMoneyRequest::setPageList) is asked with the business's, and the
//   business waits for both. A tap meanwhile hears "上一笔委托结果未知，正在查询".
// - What the list shows of the unknown request is told before the business goes on
//   (AxMoneyLookups.def says how each row's request is looked for), in the words of the
//   request's kind: found, with its number and state ("已查到该委托，委托编号：…，状态：…",
//   "已查到该撤单…"), or not found ("未查到该委托，可重新提交"). A settled outcome is a
//   known one, and the observer hears it as such, through the one hook every outcome
//   takes (moneyRequestDidFinish, with outcome.resolved): found as placed (the number the
//   list shows), so that the page's placed path runs (its inputs withdrawn, its figures
//   asked again); not found as not sent (refused, notSent: the form kept). An action on a
//   listed row is found only when the row shows it (its state, or the amount it moves
//   against the rows asked when its confirmation opened); what the list cannot judge
//   leaves the unknown words, which name a list of the business's menu. A row whose list
//   cannot show its request is not looked for. For a list that gains a row per request,
//   the rows the list held before the request went are not it; without those rows (their
//   query refused, or not answered) a row is it only when provably new (a number never seen
//   listed, listed at the time the request went or later), else the unknown words stay.
//   The lists are asked with the query the business's query page sends (AxTitledQuery), for
//   the account the request was stamped for and under its session's columns; a list the
//   link could not reach or the counter refused is asked again by itself, so that what it
//   shows is told without a tap (a refusal is told once: "查询失败：…，委托结果仍未知，请查询
//   当日委托"), and one answered after its time-out is taken when it comes. The same list
//   answered to a page (AxAnswerWatch) settles the hold as the lifecycle's query would; a
//   new login of the account asks its lists at once.
// - An answer that comes after the unknown words (the transport hands it over, see
//   AxNetworkManager::listenForLateAnswer) is told too ("该委托已被受理，委托编号：…" or
//   the counter's refusal), and the list is asked again; a request the list already
//   showed placed is not told twice.
// - One notice per request: a page shows an outcome's words with notify(), which links
//   the box to its request, so that the words that settle an unknown outcome replace the
//   unknown ones. An outcome told away from its page names its request (its security,
//   direction and quantity: AxMoneyFunctions::describe).
// - While a request is in flight its page shows the system's wait view, and a second tap
//   on the page's submit is answered in words ("委托处理中，请稍候").
// - Answers are matched by event id to the request that asked; the transport drops any
//   other. A money-moving request is never sent again by itself: after a token renewal its
//   outcome is "refused, session renewed" ("会话已更新，请重新提交") and the customer
//   confirms again.
//
// Ownership: a process-wide object on the main thread. It owns the requests in flight,
// the open confirmations and the blocks; observers are held weakly and never called once
// destroyed (AxMoneyObserver's destructor withdraws its confirmation).
//
// The code is one file a concern (confirmations, flights, the run's undo, lookups, words and
// waits); AxMoneyLifecycleParts.h, which pages do not include, names them and holds the
// records they share.
#include "network/AxNetworkListener.h"
#include "trade/session/AxMoneyRequest.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace axp {
class AlertView;
class AlertViewDelegate;
class View;
} // namespace axp

namespace ax {

class AxMoneyLifecycle;

// A page that submits money-moving requests.
class AxMoneyObserver : public AxLiveObject {
public:
    ~AxMoneyObserver() override;
    // The outcome of a request (or of the whole sequence or batch) this observer submitted:
    // placed, refused or unknown; and, once the list asked again after an unknown outcome
    // has settled it (outcome.resolved, outcome.text holds the words), found (placed, with
    // the number and state the list shows, outcome.answer null) or not found (refused and
    // notSent: nothing was done), or its late answer. Return true when the page showed it
    // to the customer; false (the page is not on screen, or leaves the words to the
    // lifecycle) makes the lifecycle show it as a notice.
    virtual bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) = 0;
    // A part of a sequence or batch was answered (the page may update a row).
    virtual void moneyPartDidFinish(const AxMoneyOutcome& outcome) { (void)outcome; }
    // The list asked again after an unknown outcome has answered: submits may go on.
    virtual void moneyListDidAnswer(const AxMoneyFunction& fn) { (void)fn; }
    // The view that shows the wait view while a request of this observer is in flight
    // (the page itself, when the observer is one); null for none.
    virtual axp::View* moneyWaitHost();
};

// What the confirmation shows. The message is drawn from the request by the page.
struct AxMoneyConfirmation {
    QString title = QStringLiteral("交易确认");
    QString message;
    QString confirmTitle = QStringLiteral("确定");
    QString cancelTitle = QStringLiteral("取消");
    qreal messageIndent = 0;
    // Runs after "确定" and before sending (the board agreements): `proceed` sends the
    // request, `abandon` drops it; one of them must be called, once.
    std::function<void(std::function<void()> proceed, std::function<void()> abandon)> gate;
    // Told when the customer cancels (or the confirmation is withdrawn).
    std::function<void()> cancelled;
};

class AxMoneyLifecycle : public AxNetworkListener {
public:
    static AxMoneyLifecycle& sharedManager();
    // Test only: forgets every request, confirmation and block.
    static void resetForTesting();
    ~AxMoneyLifecycle() override;

    // Shows the confirmation; on "确定" (after the gate) sends `request`. Returns false and
    // sends nothing when the observer already has a confirmation open or a request in
    // flight, or the business waits for its list (the customer is told why), or the
    // request's function is not a money-moving one.
    bool confirm(std::unique_ptr<AxMoneyRequest> request, AxMoneyConfirmation confirmation, AxMoneyObserver* observer);
    // Sends at once, without a confirmation (the confirmation was shown by an earlier step).
    bool submit(std::unique_ptr<AxMoneyRequest> request, AxMoneyObserver* observer);
    // Sends the requests one after another, each judged on its own; one outcome at the
    // end with every part (Placed only when all were placed).
    bool submitBatch(std::vector<std::unique_ptr<AxMoneyRequest>> requests, AxMoneyObserver* observer);
    // Closes the observer's open confirmation; its request is dropped unsent.
    void withdraw(AxMoneyObserver* observer);

    // For a page that confirms a whole run of requests itself (the serial pledge orders):
    // true when requests of (system, function) may start now; while its business waits
    // for its list after an unknown outcome, false, with the customer told why and the
    // list asked again when it has not answered.
    bool mayStart(int system, int function);
    // The observer has a confirmation open or a request in flight.
    bool isBusy(const AxMoneyObserver* observer) const;
    // The same, asked by a page's submit when the customer taps it: a request in flight is
    // also answered in words (kInFlightText), so a second tap is never dropped without a
    // word. confirm() and submit() ask it themselves.
    bool isBusyOnTap(const AxMoneyObserver* observer) const;
    // An unknown outcome of `fn`'s business and the current account waits for its list.
    bool isBlocked(const AxMoneyFunction& fn) const;
    // The current account's business of (system, function) is blocked (see isBlocked).
    bool isBlocked(int system, int function) const;
    // Requests in flight (all observers).
    int inFlightCount() const;
    // The request of `observer` on the wire now, or null: what a test inspects.
    const AxMoneyRequest* requestOnTheWire(const AxMoneyObserver* observer) const;
    // The observer's open confirmation (any observer's with null), or null.
    axp::AlertView* openConfirmation(const AxMoneyObserver* observer) const;
    // The request that confirmation sends on "确定", or null.
    const AxMoneyRequest* confirmingRequest(const AxMoneyObserver* observer) const;

    // The words the lifecycle shows for `outcome` (also what a page shows that has nothing
    // of its own to say): placed "委托请求已提交，委托编号：…" in the words of the request's
    // kind, the counter's refusal, the unknown words, the words that settled it.
    static QString noticeText(const AxMoneyOutcome& outcome);
    // The title of every business's outcome notice: "交易提示" when the counter took the
    // request (placed, or found so by the lookup), "提示" for a refusal, an unknown outcome
    // and one the lookup did not find.
    static QString noticeTitle(const AxMoneyOutcome& outcome);
    // Shows the words of `outcome` (noticeText when `text` is empty) as an alert titled
    // noticeTitle, with the one button "确定", now. A page gives no title of its own: the
    // outcome's title is the same for every business.
    // The box is linked to the outcome's request: the unknown words of a request close
    // when the words that settle it are told. `closed` runs once the box has gone (closed
    // by the customer or by the words that replace it). Null when there is no window to
    // show it in (`closed` does not run).
    static axp::AlertView* notify(const AxMoneyOutcome& outcome, const QString& text = QString(),
                                  std::function<void()> closed = {});
    static const QString kSessionRenewedText; // "会话已更新，请重新提交"
    static const QString kInFlightText;       // "委托处理中，请稍候"
    static const QString kNotSentText;        // "未提交": a part of a run never sent
    static const QString kLookingUpText;      // "上一笔委托结果未知，正在查询"
    static const QString kLinkRemadeText;     // "正在重新连接交易服务器，请稍后再试"
    static const QString kNotFoundText;       // "未查到该委托，可重新提交" (an order's)
    static const QString kGoneText;           // a row acted on is no longer listed

    bool onNetResponse(AxNetEvent& event) override;

    // An account was logged in (again): the lists its held businesses wait for are asked at
    // once, with its new session. Nothing when the lifecycle was never used.
    static void accountLoggedIn(const QString& key);

private:
    friend class AxMoneyObserver;
    // The records below are defined in AxMoneyLifecycleParts.h, which also names the file
    // of each concern; the members are grouped by the file that owns them.
    struct Flight;
    struct Confirming;
    struct Block;
    struct Unresolved;
    struct Retry;
    struct WaitView;
    class AlertLink;

    AxMoneyLifecycle();

    // ---- admission (AxMoneyLifecycle.cpp)
    // `request`: the request to go (null: one of `fn` for the current account).
    bool admit(const AxMoneyFunction* fn, const AxMoneyObserver* observer, bool tellWhy,
               const AxMoneyRequest* request = nullptr);
    bool hasFlight(const AxMoneyObserver* observer) const;
    bool isBlockedFor(const AxMoneyFunction& fn, const QString& accountKey) const;
    QString blockKey(int system, int function, const QString& accountKey) const;
    // The open confirmation of `observer` (of any observer with null) whose box is up, or null.
    const Confirming* shownConfirmation(const AxMoneyObserver* observer) const;

    // ---- confirmations (AxMoneyConfirmations.cpp)
    void confirmationAnswered(std::uint64_t id, bool confirmed);
    void observerGone(const AxMoneyObserver* observer);

    // ---- flights and their parts (AxMoneyFlights.cpp)
    std::shared_ptr<Flight> newFlight(AxMoneyObserver* observer);
    void sendPart(const std::shared_ptr<Flight>& flight, std::unique_ptr<AxMoneyRequest> request);
    void partDidFinish(const std::shared_ptr<Flight>& flight, AxMoneyPart part, std::shared_ptr<AxTablePacket> answer,
                       bool sessionRenewed, bool notSent);
    void sendNextOfBatch(const std::shared_ptr<Flight>& flight);
    void finish(const std::shared_ptr<Flight>& flight);

    // ---- the run's undo (AxMoneyUndo.cpp)
    // After a part of a sequence failed: undoes the parts placed before it, newest first;
    // false when there is none to undo.
    bool undoPlaced(const std::shared_ptr<Flight>& flight);
    void startUndo(const std::shared_ptr<Flight>& flight);

    // ---- lookups after an unknown outcome (AxMoneyLookups.cpp)
    // An answer to one of the lookups' queries (a snapshot, a late answer, a list): true
    // when it was one, and it has been read.
    bool lookupAnswered(AxNetEvent& event);
    void snapshotAnswered(const QString& key, const AxMoneyLookup& lookup, const AxNetEvent& event);
    void listAnswered(const QString& key, int index, const AxNetEvent& event);
    // A list of `key` answered, its rows `rows` (the row's list) taken.
    void listTaken(const QString& key, int index, std::shared_ptr<AxTablePacket> rows);
    // The list's refusal told once to each unknown request it was asked for.
    void tellRefusal(const QString& key, const QString& counterWords);
    // A page's request as it goes: a query of a list a held business waits for, for the same
    // account, whose answer settles the hold as the lifecycle's own query would (asked whole:
    // no condition of the page's own, the lifecycle's paging; else when it shows them).
    bool pageQuerySent(const AxNetEvent& request);
    void pageQueryHeard(const AxNetEvent& answer);
    // Whether part of a list (a page's narrower query) shows every unknown request of `b`.
    bool showsEvery(const Block& b, AxTablePacket& rows);
    // Whether the row `f` found is the unknown request's beyond doubt (see settle).
    bool provablyThis(const Unresolved& u, const AxMoneyFinding& f) const;
    // Whether a query of `key`'s lists is on the wire.
    bool isAsking(const QString& key) const;
    void holdBusiness(const AxMoneyFunction& fn, const std::shared_ptr<Flight>& flight, const AxMoneyRequest& request,
                      int lateEvent);
    void askListAgain(const AxMoneyFunction& fn, const QString& accountKey, AxMoneyObserver* observer);
    // The block of `fn`'s list for `accountKey`, made (with the row's list) when there is none;
    // `observer` hears when its lists have answered.
    Block& blockFor(const AxMoneyFunction& fn, const QString& accountKey, AxMoneyObserver* observer);
    // The block of `key` goes, with its queries on the wire (their answers are then no block's).
    void dropBlock(const QString& key);
    // A request of `fn` placed with `number`: a later lookup of its list passes its row over.
    void notePlaced(const AxMoneyFunction& fn, const QString& accountKey, const QString& number);
    void settle(const std::shared_ptr<Unresolved>& u, const std::shared_ptr<AxTablePacket>& list,
                AxMoneyFunctions::RowCounts& claimed);
    void lateAnswer(const std::shared_ptr<Unresolved>& u, AxNetEvent& event);
    void askSnapshot(const AxMoneyRequest& request);
    void askLists(const QString& key);
    void retryLists(const QString& key);
    void listsDone(const QString& key, bool answered);
    static QString seenKey(const QString& listKey);
    // Whether the rows of the list (by block key) were read today (a snapshot or a list
    // asked after a request), so that those rows are known not to be a later request.
    bool rowsKnown(const QString& listKey) const;
    AxMoneyFunctions::RowCounts& seenOf(const QString& listKey);

    // ---- the customer's words and waits (AxMoneyNotices.cpp)
    void tell(const std::shared_ptr<Unresolved>& u, AxMoneyOutcome outcome);
    // Shows `outcome` where the customer is (its page did not): named by its request.
    void showOutcome(const AxMoneyOutcome& outcome);
    void closeUnknown(std::uint64_t id);
    void dismissNotices(const void* observer, bool inFlight);
    // A notice the lifecycle closes once it is out of date: the in-flight words when the
    // outcome is shown, the looking-up words when the list has been told.
    void showLasting(const QString& text, const void* observer, bool inFlight) const;
    void updateWaitView();

    // Admission, confirmations and flights.
    std::uint64_t nextId_ = 1;
    // Requests on the wire by event id.
    std::map<int, std::shared_ptr<Flight>> byEvent_;
    std::vector<std::shared_ptr<Flight>> flights_;
    std::map<std::uint64_t, std::unique_ptr<Confirming>> confirming_;
    std::unique_ptr<AlertLink> alertLink_;

    // Lookups.
    // Business blocks after an unknown outcome, by account and list.
    std::map<QString, Block> blocks_;
    // List queries on the wire by event id → block key and the list's index in it.
    std::map<int, std::pair<QString, int>> listQueries_;
    // The rows each list (by block key) held when the lifecycle last saw it, and the numbers
    // of its requests placed since: a row of a later lookup that is one of them is not the
    // unknown request (lists that gain a row per request).
    std::map<QString, AxMoneyFunctions::RowCounts> seen_;
    // The lists (by seenKey) whose rows were read: seen_ also holds numbers placed alone.
    std::set<QString> rowsRead_;
    // Queries of those rows on the wire: event id → block key and the lookup that reads them.
    std::map<int, std::pair<QString, const AxMoneyLookup*>> snapshots_;
    // The rows of a list acted on (mode Acts) as they were when the last confirmation of an
    // action on it opened, by block key: what its effect is judged against.
    std::map<QString, std::shared_ptr<AxTablePacket>> actedBefore_;
    // Lists the link could not reach, asked again by themselves: block key → the timer and
    // the try's delay.
    std::map<QString, std::unique_ptr<Retry>> retries_;
    // List queries that timed out, whose answer is still taken when it comes: event id →
    // block key and the list's index.
    std::map<int, std::pair<QString, int>> lateLists_;
    // The pages' queries of a list a held business waits for: event id → block key, and
    // whether the page asked it whole (else it is taken only when it shows the requests).
    std::map<int, std::pair<QString, bool>> heard_;
    // Unknown requests whose late answer would still be told, by event id.
    std::map<int, std::shared_ptr<Unresolved>> late_;

    // Words and waits.
    // The boxes that show the unknown words of a request, by the request's id.
    std::multimap<std::uint64_t, QPointer<axp::AlertView>> unknownBoxes_;
    // The page in front when each request was sent, by the request's id: its words told
    // while another page is in front (the customer went on) name the request. A request
    // sent with no page in front is told as it is.
    struct SentFrom {
        QPointer<QObject> page;
        bool known = false;
    };
    std::map<std::uint64_t, SentFrom> pages_;
    struct Notice {
        QPointer<axp::AlertView> alert;
        const void* observer = nullptr;
        bool inFlight = false;
    };
    mutable std::vector<Notice> notices_;
    std::unique_ptr<WaitView> wait_;
};

} // namespace ax
