// Qt WebEngine behind the web views (see platform/ui/WebEngine.h): loaded by the process
// with its first web page (or, drawing through the GPU, its first window).
#include "platform/ui/WebEngine.h"

#include <QCoreApplication>
#include <QFile>
#include <QOpenGLContext>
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
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace axp {

namespace {

// A request of one of the application's schemes that got past the navigation decision
// still loads nothing. It is aborted, not refused: an aborted navigation leaves the
// document where it is, a refused one would replace it by an error page.
class RefusingSchemeHandler final : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob* job) override { job->fail(QWebEngineUrlRequestJob::RequestAborted); }
};

// The engine takes schemes only before it starts; once, before the first page.
void registerSchemes(const QList<QByteArray>& schemes)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    for (const QByteArray& name : schemes) {
        QWebEngineUrlScheme scheme(name);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        scheme.setFlags(QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(scheme);
    }
    auto* handler = new RefusingSchemeHandler(QWebEngineProfile::defaultProfile());
    for (const QByteArray& name : schemes)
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

// The web channel's client ("QWebChannel"), a resource of Qt WebChannel's library, which this
// module brings: read here, since the process maps that library only with this module. It
// runs before the page's other scripts, which may use it as the document is made.
void installChannelScript(QWebEnginePage* page)
{
    QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("the web channel's script is missing: the page's scripts reach no object");
        return;
    }
    const QList<QWebEngineScript> others = page->scripts().toList();
    page->scripts().clear();
    installUserScript(page, QStringLiteral("qwebchannel"), QString::fromUtf8(file.readAll()));
    page->scripts().insert(others);
}

WebViewNavigationType typeOf(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked: return WebViewNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted: return WebViewNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward: return WebViewNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload: return WebViewNavigationType::Reload;
    default: return WebViewNavigationType::Other;
    }
}

WebViewNavigationType typeOf(QWebEngineUrlRequestInfo::NavigationType type)
{
    switch (type) {
    case QWebEngineUrlRequestInfo::NavigationTypeLink: return WebViewNavigationType::LinkClicked;
    case QWebEngineUrlRequestInfo::NavigationTypeFormSubmitted: return WebViewNavigationType::FormSubmitted;
    case QWebEngineUrlRequestInfo::NavigationTypeBackForward: return WebViewNavigationType::BackForward;
    case QWebEngineUrlRequestInfo::NavigationTypeReload: return WebViewNavigationType::Reload;
    default: return WebViewNavigationType::Other;
    }
}

class Page final : public QWebEnginePage {
public:
    // A child of the engine's view: deleted with it, never before it.
    Page(QWebEngineView* view, WebEngineClient* client) : QWebEnginePage(view), client_(client) {}
    void detach() { client_ = nullptr; }
    WebEngineClient* client() const { return client_; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        if (!client_)
            return false;
        return client_->engineNavigation(url, typeOf(type), type == NavigationTypeRedirect, this->url());
    }

private:
    WebEngineClient* client_;
};

// Sees every request of the page before it goes (Qt calls it on the main thread).
class RequestInterceptor final : public QWebEngineUrlRequestInterceptor {
public:
    RequestInterceptor(Page* page) : QWebEngineUrlRequestInterceptor(page), page_(page) {}

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        WebEngineClient* client = page_->client();
        const QUrl url = info.requestUrl();
        const bool main = info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
        if (url.isLocalFile() || url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0) {
            // A document of the main frame is the main document itself (the engine names the
            // one it replaces as the first party of a move back).
            if (!client || !client->engineServesFile(url, main ? url : info.firstPartyUrl()))
                info.block(true);
            return;
        }
        if (client)
            client->engineRequest(url, info.initiator(), typeOf(info.navigationType()), main);
    }

private:
    Page* page_;
};

class QtWebEngine final : public WebEngine {
public:
    QtWebEngine(QWidget* parent, WebEngineClient* client)
    {
        view_ = new QWebEngineView(parent);
        page_ = new Page(view_, client);
        // A failed load shows the web view's own text, not the engine's (English) error page.
        page_->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
        page_->settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
        // A phone's web view scrolls under the finger and draws no desktop scroll bar.
        page_->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        view_->setPage(page_);
        page_->setUrlRequestInterceptor(new RequestInterceptor(page_));
        QObject::connect(page_, &QWebEnginePage::certificateError, page_, [this](const QWebEngineCertificateError& e) {
            QWebEngineCertificateError error = e;
            if (page_->client() && page_->client()->engineTrusts(error.certificateChain(), error.url().host()))
                error.acceptCertificate();
            else
                error.rejectCertificate();
        });
        QObject::connect(page_, &QWebEnginePage::loadingChanged, page_, [this](const QWebEngineLoadingInfo& i) {
            WebEngineClient* c = page_->client();
            if (!c)
                return;
            switch (i.status()) {
            case QWebEngineLoadingInfo::LoadStartedStatus: c->engineLoad(WebEngineClient::Load::Started, i.url()); break;
            case QWebEngineLoadingInfo::LoadSucceededStatus: c->engineLoad(WebEngineClient::Load::Succeeded, i.url()); break;
            case QWebEngineLoadingInfo::LoadFailedStatus: c->engineLoad(WebEngineClient::Load::Failed, i.url()); break;
            case QWebEngineLoadingInfo::LoadStoppedStatus: c->engineLoad(WebEngineClient::Load::Stopped, i.url()); break;
            }
        });
        // The channel follows the main document: the address changes as a document commits
        // (before the new document's scripts run), and a load that ends may leave another
        // document than the one it started for.
        QObject::connect(page_, &QWebEnginePage::urlChanged, page_, [this](const QUrl& url) { offerChannel(url); });
        QObject::connect(page_, &QWebEnginePage::loadFinished, page_, [this](bool) { offerChannel(page_->url()); });
        // The engine reports the content size in device pixels. Taken as points on a screen
        // of scale 2, a view that grows to its content would double its content at every
        // report: the page, and the engine's surfaces with it, grew until the engine failed.
        QObject::connect(page_, &QWebEnginePage::contentsSizeChanged, page_, [this](const QSizeF& s) {
            const qreal ratio = view_->devicePixelRatioF() > 0 ? view_->devicePixelRatioF() : 1;
            if (WebEngineClient* c = page_->client())
                c->engineContentSize(QSizeF(s.width() / ratio, s.height() / ratio));
        });
    }

