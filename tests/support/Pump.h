#pragma once
// Serves the event loop in real time (a virtual clock stands still meanwhile) until
// `done` holds or `realMs` pass; without `done`, just serves for that while.
#include "platform/Clock.h"
#include "platform/Http.h"
#include "platform/RunLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <thread>

namespace axtest {

inline bool pumpEvents(const std::function<bool()>& done, int realMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < realMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        if (done && done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done ? done() : true;
}

// Serves the loop until it has nothing left to do, for at least `minMs` and at most `maxMs` of
// real time: the peer of a test runs on this thread, so once the loop is quiet every request
// on the loopback has been answered or is held by the peer on purpose (a silent or late fault,
// which waits on the virtual clock), and the clock may move on without waiting out a fixed
// slice of real time. An HTTP exchange runs on the network access thread and a web page loads
// in the web engine's processes, and the peer may hold either on purpose: while one is out the
// round lasts `maxMs`, so that the client's time-out, on the virtual clock, does not come
// before a slow machine has carried the answer across. A host name's look-up and the client's
// own threads at their work (axp::OffThreadWork, Holds::StepsAndSpins and Steps) are never held
// on purpose: while one is out the round goes on until it is in (up to the work's patience), so
// that a thread a loaded machine keeps off its core does not see the clock run out its waits.
inline void pumpUntilQuiet(int minMs, int maxMs)
{
    QElapsedTimer t;
    t.start();
    int quiet = 0;
    while (t.elapsed() < maxMs ||
           (axp::OffThreadWork::outstandingForSteps() > 0 && t.elapsed() < axp::OffThreadWork::kOffThreadPatienceMs)) {
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        const bool busy = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
        if (busy) {
            quiet = 0;
            continue;
        }
        if (++quiet >= 3 && t.elapsed() >= minMs && axp::Http::pendingCount() == 0 &&
            axp::OffThreadWork::outstanding() == 0)
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
}

// Real time a step of the virtual clock leaves at least to what runs off this thread, beyond
// its three quiet rounds (each after a sleep of 0.25 ms): none. What runs off it and is awaited
// keeps the round open (above). A floor of 2 ms took 5 s of a money-road batch's 29 s alone on
// two loaded cores: some 4,300 steps, 2.9 ms each, 1.7 ms without it.
inline constexpr int kQuietFloorMs = 0;

// Moves the virtual clock on by `ms`, then serves the loop until it is quiet: a step of a test's
// wait for a time-out, a late answer, a retry or a back-off.
inline void stepClock(axp::VirtualClock& clock, axp::Millis ms)
{
    clock.advance(ms);
    pumpUntilQuiet(kQuietFloorMs, 15);
}

// Serves the loop until `done` holds. While `out()` says the client still waits for
// answers (a loaded machine makes every exchange slow) the wait goes on, up to
// `patienceMs` in a row (the client's own time-out for them); it gives up once nothing has
// been out for `idleMs` and `done` still fails.
inline bool pumpWhileAnswersOut(const std::function<bool()>& done, const std::function<int()>& out, int idleMs,
                                int patienceMs)
{
    QElapsedTimer idle, waiting;
    idle.start();
    waiting.start();
    for (;;) {
        if (done())
            return true;
        if (out() > 0)
            idle.restart();
        else
            waiting.restart();
        if (idle.elapsed() > idleMs || waiting.elapsed() > patienceMs)
            return done();
        pumpEvents(nullptr, 5);
    }
}

} // namespace axtest
