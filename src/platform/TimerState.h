#pragma once
// Internal: the shared state of one scheduled timer (used by Clock and Timer only).
#include "platform/Clock.h"
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <atomic>
#include <functional>
#include <mutex>

namespace axp {

struct TimerState {
    Millis interval = 0;
    bool repeats = false;
    std::function<void()> cb;      // under cbMutex: a timer is cancelled from its owner's thread
    std::mutex cbMutex;            // while the main thread fires it
    QPointer<QObject> context;
    bool hasContext = false;
    std::atomic<bool> valid{false};
    Clock* clock = nullptr;        // the clock it is scheduled on; cleared when that clock goes
    // RealClock
    QPointer<QTimer> qtimer;
    // VirtualClock
    Millis due = 0;
    std::uint64_t seq = 0;

    void fire() {
        if (!valid.load()) return;
        if (hasContext && !context) {
            valid = false;
            return;
        }
        if (!repeats) valid = false;
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lk(cbMutex);
            fn = cb; // the callback may restart or destroy its timer
        }
        if (fn) fn();
    }
};

} // namespace axp
