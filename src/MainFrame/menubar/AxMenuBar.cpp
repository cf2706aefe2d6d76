#include "MainFrame/menubar/AxMenuBar.h"

#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"

#include <cmath>

namespace ax {

namespace {

axp::WeakRef<AxMenuBarHost>& hostRef() {
    static axp::WeakRef<AxMenuBarHost> h;
    return h;
}

QColor selectedTextColor() { return AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("select_text_color"), QStringLiteral("fc")); }
axp::Image image(const QString& name) { return AxConfigrationHelpers::getImgFile(name); }

} // namespace

void AxMenuBar::setHost(AxMenuBarHost* host) { hostRef() = axp::WeakRef<AxMenuBarHost>(host); }
AxMenuBarHost* AxMenuBar::host() { return hostRef().get(); }

AxMenuBar::AxMenuBar(const axp::Rect& frame) : axp::View(frame) {
    setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#f3f3f4")));
    separator_ = new axp::View(axp::Rect(0, 0, frame.width(), 1), this);
    separator_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#d6d6d7")));
    separator_->setAlpha(1);
    separator_->setUserInteractionEnabled(false);
}

AxMenuBar::~AxMenuBar() {
    // The buttons belong to the cache: take them out of every grid and the bar
    // first, then delete each once.
    if (moreContentView_) moreContentView_->detachItems();
    for (const auto& b : std::as_const(cachedMenuItems_))
        if (b && b->moreContentView()) b->moreContentView()->detachItems();
    QList<AxMenuItem*> owned;
    for (const auto& b : std::as_const(cachedMenuItems_))
        if (b) owned.append(b.data());
    if (moreItem_) owned.append(moreItem_.data());
    for (AxMenuItem* b : owned) b->removeFromSuperview();
    qDeleteAll(owned);
    delete moreContentView_.data();
}

// ------------------------------------------------------------------ loading

void AxMenuBar::clearMenuBar() {
    for (AxMenuItem* b : std::as_const(menuItems_))
        if (b->superview() == this) b->removeFromSuperview();
    menuItems_.clear();
}

void AxMenuBar::loadItemsFromSource(const AxMenuItemList& source) {
    clearMenuBar();
    bool moreSelected = false;
    const int total = int(source.size());
    for (int i = 0; i < total; ++i) {
        const auto& info = source[i];
        if (!info || info->hidden()) continue;
        menuItems_.append(_menuItemWithMenuInfo(*info));
        if (info->selected() && i >= 5 && total > 6) moreSelected = true;
    }
    if (menuItems_.size() > 6) {
        makeMoreItem();
        menuItems_.insert(5, moreItem_.data());
        moreItem_->setSelected(moreSelected);
        layoutMoreContent();
    }
    for (int i = 0; i < menuItems_.size() && i < 6; ++i) addSubview(menuItems_[i]);
    bringSubviewToFront(separator_);
    setNeedsLayout();
    layoutIfNeeded();
}

AxMenuItem* AxMenuBar::_menuItemWithMenuInfo(const AxMenuItemInfo& info) {
    const QString key = info.key();
    AxMenuItem* item = cachedMenuItems_.value(key).data();
    if (!item) {
        item = new AxMenuItem();
        cachedMenuItems_.insert(key, item);
        _setMenuItem(item, info);
        QPointer<AxMenuItem> guard(item);
        item->addTarget(axp::ControlEventTouchDown, [this, guard](axp::Control*) {
            if (guard) menuItemStarusChange(guard);
        }, this);
        item->addTarget(axp::ControlEventTouchUpInside, [this, guard](axp::Control*) {
            if (guard) menuItemClicked(guard);
        }, this);
    }
    item->setTag(int(info.menuID()));
    if (info.selected()) clickedMenuItem_ = item;
    item->setSelected(info.selected());
    QList<AxMenuItem*> inner;
    for (const auto& sub : info.innerInfoItemList())
        if (sub && !sub->hidden()) inner.append(_menuItemWithMenuInfo(*sub));
    item->setInnerItemList(inner);
    return item;
}

