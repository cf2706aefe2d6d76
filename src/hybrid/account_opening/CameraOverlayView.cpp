#include "hybrid/account_opening/CameraOverlayView.h"

#include "platform/Timer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTransform>

#include <cmath>

namespace ax {

namespace {
const QString kCardHint = QStringLiteral("请确保身份证边框完整、字迹清晰");
constexpr int kBand = 10001, kPrompt = 10002, kStart = 10003;
// The prompts' band at the top, the text's margin in it and how far down `run` starts it.
constexpr qreal kBandHeight = 115, kPromptMargin = 8, kPromptOffset = 5;

bool isCard(const QString& k) { return k == QLatin1String("front") || k == QLatin1String("back"); }
} // namespace

TouchTextView::TouchTextView(const axp::Rect& frame, axp::View* superview) : axp::ScrollView(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    setShowsHorizontalScrollIndicator(false);
    setAlwaysBounceVertical(true);
    label_ = new axp::Label(axp::Rect(8, 0, frame.width() - 16, frame.height()), this);
    label_->setNumberOfLines(0);
    label_->setFont(axp::Font::systemFont(18));
    label_->setTextColor(Qt::white);
    label_->setTextAlignment(axp::TextAlignment::Left);
    label_->setBackgroundColor(Qt::transparent);
}

void TouchTextView::setText(const QString& text)
{
    label_->setText(text);
    // The whole text, however long, inside a margin of 8: the band shows its top and the
    // finger scrolls on.
    const qreal w = width() - 16;
    const qreal h = std::max(height() - 16, label_->sizeThatFits(axp::Size(w, 100000)).height());
    label_->setFrame(axp::Rect(8, kPromptMargin, w, h));
    setContentSize(axp::Size(width(), h + 16));
}

QString TouchTextView::text() const { return label_->text(); }

void TouchTextView::showIndicators()
{
    indicatorsShown_ = true;
    setShowsVerticalScrollIndicator(true);
}

void TouchTextView::touchesEnded(const axp::TouchSet& touches)
{
    axp::ScrollView::touchesEnded(touches);
    showIndicators();
}

const QStringList& CameraOverlayView::eventArray()
{
    static const QStringList a{QStringLiteral("注意事项"), QStringLiteral("1、保持光线明亮环境安静  2、保持眼镜不要反光"),
                               QStringLiteral("3、大声朗读顶部文字    \t4、保持面部在取景框")};
    return a;
}

CameraOverlayView::CameraOverlayView(const axp::Rect& frame, const QString& picType, axp::View* superview)
    : axp::View(frame, superview), picType_(picType)
{
    setBackgroundColor(QColor(0, 0, 0, 0));
    setUserInteractionEnabled(picType_ == QLatin1String("video"));
    if (picType_ == QLatin1String("video"))
        rebuildVideoViews();
}

void CameraOverlayView::setMsg(const QStringList& prompts)
{
    msg_ = prompts;
    if (picType_ == QLatin1String("video"))
        rebuildVideoViews();
}

void CameraOverlayView::cameraOverlayNextPage()
{
    ++page_;
    flag_ = 0;
    rebuildVideoViews();
    update();
}

void CameraOverlayView::cameraOverlayReTake()
{
    page_ = 0;
    msgIndex_ = 0;
    flag_ = 0;
    rebuildVideoViews();
    update();
}

axp::Rect CameraOverlayView::hintFrame() const { return axp::Rect(width() / 2 - 155, 120, 310, 52); }

axp::Rect CameraOverlayView::cardFrame() const
{
    const qreal W = width(), Hv = height();
    const qreal w = rifImg_ ? 2 * W / 3 : 5 * W / 6;
    const qreal h = rifImg_ ? W : 1.25 * W;
    return axp::Rect(W / 2 - w / 2, Hv / 2 - h / 2, w, h);
}

void CameraOverlayView::rebuildVideoViews()
{
    const qreal W = width();
    const qreal H = axp::Screen::main().bounds().height();
    for (axp::View* v : QList<axp::View*>(subviews()))
        if (v->tag() == kPrompt || v->tag() == kStart || v->tag() == kBand)
            delete v;
    promptView_ = nullptr;
    notesBand_ = nullptr;
    startPrompt_ = nullptr;
    if (page_ >= 2)
        return;
    if (page_ == 0) {
        startPrompt_ = new axp::ImageView(axp::Image::named(QStringLiteral("wqmb_videostart_prompt")), this);
        startPrompt_->setFrame(axp::Rect(W / 2 - 155, std::max<qreal>(130, height() - 10 - 66 - 10), 310, 66));
        startPrompt_->setTag(kStart);
        notesBand_ = new axp::View(axp::Rect(0, std::max<qreal>(180, height() - 10 - 66 - 10 - 66), W, 60), this);
        notesBand_->setTag(kBand);
        notesBand_->setBackgroundColor(QColor(0, 0, 0, 77));
        for (int i = 0; i < 3; ++i) {
            auto* l = new axp::Label(axp::Rect(7, i * 20, W - 14, 20), notesBand_);
            l->setTag(10 + i);
            l->setText(eventArray().at(i));
            l->setFont(axp::Font::systemFont(i == 0 ? 14 : 12));
            l->setTextColor(Qt::white);
        }
    }
    promptView_ = new TouchTextView(axp::Rect(0, 0, W, kBandHeight), this);
    // The band shows whole lines from where `run` puts the text: no half line is left at
    // its bottom edge, right above the hint, as though the hint covered it.
    const qreal line = axp::Font::lineHeight(promptView_->textLabel()->font());
    const qreal lines = line > 0 ? std::floor((kBandHeight + kPromptOffset - kPromptMargin) / line) : 0;
    if (lines >= 1)
        promptView_->setFrame(axp::Rect(0, 0, W, kPromptMargin - kPromptOffset + lines * line));
    promptView_->setTag(kPrompt);
    promptView_->setText(msg_.join(QString()));
    promptView_->setDelegate(this);
    QPointer<CameraOverlayView> self(this);
    QPointer<TouchTextView> shown(promptView_);
    axp::after(400, this, [self, shown] {
        if (self && shown && self->promptView_ == shown)
            self->run();
    });
    (void)H;
}

void CameraOverlayView::run()
{
    if (!promptView_)
        return;
    promptView_->setContentOffset(axp::Point(0, kPromptOffset), false);
    promptView_->showIndicators();
}

void CameraOverlayView::scrollViewDidEndDecelerating(axp::ScrollView* scrolled)
{
    if (promptView_ && scrolled == promptView_)
        promptView_->showIndicators();
}

void CameraOverlayView::drawRect(QPainter& p, const axp::Rect&)
{
    const qreal W = width(), Hv = height();
    p.setRenderHint(QPainter::Antialiasing);
    if (isCard(picType_)) {
        const axp::Rect f = cardFrame();
        const QColor dim(0, 0, 0, 77);
        p.fillRect(QRectF(0, 0, W, f.top()), dim);
        p.fillRect(QRectF(0, f.top(), f.left(), f.height()), dim);
        p.fillRect(QRectF(f.right(), f.top(), W - f.right(), f.height()), dim);
        p.fillRect(QRectF(0, f.bottom(), W, Hv - f.bottom()), dim);
        p.setPen(QPen(QColor(0, 255, 0), 2));
        const qreal c = 50;
        const QPointF tl(f.left(), f.top()), tr(f.right(), f.top()), bl(f.left(), f.bottom()), br(f.right(), f.bottom());
        p.drawLine(tl, tl + QPointF(c, 0)); p.drawLine(tl, tl + QPointF(0, c));
        p.drawLine(tr, tr - QPointF(c, 0)); p.drawLine(tr, tr + QPointF(0, c));
        p.drawLine(bl, bl + QPointF(c, 0)); p.drawLine(bl, bl - QPointF(0, c));
        p.drawLine(br, br - QPointF(c, 0)); p.drawLine(br, br - QPointF(0, c));
        const axp::Image alert = axp::Image::named(QStringLiteral("alert.png"));
        if (!alert.isNull())
            p.drawImage(QRectF(5 * W / 6 + 10, Hv / 2 - 143, 15, 286), alert.pixels());
        // The hint runs down the left edge, a quarter turn clockwise.
        p.save();
        p.translate(30, 0);
        p.rotate(90);
        QFont font = axp::Font::boldSystemFont(16);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, Hv, 20), Qt::AlignCenter, kCardHint);
        p.restore();
        return;
    }
    if (picType_ == QLatin1String("face")) {
        const int u = int((2 * W / 3 + 5) / 15);
        QPen pen(Qt::white, 1);
        p.setPen(pen);
        const qreal top = Hv / 2 - 4 * W / 9, bottom = Hv / 2 + 4 * W / 9;
        const qreal left = W / 6, right = 5 * W / 6;
        for (int i = 0; i < 20; ++i) {
            const qreal y = top + i * u;
            if (y > bottom)
                break;
            p.drawLine(QPointF(left, y), QPointF(left, std::min(bottom, y + u - 5)));
            p.drawLine(QPointF(right, bottom - i * u), QPointF(right, std::max(top, bottom - i * u - (u - 5))));
        }
        for (int i = 0; i < 15; ++i) {
            const qreal x = left + i * u;
            if (x > right)
                break;
            p.drawLine(QPointF(x, top), QPointF(std::min(right, x + u - 5), top));
            p.drawLine(QPointF(x, bottom), QPointF(std::min(right, x + u - 5), bottom));
        }
        return;
    }
    if (picType_ == QLatin1String("video") && page_ < 2) {
        p.fillRect(QRectF(0, 0, W, kBandHeight), QColor(0, 0, 0, 77));
        if (page_ == 0) {
            const axp::Image prompt = axp::Image::named(QStringLiteral("wqmb-video-prompt"));
            if (!prompt.isNull())
                p.drawImage(hintFrame(), prompt.pixels());
        }
    }
}

