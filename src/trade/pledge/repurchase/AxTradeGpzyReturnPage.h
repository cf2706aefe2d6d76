#pragma once
// Repayment of stock-pledge repo contracts: the "归还" segment ("gpzyreturnpage") shows the
// funds available, the total to repay and what the counter computes for it (28541 per
// contract: interest, principal, penalty) and, after "确认", sends one 28538 per contract
// through the serial transaction; its "输入" opens the contract choice
// ("gpzyselectcontractpage"): open contracts grouped by due date, an amount per contract
// (never above its amount due), "确定" hands them all back.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/pledge/AxTradePacketTransaction.h"
#include "trade/pledge/repurchase/AxGpzyPageKit.h"
#include "trade/pledge/repurchase/AxGpzyChoicePage.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxGpzySelectContractPageDelegate : public virtual axp::Observed {
public:
    virtual void tradeSelectContractPageSubmitData(QObject* page, const QList<QVariantMap>& rows) = 0;
};

class AxTradeGpzyReturnPage : public AxViewPage, public AxTradePacketTransactionDelegate, public AxGpzySelectContractPageDelegate {
    Q_OBJECT
public:
    static constexpr int kFundsSender = 405;
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyReturnPage(const axp::Rect& frame);

    axp::Label* usableAmountLabel() const { return usable_; }
    axp::Label* returnAmountSumLabel() const { return sum_; }
    axp::Label* returnInterestAmountLabel() const { return interest_; }
    axp::Label* returnPrincipalAmountLabel() const { return principal_; }
    axp::Label* defaultPayAmountLabel() const { return penalty_; }
    const QList<QVariantMap>& inputBaseDataArray() const { return rows_; }
    void inputBtnPress();
    void submitBtnPress();

    void tradeSelectContractPageSubmitData(QObject* page, const QList<QVariantMap>& rows) override;
    void transactionParamCheckDidSuccess(AxTradePacketTransaction&, const QVariantMap& p) override;
    void transactionParamCheckDidFail(AxTradePacketTransaction&) override;

    bool onNetResponse(AxNetEvent& event) override { return answers_.dispatch(event); }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyReturnPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    void clearComputed(const QString& text);
    // 可用资金, asked for the account logged in now.
    void askFunds();
    void ordersFinished(const QString& summary, const AxMoneyOutcome& outcome, bool shown);
    QPointer<axp::Label> usable_, sum_, interest_, principal_, penalty_;
    QList<QVariantMap> rows_;
    std::unique_ptr<AxTradePacketTransaction> transaction_;
    AxFormAnswers answers_;
    gpzy::AxGpzyOrderRun run_;
};

class AxGpzySelectContractPage : public AxGpzyChoicePage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxGpzySelectContractPage(const QVariantMap& params);

    int getIndexWithSection(int section, int row) const;
    std::optional<QVariantMap> getDataWithSection(int section, int row) const;
    const QList<int>& sectionFirstIndexArray() const { return sections_; }

    int numberOfSectionsInTableView(axp::TableView*) override { return int(sections_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 32; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 22; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;

    void textFieldDidBeginEditing(axp::TextField*) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField*, axp::TextRange, const QString&) override;
    void textFieldDidEndEditing(axp::TextField*) override;

    void tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;

protected:
    int queryFunction() const override { return 7786; }
    bool handBack(QObject* delegate) override;
    int flatIndex(const axp::IndexPath& p) const override { return getIndexWithSection(p.section, p.row); }

private:
    QList<int> sections_;
};

} // namespace ax
