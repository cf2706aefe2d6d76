#include "widgets/button/AxLinkWidgets.h"
#include "config/AxConfigrationHelpers.h"

#include <QPainter>

namespace ax {

AxLinkWidgets::AxLinkWidgets(const axp::Rect& frame, const QString& title, double fontsize, axp::View* superview)
    : axp::Button(frame, superview) {
    setTitle(title);
    setTitleColor(Qt::blue, axp::ControlStateNormal);
    setTitleColor(QColor::fromRgbF(0.5, 0, 0, 1), axp::ControlStateSelected);
    setContentVerticalAlignment(axp::ContentVerticalAlignment::Center);
    titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(fontsize));
    addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { TouchUpInside(); }, this);
}

void AxLinkWidgets::setLinkTitle(const QString& title) {
    if (!title.isNull()) setTitle(title, axp::ControlStateNormal);
}

void AxLinkWidgets::setLinkTitleColor(const QColor& color) {
    if (color.isValid()) setTitleColor(color, axp::ControlStateNormal);
}

void AxLinkWidgets::TouchUpInside() {
    if (auto* d = linkdelegate()) d->TouchUpInside();
}

void AxUnderlineButton::drawRect(QPainter& p, const axp::Rect& rect) {
    axp::Button::drawRect(p, rect);
    const axp::Label* label = titleLabel();
    const axp::Rect f = label->frame();
    const qreal y = f.bottom() + axp::Font::descender(label->font()) + 1;
    p.save();
    p.setPen(QPen(label->textColor(), 1));
    p.drawLine(QPointF(f.left(), y), QPointF(f.right(), y));
    p.restore();
}

} // namespace ax
