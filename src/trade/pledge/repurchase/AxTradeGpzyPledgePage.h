#pragma once
// The "我的质押" segment of the stock-pledge home ("gpzypledgepage"): the debt totals of
// the repo account (28540) and three tabs: the repayment calendar (28539), the open debts
// (7786 "33") and the contracts settled in a date range (7786 "2"), each grouped by
// repurchase date.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "widgets/form/AxFormAnswers.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxTradeGpzyPledgePage : public AxViewPage,
                              public axp::TableViewDataSource,
                              public axp::TableViewDelegate,
                              public AxTradeQueryOperationDelegate {
    Q_OBJECT
public:
    static constexpr int kCalendarTab = 501, kDebtTab = 502, kSettledTab = 503;
    static constexpr int kDebtSender = 28540;
    static QObject* createPage(const QVariant& params);
    explicit AxTradeGpzyPledgePage(const axp::Rect& frame);

    int focusBtnTag() const { return focus_; }
    void commonBtnPress(int tag);
    void searchBtnPress();
    axp::Label* totalLabel(int i) const { return totals_.value(i); }
    axp::TextField* startDateTextField() const { return start_; }
    axp::TextField* endDateTextField() const { return end_; }
    const QList<QVariantMap>& resultData() const { return rows_; }
    const QList<int>& sectionFirstIndexArray() const { return sections_; }
    const QStringList& resultHeaderTitleArray() const { return heads_; }
    axp::TableView* resultTableView() const { return table_; }

    int numberOfSectionsInTableView(axp::TableView*) override { return int(sections_.size()); }
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return focus_ == kCalendarTab ? 32 : 44; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 22; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override;

    void tradeQueryOperationRequestPacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation&, AxTradeQueryPacket&) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation&) override;

    bool onNetResponse(AxNetEvent& event) override { return answers_.dispatch(event); }
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTradeGpzyPledgePage>(sel) || AxViewPage::respondsTo(sel); }

private:
    void sendRepayDebtQueryRequest();
    void sendTradeQueryRequest();
    void reloadStrip();
    void dropRows();
    int focus_ = kCalendarTab;
    QList<QPointer<axp::Label>> totals_;
    QList<QPointer<axp::Button>> tabs_;
    QPointer<axp::Label> warning_;
    QPointer<axp::View> searchView_, strip_;
    QPointer<axp::TextField> start_, end_;
    QPointer<axp::TableView> table_;
    QStringList heads_;
    QList<int> sections_;
    QList<QVariantMap> rows_;
    QString settledStart_, settledEnd_;
    std::unique_ptr<AxTradeQueryOperation> query_;
    AxFormAnswers answers_;
};

} // namespace ax
