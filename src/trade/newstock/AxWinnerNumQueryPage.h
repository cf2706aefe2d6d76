#pragma once
// The allotments of the logged-in account ("subscribeWinnerNumQueryPage", title
// "缴款查询") and the give-up of allotted shares ("subscribePayCommitPage", title
// "放弃中签"). The list asks the allotment query (355, or 414 with "counter_type" 3,
// titled) at every display, sums the money due ("中签应缴款") and the money still missing
// ("中签补缴款"), and opens the first entry's button row "放弃" by itself; a tap moves
// the button row under the tapped entry. "放弃" opens the give-up page for that entry,
// which confirms and sends the give-up (356) and shows the counter's figures — or its
// refusal, since a give-up cannot be taken back.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/Label.h"
#include "widgets/form/AxFormAnswers.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "trade/newstock/AxNewStockInput.h"
#include "trade/query/AxTradeQueryOperation.h"

#include <QMetaType>
#include <memory>
#include <optional>

namespace axp {
class Button;
class Label;
class TextField;
} // namespace axp

namespace ax {

struct AxWinnerNumModel {
    QString prodName, stockCode, stockPrice, stockVolue, pInitDate, exchangeType, ipoBalance, iposhortBalance, payMoney;
    QStringList contentArray;
};

class AxWinnerNumListView;

// What the allotment list tells its owner. Only the button of the open row's button row
// is used: "放弃" of an entry (the give-up page is the owner's to open).
class AxWinnerNumListDelegate : public virtual axp::Observed {
public:
    virtual ~AxWinnerNumListDelegate() = default;
    virtual void winnerNumListDidPressButton(AxWinnerNumListView* list, int button, const AxWinnerNumModel& entry)
    {
        (void)list, (void)button, (void)entry;
    }
};

// The allotment list: a column-title header (titles in pairs, "a/b"), one two-line row per
// entry and, under the open entry, a row of the buttons given (none: rows do not open). Each
// new list opens the first entry by itself; a tap on an entry opens its button row, or
// closes it when it is open.
class AxWinnerNumListView : public axp::View, public axp::TableViewDataSource, public axp::TableViewDelegate {
    Q_OBJECT
public:
    explicit AxWinnerNumListView(const axp::Rect& frame, axp::View* superview = nullptr);
    void setFrame(const axp::Rect& frame) override;
    void setDelegate(AxWinnerNumListDelegate* d) { delegate_ = d; }
    void setDataArray(const QList<AxWinnerNumModel>& rows);
    const QList<AxWinnerNumModel>& dataArray() const { return dataArray_; }
    void setTitleArray(const QStringList& titles);
    // The buttons of the button row (empty: rows do not open).
    void addSubCellWithButtonArray(const QStringList& titles);
    axp::TableView* contentTable() const { return contentTable_; }
    bool isOpen() const { return open_.has_value(); }
    std::optional<int> selectIndex() const { return open_; }
    // The button `index` of the button row under the open entry, as if tapped.
    void onSubCellBtnClick(int index);

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath& path) override;
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override { return 22; }
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;

private:
    int entryOfRow(int row) const;
    axp::WeakRef<AxWinnerNumListDelegate> delegate_;
    axp::TableView* contentTable_;
    QList<AxWinnerNumModel> dataArray_;
    QStringList titleArray_, subCellArray_;
    std::optional<int> open_; // the entry whose button row is shown
};

// The reminder of the counter that pays allotments from the available money ("counter_type"
// 3): wrapped lines 4 apart, red from `redFrom` (a character index) to the end.
class AxWinnerNumRemindLabel : public axp::Label {
    Q_OBJECT
public:
    using axp::Label::Label;
    int redFrom() const { return redFrom_; }
    void setRedFrom(int index);
    // The height of the text wrapped into `width`.
    qreal textHeight(qreal width) const;
    void drawRect(QPainter& p, const axp::Rect& rect) override;

private:
    int redFrom_ = -1;
};