void AxMenuBar::_setMenuItem(AxMenuItem* item, const AxMenuItemInfo& info) {
    item->setTitle(info.title(), axp::ControlStateNormal);
    if (!info.imagePath().isEmpty()) {
        item->setImage(image(info.imagePath()), axp::ControlStateNormal);
        item->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#454545")), axp::ControlStateNormal);
    }
    if (!info.highlightImagePath().isEmpty()) {
        const axp::Image hi = image(info.highlightImagePath());
        item->setImage(hi, axp::ControlStateHighlighted);
        item->setImage(hi, axp::ControlStateSelected);
        item->setTitleColor(selectedTextColor(), axp::ControlStateSelected);
        item->setTitleColor(selectedTextColor(), axp::ControlStateHighlighted);
    }
}

void AxMenuBar::makeMoreItem() {
    if (moreItem_) return;
    moreItem_ = new AxMenuItem();
    moreItem_->setTitle(QStringLiteral("更多"), axp::ControlStateNormal);
    moreItem_->setImage(image(QStringLiteral("mi_gengduo")), axp::ControlStateNormal);
    const axp::Image hi = image(QStringLiteral("mi_gengduo_highlighted"));
    moreItem_->setImage(hi, axp::ControlStateHighlighted);
    moreItem_->setImage(hi, axp::ControlStateSelected);
    moreItem_->setImage(hi, axp::ControlStateSelected | axp::ControlStateHighlighted);
    // The normal title colour of the entries with an image (the more button always has one).
    moreItem_->setTitleColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#454545")), axp::ControlStateNormal);
    moreItem_->setTitleColor(selectedTextColor(), axp::ControlStateSelected);
    moreItem_->setTitleColor(selectedTextColor(), axp::ControlStateSelected | axp::ControlStateHighlighted);
    const axp::Image bg = image(QStringLiteral("icon_selected_bgd"));
    moreItem_->setBackgroundImage(bg, axp::ControlStateSelected);
    moreItem_->setBackgroundImage(bg, axp::ControlStateSelected | axp::ControlStateHighlighted);
    moreItem_->setTag(int(kMoreMenuID));
    QPointer<AxMenuItem> guard(moreItem_);
    moreItem_->addTarget(axp::ControlEventTouchUpInside, [this, guard](axp::Control*) {
        if (guard) menuItemClicked(guard);
    }, this);
}

void AxMenuBar::replaceGrid(qreal height) {
    if (moreContentView_) {
        moreContentView_->detachItems();
        delete moreContentView_.data();
    }
    moreContentView_ = new AxMoreMenuContentView(axp::Rect(0, 0, width(), height));
    moreContentView_->setUserInteractionEnabled(true);
    moreContentView_->setBackgroundColor(Qt::transparent);
}

void AxMenuBar::layoutMoreContent() {
    const int n = int(menuItems_.size()); // the more button included
    replaceGrid(((n - 3) / 4) * AxMoreMenuContentView::kRowHeight - 1);
    const qreal c = width() / 4;
    for (int pos = 6; pos < n; ++pos) {
        const int k = pos - 6;
        const qreal x = std::trunc(std::trunc((c - AxMoreMenuContentView::kItemWidth) / 2) + c * (k % 4));
        const qreal y = std::trunc((k / 4) * AxMoreMenuContentView::kRowHeight + 2);
        AxMenuItem* b = menuItems_[pos];
        b->setFrame(axp::Rect(x, y, AxMoreMenuContentView::kItemWidth, AxMoreMenuContentView::kItemHeight));
        moreContentView_->addSubview(b);
    }
}

void AxMenuBar::loadItemsFromCustomSource(const AxMenuItemList& source, bool direction) {
    clearMenuBar();
    for (const auto& info : source)
        if (info && !info->hidden()) menuItems_.append(_menuItemWithMenuInfo(*info));
    loadCustomMoreContent(direction);
}

void AxMenuBar::loadCustomMoreContent(bool direction) {
    replaceGrid(0);
    if (direction) return;
    const int n = int(menuItems_.size());
    const qreal h = n < 4 ? 49 : std::ceil(n / 4.0) * AxMoreMenuContentView::kRowHeight - 1;
    moreContentView_->setHeight(h);
    QList<axp::View*> views;
    for (AxMenuItem* b : std::as_const(menuItems_)) views.append(b);
    AxMoreMenuContentView::placeItems(views, width());
    for (axp::View* v : views) moreContentView_->addSubview(v);
}

// ------------------------------------------------------------------ reloads

int AxMenuBar::listIndexOf(int index) const {
    const int n = int(menuItems_.size());
    if (moreItem_ && n > 6 && menuItems_.value(5) == moreItem_.data() && index > 4 && index < n - 1)
        return index + 1;
    if (index < 0 || index > 6 || index >= n) return -1;
    return index;
}

