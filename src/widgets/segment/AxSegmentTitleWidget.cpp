#include "widgets/segment/AxSegmentTitleWidget.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace ax {

namespace {
// Exactly buttons (not subclasses) are the titles.
QList<axp::Button*> plainButtons(const axp::View* v) {
    QList<axp::Button*> out;
    for (axp::View* s : v->subviews())
        if (s->metaObject() == &axp::Button::staticMetaObject) out.append(static_cast<axp::Button*>(s));
    return out;
}
void dropButtons(axp::View* v) {
    for (axp::Button* b : plainButtons(v)) {
        b->removeFromSuperview();
        b->deleteLater(); // a tap may be what reloads the titles
    }
}
void moveMark(axp::View* mark, const axp::Rect& to, double seconds) {
    QPointer<axp::View> m(mark);
    axp::ViewAnimation::animate(seconds, [m, to] {
        if (m) m->setFrame(to);
    });
}
} // namespace

AxSegmentTitleWidget::AxSegmentTitleWidget(const axp::Rect& frame, axp::View* superview)
    : axp::ScrollView(frame, superview) {
    setBackgroundColor(Qt::white);
    setSelectedIndex(-1);
}

QList<axp::Button*> AxSegmentTitleWidget::buttons() const { return plainButtons(this); }

void AxSegmentTitleWidget::loadViewWithTitleArray(const QStringList& titles, std::int64_t k) {
    dropButtons(this);
    dataArray_ = titles;
    const QFont font = axp::Font::fontWithName(QStringLiteral("STHeitiSC-Medium"), 16);
    const double h = height();
    double x = 0;
    for (int i = 0; i < titles.size(); ++i) {
        const double w =
            axp::sizeOfText(titles[i], font, 2 * axp::Screen::main().width(), axp::LineBreakMode::WordWrap, 35).width();
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(x, 0, w + separateSpace_, h));
        b->setTag(i);
        QPointer<AxSegmentTitleWidget> self(this);
        b->addTarget(axp::ControlEventTouchUpInside, [self, b](axp::Control*) {
            if (self) self->cellBtnPressUp(b);
        }, this);
        b->titleLabel()->setFont(font);
        b->setTitle(titles[i], axp::ControlStateNormal);
        b->setTitleColor(Qt::black, axp::ControlStateNormal);
        addSubview(b);
        x += w + separateSpace_;
    }
    setContentSize(axp::Size(x, h));
    if (k >= 0 && k < titles.size()) setSelectedIndex(k);
}

void AxSegmentTitleWidget::setSelectedIndex(std::int64_t k) {
    if (k < 0 || k >= dataArray_.size()) return;
    for (axp::Button* b : buttons())
        if (b->tag() == k) resetSelectedIndexWithButton(b);
}

void AxSegmentTitleWidget::resetSelectedIndexWithButton(axp::Button* b) {
    selectedIndex_ = b->tag();
    const double s = separateSpace_;
    const axp::Rect target(b->frame().x() + s / 2, contentSize().height() - 3, b->width() - s, 3);
    if (!markView_) {
        markView_ = new axp::View(target, this);
        markView_->setBackgroundColor(Qt::red);
        if (bgColorForMarkView_.isValid()) markView_->setBackgroundColor(bgColorForMarkView_);
    }
    bringSubviewToFront(markView_);
    moveMark(markView_, target, 0.1);
}

void AxSegmentTitleWidget::cellBtnPressUp(axp::Button* b) {
    if (b->tag() >= dataArray_.size()) return;
    resetSelectedIndexWithButton(b);
    if (AxSegmentTitleWidgetDelegate* d = widgetDelegate()) d->segmentTitleWidgetDidSelectIndex(this, selectedIndex_);
}

// ---------------------------------------------------------------- Ex3

AxSegmentTitleWidgetEx3::AxSegmentTitleWidgetEx3(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview) {
    setBackgroundColor(Qt::white);
    titleColorForFocus_ = AxConfigrationHelpers::uiColorFromString(QStringLiteral("#2a8ee3"));
    markView_ = new axp::View(axp::Rect(), this);
    markView_->setBackgroundColor(titleColorForFocus_);
    setSelectedIndex(-1);
}

