#include "platform/ui/WebView.h"

#include "platform/Http.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QNetworkCookie>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QWebChannel>
#include <QWebEngineCertificateError>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

namespace axp {

namespace {
QList<QByteArray>& navigationSchemes()
{
    static QList<QByteArray> schemes{QByteArrayLiteral("axpage"), QByteArrayLiteral("objc"), QByteArrayLiteral("tel")};
    return schemes;
}

bool isNavigationScheme(const QUrl& url) { return navigationSchemes().contains(url.scheme().toLower().toLatin1()); }

// A request of one of those schemes that got past the navigation decision still loads
// nothing. It is aborted, not refused: an aborted navigation leaves the document where
// it is, a refused one would replace it by an error page.
class RefusingSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestAborted); }
};

// The engine takes schemes only before it starts; once, before the first page.
void registerNavigationSchemes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const QByteArray& name : navigationSchemes()) {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    auto* handler = new RefusingSchemeHandler(QWebEngineProfile::defaultProfile());
    for (const QByteArray& name : navigationSchemes())
        QWebEngineProfile::defaultProfile()->installUrlSchemeHandler(name, handler);
}

void installUserScript(QWebEnginePage* page, const QString& name, const QString& source)
{
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(source);
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    page->scripts().insert(script);
}
} // namespace

const QString WebView::kLoadFailedText = QStringLiteral("网页加载失败，请检查网络后重试");
const QString WebView::kNotWebAddressText = QStringLiteral("该地址不是网页地址，不能打开");

class WebView::Page final : public QWebEnginePage {
public:
    // A child of the engine's view: deleted with it, never before it.
    Page(WebView* owner) : QWebEnginePage(owner->engine_), owner_(owner) {}
    void detach() { owner_ = nullptr; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        if (!owner_)
            return false;
        // Decided once the engine names who started it (RequestInterceptor); it loads nothing.
        if (owner_->appLinksWithInitiator_ && isNavigationScheme(url) && WebView::isWebAddress(this->url()))
            return true;
        WebViewNavigationType t = WebViewNavigationType::Other;
        switch (type) {
        case NavigationTypeLinkClicked: t = WebViewNavigationType::LinkClicked; break;
        case NavigationTypeFormSubmitted: t = WebViewNavigationType::FormSubmitted; break;
        case NavigationTypeBackForward: t = WebViewNavigationType::BackForward; break;
        case NavigationTypeReload: t = WebViewNavigationType::Reload; break;
        default: break;
        }
        QPointer<WebView> owner(owner_);
        owner_->decidingRedirect_ = type == NavigationTypeRedirect;
        const bool loads = owner_->decideNavigation(url, t);
        if (owner)
            owner->decidingRedirect_ = false;
        return loads;
    }

private:
    WebView* owner_;
};

// Sees every request of the page before it goes: a file: request is served only inside
// the main document's own folder (setLocalFolders), and a navigation of the main frame to
// one of the application's schemes is the moment its initiator is known. Qt calls it on
// the main thread.
class WebView::RequestInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    RequestInterceptor(WebView* owner, QObject* parent) : QWebEngineUrlRequestInterceptor(parent), owner_(owner) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const QUrl url = info.requestUrl();
        if (url.isLocalFile() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
            const QStringList folders = owner_->localFolders_ ? owner_->localFolders_() : QStringList();
            // A document of the main frame is the main document itself (the engine names the
            // one it replaces as the first party of a move back).
            const bool main = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
            if (!WebView::isInsideSameFolder(url, main ? url : info.firstPartyUrl(), folders))
                info.block(true);
            return;
        }
        if (!owner_->appLinksWithInitiator_ || info.resourceType() != QWebEngineUrlRequestInfo::ResourceTypeMainFrame ||
            !isNavigationScheme(url))
            return;
        WebViewNavigationType t = WebViewNavigationType::Other;
        switch (info.navigationType()) {
        case QWebEngineUrlRequestInfo::NavigationTypeLink: t = WebViewNavigationType::LinkClicked; break;
        case QWebEngineUrlRequestInfo::NavigationTypeFormSubmitted: t = WebViewNavigationType::FormSubmitted; break;
        case QWebEngineUrlRequestInfo::NavigationTypeBackForward: t = WebViewNavigationType::BackForward; break;
        case QWebEngineUrlRequestInfo::NavigationTypeReload: t = WebViewNavigationType::Reload; break;
        default: break;
        }
        // The request itself is aborted by the scheme's handler; the delegate hears of it
        // once the engine's call has returned.
        const QUrl initiator = info.initiator();
        QPointer<WebView> owner(owner_);
        QMetaObject::invokeMethod(owner_, [owner, url, initiator, t] {
            if (owner)
                owner->decideAppLink(url, initiator, t);
        }, Qt::QueuedConnection);
    }

