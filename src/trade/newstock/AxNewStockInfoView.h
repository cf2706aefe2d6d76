#pragma once
// The new-stock list view: a 35-point header of three titles over a table of 60-point rows
// of new stocks, or the one line "今日暂无新股发行" when there is none. Until switched
// (freshHeaderViewTitle with the flag) its rows are the plain rows of today's list; once
// switched each row carries a purchase box and an amount field with a minus and a plus
// button, and, with the setting counter_type 3, the header a select-all box.
//
// The view keeps each row's amount and purchase flag for its life, by subscription code,
// so that a new list never hands one stock's figures to another: a new list clears every
// flag and keeps the amounts. An amount typed or stepped and a box ticked go to the
// delegate (held weakly), which owns what they mean (maxima, lots, the order).
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/newstock/AxSubscribeModel.h"
#include "widgets/button/AxCheckBoxWidgets.h"

#include <QMap>

namespace axp {
class Label;
} // namespace axp

namespace ax {

class AxNewStockInfoViewDelegate : public virtual axp::Observed {
public:
    virtual ~AxNewStockInfoViewDelegate() = default;
    // saveVolume:tag: the amount of a row, typed or stepped, as its field shows it.
    virtual void saveVolume(const QString& code, const QString& volume) = 0;
    // saveIsPurchase:tag: a row's purchase box (also each row when the select-all box is
    // used).
    virtual void saveIsPurchase(const QString& code, bool ticked) = 0;
    // The amount one step of the row's market up or down from its current one.
    virtual long long steppedVolume(const QString& code, bool up) const = 0;
};

class AxNewStockInfoView : public axp::View,
                           public axp::TableViewDataSource,
                           public axp::TableViewDelegate,
                           public AxCheckBoxWidgetsDelegate {
    Q_OBJECT
public:
    static constexpr int kAllBoxTag = 199;
    static constexpr int kFieldTag = 11100;

    explicit AxNewStockInfoView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setDelegate(AxNewStockInfoViewDelegate* d) { delegate_ = d; }
    void setFrame(const axp::Rect& frame) override;

    // The header's titles; with `oneKey` the rows become one-key rows (box and amount).
    void freshHeaderViewTitle(const QStringList& titles, bool oneKey);
    // freshTableData: is setDataArray:.
    void freshTableData(const QList<AxSubscribeModel>& rows) { setDataArray(rows); }
    // Another list clears every purchase flag; the table is reloaded in every case.
    void setDataArray(const QList<AxSubscribeModel>& rows);
    const QList<AxSubscribeModel>& dataArray() const { return dataArray_; }
    int cellType() const { return cellType_; }

    // A row's amount as its field shows it ("" before any), and its purchase flag.
    QString volumeOf(const QString& code) const { return volumeDic_.value(code); }
    void setVolume(const QString& code, const QString& volume);
    bool isTicked(const QString& code) const { return flags_.value(code); }
    // A row's flag; the select-all box shows whether every row is ticked.
    void setTicked(const QString& code, bool on);
    // tagAllPurchase: every row's flag as the select-all box says.
    void tagAllPurchase(bool ticked);
    bool isAllPurchase() const { return isAllPurchase_; }

    axp::TableView* tableView() const { return table_; }
    axp::View* headerView() const { return header_; }
    QList<axp::Label*> headerLabels() const { return headerLabels_; }
    // The select-all box (shown only on one-key rows with counter_type 3).
    AxCheckBoxWidgets* allBox() const { return allBox_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    void onCheckBoxClick(AxCheckBoxWidgets* box) override;

    // A one-key row's own steps and edits (the cells call these).
    void rowVolumeEdited(const QString& code, const QString& volume);
    long long rowSteppedVolume(const QString& code, bool up) const;

private:
    void layoutHeader();
    void refreshAllBox();

    axp::WeakRef<AxNewStockInfoViewDelegate> delegate_;
    QList<AxSubscribeModel> dataArray_;
    QMap<QString, QString> volumeDic_; // subscription code -> amount text
    QMap<QString, bool> flags_;        // subscription code -> purchase flag
    bool isAllPurchase_ = false;
    int cellType_ = 0;
    axp::View* header_;
    QList<axp::Label*> headerLabels_;
    AxCheckBoxWidgets* allBox_;
    axp::TableView* table_;
    AxDigitsOnlyFilter digitsOnly_;
};

} // namespace ax
