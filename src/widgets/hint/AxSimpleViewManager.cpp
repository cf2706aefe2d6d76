#include "widgets/hint/AxSimpleViewManager.h"

#include <mutex>

namespace ax {

namespace {
std::mutex g_lock;
AxSimpleViewManager* g_instance = nullptr;
} // namespace

AxSimpleViewManager& AxSimpleViewManager::sharedInstance() {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!g_instance) g_instance = new AxSimpleViewManager();
    return *g_instance;
}

void AxSimpleViewManager::destroyInstance() {
    std::lock_guard<std::mutex> hold(g_lock);
    delete g_instance;
    g_instance = nullptr;
}

AxSimpleViewManager::~AxSimpleViewManager() {
    // The box is the manager's whether or not a page shows it.
    delete baseWaitView_.data();
}

axp::View* AxSimpleViewManager::startWaitView() {
    if (!baseWaitView_) {
        auto* box = new axp::View(axp::Rect(0, 0, 40, 40));
        box->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.3));
        box->setCornerRadius(4);
        auto* spinner = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::White, box);
        spinner->setFrame(axp::Rect(10, 10, 20, 20));
        spinner->setAutoresizingMask(axp::AutoresizingFlexibleLeftMargin | axp::AutoresizingFlexibleRightMargin |
                                     axp::AutoresizingFlexibleTopMargin | axp::AutoresizingFlexibleBottomMargin);
        baseWaitView_ = box;
        waitView_ = spinner;
    }
    waitView_->startAnimating();
    surveillanceTimer_.invalidate();
    surveillanceTimer_.start(kLongest, false, [this] { clearWaitView(); }, this);
    return baseWaitView_;
}

void AxSimpleViewManager::clearWaitView() {
    surveillanceTimer_.invalidate();
    if (baseWaitView_) baseWaitView_->removeFromSuperview();
    if (waitView_) waitView_->stopAnimating();
}

} // namespace ax
