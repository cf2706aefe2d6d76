#pragma once
// The positions list under an order form and on the holdings page: it sends the generic
// trade query (by default the stock positions, 103/403, titled, up to 1000 rows) and
// shows each row as up to eight values in two lines of four columns, under a header of
// the short titles. A touch hands the row to the owner, or, with the row menu on, opens
// four actions under the row: buy, sell, detail and quote (which opens the single-stock
// page). The open menu belongs to its position (market, stockholder account, code), not
// to a place in the list: a list asked again keeps it under that position wherever it
// stands now, and closes it when the position is gone. An answer is judged by the one
// answer rule: a counter's refusal shows its text and, like a transport failure, leaves
// the rows as they were (a refused query is no empty account). Both queries are keyed
// answers: the list counts only for the account and query that asked it (its latest ask),
// a quote look-up only for the row tapped last. The list is a network listener of its
// own and stops listening when its page hides or it goes away; the delegate is held
// weakly.
#include "network/AxNetworkListener.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "trade/entrust/AxPositionQueryModel.h"
#include "trade/session/AxShownFollow.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/form/AxRowChoice.h"

#include <QMap>
#include <optional>

namespace ax {

class AxStockPositionDelegate : public virtual axp::Observed {
public:
    virtual ~AxStockPositionDelegate() = default;
    // After each answer to the list's own query, once the rows hold it.
    virtual void getReturnPacket(AxTablePacket& answer) { (void)answer; }
    // The list's own query failed (refused, timed out, or no link); the rows stay.
    virtual void positionQueryDidFail() {}
    // A touched row (menu off), in this order: code, row, account text.
    virtual void userSelectedCode(const QString& code) { (void)code; }
    virtual void userSelectedRowData(const AxPositionRowData& row) { (void)row; }
    virtual void userSetStockAccountChicangClicked(const std::optional<QString>& account, bool chicang)
    {
        (void)account;
        (void)chicang;
    }
    // Contract lists (9019, 28520, 9056) instead of the three above.
    virtual void userSelectedContract(const AxPositionRowData& row) { (void)row; }
    // Menu "买入" (0) or "卖出" (1).
    virtual void userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row)
    {
        (void)action;
        (void)row;
    }
};

class AxStockPositionView : public axp::View,
                            public AxNetworkListener,
                            public axp::TableViewDataSource,
                            public axp::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int kQuoteSearchSender = 217;
    static constexpr int kListSender = 1;

    explicit AxStockPositionView(const axp::Rect& frame = axp::Rect(), axp::View* superview = nullptr);
    ~AxStockPositionView() override;

    int subSystemID() const { return subSystemID_; }
    void setSubSystemID(int v) { subSystemID_ = v; }
    int fuctionID() const { return fuctionID_; }
    void setFuctionID(int v) { fuctionID_ = v; }
    QMap<QString, QString>& params() { return params_; }
    void setParams(const QMap<QString, QString>& p) { params_ = p; }
    bool canSelectRow() const { return canSelectRow_; }
    void setCanSelectRow(bool on) { canSelectRow_ = on; }
    bool canShowMenuOfRow() const { return canShowMenuOfRow_; }
    void setCanShowMenuOfRow(bool on) { canShowMenuOfRow_ = on; }
    QString fieldNameForShowColor() const { return fieldNameForShowColor_; }
    void setFieldNameForShowColor(const QString& name) { fieldNameForShowColor_ = name; }
    void setDelegate(AxStockPositionDelegate* d) { delegate_ = d; }

    void sendRequest();
    void pageWillShow();
    void pageWillDisappear();
    // While shown the rows are asked again every few seconds, so that their prices, market
    // values and amounts follow the market and the fills (off by default: the holdings page
    // moves its rows with the quote push itself).
    void setFollowsWhileShown(bool on) { followsWhileShown_ = on; }
    bool isFollowing() const { return follow_.isFollowing(); }
    void removeNetworkListener();
    bool onNetResponse(AxNetEvent& event) override;
    void setFilterDict(const QMap<QString, QString>& filter) { model_.setFilterDict(filter); }
    // The sellable amount of the first row of that code, "" when none.
    QString returnAvailableSellWithCode(const QString& code) const;
    void resetSubviewLayout();
    // A quote of one security: its rows show the new price ("last_price", 现价), and
    // their market value and floating profit follow it.
    void updateLastPrice(const QString& code, const QString& exchangeType, const QString& price);

    const AxPositionQueryModel& model() const { return model_; }
    axp::TableView* tableView() const { return table_; }
    axp::View* headerView() const { return header_; }
    QList<axp::Label*> headerLabels() const { return headerLabels_; }
    std::int64_t menuRow() const { return menuRow_; }
    // The position the open menu belongs to ("" when none is open).
    const QString& menuPosition() const { return menuChoice_.identity(); }
    // A position's identity: its market, stockholder account and code.
    static QString identityOf(const AxPositionRowData& row);
    std::int64_t colourColumn() const { return colourColumn_; }

    void setFrame(const axp::Rect& frame) override;

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    void tableViewDidSelectRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;

    // The gain/loss colour of a row.
    static QColor gainLossColor(const AxPositionRowData& row);

private:
    axp::TableViewCell* cellOfMenu(axp::TableView* table);
    void menuItemTouched(int tag);
    void quoteAction(const AxPositionRowData& row);
    void quoteAnswer(AxNetEvent& event);
    void listAnswer(AxNetEvent& event);
    // The open menu follows its position through a new list.
    void keepMenu();
    AxFormKey listKey() const;

    int subSystemID_ = 103;
    int fuctionID_ = 403;
    QMap<QString, QString> params_;
    bool canSelectRow_ = true;
    bool canShowMenuOfRow_ = false;
    QString fieldNameForShowColor_;
    axp::WeakRef<AxStockPositionDelegate> delegate_;
    AxPositionQueryModel model_;
    axp::View* header_ = nullptr;
    QList<axp::Label*> headerLabels_;
    axp::TableView* table_;
    std::int64_t menuRow_ = -1;
    AxRowChoice menuChoice_;
    AxFormAnswers answers_;
    std::int64_t colourColumn_ = -1;
    QString stockCode_;
    bool followsWhileShown_ = false;
    // The ask in flight is the list's own follow-up: a refusal says nothing.
    bool quietAsk_ = false;
    AxShownFollow follow_{[this] {
        sendRequest();
        quietAsk_ = true;
    }};
};

} // namespace ax
