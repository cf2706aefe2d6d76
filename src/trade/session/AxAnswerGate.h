#pragma once
// Matches the answers of a form's queries (amounts, maxima, prices, checks) to the form
// they were asked for. Each query is remembered by its event id with the form's cycle; a
// new security, account or direction starts a new cycle, so an answer asked for the
// previous one is dropped however late it comes, and of several queries of one kind only
// the latest counts. Pages keep one gate per form, on the main thread.
#include <cstdint>
#include <map>

namespace ax {

class AxNetEvent;

class AxAnswerGate {
public:
    std::uint64_t cycle() const { return cycle_; }
    // The form now shows another security, account or direction: earlier answers go.
    void newCycle();
    // Remembers `request` (its event id) as the latest query of `kind` in this cycle.
    void sent(const AxNetEvent& request, int kind);
    // True when `answer` answers the latest query of its kind in the current cycle; the
    // query is then forgotten. Answers of queries never sent through the gate are refused.
    bool take(const AxNetEvent& answer);
    // True while a query of `kind` of this cycle waits for its answer.
    bool waiting(int kind) const;

private:
    struct Asked {
        int kind = 0;
        std::uint64_t cycle = 0;
    };
    std::uint64_t cycle_ = 1;
    std::map<int, Asked> byEvent_;   // event id → what it asked
    std::map<int, int> latest_;      // kind → event id of its latest query
};

} // namespace ax
