#pragma once
// The main edition home ("homepagefornarv"), the first page of the default edition:
// a vertically scrolling page of the sections the setting "home_model" selects (the
// advertisement carousel, the index tiles, the menu grid, the self stocks, the message
// list, the financial-news web pane) with the announcement
// strip fixed at its bottom, above the bottom menu. The bar carries the settings,
// message-centre and search buttons. A menu cell's tap goes through touchInName
// (the dispatch table in AxHomeMenuDispatch.cpp).
//
// Kept on the home stack once created. Each display refreshes the tiles and asks for
// the marquee titles; each disappearance stops the strip and ends the tile pushes.
// Advertisement pictures are fetched asynchronously and shown as they arrive.
#include "MainFrame/framework/AxViewPage.h"
#include "home/AxAdvertisementWidgets.h"
#include "home/AxHomeMenuItems.h"
#include "home/AxHomeSettings.h"
#include "info/centre/AxMarqueeView.h"
#include "home/AxPageSwitchWidgets.h"
#include "info/messages/AxAPNsView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "quote/selfstock/AxSelfStockTableView.h"

#include <QPointer>
#include <memory>

namespace ax {

class AxHomePageForNARV : public AxViewPage,
                          public AxMenuItemViewDelegate,
                          public AxMarqueeViewDelegate,
                          public AxAPNsViewHomePage,
                          public axp::WebViewDelegate,
                          public axp::ScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMarqueeSenderId = 100;
    static constexpr int kPictureSenderId = 303;
    static constexpr int kMarqueeHeight = 27;

    static QObject* createPage(const QVariant& param);
    explicit AxHomePageForNARV(const axp::Rect& frame);
    ~AxHomePageForNARV() override;

    bool respondsTo(AxSel sel) const override;
    // Its index tiles and self-stock rows grey themselves while the quote link is gone.
    bool greysOwnFiguresWithoutLink() const override { return true; }
    void componentWillDisplay() override;
    void componentDidDisplay() override;
    void componentWillDisappear() override;
    void componentDidDisappear() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;

    // Menu dispatch: opens the page of a requirement id.
    void touchInName(const QString& itemId, const QString& title) override;
    // The dispatch table itself, for every edition home that opens pages by menu id;
    // `sender` sends the bus message of an id the table does not name.
    static void dispatchMenu(const QString& itemId, const QString& title, QObject* sender);
    // The desktop item name of an id (nothing when none matches).
    static std::optional<QString> findTitleName(const QString& itemId);

    void navSetting();
    void navSearch();
    void navMessageCenter();
    void OnButtonHomeIndexClick();
    void onNewNotifyMessageNotRead(bool flag) override;
    void sendMarqueeInfoRequest();
    void refreshExponent();
    void marqueeDidSelectWithItem(AxMarqueeView* marquee, const QVariant& item) override;
    void onMarqueeViewButtonClicked(AxMarqueeView* marquee) override;
    // News pane: links outside the news address open the web list page.
    bool webViewShouldStartLoadWithRequest(axp::WebView* view, const QUrl& url, axp::WebViewNavigationType type) override;
    void webViewDidFinishLoad(axp::WebView* view) override;
    void webViewContentSizeChanged(axp::WebView* view, const axp::Size& size) override;
    // The "home_news_tip" address of "information_source_url" (empty when none).
    static QUrl getHomeNewsUrl();

    // Sections and parts, for the owner's tests and the settings pages.
    axp::ScrollView* pageScrollView() const { return pageScrollView_; }
    AxAdvertisementWidgets* adsView() const { return adsView_; }
    AxPageSwitchWidgets* exponentScorll() const { return exponentScorll_; }
    axp::ScrollView* mainMenuScrollView() const { return mainMenuScrollView_; }
    AxMarqueeView* marqueeView() const { return marqueeView_; }
    AxSelfStockTableView* selfStockTableView() const { return selfStockTableView_; }
    axp::View* mySelfStockView() const { return mySelfStockView_; }
    AxAPNsView* APNsView() const { return APNsView_; }
    axp::WebView* newsWebView() const { return newsWebView_; }
    // The news pane loads its page when it first comes into view: below the fold it
    // would start the web engine (its processes and the window's composition) at launch.
    void scrollViewDidScroll(axp::ScrollView*) override { loadNewsWhenShown(); }
    axp::View* myNewsView() const { return myNewsView_; }
    const QUrl& urlString() const { return urlString_; }
    const QList<AxHomeIndexEntry>& exponentCodeinfoArray() const { return exponentCodeinfoArray_; }
    QList<AxMenuItemView*> menuCells() const;
    bool bNewMsg() const { return bNewMsg_; }
    const QStringList& imageArray() const { return imageArray_; }
    // Rebuilds the tiles from "home_indexs" (after the home index setting changed it).
    void reloadExponents();
    // Stores the tiles' codes and order when the home index setting changed them.
    void saveExponents();

private:
    void customizeNavigationControls();
    void initControlsWithFrame();
    qreal initMainMenuWithOriginY(qreal y);
    void exponentInfoInit();
    void layoutSomeControls();
    void startWebAdvertisements();
    void downloadNextPicture();
    void updatePicture(AxNetEvent& event);
    void addImageView();
    axp::Rect adsFrame() const;
    void openComponent(const QString& name, const QVariant& params = QVariant());
    axp::View* loadMainColor(const char* colour, const QString& title, const axp::Rect& frame);
    void setContentHeight(qreal y);

    axp::ScrollView* pageScrollView_ = nullptr;
    QPointer<AxAdvertisementWidgets> adsView_;
    AxPageSwitchWidgets* exponentScorll_ = nullptr;
    axp::ScrollView* mainMenuScrollView_ = nullptr;
    AxMarqueeView* marqueeView_ = nullptr;
    AxSelfStockTableView* selfStockTableView_ = nullptr;
    axp::View* mySelfStockView_ = nullptr;
    AxAPNsView* APNsView_ = nullptr;
    axp::WebView* newsWebView_ = nullptr;
    axp::View* myNewsView_ = nullptr;
    QUrl urlString_;
    qreal webFrameHeight_ = 0;
    bool newsPending_ = false; // the pane's page is still to load when the pane shows
    void loadNewsWhenShown();
    QPointer<axp::Button> messageButton_;
    QList<AxHomeIndexEntry> exponentCodeinfoArray_;
    QStringList imageArray_;
    QList<axp::Image> downloaded_;
    std::unique_ptr<AxAdImageDownload> webSource_;
    QMap<int, axp::Image> webPictures_;
    QMap<int, QString> webLinks_;
    int advertisementImageCount_ = 0;
    int senderId_ = kPictureSenderId;
    bool bNewMsg_ = false;
    qreal scrollHeight_ = 0;
    qreal menuBottom_ = 0;
    QMetaObject::Connection iconConnection_;
};

} // namespace ax
