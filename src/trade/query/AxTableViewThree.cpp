#include "trade/query/AxTableViewThree.h"
#include "trade/entrust/AxQueryDisplay.h"

#include "trade/query/AxQueryRowActions.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "trade/query/AxQueryEmptyNote.h"
#include "trade/query/AxQueryResultCell.h"
#include "trade/query/AxSearchPageSupport.h"

namespace ax {

namespace {
const QString kMoreId = QStringLiteral("AxMoreCellEx");
QString setting(const char* key) { return AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString(); }
} // namespace

AxMoreCellEx::AxMoreCellEx(qreal width, const QString& reuseIdentifier)
    : axp::TableViewCell(axp::TableViewCellStyle::Default, reuseIdentifier)
{
    setFrame(axp::Rect(0, 0, width, 30));
    setBackgroundColor(Qt::transparent);
    contentView()->setBackgroundColor(Qt::transparent);
    auto* label = new axp::Label(axp::Rect((width - 60) / 2, 0, 60, 30), contentView());
    label->setText(QStringLiteral("更多"));
    label->setTextAlignment(axp::TextAlignment::Center);
    label->setFont(axp::Font::boldSystemFont(15));
    label->setTextColor(Qt::darkGray);
    label->setBackgroundColor(Qt::transparent);
    moreLoad_ = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::Gray, contentView());
    moreLoad_->setFrame(axp::Rect(std::min<qreal>(280, width - 30), 5, 20, 20));
    moreLoad_->setTag(999);
    moreLoad_->setHidden(true);
}

AxTableViewThree::AxTableViewThree(const axp::Rect& frame, axp::View* superview)
    : axp::TableView(frame, axp::TableViewStyle::Plain, superview)
{
    setDataSource(this);
    setDelegate(this);
    setBackgroundColor(Qt::transparent);
    setSeparatorColor(Qt::transparent);
    setSeparatorStyle(axp::TableViewCellSeparatorStyle::None);
}

AxTableViewThree::~AxTableViewThree()
{
    setDataSource(nullptr);
    setDelegate(nullptr);
}

QList<QList<std::shared_ptr<AxTableCellContentDTO>>>
AxTableViewThree::geTwoDimtArray(const QList<std::shared_ptr<AxTableCellContentDTO>>& rows)
{
    return AxQueryListResult::groupByDate(rows, false);
}

void AxTableViewThree::searchTableCallBack(const AxQueryListResult* result, int funId)
{
    // The rows are drawn anew: a row action's confirmation asked from them closes unsent.
    if (!result || result->firstPage)
        AxQueryRowActions::sharedManager().listRedrawn(static_cast<const axp::TableView*>(this));
    functionId_ = funId;
    if (!result || !result->shortTitle) {
        nextPage_ = false;
        isGetMore_ = false;
        headTitles_.clear();
        sections_.clear();
        dateArray_.clear();
        // No answer: the list's query failed, and it says so in the counter's words.
        if (result)
            AxQueryEmptyNote::setShown(this, false);
        else
            AxQueryEmptyNote::setFailed(this, AxSearchPageSupport::sharedManager().lastListFailure());
        reloadTable();
        return;
    }
    // A later page that arrives after a fresh query of the page belongs to rows no longer shown.
    if (multiPages && !result->firstPage && !isGetMore_)
        return;
    headTitles_ = *result->shortTitle;
    lastParams_ = result->requestParams;
    const QList<std::shared_ptr<AxTableCellContentDTO>>& rows = result->cellValues;
    QList<std::shared_ptr<AxTableCellContentDTO>> shown = rows;
    QStringList rowPositions;
    for (int i = 0; i < rows.size(); ++i)
        rowPositions << result->positionOfRecord(i);
    if (multiPages) {
        // A fresh query of the page (a date change, the refresh after an action) starts
        // the accumulation again, whatever a failed or dropped later page left behind.
        if (result->firstPage) {
            cellContent_.clear();
            fullTitle_.clear();
            shorTitle_.clear();
            positions_.clear();
        }
        const QList<QStringList> full = result->dataModel ? result->dataModel->fullDataTable() : QList<QStringList>();
        const QList<QStringList> brief = result->dataModel ? result->dataModel->shortDataTable() : QList<QStringList>();
        // Element 0 is the one title row; a follow-up adds its rows only.
        if (fullTitle_.isEmpty()) {
            fullTitle_ << full.value(0);
            shorTitle_ << brief.value(0);
        }
        for (int i = 0; i < rows.size(); ++i) {
            cellContent_ << rows[i];
            fullTitle_ << full.value(i + 1);
            shorTitle_ << brief.value(i + 1);
            positions_ << rowPositions[i];
        }
        shown = cellContent_;
        rowPositions = positions_;
    }
    sections_ = geTwoDimtArray(shown);
    dateArray_.clear();
    for (const auto& s : sections_)
        dateArray_ << s.first()->dateStr.value_or(QString());
    dataModel_ = result->dataModel;
    if (funId == 9100)
        reqCount_ = 200;
    posStr_ = rowPositions.isEmpty() ? QString() : rowPositions.last();
    // Without the last row's position a further page cannot be asked for.
    nextPage_ = multiPages && rows.size() == reqCount_ && !posStr_.isEmpty();
    if (!rows.isEmpty())
        subSysNo_ = rows.last()->getSubSysNo();
    isGetMore_ = false;
    AxQueryEmptyNote::setShown(this, sections_.isEmpty());
    reloadTable();
}

