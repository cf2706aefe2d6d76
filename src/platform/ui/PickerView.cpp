#include "platform/ui/PickerView.h"
#include "platform/ui/Text.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace axp {

PickerView::PickerView(const Rect& frame, View* superview) : View(frame, superview) {
    setBackgroundColor(Qt::white);
    setClipsToBounds(true);
}

int PickerView::numberOfComponents() const {
    PickerViewDataSource* d = dataSource_.get();
    return d ? std::max(0, d->numberOfComponentsInPickerView(const_cast<PickerView*>(this))) : 0;
}

int PickerView::numberOfRowsInComponent(int component) const {
    PickerViewDataSource* d = dataSource_.get();
    if (!d || component < 0 || component >= numberOfComponents()) return 0;
    return std::max(0, d->pickerViewNumberOfRowsInComponent(const_cast<PickerView*>(this), component));
}

QList<std::pair<qreal, qreal>> PickerView::componentColumns() const {
    const int n = numberOfComponents();
    QList<std::pair<qreal, qreal>> out;
    if (n <= 0) return out;
    PickerViewDelegate* d = delegate_.get();
    QList<qreal> widths;
    qreal fixed = 0;
    int autoCount = 0;
    for (int c = 0; c < n; ++c) {
        const qreal w = d ? d->pickerViewWidthForComponent(const_cast<PickerView*>(this), c) : 0;
        widths.append(w);
        if (w > 0) fixed += w;
        else ++autoCount;
    }
    const qreal spare = std::max<qreal>(0, width() - fixed - 10);
    qreal total = 0;
    for (qreal& w : widths) {
        if (w <= 0) w = spare / autoCount;
        total += w;
    }
    // Columns are centred in the view as a block.
    qreal x = (width() - total) / 2;
    for (qreal w : widths) {
        out.append({x, w});
        x += w;
    }
    return out;
}

Size PickerView::rowSizeForComponent(int component) const {
    const auto cols = componentColumns();
    if (component < 0 || component >= cols.size()) return Size(0, 0);
    PickerViewDelegate* d = delegate_.get();
    const qreal h = d ? d->pickerViewRowHeightForComponent(const_cast<PickerView*>(this), component) : 32;
    return Size(cols[component].second, h > 0 ? h : 32);
}

int PickerView::selectedRowInComponent(int component) const {
    const int rows = numberOfRowsInComponent(component);
    if (rows <= 0) return -1;
    const int r = component < selected_.size() ? selected_[component] : 0;
    return std::clamp(r, 0, rows - 1);
}

void PickerView::selectRow(int row, int component, bool) {
    if (component < 0) return;
    while (selected_.size() <= component) selected_.append(0);
    const int rows = numberOfRowsInComponent(component);
    selected_[component] = rows > 0 ? std::clamp(row, 0, rows - 1) : std::max(0, row);
    update();
}

void PickerView::reloadComponent(int) { update(); }
void PickerView::reloadAllComponents() { update(); }

bool PickerView::userSelectRow(int row, int component) {
    if (row < 0 || row >= numberOfRowsInComponent(component)) return false;
    while (selected_.size() <= component) selected_.append(0);
    selected_[component] = row;
    update();
    if (PickerViewDelegate* d = delegate_.get()) d->pickerViewDidSelectRowInComponent(this, row, component);
    return true;
}

QString PickerView::titleForRow(int row, int component) const {
    PickerViewDelegate* d = delegate_.get();
    if (!d) return QString();
    return d->pickerViewTitleForRowForComponent(const_cast<PickerView*>(this), row, component).value_or(QString());
}

void PickerView::touchesEnded(const TouchSet& touches) {
    if (touches.isEmpty()) return;
    const Point p = touches.first().locationInView(this);
    const auto cols = componentColumns();
    for (int c = 0; c < cols.size(); ++c) {
        if (p.x() < cols[c].first || p.x() >= cols[c].first + cols[c].second) continue;
        const qreal h = rowSizeForComponent(c).height();
        const int step = int(std::floor((p.y() - (height() - h) / 2) / h));
        if (step != 0) userSelectRow(selectedRowInComponent(c) + step, c);
        return;
    }
}

namespace {
constexpr qreal kTitlePoints = 20;
} // namespace

Rect PickerView::titleCell(int component, int offset) const {
    const auto cols = componentColumns();
    if (component < 0 || component >= cols.size()) return Rect();
    const qreal h = rowSizeForComponent(component).height();
    const qreal mid = (height() - h) / 2;
    return Rect(cols[component].first + 2, mid + offset * h, cols[component].second - 4, h);
}

QFont PickerView::titleFont(int row, int component) const {
    const QFont font = Font::systemFont(kTitlePoints);
    const qreal room = titleCell(component, 0).width();
    const qreal wide = sizeOfText(titleForRow(row, component), font).width();
    if (wide <= room || wide <= 0) return font;
    // One point smaller at a time from the size the widths say, until it fits.
    return Font::systemFont(fittingFontSize(titleForRow(row, component), font, room, 10));
}

void PickerView::drawRect(QPainter& p, const Rect&) {
    const auto cols = componentColumns();
    for (int c = 0; c < cols.size(); ++c) {
        const qreal h = rowSizeForComponent(c).height();
        const int rows = numberOfRowsInComponent(c);
        const int sel = selectedRowInComponent(c);
        const qreal mid = (height() - h) / 2;
        const int reach = int(std::ceil(mid / h)) + 1;
        for (int k = -reach; k <= reach; ++k) {
            const int r = sel + k;
            if (sel < 0 || r < 0 || r >= rows) continue;
            const Rect cell = titleCell(c, k);
            const QColor color = k == 0 ? QColor(Qt::black) : QColor(0x9a, 0x9a, 0x9a);
            // A title wider than its column is drawn smaller, whole, rather than cut.
            const QFont shown = titleFont(r, c);
            drawText(p, titleForRow(r, c), cell.adjusted(0, (h - Font::lineHeight(shown)) / 2, 0, 0), shown, color,
                     LineBreakMode::TruncateTail, TextAlignment::Center, 1);
        }
    }
    const qreal h = cols.isEmpty() ? 32 : rowSizeForComponent(0).height();
    p.setPen(QPen(QColor(0xc8, 0xc7, 0xcc), 0.5));
    p.drawLine(QPointF(0, (height() - h) / 2), QPointF(width(), (height() - h) / 2));
    p.drawLine(QPointF(0, (height() + h) / 2), QPointF(width(), (height() + h) / 2));
}

} // namespace axp
