#pragma once
// The auction quotation page ("biddingQuotationPage"): one item of the auction market
// (quote market 12803), opened by a row of that market with "codeList" and "codeIndex"
// (and "beibanCodeInfo", the rows' listing records, when the list has them). The header
// shows the latest price (a button that opens the buy order at that price), the deposit
// ratio, the listing date and price, the listing end and payment end with a countdown
// each; below it the chart of every bid (AxBiddingTrendWidget) beside the bid list, newest
// first. The bids are asked again 10 s after each answer while the page is shown; the
// countdowns and the refresh stop when it disappears and start again when it shows. While
// shown the page is registered for the item's quote push; what is pushed is not shown (the
// bids carry the item's price).
#include "MainFrame/framework/AxViewPage.h"
#include "network/AxAutoPushManager.h"
#include "platform/Timer.h"
#include "platform/ui/TableView.h"
#include "trade/negotiated/AxBiddingInfo.h"
#include "trade/negotiated/AxBiddingTrendWidget.h"

#include <QDateTime>
#include <optional>

namespace axp {
class Button;
}

namespace ax {

class AxBiddingQuotationPage : public AxViewPage,
                               public axp::TableViewDataSource,
                               public axp::TableViewDelegate,
                               public AxAutoPushDelegate {
    Q_OBJECT
public:
    enum Sender { kListingSender = 13005, kBidsSender = 538 };
    static constexpr axp::Millis kRefreshMs = 10000;

    static QObject* createBiddingGraphyPage(const QVariant& params);
    explicit AxBiddingQuotationPage(const axp::Rect& frame);
    ~AxBiddingQuotationPage() override;

    const std::optional<AxCodeInfo>& codeInfo() const { return codeInfo_; }
    const std::optional<AxBiddingInfo>& biddingInfo() const { return biddingInfo_; }
    axp::Button* latestPriceButton() const { return latest_; }
    // The header's value of a row label ("挂牌截止", "挂牌剩余", …).
    QString headerValue(const QString& label) const;
    AxBiddingTrendWidget* chart() const { return chart_; }
    axp::TableView* bidList() const { return table_; }
    const QStringList& detailDateArray() const { return dates_; }
    const QStringList& detailPriceArray() const { return prices_; }
    bool refreshRunning() const { return refresh_.isValid(); }
    bool countdownsRunning() const { return hang_.isValid() || pay_.isValid(); }

    void biddingBuyPressed();

    bool respondsTo(AxSel sel) const override;
    // The chart and the bid list fill the page below the header, as tall as it is shown.
    void layoutSubviews() override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    bool onNetResponse(AxNetEvent& event) override;
    // The push source: the item's code, none without one.
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords&) override {}

    int tableViewNumberOfRowsInSection(axp::TableView*, int) override { return int(dates_.size()); }
    axp::TableViewCell* tableViewCellForRowAtIndexPath(axp::TableView* table, const axp::IndexPath& path) override;
    qreal tableViewHeightForRowAtIndexPath(axp::TableView*, const axp::IndexPath&) override { return 32; }

private:
    void initBiddingInfo();
    void startCountdowns();
    void tick(bool listing);
    void bidsAnswer(AxNetEvent& event);
    void timeRefresh();

    std::optional<AxCodeInfo> codeInfo_;
    std::optional<AxBiddingInfo> biddingInfo_;
    QList<AxBiddingTrendModel> trendItemArray_;
    QStringList dates_, prices_;
    std::optional<QDateTime> hangTarget_, payTarget_;
    bool refreshed_ = false; // a bid answer came: the refresh runs while the page is shown
    axp::Timer hang_, pay_, refresh_;
    axp::Button* latest_ = nullptr;
    QMap<QString, axp::Label*> values_;
    AxBiddingTrendWidget* chart_ = nullptr;
    axp::TableView* table_ = nullptr;
};

} // namespace ax
