#include "platform/ConditionLock.h"

namespace axp {

bool ConditionLock::waitUntil(Millis deadline) {
    std::unique_lock<std::mutex> lk(m_, std::adopt_lock);
    Clock& clock = Clock::current();
    bool signalled = false;
    if (!clock.isVirtual()) {
        const Millis left = deadline - clock.monotonicMs();
        if (left > 0)
            signalled = cv_.wait_for(lk, std::chrono::milliseconds(left)) == std::cv_status::no_timeout;
    } else {
        // Virtual time moves only when a test advances it: wait in short real slices.
        // A slice that times out is not on cv_ while it takes the lock back, so a
        // notify then reaches nobody: the signal count tells it instead.
        const std::uint64_t seen = signals_.load();
        while (!signalled && clock.monotonicMs() < deadline && &Clock::current() == &clock) {
            signalled = cv_.wait_for(lk, std::chrono::milliseconds(2)) == std::cv_status::no_timeout
                        || signals_.load() != seen;
        }
    }
    lk.release(); // the caller still holds the lock
    return signalled;
}

void ConditionLock::signal() {
    signals_.fetch_add(1);
    cv_.notify_one();
}

void ConditionLock::broadcast() {
    signals_.fetch_add(1);
    cv_.notify_all();
}

} // namespace axp