private:
    WebView* owner_;
};

namespace {
// The canonical path of an existing file or folder; empty when there is none.
QString canonical(const QString& path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

bool isUnder(const QString& path, const QString& folder)
{
    return !path.isEmpty() && !folder.isEmpty() && path.startsWith(folder + QLatin1Char('/'));
}
} // namespace

bool WebView::isInsideSameFolder(const QUrl& file, const QUrl& mainDocument, const QStringList& folders)
{
    if (!file.isLocalFile() || !mainDocument.isLocalFile())
        return false;
    // Links and ".." resolved: a name that leads out is outside.
    const QString target = canonical(file.toLocalFile());
    const QString document = canonical(mainDocument.toLocalFile());
    for (const QString& f : folders) {
        const QString folder = canonical(f);
        if (isUnder(document, folder))
            return isUnder(target, folder);
    }
    return false;
}

WebView::WebView(const Rect& frame, View* superview) : View(frame, superview) { setBackgroundColor(Qt::white); }

namespace {
// True when GL on this display is a software rasteriser (no GPU): composing the whole window
// there costs a frame's worth of processor work at each frame.
bool glIsSoftware()
{
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!surface.isValid() || !context.create() || !context.makeCurrent(&surface))
        return false;
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    const QByteArray renderer = QByteArray(name ? name : "").toLower();
    context.doneCurrent();
    return renderer.contains("llvmpipe") || renderer.contains("softpipe") || renderer.contains("software");
}
} // namespace

void WebView::prepareWindow(View* window)
{
    if (!window || window->isVisible() || window->findChild<QQuickWidget*>(QStringLiteral("webViewComposition")))
        return;
    // Without a GPU the engine's pages are drawn by the quick widgets' software renderer
    // into the window's own store, like every other view: the window needs no composition
    // and is never made anew for them. A renderer named in the environment wins.
    static const bool software = [] {
        if (QQuickWindow::graphicsApi() == QSGRendererInterface::Software)
            return true;
        if (QGuiApplication::platformName() != QLatin1String("xcb") || qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
            qEnvironmentVariableIsSet("QSG_RHI_BACKEND") || !glIsSoftware())
            return false;
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        return true;
    }();
    if (software)
        return;
    // Otherwise they are drawn by quick widgets through the GPU: a hidden one in the
    // window from before its first showing on makes the toolkit compose the window for them.
    auto* probe = new QQuickWidget(window);
    probe->setObjectName(QStringLiteral("webViewComposition"));
    probe->setGeometry(0, 0, 0, 0);
    probe->hide();
}

WebView::~WebView()
{
    if (!engine_)
        return;
    // The engine's view and its page go while this view is still whole: Qt would delete
    // them only after this class is gone, and the page's signals and navigation requests
    // of that moment would reach a half-destroyed owner.
    auto* page = static_cast<Page*>(engine_->page());
    page->detach();
    page->setWebChannel(nullptr);
    page->disconnect(this);
    engine_->disconnect(this);
    delete engine_;
    engine_ = nullptr;
}

