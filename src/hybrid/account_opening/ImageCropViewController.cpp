#include "hybrid/account_opening/ImageCropViewController.h"

#include "platform/ui/Image.h"

#include <QTransform>

namespace ax {

namespace {
constexpr qreal kToolbar = 70;

axp::Button* toolButton(const QString& image, const QString& fallback, const axp::Rect& frame, axp::View* bar)
{
    auto* b = new axp::Button(axp::ButtonType::Custom, frame, bar);
    const axp::Image picture = axp::Image::named(image);
    if (!picture.isNull())
        b->setImage(picture);
    else
        b->setTitle(fallback);
    b->setObjectName(fallback);
    return b;
}
} // namespace

ImageCropViewController::ImageCropViewController(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::white);
    imageView_ = new axp::ImageView(axp::Rect(), this);
    imageView_->setContentMode(axp::ContentMode::ScaleAspectFit);
    auto* bar = new axp::View(axp::Rect(0, height() - kToolbar, width(), kToolbar), this);
    bar->setBackgroundColor(QColor(0xf4, 0xf4, 0xf4));
    const qreal y = (kToolbar - 44) / 2;
    cancel_ = toolButton(QStringLiteral("xx.png"), QStringLiteral("取消"), axp::Rect(16, y, 44, 44), bar);
    ok_ = toolButton(QStringLiteral("ok.png"), QStringLiteral("确定"), axp::Rect(width() / 2 - 22, y, 44, 44), bar);
    right_ = toolButton(QStringLiteral("right.png"), QStringLiteral("右转"), axp::Rect(width() - 60, y, 44, 44), bar);
    cancel_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { cancel(); }, this);
    ok_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { ok(); }, this);
    right_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { right(); }, this);
}

void ImageCropViewController::show(const QImage& image, ImageCropViewControllerDelegate* delegate)
{
    delegate_ = delegate;
    image_ = image;
    fit();
}

void ImageCropViewController::fit()
{
    const qreal areaW = width(), areaH = height() - kToolbar - 20;
    const qreal iw = image_.width(), ih = image_.height();
    qreal w = iw, h = ih;
    if (iw > areaW || ih > areaH) {
        const qreal k = std::min(areaW / std::max<qreal>(1, iw), areaH / std::max<qreal>(1, ih));
        w = iw * k;
        h = ih * k;
    }
    // The shown picture is drawn from a copy near the screen's pixels, not the camera's.
    const QImage shown = image_.scaled(QSize(int(w * 2), int(h * 2)), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imageView_->setImage(axp::Image(shown, 2));
    imageView_->setFrame(axp::Rect((areaW - w) / 2, (areaH - h) / 2 + 20, w, h));
}

void ImageCropViewController::rotateImage(int orientation)
{
    QTransform t;
    switch (orientation) {
    case 0: return;
    case 1: t.rotate(180); break;
    case 2: t.rotate(-90); break;
    case 3: t.rotate(90); break;
    case 4: image_ = image_.mirrored(true, false); fit(); return;
    case 5: image_ = image_.mirrored(true, false).transformed(QTransform().rotate(180)); fit(); return;
    case 6: image_ = image_.mirrored(true, false).transformed(QTransform().rotate(-90)); fit(); return;
    case 7: image_ = image_.mirrored(true, false).transformed(QTransform().rotate(90)); fit(); return;
    default: return;
    }
    image_ = image_.transformed(t);
    fit();
}

void ImageCropViewController::ok()
{
    if (auto* d = delegate_.get())
        d->didFinishViewController(this, image_);
}

void ImageCropViewController::cancel()
{
    if (auto* d = delegate_.get())
        d->didCancelViewController(this);
}

} // namespace ax
