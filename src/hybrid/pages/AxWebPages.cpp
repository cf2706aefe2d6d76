#include "hybrid/pages/AxWebPages.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "hybrid/bridge/HybridStartPage.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

#include <QLoggingCategory>

namespace ax {

AX_REGISTER_FACTORY(AxWebPage, "createPage:", &AxWebPage::createPage);
AX_REGISTER_FACTORY(AxWebPage, "createTestPage:", &AxWebPage::createTestPage);
AX_REGISTER_FACTORY(AxWebInfoListPage, "createWebInfoListPage:", &AxWebInfoListPage::createWebInfoListPage);
AX_REGISTER_FACTORY(AxDunmereFeedbackPage, "createPage:", &AxDunmereFeedbackPage::createPage);
extern const bool kAxWebPagesRegistered = true;

namespace {
Q_LOGGING_CATEGORY(lcWeb, "ax.hybrid.web")

constexpr qreal kStatus = 20, kBar = 44, kMenu = 49, kButtons = 40;

// Web addresses and the package's own files load; nothing else does.
bool loadable(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    if (s == QLatin1String("http") || s == QLatin1String("https"))
        return true;
    if (url.toString() == QLatin1String("about:blank"))
        return true;
    return url.isLocalFile() && HybridStartPage::isLocalPage(url);
}

void openOnTop(const QString& name, const QVariant& params)
{
    if (QObject* page = AxComponentFactory::createAndRegComponent(name, params, name))
        AxViewController::sharedManager().addPageToTop(page);
}
} // namespace

// --- AxWebPage --------------------------------------------------------------------------

const char* const AxWebPage::kTestPageUrl = "https://www.example.com/";

QObject* AxWebPage::createPage(const QVariant& params)
{
    auto* page = new AxWebPage();
    const QVariantMap p = params.toMap();
    page->setPagePramas(p);
    page->setRequestURL(p.value(QStringLiteral("webUrl")).toString());
    return page;
}

QObject* AxWebPage::createTestPage(const QVariant&)
{
    auto* page = new AxWebPage();
    page->setPagePramas({});
    page->setRequestURL(QString::fromLatin1(kTestPageUrl));
    return page;
}

AxWebPage::AxWebPage() : AxViewPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()))
{
    const qreal W = width();
    const qreal screenH = axp::Screen::main().bounds().height();
    setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("appbackbg"), QStringLiteral("fc")));
    webView_ = new axp::WebView(axp::Rect(0, 0, W, screenH - kStatus - kBar - kButtons), this);
    webView_->setScalesPageToFit(true);
    webView_->setDelegate(this);
    const qreal bw = (W - 220) / 2;
    const qreal top = screenH - kStatus - kBar - 36;
    backBtn_ = new axp::Button(axp::ButtonType::System, axp::Rect(90, top, bw, 32), this);
    backBtn_->setTitle(QStringLiteral("后退"));
    backBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { back(); }, this);
    forwardBtn_ = new axp::Button(axp::ButtonType::System, axp::Rect(130 + bw, top, bw, 32), this);
    forwardBtn_->setTitle(QStringLiteral("前进"));
    forwardBtn_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { forward(); }, this);
}

AxWebPage::~AxWebPage()
{
    if (webView_)
        webView_->setDelegate(nullptr);
}

bool AxWebPage::respondsTo(AxSel sel) const { return axOverriddenOperation<AxWebPage>(sel) || AxViewPage::respondsTo(sel); }

