#pragma once
// The supplementary payment list ("supplementaryPage", "补缴价款"): the won auction items
// that wait for the rest of their price (the generic query 13017, 6 shown titles), one row
// each with its "补款" button; a row opens its details ("supplementarySelectPage"). The
// payment is 13003 "DB0" (quantity 1, exchange type "O1") with the row's entrust price,
// confirmed with the row's amount to pay and sent through the one request lifecycle; a
// row without its code or price sends nothing. The list is asked again on every display
// and after a payment.
#include "MainFrame/framework/AxViewPage.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/session/AxMoneyLifecycle.h"

#include <memory>

namespace ax {

class AxPairedQueryList;

class AxSupplementaryPage : public AxViewPage, public AxTradeQueryOperationDelegate, public AxMoneyObserver {
    Q_OBJECT
public:
    static constexpr int kButtonTagBase = 552;
    struct Record {
        QString code, name, stockAccount, balanceTa, entrustPrice;
    };

    static QObject* createSupplementaryPage(const QVariant& params);
    explicit AxSupplementaryPage(const axp::Rect& frame);
    ~AxSupplementaryPage() override;

    AxPairedQueryList* list() const { return list_; }
    const QList<Record>& records() const { return records_; }
    void sendTradeQueryRequest();
    // The "补款" button of a row (its tag less the base).
    void supplementaryBtnPressed(int tag);

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation& op) override;
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void moneyListDidAnswer(const AxMoneyFunction& fn) override;

private:
    void reload();
    void openDetails(int row);
    std::unique_ptr<AxTradeQueryOperation> tradeQueryOp_;
    QList<Record> records_;
    AxPairedQueryList* list_ = nullptr;
    axp::View* wait_ = nullptr;
};

} // namespace ax
