#include "widgets/container/AxScrollInfoView.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxComponentNode.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxSysConfig.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Control.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {
const QColor kGrey(244, 244, 244);
double screenWidth() { return axp::Screen::main().width(); }
} // namespace

// ---------------------------------------------------------------- title row

AxscrollSegmentView::AxscrollSegmentView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    setBackgroundColor(kGrey);
}

int AxscrollSegmentView::setTitles(const QStringList& titles) {
    const int n = int(titles.size());
    if (n == 0) return 0;
    for (axp::Button* b : std::as_const(segments_)) {
        b->removeFromSuperview();
        b->deleteLater(); // its own tap may be what re-titles the row
    }
    segments_.clear();
    titlesInfo_.clear();
    titlesName_ = titles;
    const QFont font = AxConfigrationHelpers::systemFontOfSize(14);
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const double w = axp::sizeOfText(titles[i], font, 1000, axp::LineBreakMode::Clip, 35).width();
        titlesInfo_.append(AxTitleInfo{0, w, i});
        sum += w;
    }
    if (titleLine_ == 0) titleLine_ = (width() - sum) / n;
    double x = titleLine_ / 2;
    for (int i = 0; i < n; ++i) {
        titlesInfo_[i].origin = x;
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(x, 0, titlesInfo_[i].width, 35));
        b->setTag(i);
        QPointer<AxscrollSegmentView> self(this);
        b->addTarget(axp::ControlEventTouchUpInside, [self, b](axp::Control*) {
            if (self) self->buttonPressed(b);
        }, this);
        b->titleLabel()->setFont(font);
        b->titleLabel()->setTextAlignment(axp::TextAlignment::Center);
        b->setTitleColor(uiColor("#454545"), axp::ControlStateNormal);
        b->setTitle(titles[i], axp::ControlStateNormal);
        addSubview(b);
        segments_.append(b);
        x += titlesInfo_[i].width + titleLine_;
    }
    focusIndex_ = -1;
    return int(std::trunc(x - titleLine_ / 2));
}

void AxscrollSegmentView::setFocusIndex(std::int64_t i) {
    if (i >= 0 && i < segments_.size()) buttonPressed(segments_[int(i)]);
}

void AxscrollSegmentView::buttonPressed(axp::Button* pressed) {
    for (axp::Button* b : std::as_const(segments_))
        b->setTitleColor(uiColor(b == pressed ? "#f24957" : "#454545"), axp::ControlStateNormal);
    const int k = pressed->tag();
    if (k == focusIndex_) return;
    if (AxSegmentDelegate* d = segdelegate())
        if (k >= 0 && k < titlesInfo_.size()) d->changeSegmentTitleInfo(k, titlesInfo_[k]);
    focusIndex_ = k;
}

void AxscrollSegmentView::layoutSubviews() {
    for (int i = 0; i < segments_.size() && i < titlesInfo_.size(); ++i) {
        segments_[i]->setFrame(axp::Rect(titlesInfo_[i].origin, 0, titlesInfo_[i].width, 35));
        segments_[i]->setBackgroundColor(Qt::transparent);
    }
}

// ---------------------------------------------------------------- the view

AxScrollInfoView::AxScrollInfoView(const axp::Rect& f, axp::View* superview) : axp::View(f, superview) {
    const axp::Size s = axp::Screen::main().bounds().size();
    titleScrollView_ = new axp::ScrollView(axp::Rect(0, 0, s.width(), 37), this);
    titleScrollView_->setShowsHorizontalScrollIndicator(false);
    titleScrollView_->setShowsVerticalScrollIndicator(false);
    titleScrollView_->setBounces(false);
    titleScrollView_->setBackgroundColor(kGrey);
    segmentView_ = new AxscrollSegmentView(axp::Rect(0, 0, f.width(), 34), titleScrollView_);
    segmentView_->setSegdelegate(this);
    bottomView_ = new axp::ImageView(axp::Rect(0, 35, 100, 2), titleScrollView_);
    bottomView_->setBackgroundColor(uiColor("#f24957"));
    separateLineView_ = AxSysConfig::separateView(axp::Rect(0, 36.5, titleScrollView_->width(), 0.5), uiColor("#d6d6d7"), 0.8);
    titleScrollView_->addSubview(separateLineView_);
    contentScrollView_ = new axp::ScrollView(axp::Rect(0, 37, f.width(), s.height() - f.y() - 37), this);
    contentScrollView_->setPagingEnabled(true);
    contentScrollView_->setDelegate(this);
    contentScrollView_->setBounces(false);
    contentScrollView_->setShowsHorizontalScrollIndicator(false);
    contentScrollView_->setShowsVerticalScrollIndicator(false);
}

