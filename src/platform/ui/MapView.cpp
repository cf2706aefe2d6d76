#include "platform/ui/MapView.h"

#include "platform/ui/Text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace axp {

namespace {
constexpr qreal kPinWidth = 18;
constexpr qreal kPinHeight = 30;
constexpr qreal kCalloutHeight = 46;
constexpr qreal kCalloutGap = 4;

QColor pinColour(PinColor c)
{
    switch (c) {
    case PinColor::Green: return QColor(0x2E, 0xA0, 0x43);
    case PinColor::Purple: return QColor(0x8E, 0x44, 0xAD);
    case PinColor::Red: break;
    }
    return QColor(0xD9, 0x2C, 0x36);
}

qreal calloutWidth(const Annotation* a)
{
    if (!a)
        return 0;
    const qreal t = QFontMetricsF(Font::boldSystemFont(15)).horizontalAdvance(a->title());
    const qreal s = QFontMetricsF(Font::systemFont(12)).horizontalAdvance(a->subtitle());
    return std::clamp(std::max(t, s) + 20, qreal(80), qreal(300));
}
} // namespace

// --- pin ---------------------------------------------------------------------------------

PinAnnotationView::PinAnnotationView(Annotation* annotation, const QString& reuseIdentifier)
    : View(Rect(0, 0, kPinWidth, kPinHeight)), annotation_(annotation), reuseId_(reuseIdentifier)
{
    setBackgroundColor(Qt::transparent);
}

void PinAnnotationView::setSelected(bool on)
{
    selected_ = on && callout_;
    if (superview())
        superview()->setNeedsLayout();
    setNeedsDisplay();
}

void PinAnnotationView::drawRect(QPainter& p, const Rect&)
{
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = width();
    const qreal cx = w / 2;
    const qreal pinTop = height() - kPinHeight;
    if (selected_ && annotation_) {
        const qreal cw = calloutWidth(annotation_);
        const QRectF box((w - cw) / 2, 0, cw, kCalloutHeight - 8);
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        QPolygonF tail({QPointF(cx - 7, box.bottom()), QPointF(cx + 7, box.bottom()), QPointF(cx, box.bottom() + 8)});
        path.addPolygon(tail);
        p.setPen(QPen(QColor(0, 0, 0, 90), 0.5));
        p.setBrush(Qt::white);
        p.drawPath(path.simplified());
        p.setPen(Qt::black);
        p.setFont(Font::boldSystemFont(15));
        p.drawText(box.adjusted(10, 3, -10, -18), Qt::AlignLeft | Qt::AlignVCenter, annotation_->title());
        p.setPen(QColor(0x5B, 0x5B, 0x5B));
        p.setFont(Font::systemFont(12));
        const QString sub = QFontMetricsF(Font::systemFont(12)).elidedText(annotation_->subtitle(), Qt::ElideRight, cw - 20);
        p.drawText(box.adjusted(10, 20, -10, -2), Qt::AlignLeft | Qt::AlignVCenter, sub);
    }
    // The needle, then the head.
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    p.drawLine(QPointF(cx, pinTop + 14), QPointF(cx, height()));
    p.setPen(QPen(pinColour(color_).darker(130), 1));
    p.setBrush(pinColour(color_));
    p.drawEllipse(QPointF(cx, pinTop + 8), 7, 7);
}

// --- map -----------------------------------------------------------------------------------

MapView::MapView(const Rect& frame, View* superview) : View(frame, superview)
{
    setBackgroundColor(QColor(0xF2, 0xEF, 0xE6));
    setClipsToBounds(true);
    region_.span = {1, 1};
}

MapView::~MapView() = default;

void MapView::setRegion(const CoordinateRegion& region, bool)
{
    region_ = region;
    if (region_.span.latitudeDelta <= 0)
        region_.span.latitudeDelta = 1e-6;
    if (region_.span.longitudeDelta <= 0)
        region_.span.longitudeDelta = 1e-6;
    setNeedsLayout();
    setNeedsDisplay();
}

