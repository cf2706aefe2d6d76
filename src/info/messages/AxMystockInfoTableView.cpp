#include "info/messages/AxMystockInfoTableView.h"

#include <algorithm>

namespace ax {

namespace {

// The paged table with the view's day headers and row taps.
class NewsTable : public AxTableViewOneEx {
public:
    NewsTable(const axp::Rect& frame, AxMystockInfoTableView* owner) : AxTableViewOneEx(frame, owner), owner_(owner) {}
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override
    {
        return owner_ ? owner_->headerForSection(section) : nullptr;
    }
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override
    {
        if (owner_)
            owner_->didSelectRow(p);
    }

private:
    QPointer<AxMystockInfoTableView> owner_;
};

} // namespace

AxMystockInfoTableView::AxMystockInfoTableView(const axp::Rect& frame, int numOnePage, axp::View* superview)
    : axp::View(frame, superview), numOnePage_(std::max(1, numOnePage))
{
    setBackgroundColor(Qt::transparent);
    auto* t = new NewsTable(axp::Rect(0, 0, frame.width(), frame.height()), this);
    t->setAxDelegate(this);
    t->setBackgroundColor(Qt::transparent);
    table_ = t;
}

AxMystockInfoTableView::~AxMystockInfoTableView()
{
    // Only lets go: the table is going with this view and is not to be redrawn.
    if (table_)
        table_->setAxDelegate(nullptr);
    if (model_ && model_->delegate() == this)
        model_->setDelegate(nullptr);
}

void AxMystockInfoTableView::setFrame(const axp::Rect& frame)
{
    axp::View::setFrame(frame);
    if (table_)
        table_->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
}

void AxMystockInfoTableView::setMultiPages(bool on)
{
    if (table_)
        table_->setMultiPages(on);
}

void AxMystockInfoTableView::setListModel(AxInfoListModel* model)
{
    if (model_ && model_->delegate() == this)
        model_->setDelegate(nullptr);
    model_ = model;
    sections_.clear();
    if (!model_)
        return;
    model_->setDelegate(this);
    model_->requestNum = numOnePage_;
    refreshTableWithData(0);
}

void AxMystockInfoTableView::refreshTableWithData(int eventType)
{
    if (model_)
        model_->refreshTableWithDataWithEvent(eventType);
}

void AxMystockInfoTableView::viewDidDisappear()
{
    if (model_)
        model_->viewDidDisappear();
}

void AxMystockInfoTableView::scrollToTop()
{
    if (table_)
        table_->setContentOffset(axp::Point(0, 0));
}

void AxMystockInfoTableView::listModelChanged()
{
    sections_ = model_ ? model_->sectionedListForInfoListPage() : QList<AxInfoSection>();
    if (table_)
        table_->reloadData();
}

void AxMystockInfoTableView::setGettingData(bool getting)
{
    if (table_)
        table_->setGettingData(getting);
}

std::optional<std::uint64_t> AxMystockInfoTableView::currentPageNumber()
{
    if (!model_)
        return std::nullopt;
    return std::uint64_t(model_->beginPosition / numOnePage_ + 1);
}

std::optional<bool> AxMystockInfoTableView::willScrollToPrePage()
{
    return model_ && model_->beginPosition >= 1 && !model_->bWaitForData;
}

std::optional<bool> AxMystockInfoTableView::willScrollToNextPage() { return model_ && numOnePage_ < model_->postionIndex; }

bool AxMystockInfoTableView::scrollToPrePage()
{
    if (model_)
        model_->scrollToPrePage();
    return true;
}

bool AxMystockInfoTableView::scrollToNextPage()
{
    if (model_)
        model_->scrollToNextPage();
    return true;
}

std::optional<std::int64_t> AxMystockInfoTableView::rowCount(std::int64_t section)
{
    if (section < 0 || section >= sections_.size())
        return 0;
    return sections_[int(section)].size();
}

axp::TableViewCell* AxMystockInfoTableView::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    if (!table_ || p.section < 0 || p.section >= sections_.size() || p.row < 0 || p.row >= sections_[p.section].size())
        return nullptr;
    const QString cellClass = model_ ? model_->cellClass() : AxInformationTitleCellEx::identifier();
    auto* cell = dynamic_cast<AxInformationTitleCellEx*>(table_->dequeueReusableCellWithIdentifier(cellClass));
    if (!cell) {
        if (cellMaker_)
            cell = cellMaker_(cellClass);
        else if (cellClass == QLatin1String("AxNotifyListCell"))
            cell = new AxNotifyListCell(cellClass);
        else
            cell = new AxInformationTitleCellEx(cellClass);
        if (!cell)
            return nullptr;
        if (cellTitleColor_.isValid())
            cell->setTitleColor(cellTitleColor_);
    }
    cell->showItem(sections_[p.section][p.row]);
    return cell;
}

axp::View* AxMystockInfoTableView::headerForSection(int section)
{
    return AxInformationTitleCellEx::dayHeader(width(), section >= 0 && section < sections_.size() ? sections_[section]
                                                                                                   : AxInfoSection());
}

void AxMystockInfoTableView::didSelectRow(const axp::IndexPath& p)
{
    if (!table_ || p.section < 0 || p.section >= sections_.size())
        return;
    if (auto* cell = dynamic_cast<AxInformationTitleCellEx*>(table_->cellForRowAtIndexPath(p)))
        cell->displayDetailPageWithData(sections_, p);
}

} // namespace ax
