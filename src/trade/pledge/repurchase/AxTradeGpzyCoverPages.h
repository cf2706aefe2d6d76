#pragma once
// Cover (a supplementary pledge) of stock-pledge repo contracts: the "补仓" segment
// ("gpzycoverpage") lists the contracts in three sections by how far their collateral fell
// (risk_type "0", "1", "0H" of 7786 "32", or "33" by setting); a row's "补仓" opens the
// cover order ("gpzycoverdetailpage"), which asks the contract's ratios (its own 7786 answer
// also gives the funder the orders carry), takes the stocks and shares from the stock
// choice ("gpzycoverselectpage": holdings of the contract's market, each row's need
// figure), checks the fees (7790 per stock) and after "确认" sends one cover order (7789)
// per stock with shares through the serial transaction.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/pledge/AxTradePacketTransaction.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"
#include "trade/pledge/repurchase/AxGpzyChoicePage.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <array>
#include <memory>

namespace ax {

class AxTradeGpzyCoverPage : public AxViewPage,
                             public axp::TableViewDataSource,
                             public axp::TableViewDelegate,
                             public AxTradeQueryOperationDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyCoverPage(const axp::Rect& frame);

    const QList<QVariantMap>& baseDataArray() const { return rows_; }
    const QList<QVariantMap>& sectionRows(int section) const { return sections_.at(size_t(section)); }
    axp::TableView* showTableView() const { return table_; }
    void operateBtnPress(int tag);
    void sendRequest() override { sendTradeQueryRequest(); }

    int numberOfSectionsInTableView(axp::TableView*) override { return 3; }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 22; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;

    void tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationRequestEvent(AxTradeQueryOperation&, AxNetEvent&) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation&) override;

    void componentDidDisplay() override { sendTradeQueryRequest(); }
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyCoverPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    void sendTradeQueryRequest();
    int shownRowOf(const QVariantMap& record, const QList<QStringList>& rows) const;
    QPointer<axp::View> strip_;
    QPointer<axp::TableView> table_;
    QList<QVariantMap> rows_;
    std::array<QList<QVariantMap>, 3> sections_;
    std::unique_ptr<AxTradeQueryOperation> query_;
};

class AxTradeGpzyCoverSelectPageDelegate : public virtual axp::Observed {
public:
    virtual void tradeSelectCoverPageSubmitData(QObject* page, const QList<QVariantMap>& rows) = 0;
};

class AxTradeGpzyCoverDetailPage : public AxViewPage, public AxTradePacketTransactionDelegate, public AxTradeGpzyCoverSelectPageDelegate {
    Q_OBJECT
public:
    static constexpr int kContractSender = 7786;
    static QObject* createPage(const QVariant& params);
    AxTradeGpzyCoverDetailPage();
    void setParamInfo(const QVariantMap& record);

    axp::Label* valueLabel(int row) const { return values_.value(row); }
    const QList<QVariantMap>& inputBaseDataArray() const { return rows_; }
    QString funderNo() const { return funderNo_; }
    void inputBtnPress();
    void submitBtnPress();

    void tradeSelectCoverPageSubmitData(QObject* page, const QList<QVariantMap>& rows) override;
    void transactionApplyOrCoverCheck(AxTradePacketTransaction&, AxRepurchasedaimaCheck& p) override;
    void transactionParamCheckDidSuccess(AxTradePacketTransaction&, const QVariantMap& p) override;
    void transactionParamCheckDidFail(AxTradePacketTransaction&) override;
    void transactionInitOrCoverEntrust(AxTradePacketTransaction&, AxRepurchaseInitEntrust& p) override;

    bool onNetResponse(AxNetEvent& event) override { return answers_.dispatch(event); }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyCoverDetailPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    void sendRepurchaseStockQuery();
    void ordersFinished(const QString& summary, const AxMoneyOutcome& outcome, bool shown);
    QString srpKind_, contractId_, stockCode_, stockName_, exchangeType_, reMarketValue_, funderNo_, dateBack_,
        papercontId_, entrustDate_;
    QList<QPointer<axp::Label>> values_;
    QPointer<axp::Label> added_;
    QList<QVariantMap> rows_;
    std::unique_ptr<AxTradePacketTransaction> transaction_;
    AxFormAnswers answers_;
    gpzy::AxGpzyOrderRun run_;
};

class AxTradeGpzyCoverSelectPage : public AxGpzyChoicePage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyCoverSelectPage(const QVariantMap& params);

    // The "need" figure of a row from the current remainder.
    qint64 needOf(int row) const;
    // What remains to cover, in millionths.
    qint64 remainingMicros() const { return remaining_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(rows_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }

    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange, const QString&) override;
    void textFieldDidEndEditing(axp::TextField*) override;

    void tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;

protected:
    int queryFunction() const override { return 403; }
    bool handBack(QObject* delegate) override;

private:
    void refreshNeeds();
    QString exchangeType_;
    qint64 cover_ = 0, remaining_ = 0;
};

} // namespace ax