void AxWebPage::setPagePramas(const QVariantMap& params)
{
    const auto flag = [&params](const char* key) { return params.value(QString::fromLatin1(key)).toBool(); };
    isHideNavigationStatus_ = flag("kAxEventParamHideNavigation");
    isShowMenuStatus_ = flag("kAxEventParamShowMenu");
    isSaveSessionId_ = flag("kAxEventParamIsSaveSessionId");
    const bool hideButtons = flag("kAxEventParamHideCustomBtns");
    if (hideButtons) {
        delete backBtn_;
        backBtn_ = nullptr;
        delete forwardBtn_;
        forwardBtn_ = nullptr;
    }
    qreal h = axp::Screen::main().bounds().height() - kStatus - kBar - kMenu - kButtons;
    if (isHideNavigationStatus_)
        h += kBar;
    if (!isShowMenuStatus_)
        h += kMenu;
    if (hideButtons)
        h += kButtons;
    webView_->setFrame(axp::Rect(0, 0, width(), h));
    navLeftBtnImageName_ = params.value(QStringLiteral("kAxEventParamNavLeftBtnImage")).toString();
    const QString title = params.value(QStringLiteral("kAxEventParamWebPageTitle")).toString();
    setTitle(title.isEmpty() ? QStringLiteral("广告") : title);
    if (isSaveSessionId_)
        webView_->setCookieObserver([](const QString& name, const QString& value, const QUrl&) {
            if (name == QLatin1String("JSESSIONID"))
                AxConfigration::sharedManager().setPWebViewSessionId(value);
        });
}

void AxWebPage::setRequestURL(const QString& url)
{
    if (url == requestURL_)
        return;
    requestURL_ = url;
    contentLoaded_ = false;
}

void AxWebPage::componentWillDisplay()
{
    if (contentLoaded_ || requestURL_.isEmpty())
        return;
    contentLoaded_ = true;
    webView_->loadAddress(requestURL_);
}

void AxWebPage::back() { webView_->goBack(); }
void AxWebPage::forward() { webView_->goForward(); }
void AxWebPage::backToPage() { AxViewController::sharedManager().back(); }

axp::NavigationItem* AxWebPage::navigationItem()
{
    axp::NavigationItem* item = AxViewPage::navigationItem();
    if (itemBuilt_)
        return item;
    itemBuilt_ = true;
    auto* button = new axp::Button(axp::ButtonType::Custom, axp::Rect(0, 0, 30, 30));
    button->setImage(AxConfigrationHelpers::getImgFile(navLeftBtnImageName_.isEmpty() ? QStringLiteral("top_icon_back")
                                                                                     : navLeftBtnImageName_),
                     axp::ControlStateNormal);
    button->addTarget(axp::ControlEventTouchDown, [this](axp::Control*) { backToPage(); }, this);
    item->setLeftBarButtonItem(axp::BarButtonItem::withCustomView(button));
    return item;
}

bool AxWebPage::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType)
{
    return loadable(url);
}

void AxWebPage::webViewDidStartLoad(axp::WebView*)
{
    if (!waitView_) {
        waitView_ = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::Gray, this);
        waitView_->setFrame(axp::Rect(0, 0, 100, 100));
    }
    waitView_->setCenter(webView_->center());
    waitView_->setHidden(false);
    bringSubviewToFront(waitView_);
    waitView_->startAnimating();
}

void AxWebPage::stopWaiting()
{
    if (!waitView_)
        return;
    waitView_->stopAnimating();
    waitView_->setHidden(true);
}

void AxWebPage::webViewDidFinishLoad(axp::WebView*) { stopWaiting(); }
void AxWebPage::webViewDidFailLoad(axp::WebView*) { stopWaiting(); }

// --- AxWebInfoListPage ------------------------------------------------------------------

const char* const AxWebInfoListPage::kBackMarkerUrl = "http://ax.back/";

QObject* AxWebInfoListPage::createWebInfoListPage(const QVariant& params)
{
    const QVariantMap p = params.toMap();
    return new AxWebInfoListPage(p.value(QStringLiteral("pageType")).toString(), p.value(QStringLiteral("url")).toString(),
                                 p.value(QStringLiteral("NavBgColor")).value<QColor>());
}