void AxTableViewThree::followUpFailed()
{
    isGetMore_ = false;
    if (moreCell_) {
        moreCell_->getLoadView()->stopAnimating();
        moreCell_->getLoadView()->setHidden(true);
    }
}

void AxTableViewThree::clearTableData()
{
    sections_.clear();
    dateArray_.clear();
    nextPage_ = false;
    reloadData();
}

void AxTableViewThree::reloadTable() { reloadData(); }

void AxTableViewThree::getPagingData()
{
    if (!nextPage_ || isGetMore_)
        return;
    ++currentPage_;
    isGetMore_ = true;
    // The page's last parameters (its dates, its kind) with only the paging replaced.
    AxSearchParams params = lastParams_;
    params.insert(QStringLiteral("position_str"), posStr_);
    params.insert(QStringLiteral("request_num"), QString::number(reqCount_));
    if (functionId_ == 393)
        params.insert(QStringLiteral("exchange_type"), QStringLiteral("9"));
    if (moreCell_) {
        moreCell_->getLoadView()->setHidden(false);
        moreCell_->getLoadView()->startAnimating();
    }
    AxSearchPageSupport::sharedManager().targetName = targetName;
    AxSearchPageSupport::sharedManager().sendTradeQueryAction(subSysNo_, functionId_, params);
}

int AxTableViewThree::rowCount(int section) const
{
    if (section < 0 || section >= sections_.size())
        return 0;
    const int more = nextPage_ && section == sections_.size() - 1 ? 1 : 0;
    return static_cast<int>(sections_[section].size()) + more;
}

int AxTableViewThree::returuWithSection(int section, int row) const
{
    int k = row + 1;
    if (!dateArray_.isEmpty())
        for (int s = 0; s < section && s < sections_.size(); ++s)
            k += static_cast<int>(sections_[s].size());
    return k;
}

bool AxTableViewThree::isMoreRow(const axp::IndexPath& p) const
{
    return nextPage_ && p.section == sections_.size() - 1 && p.row == sections_.value(p.section).size();
}

int AxTableViewThree::tableViewNumberOfRowsInSection(axp::TableView*, int section) { return rowCount(section); }

qreal AxTableViewThree::tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    return isMoreRow(p) ? 30 : 44;
}

qreal AxTableViewThree::tableViewHeightForHeaderInSection(axp::TableView*, int)
{
    return sections_.size() <= 1 ? 0 : 20;
}

