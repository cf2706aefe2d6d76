#include "trade/query/AxTradeSearchPage.h"

// The configurable query page's list: the query it asks through its query operation (the
// date range, the code, the next page of a long answer), the answer made rows (shown and
// detail columns, the records a row action reads, the groups by a date column), the
// header of the shown titles, the colour of each row's value, and the grid with its
// two-line result cells.

#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeAnswer.h"
#include "platform/NumberText.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/entrust/AxQueryDisplay.h"
#include "trade/query/AxQueryEmptyNote.h"
#include "trade/query/AxTableCellContentDTO.h"
#include "trade/query/AxTradeSearchPageSupport.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

using namespace tradesearchpage;

namespace {

bool namesADate(const QString& title)
{
    return title.startsWith(QStringLiteral("日期")) || title.endsWith(QStringLiteral("日期"));
}

// A result row: two lines per grid column, made once for the column count of its time.
// Each line is 19 points high so that the 15-point face is never cut. Swiping the row to
// the left reveals "详情", which opens the row's detail whatever the page's tap does.
class ResultCell : public AxTradeSearchBaseTableCell {
public:
    ResultCell(int columns, qreal width) : AxTradeSearchBaseTableCell(axp::TableViewCellStyle::Default, identifier(columns))
    {
        setBackgroundColor(kCellBackground);
        const qreal w = (width - (columns + 1) * kGap) / columns;
        for (int c = 0; c < columns; ++c)
            for (int line = 0; line < 2; ++line) {
                axp::Label* l = createCellTextLabelByFrame(axp::Rect(kGap + c * (w + kGap), line ? 22 : 3, w, 19),
                                                           QString(), c ? axp::TextAlignment::Right
                                                                        : axp::TextAlignment::Left,
                                                           line ? kOddText : kEvenText);
                l->setAdjustsFontSizeToFitWidth(true);
                l->setMinimumScaleFactor(0.6);
                labels << l;
            }
        auto* sep = new axp::View(axp::Rect(0, 43.5, width, 0.5), contentView());
        sep->setBackgroundColor(kSeparator);
        detail = new axp::Button(axp::Rect(width - kDetailWidth, 0, kDetailWidth, 43.5), this);
        detail->setTitle(QStringLiteral("详情"));
        detail->setTitleColor(Qt::white);
        detail->setBackgroundColor(QColor(0xe0, 0x3c, 0x31));
        detail->setHidden(true);
        detail->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) {
            showDetailButton(false);
            if (page)
                page->enterDetailOfRow(index);
        }, this);
        for (int dir : {axp::SwipeGestureRecognizer::Left, axp::SwipeGestureRecognizer::Right}) {
            auto* swipe = new axp::SwipeGestureRecognizer(
                [this, dir](axp::GestureRecognizer*) { showDetailButton(dir == axp::SwipeGestureRecognizer::Left); }, this);
            swipe->setDirection(dir);
            addGestureRecognizer(swipe);
        }
    }
    static QString identifier(int columns) { return QStringLiteral("TradeSearchCellIdentifier%1").arg(columns); }
    void prepareForReuse() override { showDetailButton(false); }
    void showDetailButton(bool on)
    {
        detail->setHidden(!on);
        contentView()->setFrame(axp::Rect(on ? -kDetailWidth : 0, 0, width(), height()));
        if (on)
            bringSubviewToFront(detail);
    }
    static constexpr qreal kDetailWidth = 70;
    QList<axp::Label*> labels;
    axp::Button* detail = nullptr;
    QPointer<AxTradeSearchPage> page;
    int index = -1;
};

} // namespace

void AxTradeSearchPage::reloadData()
{
    if (codeField_)
        codeField_->resignFirstResponder();
    if (operation_)
        AxNetworkController::removeNetworkListener(operation_.get());
    if (config_.multiplePage) {
        position_ = QString();
        showRows_.clear();
        detailRows_.clear();
    }
    componentDidDisplay();
}

