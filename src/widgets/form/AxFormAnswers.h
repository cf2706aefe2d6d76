#pragma once
// The queries of a business form and their answers, each tied to the moment that asked it.
//
// A query of the form names its key: a function that reads, from the form as it is now, the
// inputs its answer depends on (AxFormKey: security and market, product, code, account,
// term, date, amount, list generation, client ...). A query is asked through the form, which
// remembers the request (its event id, or a ticket for a query sent another way) with the
// key of that moment. Its answer is applied only when it answers the query's latest request
// and the form's key for that query still equals the request's; any other answer of the
// form's queries is dropped, however late it comes. What an applied answer showed is held
// with its key: figure() gives a column of it only while that key still holds, so a
// confirmation cannot be drawn from another moment's figures.
//
// When the customer changes an input, the page calls refresh(): every query whose key
// changed has its figures cleared (its `clears`: "--" or empty), its requests forgotten
// and is asked again (its `reasks`); then the form's change hook runs (the trade pages
// withdraw an open confirmation there: trade/session/AxAnswerGate).
//
// Answers are judged by the one rule (network/AxTradeAnswer: the event and the dataset's
// "error_no" together, so a body that refuses is never a success), and every failure goes
// down one path: the counter's "error_info" (else the event's text, else the row's own
// words) in a message box.
//
//   answers_.on(kQuota, [this] { return AxFormKey{{AxFormKey::Product, productCode()}}; },
//               [this](AxTablePacket& a) { quota_->setText(figureOf(a, "enable_quota")); },
//               QStringLiteral("查询失败"))
//       .clears([this] { quota_->setText(QStringLiteral("--")); })
//       .reasks([this] { sendQuota(); });
//   void Page::sendQuota() { AxNetEvent ev(packet); answers_.send(ev, kQuota, this); }
//   bool Page::onNetResponse(AxNetEvent& e) { return answers_.dispatch(e); }
//   void Page::productPicked() { ...; answers_.refresh(); }   // clears, asks again, withdraws
//   // at confirmation: answers_.figure(kQuota, "enable_quota") is empty unless current
//
// A page that reads its answers itself asks with asked()/send() and lets take() judge
// each answer (true: apply it), or, for a query sent by other means, ask() a ticket and
// take(kind, ticket) when its answer comes.
//
// Every answer matched to a request of the form (applied or dropped) counts as judged by its
// moment for the pages' check (network/AxAnswerAudit).
//
// Money-moving requests are not answered here: AxMoneyLifecycle judges them.
#include "network/AxTradeAnswer.h"
#include "widgets/form/AxFormKey.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace ax {

class AxNetEvent;
class AxNetworkListener;
class AxTablePacket;

class AxFormAnswers {
public:
    using KeyOf = std::function<AxFormKey()>;
    using Success = std::function<void(AxTablePacket& answer)>;
    using Failure = std::function<void(const AxTradeAnswerVerdict& verdict)>;
    using Ticket = std::int64_t;

    // One query of the form, as declared with on() or declare().
    class Query {
    public:
        // Runs when the query's key changed (refresh): what it showed goes.
        Query& clears(std::function<void()> f)
        {
            cleared_ = std::move(f);
            return *this;
        }
        // Runs after a change of the query's key (refresh), once every changed query was
        // cleared and the change hook ran: asks it for the new key (the page decides
        // whether the new inputs are complete enough to ask).
        Query& reasks(std::function<void()> f)
        {
            reask_ = std::move(f);
            return *this;
        }
        // Its failures are not shown (the page's `failed` still runs).
        Query& silent()
        {
            silent_ = true;
            return *this;
        }

    private:
        friend class AxFormAnswers;
        KeyOf key_;
        Success success_;
        QString fallback_;
        Failure failed_;
        std::function<void()> cleared_;
        std::function<void()> reask_;
        bool silent_ = false;
        std::optional<AxFormKey> lastKey_;           // the key it was last asked, shown or refreshed for
        Ticket latest_ = 0;                          // its latest request, 0 when none waits
        std::shared_ptr<AxTablePacket> held_;        // what its last applied answer showed
        AxFormKey heldKey_;
        bool hasHeld_ = false;
        bool everAsked_ = false;                     // asked or shown at least once
    };