void MapView::addAnnotation(std::unique_ptr<Annotation> annotation)
{
    if (!annotation)
        return;
    Placed p;
    p.annotation = std::move(annotation);
    if (MapViewDelegate* d = delegate_.get())
        p.view = d->mapViewViewForAnnotation(this, p.annotation.get());
    if (p.view) {
        p.view->setAnnotation(p.annotation.get());
        addSubview(p.view);
    }
    placed_.push_back(std::move(p));
    setNeedsLayout();
}

std::vector<Annotation*> MapView::annotations() const
{
    std::vector<Annotation*> out;
    for (const Placed& p : placed_)
        out.push_back(p.annotation.get());
    return out;
}

PinAnnotationView* MapView::viewForAnnotation(const Annotation* annotation) const
{
    for (const Placed& p : placed_)
        if (p.annotation.get() == annotation)
            return p.view;
    return nullptr;
}

PinAnnotationView* MapView::dequeueReusableAnnotationViewWithIdentifier(const QString& identifier)
{
    for (PinAnnotationView* v : subviewsOfType<PinAnnotationView>()) {
        bool used = false;
        for (const Placed& p : placed_)
            used = used || p.view == v;
        if (!used && v->reuseIdentifier() == identifier)
            return v;
    }
    return nullptr;
}

void MapView::selectAnnotation(const Annotation* annotation, bool)
{
    for (const Placed& p : placed_)
        if (p.view)
            p.view->setSelected(p.annotation.get() == annotation);
}

Point MapView::pointForCoordinate(const Coordinate& c) const
{
    const double x = (c.longitude - region_.center.longitude) / region_.span.longitudeDelta;
    const double y = (region_.center.latitude - c.latitude) / region_.span.latitudeDelta;
    return Point(width() / 2 + x * width(), height() / 2 + y * height());
}

void MapView::layoutSubviews()
{
    for (const Placed& p : placed_) {
        if (!p.view)
            continue;
        const Point tip = pointForCoordinate(p.annotation->coordinate());
        const bool callout = p.view->isSelected();
        const qreal w = callout ? std::max(kPinWidth, calloutWidth(p.annotation.get())) : kPinWidth;
        const qreal h = kPinHeight + (callout ? kCalloutHeight + kCalloutGap : 0);
        p.view->setFrame(Rect(tip.x() - w / 2, tip.y() - h, w, h));
    }
}

void MapView::drawRect(QPainter& p, const Rect&)
{
    // The region's grid: a line every tenth of the span, the centre lines darker.
    p.setPen(QPen(QColor(0xD6, 0xD0, 0xC2), 1));
    for (int i = 1; i < 10; ++i) {
        const qreal x = width() * i / 10, y = height() * i / 10;
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
        p.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    p.setPen(QPen(QColor(0xB8, 0xB0, 0x9C), 1));
    p.drawLine(QPointF(width() / 2, 0), QPointF(width() / 2, height()));
    p.drawLine(QPointF(0, height() / 2), QPointF(width(), height() / 2));
    p.setPen(QColor(0x8A, 0x84, 0x74));
    p.setFont(Font::systemFont(10));
    p.drawText(QRectF(6, height() - 18, width() - 12, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("%1, %2").arg(region_.center.latitude, 0, 'f', 4).arg(region_.center.longitude, 0, 'f', 4));
}

void MapView::touchesEnded(const TouchSet& touches)
{
    // A tap on a pin shows its callout; anywhere else hides every callout.
    if (touches.isEmpty())
        return;
    const Point at = touches.first().locationInView(this);
    const Annotation* hit = nullptr;
    for (const Placed& pl : placed_)
        if (pl.view && pl.view->isEnabled() && pl.view->frame().contains(at))
            hit = pl.annotation.get();
    selectAnnotation(hit);
}

} // namespace axp