void AxTradeSearchPage::sendTradeQueryRequest(bool quiet)
{
    operation_ = std::make_unique<AxTradeQueryOperation>();
    operation_->setQuiet(quiet);
    operation_->sendRequestWithSubSysNo(config_.subSysNo, config_.funcId, config_.titleCount ? config_.titleCount : 8,
                                        this);
}

void AxTradeSearchPage::tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket& packet)
{
    for (const auto& [k, v] : config_.sendParamDict)
        if (k != QLatin1String("sfn"))
            packet.setValue(v, k);
    if (config_.filterType == 1) {
        QString b = beginDate_, e = endDate_;
        b.remove(QLatin1Char('-'));
        e.remove(QLatin1Char('-'));
        packet.setValue(b, QStringLiteral("start_date"));
        packet.setValue(b, QStringLiteral("begin_date"));
        packet.setValue(e, QStringLiteral("end_date"));
    }
    if (config_.multiplePage) {
        if (position_ && !position_->isEmpty())
            packet.setValue(*position_, QStringLiteral("position_str"));
        packet.setValue(pageSize_, QStringLiteral("request_num"));
    }
    if (codeField_ && !codeField_->text().isEmpty())
        packet.setValue(codeField_->text(), QStringLiteral("stock_code"));
}

void AxTradeSearchPage::tradeQueryOperationRequestEvent(AxTradeQueryOperation&, AxNetEvent& event)
{
    for (const auto& [k, v] : config_.sendParamDict)
        if (k == QLatin1String("sfn") && !v.isEmpty())
            event.setResveredData(v, QStringLiteral("sfn"));
}

void AxTradeSearchPage::tradeQueryOperationDidFail(AxTradeQueryOperation& op)
{
    // A failed query of the list (not of a further page): its rows are of another moment,
    // and the list says why it has none, in the counter's words.
    if (!gettingNextPage_) {
        if (AxMoneyLifecycle::sharedManager().openConfirmation(this))
            AxMoneyLifecycle::sharedManager().withdraw(this);
        showRows_.clear();
        detailRows_.clear();
        records_.clear();
        sectionStarts_.clear();
        nextPage_ = false;
        AxQueryEmptyNote::setFailed(table_, op.failureText());
    }
    table_->reloadData();
    if (delegate_)
        delegate_->tradeSearchPageDidFinishPacket(*this, nullptr);
    gettingNextPage_ = false;
}

void AxTradeSearchPage::tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& answer)
{
    const bool firstPage = !gettingNextPage_;
    const int before = firstPage ? 0 : static_cast<int>(showRows_.size());
    // The rows are drawn anew under an open confirmation: it closes unsent (one already
    // confirmed goes with the row it was made of).
    if (firstPage && AxMoneyLifecycle::sharedManager().openConfirmation(this))
        AxMoneyLifecycle::sharedManager().withdraw(this);
    if (firstPage) {
        showRows_.clear();
        detailRows_.clear();
        showTitles_ = op.showTitleArray();
        showColumns_ = op.showTitleIdxArray();
        detailTitles_ = op.detailTitleArray();
        columnNames_ = answer.columnNames();
    }
    showRows_ << op.showDataArray();
    detailRows_ << op.detailDataArray();
    if (config_.multiplePage) {
        nextPage_ = axp::leadingInteger(pageSize_) == op.showDataArray().size();
        position_ = nextPage_ ? answer.contentAtRow(answer.contentRowCount() - 1, QStringLiteral("position_str"))
                              : std::nullopt;
        if (position_ && position_->isEmpty())
            nextPage_ = false, position_.reset(); // no way on without a position
    }
    buildRecordsAndGroups(answer, before, firstPage);
    if (!config_.fieldNameForShowColor.isEmpty())
        for (int i = 0; i < showColumns_.size(); ++i)
            if (columnNames_.value(showColumns_[i]) == config_.fieldNameForShowColor) {
                config_.colForShowColor = i;
                break;
            }
    rebuildHeader();
    layoutTable();
    AxQueryEmptyNote::setShown(table_, showRows_.isEmpty());
    table_->reloadData();
    if (delegate_)
        delegate_->tradeSearchPageDidFinishPacket(*this, &answer);
    gettingNextPage_ = false;
}

