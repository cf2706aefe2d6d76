#pragma once
// A lock with a condition whose timed waits run on Clock::current().
#include "platform/Clock.h"
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace axp {

class ConditionLock {
public:
    void lock() { m_.lock(); }
    void unlock() { m_.unlock(); }
    // With the lock held: waits for a signal or until the monotonic `deadline`
    // (Clock::current().monotonicMs() scale). Returns false when the deadline passed.
    // Spurious wake-ups are possible: callers loop on their own predicate.
    bool waitUntil(Millis deadline);
    void signal();
    void broadcast();
    std::mutex& mutex() { return m_; }

private:
    std::mutex m_;
    std::condition_variable cv_;
    // Counts signals: a virtual-clock wait runs in short slices, and a signal that
    // comes while a slice is timing out (the waiter then is not on cv_) still ends it.
    std::atomic<std::uint64_t> signals_{0};
};

} // namespace axp
