#pragma once
// The stand-alone single-security pages: the K-line page ("klinepage"), the trend page
// ("trendpage") and the futures quote page ("quotepage"). One shell holds what they
// share: the information bar on top, the ten-item bottom menu that switches between
// them and opens the neighbouring pages, and the lifecycle (hidden: pending answers
// dropped, pushes ended).
//
// Only the latest request of a kind counts (a second one drops the first), and its
// answer only while what it was asked for still holds (the security; on the K-line
// page also the period); failed answers are dropped before anything is decoded;
// answers and pushes of another security are ignored.
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "network/AxAutoPushManager.h"
#include "quote/chart/AxKlineDataPackHD.h"
#include "quote/chart/AxTrendDataPackHD.h"
#include "quote/protocol/AxQuoteAnswers.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/records/AxRealtimeBlock.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/standalone/AxStockInfoBar.h"
#include "widgets/tabbar/AxSimpleTabbar.h"

#include <QVariant>
#include <memory>

namespace ax {

class AxBaseRealtimeData;
class AxStockOtherData;
class AxRealtimeItemRef;
class AxKlineHorizontalView;
class AxKlineInfoView;
class AxTrendHDView;

class AxStandaloneShell : public AxViewPage, public AxAutoPushDelegate {
    Q_OBJECT
public:
    enum SenderId : int { kSenderField = 101, kSenderData = 102 };
    // What a menu item does.
    enum class MenuAction { OpenPage, SelfStock, FuturesOrder, Home };
    struct MenuEntry {
        const char* title;
        const char* component; // OpenPage
        MenuAction action;
        const char* image;
        const char* highlighted;
    };

    AxStandaloneShell(const axp::Rect& frame, std::uint64_t menuBase, const MenuEntry first[2]);
    ~AxStandaloneShell() override;

    AxStockInfoBar* infoBar() const { return infoBar_; }
    void setNewPrice(std::int64_t p) { infoBar_->setNewPrice(p); }
    virtual void setBasicInfo(std::shared_ptr<AxStockBasicInfo> b) = 0;
    virtual const std::shared_ptr<AxStockBasicInfo>& basicInfo() const = 0;
    // The creators' common part: "basicInfo" (a shared stock model or a map with
    // "code" and "codeType") and "newprice".
    void applyParams(const QVariant& params);

    void componentDidDisplay() override { sendRequest(); }
    void componentDidDisappear() override;
    // The menu as built (item 8 only with its requirement).
    const AxMenuItemList& menuItems() const { return menuItems_; }
    // Runs the item of `menuId`; ids outside the menu do nothing. The page opened, or null.
    QObject* menuBarClickedWithMenuID(std::uint64_t menuId);

    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int pushType) override;

protected:
    // The white content area with its background picture under the bar.
    void addContentBackground();
    AxCodeInfo codeInfo() const;
    // Sends as the latest request of its sender id, asked for keyOf(senderId).
    void send(std::shared_ptr<class AxQuotePacket> p, int senderId);
    // What the answers of `senderId` belong to now: the security by default.
    virtual QString keyOf(int senderId) const;
    void registerPush();
    // A pushed record of the shown security, or null.
    AxRealtimeItemRef recordOfMine(const AxPushRecord& r) const;
    // Each pushed record of the shown security with its data, in order, to `apply`; a
    // record of it without data ends the push.
    template <class Apply>
    void forEachPushOfMine(const AxPushRecords& records, Apply apply) const
    {
        for (const AxPushRecord& r : records) {
            const AxRealtimeItemRef rt = recordOfMine(r);
            if (!rt)
                continue;
            const AxRealtimeRecordRef d = rt->getData();
            if (!d)
                return;
            apply(rt, d);
        }
    }
    // What every page does with a pushed record: a futures record's previous settlement
    // becomes the security's reference price, and the bar shows the record's price.
    void followPushedPrice(const AxRealtimeRecordRef& d);
    // A field answer that names the shown security, read into `info` (its model): the
    // bar drawn again with it, and given the last price unless the security has neither
    // traded nor opened. False for an answer that names it not.
    bool applyFieldAnswer(const AxByteData& body, AxStockStaticInfo& info);
    // A copy of `b` becomes the security `mine` shows, on the bar too; false when `b` is
    // null or already shown.
    bool takeSecurity(std::shared_ptr<AxStockBasicInfo>& mine, const std::shared_ptr<AxStockBasicInfo>& b);
    // Failures are dropped here; the rest goes to answer().
    bool onNetResponse(AxNetEvent& event) final;
    virtual void answer(int senderId, const AxByteData& body) = 0;
    virtual void answerFailed(int) {}
    // The security left the self-stock list; `text` is the banner's.
    virtual void selfStockRemoved(const QString& text) { (void)text; }

    AxStockInfoBar* infoBar_;
    AxQuoteAnswers answers_{this};

private:
    std::uint64_t menuBase_;
    std::vector<MenuEntry> entries_;
    AxMenuItemList menuItems_;
};

