#include "platform/Timer.h"
#include "platform/TimerState.h"

#include <QCoreApplication>
#include <QThread>

namespace axp {

Timer::Timer() = default;

Timer::~Timer() { invalidate(); }

void Timer::start(Millis interval, bool repeats, Callback cb, QObject* context) {
    invalidate();
    state_ = std::make_shared<TimerState>();
    state_->interval = interval;
    state_->repeats = repeats;
    state_->cb = std::move(cb);
    state_->context = context;
    state_->hasContext = context != nullptr;
    state_->valid = true;
    Clock& c = Clock::current();
    state_->clock = &c;
    c.schedule(state_);
}

void Timer::invalidate() {
    if (!state_) return;
    state_->valid = false;
    if (state_->clock) state_->clock->cancel(state_);
    {
        std::lock_guard<std::mutex> lk(state_->cbMutex);
        state_->cb = nullptr;
    }
    state_.reset();
}

bool Timer::isValid() const { return state_ && state_->valid.load(); }
Millis Timer::interval() const { return state_ ? state_->interval : 0; }
bool Timer::repeats() const { return state_ && state_->repeats; }

void after(Millis delay, QObject* context, std::function<void()> fn) {
    auto st = std::make_shared<TimerState>();
    st->interval = delay;
    st->repeats = false;
    st->cb = std::move(fn);
    st->context = context;
    st->hasContext = context != nullptr;
    st->valid = true;
    Clock& c = Clock::current();
    st->clock = &c;
    // The clock holds the only reference until the call has run.
    c.schedule(st);
}

void postToMain(std::function<void()> fn, QObject* context) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    QMetaObject::invokeMethod(
        app,
        [guard, hasContext, fn = std::move(fn)]() {
            if (hasContext && !guard) return;
            fn();
        },
        Qt::QueuedConnection);
}

void postToMainAndWait(const std::function<void()>& fn) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || isMainThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(app, [&fn]() { fn(); }, Qt::BlockingQueuedConnection);
}

bool isMainThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace axp
