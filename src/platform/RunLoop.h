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
    // How often, in this process, a spin under a virtual clock found its loop quiet and moved
    // the clock on to its next timer or its end: for a test's note of a wait that ran out.
    static int idleJumps();
};

// Work this thread handed to another thread or process (a host name's look-up, the start-up's
// own thread at work, a page's load in the web engine) whose end it hears of through its loop,
// held for as long as it is out. Under a virtual clock:
// - StepsAndSpins (a look-up): a spin does not take its quiet loop for time to jump over, and a
//   test's step of the clock (support/Pump.h) does not end, while it is out: the answer is on
//   its way, however slowly a loaded machine brings it (up to kOffThreadPatienceMs of real time).
// - Steps (a thread of the client's own at its work, never held up on purpose): a test's step
//   does not end while it is out (up to the same patience); a spin does not wait for it.
// - Rounds (a page's load, which lasts as long as its server takes, and a test's server may
//   hold it on purpose): a test's step serves the loop for its longest round while it is out,
//   then the clock moves on.
class OffThreadWork {
public:
    enum class Holds { StepsAndSpins, Steps, Rounds };
    explicit OffThreadWork(Holds holds = Holds::StepsAndSpins);
    ~OffThreadWork();
    OffThreadWork(const OffThreadWork&) = delete;
    OffThreadWork& operator=(const OffThreadWork&) = delete;
    // How many are out in the process: all of them, those a test's step waits for and those a
    // spin waits for.
    static int outstanding();
    static int outstandingForSteps();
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
