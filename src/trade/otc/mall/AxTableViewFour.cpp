#include "trade/otc/mall/AxTableViewFour.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace ax {

namespace {

QColor css(const QString& hex) { return AxConfigrationHelpers::uiColorFromString(hex); }

// The header's pull view, placed above the rows, and the footer's, below them.
constexpr double kPullHeight = 60;
constexpr axp::Millis kForcedEndMs = 2000;

} // namespace

AxTableViewFour::AxTableViewFour(const axp::Rect& frame, axp::View* superview) : axp::View(frame, superview)
{
    setBackgroundColor(Qt::transparent);
    bar_ = new AxPageContainerTopBar(axp::Rect(0, 0, frame.width(), frame.height()), this);
    bar_->setDelegate(this);
    bar_->setTopBarType(2);
    bar_->setHidden(true);
}

AxTableViewFour::~AxTableViewFour()
{
    // Cells never shown have no parent.
    for (const auto& list : std::as_const(data_))
        for (const auto& c : list)
            if (c && !c->superview())
                delete c.data();
}

void AxTableViewFour::setTopBarHeight(double height, bool separatorLine, int barType, const QString& bgColor,
                                      const QString& titleColor)
{
    barHeight_ = height;
    bar_->setNeedSeparatorLine(separatorLine);
    bar_->setTopBarType(barType);
    bar_->setItemBgColor(bgColor);
    bar_->setItemTitleColor(css(titleColor));
    bar_->setBackgroundImage(AxConfigrationHelpers::getImgFile(QStringLiteral("header_bg")));
    bar_->setFont(AxConfigrationHelpers::systemFontOfSize(14));
}

void AxTableViewFour::setTableViewCellHeight(double h)
{
    cellHeight_ = h;
    if (table_)
        table_->setRowHeight(h);
}

void AxTableViewFour::showTopBarSelIndex(int index, int state)
{
    bar_->setFrame(axp::Rect(0, 0, width(), barHeight_));
    bar_->setHidden(barHeight_ <= 0);
    bar_->setItemTitles(titles_, index, state);
    bar_->setSelectedIndex(std::int64_t(index));
}

void AxTableViewFour::changeTopBarSelIndex(int index, int state)
{
    // The bar's items are made anew from the current titles (the bar keeps its titles
    // with its items), the one at `index` in `state`.
    bar_->setItemTitles(titles_, index, state);
    bar_->setSelectedIndex(std::int64_t(index));
    bar_->setHidden(barHeight_ <= 0);
}

QString AxTableViewFour::morePageOf(const QString& section)
{
    if (section == QStringLiteral("基金"))
        return QStringLiteral("superMarketForFundPage");
    if (section == QStringLiteral("理财") || section == QStringLiteral("资管"))
        return QStringLiteral("superMarketForMoneyPage");
    if (section == QStringLiteral("银行理财") || section == QStringLiteral("服务产品"))
        return QStringLiteral("superMarketForMltFinancePage");
    return QString();
}

void AxTableViewFour::addCellArray(const QList<AxMarketCardCell*>& cells, const QString& section)
{
    if (cells.isEmpty())
        return;
    dataMade_ = true;
    QList<QPointer<AxMarketCardCell>> list;
    for (AxMarketCardCell* c : cells)
        list.append(c);
    const QList<QPointer<AxMarketCardCell>> old = data_.value(section);
    data_.insert(section, list);
    if (!order_.contains(section)) {
        order_.append(section);
        more_.append(!morePageOf(section).isEmpty());
    }
    dropCells(old);
}

QList<AxMarketCardCell*> AxTableViewFour::cellsOf(const QString& section) const
{
    QList<AxMarketCardCell*> out;
    for (const auto& c : data_.value(section))
        out.append(c.data());
    return out;
}

QSet<const axp::View*> AxTableViewFour::heldCells() const
{
    QSet<const axp::View*> held;
    for (const auto& list : std::as_const(data_))
        for (const auto& c : list)
            held.insert(c.data());
    return held;
}

void AxTableViewFour::dropCells(const QList<QPointer<AxMarketCardCell>>& cells)
{
    const QSet<const axp::View*> held = heldCells();
    for (const auto& c : cells)
        if (c && !c->superview() && !held.contains(c.data()))
            delete c.data(); // (one the table shows stays its own until it next reloads)
}

void AxTableViewFour::releaseUnused()
{
    if (!table_)
        return;
    // Cells out of view wait in the table's pool; those no section holds go now.
    QList<axp::TableViewCell*> pooled;
    while (axp::TableViewCell* c = table_->dequeueReusableCellWithIdentifier(QString()))
        pooled.append(c);
    if (pooled.isEmpty())
        return;
    const QSet<const axp::View*> held = heldCells();
    for (axp::TableViewCell* c : pooled)
        if (!held.contains(c))
            delete c;
}