QList<axp::Button*> AxSegmentTitleWidgetEx3::buttons() const { return plainButtons(this); }

void AxSegmentTitleWidgetEx3::loadViewWithTitleArray(const QStringList& titles, std::int64_t k) {
    dropButtons(this);
    dataArray_ = titles;
    const int n = int(titles.size());
    selectedIndex_ = k >= 0 && k < n ? k : -1;
    const QFont big = axp::Font::systemFont(16), small = axp::Font::systemFont(titleFontSize_);
    const double W = width(), H = height();
    double m = 0;
    for (const QString& t : titles)
        m = std::max(m, axp::sizeOfText(t, big, 1000, axp::LineBreakMode::WordWrap, H - 3).width());
    separateSpace_ = n >= 2 ? W / n - m : 0;
    for (int i = 0; i < n; ++i) {
        const axp::Rect r = n == 1 ? axp::Rect(0, 0, W, H - 3) : axp::Rect(separateSpace_ / 2 + i * (W / n), 0, m, H - 3);
        auto* b = new axp::Button(axp::ButtonType::Custom, r);
        b->setTag(100 + i);
        const bool sel = i == selectedIndex_;
        b->setTitleColor(sel ? titleColorForFocus_ : titleColor_, axp::ControlStateNormal);
        b->titleLabel()->setFont(sel ? big : small);
        b->setTitle(titles[i], axp::ControlStateNormal);
        QPointer<AxSegmentTitleWidgetEx3> self(this);
        b->addTarget(axp::ControlEventTouchUpInside, [self, b](axp::Control*) {
            if (self) self->cellBtnPressUp(b);
        }, this);
        addSubview(b);
    }
    resetPositionOfMarkView();
}

void AxSegmentTitleWidgetEx3::setSelectedIndex(std::int64_t k) {
    selectedIndex_ = k;
    reloadSubview();
}

void AxSegmentTitleWidgetEx3::setTitleColor(const QColor& c) {
    titleColor_ = c;
    reloadSubview();
}

void AxSegmentTitleWidgetEx3::setTitleColorForFocus(const QColor& c) {
    titleColorForFocus_ = c;
    reloadSubview();
}

void AxSegmentTitleWidgetEx3::reloadSubview() {
    for (axp::View* v : subviews())
        if (auto* b = dynamic_cast<axp::Button*>(v)) {
            const bool sel = b->tag() == 100 + selectedIndex_;
            b->titleLabel()->setFont(axp::Font::systemFont(sel ? 16 : titleFontSize_));
            b->setTitleColor(sel ? titleColorForFocus_ : titleColor_, axp::ControlStateNormal);
        }
    resetPositionOfMarkView();
}

void AxSegmentTitleWidgetEx3::resetPositionOfMarkView() {
    axp::Rect f;
    for (axp::View* v : subviews())
        if (dynamic_cast<axp::Button*>(v) && v->tag() == 100 + selectedIndex_) f = v->frame();
    const axp::Rect target(f.x(), height() - 3, f.width(), 3 - markBottomEdge_);
    markView_->setBackgroundColor(titleColorForFocus_);
    bringSubviewToFront(markView_);
    moveMark(markView_, target, 0.1);
}

void AxSegmentTitleWidgetEx3::cellBtnPressUp(axp::Button* b) {
    const int i = b->tag() - 100;
    if (i >= dataArray_.size()) return;
    setSelectedIndex(i);
    if (AxSegmentTitleWidgetDelegate* d = widgetDelegate()) d->segmentTitleWidgetDidSelectIndex(this, i);
}

QString AxSegmentTitleWidgetEx3::readFocusTitle() const {
    return selectedIndex_ >= 0 && selectedIndex_ < dataArray_.size() ? dataArray_[int(selectedIndex_)] : QString();
}

} // namespace ax
