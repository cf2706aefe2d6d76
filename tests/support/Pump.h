#pragma once
// Serves the event loop in real time (a virtual clock stands still meanwhile) until
// `done` holds or `realMs` pass; without `done`, just serves for that while.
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
