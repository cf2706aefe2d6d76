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

// Work this thread handed to another thread or process (a host name's look-up, a page's load in
// the web engine) whose end it hears of through its loop, held for as long as it is out. While
// a look-up is out, a spin under a virtual clock does not take its quiet loop for time to jump
// over: the answer is on its way, however slowly a loaded machine brings it (up to
// kOffThreadPatienceMs of real time). A page's load holds only a test's steps of the clock
// (support/Pump.h): it lasts as long as its server takes, which a spin does not wait for.
class OffThreadWork {
public:
    enum class Holds { StepsAndSpins, Steps };
    explicit OffThreadWork(Holds holds = Holds::StepsAndSpins);
    ~OffThreadWork();
    OffThreadWork(const OffThreadWork&) = delete;
    OffThreadWork& operator=(const OffThreadWork&) = delete;
    // How many are out in the process: all of them, and those a spin waits for.
    static int outstanding();
    static int outstandingForSpins();
    static constexpr int kOffThreadPatienceMs = 10000;

private:
    Holds holds_;
};

// Blocks the calling (non-main) thread for `ms` of clock time.
void sleepFor(Millis ms);

// The fixed waits this process has sat out (spinFor, and a wait that nothing answers),
// milliseconds of clock time in all: what a start-up spends told to wait rather than
// working, so that its own work can be measured apart.
Millis fixedWaitsTotal();
void addFixedWait(Millis ms);

} // namespace axp
