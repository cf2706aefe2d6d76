#pragma once
// A road as a table of steps: each step acts (nothing on the first screen), waits until
// the screen shows its texts and its condition holds, and saves a screenshot named after
// it, so a failed step leaves the picture of where the road stopped.
#include "uidriver/UiDriver.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace axtest {

struct RoadStep {
    const char* shot;
    std::function<bool()> act;
    std::vector<const char*> shows;
    std::function<bool()> holds;
};

// Walks `road` with the fixture's driver and its wait on the virtual clock; the first step
// that fails ends the walk, naming the step, what the screen shows, `context` (when given)
// and the screenshot.
inline ::testing::AssertionResult walkRoad(axtest::UiDriver& driver, const std::function<bool(const std::function<bool()>&)>& waitFor,
                                           const std::vector<RoadStep>& road, const QString& prefix,
                                           const std::function<QString()>& context = {})
{
    auto why = [&](const RoadStep& step, const char* what) {
        QString text = QStringLiteral("step %1 %2: %3").arg(QString::fromUtf8(step.shot), QString::fromUtf8(what),
                                                             driver.visibleTexts().join(QLatin1Char('|')));
        if (context)
            text += QLatin1Char('\n') + context();
        return text;
    };
    for (const RoadStep& step : road) {
        if (step.act && !step.act())
            return ::testing::AssertionFailure() << why(step, "could not act").toStdString();
        const bool ok = waitFor([&] {
            const QStringList texts = driver.visibleTexts();
            for (const char* t : step.shows)
                if (!texts.contains(QString::fromUtf8(t)))
                    return false;
            return !step.holds || step.holds();
        });
        const QString shot = driver.record(prefix + QString::fromUtf8(step.shot));
        if (!ok)
            return ::testing::AssertionFailure() << why(step, "never showed").toStdString() << "\n" << shot.toStdString();
    }
    return ::testing::AssertionSuccess();
}

} // namespace axtest
