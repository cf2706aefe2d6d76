#include "widgets/segment/AxSegmentViews.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace ax {

namespace {
axp::Image img(const QString& n) { return AxConfigrationHelpers::getImgFile(n); }
constexpr int kSegmentTag = 1000;
constexpr int kBadgeTag = 4012;

void clear(QList<axp::Button*>& buttons, QList<axp::ImageView*>& separators) {
    for (axp::Button* b : std::as_const(buttons)) {
        b->removeFromSuperview();
        b->deleteLater(); // a press may be what rebuilds the row
    }
    for (axp::ImageView* s : std::as_const(separators)) {
        s->removeFromSuperview();
        delete s;
    }
    buttons.clear();
    separators.clear();
}

// Segments tile the row: x_i = floor(s * i), width floor(s * (i + 1) - x_i).
axp::Rect slot(int i, int n, const axp::Size& size) {
    const float s = float(size.width()) / float(n);
    // The products in single precision too, as the slot is: 3 x 106.66667f is 320.
    const double x = std::floor(s * float(i));
    return axp::Rect(x, 0, std::floor(double(s * float(i + 1)) - x), size.height());
}
} // namespace

// ---------------------------------------------------------------- AxSimpleSegmentView

AxSimpleSegmentView::AxSimpleSegmentView(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    highImage_ = img(QStringLiteral("trade_segment_highlighted.png"));
    normalColor_ = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("segment_normaltext"), QStringLiteral("fc"));
    highColor_ = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("segment_hitext"), QStringLiteral("fc"));
    setBackgroundColor(uiColor("#f6f6f8"));
    bottomView_ = new axp::ImageView(axp::Rect(0, frame.height() - 3, 2, 3), this);
    bottomView_->setBackgroundColor(uiColor("#E32832"));
    bottomView_->setHidden(true);
}

void AxSimpleSegmentView::setSegmentNumber(std::int64_t count) {
    clear(segments_, separators_);
    const int n = int(std::clamp<std::int64_t>(count, 0, 1000));
    for (int i = 0; i < n; ++i) {
        auto* s = new axp::ImageView(axp::Rect());
        s->setImage(separatorImage_);
        insertSubviewBelow(s, bottomView_);
        separators_.append(s);
    }
    for (int i = 0; i < n; ++i) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect());
        b->setTag(kSegmentTag + i);
        addSubview(b);
        segments_.append(b);
        axp::Image high = highImage_;
        if (n >= 2 && i == 0 && !leftHighImage_.isNull()) high = leftHighImage_;
        if (n >= 2 && i == n - 1 && !rightHighImage_.isNull()) high = rightHighImage_;
        _setSegment(b, high);
    }
    if (focusIndex_ >= 0 && focusIndex_ < n) segments_[int(focusIndex_)]->setSelected(true);
    bringSubviewToFront(bottomView_);
    setNeedsLayout();
}

void AxSimpleSegmentView::_setSegment(axp::Button* b, const axp::Image& high) {
    b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    b->setBackgroundImage(high, axp::ControlStateSelected);
    b->setTitleColor(normalColor_, axp::ControlStateNormal);
    b->setTitleColor(highColor_, axp::ControlStateSelected);
    QPointer<AxSimpleSegmentView> self(this);
    b->addTarget(axp::ControlEventTouchDown, [self, b](axp::Control*) {
        if (self) self->buttonPressed(b);
    }, this);
}

void AxSimpleSegmentView::setTitles(const QStringList& titles) {
    const int n = int(titles.size());
    if (n == 0) return;
    setSegmentNumber(n);
    const double size = n <= 4 ? 14 : n == 5 ? 12 : 11;
    const QFont font = AxConfigrationHelpers::systemFontOfSize(size);
    for (int i = 0; i < n; ++i) {
        axp::Button* b = segments_[i];
        b->setTitle(titles[i], axp::ControlStateNormal);
        b->setTitleColor(Qt::black, axp::ControlStateNormal);
        b->titleLabel()->setFont(font);
        b->titleLabel()->setLineBreakMode(axp::LineBreakMode::WordWrap);
        b->titleLabel()->setTextAlignment(axp::TextAlignment::Center);
    }
    const double sw = axp::Screen::main().width();
    titleWidth_ = axp::sizeOfText(titles[0], font, sw, axp::LineBreakMode::WordWrap, 30).width();
    beginWidth_ = ((sw - 16) / n) / 2 - titleWidth_ / 2;
    slideMark(beginWidth_);
}

