#include "platform/ui/ActivityIndicatorView.h"

#include <QPainter>
#include <cmath>

namespace axp {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorViewStyle style, View* superview)
    : View(Rect(), superview), style_(style) {
    setActivityIndicatorViewStyle(style);
    setUserInteractionEnabled(false);
    setHidden(true);
}

void ActivityIndicatorView::setActivityIndicatorViewStyle(ActivityIndicatorViewStyle s) {
    style_ = s;
    const qreal side = s == ActivityIndicatorViewStyle::WhiteLarge ? 37 : 20;
    setFrame(Rect(frame().topLeft(), Size(side, side)));
    color_ = s == ActivityIndicatorViewStyle::Gray ? QColor(0x80, 0x80, 0x80) : QColor(Qt::white);
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool on) {
    hidesWhenStopped_ = on;
    if (!animating_) setHidden(on);
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::drawRect(QPainter& p, const Rect&) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal r = std::min(width(), height()) / 2;
    const QPointF c(width() / 2, height() / 2);
    for (int i = 0; i < 12; ++i) {
        QColor col = color_;
        col.setAlphaF(0.25 + 0.75 * i / 11.0);
        p.setPen(QPen(col, r / 4.5, Qt::SolidLine, Qt::RoundCap));
        const double a = i * M_PI / 6;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.45, c + QPointF(std::cos(a), std::sin(a)) * r * 0.9);
    }
}

} // namespace axp