QList<QObject*> AxScrollInfoView::contentView() const {
    QList<QObject*> out;
    for (const auto& p : content_) out.append(p.data());
    return out;
}

QObject* AxScrollInfoView::slot(std::int64_t i) const {
    return i >= 0 && i < content_.size() ? content_[int(i)].data() : nullptr;
}

bool AxScrollInfoView::loadTitle() {
    scrollInfoViewDelegate* d = infoScrolldelegate();
    const auto titles = d ? d->getScrollTitleArrays() : std::nullopt;
    if (!titles || titles->isEmpty()) return false;
    resetTitles(*titles);
    return true;
}

void AxScrollInfoView::resetTitles(const QStringList& titles) {
    const int n = int(titles.size());
    const int b = segmentView_->setTitles(titles);
    segmentView_->setFrame(axp::Rect(0, 0, b, 35));
    titleScrollView_->setContentSize(axp::Size(b, 37));
    const axp::Size s = axp::Screen::main().bounds().size();
    contentScrollView_->setContentSize(axp::Size(n * s.width(), s.height() - frame().y() - 37));
    scrollInfoViewDelegate* d = infoScrolldelegate();
    const int f = d ? d->getCurrentPageIndexNo().value_or(0) : 0;
    const auto& info = segmentView_->titlesInfo();
    if (n > 0 && f >= 0 && f < info.size()) {
        const double m = std::min(double(b) / (2.0 * n), 50.0);
        axp::Rect r = bottomView_->frame();
        bottomView_->setFrame(axp::Rect(info[f].origin + (info[f].width - m) / 2, r.y(), m, r.height()));
    }
    if (content_.size() < n) {
        content_.clear();
        for (int i = 0; i < n; ++i) content_.append(QPointer<QObject>());
    }
}

void AxScrollInfoView::setPageScroll(int k) {
    const auto& info = segmentView_->titlesInfo();
    if (k >= 0 && k < info.size()) {
        titleScrollView_->scrollRectToVisible(axp::Rect(info[k].origin, 0, info[k].width, 35), true);
        QPointer<axp::ImageView> mark(bottomView_);
        const AxTitleInfo t = info[k];
        axp::ViewAnimation::animate(0.2, [mark, t] {
            if (mark) mark->setFrame(axp::Rect(t.origin, mark->frame().y(), t.width, 2));
        });
    }
    const double w = screenWidth();
    contentScrollView_->scrollRectToVisible(axp::Rect(k * w, 0, w, 93), false);
}

void AxScrollInfoView::displayEventOfPage(QObject* page) {
    if (!page) return;
    if (auto* node = dynamic_cast<AxComponentNode*>(page); node && node->respondsTo(AxSel::ComponentDidDisplay))
        node->componentDidDisplay();
    else if (auto* p = dynamic_cast<AxScrollInfoPage*>(page))
        p->pageWillShow();
}

void AxScrollInfoView::disappearEventOfPage(QObject* page) {
    if (!page) return;
    if (auto* node = dynamic_cast<AxComponentNode*>(page); node && node->respondsTo(AxSel::ComponentDidDisappear))
        node->componentDidDisappear();
    else if (auto* p = dynamic_cast<AxScrollInfoPage*>(page))
        p->pageWillDisappear();
}

void AxScrollInfoView::placePage(QObject* page) {
    if (axp::View* v = AxViewOfComponent(page)) contentScrollView_->addSubview(v);
}

void AxScrollInfoView::removePage(QObject* page) {
    if (axp::View* v = AxViewOfComponent(page)) v->removeFromSuperview();
}

