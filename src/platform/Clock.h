#pragma once
// The one clock of the process. Every timer, delay, time-out and timed wait of the
// system goes through it, so that tests can install a VirtualClock and advance time.
#include <QDateTime>
#include <cstdint>
#include <functional>
#include <memory>

namespace axp {

using Millis = std::int64_t;

struct TimerState;

class Clock {
public:
    virtual ~Clock() = default;

    // Monotonic milliseconds (arbitrary origin): for time-outs and idle measurement.
    // They stop while the machine sleeps.
    virtual Millis monotonicMs() const = 0;
    // The same clock in microseconds, for measuring what lasts less than a millisecond (a
    // round trip on a near link); a clock of whole milliseconds gives its milliseconds.
    virtual std::int64_t monotonicUs() const { return monotonicMs() * 1000; }
    // Milliseconds (arbitrary origin) that go on counting while the machine sleeps and
    // never go back: for how long the user was away.
    virtual Millis sinceBootMs() const = 0;
    // Wall time: for send times, dates shown to the user and stored stamps.
    virtual QDateTime wallNow() const = 0;
    double wallSeconds() const { return wallNow().toMSecsSinceEpoch() / 1000.0; }

    // The clock in force. A RealClock until a test installs another one.
    static Clock& current();
    // Installs `clock` (not owned; nullptr restores the real clock). Tests only.
    static void install(Clock* clock);

    bool isVirtual() const { return virtual_; }

    // Internal to the platform's timers and run loop: use Timer, after() and RunLoop.
    virtual void schedule(const std::shared_ptr<TimerState>& timer) = 0;
    virtual void cancel(const std::shared_ptr<TimerState>& timer) = 0;
    // Called by RunLoop::spinUntil when nothing happened for a while; a virtual clock
    // may then jump to its next due timer (not later than `limit`).
    virtual void idleInSpin(Millis limit) { (void)limit; }

protected:
    explicit Clock(bool isVirtual) : virtual_(isVirtual) {}

private:
    bool virtual_;
};

// Production clock: Qt timers on the main thread and the steady clock.
class RealClock final : public Clock {
public:
    RealClock() : Clock(false) {}
    Millis monotonicMs() const override;
    std::int64_t monotonicUs() const override;
    // CLOCK_BOOTTIME where the system has it.
    Millis sinceBootMs() const override;
    QDateTime wallNow() const override;
    void schedule(const std::shared_ptr<TimerState>& timer) override;
    void cancel(const std::shared_ptr<TimerState>& timer) override;
};

// Test clock: time stands still until advance() moves it; due timers then fire in
// order of their due time on the thread that calls advance(), with Qt's posted
// events delivered between them.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(QDateTime wallStart = QDateTime::fromSecsSinceEpoch(1767225600)); // 2026-01-01
    ~VirtualClock() override;
    Millis monotonicMs() const override;
    Millis sinceBootMs() const override;
    QDateTime wallNow() const override;

    // Moves time forward by `ms`, firing every timer due on the way.
    void advance(Millis ms);
    // The machine sleeps for `ms`: the wall clock and the time since boot move on, the
    // monotonic clock and the timers do not.
    void suspend(Millis ms);
    // Changes the wall clock only (the monotonic clock is unaffected).
    void setWallTime(const QDateTime& t);
    // When on (the default), a run-loop spin that finds nothing to do jumps to the
    // next due timer or to the end of its wait, so nested waits finish without a test step.
    void setAutoAdvanceInSpin(bool on) { autoAdvance_ = on; }
    // Number of timers waiting.
    int pendingTimers() const;
    // Due time of the earliest timer, or -1.
    Millis nextDue() const;

    void schedule(const std::shared_ptr<TimerState>& timer) override;
    void cancel(const std::shared_ptr<TimerState>& timer) override;
    void idleInSpin(Millis limit) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    bool autoAdvance_ = true;
};

// RAII installation of a VirtualClock for one test.
class ScopedVirtualClock {
public:
    ScopedVirtualClock() { Clock::install(&clock); }
    ~ScopedVirtualClock() { Clock::install(nullptr); }
    VirtualClock clock;
};

} // namespace axp
