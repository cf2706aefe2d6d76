#pragma once
// An answer read on the main thread is handed to its listeners at once (see
// AxNetworkManager::dealPacket). Work a listener would queue for the next loop turn may
// instead wait for the end of that hand-over: it then runs before the read goes on, after
// every listener of the answer has heard it.
#include <functional>

namespace ax::handover {

// True on the main thread while an answer is being handed over.
bool active();
// Runs `fn` when the hand-over under way ends; call only while active().
void atEnd(std::function<void()> fn);

// Marks a hand-over on the main thread; its end runs what was left for it, in order.
class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
};

} // namespace ax::handover
