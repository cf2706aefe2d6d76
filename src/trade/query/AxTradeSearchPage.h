#pragma once
// The configurable query page ("tradeSearchPage"): one page that shows any generic trade
// query as a two-line grid, driven by the parameter dictionary of its creator completed by
// built-in defaults per function. It queries through a query operation, groups rows by a
// date column, colours one value per row, pages through long answers with "更多", and a
// tap on a row opens its detail, or asks for confirmation and sends the configured action
// (an order cancel, for instance), after which it queries again.
//
// The action is money-moving and goes through the request lifecycle (AxMoneyLifecycle):
// the request is made of the row when it is tapped, the confirmation is drawn from it and
// that very request is sent once confirmed, whatever the list shows by then; a list that
// is drawn anew under the open confirmation closes it unsent. Placed, refused and unknown
// outcomes are told, and the list is asked again after each.
//
// Its definitions are cut by concern: AxTradeSearchPage.cpp (views, date range, code band,
// shown and hidden), AxTradeSearchPageConfig.cpp, AxTradeSearchPageList.cpp and
// AxTradeSearchPageActions.cpp, each saying what it owns.
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/query/AxQueryRowActions.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxShownFollow.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace axp {
class Button;
class TextField;
} // namespace axp

namespace ax {

class AxTradeSearchPage;

class AxTradeSearchPageDelegate {
public:
    virtual ~AxTradeSearchPageDelegate() = default;
    // After every handled answer: the answer on success, nothing on failure.
    virtual void tradeSearchPageDidFinishPacket(AxTradeSearchPage& page, AxTradeQueryPacket* packet)
    {
        (void)page, (void)packet;
    }
};

// The page's configuration: the creator's keys, then the built-in defaults.
struct AxTradeSearchConfig {
    int subSysNo = 103;
    int funcId = 0;
    int filterType = 0;
    AxQueryParams sendParamDict;
    int titleCount = 0;
    std::int64_t colForShowColor = -2;
    QString fieldNameForShowColor, fieldNameForJudgeColor, fieldValueForUpColor;
    int eventType = 0;
    int funcIdForEvent = 0;
    AxQueryParams sendParamDictForEvent;
    QStringList fieldNameArrForEvent;
    QString alertMsgForEvent, confirmTitleForEvent, cancelTitleForEvent;
    std::optional<QString> jumpValue;
    std::optional<QString> title;
    int actionSenderId = 100000;
    bool multiplePage = false;
    // The day's orders and deals change while shown (fills, cancels): asked again.
    bool followsOrders = false;

    // createPage:'s reading of `params`, then the defaults (tradeType: the session's).
    static AxTradeSearchConfig fromParams(const QVariantMap& params, int tradeType);
};

class AxTradeSearchPage : public AxViewPage,
                          public axp::TableViewDataSource,
                          public axp::TableViewDelegate,
                          public AxTradeQueryOperationDelegate,
                          public AxMoneyObserver {
    Q_OBJECT
public:
    static constexpr int kCancelSenderId = 100001;
    static QObject* createPage(const QVariant& param);
    // The history deals of the account (411; 28362 in edition "rosk" with query_mode "2"),
    // with the date range and no other defaults.
    static QObject* createStockHistoryTurnoverPage(const QVariant& param);
    AxTradeSearchPage(const axp::Rect& frame, const AxTradeSearchConfig& config);
    ~AxTradeSearchPage() override;

    const AxTradeSearchConfig& config() const { return config_; }
    void setDelegate(AxTradeSearchPageDelegate* d) { delegate_ = d; }

    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void setMultiplePage();
    void reloadData();
    // `quiet`: asked again by itself, so that an empty or refused answer says nothing.
    void sendTradeQueryRequest(bool quiet = false);

    // What the list holds.
    const QStringList& showTitles() const { return showTitles_; }
    const QList<QStringList>& showRows() const { return showRows_; }
    const QStringList& detailTitles() const { return detailTitles_; }
    const QList<QStringList>& detailRows() const { return detailRows_; }
    const QList<QMap<QString, QString>>& rowRecords() const { return records_; }
    const QList<int>& sectionStarts() const { return sectionStarts_; }
    bool hasNextPage() const { return nextPage_; }
    std::int64_t colForShowColor() const { return config_.colForShowColor; }
    axp::TableView* table() const { return table_; }
    // Status of value k of row `index` (readColorForDataStatus), as the grid colours it.
    int colorStatusOf(int index, int k) const;
    static int colorStatus(int funcId, const std::optional<QString>& judge, const QString& upValue);

    // Date range (filter type 1), as "yyyy-MM-dd".
    QString beginDate() const { return beginDate_; }
    QString endDate() const { return endDate_; }
    // A date the picker chose for the begin (or the end) field: refused with
    // "开始日期不能大于结束日期" when the range would run backwards, else taken and asked.
    bool confirmDate(bool begin, const QDate& date);
    void openDatePicker(bool begin);

    // The stock-code band of the margin target lists (715, 716) in some editions.
    axp::TextField* codeField() const { return codeField_; }
    // The band's "查询": a code of 1 to 5 digits is refused, else the list is asked anew.
    void searchCode();
    static bool acceptsCodeEdit(const QString& current, axp::TextRange range, const QString& replacement);

    // Row events.
    int getIndexWithSection(int section, int row) const;
    // The confirmation of row `index`'s action: drawn from its request.
    QString readAlertMsgForEventAtIndex(int index) const;
    void tapRow(int index);
    void enterDetailOfRow(int index);
    // The action request of row `index` as the row stands now (stamped; null without a
    // row or an action function).
    std::unique_ptr<AxMoneyRequest> requestOfEventAtIndex(int index) const;
    // The confirmation text of `request` (the row's texts it captured).
    QString alertMsgOfRequest(const AxMoneyRequest& request) const;
    // Sends the confirmed action (its request is the one the confirmation showed).
    void sendRequestOfEvent();
    // A confirmed action still waiting for its delay goes at once (the page leaves).
    void sendConfirmedEvent();
    // Runs the focus row's event; the page takes touches again.
    void executeEvent();
    // A confirmed event runs this long after the confirm; the page ignores touches until then.
    static constexpr axp::Millis kEventDelayMs = 100;

    // Query operation delegate.
    void tradeQueryOperationRequestPacket(AxTradeQueryOperation& op, AxTradeQueryPacket& packet) override;
    void tradeQueryOperationRequestEvent(AxTradeQueryOperation& op, AxNetEvent& event) override;
    void tradeQueryOperationDidFail(AxTradeQueryOperation& op) override;
    // An empty answer is told by the list's own note ("暂无记录"), not by a banner over it.
    std::optional<bool> tradeQueryOperationCanDisplayNotify(AxTradeQueryOperation&) override { return false; }
    void tradeQueryOperationDidSuccessResponsePacket(AxTradeQueryOperation& op, AxTradeQueryPacket& response) override;
    // The action's outcome.
    bool moneyRequestDidFinish(const AxMoneyOutcome& outcome) override;
    void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index);

