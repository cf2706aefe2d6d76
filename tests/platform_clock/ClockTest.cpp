#include "platform/Clock.h"
#include "platform/ConditionLock.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>
#include <atomic>
#include <optional>
#include <utility>
#include <thread>
#include <vector>

using namespace axp;

namespace {

// Collects Qt's warnings while it lives (from any thread).
class QtWarnings {
public:
    QtWarnings() { previous_ = qInstallMessageHandler(&QtWarnings::handle); }
    ~QtWarnings() { qInstallMessageHandler(previous_); }
    static QStringList taken() {
        QMutexLocker lock(&mutex());
        return std::exchange(list(), {});
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtDebugMsg || type == QtInfoMsg) return;
        QMutexLocker lock(&mutex());
        list() << text;
    }
    static QMutex& mutex() { static QMutex m; return m; }
    static QStringList& list() { static QStringList l; return l; }
    QtMessageHandler previous_ = nullptr;
};

} // namespace

TEST(VirtualClock, FiresDueTimersInOrderOfDueTime) {
    ScopedVirtualClock vc;
    std::vector<int> fired;
    Timer a, b, c;
    a.start(300, false, [&] { fired.push_back(3); });
    b.start(100, false, [&] { fired.push_back(1); });
    c.start(200, false, [&] { fired.push_back(2); });
    vc.clock.advance(150);
    EXPECT_EQ(fired, (std::vector<int>{1}));
    vc.clock.advance(1000);
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(a.isValid());
    EXPECT_EQ(vc.clock.monotonicMs(), 1150);
}

TEST(VirtualClock, RepeatingTimerFiresOncePerInterval) {
    ScopedVirtualClock vc;
    int n = 0;
    Timer t;
    t.start(5000, true, [&] { ++n; });
    vc.clock.advance(30000);
    EXPECT_EQ(n, 6);
    t.invalidate();
    vc.clock.advance(30000);
    EXPECT_EQ(n, 6);
    EXPECT_EQ(vc.clock.pendingTimers(), 0);
}

TEST(VirtualClock, CallbacksNeverReachADestroyedContextOrAnInvalidatedTimer) {
    ScopedVirtualClock vc;
    int n = 0;
    auto* ctx = new QObject;
    after(100, ctx, [&] { ++n; });
    Timer t;
    t.start(100, false, [&] { ++n; }, ctx);
    delete ctx;
    {
        Timer gone;
        gone.start(100, false, [&] { ++n; });
    }
    vc.clock.advance(200);
    EXPECT_EQ(n, 0);
}

TEST(VirtualClock, TimerMayRestartItselfFromItsCallback) {
    ScopedVirtualClock vc;
    int n = 0;
    Timer t;
    std::function<void()> again = [&] {
        if (++n < 3) t.start(10, false, again);
    };
    t.start(10, false, again);
    vc.clock.advance(100);
    EXPECT_EQ(n, 3);
}

