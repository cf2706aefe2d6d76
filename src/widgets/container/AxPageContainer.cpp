#include "widgets/container/AxPageContainer.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"

#include <cmath>

namespace ax {

// ---------------------------------------------------------------- the bar

AxPageContainerTopBar::AxPageContainerTopBar(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), font_(axp::Font::systemFont(14)) {
    scrollView_ = new axp::ScrollView(axp::Rect(axp::Point(0, 0), frame.size()), this);
    scrollView_->setShowsHorizontalScrollIndicator(false);
}

double AxPageContainerTopBar::itemWidth(int i) const {
    return i < topBarWidthArray_.size() ? topBarWidthArray_[i] : buttonWidth_;
}

void AxPageContainerTopBar::setItemTitles(const QStringList& titles, std::int64_t selIndex, std::int64_t selState) {
    if (titles.size() > 3) buttonWidth_ = width() / double(titles.size());
    for (AxCustomButton* b : std::as_const(itemViews_)) {
        b->removeFromSuperview();
        b->deleteLater(); // its own tap may be what re-titles the bar
    }
    itemViews_.clear();
    itemTitles_.clear();
    for (int i = 0; i < titles.size(); ++i) {
        AxCustomButton* b = addItemView(i, i == selIndex ? selState : 0);
        b->setTitle(titles[i], axp::ControlStateNormal);
        itemTitles_.append(titles[i]);
        itemViews_.append(b);
    }
    layoutItemViews();
}

AxCustomButton* AxPageContainerTopBar::addItemView(int i, std::int64_t state) {
    auto* b = new AxCustomButton(axp::Rect(0, 0, itemWidth(i), height()));
    b->setTouchesdelegate(this);
    b->setTag(i);
    if (topBarType_ == 2) {
        b->setCustomButtonType(AxCustomButton::CyclingIcon);
        b->setIconImgArray({AxConfigrationHelpers::getImgFile(QStringLiteral("icon_default")),
                            AxConfigrationHelpers::getImgFile(QStringLiteral("icon_up")),
                            AxConfigrationHelpers::getImgFile(QStringLiteral("icon_drop"))},
                           state);
    } else if (topBarType_ == 1) {
        b->setCustomButtonType(AxCustomButton::Underline);
    }
    b->setIsMarked(false);
    b->setBackgroundColor(Qt::transparent);
    b->titleLabel()->setFont(font_);
    b->setContentHorizontalAlignment(axp::ContentHorizontalAlignment::Center);
    b->setTitleColor(itemTitleColor_, axp::ControlStateNormal);
    scrollView_->addSubview(b);
    return b;
}

void AxPageContainerTopBar::layoutItemViews() {
    double x = 0;
    for (int i = 0; i < itemViews_.size(); ++i) {
        itemViews_[i]->setFrame(axp::Rect(x, 0, itemWidth(i), height()));
        x += itemWidth(i);
    }
    // One separator per gap, however often this runs.
    for (axp::View* s : std::as_const(separators_)) {
        s->removeFromSuperview();
        delete s;
    }
    separators_.clear();
    if (needSeparatorLine_)
        for (int i = 1; i < itemViews_.size(); ++i) {
            const axp::Rect f = itemViews_[i]->frame();
            auto* s = new axp::View(axp::Rect(f.x(), (f.height() - 20) / 2, 1, 20), scrollView_);
            s->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(QStringLiteral("#DCDCDC")));
            separators_.append(s);
        }
    scrollView_->setContentSize(axp::Size(x, scrollView_->height()));
    axp::Rect r = scrollView_->frame();
    if (width() > x) scrollView_->setFrame(axp::Rect((width() - x) / 2, r.y(), x, r.height()));
    else scrollView_->setFrame(axp::Rect(0, r.y(), width(), r.height()));
}

void AxPageContainerTopBar::layoutSubviews() {
    axp::View::layoutSubviews();
    layoutItemViews();
}

axp::ImageView* AxPageContainerTopBar::backgroundImageView() {
    if (!backgroundImageView_) {
        backgroundImageView_ = new axp::ImageView(axp::Rect(axp::Point(0, 0), frame().size()));
        backgroundImageView_->setAutoresizingMask(axp::AutoresizingFlexibleWidth | axp::AutoresizingFlexibleHeight);
        insertSubviewBelow(backgroundImageView_, scrollView_);
    }
    return backgroundImageView_;
}

