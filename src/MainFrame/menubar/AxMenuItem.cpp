#include "MainFrame/menubar/AxMenuItem.h"

#include <QFontMetricsF>

#include "MainFrame/menubar/AxMoreMenuContentView.h"
#include "config/AxConfigrationHelpers.h"

#include <cmath>

namespace ax {

AxMenuItem::AxMenuItem(const axp::Rect& frame) : axp::Button(axp::ButtonType::Custom, frame) {
    titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(11));
    titleLabel()->setTextAlignment(axp::TextAlignment::Center);
    updateInsets();
}

AxMenuItem::~AxMenuItem() {
    if (moreContentView_) {
        moreContentView_->detachItems();
        delete moreContentView_.data();
    }
}

void AxMenuItem::setFrame(const axp::Rect& frame) {
    axp::Button::setFrame(frame);
    updateInsets();
}

void AxMenuItem::updateInsets() {
    const qreal w = width();
    const qreal e = std::trunc((w - 30) / 2);
    setImageEdgeInsets(axp::EdgeInsets{0, e, 13, std::trunc(w - e - 30)});
    setTitleEdgeInsets(axp::EdgeInsets{32, -31, 2, 0});
}

// The insets describe an image area 30 points wide, centred, ending 13 points
// above the bottom, and a title band from 32 points down; the image is centred
// in its area (shrunk to fit) and the title across the full width.
axp::Rect AxMenuItem::imageRectForContentRect(const axp::Rect& content) const {
    const axp::Size is = imageView()->image().size();
    if (is.isEmpty()) return axp::Rect(content.topLeft(), axp::Size(0, 0));
    const axp::EdgeInsets in = imageEdgeInsets();
    const axp::Rect area(content.x() + in.left, content.y() + in.top, 30,
                         std::max<qreal>(0, content.height() - in.top - in.bottom));
    qreal w = is.width(), h = is.height();
    const qreal k = std::min({1.0, area.width() / w, h > 0 ? area.height() / h : 1.0});
    w *= k;
    h *= k;
    return axp::Rect(area.center().x() - w / 2, area.center().y() - h / 2, w, h);
}

axp::Rect AxMenuItem::titleRectForContentRect(const axp::Rect& content) const {
    if (titleLabel()->text().isEmpty()) return axp::Rect(content.center(), axp::Size(0, 0));
    const axp::EdgeInsets in = titleEdgeInsets();
    // Without an image the title is centred in the whole button.
    if (imageView()->image().isNull()) return content;
    // The band (9 points) is lower than a line of the 11-point title: the line is
    // centred on the band and kept inside the button, so no stroke is cut off.
    const qreal band = std::max<qreal>(0, content.height() - in.top - in.bottom);
    const qreal line = std::max(band, QFontMetricsF(titleLabel()->font()).height());
    const qreal y = std::min(content.y() + in.top + band / 2 - line / 2, content.bottom() - line);
    return axp::Rect(content.x(), y, content.width(), line);
}

void AxMenuItem::setInnerItemList(const QList<AxMenuItem*>& items) {
    innerItemList_.clear();
    for (AxMenuItem* i : items) innerItemList_.append(i);
}

void AxMenuItem::layoutMoreContentInView(axp::View* container) {
    if (moreContentView_) {
        moreContentView_->detachItems();
        delete moreContentView_.data();
    }
    QList<axp::View*> items;
    for (const auto& i : innerItemList_)
        if (i) items.append(i.data());
    if (items.isEmpty() || !container) return;
    moreContentView_ = new AxMoreMenuContentView(container->bounds());
    moreContentView_->layoutItems(items);
}

} // namespace ax
