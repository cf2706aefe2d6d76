#pragma once
// The pledgeable-stock chooser of an initial pledge ("gpzycanpledgestockpage"): the
// customer's stocks the counter allows for the product (28537) with the most each can
// finance; the customer types an amount per stock (the amount rule, never above that
// figure) and sees the shares it needs (7790, asked per change for the row's stock and
// amount: an answer of an earlier text, or of another stock after the list was read again,
// is dropped); "确定" hands every row
// back to the calling page (its "delegate" parameter) and closes.
#include "trade/pledge/repurchase/AxGpzyChoicePage.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <map>
#include <memory>

namespace ax {

class AxGpzyCanPledgeStockPageDelegate : public virtual axp::Observed {
public:
    virtual void canPledgeStockPageSubmitData(QObject* page, const QList<QVariantMap>& rows) = 0;
};

class AxGpzyCanPledgeStockPage : public AxGpzyChoicePage {
    Q_OBJECT
public:
    static constexpr int kCheckSenderBase = 20000;
    static QObject* createPage(const QVariant& params);
    explicit AxGpzyCanPledgeStockPage(const QVariantMap& params);

    // The share count shown on `row` ("" when none).
    QString shareText(int row) const { return shares_.value(row); }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(rows_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }

    void textFieldDidBeginEditing(axp::TextField*) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange, const QString&) override;
    void textFieldDidEndEditing(axp::TextField*) override;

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
    QString kindCode_, srpKind_, kindDays_;
    QStringList shares_;
    // One query per row, keyed by the row's stock and amount.
    AxFormAnswers answers_;
};

} // namespace ax