AxWebInfoListPage::AxWebInfoListPage(const QString& pageType, const QString& pageURL, const QColor& navBgColor)
    : AxViewPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize())), pageType_(pageType), pageURL_(pageURL),
      navBgColor_(navBgColor)
{
    const qreal W = width();
    const axp::Rect screen = axp::Screen::main().bounds();
    webView_ = new axp::WebView(axp::Rect(0, kBar, screen.width(), screen.height() - kStatus - kBar), this);
    webView_->setScalesPageToFit(true);
    webView_->setDelegate(this);
    titleBar_ = new axp::View(axp::Rect(0, 0, W, kBar), this);
    titleBar_->setBackgroundColor(AxConfigrationHelpers::uiColorOfCSS(QStringLiteral("navbarbg"), QStringLiteral("fc")));
    backImage_ = new axp::ImageView(axp::Rect(15, 9, 25, 25), titleBar_);
    backImage_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("top_icon_back")));
    backButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(5, 5, 45, 34), titleBar_);
    backButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { backClick(); }, this);
    const qreal tw = W * 100 / 320;
    titleLabel_ = new axp::Label(axp::Rect((W - tw) / 2, 0, tw, kBar), titleBar_);
    titleLabel_->setTextColor(Qt::white);
    titleLabel_->setFont(axp::Font::systemFont(20));
    titleLabel_->setTextAlignment(axp::TextAlignment::Center);
    titleLabel_->setText(QStringLiteral("详情"));
    if (!pageURL_.isEmpty())
        webView_->loadAddress(pageURL_);
}

AxWebInfoListPage::~AxWebInfoListPage()
{
    if (webView_)
        webView_->setDelegate(nullptr);
}

bool AxWebInfoListPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxWebInfoListPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxWebInfoListPage::hiddenMenuBarWithTitle(const QString& title, bool hidden)
{
    const axp::Size area = axp::Screen::main().pageSize();
    backImage_->setHidden(!hidden);
    backButton_->setHidden(!hidden);
    webView_->setFrame(axp::Rect(0, kBar, area.width(), area.height() - kBar - (hidden ? 0 : kMenu)));
    titleLabel_->setText(title);
    isHiddenBar_ = hidden;
    AxViewController::sharedManager().refreshDisplay();
}

void AxWebInfoListPage::componentDidDisplay()
{
    if (navBgColor_.isValid()) {
        // The bar and the status strip above it in one colour, the page's.
        titleBar_->setBackgroundColor(navBgColor_);
        if (axp::NavigationBar* bar = AxViewController::sharedManager().navigationBar())
            bar->setBarTintColor(navBgColor_);
        if (axp::View* strip = AxViewController::sharedManager().sysBarView())
            strip->setBackgroundColor(navBgColor_);
    }
    struct Row {
        const char* type;
        const char* title;
        bool hidden;
    };
    static const Row rows[] = {{"webZiXun", "资讯", false}, {"webF10", "F10", true},        {"webStock", "详情", true},
                               {"webDetail", "详情", true}, {"investorBook", "风险揭示书", true}};
    for (const Row& r : rows) {
        if (pageType_ == QLatin1String(r.type)) {
            hiddenMenuBarWithTitle(QString::fromUtf8(r.title), r.hidden);
            return;
        }
    }
    hiddenMenuBarWithTitle(titleLabel_->text(), false);
}

void AxWebInfoListPage::componentDidDisappear() { webView_->stopLoading(); }

void AxWebInfoListPage::backClick() { AxViewController::sharedManager().back(); }

bool AxWebInfoListPage::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType)
{
    const QString address = url.toString();
    if (address.startsWith(QLatin1String(kBackMarkerUrl))) {
        if (pageType_ == QLatin1String("webZiXun"))
            AxViewController::sharedManager().home();
        else if (pageType_ == QLatin1String("webF10") || pageType_ == QLatin1String("webStock"))
            AxViewController::sharedManager().willBack();
        return false;
    }
    if (pageType_ == QLatin1String("webZiXun") && !pageURL_.isEmpty() && !address.contains(pageURL_) &&
        address != QLatin1String("about:blank")) {
        if (!loadable(url) || url.isLocalFile())
            return false;
        const axp::NavigationBar* bar = AxViewController::sharedManager().navigationBar();
        openOnTop(QStringLiteral("webInfoListPage"),
                  QVariantMap{{QStringLiteral("url"), address},
                              {QStringLiteral("NavBgColor"), bar ? bar->barTintColor() : QColor()},
                              {QStringLiteral("pageType"), QStringLiteral("webDetail")}});
        return false;
    }
    return loadable(url);
}

