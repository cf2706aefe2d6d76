#include "platform/RunLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QThread>
#include <atomic>
#include <thread>

namespace axp {

namespace {
// Real time a spin under a virtual clock must stay idle before the clock may jump:
// long enough for loopback bytes and posted calls to show up first.
constexpr int kVirtualIdleMs = 15;

// How often a spin moved the virtual clock on (RunLoop::idleJumps).
std::atomic<int> idleJumpCount{0};

bool processOnce(bool mayWait, int waitMs) {
    QAbstractEventDispatcher* disp = QThread::currentThread()->eventDispatcher();
    if (!disp) {
        if (mayWait) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        return false;
    }
    bool did = disp->processEvents(QEventLoop::AllEvents);
    if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
        QCoreApplication::sendPostedEvents();
    if (!did && mayWait) {
        // Bounded wait: a wake-up timer ends the blocking pass.
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(waitMs);
        did = disp->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return did;
}
} // namespace

int RunLoop::idleJumps() { return idleJumpCount.load(); }

bool RunLoop::spinUntil(const std::function<bool()>& done, Millis timeout) {
    Clock& clock = Clock::current();
    const Millis deadline = clock.monotonicMs() + std::max<Millis>(0, timeout);
    QElapsedTimer idle;
    idle.start();
    for (;;) {
        if (done && done()) return true;
        const Millis now = clock.monotonicMs();
        if (now >= deadline) return done ? done() : false;
        if (clock.isVirtual()) {
            if (processOnce(false, 0)) {
                idle.restart();
                continue;
            }
            // Judged right after a pass that found nothing, never after the sleep: a thread
            // that a loaded machine kept off its core for longer than the idle time has
            // bytes waiting that it has not looked at.
            const int quietMs = OffThreadWork::outstandingForSpins() > 0 ? OffThreadWork::kOffThreadPatienceMs : kVirtualIdleMs;
            if (idle.elapsed() >= quietMs) {
                ++idleJumpCount;
                clock.idleInSpin(deadline);
                idle.restart();
                continue;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            const Millis left = deadline - now;
            processOnce(true, static_cast<int>(std::min<Millis>(left, 10)));
        }
    }
}

namespace {
std::atomic<Millis> fixedWaits{0};
std::atomic<int> offThreadOut{0};
std::atomic<int> offThreadForSteps{0};
std::atomic<int> offThreadForSpins{0};
}

OffThreadWork::OffThreadWork(Holds holds) : holds_(holds) {
    ++offThreadOut;
    if (holds_ != Holds::Rounds) ++offThreadForSteps;
    if (holds_ == Holds::StepsAndSpins) ++offThreadForSpins;
}
OffThreadWork::~OffThreadWork() {
    --offThreadOut;
    if (holds_ != Holds::Rounds) --offThreadForSteps;
    if (holds_ == Holds::StepsAndSpins) --offThreadForSpins;
}
int OffThreadWork::outstanding() { return offThreadOut.load(); }
int OffThreadWork::outstandingForSteps() { return offThreadForSteps.load(); }
int OffThreadWork::outstandingForSpins() { return offThreadForSpins.load(); }

Millis fixedWaitsTotal() { return fixedWaits.load(); }
void addFixedWait(Millis ms) { fixedWaits += std::max<Millis>(0, ms); }

void RunLoop::spinFor(Millis ms) {
    const Millis start = Clock::current().monotonicMs();
    spinUntil(nullptr, ms);
    addFixedWait(Clock::current().monotonicMs() - start);
}

void RunLoop::runOnce() { processOnce(false, 0); }

void sleepFor(Millis ms) {
    Clock& clock = Clock::current();
    if (!clock.isVirtual()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max<Millis>(0, ms)));
        return;
    }
    const Millis target = clock.monotonicMs() + ms;
    while (Clock::current().monotonicMs() < target && &Clock::current() == &clock)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace axp