void AxSimpleSegmentView::slideMark(double x) {
    QPointer<axp::ImageView> mark(bottomView_);
    const double w = titleWidth_;
    axp::ViewAnimation::animate(0.25, [mark, x, w] {
        if (mark) mark->setFrame(axp::Rect(x, mark->frame().y(), w, 2));
    });
}

void AxSimpleSegmentView::setFocusIndex(std::int64_t i) {
    if (i >= 0 && i < segments_.size()) buttonPressed(segments_[int(i)]);
    focusIndex_ = i;
}

void AxSimpleSegmentView::setFocusIndexWithoutAction(std::int64_t i) {
    if (i >= 0 && i < segments_.size() && i != focusIndex_) {
        if (focusIndex_ >= 0 && focusIndex_ < segments_.size()) segments_[int(focusIndex_)]->setSelected(false);
        segments_[int(i)]->setSelected(true);
    }
    focusIndex_ = i;
}

void AxSimpleSegmentView::changeTheScrollPosition(int i) {
    focusIndex_ = i;
    if (i >= 0 && i < segments_.size()) slideMark(segments_[i]->frame().x() + beginWidth_);
}

void AxSimpleSegmentView::setBottomViewFlag(bool on) {
    bottomViewFlag_ = on;
    bottomView_->setHidden(!on);
}

void AxSimpleSegmentView::addBadgeImage(const QString& name, std::int64_t i) {
    if (i < 0 || i >= segments_.size()) return;
    axp::Button* seg = segments_[int(i)];
    axp::View* badge = nullptr;
    for (axp::View* v : seg->subviews())
        if (v->tag() == kBadgeTag) badge = v;
    const axp::Image picture = img(name);
    if (picture.isNull()) {
        if (badge) {
            badge->removeFromSuperview();
            delete badge;
        }
        return;
    }
    auto* iv = dynamic_cast<axp::ImageView*>(badge);
    if (!iv) {
        iv = new axp::ImageView(axp::Rect(), seg);
        iv->setTag(kBadgeTag);
    }
    iv->setImage(picture);
    const axp::Size s = picture.size();
    iv->setFrame(axp::Rect(seg->width() - s.width() - 5, 5, s.width(), s.height()));
}

axp::ImageView* AxSimpleSegmentView::backImageView() {
    if (!backImageView_) {
        backImageView_ = new axp::ImageView(axp::Rect(axp::Point(0, 0), frame().size()));
        backImageView_->setImage(img(QStringLiteral("tab_common_bg")));
        insertSubviewAtIndex(backImageView_, 0);
    }
    return backImageView_;
}

void AxSimpleSegmentView::layoutSubviews() {
    const int n = int(segments_.size());
    for (int i = 0; i < n; ++i) {
        segments_[i]->setFrame(slot(i, n, frame().size()));
        if (i < separators_.size()) {
            separators_[i]->setFrame(i == 0 ? axp::Rect() : axp::Rect(segments_[i]->frame().x(), 0, 2, height()));
            separators_[i]->setBackgroundColor(Qt::transparent);
        }
    }
    if (n > 0)
        if (AxSimpleSegmentDelegate* d = delegate()) d->segmentPositionInit();
}

void AxSimpleSegmentView::buttonPressed(axp::Button* b) {
    const std::int64_t k = b->tag() - kSegmentTag, f = focusIndex_;
    QPointer<AxSimpleSegmentView> self(this);
    if (k == f) {
        if (AxSimpleSegmentDelegate* d = delegate()) d->segmentClickSegmentIndex(this, f);
        return;
    }
    b->setSelected(true);
    if (f >= 0 && f < segments_.size()) segments_[int(f)]->setSelected(false);
    focusIndex_ = k;
    if (AxSimpleSegmentDelegate* d = delegate()) d->segmentChangedFromTo(this, f, k);
    if (!self) return;
    if (AxSimpleSegmentDelegate* d = delegate()) {
        const auto other = d->judgeSegmentChangetoOtherPage(k);
        if (other && !*other) slideMark(b->frame().x() + beginWidth_);
    }
    if (!self) return;
    if (AxSimpleSegmentDelegate* d = delegate()) d->segmentClickSegmentIndex(this, k);
}

// ---------------------------------------------------------------- AxSegmentViewForZORT

AxSegmentViewForZORT::AxSegmentViewForZORT(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview) {
    highImage_ = img(QStringLiteral("jijin_btn_bg"));
    normalColor_ = uiColor("#383838");
    highColor_ = Qt::white;
    setBackgroundColor(uiColor("#fafafa"));
    setBorderWidth(1);
    setBorderColor(uiColor("#dddddd"));
}

