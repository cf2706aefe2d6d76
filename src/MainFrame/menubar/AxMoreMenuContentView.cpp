#include "MainFrame/menubar/AxMoreMenuContentView.h"

#include "MainFrame/menubar/AxMenuItem.h"
#include "config/AxConfigrationHelpers.h"

#include <cmath>

namespace ax {

AxMoreMenuContentView::AxMoreMenuContentView(const axp::Rect& frame) : axp::View(frame) {
    image_ = AxConfigrationHelpers::getImgFile(QStringLiteral("moremenubg"));
    setClipsToBounds(true);
}

AxMoreMenuContentView::~AxMoreMenuContentView() { detachItems(); }

void AxMoreMenuContentView::detachItems() {
    const QList<axp::View*> subs = subviews();
    for (axp::View* v : subs)
        if (qobject_cast<AxMenuItem*>(v)) v->removeFromSuperview();
}

void AxMoreMenuContentView::placeItems(const QList<axp::View*>& items, qreal width) {
    const qreal c = width / 4;
    for (int i = 0; i < items.size(); ++i) {
        const qreal x = std::trunc((c - kItemWidth) / 2 + c * (i % 4));
        const qreal y = std::trunc((i / 4) * kRowHeight + 2);
        items[i]->setFrame(axp::Rect(x, y, kItemWidth, kItemHeight));
    }
}

void AxMoreMenuContentView::layoutItems(const QList<axp::View*>& items) {
    setBackgroundColor(Qt::transparent);
    const int n = int(items.size());
    setFrame(axp::Rect(frame().x(), frame().y(), width(), ((n + 3) / 4) * kRowHeight - 1));
    placeItems(items, width());
    for (axp::View* v : items) addSubview(v);
}

void AxMoreMenuContentView::drawRect(QPainter& p, const axp::Rect&) {
    if (image_.isNull()) return;
    const int bands = int(std::ceil((height() + 49) / kRowHeight));
    for (int i = 0; i < bands; ++i) image_.drawInRect(p, axp::Rect(0, i * kRowHeight, width(), kRowHeight));
}

} // namespace ax
