#pragma once
// What every stock order form of this folder shares. AxEntrustForm is the part of the
// page around the fields: the bid/ask pane and the limit rows beside them, and below
// them the two-page pager (the positions list on page 0, the stock header over the
// small intraday trend on page 1); it asks the security's field quote (1000) and trend
// (1002), reads their answers, follows the quote push (trend, pane, header and the
// positions' figures move with it) and remembers the stockholder account chosen per
// exchange. The functions below build the fields, fraction and confirm buttons, and hold
// the exchange of a code type, the alerts, the volume rules and the account a positions
// row names.
#include "network/AxAutoPushManager.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "quote/chart/AxTrendDataPackHD.h"
#include "trade/entrust/AxEntrustQuoteFeed.h"

#include <QMap>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace ax {
class AxBaseRealtimeData;
class AxEntrustConfirmPacket;
class AxStockAccountModel;
class AxUserTradeInfoModels;
class AxPickerViewSheet;
class AxPickerViewSheetDelegate;
class AxStockBasicInfo;
class AxStockPositionView;
class AxTradePaneView;
class AxTradePaneDelegate;
class AxTradeInfoView;
class AxTradeStockInfoView;
class AxStockPositionDelegate;
class AxSimpleTrendView;
class AxPageControl;
class AxNetEvent;
class AxNetworkListener;
} // namespace ax

namespace axp {
class Button;
} // namespace axp

namespace ax {

class AxEntrustForm : public axp::ScrollViewDelegate {
public:
    static constexpr int kFieldSender = 1000, kTrendSender = 1002;
    // The limit rows' tags.
    static constexpr int kUpLimitTag = 1000, kDownLimitTag = 1001;
    // The field answer's figures of the security, in quote units (0 where not given).
    struct FieldQuote {
        std::int64_t previous = 0, last = 0, open = 0, buy1 = 0, sell1 = 0, upLimit = 0, downLimit = 0;
    };

    // Builds the pane, the limit rows and the pager on `page`, hidden frames until laid
    // out; a level or a limit row tapped goes to `tapped` with its row and price text.
    AxEntrustForm(axp::View* page, AxTradePaneDelegate* paneDelegate, AxStockPositionDelegate* positionsDelegate,
                  std::function<void(AxTradeInfoView*)> limitTapped);
    ~AxEntrustForm() override;
    AxEntrustForm(const AxEntrustForm&) = delete;
    AxEntrustForm& operator=(const AxEntrustForm&) = delete;

    void setBookFrames(const axp::Rect& pane, const axp::Rect& upLimit, const axp::Rect& downLimit);
    // The pager fills `frame`: the positions page, the header (22 high) over the trend on
    // the second page, the page control along its bottom.
    void setPagerFrame(const axp::Rect& frame);

    AxTradePaneView* pane() const { return pane_; }
    AxTradeInfoView* upLimitRow() const { return upLimit_; }
    AxTradeInfoView* downLimitRow() const { return downLimit_; }
    AxStockPositionView* positions() const { return positions_; }
    AxTradeStockInfoView* header() const { return header_; }
    AxSimpleTrendView* trendView() const { return trendView_; }
    const std::shared_ptr<AxTrendDataPackHD>& trend() const { return trend_; }
    axp::ScrollView* pager() const { return pager_; }
    AxPageControl* pageControl() const { return pageControl_; }
    // 0 the positions, 1 the trend.
    int page() const;
    void showPage(int page);

    // The form's security: the header and the pane take it, the trend starts afresh for
    // it (its positions rows follow its prices on `exchangeType`) and the pager turns to
    // the trend page.
    void showSecurity(const std::shared_ptr<AxStockBasicInfo>& security, const QString& exchangeType);
    const std::shared_ptr<AxStockBasicInfo>& security() const { return security_; }
    // No security: pane, header, trend and limit rows blank, the positions page, no push.
    void clearSecurity();
    // The field quote (1000) and, unless asked later, the trend (1002) of the security,
    // answered to `listener`.
    void sendFieldRequest(AxNetworkListener* listener);
    void sendTrendRequest(AxNetworkListener* listener);
    // The field answer of the security (none for another's or a failure): its previous
    // close, hand and name go to the security, the limit rows show its limits, and the
    // pane, the header and the trend take it.
    std::optional<FieldQuote> takeField(AxNetEvent& event);
    // A limit row's text of `price` (quote units): three decimals for the B shares of both
    // exchanges and for every security that is not a normal stock (funds, bonds,
    // warrants); the security's own price text otherwise.
    static QString limitText(const AxStockBasicInfo& security, std::int64_t price);
    // The trend answer: its minutes into the trend, its realtime record to the pane, the
    // header and the positions; the record, or none when it is not the security's.
    std::shared_ptr<const AxBaseRealtimeData> takeTrend(AxNetEvent& event);
    // From now on the security's push moves the trend, the pane, the header and the
    // positions' figures; `also` hears each pushed record after them.
    void followPush(std::function<void(const std::shared_ptr<const AxBaseRealtimeData>&)> also = {});
    void stopPush();
    AxEntrustQuoteFeed& quoteFeed() { return feed_; }

    // The stockholder account for `exchangeType`: the one last chosen for it while the
    // session still knows it, else the session's (its main account), else, when asked, the
    // first of all; the account found is remembered for that exchange. Empty when none.
    QString accountFor(const QString& exchangeType, bool firstWhenNone);
    void rememberAccount(const QString& exchangeType, const QString& key);

    void scrollViewDidScroll(axp::ScrollView* view) override;

private:
    void takeRecord(const std::shared_ptr<const AxBaseRealtimeData>& record);
    void redrawTrend();

