#include "trade/query/AxTradeSearchTable.h"

#include "trade/query/AxQueryRowActions.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "trade/query/AxQueryEmptyNote.h"
#include "trade/query/AxQueryResultCell.h"
#include "trade/query/AxSearchPageSupport.h"

#include <algorithm>
#include <cmath>

namespace ax {

namespace {
const QString kLineId = QStringLiteral("SearchDetailLine");
} // namespace

AxTradeSearchTable::AxTradeSearchTable(const axp::Rect& frame, axp::View* superview) : AxTableViewOneEx(frame, superview)
{
    setAxDelegate(this);
    setSeparatorColor(Qt::transparent);
    setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
}

AxTradeSearchTable::~AxTradeSearchTable() { setAxDelegate(nullptr); }

QList<QList<std::shared_ptr<AxTableCellContentDTO>>>
AxTradeSearchTable::geTwoDimtArray(const QList<std::shared_ptr<AxTableCellContentDTO>>& records)
{
    return AxQueryListResult::groupByDate(records, true);
}

void AxTradeSearchTable::searchTableCallBack(const AxQueryListResult* result, int funId)
{
    // The rows are drawn anew: a row action's confirmation asked from them closes unsent.
    if (!result || result->firstPage)
        AxQueryRowActions::sharedManager().listRedrawn(static_cast<const axp::TableView*>(this));
    funcId_ = funId;
    lineTitles_.clear();
    lineValues_.clear();
    groups_.clear();
    groupRecords_.clear();
    nextPage_ = false;
    if (!result) {
        // The list's query failed: it says so, in the counter's words.
        headTitles_.clear();
        AxQueryEmptyNote::setFailed(this, AxSearchPageSupport::sharedManager().lastListFailure());
        reloadData();
        setGettingData(false);
        return;
    }
    headTitles_ = result->shortTitle.value_or(QStringList());
    dataModel_ = result->dataModel;
    lastParams_ = result->requestParams;
    // A query from the first page starts the page list anew.
    if (result->firstPage) {
        positions_ = QStringList{QString()};
        page_ = 0;
    } else {
        page_ = std::clamp(requestedPage_, 0, static_cast<int>(positions_.size()) - 1);
    }
    if (!result->cellValues.isEmpty())
        subSysNo_ = result->cellValues.last()->getSubSysNo();
    QList<std::shared_ptr<AxTableCellContentDTO>> shown;
    QList<int> shownRecords;
    for (int i = 0; i < result->cellValues.size(); ++i) {
        // The 21st record only tells that another page exists.
        if (multiPages() && i + 1 >= kRequestCount) {
            nextPage_ = true;
            break;
        }
        shown << result->cellValues[i];
        shownRecords << i;
    }
    // The next page starts after the last row shown; without its position there is no way on.
    positions_ = positions_.mid(0, page_ + 1);
    if (nextPage_) {
        const QString next = result->positionOfRecord(shownRecords.last());
        if (next.isEmpty())
            nextPage_ = false;
        else
            positions_ << next;
    }
    for (const auto& g : geTwoDimtArray(shown)) {
        groups_ << g;
        QList<int> idx;
        for (int k = 0; k < g.size(); ++k)
            idx << shownRecords.value(static_cast<int>(shown.indexOf(g[k])));
        groupRecords_ << idx;
    }
    AxQueryEmptyNote::setShown(this, groups_.isEmpty());
    reloadData();
    setGettingData(false);
}

void AxTradeSearchTable::showDetailLines(const QStringList& titles, const QStringList& values, const QColor& color)
{
    groups_.clear();
    groupRecords_.clear();
    headTitles_.clear();
    nextPage_ = false;
    lineTitles_ = titles;
    lineValues_ = values;
    lineColor_ = color;
    AxQueryEmptyNote::setShown(this, false);
    reloadData();
}

void AxTradeSearchTable::getPagingData()
{
    if (page_ >= positions_.size())
        page_ = static_cast<int>(positions_.size()) - 1;
    // The list's last parameters (its dates, its filters) with only the paging replaced.
    AxSearchParams params = lastParams_;
    params.insert(QStringLiteral("position_str"), positions_.value(page_));
    params.insert(QStringLiteral("request_num"), QString::number(kRequestCount));
    if (funcId_ == 393)
        params.insert(QStringLiteral("exchange_type"), QStringLiteral("9"));
    requestedPage_ = page_;
    AxSearchPageSupport::sharedManager().sendTradeQueryAction(subSysNo_, funcId_, params);
    setGettingData(true);
}

std::optional<bool> AxTradeSearchTable::willScrollToNextPage() { return nextPage_ && page_ + 1 < positions_.size(); }

bool AxTradeSearchTable::scrollToNextPage()
{
    ++page_;
    getPagingData();
    return true;
}

std::optional<bool> AxTradeSearchTable::willScrollToPrePage() { return page_ > 0; }

bool AxTradeSearchTable::scrollToPrePage()
{
    page_ = std::max(0, page_ - 1);
    getPagingData();
    return true;
}

std::optional<std::int64_t> AxTradeSearchTable::sectionCount()
{
    if (!lineTitles_.isEmpty())
        return 1;
    return groups_.isEmpty() ? 1 : groups_.size();
}

std::optional<std::int64_t> AxTradeSearchTable::rowCount(std::int64_t section)
{
    if (!lineTitles_.isEmpty())
        return lineTitles_.size();
    return section >= 0 && section < groups_.size() ? groups_[section].size() : 0;
}

std::optional<double> AxTradeSearchTable::headerHeight() { return headTitles_.isEmpty() ? 0 : 20; }

qreal AxTradeSearchTable::tableViewHeightForHeaderInSection(axp::TableView*, int)
{
    return headTitles_.isEmpty() ? 0 : 20;
}

axp::View* AxTradeSearchTable::tableViewViewForHeaderInSection(axp::TableView*, int)
{
    if (headTitles_.isEmpty())
        return nullptr;
    const qreal screen = width();
    auto* bar = new axp::View(axp::Rect(0, 0, screen, 20));
    bar->setBackgroundColor(QColor(0xd3, 0xd3, 0xd3));
    const int n = static_cast<int>(headTitles_.size());
    const qreal w = std::floor(screen / 320.0 * 310.0 / n);
    for (int i = 0; i < n; ++i) {
        auto* l = new axp::Label(axp::Rect(5 + i * w, 0, w, 20), bar);
        l->setText(headTitles_[i]);
        l->setFont(axp::Font::systemFont(14));
        l->setTextColor(Qt::black);
        l->setBackgroundColor(Qt::transparent);
        l->setTextAlignment(i == 0 ? axp::TextAlignment::Left
                                   : i == n - 1 ? axp::TextAlignment::Right
                                                : axp::TextAlignment::Center);
    }
    return bar;
}

axp::TableViewCell* AxTradeSearchTable::getCellForRowAtIndexPath(const axp::IndexPath& p)
{
    if (!lineTitles_.isEmpty()) {
        if (p.row >= lineTitles_.size())
            return nullptr;
        // A figure the counter leaves empty reads "--", never a blank line.
        const QString title = lineTitles_[p.row];
        const QString given = lineValues_.value(p.row);
        const QString value = given.trimmed().isEmpty() ? QStringLiteral("--") : given;
        auto* cell = static_cast<AxTradeSearchDetailTableCell*>(dequeueReusableCellWithIdentifier(kLineId));
        if (cell)
            cell->refill(title, value, lineColor_);
        else
            cell = AxTradeSearchDetailTableCell::makeLine(title, value, lineColor_, kLineId).release();
        return cell;
    }
    if (p.section < 0 || p.section >= groups_.size() || p.row >= groups_[p.section].size())
        return nullptr;
    AxQueryResultCellSpec spec;
    spec.content = groups_[p.section][p.row].get();
    spec.subSysNo = spec.content->getSubSysNo();
    spec.tag = p.row + 1;
    spec.functionId = funcId_;
    spec.titleCount = static_cast<int>(headTitles_.size());
    spec.owner = owner_;
    return AxQueryResultCell::make(*this, spec);
}

void AxTradeSearchTable::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    deselectRowAtIndexPath(p, false);
    if (!lineTitles_.isEmpty() || p.section < 0 || p.section >= groups_.size() || p.row >= groups_[p.section].size())
        return;
    if (!dataModel_)
        return;
    const QList<QStringList> full = dataModel_->fullDataTable();
    if (full.size() <= 1)
        return;
    const auto& record = groups_[p.section][p.row];
    int row = -1;
    if (record->params->contains(QStringLiteral("realRow"))) {
        row = record->params->value(QStringLiteral("realRow")).toInt();
    } else {
        row = p.row;
        for (int s = 0; s < p.section; ++s)
            row += static_cast<int>(groups_[s].size());
        // Rows of the earlier pages are not in this page's data model.
        row = groupRecords_.value(p.section).value(p.row, row);
    }
    if (row < 0 || row + 1 >= full.size())
        return;
    const QVariantMap params{{QStringLiteral("fullTitle"), full[0]}, {QStringLiteral("cellValues"), full[row + 1]}};
    const QString component = QStringLiteral("tradeSearchDetailPage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, params, component))
        AxMessageCenter::sendMessage(2003, owner_ ? owner_ : this, nullptr,
                                     QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

} // namespace ax
