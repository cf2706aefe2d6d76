#include "info/messages/AxInfoListPage.h"

#include "config/AxConfigrationHelpers.h"
#include "info/messages/AxInformationTitleCellEx.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace ax {

namespace {

// The paged table with the page's day headers and row taps.
class ListTable : public AxTableViewOneEx {
public:
    ListTable(const axp::Rect& frame, AxInfoListPage* page) : AxTableViewOneEx(frame, page), page_(page) {}
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override
    {
        return page_ ? page_->headerForSection(section) : nullptr;
    }
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override
    {
        if (page_)
            page_->didSelectRow(p);
    }

private:
    QPointer<AxInfoListPage> page_;
};
} // namespace

AxInfoListPage::AxInfoListPage() : AxViewPage(axp::Rect(0, 0, axp::Screen::main().width(), axp::Screen::main().height()))
{
    build(axp::Rect(0, 40, axp::Screen::main().width(), height() - 44));
}

AxInfoListPage::AxInfoListPage(const axp::Rect& frame, int numOnePage) : AxViewPage(frame), numOnePage_(numOnePage)
{
    build(axp::Rect(0, 0, frame.width(), frame.height() - 44));
}

AxInfoListPage::~AxInfoListPage()
{
    if (table_)
        table_->setAxDelegate(nullptr);
    if (model_)
        model_->setDelegate(nullptr);
}

void AxInfoListPage::build(const axp::Rect& tableFrame)
{
    setBackgroundColor(uiColor("#ececec"));
    auto* t = new ListTable(tableFrame, this);
    t->setAxDelegate(this);
    t->setMultiPages(true);
    t->setBackgroundColor(Qt::transparent);
    table_ = t;
}

void AxInfoListPage::adjustForContentSize(const axp::Size& size)
{
    if (table_)
        table_->setFrame(axp::Rect(table_->frame().topLeft(), size));
}

void AxInfoListPage::componentDidDisappear()
{
    if (model_)
        model_->viewDidDisappear();
}

void AxInfoListPage::sendRequest()
{
    if (model_)
        model_->refreshTableWithDataWithEvent(0);
}

void AxInfoListPage::setListModel(std::unique_ptr<AxInfoListModel> model)
{
    model_ = std::move(model);
    if (!model_)
        return;
    model_->setDelegate(this);
    model_->requestNum = numOnePage_;
    model_->refreshTableWithDataWithEvent(0);
}

void AxInfoListPage::listModelChanged()
{
    sections_ = model_ ? model_->sectionedListForInfoListPage() : QList<AxInfoSection>();
    if (table_)
        table_->reloadData();
}

void AxInfoListPage::setGettingData(bool getting)
{
    if (table_)
        table_->setGettingData(getting);
}

std::optional<std::uint64_t> AxInfoListPage::currentPageNumber()
{
    if (!model_)
        return std::nullopt;
    return std::uint64_t(model_->beginPosition / std::max(1, numOnePage_) + 1);
}

std::optional<bool> AxInfoListPage::willScrollToPrePage()
{
    return model_ && model_->beginPosition >= 1 && !model_->bWaitForData;
}

std::optional<bool> AxInfoListPage::willScrollToNextPage() { return model_ && numOnePage_ < model_->postionIndex; }

bool AxInfoListPage::scrollToPrePage()
{
    if (model_)
        model_->scrollToPrePage();
    return true;
}

bool AxInfoListPage::scrollToNextPage()
{
    if (model_)
        model_->scrollToNextPage();
    return true;
}

std::optional<std::int64_t> AxInfoListPage::rowCount(std::int64_t section)
{
    if (section < 0 || section >= sections_.size())
        return 0;
    return sections_[int(section)].size();
}

axp::TableViewCell* AxInfoListPage::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    if (!table_ || p.section < 0 || p.section >= sections_.size() || p.row < 0 || p.row >= sections_[p.section].size())
        return nullptr;
    const bool messages = model_ && model_->cellClass() == QLatin1String("AxNotifyListCell");
    const QString id = messages ? QStringLiteral("AxNotifyListCell") : AxInformationTitleCellEx::identifier();
    auto* cell = dynamic_cast<AxInformationTitleCellEx*>(table_->dequeueReusableCellWithIdentifier(id));
    if (!cell)
        cell = messages ? new AxNotifyListCell(id) : new AxInformationTitleCellEx(id);
    cell->showItem(sections_[p.section][p.row]);
    return cell;
}

axp::View* AxInfoListPage::headerForSection(int section)
{
    return AxInformationTitleCellEx::dayHeader(width(), section >= 0 && section < sections_.size() ? sections_[section]
                                                                                                   : AxInfoSection());
}

void AxInfoListPage::didSelectRow(const axp::IndexPath& p)
{
    if (!table_ || p.section < 0 || p.section >= sections_.size())
        return;
    if (auto* cell = dynamic_cast<AxInformationTitleCellEx*>(table_->cellForRowAtIndexPath(p)))
        cell->displayDetailPageWithData(sections_, p);
}

} // namespace ax
