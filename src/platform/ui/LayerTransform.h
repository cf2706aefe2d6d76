#pragma once
// 3D layer transforms as the pages give them (the platform's 4 x 4 layer
// matrices, perspective in the entry of row 3, column 4, which is m(3, 2) of a
// QMatrix4x4), turned about the layer's centre and drawn flat: the picture of a
// view is painted through the projective 2D transform that the 3D one makes of
// the plane z = 0.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <QMatrix4x4>
#include <QTransform>

namespace axp {

// The 2D projective mapping of a layer of `frame` (in its superview) under `m`,
// anchored at the frame's centre: local layer points map to superview points.
QTransform projectedLayerTransform(const QMatrix4x4& m, const Rect& frame);

// Paints `picture` (of a layer of `frame`) through `m`.
void drawLayerTransformed(QPainter& p, const Image& picture, const Rect& frame, const QMatrix4x4& m);

} // namespace axp