void WebView::ensureEngine()
{
    if (engine_)
        return;
    // Chromium refuses to run as root with its sandbox on.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS") && ::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    registerNavigationSchemes();
    engine_ = new QWebEngineView(this);
    auto* page = new Page(this);
    // A failed load shows this view's own text, not the engine's (English) error page.
    page->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    page->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    // A phone's web view scrolls under the finger and draws no desktop scroll bar.
    page->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    engine_->setPage(page);
    page->setUrlRequestInterceptor(new RequestInterceptor(this, page));
    for (const auto& [name, source] : userScripts_)
        installUserScript(page, name, source);
    if (!scriptObjects_.isEmpty()) {
        channel_ = new QWebChannel(engine_);
        for (const auto& [id, object] : scriptObjects_)
            channel_->registerObject(id, object);
        page->setWebChannel(channel_);
    }
    if (cookieObserver_)
        watchCookies();
    engine_->setGeometry(0, 0, int(width()), int(height()));
    engine_->show();
    // The system refused the chain: only the view's own roots may still vouch for it.
    connect(page, &QWebEnginePage::certificateError, this, [this](const QWebEngineCertificateError& e) {
        QWebEngineCertificateError error = e;
        if (!trustedRoots_.isEmpty() && Http::chainTrusted(error.certificateChain(), trustedRoots_, error.url().host()))
            error.acceptCertificate();
        else
            error.rejectCertificate();
    });
    connect(page, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& i) { loadingChanged(i); });
    // The engine reports the content size in device pixels. Taken as points on a screen
    // of scale 2, a view that grows to its content would double its content at every
    // report: the page, and the engine's surfaces with it, grew until the engine failed.
    connect(page, &QWebEnginePage::contentsSizeChanged, this, [this](const QSizeF& s) {
        const qreal ratio = engine_->devicePixelRatioF() > 0 ? engine_->devicePixelRatioF() : 1;
        setContentSize(Size(s.width() / ratio, s.height() / ratio));
    });
}


void WebView::watchCookies()
{
    QWebEngineCookieStore* store = engine_->page()->profile()->cookieStore();
    connect(store, &QWebEngineCookieStore::cookieAdded, this, [this](const QNetworkCookie& c) {
        if (!cookieObserver_)
            return;
        QUrl origin;
        origin.setScheme(QStringLiteral("http"));
        origin.setHost(c.domain().startsWith(QLatin1Char('.')) ? c.domain().mid(1) : c.domain());
        origin.setPath(c.path());
        cookieObserver_(QString::fromUtf8(c.name()), QString::fromUtf8(c.value()), origin);
    });
}

void WebView::loadingChanged(const QWebEngineLoadingInfo& info)
{
    auto* d = delegate_.get();
    // A link of the application's own schemes was refused or aborted before it loaded:
    // its start and end are no load of the page's.
    if (isNavigationScheme(info.url())) {
        // A page that sends such a link while it loads (from its load handler) ends the
        // engine's report of its own load with that link's end: its document is there
        // and running, so that is the end of the page's load.
        if ((info.status() == QWebEngineLoadingInfo::LoadStoppedStatus || info.status() == QWebEngineLoadingInfo::LoadFailedStatus) &&
            loading_) {
            loading_ = false;
            if (d)
                d->webViewDidFinishLoad(this);
        }
        return;
    }
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        loading_ = true;
        showLoadError(false);
        if (d)
            d->webViewDidStartLoad(this);
        return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        loading_ = false;
        if (d)
            d->webViewDidFinishLoad(this);
        return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        loading_ = false;
        showLoadError(true);
        if (d)
            d->webViewDidFailLoad(this);
        return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        loading_ = false;
        if (d)
            d->webViewDidFailLoad(this);
        return;
    }
}

void WebView::showLoadError(bool shown, const QString& message)
{
    if (!shown) {
        if (errorView_)
            errorView_->setHidden(true);
        return;
    }
    if (!errorView_) {
        errorView_ = new View(Rect(0, 0, width(), height()), this);
        errorView_->setBackgroundColor(Qt::white);
        errorLabel_ = new Label(Rect(0, 0, width(), 40), errorView_);
        errorLabel_->setTextColor(QColor(0x9b, 0x9b, 0x9c));
        errorLabel_->setFont(Font::systemFont(14));
        errorLabel_->setTextAlignment(TextAlignment::Center);
        errorLabel_->setAutoresizingMask(AutoresizingFlexibleWidth);
    }
    errorLabel_->setText(message);
    errorView_->setFrame(Rect(0, 0, width(), height()));
    errorView_->setHidden(false);
    bringSubviewToFront(errorView_);
}

QString WebView::errorText() const { return errorView_ && !errorView_->isHidden() ? errorLabel_->text() : QString(); }

bool WebView::isWebAddress(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (s == QLatin1String("http") || s == QLatin1String("https"));
}

bool WebView::loadAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!isWebAddress(url)) {
        // Nothing of it reaches the engine.
        if (engine_)
            engine_->stop();
        loading_ = false;
        showLoadError(true, kNotWebAddressText);
        // To its delegate it is a load that failed: nothing of it showed.
        if (auto* d = delegate_.get())
            d->webViewDidFailLoad(this);
        return false;
    }
    loadRequest(url);
    return true;
}