TEST(VirtualClock, WallTimeMovesWithTheClockAndCanBeSet) {
    ScopedVirtualClock vc;
    const QDateTime start = vc.clock.wallNow();
    vc.clock.advance(60000);
    EXPECT_EQ(start.secsTo(vc.clock.wallNow()), 60);
    vc.clock.setWallTime(QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
    EXPECT_EQ(vc.clock.wallNow().toSecsSinceEpoch(), 0);
    EXPECT_EQ(vc.clock.monotonicMs(), 60000); // a wall change leaves time-outs alone
}

TEST(PostToMain, RunsLaterNeverInsideTheCall) {
    bool ran = false;
    postToMain([&] { ran = true; });
    EXPECT_FALSE(ran);
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(ran);
}

TEST(PostToMain, FromAnotherThreadArrivesOnTheMainThread) {
    std::atomic<bool> onMain{false};
    std::thread th([&] { postToMain([&] { onMain = isMainThread(); }); });
    th.join();
    RunLoop::spinUntil([&] { return onMain.load(); }, 2000);
    EXPECT_TRUE(onMain.load());
}

// A plain thread has no event loop to run a timer: whatever clock is in force, a
// timer or delayed call started there runs on the main thread, and one invalidated
// there before it is due never runs.
TEST(TimerOffTheMainThread, RunsOnTheMainThreadWithoutAQtWarning) {
    for (const bool virtualClock : {false, true}) {
        SCOPED_TRACE(virtualClock ? "virtual clock" : "real clock");
        std::optional<ScopedVirtualClock> vc;
        if (virtualClock) vc.emplace();
        QtWarnings warnings;
        std::atomic<int> onMain{0}, offMain{0}, cancelledRan{0};
        auto note = [&] { ++(isMainThread() ? onMain : offMain); };
        Timer oneShot, repeating, cancelled;
        std::atomic<int> ticks{0};
        std::thread th([&] {
            oneShot.start(1, false, note);
            after(1, nullptr, note);
            repeating.start(1, true, [&] {
                note();
                if (++ticks == 3) repeating.invalidate();
            });
            cancelled.start(1, false, [&] { ++cancelledRan; });
            cancelled.invalidate();
        });
        th.join();
        EXPECT_TRUE(RunLoop::spinUntil([&] { return onMain.load() >= 5; }, 5000));
        RunLoop::spinFor(20);
        EXPECT_EQ(onMain.load(), 5); // one-shot, delayed call, three ticks
        EXPECT_EQ(offMain.load(), 0);
        EXPECT_EQ(cancelledRan.load(), 0);
        EXPECT_FALSE(repeating.isValid());
        const QStringList w = QtWarnings::taken();
        EXPECT_TRUE(w.isEmpty()) << qPrintable(w.join(QLatin1Char('\n')));
    }
}

TEST(RunLoop, SpinUnderVirtualClockJumpsToTheNextTimerWhenIdle) {
    ScopedVirtualClock vc;
    bool fired = false;
    Timer t;
    t.start(12000, false, [&] { fired = true; });
    EXPECT_TRUE(RunLoop::spinUntil([&] { return fired; }, 18000));
    EXPECT_EQ(vc.clock.monotonicMs(), 12000);
    // Nothing to wait for: the spin ends at its own deadline.
    EXPECT_FALSE(RunLoop::spinUntil([] { return false; }, 6000));
    EXPECT_EQ(vc.clock.monotonicMs(), 18000);
}

TEST(RunLoop, SpinUnderVirtualClockFiresATimerThatIsAlreadyDue) {
    ScopedVirtualClock vc;
    bool fired = false;
    Timer t;
    t.start(0, false, [&] { fired = true; });
    // Due now: the idle spin fires it without moving the clock, and never stands still.
    EXPECT_TRUE(RunLoop::spinUntil([&] { return fired; }, 5000));
    EXPECT_EQ(vc.clock.monotonicMs(), 0);
}

TEST(RunLoop, SpinOnTheRealClockServesTimersAndEndsOnTime) {
    bool fired = false;
    Timer t;
    t.start(20, false, [&] { fired = true; });
    EXPECT_TRUE(RunLoop::spinUntil([&] { return fired; }, 5000));
    const Millis before = Clock::current().monotonicMs();
    EXPECT_FALSE(RunLoop::spinUntil([] { return false; }, 50));
    EXPECT_GE(Clock::current().monotonicMs() - before, 50);
}

TEST(ConditionLock, TimedWaitEndsWhenTheVirtualClockPassesTheDeadline) {
    ScopedVirtualClock vc;
    ConditionLock cl;
    std::atomic<int> result{-1};
    std::atomic<bool> deadlineTaken{false};
    std::thread th([&] {
        cl.lock();
        // The deadline is taken before the clock moves, however late this thread runs.
        const Millis deadline = Clock::current().monotonicMs() + 8000;
        deadlineTaken = true;
        bool s = cl.waitUntil(deadline);
        cl.unlock();
        result = s ? 1 : 0;
    });
    while (!deadlineTaken) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(result.load(), -1); // time has not moved
    vc.clock.advance(8000);
    th.join();
    EXPECT_EQ(result.load(), 0);
}

TEST(ConditionLock, SignalWakesAWaiter) {
    ConditionLock cl;
    std::atomic<bool> ready{false};
    bool flag = false;
    std::thread th([&] {
        cl.lock();
        ready = true;
        const Millis deadline = Clock::current().monotonicMs() + 5000;
        while (!flag && cl.waitUntil(deadline)) {}
        cl.unlock();
    });
    while (!ready) std::this_thread::yield();
    cl.lock();
    flag = true;
    cl.signal();
    cl.unlock();
    th.join();
    EXPECT_TRUE(flag);
}
