#include "platform/ui/TableView.h"

#include <QPainter>
#include <algorithm>

namespace axp {

// ---------------------------------------------------------------- cell

TableViewCell::TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier)
    : View(Rect(0, 0, 320, 44)), reuseId_(reuseIdentifier), style_(style) {
    setBackgroundColor(Qt::white);
    content_ = new View(bounds(), this);
    content_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
}

Label* TableViewCell::textLabel() {
    if (!text_) {
        text_ = new Label(Rect(), content_);
        text_->setFont(Font::systemFont(17));
        setNeedsLayout();
    }
    return text_;
}

Label* TableViewCell::detailTextLabel() {
    if (!detail_) {
        detail_ = new Label(Rect(), content_);
        detail_->setFont(Font::systemFont(style_ == TableViewCellStyle::Subtitle ? 12 : 17));
        detail_->setTextColor(style_ == TableViewCellStyle::Value1 ? QColor(142, 142, 147) : QColor(Qt::black));
        if (style_ == TableViewCellStyle::Value1) detail_->setTextAlignment(TextAlignment::Right);
        setNeedsLayout();
    }
    return detail_;
}

ImageView* TableViewCell::imageView() {
    if (!image_) {
        image_ = new ImageView(Rect(), content_);
        setNeedsLayout();
    }
    return image_;
}

void TableViewCell::setSelectedBackgroundView(View* v) {
    if (selectedBackground_ != v) delete selectedBackground_.data();
    selectedBackground_ = v;
    if (v) {
        insertSubviewBelow(v, content_);
        v->setFrame(bounds());
        v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    }
    showSelection();
}

void TableViewCell::setBackgroundView(View* v) {
    if (background_ != v) delete background_.data();
    background_ = v;
    if (v) {
        insertSubviewAtIndex(v, 0);
        v->setFrame(bounds());
        v->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    }
}

void TableViewCell::setAccessoryType(TableViewCellAccessory a) {
    accessory_ = a;
    setNeedsLayout();
    update();
}

void TableViewCell::setSelected(bool s, bool) {
    selected_ = s;
    showSelection();
}

void TableViewCell::setHighlighted(bool h, bool) {
    highlighted_ = h;
    showSelection();
}

void TableViewCell::showSelection() {
    const bool on = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    if (selectedBackground_) selectedBackground_->setHidden(!on);
    if (text_) text_->setHighlighted(on);
    if (detail_) detail_->setHighlighted(on);
    update();
}

void TableViewCell::layoutSubviews() {
    const qreal accessoryW = accessory_ == TableViewCellAccessory::None ? 0 : 30;
    content_->setFrame(Rect(0, 0, width() - accessoryW, height()));
    qreal x = 15;
    const qreal h = content_->height();
    if (image_ && !image_->image().isNull()) {
        Size s = image_->image().size();
        // A picture as tall as the row would touch its neighbours: it keeps a margin above and below.
        const qreal room = h - 12;
        if (room > 0 && s.height() > room)
            s = Size(s.width() * room / s.height(), room);
        image_->setFrame(Rect(x, (h - s.height()) / 2, s.width(), s.height()));
        x += s.width() + 15;
    }
    const qreal w = content_->width() - x - 15;
    switch (style_) {
    case TableViewCellStyle::Subtitle:
        // Without a subtitle the title stands alone in the middle of the row.
        if (!detail_ || detail_->text().isEmpty()) {
            if (text_) text_->setFrame(Rect(x, 0, w, h));
            if (detail_) detail_->setFrame(Rect(x, h, w, 0));
            break;
        }
        if (text_) text_->setFrame(Rect(x, h / 2 - 20, w, 22));
        if (detail_) detail_->setFrame(Rect(x, h / 2 + 2, w, 16));
        break;
    case TableViewCellStyle::Value1:
    case TableViewCellStyle::Value2:
        if (text_) text_->setFrame(Rect(x, 0, w / 2, h));
        if (detail_) detail_->setFrame(Rect(x + w / 2, 0, w / 2, h));
        break;
    case TableViewCellStyle::Default:
        if (text_) text_->setFrame(Rect(x, 0, w, h));
        break;
    }
}

