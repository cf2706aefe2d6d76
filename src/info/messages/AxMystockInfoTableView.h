#pragma once
// The paged news table: a view holding a table over an information list model, rows
// grouped under their days ("date-string" of a section's first item), 44 points a row.
// The model fetches; the table asks it for the next page while it reports more than a
// page (postionIndex) and for the previous one while it is past the first and not
// loading; a tapped row goes to its cell. The information list pages and the news tab
// of the self stocks show their lists through it.
//
// Ownership: the view owns its table; the model belongs to whoever hands it in (the
// page) and must outlive the view's use of it or be taken back with setListModel(nullptr).
// The view is the model's delegate while it holds it.
#include "info/messages/AxInfoListModel.h"
#include "info/messages/AxInformationTitleCellEx.h"
#include "widgets/table/AxTableViewOne.h"

#include <QColor>
#include <QPointer>
#include <functional>

namespace ax {

class AxMystockInfoTableView : public axp::View, public AxTableViewOneDelegate, public AxNotifyInfoListModelDelegate {
    Q_OBJECT
public:
    AxMystockInfoTableView(const axp::Rect& frame, int numOnePage, axp::View* superview = nullptr);
    ~AxMystockInfoTableView() override;

    // The list fills the view.
    void setFrame(const axp::Rect& frame) override;
    void setMultiPages(bool on);
    // Becomes the model's delegate, gives it the page size and refreshes it; null lets go
    // (the rows go with the next reload).
    void setListModel(AxInfoListModel* model);
    AxInfoListModel* listModel() const { return model_.data(); }
    // 0: the first page again; 1: the current page again; other: the next page.
    void refreshTableWithData(int eventType);
    // Passes on to the model, which withdraws its requests.
    void viewDidDisappear();
    void scrollToTop();
    void setCellTitleColor(const QColor& color) { cellTitleColor_ = color; }
    // Makes the cell of a new row for the model's cell class; by default the message
    // centre's cell for "AxNotifyListCell" and the news title cell for every other.
    using CellMaker = std::function<AxInformationTitleCellEx*(const QString& identifier)>;
    void setCellMaker(CellMaker maker) { cellMaker_ = std::move(maker); }

    AxTableViewOneEx* table() const { return table_; }
    int numOnePage() const { return numOnePage_; }
    const QList<AxInfoSection>& sections() const { return sections_; }

    // The model.
    void listModelChanged() override;
    void setGettingData(bool getting) override;

    // The table.
    bool respondsTo(Sel s) const override { return s == Sel::scrollToPrePage || s == Sel::scrollToNextPage; }
    std::optional<std::uint64_t> currentPageNumber() override;
    std::optional<bool> willScrollToPrePage() override;
    bool scrollToPrePage() override;
    std::optional<bool> willScrollToNextPage() override;
    bool scrollToNextPage() override;
    std::optional<std::int64_t> sectionCount() override { return sections_.size(); }
    std::optional<std::int64_t> rowCount(std::int64_t section) override;
    std::optional<double> rowHeight() override { return AxInformationTitleCellEx::cellHeight(); }
    std::optional<double> headerHeight() override { return 22; }
    axp::TableViewCell* getCellForRowAtIndexPath(const axp::IndexPath& p) override;
    // The day above a section.
    axp::View* headerForSection(int section);
    void didSelectRow(const axp::IndexPath& p);

private:
    QPointer<AxInfoListModel> model_;
    QPointer<AxTableViewOneEx> table_;
    QList<AxInfoSection> sections_;
    int numOnePage_;
    QColor cellTitleColor_;
    CellMaker cellMaker_;
};

} // namespace ax
