#include "MainFrame/startup/AxNewbleGuideNotice.h"

#include "MainFrame/shell/AxAppDelegate.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace ax {

namespace {

QPointer<AxNewbleGuideNotice>& shown() {
    static QPointer<AxNewbleGuideNotice> guide;
    return guide;
}

struct Host {
    std::function<axp::View*()> rootView;
    std::function<void()> showSplash;
};
Host& host() {
    static Host h;
    return h;
}

} // namespace

AxNewbleGuideNotice* AxNewbleGuideNotice::current() { return shown().data(); }

void AxNewbleGuideNotice::setHost(std::function<axp::View*()> rootView, std::function<void()> showSplash) {
    host() = Host{std::move(rootView), std::move(showSplash)};
}

AxNewbleGuideNotice* AxNewbleGuideNotice::showNotice() {
    if (shown()) return shown();
    const qreal w = axp::Screen::main().width();
    const qreal h = AxPageHeight > 0 ? AxPageHeight : axp::Screen::main().pageSize().height();
    const qreal top = axp::Device::current().systemVersionNumber() >= 7 ? 20 : 0;
    auto* guide = new AxNewbleGuideNotice(axp::Rect(0, top, w, h));
    if (axp::View* root = host().rootView ? host().rootView() : nullptr) root->addSubview(guide);
    shown() = guide;
    return guide;
}

AxNewbleGuideNotice::AxNewbleGuideNotice(const axp::Rect& frame) : axp::View(frame) {
    const qreal w = frame.width();
    const qreal h = frame.height();

    pageContentView_ = new axp::ScrollView(axp::Rect(0, 0, w, h), this);
    pageContentView_->setContentSize(axp::Size(kPictures * w, h));
    pageContentView_->setPagingEnabled(true);
    pageContentView_->setDelegate(this);
    for (int i = 0; i < kPictures; ++i) {
        auto* picture = new axp::ImageView(axp::Rect(i * w, 0, w, h), pageContentView_);
        picture->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("guide_%1").arg(i + 1)));
        picture->setUserInteractionEnabled(false);
    }

    label_ = new axp::Label(axp::Rect(0, 44, w, 136), this);
    label_->setNumberOfLines(0);
    label_->setTextColor(Qt::white);
    label_->setBackgroundColor(Qt::transparent);
    label_->setUserInteractionEnabled(false);

    pageControl_ = new AxGuidePageControl(axp::Rect(0, h - 10, w, 10), this);
    pageControl_->setNumberOfPages(kPictures);
    pageControl_->setCurrentPage(0);
    pageControl_->setDotImages(AxConfigrationHelpers::getImgFile(QStringLiteral("BluePoint")),
                               AxConfigrationHelpers::getImgFile(QStringLiteral("RedPoint")));
    pageControl_->addTarget(axp::ControlEventValueChanged, [this](axp::Control*) {
        pageContentView_->setContentOffset(axp::Point(pageControl_->currentPage() * pageContentView_->width(), 0), true);
    }, this);

    addGestureRecognizer(new axp::TapGestureRecognizer([this](axp::GestureRecognizer* g) {
        if (g->state() == axp::GestureRecognized) onTap();
    }, this));
}

AxNewbleGuideNotice::~AxNewbleGuideNotice() {
    if (pageContentView_) pageContentView_->setDelegate(nullptr);
}

void AxNewbleGuideNotice::onCloseWidget() {
    if (shown() == this) shown() = nullptr;
    removeFromSuperview();
    deleteLater();
}

void AxNewbleGuideNotice::setNoticeText(const QString& text) { label_->setText(text); }
QString AxNewbleGuideNotice::noticeText() const { return label_->text(); }

void AxNewbleGuideNotice::finish() {
    if (finished_) return;
    finished_ = true;
    setUserInteractionEnabled(false);
    onCloseWidget();
    if (host().showSplash) host().showSplash();
}

void AxNewbleGuideNotice::onTap() {
    const qreal width = pageContentView_->width();
    const int next = int(std::trunc(pageContentView_->contentOffset().x() / width)) + 1;
    if (next < kPictures) pageContentView_->setContentOffset(axp::Point(next * width, 0), true);
    else finish();
}

void AxNewbleGuideNotice::updateDot() {
    pageControl_->setCurrentPage(int(std::trunc((pageContentView_->contentOffset().x() + 1) / width())));
}

void AxNewbleGuideNotice::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) {
    if (!decelerate) updateDot();
}

void AxNewbleGuideNotice::scrollViewWillBeginDecelerating(axp::ScrollView* sv) {
    const qreal pageWidth = AxPageWidth > 0 ? AxPageWidth : axp::Screen::main().width();
    if (sv->contentOffset().x() > (kPictures - 1) * pageWidth) finish(); // swiped past the last picture
}

void AxNewbleGuideNotice::scrollViewDidEndDecelerating(axp::ScrollView*) { updateDot(); }
void AxNewbleGuideNotice::scrollViewDidEndScrollingAnimation(axp::ScrollView*) { updateDot(); }

} // namespace ax
