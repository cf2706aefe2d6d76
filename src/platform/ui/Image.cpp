#include "platform/ui/Image.h"
#include "platform/Sandbox.h"
#include "platform/ui/Screen.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace axp {

namespace {
QStringList& searchFolders() {
    static QStringList folders;
    return folders;
}
} // namespace

Image::Image(QImage pixels, qreal scale) : pixels_(std::move(pixels)), scale_(scale > 0 ? scale : 1.0) {}

Image Image::fromFile(const QString& path) {
    if (path.isEmpty()) return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    static const QStringList kTypes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                       QStringLiteral("gif"), QStringLiteral("bmp")};
    const bool typed = kTypes.contains(suffix);
    const QString base = typed ? path.left(path.size() - suffix.size() - 1) : path;
    const QString ext = typed ? QFileInfo(path).suffix() : QStringLiteral("png");
    const bool named2x = base.endsWith(QLatin1String("@2x"));
    QStringList candidates;
    if (!named2x && Screen::main().scale() > 1.1) candidates << base + QStringLiteral("@2x.") + ext;
    candidates << base + QLatin1Char('.') + ext;
    for (const QString& c : candidates) {
        QImage img(c);
        if (!img.isNull()) {
            const bool is2x = c.contains(QLatin1String("@2x."));
            return Image(img.convertToFormat(QImage::Format_ARGB32_Premultiplied), is2x ? 2.0 : 1.0);
        }
    }
    // Pictures the project draws itself ship as SVG sources: rendered at the
    // screen's scale, with the document's size in points.
    QString svgBase = base;
    if (named2x) svgBase.chop(3);
    if (QFileInfo(svgBase + QStringLiteral(".svg")).isFile()) {
        QSvgRenderer svg(svgBase + QStringLiteral(".svg"));
        if (svg.isValid()) {
            const qreal s = std::max<qreal>(1.0, Screen::main().scale());
            const QSize pt = svg.defaultSize();
            QImage img(std::max(1, int(std::lround(pt.width() * s))), std::max(1, int(std::lround(pt.height() * s))),
                       QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            svg.render(&p);
            p.end();
            return Image(img, s);
        }
    }
    return {};
}

void Image::setSearchFolders(const QStringList& folders) { searchFolders() = folders; }

Image Image::named(const QString& name) {
    if (name.isEmpty()) return {};
    const QString last = QFileInfo(name).fileName();
    QStringList folders = searchFolders();
    if (Sandbox::isSetUp()) folders << Sandbox::bundleDir();
    for (const QString& folder : folders) {
        Image img = fromFile(QDir(folder).filePath(last));
        if (!img.isNull()) return img;
    }
    return {};
}

Image Image::withColor(const QColor& color, const Size& size) {
    const qreal s = Screen::main().scale();
    QImage img(std::max(1, int(size.width() * s)), std::max(1, int(size.height() * s)),
               QImage::Format_ARGB32_Premultiplied);
    img.fill(color);
    return Image(img, s);
}

Size Image::size() const {
    if (isNull()) return Size(0, 0);
    return Size(pixels_.width() / scale_, pixels_.height() / scale_);
}

Image Image::resizable(const EdgeInsets& capInsets) const {
    Image copy = *this;
    copy.caps_ = capInsets;
    copy.resizable_ = true;
    return copy;
}

Image Image::stretchable(int leftCapWidth, int topCapHeight) const {
    // The legacy form stretches a one-point middle strip.
    const Size s = size();
    EdgeInsets e{qreal(topCapHeight), qreal(leftCapWidth),
                 topCapHeight > 0 ? s.height() - topCapHeight - 1 : 0,
                 leftCapWidth > 0 ? s.width() - leftCapWidth - 1 : 0};
    return resizable(e);
}

Image Image::darkened() const {
    if (isNull()) return *this;
    QImage img = pixels_;
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.fillRect(img.rect(), QColor(0, 0, 0, 100));
    p.end();
    Image out(img, scale_);
    out.caps_ = caps_;
    out.resizable_ = resizable_;
    return out;
}

void Image::drawInRect(QPainter& p, const Rect& rect) const {
    if (isNull() || rect.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!resizable_) {
        p.drawImage(rect, pixels_);
        p.restore();
        return;
    }
    // Nine slices: source edges in pixels, target edges in points.
    const qreal s = scale_;
    const qreal sx[4] = {0, caps_.left * s, pixels_.width() - caps_.right * s, qreal(pixels_.width())};
    const qreal sy[4] = {0, caps_.top * s, pixels_.height() - caps_.bottom * s, qreal(pixels_.height())};
    const qreal tx[4] = {rect.left(), rect.left() + caps_.left, rect.right() - caps_.right, rect.right()};
    const qreal ty[4] = {rect.top(), rect.top() + caps_.top, rect.bottom() - caps_.bottom, rect.bottom()};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            QRectF src(QPointF(sx[i], sy[j]), QPointF(sx[i + 1], sy[j + 1]));
            QRectF dst(QPointF(tx[i], ty[j]), QPointF(tx[i + 1], ty[j + 1]));
            if (src.width() <= 0 || src.height() <= 0 || dst.width() <= 0 || dst.height() <= 0) continue;
            p.drawImage(dst, pixels_, src);
        }
    p.restore();
}

} // namespace axp
