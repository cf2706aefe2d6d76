#include "widgets/table/AxTableViewOne.h"
#include "config/AxConfigrationHelpers.h"

#include <algorithm>
#include <climits>

namespace ax {

namespace {
// A row count read from a delegate, kept within what a table can show.
std::int64_t sane(std::int64_t rows) { return std::clamp<std::int64_t>(rows, 0, INT_MAX / 4); }
} // namespace

AxPagedTableCore::AxPagedTableCore(const axp::Rect& frame, axp::View* superview)
    : axp::TableView(frame, axp::TableViewStyle::Plain, superview) {
    setDataSource(this);
    setDelegate(this);
}

AxPagedTableCore::~AxPagedTableCore() {
    // The footer is the table's also while it is not placed.
    if (bottomView_ && !bottomView_->superview()) delete bottomView_.data();
}

void AxPagedTableCore::setPullViews(AxPullView* t, AxPullView* b) {
    topView_ = t;
    bottomView_ = b;
}

void AxPagedTableCore::dropPullViews() {
    for (AxPullView* v : {topView_.data(), bottomView_.data()})
        if (v) {
            v->removeFromSuperview();
            delete v;
        }
    topView_ = nullptr;
    bottomView_ = nullptr;
}

void AxPagedTableCore::placeFooter() {
    if (bottomView_ && !bottomView_->superview()) addSubview(bottomView_);
}

bool AxPagedTableCore::willPre() {
    AxTableViewOneDelegate* d = pageDelegate();
    return d && d->willScrollToPrePage().value_or(false);
}

bool AxPagedTableCore::willNext() {
    AxTableViewOneDelegate* d = pageDelegate();
    return d && d->willScrollToNextPage().value_or(false);
}

std::int64_t AxPagedTableCore::pageOrMinusOne() {
    AxTableViewOneDelegate* d = pageDelegate();
    const auto n = d ? d->currentPageNumber() : std::nullopt;
    return n ? std::int64_t(*n) : -1;
}

void AxPagedTableCore::setGettingData(bool on) {
    gettingData_ = on;
    if (on || !multiPages_) return;
    if (topView_) topView_->setState(0);
    if (bottomView_) bottomView_->setState(0);
    if (contentInset() != axp::EdgeInsets{}) {
        setContentInset(axp::EdgeInsets{});
        setContentOffset(axp::Point(0, 0));
    }
}

qreal AxPagedTableCore::tableViewHeightForHeaderInSection(axp::TableView*, int section) {
    if (section != 0) return 0;
    AxTableViewOneDelegate* d = pageDelegate();
    const double h = d ? d->headerHeight().value_or(0) : 0;
    tableHeaderHeight_ = std::int64_t(h);
    changeBottomViewPosition();
    return h;
}

int AxPagedTableCore::fillerAnswer() const {
    // The stored height is at least one point, so the division is defined.
    const auto filler = std::int64_t(height() / double(std::max<std::int64_t>(1, tableCellHeight_)));
    return int(tableCellCount_ < filler ? filler : tableCellCount_);
}

int AxPagedTableCore::tableViewNumberOfRowsInSection(axp::TableView*, int section) {
    AxTableViewOneDelegate* d = pageDelegate();
    const std::optional<double> h = d ? d->rowHeight() : std::nullopt;
    if (h) {
        std::int64_t rows = 0;
        if (auto r = d->rowCount(section)) rows = *r;
        else if (auto r2 = d->rowCount()) rows = *r2;
        rows = sane(rows);
        // Under one point the filler count would divide by (nearly) zero.
        const std::int64_t rh = std::clamp<std::int64_t>(std::int64_t(*h), 1, 1 << 20);
        std::int64_t display = rows * rh;
        const auto frameH = std::int64_t(height());
        if (rows != 0 && multiPages_ && rows * rh != tableCellCount_ * tableCellHeight_) {
            display = std::max(display, frameH);
            placeFooter();
        }
        tableDisplayHeight_ = std::max(display, frameH);
        changeBottomViewPosition();
        tableCellCount_ = rows;
        tableCellHeight_ = rh;
    }
    return fillerAnswer();
}

axp::TableViewCell* AxPagedTableCore::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) {
    if (AxTableViewOneDelegate* d = pageDelegate())
        if (axp::TableViewCell* c = d->getCellForRowAtIndexPath(p)) return c;
    return axPlainCell(t);
}

axp::TableViewCell* axPlainCell(axp::TableView* t) {
    const QString id = QStringLiteral("default");
    axp::TableViewCell* c = t->dequeueReusableCellWithIdentifier(id);
    if (!c) {
        c = new axp::TableViewCell(axp::TableViewCellStyle::Default, id);
        c->setSelectionStyle(axp::TableViewCellSelectionStyle::None);
        c->setBackgroundColor(Qt::transparent);
    }
    return c;
}

void AxPagedTableCore::scrollViewWillBeginDragging(axp::ScrollView*) {
    if (multiPages_ && !gettingData_) scrollDragBegin_ = contentOffset().y();
}

// ---------------------------------------------------------------- AxTableViewOne

AxTableViewOne::AxTableViewOne(const axp::Rect& frame, axp::View* superview) : AxPagedTableCore(frame, superview) {}