void AxTableViewFour::showView()
{
    if (!dataMade_)
        return;
    if (!table_) {
        table_ = new axp::TableView(axp::Rect(0, barHeight_, width(), height() - barHeight_), axp::TableViewStyle::Plain, this);
        table_->setBackgroundColor(Qt::transparent);
        table_->setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
        table_->setAlwaysBounceVertical(true);
        table_->setRowHeight(cellHeight_);
        table_->setDataSource(this);
        table_->setDelegate(this);
    }
    reloadData();
    if (needRefreshHeader_)
        createHeaderView();
    if (needRefreshFooter_)
        setFooterView();
}

void AxTableViewFour::reloadData()
{
    if (!table_)
        return;
    table_->reloadData();
    releaseUnused();
}

void AxTableViewFour::clear()
{
    QList<QPointer<AxMarketCardCell>> all;
    for (const auto& list : std::as_const(data_))
        all += list;
    data_.clear();
    order_.clear();
    more_.clear();
    current_ = nullptr;
    highlighted_ = nullptr;
    reloadData();
    dropCells(all);
    if (footer_)
        placeFooter();
}

void AxTableViewFour::createHeaderView()
{
    if (!table_)
        return;
    if (!header_)
        header_ = new AxTableTopView1(axp::Rect(0, -kPullHeight, table_->width(), kPullHeight), table_);
    header_->displayNotification(reloading_ ? 3 : 1, -1); // (state 0 draws nothing)
}

void AxTableViewFour::removeHeaderView()
{
    delete header_.data();
}

void AxTableViewFour::setFooterView()
{
    if (!table_)
        return;
    if (!footer_)
        footer_ = new AxTableBottomView(axp::Rect(0, 0, table_->width(), kPullHeight), table_);
    placeFooter();
}

void AxTableViewFour::placeFooter()
{
    if (!footer_ || !table_)
        return;
    const double y = std::max(table_->contentSize().height(), table_->height());
    footer_->setFrame(axp::Rect(0, y, table_->width(), kPullHeight));
    footer_->displayNotification(reloading_ && footer_->state() == 3 ? 3 : 1, -1);
}

void AxTableViewFour::removeFooterView()
{
    delete footer_.data();
}

void AxTableViewFour::doneLoadingTableViewData()
{
    reloading_ = false;
    if (header_) {
        header_->setState(0);
        header_->displayNotification(1, -1);
    }
    if (footer_)
        footer_->setState(0);
    if (table_) {
        table_->setContentInset(axp::EdgeInsets{});
        returnFromPull();
        // An answer may come while the release still springs to the pull view's place.
        axp::after(400, this, [this] { returnFromPull(); });
    }
    placeFooter();
}

void AxTableViewFour::returnFromPull()
{
    if (!table_ || reloading_)
        return;
    // The rows come back from under the pull view.
    const double end = std::max(0.0, table_->contentSize().height() - table_->height());
    const double y = table_->contentOffset().y();
    if (y < 0 || y > end)
        table_->setContentOffset(axp::Point(0, std::clamp(y, 0.0, end)), true);
}

void AxTableViewFour::trigger(int direction)
{
    reloading_ = true;
    AxPullView* view = direction == 0 ? header_.data() : footer_.data();
    if (view) {
        view->setState(3);
        view->displayNotification(3, -1);
    }
    if (table_)
        table_->setContentInset(direction == 0 ? axp::EdgeInsets{kPullHeight, 0, 0, 0} : axp::EdgeInsets{0, 0, kPullHeight, 0});
    // The spinner stops in 2 s whether or not an answer came.
    axp::after(kForcedEndMs, this, [this] { doneLoadingTableViewData(); });
    QPointer<AxTableViewFour> self(this);
    if (AxTableViewFourDelegate* d = delegate_.get()) {
        if (direction == 0)
            d->refreshData();
        else
            d->loadMoreData();
    }
}

void AxTableViewFour::scrollViewDidScroll(axp::ScrollView* s)
{
    if (reloading_ || !table_ || s != table_)
        return;
    const double y = table_->contentOffset().y();
    if (header_ && y < 0) {
        header_->countForState(y);
        header_->displayNotification(header_->state(), -1);
    }
    if (footer_) {
        const double past = y + table_->height() - footer_->frame().y();
        if (past > 0) {
            footer_->countForState(past);
            footer_->displayNotification(footer_->state(), -1);
        }
    }
}

void AxTableViewFour::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool)
{
    if (reloading_ || s != table_)
        return;
    if (header_ && header_->state() == 2)
        trigger(0);
    else if (footer_ && footer_->state() == 2)
        trigger(1);
    else {
        if (header_)
            header_->setState(0);
        if (footer_)
            footer_->setState(0);
    }
}

