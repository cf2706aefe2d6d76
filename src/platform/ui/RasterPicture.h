#pragma once
// The picture a painter draws in, where a drawing may write its pixels itself.
#include <QImage>
#include <QPainter>

namespace axp {

// The raster image of 32-bit premultiplied (or opaque) pixels the painter draws in, drawn over
// (source over, at full opacity) through a transform without rotation, shear or mirroring;
// null otherwise. Its rows are the painter's own: written as it stands, with nothing held back.
QImage* rasterPictureOf(QPainter& p);

} // namespace axp
