#pragma once
// The single-stock page of the newer layout ("compositepage"): the composite head
// (price strip, value grid, trend and K-line chart), information tabs with a web page
// of the stock-information server, and the bottom menu (buy, sell, self stock, more).
// The title in the navigation bar walks the code list the page was opened with. One
// data loader fetches and pushes the data; the page hands its results to the head,
// the quote-data pane and the title.
//
// Pages it opens (trade entry, related blocks, tick details, web information pages)
// are created through the component factory and handed to the page opener (the root
// controller by default; tests install their own).
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "quote/stock/AxCompositeHeadView.h"
#include "quote/stock/AxCompositeNetEvent.h"
#include "quote/stock/AxIndividualShareMenuView.h"
#include "quote/stock/AxInfoPaneView.h"
#include "quote/stock/AxStockTitleView.h"
#include "quote/stock/landscape/AxNewCompositeHorizontalController.h"

#include <QVariant>
#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::shared_ptr<ax::AxStockBasicInfo>)
Q_DECLARE_METATYPE(ax::AxCodeInfo)

namespace ax {

// The self-stock list as this page needs it; the self-stock subsystem installs the
// real one. Without one every change fails (and says so).
class AxSelfStockService {
public:
    virtual ~AxSelfStockService() = default;
    virtual bool isMyStockContainCode(const QString& code, int type) = 0;
    virtual bool addMyStockWithCode(const QString& code, int type) = 0;
    virtual bool delMyStockWithCode(const QString& code, int type) = 0;
    static void install(AxSelfStockService* s);
    static AxSelfStockService* installed();

    // The self-stock button of the stock screens: takes the security off the installed list
    // when `inList`, else adds it, and gives whether the list did it and the banner that
    // tells the customer what it did ("<name> 添加成功", "<name> 删除失败" …).
    struct Change {
        bool done = false;
        QString banner;
    };
    static Change toggle(const QString& code, int type, const QString& name, bool inList);
    // What a self-stock button says when tapped before the security is named (its field
    // answer still out): it does nothing then.
    static QString notReadyText();
};

// The recently browsed list as this page needs it; the self-stock subsystem installs
// the real one. Without one, opening a stock records nothing.
class AxLastBrowseService {
public:
    virtual ~AxLastBrowseService() = default;
    virtual void addLastBrowseStock(const AxCodeInfo& code) = 0;
    static void install(AxLastBrowseService* s);
    static AxLastBrowseService* installed();
};

class AxLandscapeChartHost;

class AxNewCompositePage final : public AxViewPage,
                                 public AxCompositeNetEventDelegate,
                                 public AxCompositeHeadInfoPressDelegate,
                                 public AxCompositeHeadGridPressDelegate,
                                 public AxCompositeHeadChartViewDelegate,
                                 public AxNewCompositeHorizontalDelegate,
                                 public AxIndividualShareManipulateViewDelegate,
                                 public axp::WebViewDelegate {
    Q_OBJECT
public:
    // Where a created page goes: (page, component name, parameters).
    using PageOpener = std::function<void(QObject* page, const QString& name, const QVariantMap& params)>;
    static void setPageOpener(PageOpener opener);
    // Shows a banner text (self-stock results); the root's notification by default.
    static void setNotifier(std::function<void(const QString&)> notifier);
    // The information server of the built-in templates (https).
    static QString informationHost();

    static QObject* createPage(const QVariant& param);
    explicit AxNewCompositePage(const axp::Rect& frame);
    ~AxNewCompositePage() override;

    // --- page ------------------------------------------------------------------------------
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool respondsTo(AxSel sel) const override { return axOverriddenOperation<AxNewCompositePage>(sel) || AxViewPage::respondsTo(sel); }
    // The answers of the page's own requests (stock information, neighbour codes).
    bool onNetResponse(AxNetEvent& e) override;
    enum : int { kSenderStockInfo = 1000, kSenderNeighbours = 1001 };

    // --- security and code list ----------------------------------------------------------
    void setCodeList(const QVariantList& list, int index);
    void setBasicInfo(std::shared_ptr<AxStockBasicInfo> b);
    void updateWithCodeInfo(const AxCodeInfo& c);
    void preCodePress();
    void nextCodePress();
    int codeIndex() const { return codeIndex_; }
    const QVariantList& switchCodeList() const { return switchCodeList_; }
    const AxStockStaticInfo& staticInfo() const { return staticInfo_; }
    std::int64_t klinePeriod() const { return klinePeriod_; }

    // --- user actions ---------------------------------------------------------------------
    void switchChartTo(std::int64_t type) override;
    void headInfoViewClick() override;
    void headGridMoreBtnClick() override;
    void gridMoreViewClose();
    void fastTradeWithDirection(std::int64_t direction) override;
    void manipulateSelfStock() override;
    void moreBtnClick() override;
    void moreItemClick(const QString& title);
    void moreBtnBackViewClick() { showMore(false); }
    void infoBtnClick(int index);
    // The head chart's tap: the root controller presents the landscape chart screen,
    // which closes through `exitCompositeHorizontalView`.
    void onFillHorizontalScreen() override;
    void exitCompositeHorizontalView() override;
    AxNewCompositeHorizontalController* horizontalController() const;

    // --- loader callbacks ------------------------------------------------------------------
    void cneDidFinishFieldRequest(AxCompositeNetEvent&, const AxQuoteFieldAnsData&) override;
    void cneDidFinishTrendRequest(AxCompositeNetEvent&, AxTrendDataPackHD&, const AxBaseRealtimeData* realtime,
                                  const AxStockOtherData* other) override;
    void cneDidFinishRealtimeRequest(AxCompositeNetEvent&, const AxBaseRealtimeData&, const AxStockOtherData&) override;
    void cneDidFinishKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&) override;
    void cneDidFailKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&) override;
    bool cneAutoPushDataArrive(AxCompositeNetEvent&, const AxPushRecords&) override;

    // --- web view ----------------------------------------------------------------------------
    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl&, axp::WebViewNavigationType) override;
    void webViewDidFinishLoad(axp::WebView*) override;
    void webViewContentSizeChanged(axp::WebView*, const axp::Size&) override;
    // kind 0 capital, 1 stock information, 2 F10; empty for any other kind.
    QString configURL(int kind) const;
    QString webViewUrlString() const { return webViewUrlString_; }
    const QMap<QString, QString>& webUrlDic() const { return webUrlDic_; }

    // --- parts (for the tests) ----------------------------------------------------------------
    AxCompositeNetEvent& compositeNetEvent() { return *loader_; }
    AxCompositeHeadView* headView() const { return headView_; }
    AxStockTitleView* titleView() const { return titleView_; }
    AxIndividualShareMenuView* customBar() const { return customBar_; }
    AxInfoPaneView* infoPaneView() const { return infoPaneView_; }
    axp::View* girdMoreViewBG() const { return girdMoreViewBG_; }
    stockui::AxStockSegmentBar* informationBtnsView() const { return informationBtnsView_; }
    axp::WebView* webView() const { return webView_; }
    axp::ScrollView* scrollView() const { return scrollView_; }
    bool isShowMore() const { return isShowMore_; }
    const QStringList& moreViewTitleArray() const { return moreViewTitleArray_; }
    bool isInMyStock() const { return isInMyStock_; }
    axp::View* viewForSwitchCrossScreen() const { return viewForSwitchCrossScreen_; }
    void tapSwitchCrossScreenView();