void AxTradeSearchPage::buildRecordsAndGroups(const AxTradeQueryPacket& answer, int firstRow, bool firstPage)
{
    const int n = answer.contentRowCount();
    if (n >= 1 && !answer.contentAtRow(0, config_.fieldNameForJudgeColor)) {
        const bool hasEntrustBs = answer.columnIndex(QStringLiteral("entrust_bs")) >= 0;
        if (config_.fieldNameForJudgeColor == QLatin1String("bs_name") && hasEntrustBs) {
            config_.fieldNameForJudgeColor = QStringLiteral("entrust_bs");
            if (config_.fieldNameForShowColor == QLatin1String("entrust_amount") &&
                answer.columnIndex(QStringLiteral("entrust_amount")) < 0) {
                if (answer.columnIndex(QStringLiteral("business_amount")) >= 0)
                    config_.fieldNameForShowColor = QStringLiteral("business_amount");
                else if (answer.columnIndex(QStringLiteral("occur_amount")) >= 0)
                    config_.fieldNameForShowColor = QStringLiteral("occur_amount");
            }
        } else {
            config_.fieldNameForJudgeColor.clear();
            config_.fieldNameForShowColor.clear();
            config_.fieldValueForUpColor.clear();
        }
    }
    QList<QMap<QString, QString>> records;
    QList<int> kept;
    for (int r = 0; r < n; ++r) {
        // Plans that allow no bid leave the list together with their records.
        if (config_.funcId == 7413 && answer.contentAtRow(r, QStringLiteral("aip_allow")) == QStringLiteral("0"))
            continue;
        kept << r;
        QMap<QString, QString> rec;
        for (const QString& f : config_.fieldNameArrForEvent)
            rec.insert(f, answer.contentAtRow(r, f).value_or(QString()));
        if (!config_.fieldNameForJudgeColor.isEmpty())
            rec.insert(config_.fieldNameForJudgeColor,
                       answer.contentAtRow(r, config_.fieldNameForJudgeColor).value_or(QString()));
        // A row that opens a plan page hands over its fund code and plan number.
        if (config_.jumpValue && !config_.jumpValue->isEmpty())
            for (const QString& column : {QStringLiteral("fund_code"), QStringLiteral("allotno")})
                if (const std::optional<QString> value = answer.contentAtRow(r, column))
                    rec.insert(column, *value);
        records << rec;
    }
    if (kept.size() != n) {
        QList<QStringList> shown, detail;
        for (int i = 0; i < firstRow; ++i) {
            shown << showRows_[i];
            detail << detailRows_[i];
        }
        for (int r : kept) {
            shown << showRows_.value(firstRow + r);
            detail << detailRows_.value(firstRow + r);
        }
        showRows_ = shown;
        detailRows_ = detail;
    }
    if (firstPage)
        records_ = records;
    else
        records_ << records;

    if (sectionColumn_ < 0) {
        for (int i = 0; i < showTitles_.size(); ++i)
            if (namesADate(showTitles_[i])) {
                sectionColumn_ = i;
                break;
            }
        if (sectionColumn_ < 0 && (config_.funcId == 9123 || config_.funcId == 9100))
            for (int i = static_cast<int>(showTitles_.size()); i < detailTitles_.size(); ++i)
                if (namesADate(detailTitles_[i])) {
                    sectionColumn_ = i;
                    break;
                }
    }
    if (sectionColumn_ < 0)
        return;
    if (firstPage)
        sectionStarts_.clear();
    std::optional<QString> previous = firstRow > 0 ? groupValueOf(firstRow - 1) : std::nullopt;
    bool havePrevious = firstRow > 0;
    for (int i = firstRow; i < showRows_.size(); ++i) {
        const std::optional<QString> v = groupValueOf(i);
        if (!havePrevious || v != previous)
            sectionStarts_ << i;
        previous = v;
        havePrevious = true;
    }
}