void AxPageContainerTopBar::setBackgroundImage(const axp::Image& image) { backgroundImageView()->setImage(image); }

void AxPageContainerTopBar::setItemTitleColor(const QColor& c) {
    if (c == itemTitleColor_) return;
    itemTitleColor_ = c;
    for (AxCustomButton* b : std::as_const(itemViews_)) b->setTitleColor(c, axp::ControlStateNormal);
}

void AxPageContainerTopBar::setFont(const QFont& f) {
    if (f == font_) return;
    font_ = f;
    for (AxCustomButton* b : std::as_const(itemViews_)) b->titleLabel()->setFont(f);
}

void AxPageContainerTopBar::buttonTouchedUpInside(qint64 tag) { setSelectedIndex(std::uint64_t(tag), true); }

void AxPageContainerTopBar::setSelectedIndex(std::uint64_t n, bool animated) {
    if (n >= std::uint64_t(itemViews_.size())) return;
    AxCustomButton* old = selectedIndex_ >= 0 && selectedIndex_ < itemViews_.size() ? itemViews_[int(selectedIndex_)] : nullptr;
    AxCustomButton* now = itemViews_[int(n)];
    QPointer<AxPageContainerTopBar> self(this);
    axp::ViewAnimation::animate(animated ? 0.3 : 0, 0, axp::AnimationOptionBeginFromCurrentState, [&] {
        if (now->customButtonType() == AxCustomButton::Underline) {
            if (old) {
                old->setIsMarked(false);
                old->setNeedsDisplay();
            }
            now->setIsMarked(true);
            now->setNeedsDisplay();
            if (AxPageContainerTopBarDelegate* d = delegate()) d->itemAtIndexDidSelectInPagesContainerTopBar(n, this);
        } else if (now->customButtonType() == AxCustomButton::CyclingIcon) {
            if (std::int64_t(n) != selectedIndex_ && old) {
                old->setIconImgState(0);
                old->setNeedsDisplay();
            }
            if (AxPageContainerTopBarDelegate* d = delegate()) {
                if (d->respondsTo(AxPageContainerTopBarDelegate::Sel::itemAtButtonState))
                    d->itemAtButtonState(now, std::uint64_t(now->iconImgState()));
                else
                    d->itemAtIndexState(n, std::uint64_t(now->iconImgState()));
            }
        }
        if (self) scrollView_->setContentOffset(contentOffsetForSelectedItemAtIndex(n));
    });
    if (self) selectedIndex_ = std::int64_t(n);
}

axp::Point AxPageContainerTopBar::contentOffsetForSelectedItemAtIndex(std::uint64_t n) const {
    const auto count = std::uint64_t(itemViews_.size());
    if (count == 1 || n >= count) return axp::Point(0, 0);
    const double span = scrollView_->contentSize().width() - scrollView_->width();
    return axp::Point(double(n) * span / double(count - 1), 0);
}

axp::Point AxPageContainerTopBar::centerForSelectedItemAtIndex(std::uint64_t n) const {
    if (n >= std::uint64_t(itemViews_.size())) return axp::Point();
    axp::Point c = itemViews_[int(n)]->center();
    c.setX(c.x() - (contentOffsetForSelectedItemAtIndex(n).x() - scrollView_->frame().x()));
    return c;
}

// ---------------------------------------------------------------- the container

AxPageContainer::AxPageContainer(const axp::Rect& frame, std::int64_t split, axp::View* superview)
    : axp::View(frame, superview), splitScreenNum_(std::max<std::int64_t>(1, split)) {
    viewArray_.reserve(int(std::min<std::int64_t>(split, 64)));
    topBar_ = new AxPageContainerTopBar(axp::Rect(axp::Point(0, 0), frame.size()), this);
    topBar_->setDelegate(this);
    contentView_ = new axp::ScrollView(axp::Rect(axp::Point(0, 0), frame.size()), this);
}

