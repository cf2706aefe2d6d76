#pragma once
// Images with a point size: pixels over scale, chosen by the "@2x" convention.
// A null image (missing file) has size 0 and draws nothing.
#include "platform/ui/Geometry.h"
#include <QColor>
#include <QImage>
#include <QString>

class QPainter;

namespace axp {

class Image {
public:
    Image() = default;
    Image(QImage pixels, qreal scale);

    // Loads `path`; with a screen scale above 1 a "name@2x.ext" sibling wins, and
    // a missing extension means ".png". A path ending in "@2x" has scale 2.
    static Image fromFile(const QString& path);
    // Looks `name` up by its last path component in the registered folders, then
    // in the bundle folder (see Sandbox).
    static Image named(const QString& name);
    // Folders searched by named() before the bundle, first match wins.
    static void setSearchFolders(const QStringList& folders);
    // Decoded pictures are kept for the next page that shows them; a large one (64 KB or
    // more) only while something still holds it. Gives back the large ones nothing holds
    // (the bytes released); the later form does it once the event loop turns, as a view that
    // showed one is deleted.
    static qint64 releaseUnshownPictures();
    static void releaseUnshownPicturesLater();
    static Image withColor(const QColor& color, const Size& size);

    bool isNull() const { return pixels_.isNull(); }
    Size size() const; // points
    qreal scale() const { return scale_; }
    const QImage& pixels() const { return pixels_; }

    // A copy drawn as nine slices: the caps keep their size, the middle stretches.
    Image resizable(const EdgeInsets& capInsets) const;
    Image stretchable(int leftCapWidth, int topCapHeight) const;
    const EdgeInsets& capInsets() const { return caps_; }
    bool isResizable() const { return resizable_; }
    // The same image darkened (highlighted buttons).
    Image darkened() const;

    void drawInRect(QPainter& p, const Rect& rect) const;
    void drawAtPoint(QPainter& p, const Point& at) const { drawInRect(p, Rect(at, size())); }

    bool operator==(const Image& o) const { return pixels_.cacheKey() == o.pixels_.cacheKey() && scale_ == o.scale_; }

private:
    QImage pixels_;
    qreal scale_ = 1.0;
    EdgeInsets caps_;
    bool resizable_ = false;
};

} // namespace axp