void AxScrollInfoView::changeSegmentTitleInfo(int k, const AxTitleInfo&) {
    if (k < 0 || k >= segmentView_->titlesInfo().size()) return;
    QPointer<AxScrollInfoView> self(this);
    QObject* leaving = slot(currentPageNum_);
    scrollInfoViewDelegate* d = infoScrolldelegate();
    if (k >= content_.size()) return;
    QObject* there = slot(k);
    if (!there) {
        disappearEventOfPage(leaving);
        if (d) d->sendInfoPageRequest(k);
        if (!self) return;
        loadPage(k);
    } else if (k == currentPageNum_) {
        setPageScroll(k);
        displayEventOfPage(there);
        return;
    } else {
        if (d) d->getCurrentPage(k);
        if (!self) return;
        d = infoScrolldelegate();
        const bool keep = d && pageCache_ && d->isPageCache(k).value_or(false);
        if (!keep && d) {
            if (QObject* fresh = d->getScrollContentViewIndex(k); fresh && fresh != there) {
                // The stale page goes: its view leaves the strip and the page is released.
                removePage(there);
                if (axp::View* v = AxViewOfComponent(there); v && v == there) v->deleteLater();
                content_[k] = fresh;
                there = fresh;
            }
        }
        disappearEventOfPage(leaving);
        placePage(there);
        displayEventOfPage(there);
    }
    if (!self) return;
    setPageScroll(k);
    currentPageNum_ = k;
}

bool AxScrollInfoView::loadPage(int k) {
    scrollInfoViewDelegate* d = infoScrolldelegate();
    QObject* page = d ? d->getScrollContentViewIndex(k) : nullptr;
    if (!page || k < 0 || k >= content_.size()) return false;
    if (QObject* old = slot(k)) removePage(old);
    displayEventOfPage(page);
    content_[k] = page;
    placePage(page);
    setPageScroll(k);
    currentPageNum_ = k;
    return true;
}

void AxScrollInfoView::updateScrollPage(int k, QObject* page) {
    if (k < 0 || k >= content_.size()) return;
    if (QObject* old = slot(k)) removePage(old);
    content_[k] = page;
    placePage(page);
    const double w = screenWidth();
    contentScrollView_->scrollRectToVisible(axp::Rect(k * w, 0, w, 93), false);
}

void AxScrollInfoView::deleteScrollPage(int k) {
    if (QObject* p = slot(k)) removePage(p);
}

void AxScrollInfoView::switchedToPage(int k) { segmentView_->setFocusIndex(k); }

QObject* AxScrollInfoView::currentPage() const {
    const std::int64_t f = segmentView_->focusIndex();
    return f < 0 ? nullptr : slot(f);
}

void AxScrollInfoView::stopActivity() { disappearEventOfPage(currentPage()); }

void AxScrollInfoView::hideSegmentTitle() {
    segmentView_->setHidden(true);
    axp::Rect r = contentScrollView_->frame();
    r.moveTop(0);
    contentScrollView_->setFrame(r);
}

void AxScrollInfoView::_setSegmentTitleLine(int gap) { segmentView_->setTitleLine(gap); }

void AxScrollInfoView::_setScrollLine(const QColor& c) { bottomView_->setBackgroundColor(c); }

void AxScrollInfoView::_setFocusIndex(std::int64_t k) {
    if (k != segmentView_->focusIndex()) {
        currentPageNum_ = k;
        segmentView_->setFocusIndex(k);
    } else if (QObject* p = slot(k)) {
        displayEventOfPage(p);
    }
}

axp::View* AxScrollInfoView::hitTest(const axp::Point& point) {
    axp::View* hit = axp::View::hitTest(point);
    if (scrollInfoViewDelegate* d = infoScrolldelegate())
        if (auto kind = d->touchViewCancelScroll()) contentScrollView_->setScrollEnabled(!(hit && (*kind)(hit)));
    return hit;
}

void AxScrollInfoView::scrollViewDidEndDecelerating(axp::ScrollView* s) {
    switchedToPage(int((s->contentOffset().x() + 1) / screenWidth()));
}

void AxScrollInfoView::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) {
    if (!decelerate) switchedToPage(int((s->contentOffset().x() + 1) / screenWidth()));
}

} // namespace ax
