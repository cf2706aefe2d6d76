#pragma once
// The information titles of one security under a header bar ("信息地雷"), and the title
// record the stock list and the home pages share. A tapped title opens the stock
// information detail ("stockinformationDetailPage") with every value it has.
#include "platform/ui/TableView.h"

#include <QColor>
#include <QList>
#include <QPointer>

namespace ax {

struct AxInfoTitleModel {
    QString title, date, serialNO, URL, filePath;
    // The detail parameters: each present value under its key ("vcFilePath" always "").
    QVariantMap detailParams() const;
};

class AxInfoTitleListView : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr double kRowHeight = 44, kHeaderHeight = 22;
    explicit AxInfoTitleListView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setFrame(const axp::Rect& frame) override;
    void reloadData();
    void setObjectArray(const QList<AxInfoTitleModel>& rows) { objectArray_ = rows; }
    const QList<AxInfoTitleModel>& objectArray() const { return objectArray_; }
    void setTitle(const QString& t) { title_ = t; }
    QString title() const { return title_; }
    axp::TableView* contentTable() const { return table_; }
    // Height for n rows under the header bar.
    static double heightFor(int rows) { return rows * kRowHeight + kRowHeight; }

    int numberOfSectionsInTableView(axp::TableView*) override { return 1; }
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(objectArray_.size()); }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int section) override { return section == 0 ? kHeaderHeight : 0; }
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return kRowHeight; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    // Opens the row's detail; the row never stays selected.
    std::optional<axp::IndexPath> tableViewWillSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    void openTitle(int row);

    // The screens built before this subsystem reach the list by its registered class
    // ("AxInfoTitleListView", "initWithFrame:" with {"frame", "titleColor", "dateColor"})
    // and fill it through these: rows of {"title", "date", "serialNO", "URL", "filePath"}.
    static QObject* createWithParam(const QVariant& param);
    Q_INVOKABLE void setObjectRows(const QVariantList& rows);
    Q_INVOKABLE int rowCount() const { return int(objectArray_.size()); }
    Q_INVOKABLE void setTextColors(const QColor& title, const QColor& date);

private:
    QList<AxInfoTitleModel> objectArray_;
    QString title_ = QStringLiteral("信息地雷");
    QPointer<axp::TableView> table_;
    QColor titleColor_ = Qt::white, dateColor_ = Qt::gray;
};

} // namespace ax