// --- AxDunmereFeedbackPage ----------------------------------------------------------------

QObject* AxDunmereFeedbackPage::createPage(const QVariant&)
{
    auto* page = new AxDunmereFeedbackPage();
    page->setTitle(QStringLiteral("评价反馈"));
    return page;
}

AxDunmereFeedbackPage::AxDunmereFeedbackPage() : AxViewPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()))
{
    setMenuStatus(2);
    webView_ = new axp::WebView(axp::Rect(0, 0, width(), height()), this);
    webView_->setScalesPageToFit(true);
    webView_->setDelegate(this);
    const QString address = configText("web_evaluation_url");
    if (!address.trimmed().isEmpty())
        webView_->loadAddress(address);
}

bool AxDunmereFeedbackPage::respondsTo(AxSel sel) const
{
    return axOverriddenOperation<AxDunmereFeedbackPage>(sel) || AxViewPage::respondsTo(sel);
}

void AxDunmereFeedbackPage::adjustForContentSize(const axp::Size& size)
{
    webView_->setFrame(axp::Rect(0, 0, size.width(), size.height()));
}

bool AxDunmereFeedbackPage::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType)
{
    return loadable(url);
}

// --- AxPreviewWidget ------------------------------------------------------------------------

AxPreviewWidget::AxPreviewWidget(const axp::Rect& frame, const QString& address) : axp::View(frame)
{
    webView_ = new axp::WebView(axp::Rect(0, 0, frame.width(), frame.height()), this);
    webView_->setScalesPageToFit(true);
    webView_->setDelegate(this);
    closeButton_ = new axp::Button(axp::ButtonType::Custom, axp::Rect(frame.width() - 54, frame.height() - 54, 44, 44), webView_);
    closeButton_->setImage(AxConfigrationHelpers::getImgFile(QStringLiteral("cancel_action")), axp::ControlStateNormal);
    closeButton_->setBackgroundColor(QColor(0xd3, 0xd3, 0xd3));
    closeButton_->setAlpha(0.5);
    closeButton_->setCornerRadius(22);
    closeButton_->addTarget(axp::ControlEventTouchUpInside, [this](axp::Control*) { dismissView(); }, this);
    indicator_ = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::Gray, this);
    indicator_->setFrame(axp::Rect((frame.width() - 20) / 2, (frame.height() - 20) / 2, 20, 20));
    webView_->loadAddress(QString::fromLatin1(QUrl::toPercentEncoding(address, "/:?&=#%+;,@!$'()*~[]")));
}

void AxPreviewWidget::dismissView()
{
    const qreal bottom = axp::Screen::main().bounds().height();
    axp::ViewAnimation::animate(
        0.2, [this, bottom] { setFrame(axp::Rect(frame().x(), bottom, frame().width(), frame().height())); },
        [this](bool) {
            removeFromSuperview();
            deleteLater();
        },
        this);
}

bool AxPreviewWidget::webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType)
{
    return loadable(url);
}

void AxPreviewWidget::webViewDidStartLoad(axp::WebView*) { indicator_->startAnimating(); }
void AxPreviewWidget::webViewDidFinishLoad(axp::WebView*) { indicator_->stopAnimating(); }

void AxPreviewWidget::webViewDidFailLoad(axp::WebView*)
{
    indicator_->stopAnimating();
    qCWarning(lcWeb) << "preview failed to load" << webView_->url().toString(QUrl::RemoveQuery);
}

} // namespace ax
