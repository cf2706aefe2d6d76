#pragma once
// Web content without the script bridge:
//   AxWebPage ("webpage"): a browser page on one address with back/forward buttons,
//     optionally keeping the site's "JSESSIONID" as the application's web session id;
//   AxWebInfoListPage ("webInfoListPage"): a web page with its own title bar for the
//     information columns, F10, stock news, news details and the risk disclosure;
//   AxDunmereFeedbackPage ("DunmereFeedbackPage"): the configured feedback site;
//   AxPreviewWidget: a full-size web preview over another view with a round close
//     button.
// Only web addresses (http, https) and the package's own files load; other schemes are
// refused before they start.
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"

#include <memory>

namespace ax {

class AxStockBasicInfo;

class AxWebPage : public AxViewPage, public axp::WebViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    static QObject* createTestPage(const QVariant& params);
    AxWebPage();
    ~AxWebPage() override;

    void setPagePramas(const QVariantMap& params);
    void setRequestURL(const QString& url);
    const QString& requestURL() const { return requestURL_; }
    bool contentLoaded() const { return contentLoaded_; }
    bool respondsTo(AxSel sel) const override;
    void componentWillDisplay() override;
    void back();
    void forward();
    void backToPage();
    axp::NavigationItem* navigationItem() override;
    int navigationStatus() const override { return isHideNavigationStatus_ ? 1 : 3; }
    int menuStatus() const override { return isShowMenuStatus_ ? 0 : 2; }
    std::optional<int> pageCacheType() const override { return 1; }

    axp::WebView* webView() const { return webView_; }
    axp::Button* backButton() const { return backBtn_; }
    axp::Button* forwardButton() const { return forwardBtn_; }
    axp::ActivityIndicatorView* waitView() const { return waitView_; }

    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType) override;
    void webViewDidStartLoad(axp::WebView*) override;
    void webViewDidFinishLoad(axp::WebView*) override;
    void webViewDidFailLoad(axp::WebView*) override;

    static const char* const kTestPageUrl;

private:
    void stopWaiting();

    axp::WebView* webView_ = nullptr;
    axp::Button* backBtn_ = nullptr;
    axp::Button* forwardBtn_ = nullptr;
    axp::ActivityIndicatorView* waitView_ = nullptr;
    QString requestURL_;
    bool contentLoaded_ = false;
    bool isHideNavigationStatus_ = false;
    bool isShowMenuStatus_ = false;
    bool isSaveSessionId_ = false;
    QString navLeftBtnImageName_;
    bool itemBuilt_ = false;
};

class AxWebInfoListPage : public AxViewPage, public axp::WebViewDelegate {
    Q_OBJECT
public:
    static QObject* createWebInfoListPage(const QVariant& params);
    AxWebInfoListPage(const QString& pageType, const QString& pageURL, const QColor& navBgColor);
    ~AxWebInfoListPage() override;

    void hiddenMenuBarWithTitle(const QString& title, bool hidden);
    void backClick();
    bool respondsTo(AxSel sel) const override;
    void componentDidDisplay() override;
    void componentDidDisappear() override;
    int navigationStatus() const override { return 1; }
    int menuStatus() const override { return isHiddenBar_ ? 2 : 0; }

    const QString& pageType() const { return pageType_; }
    const QString& pageURL() const { return pageURL_; }
    axp::WebView* webView() const { return webView_; }
    axp::Label* titleLabel() const { return titleLabel_; }
    axp::Button* backButton() const { return backButton_; }
    axp::View* titleBar() const { return titleBar_; }

    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType) override;

    // The address the web pages go to when they want to leave.
    static const char* const kBackMarkerUrl;

private:
    QString pageType_;
    QString pageURL_;
    QColor navBgColor_;
    axp::WebView* webView_ = nullptr;
    axp::View* titleBar_ = nullptr;
    axp::ImageView* backImage_ = nullptr;
    axp::Button* backButton_ = nullptr;
    axp::Label* titleLabel_ = nullptr;
    bool isHiddenBar_ = false;
};

class AxDunmereFeedbackPage : public AxViewPage, public axp::WebViewDelegate {
    Q_OBJECT
public:
    static QObject* createPage(const QVariant& params);
    AxDunmereFeedbackPage();
    void adjustForContentSize(const axp::Size& size) override;
    bool respondsTo(AxSel sel) const override;
    int navigationStatus() const override { return 0; }
    int menuStatus() const override { return 2; }
    axp::WebView* webView() const { return webView_; }
    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType) override;

private:
    axp::WebView* webView_ = nullptr;
};

class AxPreviewWidget : public axp::View, public axp::WebViewDelegate {
    Q_OBJECT
public:
    AxPreviewWidget(const axp::Rect& frame, const QString& urlString);
    void dismissView();
    axp::WebView* webView() const { return webView_; }
    axp::Button* closeButton() const { return closeButton_; }
    QString urlString;

    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType) override;
    void webViewDidStartLoad(axp::WebView*) override;
    void webViewDidFinishLoad(axp::WebView*) override;
    void webViewDidFailLoad(axp::WebView*) override;

private:
    axp::WebView* webView_ = nullptr;
    axp::Button* closeButton_ = nullptr;
    axp::ActivityIndicatorView* indicator_ = nullptr;
};

} // namespace ax