void AxPagedTableCore::showBackgroundImage(const QString& name, axp::Image (*load)(const QString&), axp::ImageView* separator) {
    if (!name.isEmpty()) {
        auto* bg = new axp::ImageView(axp::Rect(axp::Point(0, 0), frame().size()));
        bg->setImage(load(name));
        setBackgroundView(bg);
    }
    if (!multiPages_) return;
    const bool blue = !name.isEmpty();
    if (separator)
        separator->setImage(load(blue ? QStringLiteral("table_cell_blue_separator") : QStringLiteral("table_cell_white_separator")));
    for (AxPullView* v : {top(), bottom()})
        if (v) blue ? v->setBlueColor() : v->setWhiteColor();
}

void AxTableViewOne::setMultiPages(bool on) {
    turnMultiPages(on, [this] { return new AxTableTopView(axp::Rect(0, -60, width(), 60)); },
                   [this] { return new AxTableBottomView(axp::Rect(0, 0, width(), 60)); });
}

// The pictures of the package's image folders.
void AxTableViewOne::setBackgroundImage(const QString& name) {
    showBackgroundImage(name, [](const QString& n) { return AxConfigrationHelpers::getImgFile(n); },
                        topView() ? topView()->separator() : nullptr);
}

void AxTableViewOne::changeBottomViewPosition() {
    if (AxPullView* b = bottom())
        b->setFrame(axp::Rect(0, double(tableHeaderHeight_ + tableDisplayHeight_), width(), 60));
}

void AxTableViewOne::scrollViewDidScroll(axp::ScrollView*) {
    if (!multiPages_ || gettingData_) return;
    const double y = contentOffset().y();
    if (AxPullView* t = top(); t && y < 0) {
        if (willPre()) {
            t->countForState(y);
            t->displayNotification(t->state(), pageOrMinusOne());
        } else {
            t->displayNotification(4, -1);
            t->setState(4);
        }
    }
    const double e = y + height();
    if (AxPullView* b = bottom(); b && e > b->frame().y()) {
        if (willNext()) {
            b->countForState(e - b->frame().y());
            b->displayNotification(b->state(), pageOrMinusOne());
        } else {
            b->displayNotification(4, -1);
            b->setState(4);
        }
    }
}

void AxTableViewOne::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool decelerate) {
    if (!multiPages_ || !decelerate || gettingData_) return;
    scrollDragEnd_ = contentOffset().y();
    const double d = scrollDragEnd_ - scrollDragBegin_;
    AxTableViewOneDelegate* del = axDelegate();
    if (d > 0) {
        AxPullView* b = bottom();
        if (!b) return;
        if (b->state() == 2 && del && del->respondsTo(AxTableViewOneDelegate::Sel::scrollToNextPage)) {
            setGettingData(true);
            b->displayNotification(3, pageOrMinusOne());
            QPointer<AxTableViewOne> self(this);
            del->scrollToNextPage();
            if (self) setContentInset(axp::EdgeInsets{0, 0, d, 0});
        } else {
            b->setState(0);
        }
    } else {
        AxPullView* t = top();
        if (!t) return;
        if (t->state() == 2 && del && del->respondsTo(AxTableViewOneDelegate::Sel::scrollToPrePage)) {
            setGettingData(true);
            t->displayNotification(3, pageOrMinusOne());
            QPointer<AxTableViewOne> self(this);
            del->scrollToPrePage();
            if (self) setContentInset(axp::EdgeInsets{-d, 0, 0, 0});
        } else {
            t->setState(0);
        }
    }
}

// ---------------------------------------------------------------- AxTableViewOneEx

int AxTableViewOneEx::numberOfSectionsInTableView(axp::TableView*) {
    AxTableViewOneDelegate* d = axDelegate();
    const auto n = d ? d->sectionCount() : std::nullopt;
    return n ? int(std::clamp<std::int64_t>(*n, 0, 10000)) : 1;
}

qreal AxTableViewOneEx::tableViewHeightForHeaderInSection(axp::TableView*, int) {
    AxTableViewOneDelegate* d = axDelegate();
    return d ? d->headerHeight().value_or(0) : 0;
}

int AxTableViewOneEx::tableViewNumberOfRowsInSection(axp::TableView*, int section) {
    AxTableViewOneDelegate* d = axDelegate();
    const auto r = d ? d->rowCount(section) : std::nullopt;
    const bool sections = d && d->sectionCount().has_value();
    if (r) {
        // The footer goes below every section, so the rows and headers of all of them
        // count, not only this section's.
        std::int64_t rows = sane(*r);
        std::int64_t display = 0;
        if (sections) {
            rows = 0;
            const int n = numberOfSectionsInTableView(nullptr);
            for (int s = 0; s < n; ++s) {
                rows += sane(d->rowCount(s).value_or(0));
                display += std::int64_t(tableViewHeightForHeaderInSection(nullptr, s));
            }
        }
        display += rows * 44;
        if (rows != 0 && multiPages_ && rows * 44 != tableCellCount_ * tableCellHeight_) {
            display = std::max(display, std::int64_t(height()));
            placeFooter();
        }
        tableDisplayHeight_ = display;
        changeBottomViewPosition();
        tableCellCount_ = rows;
        tableCellHeight_ = 44;
    }
    if (!sections) return fillerAnswer();
    return r ? int(sane(*r)) : 0;
}

} // namespace ax
