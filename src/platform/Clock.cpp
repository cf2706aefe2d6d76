#include "platform/Clock.h"
#include "platform/TimerState.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <time.h>

namespace axp {

namespace {
RealClock& realClock() {
    static RealClock clock;
    return clock;
}
std::atomic<Clock*> g_installed{nullptr};
} // namespace

Clock& Clock::current() {
    Clock* c = g_installed.load(std::memory_order_acquire);
    return c ? *c : realClock();
}

void Clock::install(Clock* clock) { g_installed.store(clock, std::memory_order_release); }

// ---- RealClock ---------------------------------------------------------------

Millis RealClock::monotonicMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t RealClock::monotonicUs() const {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

Millis RealClock::sinceBootMs() const {
#if defined(CLOCK_BOOTTIME)
    timespec ts{};
    if (clock_gettime(CLOCK_BOOTTIME, &ts) == 0)
        return static_cast<Millis>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
#endif
    return monotonicMs();
}

QDateTime RealClock::wallNow() const { return QDateTime::currentDateTimeUtc(); }

void RealClock::schedule(const std::shared_ptr<TimerState>& timer) {
    auto* qt = new QTimer;
    qt->setTimerType(Qt::PreciseTimer);
    qt->setSingleShot(!timer->repeats);
    qt->setInterval(static_cast<int>(std::max<Millis>(0, timer->interval)));
    // The QTimer keeps the state alive while it is scheduled; the state only watches it.
    QObject::connect(qt, &QTimer::timeout, qt, [qt, state = timer]() {
        if (!state->repeats) qt->deleteLater();
        state->fire();
    });
    timer->qtimer = qt;
    QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread()) {
        // Timers run on the main thread's loop: a plain thread has no loop (Qt would
        // refuse the timer), and callbacks belong to the main thread anyway.
        qt->moveToThread(app->thread());
        QMetaObject::invokeMethod(qt, qOverload<>(&QTimer::start), Qt::QueuedConnection);
        return;
    }
    qt->start();
}

void RealClock::cancel(const std::shared_ptr<TimerState>& timer) {
    if (QTimer* qt = timer->qtimer.data()) {
        timer->qtimer.clear();
        if (qt->thread() == QThread::currentThread()) {
            qt->stop();
            delete qt;
        } else {
            QMetaObject::invokeMethod(qt, "stop", Qt::QueuedConnection);
            qt->deleteLater();
        }
    }
}

// ---- VirtualClock ------------------------------------------------------------

struct VirtualClock::Impl {
    mutable std::mutex m;
    Millis now = 0;
    Millis asleep = 0;       // time the machine slept, on the boot clock only
    QDateTime wallBase;      // wall time at monotonic 0 + wallShift
    Millis wallShift = 0;
    std::uint64_t seq = 0;
    // (due, sequence) keeps timers due at the same time in the order they were set.
    std::map<std::pair<Millis, std::uint64_t>, std::shared_ptr<TimerState>> timers;
};

VirtualClock::VirtualClock(QDateTime wallStart) : Clock(true), d(std::make_unique<Impl>()) {
    d->wallBase = wallStart.toUTC();
}

VirtualClock::~VirtualClock() {
    std::lock_guard<std::mutex> lk(d->m);
    for (auto& [key, t] : d->timers) t->clock = nullptr;
    d->timers.clear();
}

Millis VirtualClock::monotonicMs() const {
    std::lock_guard<std::mutex> lk(d->m);
    return d->now;
}

Millis VirtualClock::sinceBootMs() const {
    std::lock_guard<std::mutex> lk(d->m);
    return d->now + d->asleep;
}

QDateTime VirtualClock::wallNow() const {
    std::lock_guard<std::mutex> lk(d->m);
    return d->wallBase.addMSecs(d->now + d->wallShift);
}

void VirtualClock::suspend(Millis ms) {
    std::lock_guard<std::mutex> lk(d->m);
    d->asleep += std::max<Millis>(0, ms);
    d->wallShift += std::max<Millis>(0, ms);
}

void VirtualClock::setWallTime(const QDateTime& t) {
    std::lock_guard<std::mutex> lk(d->m);
    d->wallShift = d->wallBase.msecsTo(t.toUTC()) - d->now;
}

int VirtualClock::pendingTimers() const {
    std::lock_guard<std::mutex> lk(d->m);
    return static_cast<int>(d->timers.size());
}

Millis VirtualClock::nextDue() const {
    std::lock_guard<std::mutex> lk(d->m);
    return d->timers.empty() ? -1 : d->timers.begin()->first.first;
}

void VirtualClock::schedule(const std::shared_ptr<TimerState>& timer) {
    std::lock_guard<std::mutex> lk(d->m);
    timer->due = d->now + std::max<Millis>(0, timer->interval);
    timer->seq = ++d->seq;
    d->timers.emplace(std::make_pair(timer->due, timer->seq), timer);
}

void VirtualClock::cancel(const std::shared_ptr<TimerState>& timer) {
    std::lock_guard<std::mutex> lk(d->m);
    // Only this timer's own entry: a timer that has run is no longer held, and its place
    // may since name another.
    auto it = d->timers.find(std::make_pair(timer->due, timer->seq));
    if (it != d->timers.end() && it->second == timer) d->timers.erase(it);
}

static void deliverPosted() {
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::sendPostedEvents();
}

void VirtualClock::advance(Millis ms) {
    Millis target;
    {
        std::lock_guard<std::mutex> lk(d->m);
        target = d->now + std::max<Millis>(0, ms);
    }
    deliverPosted();
    for (;;) {
        std::shared_ptr<TimerState> t;
        {
            std::lock_guard<std::mutex> lk(d->m);
            if (d->timers.empty() || d->timers.begin()->first.first > target) break;
            auto it = d->timers.begin();
            t = it->second;
            d->timers.erase(it);
            d->now = std::max(d->now, t->due);
            if (t->repeats) {
                // A zero interval would never let time move on.
                t->due = d->now + std::max<Millis>(1, t->interval);
                t->seq = ++d->seq;
                d->timers.emplace(std::make_pair(t->due, t->seq), t);
            } else {
                // Run once, it is no longer this clock's: a later cancel (or this clock's
                // end) does not reach it.
                t->clock = nullptr;
            }
        }
        t->fire();
        deliverPosted();
    }
    {
        std::lock_guard<std::mutex> lk(d->m);
        d->now = std::max(d->now, target);
    }
    deliverPosted();
}

void VirtualClock::idleInSpin(Millis limit) {
    if (!autoAdvance_) return;
    Millis now = monotonicMs();
    Millis next = nextDue();
    Millis to = (next >= 0 && next < limit) ? next : limit;
    // A timer already due fires without moving the clock: one started with no delay, or one
    // another thread started while advance() was on its way to a later time (its due time
    // is then behind the clock). Otherwise an idle spin would wait for it forever.
    advance(std::max<Millis>(0, to - now));
}

} // namespace axp
