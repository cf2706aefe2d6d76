#pragma once
// The list of the OTC quote system's titled query pages (the won auction items, the
// market-maker quotes and the investor quotes of a click deal): a header of title pairs
// ("a/b") on the image trade_title above rows that show each pair of values on two lines,
// and an optional control column at the right ("操作"). The header starts 22 points high
// at 15 points; one pair too wide at 15 points takes the whole header to 12, one too wide
// even then to 44 points with each pair on two lines.
#include "platform/ui/TableView.h"

#include <functional>

namespace ax {

class AxPairedQueryList : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    struct Shape {
        int pairs = 3;           // value columns
        qreal firstWidth = 70;   // the first column's width
        qreal controlWidth = 0;  // the control column at the right (0: none)
    };
    AxPairedQueryList(const axp::Rect& frame, Shape shape, axp::View* superview);

    // Titles (shown titles, in pairs) and rows (each row's shown values); rebuilds both.
    void setContent(const QStringList& titles, const QList<QStringList>& rows);
    // Makes (or, for a reused cell, updates) the control of a row: `existing` is the
    // cell's control from before, null on a new cell.
    void setControlMaker(std::function<axp::View*(int row, axp::View* existing)> f) { controlMaker_ = std::move(f); }
    void setOnSelect(std::function<void(int row)> f) { onSelect_ = std::move(f); }

    axp::TableView* table() const { return table_; }
    axp::View* header() const { return header_; }
    qreal headerFontSize() const { return headerFont_; }
    int rowCount() const { return int(rows_.size()); }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(rows_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;

private:
    void buildHeader();
    Shape shape_;
    QStringList titles_;
    QList<QStringList> rows_;
    qreal headerFont_ = 15;
    axp::View* header_ = nullptr;
    axp::TableView* table_ = nullptr;
    std::function<axp::View*(int, axp::View*)> controlMaker_;
    std::function<void(int)> onSelect_;
};

} // namespace ax