    AxFormAnswers() = default;
    AxFormAnswers(const AxFormAnswers&) = delete;
    AxFormAnswers& operator=(const AxFormAnswers&) = delete;

    // The query `kind` (a page-local number; its requests carry it as their sender id when
    // they have none): `key` gives its inputs now; `success` runs with the dataset of an
    // answer that succeeded, else the failure path with `fallbackText` where neither the
    // counter nor the event gave words, then `failed` (optional; a form re-enables a button).
    Query& on(int kind, KeyOf key, Success success, const QString& fallbackText = {}, Failure failed = {});
    // A query whose answers the page reads itself (take()).
    Query& declare(int kind, KeyOf key);
    bool declared(int kind) const { return queries_.count(kind) > 0; }

    // Sends `event` as the form's query `kind` with `listener` as its delegate, after
    // remembering its event id with the key of now. Returns what the transport returned.
    bool send(AxNetEvent& event, int kind, AxNetworkListener* listener);
    // Remembers `event` (sent by the page itself) as the latest request of query `kind`.
    void asked(const AxNetEvent& event, int kind);
    // A request of query `kind` sent by other means (a query operation): its ticket, to
    // present to take(kind, ticket) with its answer.
    Ticket ask(int kind);

    // Dispatches `event`. An answer of a request asked through the form is applied (its
    // row's success or failure) when take() admits it and dropped otherwise. True when the
    // event was one of the form's requests (applied or dropped); false for anything else.
    bool dispatch(AxNetEvent& event);
    // True when `event` answers the latest request of its query and the query's key still
    // equals the request's; the request is then forgotten and the answer's dataset held
    // as the query's figures. False for every other answer (also one never asked).
    bool take(const AxNetEvent& event);
    bool take(int kind, Ticket ticket);
    // True while the latest request of `kind` waits for its answer.
    bool waiting(int kind) const;
    // True when `event` answers a request asked through the form (current or not).
    bool owns(const AxNetEvent& event) const;

    // The dataset of the answer last applied for `kind` while the query's key still holds
    // (null when it changed, failed or was never answered).
    AxTablePacket* answer(int kind) const;
    // Column `column` of that answer's first data row (its row 1 when the dataset leads with
    // a title row, else row 0), else `otherwise`.
    QString figure(int kind, const QString& column, const QString& otherwise = {}) const;
    // True when what the form shows for `kind` was answered for the key of now.
    bool current(int kind) const;

    // The form's inputs besides those of its queries (a quantity typed): refresh() runs the
    // change hook when they change too.
    void watch(KeyOf inputs) { inputs_ = std::move(inputs); }
    // Every query's key and the watched inputs joined: what a confirmation is drawn for.
    AxFormKey key() const;
    // After an input may have changed: clears, forgets and asks again every query whose key
    // changed, and runs the change hook when the form's key changed. True when it did.
    bool refresh();
    // Runs on every change refresh() finds (before the queries are asked again).
    void setOnChange(std::function<void()> changed) { changed_ = std::move(changed); }
    // Every request is forgotten (the page leaves): no late answer is applied.
    void forgetAsked();

    // The one failure path: the words of `verdict`, else `fallbackText`, in a message box
    // titled "提示". Nothing is shown when there are no words at all.
    static void showFailure(const AxTradeAnswerVerdict& verdict, const QString& fallbackText = {});
    // The text showFailure shows.
    static QString failureText(const AxTradeAnswerVerdict& verdict, const QString& fallbackText = {});

private:
    struct Asked {
        int kind = 0;
        AxFormKey key;
        bool forgotten = false; // superseded, refreshed away or left: its answer is dropped
    };
    Query* queryOf(int kind);
    const Query* queryOf(int kind) const;
    void remember(Ticket ticket, int kind);
    void forget(Ticket ticket);
    bool admit(Ticket ticket, Asked* asked);
    void hold(Query& q, const AxFormKey& key, std::shared_ptr<AxTablePacket> answer);
    void run(const Query& q, AxNetEvent& event, std::shared_ptr<AxTablePacket> answer, const AxTradeAnswerVerdict& v);

    std::map<int, Query> queries_;
    std::map<Ticket, Asked> asked_;
    Ticket nextTicket_ = -1; // tickets of ask() count down: event ids count up from 500
    KeyOf inputs_;
    std::optional<AxFormKey> formKey_;
    std::function<void()> changed_;
};

} // namespace ax
