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

} // namespace axtest