    // Table.
    int numberOfSectionsInTableView(axp::TableView*) override;
    int tableViewNumberOfRowsInSection(axp::TableView*, int section) override;
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 44; }
    qreal tableViewHeightForHeaderInSection(axp::TableView*, int) override;
    axp::View* tableViewViewForHeaderInSection(axp::TableView*, int section) override;
    void tableViewDidSelectRowAtIndexPath(axp::TableView*, const axp::IndexPath& p) override;

private:
    int columnCount() const { return static_cast<int>((showTitles_.size() + 1) / 2); }
    std::optional<QString> groupValueOf(int index) const;
    void buildRecordsAndGroups(const AxTradeQueryPacket& answer, int firstRow, bool firstPage);
    void rebuildHeader();
    void layoutTable();
    void showAlert(const QString& message, int tag, const QString& cancel, const QStringList& others = {});

    AxTradeSearchConfig config_;
    AxTradeSearchPageDelegate* delegate_ = nullptr;
    std::unique_ptr<AxTradeQueryOperation> operation_;
    QStringList showTitles_, detailTitles_;
    QList<int> showColumns_; // answer column of each shown title
    QStringList columnNames_;
    QList<QStringList> showRows_, detailRows_;
    QList<QMap<QString, QString>> records_;
    QList<int> sectionStarts_;
    int sectionColumn_ = -1;
    QString pageSize_ = QStringLiteral("20");
    std::optional<QString> position_;
    bool nextPage_ = false;
    bool gettingNextPage_ = false;
    int focusRow_ = -1;
    // The confirmed action waiting for its tenth of a second (the lifecycle's go-ahead).
    std::function<void()> eventProceed_;
    void buildDateBand();
    void buildCodeBand();
    axp::View* dateBand_ = nullptr;
    axp::View* codeBand_ = nullptr;
    axp::TextField* codeField_ = nullptr;
    axp::Button* beginField_ = nullptr;
    axp::Button* endField_ = nullptr;
    QString beginDate_, endDate_;
    axp::View* header_ = nullptr;
    axp::TableView* table_ = nullptr;
    QList<QPointer<axp::AlertView>> alerts_;
    // The alerts' delegate (the page already observes its table).
    class AlertLink : public axp::AlertViewDelegate {
    public:
        explicit AlertLink(AxTradeSearchPage* page) : page_(page) {}
        void alertViewClickedButtonAtIndex(axp::AlertView* alert, int index) override
        {
            page_->alertViewClickedButtonAtIndex(alert, index);
        }

    private:
        AxTradeSearchPage* page_;
    };
    std::unique_ptr<AlertLink> alertLink_ = std::make_unique<AlertLink>(this);
    // While shown, a row action's result alert asks this list again.
    AxQueryRowActionsRefresh rowActionRefresh_{[this] { sendTradeQueryRequest(); }};
    // The day's orders asked again while shown, not under a confirmation or a request.
    AxShownFollow follow_{[this] { sendTradeQueryRequest(true); }, [this] { return isBusyFollowing(); }};
    bool isBusyFollowing() const;
    // The code field's delegate: digits only, six at most.
    class CodeLink : public axp::TextFieldDelegate {
    public:
        explicit CodeLink(AxTradeSearchPage* page) : page_(page) {}
        bool textFieldShouldChangeCharactersInRangeReplacementString(axp::TextField* field, axp::TextRange range,
                                                                     const QString& replacement) override;

    private:
        AxTradeSearchPage* page_;
    };
    std::unique_ptr<CodeLink> codeLink_ = std::make_unique<CodeLink>(this);
};

} // namespace ax
