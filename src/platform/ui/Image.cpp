#include "platform/ui/Image.h"
#include "platform/ui/ImageTesting.h"
#include "platform/Sandbox.h"
#include "platform/ui/Screen.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <atomic>
#include <cmath>
#include <mutex>
#include <optional>

namespace axp {

namespace {
QStringList& searchFolders() {
    static QStringList folders;
    return folders;
}

// Decoded pictures by file. Keys, cells and bars name the same few pictures again and again
// (a keyboard alone draws its key backgrounds dozens of times): asking the file system
// whether a file changed costs far less than decoding it anew. A file written again (a
// downloaded picture) has another time or size and is decoded afresh.
class DecodedPictures {
public:
    std::optional<Image> find(const QString& path, const QFileInfo& info) {
        std::lock_guard<std::mutex> lk(m_);
        auto it = byPath_.constFind(path);
        if (it == byPath_.constEnd() || it->modified != info.lastModified() || it->size != info.size())
            return std::nullopt;
        return it->image;
    }
    void insert(const QString& path, const QFileInfo& info, const Image& image) {
        std::lock_guard<std::mutex> lk(m_);
        const qint64 bytes = image.pixels().sizeInBytes();
        if (bytes > kLimit / 4) return; // a large picture is shown once, not repeated
        if (auto it = byPath_.find(path); it != byPath_.end()) {
            bytes_ -= it->image.pixels().sizeInBytes();
            byPath_.erase(it);
        }
        if (bytes_ + bytes > kLimit) {
            byPath_.clear();
            bytes_ = 0;
        }
        byPath_.insert(path, Entry{info.lastModified(), info.size(), image});
        bytes_ += bytes;
    }

    void clear() {
        std::lock_guard<std::mutex> lk(m_);
        byPath_.clear();
        bytes_ = 0;
    }

    // Forgets the large pictures that nothing shows any more (the cache holds their only
    // copy); returns the bytes given back. Small ones stay for the next page that shows them.
    qint64 dropUnshown() {
        std::lock_guard<std::mutex> lk(m_);
        qint64 freed = 0;
        for (auto it = byPath_.begin(); it != byPath_.end();) {
            const QImage& pixels = it->image.pixels();
            if (pixels.sizeInBytes() < kKeptUnshown || !pixels.isDetached()) {
                ++it;
                continue;
            }
            freed += pixels.sizeInBytes();
            it = byPath_.erase(it);
        }
        bytes_ -= freed;
        return freed;
    }

private:
    static constexpr qint64 kLimit = 8 << 20;
    // Pictures below this size stay decoded while unshown (icons, buttons' pictures).
    static constexpr qint64 kKeptUnshown = 64 << 10;
    struct Entry {
        QDateTime modified;
        qint64 size = 0;
        Image image;
    };
    std::mutex m_;
    QHash<QString, Entry> byPath_;
    qint64 bytes_ = 0;
};

DecodedPictures& decodedPictures() {
    static DecodedPictures cache;
    return cache;
}

std::function<void(const QString&)>& pictureDecodeObserver() {
    static std::function<void(const QString&)> observer;
    return observer;
}
void notePictureDecoded(const QString& file) {
    if (const auto& observer = pictureDecodeObserver()) observer(file);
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
        const QFileInfo info(c);
        if (!info.isFile()) continue;
        if (std::optional<Image> known = decodedPictures().find(c, info)) return *known;
        QImage img(c);
        notePictureDecoded(c);
        if (!img.isNull()) {
            const bool is2x = c.contains(QLatin1String("@2x."));
            Image decoded(img.convertToFormat(QImage::Format_ARGB32_Premultiplied), is2x ? 2.0 : 1.0);
            decodedPictures().insert(c, info, decoded);
            return decoded;
        }
    }
    // Pictures the project draws itself ship as SVG sources: rendered at the
    // screen's scale, with the document's size in points.
    QString svgBase = base;
    if (named2x) svgBase.chop(3);
    const QFileInfo svgInfo(svgBase + QStringLiteral(".svg"));
    if (svgInfo.isFile()) {
        const qreal s = std::max<qreal>(1.0, Screen::main().scale());
        // Rendered once for each scale.
        const QString key = svgInfo.filePath() + QLatin1Char('@') + QString::number(s);
        if (std::optional<Image> known = decodedPictures().find(key, svgInfo)) return *known;
        QSvgRenderer svg(svgInfo.filePath());
        notePictureDecoded(svgInfo.filePath());
        if (svg.isValid()) {
            const QSize pt = svg.defaultSize();
            QImage img(std::max(1, int(std::lround(pt.width() * s))), std::max(1, int(std::lround(pt.height() * s))),
                       QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            svg.render(&p);
            p.end();
            Image rendered(img, s);
            decodedPictures().insert(key, svgInfo, rendered);
            return rendered;
        }
    }
    return {};
}

void Image::setSearchFolders(const QStringList& folders) { searchFolders() = folders; }

qint64 Image::releaseUnshownPictures() { return decodedPictures().dropUnshown(); }

void ImageTesting::setDecodeObserver(std::function<void(const QString& file)> observer) {
    pictureDecodeObserver() = std::move(observer);
}

void ImageTesting::forgetDecoded() { decodedPictures().clear(); }

void Image::releaseUnshownPicturesLater() {
    static std::atomic<bool> asked{false};
    if (asked.exchange(true) || !QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            asked = false;
            releaseUnshownPictures();
        },
        Qt::QueuedConnection);
}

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
