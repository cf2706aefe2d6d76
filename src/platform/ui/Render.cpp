#include "platform/ui/Render.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <cmath>

namespace axp {

QImage renderToImage(View* view, qreal scale) {
    if (!view) return {};
    if (scale <= 0) scale = Screen::main().scale();
    view->layoutIfNeeded();
    const int w = std::max(1, int(std::ceil(view->width() * scale)));
    const int h = std::max(1, int(std::ceil(view->height() * scale)));
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(scale);
    img.fill(Qt::transparent);
    QPainter p(&img);
    view->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
    p.end();
    return img;
}

Image imageFromView(View* view, qreal scale) {
    if (scale <= 0) scale = Screen::main().scale();
    QImage img = renderToImage(view, scale);
    img.setDevicePixelRatio(1);
    return Image(img, scale);
}

bool savePng(View* view, const QString& path, qreal scale) {
    const QImage img = renderToImage(view, scale);
    if (img.isNull()) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return img.save(path, "PNG");
}

} // namespace axp
