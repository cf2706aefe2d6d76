#include "platform/ui/Switch.h"

#include <QPainter>

namespace axp {

Switch::Switch(const Rect& frame, View* superview) : Control(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    addTarget(ControlEventTouchUpInside, [this](Control*) {
        on_ = !on_;
        update();
        sendActionsForControlEvents(ControlEventValueChanged);
    });
}

void Switch::setOn(bool on, bool)
{
    on_ = on;
    update();
}

void Switch::drawRect(QPainter& p, const Rect&)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal h = std::min<qreal>(height(), 31), w = std::min<qreal>(width(), 51);
    const QRectF track((width() - w) / 2, (height() - h) / 2, w, h);
    p.setPen(QPen(on_ ? tint_ : QColor(0xE0, 0xE0, 0xE0), 1));
    p.setBrush(on_ ? tint_ : QColor(0xFA, 0xFA, 0xFA));
    p.drawRoundedRect(track, h / 2, h / 2);
    const qreal d = h - 4;
    const QRectF knob(on_ ? track.right() - d - 2 : track.left() + 2, track.top() + 2, d, d);
    p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}

} // namespace axp
