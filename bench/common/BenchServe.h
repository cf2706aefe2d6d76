#pragma once
// Serving the event loop in a benchmark until what it waits for has happened.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace axbench {

// Serves the event loop until `done` holds; false after `ms` milliseconds.
inline bool serveUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

} // namespace axbench