void TableViewCell::drawRect(QPainter& p, const Rect& r) {
    if ((selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None && !selectedBackground_)
        p.fillRect(r, QColor(217, 217, 217));
    if (accessory_ != TableViewCellAccessory::None) {
        p.setPen(QPen(accessory_ == TableViewCellAccessory::Checkmark ? QColor(0, 122, 255) : QColor(199, 199, 204), 2));
        const qreal cx = r.right() - 20, cy = r.center().y();
        if (accessory_ == TableViewCellAccessory::Checkmark)
            p.drawPolyline(QPolygonF({QPointF(cx - 6, cy), QPointF(cx - 2, cy + 4), QPointF(cx + 6, cy - 5)}));
        else
            p.drawPolyline(QPolygonF({QPointF(cx - 3, cy - 6), QPointF(cx + 3, cy), QPointF(cx - 3, cy + 6)}));
    }
    if (separator_) p.fillRect(Rect(15, r.bottom() - 0.5, r.width() - 15, 0.5), separatorColor_);
}

TableView* TableViewCell::table() const { return dynamic_cast<TableView*>(superview()); }

void TableViewCell::touchesBegan(const TouchSet&) {
    if (TableView* t = table()) t->cellTouched(this, TouchPhase::Began);
}
void TableViewCell::touchesEnded(const TouchSet&) {
    if (TableView* t = table()) t->cellTouched(this, TouchPhase::Ended);
}
void TableViewCell::touchesCancelled(const TouchSet&) {
    if (TableView* t = table()) t->cellTouched(this, TouchPhase::Cancelled);
}

// ---------------------------------------------------------------- table

TableView::TableView(const Rect& frame, TableViewStyle style, View* superview)
    : ScrollView(frame, superview), style_(style) {
    setBackgroundColor(style == TableViewStyle::Grouped ? QColor(239, 239, 244) : QColor(Qt::white));
    setAlwaysBounceVertical(true);
    if (style == TableViewStyle::Grouped) {
        headerHeight_ = 22;
        footerHeight_ = 22;
    }
}

TableView::~TableView() {
    // Cells die with the widget after this body; they must not reach the pool then.
    for (const TableViewCell* c : std::as_const(known_)) disconnect(c, nullptr, this, nullptr);
}

void TableView::setDelegate(TableViewDelegate* d) {
    tableDelegate_ = d;
    ScrollView::setDelegate(d);
}

void TableView::setTableHeaderView(View* v) {
    if (tableHeader_ != v) delete tableHeader_.data();
    tableHeader_ = v;
    if (v) addSubview(v);
    reloadData();
}

void TableView::setTableFooterView(View* v) {
    if (tableFooter_ != v) delete tableFooter_.data();
    tableFooter_ = v;
    if (v) addSubview(v);
    reloadData();
}

void TableView::setBackgroundView(View* v) {
    if (backgroundView_ != v) delete backgroundView_.data();
    backgroundView_ = v;
    if (v) {
        insertSubviewAtIndex(v, 0);
        v->setFrame(bounds());
    }
}

int TableView::numberOfRowsInSection(int s) const {
    if (s < 0 || s >= int(sections_.size())) return 0;
    return int(sections_[size_t(s)].rowTops.size()) - 1;
}

void TableView::enqueue(TableViewCell* cell) {
    cell->setHidden(true);
    cell->setSelected(false);
    cell->setHighlighted(false);
    pool_[cell->reuseIdentifier()].append(cell);
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& id) {
    auto it = pool_.find(id);
    if (it == pool_.end() || it->isEmpty()) return nullptr;
    TableViewCell* c = it->takeLast();
    c->prepareForReuse();
    return c;
}

void TableView::reloadData() {
    for (TableViewCell* c : std::as_const(visible_)) enqueue(c);
    visible_.clear();
    for (Section& s : sections_) {
        delete s.header.data();
        delete s.footer.data();
    }
    sections_.clear();
    TableViewDataSource* ds = dataSource_.get();
    TableViewDelegate* d = tableDelegate_.get();
    qreal y = tableHeader_ ? tableHeader_->height() : 0;
    if (tableHeader_) tableHeader_->setFrame(Rect(0, 0, width(), tableHeader_->height()));
    const int ns = ds ? std::max(0, ds->numberOfSectionsInTableView(this)) : 0;
    sections_.resize(size_t(ns));
    for (int s = 0; s < ns; ++s) {
        Section& sec = sections_[size_t(s)];
        sec.top = y;
        qreal hh = d ? d->tableViewHeightForHeaderInSection(this, s) : -1;
        sec.headerHeight = hh < 0 ? headerHeight_ : hh;
        if (d)
            if (View* hv = d->tableViewViewForHeaderInSection(this, s)) {
                sec.header = hv;
                addSubview(hv);
            }
        y += sec.headerHeight;
        const int rows = std::max(0, ds->tableViewNumberOfRowsInSection(this, s));
        sec.rowTops.resize(size_t(rows) + 1);
        for (int r = 0; r < rows; ++r) {
            sec.rowTops[size_t(r)] = y;
            const qreal h = d ? d->tableViewHeightForRowAtIndexPath(this, {s, r}) : -1;
            y += h < 0 ? rowHeight_ : h;
        }
        sec.rowTops[size_t(rows)] = y;
        qreal fh = d ? d->tableViewHeightForFooterInSection(this, s) : -1;
        sec.footerHeight = fh < 0 ? footerHeight_ : fh;
        if (d)
            if (View* fv = d->tableViewViewForFooterInSection(this, s)) {
                sec.footer = fv;
                addSubview(fv);
            }
        y += sec.footerHeight;
    }
    if (tableFooter_) {
        tableFooter_->setFrame(Rect(0, y, width(), tableFooter_->height()));
        y += tableFooter_->height();
    }
    if (selected_ && (selected_->section >= ns || selected_->row >= numberOfRowsInSection(selected_->section)))
        selected_.reset();
    setContentSize(Size(width(), y));
    tile();
}

Rect TableView::rectForRowAtIndexPath(const IndexPath& p) const {
    if (p.section < 0 || p.section >= int(sections_.size()) || p.row < 0 || p.row >= numberOfRowsInSection(p.section))
        return Rect();
    const Section& s = sections_[size_t(p.section)];
    return Rect(0, s.rowTops[size_t(p.row)], width(), s.rowTops[size_t(p.row) + 1] - s.rowTops[size_t(p.row)]);
}

Rect TableView::rectForHeaderInSection(int section) const {
    if (section < 0 || section >= int(sections_.size())) return Rect();
    const Section& s = sections_[size_t(section)];
    return Rect(0, s.top, width(), s.headerHeight);
}

void TableView::tile() {
    if (tiling_) return;
    tiling_ = true;
    const qreal y0 = contentOffset().y(), y1 = y0 + height();
    QList<IndexPath> needed;
    for (int s = 0; s < int(sections_.size()); ++s) {
        const Section& sec = sections_[size_t(s)];
        const int rows = int(sec.rowTops.size()) - 1;
        if (rows <= 0 || sec.rowTops.back() <= y0 || sec.rowTops.front() >= y1) continue;
        // First row whose bottom lies below the top edge.
        auto first = std::upper_bound(sec.rowTops.begin() + 1, sec.rowTops.end(), y0);
        for (int r = int(first - sec.rowTops.begin()) - 1; r < rows && sec.rowTops[size_t(r)] < y1; ++r)
            if (sec.rowTops[size_t(r) + 1] > sec.rowTops[size_t(r)]) needed.append({s, r});
    }
    for (auto it = visible_.begin(); it != visible_.end();) {
        if (!needed.contains(it.key())) {
            enqueue(it.value());
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    TableViewDataSource* ds = dataSource_.get();
    for (const IndexPath& p : std::as_const(needed)) {
        if (visible_.contains(p) || !ds) continue;
        TableViewCell* cell = ds->tableViewCellForRowAtIndexPath(this, p);
        if (!cell) continue;
        for (auto& list : pool_) list.removeAll(cell);
        if (!known_.contains(cell)) {
            known_.insert(cell);
            ++cellsCreated_;
            connect(cell, &QObject::destroyed, this, [this, cell] { known_.remove(cell); });
        }
        if (cell->superview() != this) insertSubviewAtIndex(cell, backgroundView_ ? 1 : 0);
        cell->setFrame(rectForRowAtIndexPath(p));
        cell->separator_ = separatorStyle_ == TableViewCellSeparatorStyle::SingleLine;
        cell->separatorColor_ = separatorColor_;
        cell->setSelected(selected_ && *selected_ == p);
        cell->setHidden(false);
        // A reused cell's texts may have changed its layout (a subtitle given or taken away).
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
        visible_.insert(p, cell);
    }
    for (int s = 0; s < int(sections_.size()); ++s) {
        Section& sec = sections_[size_t(s)];
        if (sec.header) {
            Rect r = rectForHeaderInSection(s);
            // Plain tables keep the current section's header at the top edge.
            if (style_ == TableViewStyle::Plain) {
                const qreal end = sec.rowTops.back() - r.height();
                r.moveTop(std::clamp(y0, r.top(), std::max(r.top(), end)));
            }
            sec.header->setFrame(r);
            bringSubviewToFront(sec.header);
        }
        if (sec.footer) sec.footer->setFrame(Rect(0, sec.rowTops.back(), width(), sec.footerHeight));
    }
    if (backgroundView_) backgroundView_->setFrame(bounds());
    tiling_ = false;
}

void TableView::layoutSubviews() { tile(); }

void TableView::setFrame(const Rect& frame) {
    const bool widthChanged = frame.width() != width();
    ScrollView::setFrame(frame);
    if (widthChanged && !sections_.empty()) reloadData();
    else tile();
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& p) const { return visible_.value(p, nullptr); }

QList<TableViewCell*> TableView::visibleCells() const { return visible_.values(); }

QList<IndexPath> TableView::indexPathsForVisibleRows() const { return visible_.keys(); }

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (auto it = visible_.begin(); it != visible_.end(); ++it)
        if (it.value() == cell) return it.key();
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const Point& pt) const {
    for (int s = 0; s < int(sections_.size()); ++s) {
        const auto& tops = sections_[size_t(s)].rowTops;
        if (tops.size() < 2 || pt.y() < tops.front() || pt.y() >= tops.back()) continue;
        auto it = std::upper_bound(tops.begin(), tops.end(), pt.y());
        return IndexPath{s, int(it - tops.begin()) - 1};
    }
    return std::nullopt;
}

void TableView::scrollToRowAtIndexPath(const IndexPath& p, TableViewScrollPosition pos, bool animated) {
    const Rect r = rectForRowAtIndexPath(p);
    if (r.isNull()) return;
    qreal y = contentOffset().y();
    switch (pos) {
    case TableViewScrollPosition::Top: y = r.top(); break;
    case TableViewScrollPosition::Middle: y = r.center().y() - height() / 2; break;
    case TableViewScrollPosition::Bottom: y = r.bottom() - height(); break;
    case TableViewScrollPosition::None:
        if (r.top() < y) y = r.top();
        else if (r.bottom() > y + height()) y = r.bottom() - height();
        break;
    }
    y = std::clamp(y, minimumOffset().y(), maximumOffset().y());
    setContentOffset(Point(contentOffset().x(), y), animated);
}

void TableView::selectRowAtIndexPath(const IndexPath& p, bool, TableViewScrollPosition pos) {
    if (selected_)
        if (TableViewCell* c = cellForRowAtIndexPath(*selected_)) c->setSelected(false);
    selected_ = p;
    if (TableViewCell* c = cellForRowAtIndexPath(p)) c->setSelected(true);
    if (pos != TableViewScrollPosition::None) scrollToRowAtIndexPath(p, pos, false);
}

void TableView::deselectRowAtIndexPath(const IndexPath& p, bool) {
    if (TableViewCell* c = cellForRowAtIndexPath(p)) c->setSelected(false);
    if (selected_ && *selected_ == p) selected_.reset();
}

void TableView::cellTouched(TableViewCell* cell, TouchPhase phase) {
    const auto path = indexPathForCell(cell);
    if (!path || !allowsSelection_) return;
    QPointer<TableView> self(this);
    TableViewDelegate* d = tableDelegate_.get();
    switch (phase) {
    case TouchPhase::Began:
        cell->setHighlighted(true);
        if (d) d->tableViewDidHighlightRowAtIndexPath(this, *path);
        break;
    case TouchPhase::Cancelled:
        cell->setHighlighted(false);
        if (d) d->tableViewDidUnhighlightRowAtIndexPath(this, *path);
        break;
    case TouchPhase::Ended: {
        cell->setHighlighted(false);
        if (d) d->tableViewDidUnhighlightRowAtIndexPath(this, *path);
        if (!self) return;
        std::optional<IndexPath> target = d ? d->tableViewWillSelectRowAtIndexPath(this, *path) : path;
        if (!self || !target) return;
        if (selected_ && *selected_ != *target) {
            const IndexPath old = *selected_;
            deselectRowAtIndexPath(old, false);
            if (d) d->tableViewDidDeselectRowAtIndexPath(this, old);
            if (!self) return;
        }
        selectRowAtIndexPath(*target, false, TableViewScrollPosition::None);
        if (TableViewDelegate* dd = tableDelegate_.get()) dd->tableViewDidSelectRowAtIndexPath(this, *target);
        break;
    }
    case TouchPhase::Moved: break;
    }
}

} // namespace axp