// With "counter_type" 3 the head is the reminder of what the allotments cost against the
// available money (the balance query 405 after each list); with "ipo_frozen_fund" "1" the
// money still missing is what the available money lacks below zero.
class AxWinnerNumQueryPage : public AxViewPage,
                             public AxTradeQueryOperationDelegate,
                             public AxWinnerNumListDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    explicit AxWinnerNumQueryPage(const axp::Rect& frame);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxWinnerNumQueryPage>(sel) || AxViewPage::respondsTo(sel);
    }
    enum Sender { kCapitalSender = 405 };
    void componentDidDisplay() override { sendTradeQueryRequest(); }
    void componentDidDisappear() override;
    void sendTradeQueryRequest();
    bool onNetResponse(AxNetEvent& event) override;
    void tradeQueryOperationRequestPacket(AxTradeQueryOperation& op, AxTradeQueryPacket& packet) override;
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;

    const QList<AxWinnerNumModel>& dataArray() const { return infoView_->dataArray(); }
    axp::Label* winnerNumPayValue() const { return payValue_; }
    axp::Label* winnerNumSuppleValue() const { return suppleValue_; }
    axp::View* headView() const { return headView_; }
    AxWinnerNumRemindLabel* remindLabel() const { return remindLabel_; }
    axp::Label* remindContentLabel() const { return remindContentLabel_; }
    AxWinnerNumListView* infoView() const { return infoView_; }
    axp::TableView* contentTable() const { return infoView_->contentTable(); }
    std::optional<int> openEntry() const { return infoView_->selectIndex(); }
    void winnerNumListDidPressButton(AxWinnerNumListView* list, int button, const AxWinnerNumModel& entry) override;

private:
    static bool paysFromBalance(); // "counter_type" 3
    static bool frozenFund();      // "ipo_frozen_fund" "1"
    void bankCapitalQuery(const QString& moneyType);
    void responseBankCapitalQuery(AxTablePacket& answer);
    void refreshHeaderView();
    void refreshHearderViewForDUNM();

    std::unique_ptr<AxTradeQueryOperation> tradeQueryOp_;
    axp::View* headView_;
    axp::Label* payValue_ = nullptr;
    axp::Label* suppleValue_ = nullptr;
    AxWinnerNumRemindLabel* remindLabel_ = nullptr;
    axp::Label* remindContentLabel_ = nullptr;
    AxWinnerNumListView* infoView_;
    AxFormAnswers answers_;
    double total_ = 0;
    QString payValueText_ = QStringLiteral("0.00");
    QString shouldPayValue_ = QStringLiteral("0.00");
    QString enableBalance_;
    bool enoughMoney_ = false;
};

// The give-up of allotted shares (356), irreversible: never more than the allotment, its
// stepper capped there; confirmed and sent through the request lifecycle.
class AxPayCommitPage : public AxViewPage, public AxMoneyObserver, public axp::AlertViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxPayCommitPage(const axp::Rect& frame, const AxWinnerNumModel& model);

    bool respondsTo(AxSel sel) const override
    {
        return axOverriddenOperation<AxPayCommitPage>(sel) || AxViewPage::respondsTo(sel);
    }
    void componentDidDisplay() override { loadData(); }
    void componentDidDisappear() override;
    void alertViewClickedButtonAtIndex(axp::AlertView*, int) override {}
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;

    // The allotted shares that can be given up.
    long long allotted() const;
    void loadData();
    void changeVolumeBtnClick(bool up);
    bool checkContent();
    void payCommit();

    axp::TextField* volumeField() const { return volumeField_; }
    axp::Button* commitButton() const { return commit_; }
    QList<axp::Label*> valueLabels() const { return values_; }

private:
    void showAllotted();

    AxWinnerNumModel model_;
    QList<axp::Label*> values_; // name, code, price, money due
    axp::TextField* volumeField_;
    axp::Button* commit_;
    AxDigitsOnlyFilter digitsOnly_;
    // A give-up may have lowered the allotment (its outcome unknown, or its figures not
    // answered): the allotment is not offered in the field again.
    bool allotmentStale_ = false;
};

} // namespace ax

Q_DECLARE_METATYPE(ax::AxWinnerNumModel)
