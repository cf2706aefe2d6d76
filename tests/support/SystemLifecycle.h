#pragma once
// The application sent away and back the way the window system does it: the window is
// minimised and restored through Qt, and the application (which follows Qt's state and
// the window) raises the lifecycle events for its delegate. Virtual time passes in
// between, awake or with the machine asleep.
#include "platform/Clock.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

namespace axtest {

inline void serveQt()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
}

// Minimises `window`: the application resigns active and enters the background.
inline void minimiseWindow(QWidget* window)
{
    window->showMinimized();
    serveQt();
}

// Restores `window`: the application enters the foreground and becomes active.
inline void restoreWindow(QWidget* window)
{
    window->showNormal();
    serveQt();
}

// Away for `ms`: the machine stays awake (the clock advances) or sleeps (the monotonic
// clock stops, the time since boot and the wall clock go on).
enum class Away { Awake, Asleep };
inline void awayFor(QWidget* window, axp::VirtualClock& clock, axp::Millis ms, Away how = Away::Awake)
{
    minimiseWindow(window);
    if (how == Away::Awake)
        clock.advance(ms);
    else
        clock.suspend(ms);
    restoreWindow(window);
}

// Qt reports another application state (another program in front, the screen locked).
inline void qtApplicationState(Qt::ApplicationState state)
{
    emit qGuiApp->applicationStateChanged(state);
    serveQt();
}

} // namespace axtest