void AxPageContainer::setTopBarHeight(double h, bool separators, const QString& bg, const QString& title) {
    topBarHeight_ = h;
    topBar_->setNeedSeparatorLine(separators);
    topBar_->setItemBgColor(bg);
    topBar_->setItemTitleColor(AxConfigrationHelpers::uiColorFromString(title));
    topBar_->setBackgroundColor(AxConfigrationHelpers::uiColorFromString(bg));
    topBar_->setFont(AxConfigrationHelpers::systemFontOfSize(14, QStringLiteral("bold")));
    topBar_->setTopBarType(1);
}

void AxPageContainer::addUIView(axp::View* page) { viewArray_.append(page); }

double AxPageContainer::pageWidth() const { return double(float(contentView_->width()) / float(splitScreenNum_)); }

void AxPageContainer::showView() {
    const double W = width(), H = height();
    topBar_->setFrame(axp::Rect(0, 0, W, topBarHeight_));
    topBar_->scrollView()->setFrame(axp::Rect(0, 0, W, topBarHeight_));
    contentView_->setFrame(axp::Rect(0, topBarHeight_, W, H - topBarHeight_));
    const double p = pageWidth();
    contentView_->setPagingEnabled(splitScreenNum_ < 2);
    contentView_->setContentSize(axp::Size(p * viewArray_.size(), contentView_->height()));
    contentView_->setShowsHorizontalScrollIndicator(false);
    contentView_->setShowsVerticalScrollIndicator(false);
    contentView_->setScrollsToTop(true);
    contentView_->setDelegate(this);
    contentView_->setDecelerationRate(0.2);
    for (int i = 0; i < viewArray_.size(); ++i)
        if (axp::View* v = viewArray_[i]) {
            v->setFrame(axp::Rect(i * p, 0, p, v->height()));
            contentView_->addSubview(v);
        }
    topBar_->setItemTitles(topBarTitleArry_, 0, 0);
    topBar_->setSelectedIndex(std::uint64_t(0), false);
}

axp::View* AxPageContainer::getPageWithIndex(int i) const {
    return i >= 0 && i < viewArray_.size() ? viewArray_[i].data() : nullptr;
}

void AxPageContainer::clearViews() {
    for (const auto& v : std::as_const(viewArray_))
        if (v) {
            v->removeFromSuperview();
            v->deleteLater();
        }
    viewArray_.clear();
}

void AxPageContainer::itemAtIndexDidSelectInPagesContainerTopBar(std::uint64_t n, AxPageContainerTopBar*) {
    contentView_->setContentOffset(onePage_ ? axp::Point(0, 0) : axp::Point(double(n) * pageWidth(), 0), true);
    curPageNum_ = std::int64_t(n);
    if (AxPageContainerDelegate* d = delegate()) d->changePage(n);
}

bool AxPageContainer::endOfScroll(axp::ScrollView* s) {
    if (contentView_->isPagingEnabled()) return false;
    const double limit = pageWidth() * double(viewArray_.size() - splitScreenNum_);
    if (s->contentOffset().x() > limit) {
        s->setContentOffset(axp::Point(limit, s->contentOffset().y()), true);
        return false;
    }
    return true;
}

void AxPageContainer::endAutoAdjust(axp::ScrollView* s) {
    if (contentView_->isPagingEnabled() || viewArray_.size() < splitScreenNum_) return;
    const double p = pageWidth();
    const double limit = p * double(viewArray_.size() - splitScreenNum_);
    if (s->contentOffset().x() > limit) {
        endOfScroll(s);
        return;
    }
    const double off = s->contentOffset().x();
    const double m = std::floor(off / p);
    const double rest = off - m * p;
    s->setContentOffset(axp::Point((rest > p / 2 ? m + 1 : m) * p, s->contentOffset().y()), true);
}

void AxPageContainer::calcCurPage(axp::ScrollView* s) {
    const double w = s->width();
    if (w <= 0) return;
    const auto index = std::int64_t(std::floor(s->contentOffset().x() / w + 0.5));
    if (index >= 0) topBar_->setSelectedIndex(std::uint64_t(index), true);
}

void AxPageContainer::scrollViewDidEndDecelerating(axp::ScrollView* s) {
    if (endOfScroll(s)) endAutoAdjust(s);
    calcCurPage(s);
}

} // namespace ax
