#pragma once
// A mouse drag in a web view's engine, as a hand makes it: the button pressed at `from`,
// held over a few steps to `to`, released; the engine's answers pumped between.
#include "support/Pump.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace axtest {

inline void dragInWebEngine(QWidget* target, QPoint from, QPoint to, int steps = 8)
{
    auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &e);
        pumpEvents(nullptr, 30);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int i = 1; i <= steps; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / steps, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    pumpEvents(nullptr, 200);
}

} // namespace axtest