// --- CameraScreen ------------------------------------------------------------------------

CameraScreen::CameraScreen(const axp::Rect& frame, const QString& picType, axp::PictureSource::Camera camera, bool overlay,
                           const QStringList& prompts, int maxSeconds, std::function<void(const Result&)> done,
                           axp::View* superview)
    : axp::View(frame, superview), picType_(picType), camera_(camera), done_(std::move(done)), maxSeconds_(maxSeconds)
{
    setBackgroundColor(Qt::black);
    const qreal W = width(), H = height();
    const bool tall = H >= 568 - 20;
    const qreal bar = 96;
    // A picture stored across is seen upright on the screen, as a camera's preview shows it.
    QImage live = axp::PictureSource::capture(camera);
    if (live.width() > live.height())
        live = live.transformed(QTransform().rotate(90));
    preview_ = new axp::ImageView(axp::Image(live.scaledToWidth(int(W) * 2, Qt::SmoothTransformation), 2), this);
    preview_->setFrame(axp::Rect(0, 0, W, H - bar));
    preview_->setContentMode(axp::ContentMode::ScaleAspectFill);
    preview_->setClipsToBounds(true);
    if (overlay) {
        const bool video = picType == QLatin1String("video");
        const qreal o = tall ? (video ? 44 : 69) : 40;
        const qreal m = tall ? 142 : 113;
        overlay_ = new CameraOverlayView(axp::Rect(0, video ? 0 : o - 40, W, H - m + (video ? 44 : 0)), picType, this);
        if (video)
            overlay_->setMsg(prompts);
    }
    auto* bottom = new axp::View(axp::Rect(0, H - bar, W, bar), this);
    bottom->setBackgroundColor(QColor(0x14, 0x14, 0x14));
    cancel_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(16, (bar - 50) / 2, 60, 50), bottom);
    const axp::Image canel = axp::Image::named(QStringLiteral("canel.png"));
    if (overlay && (picType == QLatin1String("front") || picType == QLatin1String("back")) && !canel.isNull()) {
        cancel_->setImage(canel);
        cancel_->setObjectName(QStringLiteral("取消"));
    } else {
        cancel_->setTitle(QStringLiteral("取消"));
        cancel_->setTitleColor(Qt::white);
    }
    cancel_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { finish(Result{}); }, this);
    shutter_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(W / 2 - 33, (bar - 66) / 2, 66, 66), bottom);
    shutter_->setBackgroundColor(Qt::white);
    shutter_->setCornerRadius(33);
    shutter_->setBorderWidth(4);
    shutter_->setBorderColor(QColor(0x9a, 0x9a, 0x9a));
    shutter_->setObjectName(picType == QLatin1String("video") ? QStringLiteral("录制") : QStringLiteral("拍照"));
    shutter_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { shutter(); }, this);
    if (picType == QLatin1String("video")) {
        retake_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(W - 76, (bar - 50) / 2, 60, 50), bottom);
        retake_->setTitle(QStringLiteral("重拍"));
        retake_->setTitleColor(Qt::white);
        retake_->setHidden(true);
        retake_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
            recording_ = false;
            retake_->setHidden(true);
            shutter_->setBackgroundColor(Qt::white);
            if (overlay_)
                overlay_->cameraOverlayReTake();
        }, this);
    }
}

void CameraScreen::shutter()
{
    if (picType_ != QLatin1String("video")) {
        Result r;
        r.cancelled = false;
        r.picture = axp::PictureSource::capture(camera_);
        finish(r);
        return;
    }
    if (!recording_) {
        recording_ = true;
        shutter_->setBackgroundColor(QColor(0xe0, 0x30, 0x30));
        retake_->setHidden(false);
        if (overlay_)
            overlay_->cameraOverlayNextPage();
        return;
    }
    Result r;
    r.recording = axp::PictureSource::record();
    r.cancelled = r.recording.isEmpty();
    finish(r);
}

void CameraScreen::finish(const Result& r)
{
    auto done = std::move(done_);
    done_ = nullptr;
    if (done)
        done(r);
}

} // namespace ax
