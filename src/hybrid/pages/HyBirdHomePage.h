#pragma once
// The hybrid home ("homepage", the home of editions whose home is a web package) and,
// as the variant "hybridInfo", the information page of one edition. Beyond the base
// page it hands quotes and the self-stock list to the page's scripts (the quotes asked
// again on each push of their securities while the page is shown), shows a title
// marquee under the page on request, sends the product list query the scripts ask for
// (115/720011 and nothing else), shows a waiting box, reloads after self-stock changes
// and fires the document events "pause" and "resume" as it is hidden and shown.
//
// The home variant is made once and shown at once: its splash picture covers the web
// view until the first load has finished (no waiting loop).
#include "info/centre/AxMarqueeView.h"
#include "hybrid/pages/HybridBasePage.h"
#include "platform/Timer.h"
#include "quote/protocol/frame/AxCodeInfo.h"
#include "widgets/form/AxFormAnswers.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QHash>
#include <QPointer>
#include <memory>

namespace ax {

class AxRealtimeItemRef;

// One title of the hybrid home's marquee: the home strip's roll view as it stands, one
// centred white label (10, 1, 300, 24) on a clear ground.
class AxInfoMarqueeItemViewEx final : public AxInfoMarqueeItemView {
    Q_OBJECT
public:
    using AxInfoMarqueeItemView::AxInfoMarqueeItemView;
};

class HyBirdHomePage : public HybridBasePage, public AxMarqueeViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMarqueeSenderId = 100;
    static constexpr int kQuoteSenderId = 200;
    static constexpr int kProductSenderId = 720011;
    static constexpr int kWaitingTag = 999;

    explicit HyBirdHomePage(const QString& startPage, bool loadNow = true);
    ~HyBirdHomePage() override;

    // The home variant, made on the first call; `ahead` (the start-up's preparation): its
    // start page loads when it first shows.
    static HyBirdHomePage* getHybirdPage(bool ahead = false);
    // The home variant when it has been made (and not destroyed since), else null.
    static HyBirdHomePage* preparedPage();
    static QObject* createPage(const QVariant& params);
    // Set by every finished load of a hybrid home page.
    static bool pageLoaded();

    int navigationStatus() const override { return 3; }
    axp::NavigationItem* navigationItem() override;
    void adjustForContentSize(const axp::Size& size) override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;
    bool handleMessage(AxMessage& message) override;
    void hostDidFinishLoad() override;

    void setTitleAction(const QVariant& text) override;
    void getStocksQuote(const QVariant& args);
    void getStockList(const QVariant& text);
    void showMarquee(const QVariant& text);
    void showProgressDialog(const QVariant& text);
    void requestHomeWebData(const QVariant& args);
    void reloadWebpages();

    // The information variant's title segment: the fund list page over the web view, or
    // the web view.
    void segmentChanged();
    void switchToFundView(bool on);
    AxCustomSegmentControl* segment() const { return segment_; }
    AxViewPage* fundViewPage() const { return fundViewPage_; }
    static QString kFundTitle() { return QStringLiteral("溪伴社理财"); }
    static QString kInfoTitle() { return QStringLiteral("溪伴社资讯"); }

    void marqueeDidSelectWithItem(AxMarqueeView* marquee, const QVariant& item) override;
    void onMarqueeViewButtonClicked(AxMarqueeView* marquee) override;

    static void startWaittingInView(axp::View* view, const QString& text);
    static void endWaittingInView(axp::View* view);

    AxMarqueeView* marqueeView() const { return marqueeView_; }
    bool needsReload() const { return bNeedReload_; }
    bool isBackground() const { return bBackground_; }
    const QList<AxCodeInfo>& codeInfoArray() const { return codeInfoArray_; }

private:
    // One security the scripts asked for, as last answered or pushed.
    struct Quoted {
        AxCodeInfo code;
        QString name;
        std::int64_t prev = 0, price = 0;
        double amount = 0;
    };
    class PushFollower;
    void sendInfoRequest();
    void responseForField(AxNetEvent& event);
    void pushArrived(const AxRealtimeItemRef& data);
    void sendQuotes();
    void followPushes(bool on);
    void responseForHomeWebData(AxNetEvent& event);
    void navSetting();
    void navSearch();

    AxMarqueeView* marqueeView_ = nullptr; // a child of the page, hidden until asked for
    bool bNeedReload_ = false;
    bool bBackground_ = false;
    QList<AxCodeInfo> codeInfoArray_;
    QHash<std::int64_t, QList<AxCodeInfo>> codeInfoArrayDic_;
    AxFormAnswers marquee_; // the titles of the marquee's service, asked last
    QString functionNameAndArgStr_;
    QList<Quoted> quoted_;
    std::unique_ptr<PushFollower> follower_;
    axp::Timer delayReload_;
    bool itemBuilt_ = false;
    AxCustomSegmentControl* segment_ = nullptr; // owned by the navigation item's title view
    QPointer<AxViewPage> fundViewPage_; // a child of this page once shown
};

} // namespace ax
