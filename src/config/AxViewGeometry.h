#pragma once
// The layout text of the custom keyboards: "x,y,w,h" in points of a 320-point
// wide design, x and w scaled to the page width. The view side
// (setFrameWithString on a view, the geometry accessors) belongs to the UI layer,
// which calls this with AxPageWidth.
#include <QRectF>
#include <QString>

namespace ax {

// Parts read as decimal numbers (single precision); a missing part counts as 0.
QRectF frameFromFrameString(const QString& text, double pageWidth);

} // namespace ax
