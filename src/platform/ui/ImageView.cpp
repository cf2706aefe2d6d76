#include "platform/ui/ImageView.h"

#include <QPainter>

namespace axp {

ImageView::ImageView(const Rect& frame, View* superview) : View(frame, superview) { setUserInteractionEnabled(false); }

ImageView::ImageView(const Image& image, View* superview) : ImageView(Rect(Point(0, 0), image.size()), superview) {
    image_ = image;
}

namespace {
// A large picture that this view let go of may be held by nothing but the decoded pictures.
void letGo(const Image& img) {
    if (img.pixels().sizeInBytes() >= (64 << 10)) Image::releaseUnshownPicturesLater();
}
} // namespace

ImageView::~ImageView() {
    letGo(image_);
    letGo(highlightedImage_);
}

void ImageView::setImage(const Image& img) {
    if (!(img == image_)) letGo(image_);
    image_ = img;
    update();
}
void ImageView::setHighlightedImage(const Image& img) {
    highlightedImage_ = img;
    update();
}
void ImageView::setHighlighted(bool h) {
    highlighted_ = h;
    update();
}
void ImageView::setContentMode(ContentMode m) {
    mode_ = m;
    update();
}

void ImageView::drawRect(QPainter& p, const Rect& r) {
    const Image& img = highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
    if (img.isNull()) return;
    const Size s = img.size();
    Rect target = r;
    if (mode_ == ContentMode::Center) {
        target = Rect(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2, s.width(), s.height());
    } else if (mode_ == ContentMode::ScaleAspectFit || mode_ == ContentMode::ScaleAspectFill) {
        const qreal kx = r.width() / s.width(), ky = r.height() / s.height();
        const qreal k = mode_ == ContentMode::ScaleAspectFit ? std::min(kx, ky) : std::max(kx, ky);
        const Size t(s.width() * k, s.height() * k);
        target = Rect(r.center().x() - t.width() / 2, r.center().y() - t.height() / 2, t.width(), t.height());
    }
    p.save();
    p.setClipRect(r);
    img.drawInRect(p, target);
    p.restore();
}

} // namespace axp
