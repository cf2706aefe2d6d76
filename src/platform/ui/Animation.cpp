#include "platform/ui/Animation.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

namespace axp {

namespace {
int g_running = 0;

struct Pending {
    QString name;
    double duration = 0.2;
    double delay = 0;
    std::function<void(const QString&, bool)> didStop;
    QPointer<QObject> context;
    bool hasContext = false;
};
QList<Pending>& pendingStack() {
    static QList<Pending> s;
    return s;
}

void finishLater(double seconds, ViewAnimation::Completion completion, QObject* context) {
    ++g_running;
    const bool hasContext = context != nullptr;
    QPointer<QObject> guard(context);
    after(Millis(std::lround(std::max(0.0, seconds) * 1000)), QCoreApplication::instance(),
          [completion = std::move(completion), guard, hasContext] {
              --g_running;
              if (hasContext && !guard) return;
              if (completion) completion(true);
          });
}
} // namespace

void ViewAnimation::animate(double duration, const std::function<void()>& changes, Completion completion,
                            QObject* context) {
    animate(duration, 0, AnimationOptionNone, changes, std::move(completion), context);
}

void ViewAnimation::animate(double duration, double delay, int, const std::function<void()>& changes,
                            Completion completion, QObject* context) {
    if (changes) changes();
    finishLater(duration + delay, std::move(completion), context);
}

void ViewAnimation::beginAnimations(const QString& name) { Pending p;
    p.name = name;
    pendingStack().append(p); }

void ViewAnimation::setAnimationDuration(double s) {
    if (!pendingStack().isEmpty()) pendingStack().last().duration = s;
}

void ViewAnimation::setAnimationDelay(double s) {
    if (!pendingStack().isEmpty()) pendingStack().last().delay = s;
}

void ViewAnimation::setAnimationDidStop(std::function<void(const QString&, bool)> fn, QObject* context) {
    if (pendingStack().isEmpty()) return;
    pendingStack().last().didStop = std::move(fn);
    pendingStack().last().context = context;
    pendingStack().last().hasContext = context != nullptr;
}

void ViewAnimation::commitAnimations() {
    if (pendingStack().isEmpty()) return;
    Pending p = pendingStack().takeLast();
    // The changes were made between begin and commit, so they are in place already.
    auto didStop = std::move(p.didStop);
    const QString name = p.name;
    QPointer<QObject> guard = p.context;
    const bool hasContext = p.hasContext;
    finishLater(p.duration + p.delay, [didStop, name, guard, hasContext](bool finished) {
        if (hasContext && !guard) return;
        if (didStop) didStop(name, finished);
    }, nullptr);
}

int ViewAnimation::runningCount() { return g_running; }

} // namespace axp
