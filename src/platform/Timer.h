#pragma once
// One-shot and repeating timers, delayed calls and posting to the main thread,
// all on Clock::current(). Timers and delayed calls run on the main thread's loop,
// whichever thread starts them, so their callbacks always run on the main thread.
#include "platform/Clock.h"
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace axp {

// A timer owned by its user. Destroying or invalidating it cancels it; with a
// context object, the callback is never called after the context is destroyed.
class Timer {
public:
    using Callback = std::function<void()>;
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Starts (or restarts) the timer; it runs on the main thread (see above).
    void start(Millis interval, bool repeats, Callback cb, QObject* context = nullptr);
    void invalidate();
    bool isValid() const;
    Millis interval() const;
    bool repeats() const;

private:
    std::shared_ptr<TimerState> state_;
};

// Calls `fn` once after `delay` ms (0 = at the next turn of the loop); dropped when
// `context` is destroyed first.
void after(Millis delay, QObject* context, std::function<void()> fn);

// Queues `fn` to the main thread (never runs it inside this call); dropped when
// `context` is destroyed first.
void postToMain(std::function<void()> fn, QObject* context = nullptr);
// Runs `fn` on the main thread and waits for it; runs it at once when already there.
void postToMainAndWait(const std::function<void()>& fn);
bool isMainThread();

} // namespace axp