axp::View* AxTableViewThree::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    if (sections_.size() <= 1 || dateArray_.isEmpty())
        return nullptr;
    const qreal w = width();
    auto* v = new axp::View(axp::Rect(0, 0, w, 20));
    v->setBackgroundColor(QColor(0xd3, 0xd3, 0xd3));
    auto* l = new axp::Label(axp::Rect(0, 0, w * 100 / 320, 20), v);
    l->setFont(axp::Font::systemFont(15));
    l->setBackgroundColor(Qt::transparent);
    l->setTextAlignment(axp::TextAlignment::Center);
    l->setTextColor(QColor(0x33, 0x33, 0x33));
    l->setText(AxQueryDisplay::groupTitle(dateArray_.value(section)));
    return v;
}

axp::TableViewCell* AxTableViewThree::tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    if (isMoreRow(p)) {
        if (!moreCell_)
            moreCell_ = new AxMoreCellEx(width(), kMoreId);
        return moreCell_;
    }
    const auto& record = sections_[p.section][p.row];
    subSysNo_ = record->getSubSysNo();
    if (record->targetName)
        targetName = *record->targetName;
    AxQueryResultCellSpec spec;
    spec.content = record.get();
    spec.subSysNo = record->getSubSysNo();
    spec.tag = p.row + 1;
    spec.functionId = functionId_;
    spec.titleCount = static_cast<int>(headTitles_.size());
    spec.wjsFlow = record->params->value(QStringLiteral("wjscancel")).toBool();
    spec.owner = owner_;
    return AxQueryResultCell::make(*this, spec);
}

void AxTableViewThree::tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p)
{
    deselectRowAtIndexPath(p, false);
    if (isMoreRow(p)) {
        getPagingData();
        return;
    }
    if (p.section < 0 || p.section >= sections_.size() || p.row >= sections_[p.section].size())
        return;
    const QList<QStringList> full =
        multiPages ? fullTitle_ : (dataModel_ ? dataModel_->fullDataTable() : QList<QStringList>());
    if (full.size() <= 1)
        return;
    const int k = returuWithSection(p.section, p.row);
    if (k >= full.size())
        return;
    QVariantMap values{{QStringLiteral("fullTitle"), full[0]}, {QStringLiteral("cellValues"), full[k]}};
    if (AxTableViewThreeDelegate* d = eventDelegate_.get())
        if (!d->tableViewThreeDidSelectRowAtIndexPath(this, p))
            return;
    const QVariantMap& row = *sections_[p.section][p.row]->params;
    auto column = [&](const char* c) { return row.value(QString::fromLatin1(c)).toString(); };
    if (setting("option_hold_detail_pingcang") == QLatin1String("1") && targetName == QLatin1String("OptionHold")) {
        values.insert(QStringLiteral("pingcang"), QStringLiteral("1"));
        values.insert(QStringLiteral("stockCodeValue"), column("stock_code"));
        values.insert(QStringLiteral("contractCode"), column("option_code"));
        values.insert(QStringLiteral("holdType"), column("opthold_type"));
    }
    if (setting("trade_hold_to_histroy_deal") == QLatin1String("1") &&
        (targetName == QLatin1String("marginStockPositionsPage") || targetName == QLatin1String("tradeStockPositionsPage"))) {
        values.insert(QStringLiteral("detail"), QStringLiteral("1"));
        values.insert(QStringLiteral("stockCodeValue"), column("stock_code"));
    }
    const QString component = QStringLiteral("tradeSearchDetailPage");
    if (QObject* page = AxComponentFactory::createAndRegComponent(component, values, component))
        AxMessageCenter::sendMessage(2003, owner_ ? owner_ : this, nullptr,
                                     QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(page)}});
}

void AxTableViewThree::scrollViewDidEndDraggingWillDecelerate(axp::ScrollView*, bool)
{
    // Near the end of the list the next page is asked for at once.
    if (nextPage_ && !isGetMore_ && contentSize().height() - contentOffset().y() < 360)
        getPagingData();
}

} // namespace ax