void AxMenuBar::reloadMenuAtIndex(int index, const AxMenuItemInfo& info) {
    const int i = listIndexOf(index);
    if (i < 0) return;
    _setMenuItem(menuItems_[i], info);
}

void AxMenuBar::reloadMenuAtSelected(int index) {
    const int i = listIndexOf(index);
    if (i < 0) return;
    if (clickedMenuItem_) clickedMenuItem_->setSelected(false);
    clickedMenuItem_ = menuItems_[i];
    clickedMenuItem_->setSelected(true);
}

// ------------------------------------------------------------------ taps

void AxMenuBar::menuItemStarusChange(AxMenuItem* item) {
    if (item == clickedMenuItem_.data()) return;
    item->setSelected(false);
    item->setAdjustsImageWhenHighlighted(false);
}

void AxMenuBar::menuItemClicked(AxMenuItem* item) {
    QPointer<AxMenuBar> self(this);
    if (clickedMenuItem_ && clickedMenuItem_.data() != item) clickedMenuItem_->setSelected(false);
    if (clickedMenuItem_) clickedMenuItem_->setAdjustsImageWhenHighlighted(false);
    item->setSelected(true);
    item->setAdjustsImageWhenHighlighted(false);
    clickedMenuItem_ = item;

    const std::uint64_t tag = std::uint64_t(item->tag());
    if (!item->innerItemList().isEmpty()) {
        if (AxMenuBarHost* h = host()) h->menuBarClickedWithMenuID(nullptr, kMoreMenuID);
        return;
    }
    if (AxMenuBarDelegate* d = delegate()) {
        d->menuBarClickedWithMenuID(this, tag);
        return;
    }
    AxMenuBarHost* h = host();
    if (!h) return;
    if (tag <= kMoreMenuID) {
        h->menuBarClickedWithMenuID(nullptr, tag);
        return;
    }
    if (AxMenuBarDelegate* page = h->presentedMenuReceiver()) page->menuBarClickedWithMenuID(nullptr, tag);
    if (AxMenuBarHost* again = host()) again->dismissMoreMenu();
}

// ------------------------------------------------------------------ grids

void AxMenuBar::presentMoreContentViewFromPoint(const axp::Point& point, axp::View* container) {
    if (!container) return;
    const QList<axp::View*> subs = container->subviews();
    for (axp::View* v : subs) {
        if (auto* grid = qobject_cast<AxMoreMenuContentView*>(v)) grid->detachItems();
        v->removeFromSuperview();
    }
    AxMoreMenuContentView* grid = moreContentView_;
    if (clickedMenuItem_ && !clickedMenuItem_->innerItemList().isEmpty()) {
        clickedMenuItem_->layoutMoreContentInView(container);
        grid = clickedMenuItem_->moreContentView();
        clickedMenuItem_->setSelected(false);
        clickedMenuItem_ = nullptr;
    }
    if (!grid) return;
    const qreal h = grid->height();
    const qreal w = width();
    grid->setCenter(axp::Point(point.x() - w / 2, point.y() + h / 2));
    container->addSubview(grid);
    QPointer<AxMoreMenuContentView> g(grid);
    axp::ViewAnimation::animate(0.25, [g, point, w, h] {
        if (g) g->setCenter(axp::Point(point.x() - w / 2, point.y() - h / 2 + 1));
    });
}

void AxMenuBar::dismissMoreContentView() {
    if (moreContentView_ && moreContentView_->superview()) moreContentView_->removeFromSuperview();
}

// ------------------------------------------------------------------ layout

void AxMenuBar::layoutSubviews() {
    const qreal W = width(), H = height();
    separator_->setFrame(axp::Rect(0, 0, W, 1));
    const int n = int(std::min<qsizetype>(menuItems_.size(), 6));
    if (n == 0) return;
    const qreal w = (W - 8) / 6;
    const qreal top = (H - kItemHeight) / 2;
    if (n == 1) {
        // A lone button is centred (the spacing rule would divide by zero).
        menuItems_[0]->setFrame(axp::Rect((W - w) / 2, top, w, kItemHeight));
        return;
    }
    const qreal g = n < 6 ? (W - n * w - 10) / (n - 1) : 0;
    for (int i = 0; i < n; ++i) menuItems_[i]->setFrame(axp::Rect((w + g) * i + 4, top, w, kItemHeight));
}

} // namespace ax
