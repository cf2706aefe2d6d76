#pragma once
// The swipe self-stock page: the stored self stocks in one list with name, code,
// latest price and a change column the user switches (change percent, change amount,
// total market value); one custom-sort request for the whole list, pushes for the
// prices, sorting by the header, and rows that a swipe to the left opens on a delete
// and a pin-to-top button.
//
// Pushes are matched by code and code type (a code quoted in two markets updates only
// its own row), and are not applied while a row is being swiped or stays open.
//
// The rows are the stored list as it is now: a quote answer counts only while the store
// holds the codes it was asked for, a deletion while a refresh is out asks again for the
// list as it now is, and a stock deleted or moved on another page (the edit page) leaves
// or moves as soon as the page asks again, not with the answer.
//
// A pull on the list past its top asks for the quotes again; the pull header rests once
// the answer comes, at the latest 2 s after the pull. An empty list shows a picture
// and "添加自选股", both opening the search.
//
// The news segment is a web page of news about the listed codes. Only web (http, https)
// addresses load: links within the news page load in place, links to other web pages
// open the web information page, and any other scheme is refused and logged.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxAutoPushManager.h"
#include "platform/ui/WebView.h"
#include "quote/protocol/AxQuoteAnswers.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/selfstock/AxSelfStockCell.h"
#include "widgets/table/AxPullViews.h"

#include <QPointer>
#include <QSet>
#include <memory>

namespace ax {

class AxNewSelfStockPage : public AxViewPage,
                           public axp::TableViewDataSource,
                           public axp::TableViewDelegate,
                           public AxAutoPushDelegate,
                           public AxSwipeTableCellDelegate,
                           public AxSelfStockCellDelegate,
                           public AxSelfStockHeaderViewDelegate,
                           public axp::WebViewDelegate {
    Q_OBJECT
public:
    using Row = std::shared_ptr<AxStockStaticInfo>;
    static constexpr int kQuoteSenderId = 0;

    static QObject* createSelfStockPage(const QVariant& param);
    explicit AxNewSelfStockPage(const axp::Rect& frame = axp::Rect());
    ~AxNewSelfStockPage() override;

    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool respondsTo(AxSel sel) const override;
    // Its rows grey themselves while the quote link is gone.
    bool greysOwnFiguresWithoutLink() const override { return true; }
    void setFrame(const axp::Rect& frame) override;
    void sendRequest() override { sendQuotedRequest(); }
    void sendQuotedRequest();
    bool onNetResponse(AxNetEvent& event) override;

    // Sorting and the change column.
    void reorderPrice(std::int64_t direction) override;
    void reorderChange(std::int64_t direction) override;
    void cellColumnDisplayChangeTitle() override;
    std::int64_t orderState() const { return orderState_; }
    std::int64_t columnChangeType() const { return columnChangeType_; }

    // Swipe.
    QList<axp::Button*> swipeTableCellSwipeButtons(const axp::IndexPath& path, int direction) override;
    bool swipeTableCellTappedButtonAtIndex(const axp::IndexPath& path, int index, int direction) override;
    void stopAutoPush() override { isAutoPush_ = false; }
    void startAutoPush() override { isAutoPush_ = true; }
    bool isAutoPush() const { return isAutoPush_; }
    void delStockListAtIndex(int i);
    void moveStockListToTopWithIndex(int i);

    // Push.
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    void onAutoPushLinkLost() override;
    void onAutoPushLinkEstablished() override;
    // Whether the row's figures are from before the quote link was lost.
    bool isRowStale(int row) const;

    void setupNavitaionItem();
    // The list/news switch (0 list, 1 news); present only with a news address.
    void selectPage(int index);
    int selectedSegment() const { return segment_; }
    bool hasNewsSegment() const { return segmentView_ != nullptr; }
    const QString& urlString() const { return urlString_; }
    // The news page; made on the first switch to news, on the page only while news is shown.
    axp::WebView* informationWeb() const { return informationWeb_; }
    bool webViewShouldStartLoadWithRequest(axp::WebView* view, const QUrl& url, axp::WebViewNavigationType type) override;
    void navEditting();
    void navSearch();

    // The news address from "information_source_url" (entry "mystock"), escaped.
    QString getMyStockUrl() const;

    const QList<Row>& selfStockList() const { return selfStockList_; }
    axp::TableView* tableView() const { return table_; }
    AxSelfStockHeaderView* headerView() const { return header_; }
    axp::View* zeroButton() const { return zeroButton_; }
    // The texts a row shows: name, code, price, change value.
    QStringList rowTexts(int row) const;

    // Pull to refresh: the header above the first row and its state.
    AxTableTopView1* refreshHeader() const { return refreshHeader_; }
    bool isRefreshing() const { return refreshing_; }
    void doneLoadingTableViewData();
    void scrollViewDidScroll(axp::ScrollView* s) override;
    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) override;

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView* t, const axp::IndexPath& p) override;

private:
    float changeKey(const Row& r) const;
    QString changeText(const Row& r) const;
    void showZeroButton(bool show);
    void loadNews();
    void paintSegments();
    void releaseInformationWeb();
    // The stored codes, in no order: what a quote answer belongs to.
    static QString listKey();
    // The rows of stocks the store no longer holds leave; unsorted, the rows take the
    // stored order.
    void followTheStore();

    axp::TableView* table_ = nullptr;
    AxSelfStockHeaderView* header_ = nullptr;
    axp::View* zeroButton_ = nullptr;
    AxTableTopView1* refreshHeader_ = nullptr; // a child of the table
    bool refreshing_ = false;
    QList<Row> selfStockList_;
    QList<Row> originStockList_;
    // Rows (code and type) whose figures are not live since the quote link was lost or a
    // refresh failed; a row leaves with its next answer or push.
    QSet<QString> staleRows_;
    static QString rowKey(const AxStockStaticInfo& r);
    void markRowsStale();
    bool sameList_ = false; // selfStockList_ is originStockList_ (the unsorted order)
    std::int64_t orderState_ = 0;
    std::int64_t columnChangeType_ = 0;
    bool isAutoPush_ = true;
    axp::View* segmentView_ = nullptr;
    int segment_ = 0;
    QString urlString_;
    axp::WebView* informationWeb_ = nullptr; // owned: a child of the page or deleted when off it
    AxQuoteAnswers answers_{this};
};

} // namespace ax
