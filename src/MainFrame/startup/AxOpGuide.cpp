#include "MainFrame/startup/AxOpGuide.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/FileUtil.h"
#include "platform/Sandbox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace ax {

AX_REGISTER_FACTORY(AxOpGuide, "createGuidePage:", &AxOpGuide::createGuidePage);
extern const bool kAxOpGuideRegistered = true;

namespace {
constexpr int kNumberTag = 7001;
}

AxOpGuidePage::AxOpGuidePage(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    const qreal w = frame.width();
    const qreal h = frame.height();
    for (int n = 1; n <= kMaxPictures; ++n) {
        const QString name = QStringLiteral("%1.png").arg(n);
        if (!axp::fileExists(axp::Sandbox::bundleDir() + QLatin1Char('/') + name)) break;
        auto* tip = new axp::ImageView(axp::Rect(0, 0, w, h));
        tip->setImage(AxConfigrationHelpers::getImgFile(name));
        tip->setParent(this); // owned until placed in the scroll view
        tip->setHidden(true);
        tipViews_.append(tip);
    }
    const int count = int(tipViews_.size());

    scrollView_ = new axp::ScrollView(axp::Rect(0, 0, w, h), this);
    scrollView_->setContentSize(axp::Size(w * count, h));
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setScrollsToTop(false);
    scrollView_->setDelegate(this);

    pageControl_ = new AxGuidePageControl(axp::Rect(0, h - 20, w, 20), this);
    pageControl_->setNumberOfPages(count);
    pageControl_->setCurrentPage(0);
    pageControl_->addTarget(axp::ControlEventValueChanged, [this](axp::Control*) { pageTurn(); }, this);

    loadScrollViewWithPage(0);
    loadScrollViewWithPage(1);
}

AxOpGuidePage::~AxOpGuidePage() {
    if (scrollView_) scrollView_->setDelegate(nullptr);
}

void AxOpGuidePage::loadScrollViewWithPage(int page) {
    if (page < 0 || page >= tipViews_.size()) return;
    axp::ImageView* tip = tipViews_[page];
    if (!tip) return;
    if (!tip->viewWithTag(kNumberTag)) {
        auto* number = new axp::Label(axp::Rect(0, 0, 20, 20), tip);
        number->setTag(kNumberTag);
        number->setText(QString::number(page + 1));
    }
    if (tip->superview() != scrollView_) {
        const axp::Rect f = scrollView_->frame();
        tip->setFrame(axp::Rect(f.width() * page, 0, f.width(), f.height()));
        scrollView_->addSubview(tip);
        tip->setHidden(false);
    }
}

void AxOpGuidePage::pageTurn() {
    const int page = pageControl_->currentPage();
    loadScrollViewWithPage(page - 1);
    loadScrollViewWithPage(page);
    loadScrollViewWithPage(page + 1);
    const axp::Rect f = scrollView_->frame();
    scrollView_->scrollRectToVisible(axp::Rect(f.width() * page, 0, f.width(), f.height()), true);
    pageControlUsed_ = true;
}

void AxOpGuidePage::scrollViewDidScroll(axp::ScrollView* sv) {
    if (pageControlUsed_) return; // the page control moved it
    const qreal w = sv->frame().width();
    const int page = int(std::floor((sv->contentOffset().x() - w / 2) / w)) + 1;
    pageControl_->setCurrentPage(page);
    loadScrollViewWithPage(page - 1);
    loadScrollViewWithPage(page);
    loadScrollViewWithPage(page + 1);
}

void AxOpGuidePage::scrollViewDidEndDecelerating(axp::ScrollView*) { pageControlUsed_ = false; }

AxOpGuide::AxOpGuide() {
    setNavigationStatus(AxNavigationShownLeftOnly);
    setMenuStatus(2);
}

QObject* AxOpGuide::createGuidePage(const QVariant&) {
    auto* page = new AxOpGuide();
    page->setTargetName(QStringLiteral("opGuide"));
    page->setTitle(QStringLiteral("操作指南"));
    return page;
}

void AxOpGuide::loadView() {
    auto* view = new axp::View(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
    guidePage_ = new AxOpGuidePage(axp::Rect(0, 0, 320, 460), view);
    guidePage_->setBackgroundColor(Qt::black);
    setView(view);
}

} // namespace ax