void AxSegmentViewForZORT::setSegmentNumber(std::int64_t count) {
    clear(segments_, separators_);
    const int n = int(std::clamp<std::int64_t>(count, 0, 1000));
    for (int i = 0; i < n; ++i) {
        auto* s = new axp::ImageView(axp::Rect(), this);
        s->setImage(separatorImage_);
        separators_.append(s);
    }
    for (int i = 0; i < n; ++i) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(), this);
        b->setTag(kSegmentTag + i);
        segments_.append(b);
        _setSegment(b, highImage_);
    }
    if (focusIndex_ >= 0 && focusIndex_ < n) segments_[int(focusIndex_)]->setSelected(true);
    setNeedsLayout();
}

void AxSegmentViewForZORT::_setSegment(axp::Button* b, const axp::Image& high) {
    b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    b->setBackgroundImage(high, axp::ControlStateSelected);
    b->setTitleColor(normalColor_, axp::ControlStateNormal);
    b->setTitleColor(highColor_, axp::ControlStateSelected);
    QPointer<AxSegmentViewForZORT> self(this);
    b->addTarget(axp::ControlEventTouchDown, [self, b](axp::Control*) {
        if (self) self->buttonPressed(b);
    }, this);
}

void AxSegmentViewForZORT::setTitles(const QStringList& titles) {
    if (titles.isEmpty()) return;
    setSegmentNumber(titles.size());
    for (int i = 0; i < titles.size(); ++i) segments_[i]->setTitle(titles[i], axp::ControlStateNormal);
}

void AxSegmentViewForZORT::layoutSubviews() {
    const int n = int(segments_.size());
    const float s = n ? float(width()) / float(n) : 0;
    for (int i = 0; i < n; ++i) {
        axp::Rect r = slot(i, n, frame().size());
        if (segmentBtnWidth_ > 0 && segmentBtnHeight_ > 0) {
            const double bw = std::floor(segmentBtnWidth_);
            r = axp::Rect(std::floor(double(s) * i) + (double(s) - bw) / 2, (height() - segmentBtnHeight_) / 2, bw,
                          segmentBtnHeight_);
        }
        segments_[i]->setFrame(r);
        if (i < separators_.size())
            separators_[i]->setFrame(i == 0 ? axp::Rect() : axp::Rect(std::floor(double(s) * i), 0, 2, height()));
    }
}

void AxSegmentViewForZORT::buttonPressed(axp::Button* b) {
    const int k = b->tag() - kSegmentTag, f = int(focusIndex_);
    QPointer<AxSegmentViewForZORT> self(this);
    if (k == f) {
        if (AxSimpleSegmentDelegate* d = delegate()) d->segmentClickSegmentIndex(this, f);
        return;
    }
    b->setSelected(true);
    if (f >= 0 && f < segments_.size()) segments_[f]->setSelected(false);
    focusIndex_ = k;
    if (AxSimpleSegmentDelegate* d = delegate()) d->segmentChangedFromTo(this, f, k);
    if (!self) return;
    if (AxSimpleSegmentDelegate* d = delegate()) d->segmentClickSegmentIndex(this, k);
}

// ---------------------------------------------------------------- AxCustomSegmentControl

AxCustomSegmentControl::AxCustomSegmentControl(const axp::Rect& frame, axp::View* superview)
    : axp::Control(frame, superview) {
    setBackgroundColor(Qt::transparent);
    setClipsToBounds(true);
}

AxCustomSegmentControl::AxCustomSegmentControl(const axp::Rect& frame, const QStringList& titles, std::int64_t style,
                                               axp::View* superview)
    : AxCustomSegmentControl(frame, superview) {
    setTitleArray(titles);
    setStyleType(style);
}

void AxCustomSegmentControl::setTitleArray(const QStringList& titles) {
    titleArray_ = titles;
    if (!btnArr_.isEmpty()) {
        for (int i = 0; i < titles.size() && i < btnArr_.size(); ++i) btnArr_[i]->setTitle(titles[i], axp::ControlStateNormal);
        return;
    }
    const int n = int(titles.size());
    if (n == 0) return;
    const double w = width() / n;
    for (int i = 0; i < n; ++i) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(i * w, 0, w, height()), this);
        b->setTitle(titles[i], axp::ControlStateNormal);
        b->setTag(i);
        QPointer<AxCustomSegmentControl> self(this);
        b->addTarget(axp::ControlEventTouchUpInside, [self, b](axp::Control*) {
            if (self) self->buttonClick(b);
        }, this);
        btnArr_.append(b);
    }
    if (scroller_) fitScroller(0);
}

