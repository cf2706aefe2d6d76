#include "platform/Clock.h"
#include "platform/ConditionLock.h"
#include "platform/ExchangeTime.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"
#include "support/Pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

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

// A timer that ran on an earlier clock (one test's) and is stopped under the next clock,
// made in the same place, stops nothing of that clock's.
TEST(VirtualClock, ATimerThatRanOnAnEarlierClockCancelsNothingOnTheNext) {
    std::optional<ScopedVirtualClock> vc;
    vc.emplace();
    int first = 0, second = 0;
    Timer old;
    old.start(100, false, [&] { ++first; });
    vc->clock.advance(100);
    ASSERT_EQ(first, 1);
    vc.reset();
    vc.emplace();
    Timer fresh;
    fresh.start(100, false, [&] { ++second; });
    old.invalidate();
    vc->clock.advance(100);
    EXPECT_EQ(second, 1);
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

namespace {

Millis systemMs(clockid_t id) {
    timespec ts{};
    clock_gettime(id, &ts);
    return static_cast<Millis>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

// One read of the clock in force, each clock bracketed by two reads of the system's.
struct Reads {
    Millis boot0, since, boot1;
    Millis mono0, monotonic, mono1;
};

Reads readClockInForce() {
    Reads r{};
    r.boot0 = systemMs(CLOCK_BOOTTIME);
    r.since = Clock::current().sinceBootMs();
    r.boot1 = systemMs(CLOCK_BOOTTIME);
    r.mono0 = systemMs(CLOCK_MONOTONIC);
    r.monotonic = Clock::current().monotonicMs();
    r.mono1 = systemMs(CLOCK_MONOTONIC);
    return r;
}

constexpr long kSleptSeconds = 9 * 3600;

// Reads the clock in force in a process whose boot clock is kSleptSeconds ahead of its
// monotonic clock, as on a machine that slept that long: a new time namespace (its
// offsets apply to the processes made in it, so a grandchild reads). Empty when the
// system offers no time namespace to this process.
std::optional<Reads> readAfterASleep() {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // A user namespace gives the rights to set the offsets where the test is not root.
        if (unshare(CLONE_NEWTIME) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWTIME) != 0) _exit(3);
        const int f = open("/proc/self/timens_offsets", O_WRONLY);
        char line[64];
        const int n = snprintf(line, sizeof line, "boottime %ld 0\n", kSleptSeconds);
        if (f < 0 || write(f, line, static_cast<size_t>(n)) != n) _exit(3);
        close(f);
        const pid_t reader = fork();
        if (reader == 0) {
            const Reads r = readClockInForce();
            _exit(write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 4);
        }
        int status = 0;
        waitpid(reader, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 5);
    }
    close(fds[1]);
    Reads r{};
    const bool got = child > 0 && read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fds[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    if (!got) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the reading process failed: " << status;
        return std::nullopt;
    }
    return r;
}

void expectTheBootClock(const Reads& r) {
    EXPECT_LE(r.boot0, r.since);
    EXPECT_LE(r.since, r.boot1);
    EXPECT_LE(r.mono0, r.monotonic);
    EXPECT_LE(r.monotonic, r.mono1);
}

} // namespace

// How long the user was away (the trade lock) is read on the production clock's time
// since boot: CLOCK_BOOTTIME, which goes on while the machine sleeps, and not the
// monotonic clock, which stops.
TEST(RealClock, TimeSinceBootIsTheBootClockThatGoesOnWhileTheMachineSleeps) {
    ASSERT_FALSE(Clock::current().isVirtual()) << "the clock in force is the production one";
    const Reads here = readClockInForce();
    expectTheBootClock(here);
    // A machine that never slept has the two clocks alike; one whose boot clock is hours
    // ahead tells them apart.
    const std::optional<Reads> slept = readAfterASleep();
    if (!slept) {
        if (here.boot0 - here.mono1 < 1000)
            GTEST_SKIP() << "no time namespace here, and the boot and monotonic clocks agree";
        EXPECT_GE(here.since - here.monotonic, 1000);
        return;
    }
    expectTheBootClock(*slept);
    // The two reads are a moment apart: a second's allowance.
    EXPECT_GE(slept->since - slept->monotonic, kSleptSeconds * 1000 - 1000) << "the hours asleep count";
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

// A host name's look-up (or any work handed to another thread) answers in real time: while it
// is out, the quiet loop is not idle time, and the clock stays where it is however long a
// loaded machine takes; once it is in, an idle spin jumps again.
TEST(RunLoop, SpinUnderVirtualClockWaitsForWorkOutOnAnotherThread) {
    ScopedVirtualClock vc;
    std::atomic<bool> answered{false};
    auto work = std::make_unique<OffThreadWork>();
    EXPECT_EQ(OffThreadWork::outstanding(), 1);
    std::thread th([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(80)); // longer than the spin's idle time
        postToMain([&] {
            work.reset();
            answered = true;
        });
    });
    EXPECT_TRUE(RunLoop::spinUntil([&] { return answered.load(); }, 18000));
    th.join();
    QCoreApplication::sendPostedEvents(); // the answer's call runs while what it reaches lives
    EXPECT_EQ(vc.clock.monotonicMs(), 0) << "the clock jumped while the work was out";
    EXPECT_EQ(OffThreadWork::outstanding(), 0);
    EXPECT_FALSE(RunLoop::spinUntil([] { return false; }, 6000));
    EXPECT_EQ(vc.clock.monotonicMs(), 6000);
}

