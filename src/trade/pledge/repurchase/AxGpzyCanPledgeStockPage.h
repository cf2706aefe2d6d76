#pragma once
// The pledgeable-stock chooser of an initial pledge ("gpzycanpledgestockpage"): the
// customer's stocks the counter allows for the product (28537) with the most each can
// finance, in the editable table (cell style "L,LL,T": the name, the financeable amount
// over the share count, the amount typed); the customer types an amount per stock (the
// amount rule, never above that figure) and sees the shares it needs (7790, asked per
// change for the row's stock and amount: an answer of an earlier text, or of another stock
// after the list was read again, is dropped); "确定" hands every row back to the calling
// page (its "delegate" parameter) and closes.
#include "trade/pledge/repurchase/AxGpzyChoicePage.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/table/AxCanEditTableView.h"

#include <QPointer>
#include <map>
#include <memory>

namespace ax {

class AxGpzyCanPledgeStockPageDelegate : public virtual axp::Observed {
public:
    virtual void canPledgeStockPageSubmitData(QObject* page, const QList<QVariantMap>& rows) = 0;
};

class AxGpzyCanPledgeStockPage : public AxGpzyChoicePage, public AxCanEditTableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kCheckSenderBase = 20000;
    static QObject* createPage(const QVariant& params);
    explicit AxGpzyCanPledgeStockPage(const QVariantMap& params);

    // The share count shown on `row` ("" when none).
    QString shareText(int row) const { return shares_.value(row); }
    AxCanEditTableView* editTable() const { return grid_; }

    // The editable table draws the rows.
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return 0; }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return nullptr; }

    // Of the editable table.
    void tableTextViewBegin(axp::TextField* field, int row) override;
    std::optional<bool> tableTextViewShouldChangeText(const QString& text, int row, int col) override;
    void tableTextViewEnd(const QString& text, int row, int col) override;
    void tableSelectedRow(int row) override;
    // The row's amount and share count on its cell, whenever the table draws it.
    void decorateCell(axp::TableViewCell* cell, int row) const;

    void tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation&) override;
    bool onNetResponse(AxNetEvent& event) override;

protected:
    int queryFunction() const override { return 28537; }
    bool handBack(QObject* delegate) override;

private:
    void sendShareCheck(int row);
    void showShares(int row, const QString& text);
    void showRows();
    AxCanEditTableView* grid_ = nullptr;
    QString kindCode_, srpKind_, kindDays_;
    QStringList shares_;
    // One query per row, keyed by the row's stock and amount.
    AxFormAnswers answers_;
};

} // namespace ax