void AxCustomSegmentControl::recolour() {
    for (axp::Button* b : std::as_const(btnArr_)) {
        const bool sel = b->tag() == selectedSegmentIndex_;
        b->setBackgroundColor(sel ? selectedColor_ : unSelectedColor_);
        b->setTitleColor(sel ? selectedTextColor_ : unSelectedTextColor_, axp::ControlStateNormal);
    }
}

void AxCustomSegmentControl::configureColorWithSelectedColor(const QColor& s, const QColor& u) {
    selectedColor_ = s;
    unSelectedColor_ = u;
    for (axp::Button* b : std::as_const(btnArr_)) b->setBackgroundColor(b->tag() == selectedSegmentIndex_ ? s : u);
}

void AxCustomSegmentControl::configureTextColorWithSelectedColor(const QColor& s, const QColor& u) {
    selectedTextColor_ = s;
    unSelectedTextColor_ = u;
    for (axp::Button* b : std::as_const(btnArr_))
        b->setTitleColor(b->tag() == selectedSegmentIndex_ ? s : u, axp::ControlStateNormal);
}

void AxCustomSegmentControl::setupSeperatorLineWithColor(const QColor& c) {
    const int n = int(btnArr_.size());
    if (n < 2) return;
    for (int i = 1; i < n; ++i) {
        auto* line = new axp::View(axp::Rect(width() / n * i, 0, 1, height()), this);
        line->setBackgroundColor(c);
        line->setTag(100 + i);
    }
}

void AxCustomSegmentControl::setupFont(const QFont& f) {
    for (axp::Button* b : std::as_const(btnArr_)) b->titleLabel()->setFont(f);
    if (scroller_ && !btnArr_.isEmpty()) fitScroller(0);
}

void AxCustomSegmentControl::fitScroller(int k) {
    if (!scroller_ || k < 0 || k >= btnArr_.size()) return;
    axp::Button* b = btnArr_[k];
    adpatScrollerWithText(b->titleForState(axp::ControlStateNormal), b->titleLabel()->font(), b->centerX());
}

void AxCustomSegmentControl::adpatScrollerWithText(const QString& text, const QFont& font, double cx) {
    if (!scroller_) return;
    scroller_->setWidth(axp::sizeOfText(text, font).width());
    scroller_->setCenterX(cx);
}

void AxCustomSegmentControl::setBorderColor(const QColor& c) { axp::View::setBorderColor(c); }

void AxCustomSegmentControl::setScrollerColor(const QColor& c) {
    scrollerColor_ = c;
    if (scroller_) scroller_->setBackgroundColor(c);
}

void AxCustomSegmentControl::setStyleType(std::int64_t t) {
    if (t == styleType_) return;
    styleType_ = t;
    if (t == 2) {
        const axp::Image line = AxConfigrationHelpers::getImgFile(QStringLiteral("trade_scrollLine.png"));
        const double h = line.size().height();
        scroller_ = new axp::View(axp::Rect(0, height() - h, 40, h), this);
        scroller_->setBackgroundColor(Qt::transparent);
        auto* iv = new axp::ImageView(line, scroller_);
        iv->setFrame(axp::Rect(axp::Point(0, 0), line.size()));
    } else if (t == 1 && !scroller_) {
        scroller_ = new axp::View(axp::Rect(0, height() - 5, 40, 4), this);
        scroller_->setBackgroundColor(uiColor("#328deb"));
    }
    fitScroller(0);
}

void AxCustomSegmentControl::buttonClick(axp::Button* b) {
    const int k = b->tag();
    if (k == selectedSegmentIndex_) return;
    selectedSegmentIndex_ = k;
    if (styleType_ == 1 || styleType_ == 2) {
        QPointer<AxCustomSegmentControl> self(this);
        axp::ViewAnimation::animate(0.2, [self, k] {
            if (self) self->fitScroller(k);
        });
    } else {
        recolour();
    }
    sendActionsForControlEvents(axp::ControlEventValueChanged);
}

void AxCustomSegmentControl::setSelectedSegmentIndex(std::int64_t k) {
    if (k == selectedSegmentIndex_) return;
    selectedSegmentIndex_ = k;
    if (styleType_ == 0) recolour();
}

void AxCustomSegmentControl::scrollTitleFlag(std::int64_t k) {
    if (k < 0 || k >= btnArr_.size() || !scroller_) return;
    QPointer<axp::View> s(scroller_);
    const double cx = btnArr_[int(k)]->centerX();
    axp::ViewAnimation::animate(0.2, [s, cx] {
        if (s) s->setCenterX(cx);
    });
}

} // namespace ax