std::optional<QString> AxTradeSearchPage::groupValueOf(int index) const
{
    if (index < 0 || index >= showRows_.size())
        return std::nullopt;
    if (sectionColumn_ < showRows_[index].size())
        return showRows_[index][sectionColumn_];
    if (index < detailRows_.size() && sectionColumn_ < detailRows_[index].size())
        return detailRows_[index][sectionColumn_];
    return std::nullopt;
}

void AxTradeSearchPage::rebuildHeader()
{
    // A copy: each deleted label leaves the live list of subviews.
    for (axp::View* v : QList<axp::View*>(header_->subviews()))
        delete v;
    const int columns = columnCount();
    if (columns == 0) {
        header_->setFrame(axp::Rect(0, 0, width(), 0));
        return;
    }
    const qreal w = (width() - (columns + 1) * kGap) / columns;
    QStringList texts;
    for (int c = 0; c < columns; ++c) {
        QString t = showTitles_.value(2 * c);
        if (2 * c + 1 < showTitles_.size())
            t += QLatin1Char('/') + showTitles_[2 * c + 1];
        texts << t;
    }
    qreal size = 15;
    bool twoLines = false;
    for (const QString& t : texts)
        if (AxTableCellContentDTO::fittingFontSize(t, w, 15).value_or(0) < 15)
            size = 12;
    for (QString& t : texts)
        if (size == 12 && AxTableCellContentDTO::fittingFontSize(t, w, 12).value_or(0) < 12) {
            t.replace(QLatin1Char('/'), QStringLiteral("/\n"));
            twoLines = true;
        }
    const qreal h = twoLines ? 40 : 20;
    header_->setFrame(axp::Rect(0, 0, width(), h));
    for (int c = 0; c < columns; ++c) {
        auto* l = new axp::Label(axp::Rect(kGap + c * (w + kGap), 0, w, h), header_);
        l->setText(texts[c]);
        l->setFont(axp::Font::systemFont(size));
        l->setTextColor(kOddText);
        l->setNumberOfLines(texts[c].contains(QLatin1Char('\n')) ? 2 : 1);
        l->setTextAlignment(c ? axp::TextAlignment::Right : axp::TextAlignment::Left);
    }
    auto* sep = new axp::View(axp::Rect(0, h - 0.5, width(), 0.5), header_);
    sep->setBackgroundColor(kSeparator);
}

void AxTradeSearchPage::layoutTable()
{
    qreal band = dateBand_ && !dateBand_->isHidden() ? dateBand_->frame().height() : 0;
    if (codeBand_) {
        codeBand_->setFrame(axp::Rect(0, band, width(), 40));
        band += 40;
    }
    header_->setFrame(axp::Rect(0, band, width(), header_->frame().height()));
    const qreal top = band + header_->frame().height();
    table_->setFrame(axp::Rect(0, top, width(), height() - top));
}

int AxTradeSearchPage::numberOfSectionsInTableView(axp::TableView*)
{
    return sectionColumn_ < 0 || sectionStarts_.isEmpty() ? 1 : static_cast<int>(sectionStarts_.size());
}

int AxTradeSearchPage::tableViewNumberOfRowsInSection(axp::TableView*, int section)
{
    if (showTitles_.isEmpty())
        return 0;
    const int total = static_cast<int>(showRows_.size());
    int rows = total;
    const bool grouped = sectionColumn_ >= 0 && !sectionStarts_.isEmpty();
    if (grouped) {
        const int start = sectionStarts_.value(section);
        const int end = section + 1 < sectionStarts_.size() ? sectionStarts_[section + 1] : total;
        rows = end - start;
    }
    const bool last = !grouped || section == sectionStarts_.size() - 1;
    return rows + (last && nextPage_ ? 1 : 0);
}

int AxTradeSearchPage::getIndexWithSection(int section, int row) const
{
    if (sectionColumn_ >= 0 && section >= 0 && section < sectionStarts_.size())
        return sectionStarts_[section] + row;
    return row;
}