    axp::View* page_;
    AxTradePaneView* pane_;
    AxTradeInfoView* upLimit_;
    AxTradeInfoView* downLimit_;
    axp::ScrollView* pager_;
    AxPageControl* pageControl_;
    AxStockPositionView* positions_;
    AxTradeStockInfoView* header_;
    AxSimpleTrendView* trendView_;
    std::shared_ptr<AxTrendDataPackHD> trend_;
    std::shared_ptr<AxStockBasicInfo> security_;
    QString exchangeType_;
    std::function<void(const std::shared_ptr<const AxBaseRealtimeData>&)> alsoPushed_;
    QMap<QString, QString> lastAccountForExchange_; // exchange type → account key
    AxEntrustQuoteFeed feed_{AxEntrustQuoteFeed::PointSink(
        [this](const std::shared_ptr<const AxBaseRealtimeData>& record, const AxTrendRealtime& point) {
            if (!security_)
                return;
            if (trend_->updateWithRealTimeData(point))
                redrawTrend();
            takeRecord(record);
            if (alsoPushed_)
                alsoPushed_(record);
        })};
};

} // namespace ax

namespace ax::entrustform {

// The exchange type of a security's market when no search result named one.
QString exchangeTypeOfCodeType(std::int32_t type);
axp::TextField* field(axp::View* parent, const axp::Rect& frame, const QString& placeholder);
// The same for a security code: it types on the stock keyboard of the custom keyboards.
axp::TextField* codeField(axp::View* parent, const axp::Rect& frame, const QString& placeholder);
// The places of a price of `security`: 3 where its market quotes three decimals, else 2.
int pricePlaces(const AxStockBasicInfo* security);
axp::Label* insideLabel(axp::View* parent, const axp::Rect& frame);
// The code a counter is sent: the text up to its first blank.
QString codePart(const QString& text);

// The push codes of a form's security (none without one).
std::optional<QList<AxPushCode>> pushCodesOf(const std::shared_ptr<AxStockBasicInfo>& security);
// The pushed realtime records of exactly that security (code and code type).
QList<std::shared_ptr<const AxBaseRealtimeData>> pushedRecordsOf(const AxPushRecords& records, const AxStockBasicInfo& security);
// The same with each record's point of the intraday trend.
QList<std::pair<std::shared_ptr<const AxBaseRealtimeData>, AxTrendRealtime>> pushedPointsOf(const AxPushRecords& records,
                                                                                           const AxStockBasicInfo& security);
// A realtime record of the form's security: the pane, the header and the positions
// list's price follow it.
void showRealtime(const std::shared_ptr<const AxBaseRealtimeData>& record, const AxStockBasicInfo& security,
                  const QString& exchangeType, AxTradePaneView* pane, AxTradeStockInfoView* header,
                  AxStockPositionView* positions);

// Shows a one-column picker sheet of titles on the selected row; the delegate hears done.
AxPickerViewSheet* showPicker(const QStringList& titles, int selected, const QString& sheetTitle,
                              AxPickerViewSheetDelegate* delegate);
// The keys of the session's stockholder accounts (none without a session), and in
// `selected` the row of `current` (0 when it is not among them).
QStringList accountKeys(const QString& current, int& selected);
// Whether the session knows a stockholder account of this key.
bool knownStockAccount(const QString& key);
// The stockholder account a positions row names, taken as the form's (`key` and the
// field's `label`) when the session knows it; whether it was taken.
bool takeKnownAccount(const std::optional<QString>& account, QString& key, axp::Label* label);

// The order of the session for `code` on the stockholder `account` (its stockholder
// account and exchange), to the margin counter when asked; none when the account names
// no exchange or no stockholder account, and the form tells the customer noAccountText().
std::shared_ptr<AxEntrustConfirmPacket> orderOnAccount(const AxUserTradeInfoModels& session,
                                                       const AxStockAccountModel* account, const QString& code,
                                                       bool margin = false);
QString noAccountText();

// The volume the rules expect for a typed `v`: whole hands for a buy, and never above
// what is available.
long long expectedVolume(long long v, bool buy, long long hand, double available);
// Whether a typed volume obeys that rule: a number not written with a leading "0", not 0.
bool volumeFits(const QString& text, bool buy, long long hand, double available);
// The n-th part of what is available, in whole hands when `hand` is above 0.
long long fractionOf(double available, int n, long long hand);
// The four fraction buttons ("全仓", "1/2", "1/3", "1/4", tags 1 to 4) on `parent`, their
// frames left to the page; a press goes to `pressed` with the tag.
QList<axp::Button*> fractionButtons(axp::View* parent, const QColor& titleColour, std::function<void(int)> pressed);
// The confirm button: white bold title, kept above the keyboard.
axp::Button* confirmButton(axp::View* parent, const axp::Rect& frame, std::function<void()> pressed);
// Whether an order can be confirmed now: not while the trading link is being made again
// (the page veiled, "正在重新连接…" above it), when the order could not go; the tap then
// does nothing more than say so (`linkGoneTapText`), and the form keeps what was typed.
bool tradeLinkReady();
QString linkGoneTapText();
// What an available-amount failure shows when the counter gave no text of its own: a buy
// on a code the form shows as its security, another code, or a sell.
QString amountFailureText(const QString& counterText, bool buy, bool codeIsSecurity);

// An alert of a form, not shown yet: the counter's texts break their lines with "\r",
// which show one per line; a confirmation's lines are set out as every confirmation's.
axp::AlertView* formAlert(const QString& title, const QString& message, axp::AlertViewDelegate* delegate, int tag,
                          const QStringList& others, bool confirmation);
// Shows the alert; without a window to show it in it is deleted.
void present(axp::AlertView* alert);

} // namespace ax::entrustform