int AxTableViewFour::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    if (section < 0 || section >= order_.size())
        return 0;
    return int(data_.value(order_[section]).size());
}

AxMarketCardCell* AxTableViewFour::cellAt(const axp::IndexPath& p) const
{
    if (p.section < 0 || p.section >= order_.size())
        return nullptr;
    return data_.value(order_[p.section]).value(p.row).data();
}

axp::TableViewCell* AxTableViewFour::tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    if (AxMarketCardCell* c = cellAt(p))
        return c;
    return new AxBaseTableCell();
}

axp::View* AxTableViewFour::tableViewViewForHeaderInSection(axp::TableView* table, int section)
{
    if (headerHeight_ <= 0)
        return nullptr;
    const double w = table->width(), h = headerHeight_;
    auto* v = new axp::View(axp::Rect(0, 0, w, h));
    v->setBackgroundColor(css(QStringLiteral("#f3f3f4")));
    if (section < 0 || section >= order_.size())
        return v;
    auto* name = new axp::Label(axp::Rect(10, 7, w - 20, h - 5), v);
    name->setBackgroundColor(Qt::transparent);
    name->setText(order_[section]);
    name->setFont(AxConfigrationHelpers::systemFontOfSize(14));
    name->setTextAlignment(axp::TextAlignment::Left);
    name->setTextColor(css(QStringLiteral("#3d73a5")));
    if (more_.value(section)) {
        auto* more = new axp::Button(axp::Rect(w - 70, (h - 30) / 2 + 6, 60, 30), v);
        more->setTitle(QStringLiteral("更多"));
        more->setTitleColor(css(QStringLiteral("#3d73a5")));
        more->titleLabel()->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        more->setImageEdgeInsets(axp::EdgeInsets{0, 30, 0, 0});
        more->setTag(section);
        auto* arrows = new axp::Label(axp::Rect(40, 4, 30, 26), more);
        arrows->setBackgroundColor(Qt::transparent);
        arrows->setText(QStringLiteral(">>"));
        arrows->setFont(AxConfigrationHelpers::systemFontOfSize(14));
        arrows->setTextColor(css(QStringLiteral("#3d73a5")));
        arrows->setTextAlignment(axp::TextAlignment::Center);
        arrows->setUserInteractionEnabled(false);
        QPointer<AxTableViewFour> self(this);
        more->addTarget(axp::ControlEventTouchUpInside, [self, section](axp::Control*) {
            if (self)
                self->moreButtonPressed(section);
        }, this);
    }
    return v;
}

void AxTableViewFour::moreButtonPressed(int index)
{
    const QString section = order_.value(index);
    const QString page = morePageOf(section);
    if (section.isEmpty() || page.isEmpty())
        return;
    QObject* created = AxComponentFactory::createAndRegComponent(page, QVariantMap{{QStringLiteral("pageTitle"), section}}, page);
    if (created)
        AxViewController::sharedManager().addPageToTop(created);
}

void AxTableViewFour::tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& p)
{
    AxMarketCardCell* cell = cellAt(p);
    table->deselectRowAtIndexPath(p, false);
    if (!cell)
        return;
    if (current_ && current_ != cell)
        current_->deselectEvent();
    current_ = cell;
    cell->selectEvent();
    const AxFundMarketListItemModel model = cell->model();
    if (AxTableViewFourDelegate* d = delegate_.get())
        d->tableCellSelectData(model);
}

void AxTableViewFour::tableViewDidHighlightRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    if (AxMarketCardCell* cell = cellAt(p)) {
        highlighted_ = cell;
        cell->selectEvent();
    }
}

void AxTableViewFour::tableViewDidUnhighlightRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    if (AxMarketCardCell* cell = cellAt(p); cell && cell != current_)
        cell->deselectEvent();
}

void AxTableViewFour::itemAtIndexDidSelectInPagesContainerTopBar(std::uint64_t index, AxPageContainerTopBar*)
{
    if (AxTableViewFourDelegate* d = delegate_.get())
        d->topBarSelect(int(index));
}

void AxTableViewFour::itemAtIndexState(std::uint64_t index, std::uint64_t state)
{
    if (!isTopBarSort_)
        return;
    if (AxTableViewFourDelegate* d = delegate_.get())
        d->topBarSelectState(int(index), int(state));
}

void AxTableViewFour::itemAtButtonState(AxCustomButton* button, std::uint64_t state)
{
    if (!isTopBarSort_ || !button)
        return;
    QPointer<AxCustomButton> guard(button);
    itemAtIndexState(std::uint64_t(button->tag()), state);
    if (!guard)
        return;
    if (AxTableViewFourDelegate* d = delegate_.get())
        d->topBarSelectButtonState(button, int(state));
}

} // namespace ax
