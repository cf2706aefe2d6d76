#pragma once
// Extension of stock-pledge repo contracts: the "展期" segment ("gpzyextensionpage") lists
// what the counter offers for extension (7786 with query_type "34"), each with "展期";
// the detail ("gpzyextensiondetailpage") takes a new repurchase date, shows the rate and
// the compensation the counter computes for it (7792) and, after the date check and
// "确认", sends the extension (7791) through the request lifecycle. The rate and the
// compensation belong to the date their trial was asked for: a new date takes them off
// the form and withdraws an open confirmation, and "提交" confirms only the figures of
// the date it sends (while its trial is on its way, the confirmation opens once it
// answers).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxAnswerGate.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxTradeGpzyExtensionPage : public AxViewPage,
                                 public axp::TableViewDataSource,
                                 public axp::TableViewDelegate,
                                 public AxTradeQueryOperationDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyExtensionPage(const axp::Rect& frame);

    const QList<QVariantMap>& baseDataArray() const { return rows_; }
    axp::TableView* showTableView() const { return table_; }
    void operateBtnPress(int index);
    int displays() const { return displays_; }
    int disappearances() const { return disappearances_; }

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(rows_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;

    void tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation&) override;

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyExtensionPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    void reloadHeaderViewForTableView();
    QPointer<axp::View> strip_;
    QPointer<axp::TableView> table_;
    QList<QVariantMap> rows_;
    std::unique_ptr<AxTradeQueryOperation> query_;
    int displays_ = 0, disappearances_ = 0;
};

class AxGpzyExtensionDetailPage : public AxViewPage, public AxMoneyObserver, public AxTradeQueryOperationDelegate {
    Q_OBJECT
public:
    static constexpr int kTrialSender = 7792;
    static QObject* createPage(const QVariant& params);
    AxGpzyExtensionDetailPage();
    void setParamInfo(const QVariantMap& row);

    axp::Label* originRepurchaseDateLabel() const { return origin_; }
    axp::TextField* adjustRepurchaseDateTextField() const { return adjust_; }
    axp::Label* relativeRateLabel() const { return rate_; }
    axp::Label* extendCompensateAmoutLabel() const { return compensation_; }
    QString realDateBack() const { return realDateBack_; }
    void submitBtnPress();

    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    bool onNetResponse(AxNetEvent& event) override { return gate_.dispatch(event); }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    // The contract read again after an extension of unknown outcome (7786, as the list
    // asks it): its repurchase date is the one a further extension must go beyond.
    void tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation&) override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxGpzyExtensionDetailPage>(sel) || AxViewPage::respondsTo(sel); }

private:
    void sendTrial();
    void askContract();
    QString adjustedDate() const;
    QString contractId_, exchangeType_, joinContractId_, dateBack_, realDateBack_;
    QPointer<axp::Label> contract_, origin_, rate_, compensation_;
    QPointer<axp::TextField> adjust_;
    bool submitWaits_ = false; // "提交" waits for the trial of the date shown
    // After an extension of unknown outcome the contract's date is not known until it has
    // been read again: nothing is confirmed against the date from before.
    std::unique_ptr<AxTradeQueryOperation> contractQuery_;
    bool contractAsking_ = false;
    bool contractWaits_ = false; // "提交" waits for the contract read again
    AxAnswerGate gate_{this};
};

} // namespace ax
