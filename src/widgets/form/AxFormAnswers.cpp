#include "widgets/form/AxFormAnswers.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxAnswerAudit.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"

#include <vector>

namespace ax {

namespace {

// The dataset of an answer the one rule judged a success; null (with the verdict turned
// into a failure) when there is none to read.
std::shared_ptr<AxTablePacket> datasetOf(const AxNetEvent& event, AxTradeAnswerVerdict& verdict)
{
    const AxByteData* body = event.getMessageBody();
    std::shared_ptr<AxTablePacket> answer =
        verdict.success && body && body->getDatalen() > 0 ? AxTablePacket::initWithStream(*body) : nullptr;
    if ((!answer || answer->isBrokenAnswer()) && verdict.success) {
        verdict.success = false; // judged a success, but there is no dataset to read: not a success
        verdict.errorInfo = AxTablePacket::textBrokenData();
    }
    return verdict.success ? answer : nullptr;
}

} // namespace

AxFormAnswers::Query& AxFormAnswers::on(int kind, KeyOf key, Success success, const QString& fallbackText, Failure failed)
{
    Query& q = declare(kind, std::move(key));
    q.success_ = std::move(success);
    q.fallback_ = fallbackText;
    q.failed_ = std::move(failed);
    return q;
}

AxFormAnswers::Query& AxFormAnswers::declare(int kind, KeyOf key)
{
    Query& q = queries_[kind];
    q.key_ = std::move(key);
    return q;
}

AxFormAnswers::Query* AxFormAnswers::queryOf(int kind)
{
    const auto it = queries_.find(kind);
    return it == queries_.end() ? nullptr : &it->second;
}

const AxFormAnswers::Query* AxFormAnswers::queryOf(int kind) const
{
    const auto it = queries_.find(kind);
    return it == queries_.end() ? nullptr : &it->second;
}

void AxFormAnswers::remember(Ticket ticket, int kind)
{
    Query* q = queryOf(kind);
    if (!q) {
        // A query that names no key cannot be answered: its answer is dropped.
        qWarning("a form query of kind %d was asked without a key", kind);
        return;
    }
    forget(q->latest_);
    const AxFormKey key = q->key_ ? q->key_() : AxFormKey();
    asked_[ticket] = Asked{kind, key};
    q->latest_ = ticket;
    q->lastKey_ = key;
    q->everAsked_ = true;
}

bool AxFormAnswers::send(AxNetEvent& event, int kind, AxNetworkListener* listener)
{
    if (event.getSenderId() == 0)
        event.setSenderId(kind);
    asked(event, kind);
    return AxNetworkController::sendRequest(event, listener);
}

void AxFormAnswers::asked(const AxNetEvent& event, int kind) { remember(event.getEventID(), kind); }

AxFormAnswers::Ticket AxFormAnswers::ask(int kind)
{
    const Ticket t = nextTicket_--;
    remember(t, kind);
    return t;
}

bool AxFormAnswers::admit(Ticket ticket, Asked* out)
{
    const auto it = asked_.find(ticket);
    if (it == asked_.end())
        return false;
    // Matched to a request of the form: judged by its moment, whether applied or dropped.
    AxAnswerAudit::judged();
    const Asked asked = it->second;
    asked_.erase(it);
    Query* q = queryOf(asked.kind);
    if (asked.forgotten || !q || q->latest_ != ticket)
        return false; // a later request of the same query was sent: only its answer counts
    q->latest_ = 0;
    // The form moved on since it asked: the answer belongs to another moment.
    if ((q->key_ ? q->key_() : AxFormKey()) != asked.key)
        return false;
    if (out)
        *out = asked;
    return true;
}

void AxFormAnswers::hold(Query& q, const AxFormKey& key, std::shared_ptr<AxTablePacket> answer)
{
    q.held_ = std::move(answer);
    q.heldKey_ = key;
    q.hasHeld_ = bool(q.held_);
    q.lastKey_ = key;
    q.everAsked_ = true;
}

bool AxFormAnswers::take(const AxNetEvent& event)
{
    Asked asked;
    if (!admit(event.getEventID(), &asked))
        return false;
    AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    if (Query* q = queryOf(asked.kind))
        hold(*q, asked.key, datasetOf(event, verdict));
    return true;
}

bool AxFormAnswers::take(int kind, Ticket ticket)
{
    Asked asked;
    if (!admit(ticket, &asked) || asked.kind != kind)
        return false;
    if (Query* q = queryOf(kind)) {
        q->held_.reset();
        q->hasHeld_ = false;
        q->heldKey_ = asked.key;
        q->lastKey_ = asked.key;
    }
    return true;
}

bool AxFormAnswers::dispatch(AxNetEvent& event)
{
    if (asked_.count(event.getEventID())) {
        Asked asked;
        if (!admit(event.getEventID(), &asked))
            return true; // another moment's answer: dropped
        Query* q = queryOf(asked.kind);
        AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
        std::shared_ptr<AxTablePacket> answer = datasetOf(event, verdict);
        hold(*q, asked.key, answer);
        run(*q, event, std::move(answer), verdict);
        return true;
    }
    return false;
}

void AxFormAnswers::run(const Query& q, AxNetEvent&, std::shared_ptr<AxTablePacket> answer, const AxTradeAnswerVerdict& v)
{
    // Copies: a handler may declare rows or refresh the form under our feet.
    if (answer) {
        if (Success success = q.success_)
            success(*answer);
        return;
    }
    // A failure leaves no figure of this moment: what the query showed goes.
    if (std::function<void()> cleared = q.cleared_)
        cleared();
    // A figure that could not be asked because the link is gone says so by its "--": the
    // status strip tells the customer the client is reconnecting, and a box of its own would
    // stay behind whatever the page says once the link is back.
    const bool linkGone = v.transportFailure && v.errorNo == AxTradeAnswer::kErrConnectFailure;
    if (!q.silent_ && !linkGone)
        showFailure(v, q.fallback_);
    if (Failure failed = q.failed_)
        failed(v);
}

bool AxFormAnswers::waiting(int kind) const
{
    const Query* q = queryOf(kind);
    return q && q->latest_ != 0;
}

bool AxFormAnswers::owns(const AxNetEvent& event) const { return asked_.count(event.getEventID()) > 0; }

bool AxFormAnswers::current(int kind) const
{
    const Query* q = queryOf(kind);
    return q && q->hasHeld_ && (q->key_ ? q->key_() : AxFormKey()) == q->heldKey_;
}

AxTablePacket* AxFormAnswers::answer(int kind) const
{
    return current(kind) ? queryOf(kind)->held_.get() : nullptr;
}

QString AxFormAnswers::figure(int kind, const QString& column, const QString& otherwise) const
{
    AxTablePacket* a = answer(kind);
    if (!a || a->getRowCount() < 2)
        return otherwise;
    a->locateRow(1);
    return a->getStringValue(column).value_or(otherwise);
}

AxFormKey AxFormAnswers::key() const
{
    AxFormKey k = inputs_ ? inputs_() : AxFormKey();
    for (const auto& [kind, q] : queries_)
        if (q.key_)
            k = k.joined(q.key_());
    return k;
}

bool AxFormAnswers::refresh()
{
    std::vector<int> changed;
    for (auto& [kind, q] : queries_) {
        const AxFormKey now = q.key_ ? q.key_() : AxFormKey();
        if (q.lastKey_ && *q.lastKey_ == now)
            continue;
        q.lastKey_ = now;
        if (!q.everAsked_)
            continue; // never asked nor shown: nothing of it to clear or ask again
        forget(q.latest_);
        q.latest_ = 0;
        q.held_.reset();
        q.hasHeld_ = false;
        changed.push_back(kind);
    }
    const AxFormKey form = key();
    const bool formChanged = formKey_ && *formKey_ != form;
    formKey_ = form;
    if (changed.empty() && !formChanged)
        return false;
    for (int kind : changed)
        if (const Query* q = queryOf(kind))
            if (std::function<void()> cleared = q->cleared_)
                cleared();
    if (std::function<void()> hook = changed_)
        hook();
    for (int kind : changed)
        if (const Query* q = queryOf(kind))
            if (std::function<void()> reask = q->reask_)
                reask();
    return true;
}

void AxFormAnswers::forget(Ticket ticket)
{
    if (const auto it = asked_.find(ticket); it != asked_.end())
        it->second.forgotten = true;
}

void AxFormAnswers::forgetAsked()
{
    for (auto& [ticket, asked] : asked_)
        asked.forgotten = true;
    for (auto& [kind, q] : queries_)
        q.latest_ = 0;
}

QString AxFormAnswers::failureText(const AxTradeAnswerVerdict& verdict, const QString& fallbackText)
{
    const QString words = verdict.errorInfo.trimmed();
    return words.isEmpty() ? fallbackText : words;
}

void AxFormAnswers::showFailure(const AxTradeAnswerVerdict& verdict, const QString& fallbackText)
{
    const QString t = failureText(verdict, fallbackText);
    if (!t.isEmpty())
        AxConfigrationHelpers::MessageBox(t, QStringLiteral("提示"));
}

} // namespace ax