// The bars of one period under the period tabs. The chart takes the landscape chart's
// touches: a long press focuses a bar (its values then show in a strip over the
// tabs, until a double tap clears the focus) and a pan past the oldest bar asks for
// older ones.
class AxKlinePage final : public AxStandaloneShell {
    Q_OBJECT
public:
    static constexpr int kBarsPerPage = 90;
    explicit AxKlinePage(const axp::Rect& frame = axp::Rect());
    static AxKlinePage* createPage(const QVariant& params);
    // On a sample stock (600000 of Shanghai).
    static AxKlinePage* createTestPage(const QVariant& params);
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> b) override;
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const override { return basicInfo_; }
    void sendRequest() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxKlinePage>(sel) || AxViewPage::respondsTo(sel); }
    // Tab titles and their period codes, in tab order.
    static const QStringList& periodTitles();
    static std::int32_t periodOfTab(int index);
    void switchPeriodToIndex(int index);
    int selectedTab() const { return selectedTab_; }
    std::int32_t klinePeriod() const { return klinePeriod_; }
    AxKlineDataPackHD& klineDataPack() { return *klineDataPack_; }
    // The chart reached the oldest bar.
    void requestHistoryData();
    // The focused bar changed: the strip over the tabs shows it, or goes with the focus.
    void dataChangeByUser();
    void onAutoPushDataArrived(const AxPushRecords& records) override;

    AxKlineHorizontalView* klineView() const { return klineView_; }
    AxKlineInfoView* infoView() const { return infoView_; }
    AxSimpleTabbar* tabbar() const { return tabbar_; }

private:
    struct ChartGlue;
    void answer(int senderId, const AxByteData& body) override;
    // A failed page of bars leaves the chart free to ask again.
    void answerFailed(int senderId) override
    {
        if (senderId == kSenderData)
            klineDataPack_->setIsRequesting(false);
    }
    void sendFieldRequest();
    void sendKlineRequest(std::int64_t begin);
    // The bars are asked for a period.
    QString keyOf(int senderId) const override;
    void setStore(std::shared_ptr<AxKlineDataPackHD> store);
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::shared_ptr<AxKlineDataPackHD> klineDataPack_;
    std::int32_t klinePeriod_ = 16;
    std::int32_t lastRequest_ = 0;
    int selectedTab_ = 0;
    AxSimpleTabbar* tabbar_;
    AxKlineInfoView* infoView_;
    AxKlineHorizontalView* klineView_;
    // The chart holds its delegate weakly.
    std::shared_ptr<ChartGlue> chartGlue_;
};

class AxTrendPage final : public AxStandaloneShell {
    Q_OBJECT
public:
    static constexpr std::int64_t kRefreshSeconds = 30;
    explicit AxTrendPage(const axp::Rect& frame = axp::Rect());
    static AxTrendPage* createPage(const QVariant& params);
    // On a sample stock (600000 of Shanghai).
    static AxTrendPage* createTestPage(const QVariant& params);
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> b) override;
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const override { return basicInfo_; }
    void sendRequest() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxTrendPage>(sel) || AxViewPage::respondsTo(sel); }
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    AxTrendDataPackHD& trendDataPack() { return *trendDataPack_; }
    std::int64_t lastTrendTime() const { return lastTrendTime_; }
    AxTrendHDView* trendView() const { return trendView_; }

private:
    void answer(int senderId, const AxByteData& body) override;
    void sendTrendRequest();
    std::shared_ptr<AxStockBasicInfo> basicInfo_;
    std::shared_ptr<AxTrendDataPackHD> trendDataPack_;
    AxTrendHDView* trendView_;
    std::int64_t lastTrendTime_ = 0;
};

class AxQuotePage final : public AxStandaloneShell {
    Q_OBJECT
public:
    static constexpr int kRows = 19;
    explicit AxQuotePage(const axp::Rect& frame = axp::Rect());
    ~AxQuotePage() override;
    static AxQuotePage* createPage(const QVariant& params);
    // On a sample security: the futures contract "IF0001" ("当月连续").
    static AxQuotePage* createTestPage(const QVariant& params);
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> b) override;
    const std::shared_ptr<AxStockBasicInfo>& basicInfo() const override { return staticInfo_.basicInfoPtr(); }
    void sendRequest() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxQuotePage>(sel) || AxViewPage::respondsTo(sel); }
    void onAutoPushDataArrived(const AxPushRecords& records) override;
    // Stores whichever is present and redraws the grid.
    void updateWithRealtimeData(const AxBaseRealtimeData* data, const AxStockOtherData* other);
    static const QStringList& rowTitles();
    axp::Label* valueLabel(int i) const { return objectArray_[static_cast<std::size_t>(i)]; }
    const QColor riseColor, fallColor, stableColor, valueColor;

private:
    void answer(int senderId, const AxByteData& body) override;
    // Besides the banner, a toast titled "提示".
    void selfStockRemoved(const QString& text) override;
    void refreshDataDisplay();
    AxStockStaticInfo staticInfo_;
    std::vector<axp::Label*> objectArray_;
    // Only futures records fill the grid; others leave it as it was.
    std::optional<AxFuturesRealtimeData> realtimeData_;
    bool haveOtherRecord_ = false;
    std::optional<AxStockOtherData> otherData_;
};

} // namespace ax
