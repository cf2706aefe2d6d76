#pragma once
// Nested spinning of the calling thread's event loop, on Clock::current().
#include "platform/Clock.h"
#include <functional>

namespace axp {

class RunLoop {
public:
    // Serves events, timers and posted calls until `done()` is true or `timeout` ms
    // of clock time have passed. Returns done(). Re-entrant.
    static bool spinUntil(const std::function<bool()>& done, Millis timeout);
    // Serves events for `ms` of clock time.
    static void spinFor(Millis ms);
    // Serves what is ready now, at least one pass.
    static void runOnce();
};

// Blocks the calling (non-main) thread for `ms` of clock time.
void sleepFor(Millis ms);

// The fixed waits this process has sat out (spinFor, and a wait that nothing answers),
// milliseconds of clock time in all: what a start-up spends told to wait rather than
// working, so that its own work can be measured apart.
Millis fixedWaitsTotal();
void addFixedWait(Millis ms);

} // namespace axp
