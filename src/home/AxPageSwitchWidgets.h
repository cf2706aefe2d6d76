#pragma once
// A horizontally scrolling strip of equal-width tiles, a fixed number side by side,
// with page dots. With index tiles (AxExponentScrollWidgets) it also keeps them
// current: it asks the quote server for the fields of the three tiles from the left
// edge, fills every tile from the answer, then subscribes all its tiles to pushed
// realtime records. Owners call sendRequest when their page is shown and
// unSubscribeAllExponentAutoPushListener when it disappears.
//
// Main thread only. Pending requests are dropped before each new request and on
// unsubscribing, so no late answer reaches a strip whose page is gone.
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkListener.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "quote/protocol/frame/AxCodeInfo.h"

#include <QPointer>
#include <cstdint>

namespace ax {

class AxPageControl;
class AxQuoteFieldAnsData;

// One market index tile: name, last value, change and change ratio (red up, green
// down, grey unchanged) and turnover.
class AxExponentScrollWidgets : public axp::View {
    Q_OBJECT
public:
    AxExponentScrollWidgets(const axp::Rect& frame, const QString& code, std::int32_t type, int styleType,
                            axp::View* superview = nullptr);

    const QString& code() const { return code_; }
    std::int32_t type() const { return type_; }
    // Another security: its name shows at once, its prices at the next answer.
    void setCode(const QString& code, std::int32_t type, const QString& name);
    axp::Label* exponentName() const { return name_; }
    axp::Label* turnover() const { return turnover_; }
    axp::Label* priceLabel() const { return price_; }
    axp::Label* changeLabel() const { return change_; }
    // Prices in thousandths of the price unit's value as the quote layer gives them;
    // a negative previous price keeps the stored one.
    void setDataWith(std::int64_t price, std::int64_t preClose);
    void setTotalmoney(double money);
    void refreshTrendView();
    void setListParamInfo(const QVariantMap& info) { listParam_ = info; }
    const QVariantMap& listParamInfo() const { return listParam_; }
    // A tap: the stock page "compositepage" with the list parameters, or with a list
    // of the tile's own stock alone when there are none.
    QObject* openStockPage();
    std::int64_t price() const { return priceValue_; }
    std::int64_t preClose() const { return preClose_; }
    // Figures from before the quote link was lost: greyed until new ones come.
    void setStale(bool stale);
    bool stale() const { return stale_; }

private:
    bool stale_ = false;
    QString code_;
    std::int32_t type_;
    std::int64_t priceValue_ = 0;
    std::int64_t preClose_ = 0;
    QVariantMap listParam_;
    axp::Label* name_;
    axp::Label* price_;
    axp::Label* change_;
    axp::Label* turnover_;
};

class AxPageSwitchDelegate {
public:
    virtual ~AxPageSwitchDelegate() = default;
    virtual void switchToPage(int page) = 0;
};

class AxPageSwitchWidgets : public axp::View,
                            public axp::ScrollViewDelegate,
                            public AxNetworkListener,
                            public AxAutoPushDelegate {
    Q_OBJECT
public:
    AxPageSwitchWidgets(const axp::Rect& frame, int splitScreenNum, axp::View* superview = nullptr);
    ~AxPageSwitchWidgets() override;

    void addUIView(axp::View* view);
    // Moves tile `from` to position `to` (both within the list).
    void moveView(int from, int to);
    const QList<QPointer<axp::View>>& views() const { return views_; }
    void showView();
    void clearViews();
    void sendRequest();
    void refreshFailed();
    bool onNetResponse(AxNetEvent& event) override;
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    void onAutoPushLinkLost() override;
    void onAutoPushLinkEstablished() override;
    // The turnover a tile shows for the raw value of a field answer or a push: one rule
    // for both, 100 times the raw value for an index (the stock model's index test).
    static double shownTurnover(double raw, const AxCodeInfo& code);
    void subscribeAllExponentAutoPushListener();
    void unSubscribeAllExponentAutoPushListener();
    void requestData(axp::ScrollView* s);
    void endAutoAdjust(axp::ScrollView* s);
    void calcCurPage(axp::ScrollView* s);
    void jumpToTrendPage(int n);
    axp::View* getPageWithIndex(int i) const;
    void refreshExponent(axp::View* view, int index);
    void saveSubViews() {}

    void setSwitchDelegate(AxPageSwitchDelegate* d) { switchDelegate_ = d; }
    bool forceShowPageControl() const { return forceShowPageControl_; }
    void setForceShowPageControl(bool on) { forceShowPageControl_ = on; }
    AxPageControl* pageControl() const { return pageControl_; }
    axp::ScrollView* contentView() const { return contentView_; }
    std::int64_t sendEventID() const { return sendEventID_; }
    int count() const { return count_; }
    bool isSubscribed() const { return subscribed_; }

    void scrollViewDidEndDraggingWillDecelerate(axp::ScrollView* s, bool decelerate) override;
    void scrollViewDidEndDecelerating(axp::ScrollView* s) override;

    // Fills the tiles from a field answer (every tile, not only the asked three).
    void applyFieldAnswer(const AxQuoteFieldAnsData& data);

private:
    bool hasIndexTiles() const;
    axp::ScrollView* contentView_;
    QList<QPointer<axp::View>> views_;
    int splitScreenNum_;
    std::int64_t sendEventID_ = -9999;
    AxPageSwitchDelegate* switchDelegate_ = nullptr;
    AxPageControl* pageControl_;
    bool forceShowPageControl_ = false;
    bool subscribed_ = false;
    int count_ = 0;
    int oriCount_ = 0;
};

} // namespace ax
