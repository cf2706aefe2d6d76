#include "platform/ui/LayerTransform.h"

#include <QPainter>

namespace axp {

QTransform projectedLayerTransform(const QMatrix4x4& m, const Rect& frame) {
    const qreal cx = frame.width() / 2, cy = frame.height() / 2;
    // Local point -> about the anchor -> through the layer matrix -> back, then into the superview.
    return QTransform::fromTranslate(-cx, -cy) * m.toTransform() *
           QTransform::fromTranslate(frame.x() + cx, frame.y() + cy);
}

void drawLayerTransformed(QPainter& p, const Image& picture, const Rect& frame, const QMatrix4x4& m) {
    if (picture.isNull()) return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(projectedLayerTransform(m, frame), true);
    picture.drawInRect(p, Rect(Point(0, 0), frame.size()));
    p.restore();
}

} // namespace axp
