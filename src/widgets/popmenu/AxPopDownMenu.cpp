#include "widgets/popmenu/AxPopDownMenu.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/ImageView.h"

#include <algorithm>

namespace ax {

AxPopItemView::AxPopItemView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    menuItemBtn_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, frame.width(), frame.height()), this);
    menuItemBtn_->setBackgroundColor(Qt::transparent);
    menuItemBtn_->setAdjustsImageWhenHighlighted(true);
    menuItemBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { btnClinck(); }, this);
}

void AxPopItemView::setHighlightImage(const QString& name) {
    const axp::Image img = AxConfigrationHelpers::getImgFile(name);
    for (int state : {int(axp::ControlStateHighlighted), int(axp::ControlStateSelected),
                      axp::ControlStateHighlighted | axp::ControlStateSelected})
        menuItemBtn_->setBackgroundImage(img, state);
}

void AxPopItemView::setPopItemContent(const AxStockListTabbarItemInfo& info) {
    popMenuItemInfo_ = info;
    menuItemBtn_->setTitle(info.title);
    if (info.classType != 0 && info.classType != 2) {
        menuItemBtn_->setFrame(axp::Rect(0, 0, 120, 40));
        menuItemBtn_->setTitleColor(Qt::white);
        return;
    }
    menuItemBtn_->setFrame(axp::Rect(0, 0, width(), height()));
    menuItemBtn_->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#ACC8D3")));
    menuItemBtn_->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    setHighlightImage(QStringLiteral("home_segment_center_highlighted.png"));
}

void AxPopItemView::setPopItemLeft() { setHighlightImage(QStringLiteral("home_segment_left_highlighted.png")); }
void AxPopItemView::setPopItemRight() { setHighlightImage(QStringLiteral("home_segment_right_highlighted.png")); }

void AxPopItemView::btnClinck() {
    if (auto* d = delegate()) d->itemClickedWithInfo(this, popMenuItemInfo_);
}

AxPopDownView::AxPopDownView() : axp::View(AxViewController::sharedManager().view()->bounds()) {
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#000000aa")));
    contnetView_ = new axp::View(axp::Rect(), this);
}

void AxPopDownView::touchesEnded(const axp::TouchSet&) {
    setHidden(true);
    if (auto* d = delegate()) d->popMenuCanceled();
}

void AxPopDownView::layoutGrid(const QList<AxStockListTabbarItemInfo>& items, qreal w, PopItemClickDelegate* itemDelegate) {
    for (axp::View* v : QList<axp::View*>(contnetView_->subviews())) {
        v->removeFromSuperview();
        v->deleteLater();
    }
    const int n = int(items.size());
    const qreal h = ((n - 1) / 3) * 40.0 + 40; // integer division toward zero: 40 for none or one
    contnetView_->setFrame(axp::Rect(0, (height() - h) * 0.5, 320, h));
    auto* bg = new axp::ImageView(axp::Rect(0, 0, 320, h), contnetView_);
    bg->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("bgd@2x.png")));
    for (int i = 0; i < n; ++i) {
        auto* item = new AxPopItemView(axp::Rect(w / 3 * (i % 3), (i / 3) * 40.0, w / 3, 40), contnetView_);
        item->setDelegate(itemDelegate);
        item->setPopItemContent(items[i]);
    }
}

AXPopoverView::AXPopoverView(const axp::Rect& frame, AXPopoverDelegate* delegate)
    : axp::Control(frame), popoverDelegate_(delegate) {}

AXPopoverView::~AXPopoverView() { delete dimming_.data(); }

void AXPopoverView::didPresentInView(axp::View* view) {
    if (!view) return;
    axp::View* host = view->superview();
    if (host) host->addSubview(this);
    // The dimming lies over the presenting view, beside the popover and just below it: a
    // child of the popover would be cut to the popover's own bounds.
    if (!dimming_ && host) {
        dimming_ = new axp::View(view->frame(), nullptr);
        dimming_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#00000090")));
        dimming_->setTag(kDimmingTag);
    }
    if (dimming_ && host) {
        dimming_->setFrame(view->frame());
        host->insertSubviewBelow(dimming_, this);
    }
    enabelView_ = view;
    view->setUserInteractionEnabled(false);
}

void AXPopoverView::didDismissPopView() {
    if (enabelView_) enabelView_->setUserInteractionEnabled(true);
    if (dimming_) dimming_->removeFromSuperview();
    removeFromSuperview();
    if (auto* d = popoverDelegate()) d->didDismissPopView(this);
}

void AXPopoverView::touchesEnded(const axp::TouchSet&) {
    if (auto* d = popoverDelegate()) d->touchEnd();
}

} // namespace ax