int AxTradeSearchPage::colorStatus(int funcId, const std::optional<QString>& judge, const QString& upValue)
{
    if (!judge || upValue.isEmpty())
        return 4;
    if (funcId == 403 || funcId == 7766)
        return axp::leadingDouble(*judge) > 0.00001 ? 3 : 1;
    if (judge->contains(upValue))
        return 3;
    if (upValue == QStringLiteral("买") && judge->contains(QStringLiteral("卖")))
        return 1;
    return 4;
}

int AxTradeSearchPage::colorStatusOf(int index, int k) const
{
    const std::int64_t col = config_.colForShowColor;
    if (col == -2 || (k != col && col != -1))
        return -1;
    if (index < 0 || index >= records_.size() || config_.fieldNameForJudgeColor.isEmpty())
        return 4;
    const auto it = records_[index].find(config_.fieldNameForJudgeColor);
    return colorStatus(config_.funcId, it == records_[index].end() ? std::nullopt : std::optional<QString>(*it),
                       config_.fieldValueForUpColor);
}

axp::TableViewCell* AxTradeSearchPage::tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    const int index = getIndexWithSection(p.section, p.row);
    if (index >= showRows_.size()) {
        axp::TableViewCell* cell = t->dequeueReusableCellWithIdentifier(QStringLiteral("NextPageCellIdentifier"));
        if (!cell) {
            cell = new axp::TableViewCell(axp::TableViewCellStyle::Default, QStringLiteral("NextPageCellIdentifier"));
            cell->setBackgroundColor(kCellBackground);
            cell->textLabel()->setText(QStringLiteral("更多"));
            cell->textLabel()->setTextAlignment(axp::TextAlignment::Center);
            cell->textLabel()->setFont(axp::Font::systemFont(15));
        }
        return cell;
    }
    const int columns = columnCount();
    auto* cell = static_cast<ResultCell*>(t->dequeueReusableCellWithIdentifier(ResultCell::identifier(columns)));
    if (!cell)
        cell = new ResultCell(columns, width());
    cell->page = this;
    cell->index = index;
    const QStringList& row = showRows_[index];
    for (int k = 0; k < cell->labels.size(); ++k) {
        axp::Label* l = cell->labels[k];
        l->setText(row.value(k));
        const int status = colorStatusOf(index, k);
        if (status < 0) {
            l->setTextColor(k % 2 ? kOddText : kEvenText);
        } else {
            const AxColor c = AxStockBasicInfo::readColorForDataStatus(status);
            l->setTextColor(QColor::fromRgbF(c.red, c.green, c.blue, c.alpha));
        }
    }
    return cell;
}

qreal AxTradeSearchPage::tableViewHeightForHeaderInSection(axp::TableView*, int)
{
    return sectionColumn_ >= 0 && !sectionStarts_.isEmpty() ? 22 : 0;
}

axp::View* AxTradeSearchPage::tableViewViewForHeaderInSection(axp::TableView*, int section)
{
    if (sectionColumn_ < 0 || sectionStarts_.isEmpty())
        return nullptr;
    auto* v = new axp::View(axp::Rect(0, 0, width(), 22));
    v->setBackgroundColor(kSectionBackground);
    auto* l = new axp::Label(axp::Rect(20, 1, 150, 21), v);
    l->setFont(axp::Font::systemFont(15));
    l->setTextColor(Qt::black);
    const std::optional<QString> g = groupValueOf(sectionStarts_.value(section));
    l->setText(g && !g->isEmpty() ? AxQueryDisplay::groupTitle(*g) : QStringLiteral("--"));
    return v;
}

void AxTradeSearchPage::tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p)
{
    t->deselectRowAtIndexPath(p, false);
    const int index = getIndexWithSection(p.section, p.row);
    if (index >= showRows_.size()) {
        if (config_.multiplePage && nextPage_ && !gettingNextPage_) {
            gettingNextPage_ = true;
            sendTradeQueryRequest();
        }
        return;
    }
    tapRow(index);
}

} // namespace ax