void WebView::loadRequest(const QUrl& url)
{
    url_ = url;
    ensureEngine();
    engine_->load(url);
}

void WebView::stopLoading()
{
    if (engine_)
        engine_->stop();
    loading_ = false;
}

bool WebView::decideNavigation(const QUrl& url, WebViewNavigationType type)
{
    auto* d = delegate_.get();
    return !d || d->webViewShouldStartLoadWithRequest(this, url, type);
}

void WebView::decideAppLink(const QUrl& url, const QUrl& initiator, WebViewNavigationType type)
{
    auto* d = delegate_.get();
    if (!d)
        return;
    appLinkInitiator_ = initiator;
    QPointer<WebView> self(this);
    d->webViewShouldStartLoadWithRequest(this, url, type);
    if (self)
        appLinkInitiator_.reset();
}

void WebView::setContentSize(const Size& s)
{
    if (s == contentSize_)
        return;
    contentSize_ = s;
    if (auto* d = delegate_.get())
        d->webViewContentSizeChanged(this, s);
}

void WebView::setFrame(const Rect& frame)
{
    View::setFrame(frame);
    if (engine_)
        engine_->setGeometry(0, 0, int(frame.width()), int(frame.height()));
    if (errorView_)
        errorView_->setFrame(Rect(0, 0, frame.width(), frame.height()));
}

void WebView::addNavigationScheme(const QByteArray& scheme)
{
    if (!navigationSchemes().contains(scheme))
        navigationSchemes().append(scheme);
}

QString WebView::navigationText(const QUrl& url)
{
    if (url.isValid())
        return url.toString(QUrl::FullyEncoded);
    const QString error = url.errorString();
    static const QLatin1String kSource("source was \"");
    const qsizetype from = error.indexOf(kSource);
    if (from < 0)
        return {};
    const qsizetype start = from + kSource.size();
    const qsizetype end = error.indexOf(QLatin1String("\"; scheme = "), start);
    return end < 0 ? QString() : error.mid(start, end - start);
}

bool WebView::canGoBack() const { return engine_ && engine_->history()->canGoBack(); }
bool WebView::canGoForward() const { return engine_ && engine_->history()->canGoForward(); }

void WebView::goBack()
{
    if (engine_)
        engine_->back();
}

void WebView::goForward()
{
    if (engine_)
        engine_->forward();
}

void WebView::reload()
{
    if (engine_)
        engine_->reload();
}

QUrl WebView::currentUrl() const { return engine_ ? engine_->page()->url() : url_; }

void WebView::evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!engine_)
        return;
    if (!done) {
        engine_->page()->runJavaScript(script);
        return;
    }
    // The page outlives this call; the view may not.
    QPointer<WebView> self(this);
    engine_->page()->runJavaScript(script, [self, done = std::move(done)](const QVariant& result) {
        if (self)
            done(result);
    });
}

void WebView::addUserScript(const QString& name, const QString& source)
{
    userScripts_.append({name, source});
    if (engine_)
        installUserScript(engine_->page(), name, source);
}

void WebView::addScriptObject(const QString& id, QObject* object)
{
    scriptObjects_.append({id, object});
    if (!engine_)
        return;
    if (!channel_) {
        channel_ = new QWebChannel(engine_);
        engine_->page()->setWebChannel(channel_);
    }
    channel_->registerObject(id, object);
}

void WebView::removeScriptObject(QObject* object)
{
    scriptObjects_.removeIf([object](const auto& e) { return e.second == object; });
    if (channel_)
        channel_->deregisterObject(object);
}

void WebView::fireDocumentEvent(const QString& name)
{
    // The name is ours (a fixed word), quoted as a script string all the same.
    QString quoted = name;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('\''), QLatin1String("\\'"));
    evaluateJavaScript(QStringLiteral("document.dispatchEvent(new Event('%1'));").arg(quoted));
}

void WebView::deleteAllCookies()
{
    ensureEngine();
    engine_->page()->profile()->cookieStore()->deleteAllCookies();
}

void WebView::clearCache()
{
    ensureEngine();
    engine_->page()->profile()->clearHttpCache();
}

void WebView::setCookieObserver(std::function<void(const QString&, const QString&, const QUrl&)> observer)
{
    const bool first = !cookieObserver_;
    cookieObserver_ = std::move(observer);
    if (engine_ && first && cookieObserver_)
        watchCookies();
}

} // namespace axp