// A test's step of the clock: a look-up or work of the client's own on another thread (the
// start-up's thread at its work) holds the step until it is in, however long a loaded machine
// keeps that thread off its core, so the client's waits on the clock do not run out meanwhile;
// a page's load, which a test's server may hold on purpose, holds only the step's longest round.
TEST(RunLoop, ATestsStepWaitsForTheClientsOwnWorkOutButNotForAPagesLoad) {
    ScopedVirtualClock vc;
    for (const auto holds : {OffThreadWork::Holds::Steps, OffThreadWork::Holds::StepsAndSpins}) {
        auto work = std::make_unique<OffThreadWork>(holds);
        EXPECT_EQ(OffThreadWork::outstandingForSteps(), 1);
        std::atomic<bool> done{false};
        std::thread th([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(120)); // many rounds of a step
            postToMain([&] {
                work.reset();
                done = true;
            });
        });
        axtest::stepClock(vc.clock, 200);
        EXPECT_TRUE(done.load()) << "the step ended while the work was out";
        th.join();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(OffThreadWork::outstandingForSteps(), 0);
    }
    EXPECT_EQ(vc.clock.monotonicMs(), 400);
    OffThreadWork load(OffThreadWork::Holds::Rounds);
    EXPECT_EQ(OffThreadWork::outstanding(), 1);
    EXPECT_EQ(OffThreadWork::outstandingForSteps(), 0);
    EXPECT_EQ(OffThreadWork::outstandingForSpins(), 0);
    QElapsedTimer real;
    real.start();
    axtest::stepClock(vc.clock, 200);
    EXPECT_LT(real.elapsed(), OffThreadWork::kOffThreadPatienceMs / 2) << "the step waited for the page's load";
    EXPECT_EQ(vc.clock.monotonicMs(), 600);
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

// The exchanges' day turns at 00:00 Beijing time, which is 16:00 UTC the evening before:
// a date read from the UTC wall clock is a day behind for eight hours every morning.
TEST(ExchangeTime, TheExchangesDateAndTimeAreBeijingTimeWhateverTheMachinesZone) {
    axp::ScopedVirtualClock vc;
    struct Case {
        const char* utc;
        const char* beijingDate;
        const char* beijingTime;
    };
    const Case cases[] = {
        {"2026-12-29T15:59:59Z", "20261229", "23:59:59"},
        {"2026-12-29T16:00:00Z", "20261230", "00:00:00"},
        {"2026-12-31T23:30:00Z", "20270101", "07:30:00"},
        {"2026-12-30T07:00:00Z", "20261230", "15:00:00"},
    };
    for (const Case& c : cases) {
        vc.clock.setWallTime(QDateTime::fromString(QString::fromLatin1(c.utc), Qt::ISODate));
        EXPECT_EQ(axp::exchangeToday().toString(QStringLiteral("yyyyMMdd")), QString::fromLatin1(c.beijingDate)) << c.utc;
        EXPECT_EQ(axp::formatExchange(axp::exchangeNow(), QStringLiteral("HH:mm:ss")), QString::fromLatin1(c.beijingTime))
            << c.utc;
    }
    // A deadline the exchange writes in its own time is eight hours before the same
    // figures read as UTC.
    const QDateTime deadline = axp::parseExchangeDateTime(QStringLiteral("2026-12-30 15:00:00"),
                                                          QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(deadline.toUTC(), QDateTime::fromString(QStringLiteral("2026-12-30T07:00:00Z"), Qt::ISODate));
    EXPECT_FALSE(axp::parseExchangeDateTime(QStringLiteral("2026-13-30 15:00:00"),
                                            QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid());
}
