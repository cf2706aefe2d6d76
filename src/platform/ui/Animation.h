#pragma once
// View animations without frames in between: the changes take effect at once (so
// layout, hit testing and pictures see the end state) and the completion runs
// when the platform clock has passed the duration. A virtual clock in tests thus
// decides exactly when a slide or a fade has "finished".
#include "platform/Clock.h"
#include <QObject>
#include <QString>
#include <functional>

namespace axp {

enum AnimationOption {
    AnimationOptionNone = 0,
    AnimationOptionBeginFromCurrentState = 1 << 2,
    AnimationOptionCurveEaseInOut = 0,
    AnimationOptionCurveEaseIn = 1 << 16,
    AnimationOptionCurveEaseOut = 2 << 16,
    AnimationOptionCurveLinear = 3 << 16,
};

class ViewAnimation {
public:
    using Completion = std::function<void(bool finished)>;
    // `context` (optional) drops the completion when destroyed first.
    static void animate(double duration, const std::function<void()>& changes, Completion completion = {},
                        QObject* context = nullptr);
    static void animate(double duration, double delay, int options, const std::function<void()>& changes,
                        Completion completion = {}, QObject* context = nullptr);

    // The older begin/commit form with a did-stop callback that gets the name.
    static void beginAnimations(const QString& name);
    static void setAnimationDuration(double seconds);
    static void setAnimationDelay(double seconds);
    static void setAnimationDidStop(std::function<void(const QString& name, bool finished)> fn,
                                    QObject* context = nullptr);
    static void commitAnimations();

    // Animations started and not yet completed.
    static int runningCount();
};

} // namespace axp
