#pragma once
// The table of the self stocks with name, price and change: a field request (fields 1,
// 77, 49, 2) names and prices the rows, realtime pushes refresh single cells, a tap
// opens the stock page, and rows can be deleted, moved and pinned to the top (the edit
// page's table). A multi-page table shows 10 rows a page. Store events 4001 to 4003
// (and 4005 from a cell's pin button) bring new quotes.
//
// A refresh drops the one still out, so an older answer never overwrites a newer one.
// A push is matched by code and code type, so a code quoted in two markets updates
// only its own row. A failed answer leaves the rows as they are, greyed (not live), as the
// loss of the quote link does, until an answer or a push brings them again.
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/TableView.h"
#include "quote/market/AxTableStockCell.h"
#include "quote/protocol/AxQuoteAnswers.h"
#include "quote/selfstock/AxSelfStockSync.h"

#include <QList>

namespace ax {

class AxMessage;
class AxQuoteFieldAnsData;

class AxSelfStockTableView : public axp::View,
                             public axp::TableViewDataSource,
                             public axp::TableViewDelegate,
                             public AxNetworkListener,
                             public AxAutoPushDelegate {
    Q_OBJECT
public:
    static constexpr int kPageRows = 10;

    // initWithFrame:andEditing: a multi-page home table.
    AxSelfStockTableView(const axp::Rect& frame, bool editing, axp::View* superview = nullptr);
    // initWithFrame:andUseDefaultBackground:andEditing: one page, pins carried out
    // here when editing.
    AxSelfStockTableView(const axp::Rect& frame, bool defaultBackground, bool editing, axp::View* superview = nullptr);
    ~AxSelfStockTableView() override;

    bool getTableData();
    QList<AxCodeInfo> getStockInPage(int page);
    void receiveTableData(const AxQuoteFieldAnsData& answer);
    void viewDidDisplay() { getTableData(); }
    void viewDidDisappear();
    bool onNetResponse(AxNetEvent& event) override;
    bool handleMessage(AxMessage& message);
    void getStockTop(AxTableStockCell* cell);
    bool insertMyStockForTop(const AxCodeInfo& code);

    // Paging.
    bool willScrollToPrePage() const { return pageNumber_ > 1 && !gettingData_; }
    void scrollToPrePage();
    bool willScrollToNextPage() const { return allMystocks_.size() >= pageNumber_ * kPageRows + 1 && !gettingData_; }
    void scrollToNextPage();
    int pageNumber() const { return pageNumber_; }
    bool gettingData() const { return gettingData_; }

    // Editing: the delete of a row (swipe or edit mode) and the move of a row.
    void commitDeleteAtRow(int row);
    void moveRow(int from, int to);

    // Upload and download of the list (the table's own customer number).
    void uploadSelfStocks();
    void downloadSelfStocks();

    // Quote push.
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    void onAutoPushLinkLost() override;
    void onAutoPushLinkEstablished() override;

    const QList<AxTableStockCellDataPtr>& rows() const { return tableItemArray_; }
    axp::TableView* tableView() const { return table_; }
    bool isEditing() const { return editing_; }

    // --- table
    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void setFrame(const axp::Rect& frame) override;

private:
    // Every row's figures are no longer live; their cells are redrawn greyed.
    void markRowsStale();
    // A refresh that failed while shown: the table stays subscribed, so that it hears of
    // the link coming back.
    void refreshFailed();
    void build(const axp::Rect& frame, bool listenToPins);
    // The rows are the list `codes` as it is now: rows of codes not in it go at once.
    void followTheStore(const QList<AxCodeInfo>& codes);
    void reload() { table_->reloadData(); }

    axp::TableView* table_ = nullptr;
    QList<AxTableStockCellDataPtr> tableItemArray_;
    QList<AxCodeInfo> allMystocks_;
    QList<AxCodeInfo> loadCodeInfoArray_;
    int pageNumber_ = 1;
    bool multiPage_ = false, editing_ = false, isCanEdit_ = false, defaultBackground_ = false;
    bool gettingData_ = false, pushRegistered_ = false;
    // The table's customer number, asked without a word.
    AxSelfStockSyncFlight sync_{&AxSelfStockSync::tableCustomerNumber};
    class Listener;
    std::unique_ptr<Listener> listener_;
    static constexpr int kRefreshKind = 0;
    AxQuoteAnswers answers_{this};
};

} // namespace ax
