#include "quote/stock/AxStockUi.h"

#include "config/AxConfigrationHelpers.h"

namespace ax::stockui {

axp::Label* makeLabel(axp::View* parent, const axp::Rect& frame, const QColor& color, double fontSize,
                      axp::TextAlignment align, bool bold)
{
    auto* l = new axp::Label(frame, parent);
    l->setTextColor(color);
    l->setFont(bold ? AxConfigrationHelpers::systemFontOfSize(fontSize, QStringLiteral("bold"))
                    : AxConfigrationHelpers::systemFontOfSize(fontSize));
    l->setTextAlignment(align);
    l->setBackgroundColor(Qt::transparent);
    return l;
}

AxStockSegmentBar::AxStockSegmentBar(const axp::Rect& frame, const QStringList& titles, axp::View* superview)
    : axp::View(frame, superview), titles_(titles)
{
    setBackgroundColor(kBorder);
    setBorderWidth(1);
    setBorderColor(kBorder);
    const int n = std::max<int>(1, titles.size());
    const double w = (frame.width() - (n - 1)) / n;
    for (int i = 0; i < titles.size(); ++i) {
        auto* b = new axp::Button(axp::Rect(i * (w + 1), 0, w, frame.height()), this);
        b->setTitle(titles[i]);
        b->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        b->setTag(i);
        b->addTarget(axp::ControlEventTouchUpInside, [this, i](axp::Control*) {
            if (i == selected_)
                return;
            setSelectedSegmentIndex(i);
            if (onChange)
                onChange(i);
        }, this);
        buttons_.append(b);
    }
    setSelectedSegmentIndex(0);
}

void AxStockSegmentBar::setSelectedSegmentIndex(int i)
{
    selected_ = i;
    for (int k = 0; k < buttons_.size(); ++k) {
        buttons_[k]->setBackgroundColor(k == i ? Qt::white : hex("#f6f6f8"));
        buttons_[k]->setTitleColor(k == i ? kRise : kValue);
    }
}

} // namespace ax::stockui