    ~QtWebEngine() override
    {
        // The engine's view and its page go while the web view is still whole.
        page_->detach();
        page_->setWebChannel(nullptr);
        page_->disconnect();
        view_->disconnect();
        delete view_;
    }

    QWidget* widget() override { return view_; }
    void detach() override { page_->detach(); }
    void load(const QUrl& url) override { view_->load(url); }
    void stop() override { view_->stop(); }
    void back() override { view_->back(); }
    void forward() override { view_->forward(); }
    void reload() override { view_->reload(); }
    bool canGoBack() const override { return view_->history()->canGoBack(); }
    bool canGoForward() const override { return view_->history()->canGoForward(); }
    QUrl url() const override { return page_->url(); }

    void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override
    {
        if (!done)
            page_->runJavaScript(script);
        else
            page_->runJavaScript(script, std::move(done));
    }

    void addUserScript(const QString& name, const QString& source) override { installUserScript(page_, name, source); }

    void registerObject(const QString& id, QObject* object) override
    {
        if (!channel_) {
            channel_ = new QWebChannel(view_);
            installChannelScript(page_);
            offerChannel(page_->url());
        }
        channel_->registerObject(id, object);
    }

    void deregisterObject(QObject* object) override
    {
        if (channel_)
            channel_->deregisterObject(object);
    }

    bool scriptObjectsOffered() const override { return offered_; }

    void watchCookies() override
    {
        QWebEngineCookieStore* store = page_->profile()->cookieStore();
        QObject::connect(store, &QWebEngineCookieStore::cookieAdded, page_, [this](const QNetworkCookie& c) {
            WebEngineClient* client = page_->client();
            if (!client)
                return;
            QUrl origin;
            origin.setScheme(QStringLiteral("http"));
            origin.setHost(c.domain().startsWith(QLatin1Char('.')) ? c.domain().mid(1) : c.domain());
            origin.setPath(c.path());
            client->engineCookie(QString::fromUtf8(c.name()), QString::fromUtf8(c.value()), origin);
        });
    }

    void deleteAllCookies() override { page_->profile()->cookieStore()->deleteAllCookies(); }
    void clearHttpCache() override { page_->profile()->clearHttpCache(); }

private:
    // Sets the channel on the page while the client offers it to the document at `url`, and
    // takes it away otherwise (a page without a document offers nothing). Taken away, the
    // page's transport leads to a channel that holds no object: the engine's end of the
    // transport stays for the page's life (a transport dropped while a document still sends on
    // it brought the engine down).
    void offerChannel(const QUrl& url)
    {
        if (!channel_)
            return;
        WebEngineClient* c = page_->client();
        const bool offer = c && !url.isEmpty() && c->engineOffersScriptObjects(url);
        if (offer == offered_ && page_->webChannel())
            return;
        offered_ = offer;
        if (!emptyChannel_)
            emptyChannel_ = new QWebChannel(view_);
        page_->setWebChannel(offer ? channel_ : emptyChannel_);
    }

    QWebEngineView* view_ = nullptr;
    Page* page_ = nullptr;
    QWebChannel* channel_ = nullptr;      // the objects offered
    QWebChannel* emptyChannel_ = nullptr; // what the page's transport leads to otherwise
    bool offered_ = false;                // channel_ is set on the page
};

} // namespace

} // namespace axp

// Qt's own (exported by Qt GUI, as the engine declares it too): the context every GL
// context of the process shares with, which the engine reads as it starts.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace {
// Loaded after the application started, the engine's own start-up hook did not choose the
// scene graph's renderer, as it does when linked: chosen here, before the first quick window,
// in the same way, or software where the display has no GPU. Nor did the application make the
// shared GL context that the engine reads as it starts (where the process asked for sharing
// before it started, see WebView::prepareProcess, it did): made here, with the first page, so
// GL is loaded then and not before. Where it cannot be made the engine composes in software.
void chooseRenderer(bool software)
{
    static bool chosen = false;
    if (chosen)
        return;
    chosen = true;
    if (!QOpenGLContext::globalShareContext()) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        auto* context = new QOpenGLContext(qApp);
        context->create();
        qt_gl_set_global_share_context(context);
    }
    const auto api = QQuickWindow::graphicsApi();
    if (software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    else if (api != QSGRendererInterface::OpenGLRhi && api != QSGRendererInterface::VulkanRhi &&
             api != QSGRendererInterface::Software && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
}
} // namespace

extern "C" Q_DECL_EXPORT axp::WebEngine* axCreateWebEngine(QWidget* parent, axp::WebEngineClient* client,
                                                            const QList<QByteArray>& schemes, bool software)
{
    chooseRenderer(software);
    axp::registerSchemes(schemes);
    return new axp::QtWebEngine(parent, client);
}

extern "C" Q_DECL_EXPORT void axPrepareComposition(QWidget* window)
{
    chooseRenderer(false);
    auto* probe = new QQuickWidget(window);
    probe->setObjectName(QStringLiteral("webViewComposition"));
    probe->setGeometry(0, 0, 0, 0);
    probe->hide();
}