private:
    void codeChanged(const QVariant& element);
    void recordBrowsed();
    static std::shared_ptr<AxStockBasicInfo> basicInfoOf(const QVariant& element);
    void updateTitleButtons();
    void setMoreViewTitleArray();
    void showMore(bool on);
    void getCodeInfoUrl();
    void loadWebView(int tab);
    void createWebView();
    void removeWebView();
    void layoutWebArea();
    void openDetailInfo(const QString& url, const QString& pageType);
    void openComponent(const QString& name, const QVariantMap& params);
    bool isLayout(std::initializer_list<int> kinds) const;

    int codeIndex_ = 0;
    std::int64_t klinePeriod_ = kPeriodDay;
    bool isInMyStock_ = false;
    std::unique_ptr<AxCompositeNetEvent> loader_;
    bool isShowMore_ = false;
    QString stockCode_;
    AxIndividualShareMenuView* customBar_ = nullptr;
    axp::ScrollView* scrollView_ = nullptr;
    QVariantList switchCodeList_;
    AxStockStaticInfo staticInfo_;
    bool hasStock_ = false;
    AxStockTitleView* titleView_ = nullptr;
    AxCompositeHeadView* headView_ = nullptr;
    axp::Control* girdMoreViewBG_ = nullptr;
    axp::View* girdMoreView_ = nullptr;
    AxInfoPaneView* infoPaneView_ = nullptr;
    stockui::AxStockSegmentBar* informationBtnsView_ = nullptr;
    axp::WebView* webView_ = nullptr;
    QString webViewUrlString_;
    QMap<QString, QString> webUrlDic_;
    axp::Control* moreBtnBackView_ = nullptr;
    axp::View* moreBtnView_ = nullptr;
    QStringList moreViewTitleArray_;
    std::shared_ptr<const AxOptionInfo> optionInfo_;
    int currentButIndex_ = 0;
    axp::Control* viewForSwitchCrossScreen_ = nullptr;
    std::unique_ptr<AxLandscapeChartHost> horizontalHost_;
    std::unique_ptr<AxLandscapeChartHost> closingHost_;
};

} // namespace ax
