#pragma once
// The paged result list of the older query pages (AxTradeSearchTable): the owner page
// sends the first query through the query support service and hands every list answer
// to the table, which groups the rows by date, shows one result cell per row, turns
// pages when the list is pulled past its top or bottom, and opens the detail page of a
// tapped row. Without paging the same table is the plain list of title and value lines
// inside the detail and money pages.
//
// Paging: 21 records are asked per page; the 21st only tells that another page exists,
// and the next page continues after the last row shown, so no record is ever skipped.
// A first-page answer starts the page list anew; a last shown row without a position
// offers no next page.
#include "trade/query/AxQueryResultShaping.h"
#include "widgets/table/AxTableViewOne.h"

#include <QColor>
#include <QList>
#include <QStringList>

namespace ax {

class AxTradeSearchTable : public AxTableViewOneEx, public AxTableViewOneDelegate {
    Q_OBJECT
public:
    static constexpr int kRequestCount = 21;
    explicit AxTradeSearchTable(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxTradeSearchTable() override;

    // searchTableCallBack:funId: shows a list answer (nothing: an empty list).
    void searchTableCallBack(const AxQueryListResult* result, int funId);
    // The plain list: one group of title and value lines.
    void showDetailLines(const QStringList& titles, const QStringList& values, const QColor& color);
    // Sends the query of the current page through the query support service.
    void getPagingData();
    // The list's owner (opens pages on its behalf; not owned).
    void setOwner(QObject* owner) { owner_ = owner; }

    // What the list holds.
    const QList<QList<std::shared_ptr<AxTableCellContentDTO>>>& groups() const { return groups_; }
    const QStringList& customHeadTitleArray() const { return headTitles_; }
    const std::shared_ptr<AxTradeQueryDataModel>& dataModel() const { return dataModel_; }
    const QStringList& positions() const { return positions_; }
    int page() const { return page_; }
    int functionId() const { return funcId_; }
    int detailLineCount() const { return static_cast<int>(lineTitles_.size()); }
    // geTwoDimtArray: the records grouped by their date.
    static QList<QList<std::shared_ptr<AxTableCellContentDTO>>>
    geTwoDimtArray(const QList<std::shared_ptr<AxTableCellContentDTO>>& records);

    // Paged base.
    bool respondsTo(Sel) const override { return true; }
    std::optional<std::int64_t> sectionCount() override;
    std::optional<std::int64_t> rowCount(std::int64_t section) override;
    std::optional<double> rowHeight() override { return 44; }
    std::optional<double> headerHeight() override;
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;
    std::optional<bool> willScrollToNextPage() override;
    bool scrollToNextPage() override;
    std::optional<bool> willScrollToPrePage() override;
    bool scrollToPrePage() override;
    std::optional<std::uint64_t> currentPageNumber() override { return static_cast<std::uint64_t>(page_ + 1); }

    qreal tableViewHeightForHeaderInSection(axp::TableView*, int section) override;
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

private:
    // The parameters of the list shown, repeated by the next or previous page.
    QMap<QString, QString> lastParams_;
    QList<QList<std::shared_ptr<AxTableCellContentDTO>>> groups_;
    QList<QList<int>> groupRecords_; // each shown row's record index in the answer
    QStringList headTitles_;
    std::shared_ptr<AxTradeQueryDataModel> dataModel_;
    QStringList positions_{QString()};
    int page_ = 0;
    int requestedPage_ = 0;
    bool nextPage_ = false;
    int funcId_ = 0;
    int subSysNo_ = 103;
    QStringList lineTitles_, lineValues_;
    QColor lineColor_ = Qt::black;
    QObject* owner_ = nullptr;
};

} // namespace ax
