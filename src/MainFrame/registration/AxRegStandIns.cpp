#include "MainFrame/registration/AxRegStandIns.h"

#include "config/AxConfigrationHelpers.h"

namespace ax::regui {

AxSimpleSegmentView::AxSimpleSegmentView(const axp::Rect& frame, const QStringList& titles, axp::View* superview)
    : axp::View(frame, superview), titles_(titles)
{
    setBackgroundColor(Qt::transparent);
    for (int i = 0; i < titles_.size(); ++i) {
        auto* b = new axp::Button(axp::ButtonType::Custom, axp::Rect(), this);
        b->setTitle(titles_.at(i));
        b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        b->setBorderWidth(1);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) { tapped(i); }, this);
        buttons_.append(b);
    }
    restyle();
    layoutSubviews();
}

void AxSimpleSegmentView::setFocusIndex(int index)
{
    focus_ = index;
    restyle();
}

void AxSimpleSegmentView::layoutSubviews()
{
    if (buttons_.isEmpty())
        return;
    const qreal w = width() / buttons_.size();
    for (int i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setFrame(axp::Rect(i * w, 0, w, height()));
}

void AxSimpleSegmentView::tapped(int index)
{
    if (index == focus_)
        return;
    const int from = focus_;
    setFocusIndex(index);
    if (AxSimpleSegmentViewDelegate* d = delegate_.get())
        d->segmentChangedFromTo(this, from, index);
}

void AxSimpleSegmentView::restyle()
{
    const QColor accent = AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("navbarbg"), QStringLiteral("fc"));
    for (int i = 0; i < buttons_.size(); ++i) {
        const bool on = i == focus_;
        buttons_[i]->setBackgroundColor(on ? accent : QColor(Qt::white));
        buttons_[i]->setTitleColor(on ? QColor(Qt::white) : accent);
        buttons_[i]->setBorderColor(accent);
    }
}

void AxActionScrollView::touchesEnded(const axp::TouchSet& touches)
{
    axp::ScrollView::touchesEnded(touches);
    if (isDragging())
        return;
    if (AxActionScrollViewDelegate* d = action_.get())
        d->userTouchesEndWithoutMove();
}

AxTextField::AxTextField(const axp::Rect& frame, axp::View* superview) : axp::TextField(frame, superview)
{
    setBorderStyle(axp::TextBorderStyle::RoundedRect);
    setContentVerticalAlignment(axp::ContentVerticalAlignment::Center);
    setClearButtonMode(axp::TextFieldViewMode::WhileEditing);
    setKeyboardType(2);
    setBackgroundColor(Qt::white);
}

} // namespace ax::regui
