#pragma once
// Pictures of views: a view and its subviews rendered into an image at a pixel
// scale (the screen's by default), for screenshots and the swipe-back backdrop.
#include "platform/ui/Image.h"
#include <QImage>
#include <QString>

namespace axp {

class View;

// Lays the subtree out first. The image's device pixel ratio is the scale.
QImage renderToImage(View* view, qreal scale = 0);
// The same as an Image (points = the view's size).
Image imageFromView(View* view, qreal scale = 0);
// Writes a PNG; returns whether it was written.
bool savePng(View* view, const QString& path, qreal scale = 0);

} // namespace axp
