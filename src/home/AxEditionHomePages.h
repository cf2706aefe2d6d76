#pragma once
// The smaller edition homes of src/home:
// - AxHomePageForKOVA ("homepageforkova", show_type_home 3 or the edition "ulmbweb"): one
//   full-page web view of the setting "web_url_home", a remote page when it begins with
//   "http://", else a page of the package's web folder; loaded once, at the first display
//   after the address was set.
// - AxHomePageForZORT ("homepageforzort", chosen by no edition): the carousel above a fund
//   recommendation panel, with settings and search buttons.
// - AxHomePageForDunm ("homepagefordunm", chosen by no edition): the carousel, three tabs
//   of plain coloured panels and the news marquee; it shows a fixed announcement each
//   time it is built.
#include "MainFrame/framework/AxViewPage.h"
#include "home/AxAdvertisementWidgets.h"
#include "home/AxHomeMenuItems.h"
#include "info/centre/AxMarqueeView.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/WebView.h"
#include "widgets/segment/AxSegmentViews.h"

#include <QPointer>
#include <QUrl>
#include "trade/otc/mall/AxFundRecommendItem.h"

namespace ax {

class AxHomePageForKOVA : public AxViewPage, public axp::WebViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxHomePageForKOVA(const axp::Rect& frame);
    ~AxHomePageForKOVA() override;

    // What a requestURL loads: an "http://" address as it stands; any other text is a
    // path of the package's web folder ("./a.html", "a.html" and "www/a.html" are all
    // "<package>/www/a.html"); nothing for an empty text.
    static QUrl contentUrl(const QString& requestURL);

    void setRequestURL(const QString& url);
    const QString& requestURL() const { return requestURL_; }
    bool contentLoaded() const { return contentLoaded_; }
    axp::WebView* webView() const { return webView_; }

    bool respondsTo(AxSel sel) const override;
    void componentWillDisplay() override;

    void webViewDidStartLoad(axp::WebView* view) override;
    void webViewDidFinishLoad(axp::WebView* view) override;
    void webViewDidFailLoad(axp::WebView* view) override;

private:
    void stopIndicator();
    axp::WebView* webView_ = nullptr;
    QPointer<axp::ActivityIndicatorView> indicator_;
    QString requestURL_;
    bool contentLoaded_ = false;
};

class AxHomePageForZORT : public AxViewPage {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& param);
    explicit AxHomePageForZORT(const axp::Rect& frame);

    void navSetting();
    void navSearch();
    AxAdvertisementWidgets* adsView() const { return adsView_; }
    AxFundRecommendItem* fundItem() const { return fundItem_; }

private:
    void generateNavigation();
    axp::ScrollView* scrollView_ = nullptr;
    AxAdvertisementWidgets* adsView_ = nullptr;
    AxFundRecommendItem* fundItem_ = nullptr;
};

class AxHomePageForDunm : public AxViewPage, public AxSimpleSegmentDelegate, public AxMarqueeViewDelegate {
    Q_OBJECT
public:
    static constexpr int kMarqueeSenderId = 100;
    static QObject* createPage(const QVariant& param);
    explicit AxHomePageForDunm(const axp::Rect& frame);
    ~AxHomePageForDunm() override;

    void setFrame(const axp::Rect& frame) override;
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void sendRequest() override;
    bool onNetResponse(AxNetEvent& event) override;
    void sendInfoRequest();
    void segmentChangedFromTo(axp::View* segment, std::int64_t from, std::int64_t to) override;
    void marqueeDidSelectWithItem(AxMarqueeView* marquee, const QVariant& item) override;
    void onMarqueeViewButtonClicked(AxMarqueeView* marquee) override;
    void OnButtonSearchClick();
    void OnButtonSettingClick();

    AxSimpleSegmentView* segment() const { return segment_; }
    AxMarqueeView* marqueeView() const { return marqueeView_; }
    AxAdvertisementWidgets* adsView() const { return adsView_; }
    QList<axp::View*> panels() const { return {stockView_, hotInfoView_, dunmInfoView_}; }
    std::int64_t currentIndex() const { return currentIndex_; }

private:
    AxMarqueeView* marqueeView_ = nullptr;
    AxAdvertisementWidgets* adsView_ = nullptr;
    AxSimpleSegmentView* segment_ = nullptr;
    axp::View* stockView_ = nullptr;
    axp::View* hotInfoView_ = nullptr;
    axp::View* dunmInfoView_ = nullptr;
    QStringList tabsItemArray_;
    std::int64_t currentIndex_ = 0;
};

// Shared by the marquee homes: the strip at (0, y, width, 27) with its background and
// two roll views, and the title request of the setting "marquee" (default column
// `defaultServiceNo`, 5 titles).
AxMarqueeView* makeHomeMarquee(const axp::Rect& frame, AxViewPage* page, AxMarqueeViewDelegate* delegate);
void sendHomeMarqueeRequest(AxViewPage* page, int senderId, const QString& defaultServiceNo);

} // namespace ax
