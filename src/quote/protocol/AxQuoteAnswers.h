#pragma once
// The requests of a quote screen and their answers, each tied to what asked it: the
// quote side's keyed answers (the business forms have theirs in the form toolkit).
//
// A screen sends each request as one of its kinds (by default its sender id) with the
// key its answer belongs to: the security, the day, the period, the query, the overlay,
// the text or the list it was asked for. Only the latest request of a kind counts: a
// second one drops the first at the transport, so the first one's answer never comes,
// and take() turns down every answer that is not the latest of its kind, however late.
// The screen then compares the key the answer was asked for with the key of now (or
// with what the answer's head says) before anything of it is applied.
//
//   answers_.send(event, kindOf(period));       // the previous period's request is dropped
//   bool Page::onNetResponse(AxNetEvent& e) {
//       const auto asked = answers_.take(e);     // also failures: a stale one is no failure of now
//       if (!asked || *asked != keyNow()) return false;
//       ...
//   }
//   void Page::periodChanged() { answers_.drop(kKline); answers_.drop(kExRights); ... }
//
// Main thread only. The listener is the screen that sends; it still withdraws itself
// from the transport when it goes (AxNetworkController::removeNetworkListener), which
// dropAll() does not replace.
#include <QString>
#include <map>
#include <optional>

namespace ax {

class AxNetEvent;
class AxNetworkListener;

class AxQuoteAnswers {
public:
    explicit AxQuoteAnswers(AxNetworkListener* listener) : listener_(listener) {}
    AxQuoteAnswers(const AxQuoteAnswers&) = delete;
    AxQuoteAnswers& operator=(const AxQuoteAnswers&) = delete;

    // Sends `event` as the latest request of `kind` (its sender id when `kind` is
    // omitted), asked for `key`; a request of the kind still out is dropped first.
    // Returns what the transport returned.
    bool send(AxNetEvent& event, int kind, const QString& key = {});
    bool send(AxNetEvent& event, const QString& key = {});

    // For an answer (or failure) of a request sent here: the key it was asked for when
    // it answers the latest request of its kind, which is then forgotten; nothing for an
    // answer of a request dropped or superseded, and for one never sent here.
    std::optional<QString> take(const AxNetEvent& answer);
    // The same, true only while the key it was asked for is `now`.
    bool takeFor(const AxNetEvent& answer, const QString& now);

    // True while the latest request of `kind` waits for its answer.
    bool waiting(int kind) const { return latest_.count(kind) > 0; }
    // The key the request of `kind` that waits was asked for.
    std::optional<QString> waitingKey(int kind) const;
    // The request of `kind` that waits is dropped: its answer never comes.
    void drop(int kind);
    // Every request that waits is dropped.
    void dropAll();

private:
    struct Asked {
        int eventId = 0;
        QString key;
    };
    AxNetworkListener* listener_;
    std::map<int, Asked> latest_; // by kind
};

} // namespace ax
