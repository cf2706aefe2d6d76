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

} // namespace axp
