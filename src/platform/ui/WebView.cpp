#include "platform/ui/WebView.h"

#include "platform/Http.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QPointer>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/xcb.h>

namespace axp {

namespace {
QList<QByteArray>& navigationSchemes()
{
    static QList<QByteArray> schemes{QByteArrayLiteral("axpage"), QByteArrayLiteral("objc"), QByteArrayLiteral("tel")};
    return schemes;
}

bool isNavigationScheme(const QUrl& url) { return navigationSchemes().contains(url.scheme().toLower().toLatin1()); }

// The engine's library, loaded with the first web page (or, where pages use the GPU, with
// the first window, see prepareWindow); its entries are null when it does not load.
QLibrary& engineLibrary()
{
    static QLibrary library(QStringLiteral(AX_WEBENGINE_MODULE));
    return library;
}

template <typename F>
F engineEntry(const char* name)
{
    auto f = reinterpret_cast<F>(engineLibrary().resolve(name));
    if (!f)
        qWarning("the web engine did not load: %s", qPrintable(engineLibrary().errorString()));
    return f;
}
} // namespace

const QString WebView::kLoadFailedText = QStringLiteral("网页加载失败，请检查网络后重试");
const QString WebView::kNotWebAddressText = QStringLiteral("该地址不是网页地址，不能打开");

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
// True when the X display renders GL in software: it offers no direct rendering (neither
// DRI3 nor DRI2), so Mesa can only rasterise on the processor (llvmpipe), as on Xvfb. Asked
// of the X server itself, without loading GL into the process.
bool displayHasNoGpu()
{
    if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE") == 1)
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return false;
    xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
    if (!c || xcb_connection_has_error(c)) {
        if (c)
            xcb_disconnect(c);
        return false;
    }
    bool direct = false;
    for (const char* name : {"DRI3", "DRI2"}) {
        auto cookie = xcb_query_extension(c, static_cast<std::uint16_t>(std::strlen(name)), name);
        if (xcb_query_extension_reply_t* r = xcb_query_extension_reply(c, cookie, nullptr)) {
            direct = direct || r->present;
            std::free(r);
        }
    }
    xcb_disconnect(c);
    return !direct;
}

// Whether the pages are drawn by the quick widgets' software renderer (the engine's library
// sets the scene graph's renderer before its first view): chosen once, before the application
// object is made (prepareProcess) or, where no one asked then, at the first window or page.
// A renderer named in the environment wins; otherwise software wherever there is no GPU to
// draw through: the platforms that draw into memory (offscreen, minimal, VNC, the frame
// buffer) and an X display without direct rendering.
bool chooseRenderer()
{
    static const bool software = [] {
        const QByteArray backend = qgetenv("QT_QUICK_BACKEND");
        if (backend == "software")
            return true;
        if (!backend.isEmpty() || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
            return false;
        const QByteArray platform =
            qApp ? QGuiApplication::platformName().toLatin1() : qgetenv("QT_QPA_PLATFORM").split(':').first();
        for (const char* memory : {"offscreen", "minimal", "vnc", "linuxfb"})
            if (platform == memory)
                return true;
        const bool xcb = (platform.isEmpty() || platform == "xcb") && !qEnvironmentVariableIsEmpty("DISPLAY");
        return xcb && displayHasNoGpu();
    }();
    return software;
}
} // namespace

void WebView::prepareProcess()
{
    // The engine, linked, asked for shared GL contexts before the application object was made;
    // loaded later it cannot, so the process asks for them where the pages will use GL.
    if (!chooseRenderer() && QCoreApplication::instance() == nullptr)
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void WebView::prepareWindow(View* window)
{
    if (!window || window->isVisible() || window->findChild<QWidget*>(QStringLiteral("webViewComposition")))
        return;
    // Without a GPU the engine's pages are drawn by the quick widgets' software renderer
    // into the window's own store, like every other view: the window needs no composition
    // and is never made anew for them. A renderer named in the environment wins.
    if (chooseRenderer())
        return;
    // Otherwise they are drawn by quick widgets through the GPU: a hidden one in the
    // window from before its first showing on makes the toolkit compose the window for them
    // (made by the engine's library, which loads here then).
    if (auto compose = engineEntry<void (*)(QWidget*)>("axPrepareComposition"))
        compose(window);
}

WebView::~WebView()
{
    // The engine's view and its page go while this view is still whole: its page's signals
    // and navigation requests of that moment would otherwise reach a half-destroyed owner.
    if (engine_)
        engine_->detach();
    engine_.reset();
}

bool WebView::ensureEngine()
{
    if (engine_)
        return true;
    // Chromium refuses to run as root with its sandbox on.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS") && ::geteuid() == 0)
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    static const auto factory = engineEntry<WebEngineFactory>("axCreateWebEngine");
    if (!factory) {
        showLoadError(true);
        return false;
    }
    engine_.reset(factory(this, this, navigationSchemes(), chooseRenderer()));
    for (const auto& [name, source] : userScripts_)
        engine_->addUserScript(name, source);
    for (const auto& [id, object] : scriptObjects_)
        engine_->registerObject(id, object);
    if (cookieObserver_)
        engine_->watchCookies();
    QWidget* view = engine_->widget();
    view->setGeometry(0, 0, int(width()), int(height()));
    view->show();
    return true;
}

bool WebView::engineNavigation(const QUrl& url, WebViewNavigationType type, bool redirect, const QUrl& current)
{
    // Decided once the engine names who started it (engineRequest); it loads nothing.
    if (appLinksWithInitiator_ && isNavigationScheme(url) && WebView::isWebAddress(current))
        return true;
    QPointer<WebView> self(this);
    decidingRedirect_ = redirect;
    const bool loads = decideNavigation(url, type);
    if (self)
        decidingRedirect_ = false;
    return loads;
}

// A file: request is served only inside the main document's own folder (setLocalFolders).
bool WebView::engineServesFile(const QUrl& url, const QUrl& firstParty)
{
    const QStringList folders = localFolders_ ? localFolders_() : QStringList();
    return WebView::isInsideSameFolder(url, firstParty, folders);
}

// A navigation of the main frame to one of the application's schemes is the moment its
// initiator is known.
void WebView::engineRequest(const QUrl& url, const QUrl& initiator, WebViewNavigationType type, bool mainFrame)
{
    if (!appLinksWithInitiator_ || !mainFrame || !isNavigationScheme(url))
        return;
    // The request itself is aborted by the scheme's handler; the delegate hears of it
    // once the engine's call has returned.
    QPointer<WebView> self(this);
    QMetaObject::invokeMethod(this, [self, url, initiator, type] {
        if (self)
            self->decideAppLink(url, initiator, type);
    }, Qt::QueuedConnection);
}

bool WebView::engineTrusts(const QList<QSslCertificate>& chain, const QString& host)
{
    // The system refused the chain: only the view's own roots may still vouch for it.
    return !trustedRoots_.isEmpty() && Http::chainTrusted(chain, trustedRoots_, host);
}

void WebView::engineContentSize(const QSizeF& s) { setContentSize(Size(s.width(), s.height())); }

void WebView::engineCookie(const QString& name, const QString& value, const QUrl& origin)
{
    if (cookieObserver_)
        cookieObserver_(name, value, origin);
}

void WebView::engineLoad(Load load, const QUrl& url)
{
    auto* d = delegate_.get();
    // A link of the application's own schemes was refused or aborted before it loaded:
    // its start and end are no load of the page's.
    if (isNavigationScheme(url)) {
        // A page that sends such a link while it loads (from its load handler) ends the
        // engine's report of its own load with that link's end: its document is there
        // and running, so that is the end of the page's load.
        if ((load == Load::Stopped || load == Load::Failed) && loading_) {
            loading_ = false;
            loadOut_.reset();
            if (d)
                d->webViewDidFinishLoad(this);
        }
        return;
    }
    switch (load) {
    case Load::Started:
        loading_ = true;
        if (!loadOut_)
            loadOut_ = std::make_unique<OffThreadWork>(OffThreadWork::Holds::Rounds);
        showLoadError(false);
        if (d)
            d->webViewDidStartLoad(this);
        return;
    case Load::Succeeded:
        loading_ = false;
        loadOut_.reset();
        if (d)
            d->webViewDidFinishLoad(this);
        return;
    case Load::Failed:
        loading_ = false;
        loadOut_.reset();
        showLoadError(true);
        if (d)
            d->webViewDidFailLoad(this);
        return;
    case Load::Stopped:
        loading_ = false;
        loadOut_.reset();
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
        loadOut_.reset();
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
    if (ensureEngine()) {
        loadOut_ = std::make_unique<OffThreadWork>(OffThreadWork::Holds::Rounds);
        engine_->load(url);
        return;
    }
    // No engine in this installation: nothing of the page can show.
    loading_ = false;
    loadOut_.reset();
    if (auto* d = delegate_.get())
        d->webViewDidFailLoad(this);
}

void WebView::stopLoading()
{
    if (engine_)
        engine_->stop();
    loading_ = false;
    loadOut_.reset();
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
        engine_->widget()->setGeometry(0, 0, int(frame.width()), int(frame.height()));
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

bool WebView::canGoBack() const { return engine_ && engine_->canGoBack(); }
bool WebView::canGoForward() const { return engine_ && engine_->canGoForward(); }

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

QUrl WebView::currentUrl() const { return engine_ ? engine_->url() : url_; }

void WebView::evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> done)
{
    if (!engine_)
        return;
    if (!done) {
        engine_->runJavaScript(script, {});
        return;
    }
    // The page outlives this call; the view may not.
    QPointer<WebView> self(this);
    engine_->runJavaScript(script, [self, done = std::move(done)](const QVariant& result) {
        if (self)
            done(result);
    });
}

void WebView::addUserScript(const QString& name, const QString& source)
{
    userScripts_.append({name, source});
    if (engine_)
        engine_->addUserScript(name, source);
}

void WebView::keepTextSelectionToFields()
{
    // A selection starts with "selectstart" on the node under the pointer; inside a field
    // (input, text area, an editable element) it goes on as the page made it.
    static const QString script = QStringLiteral(
        "(function () {"
        "  function editable(node) {"
        "    for (; node; node = node.parentNode)"
        "      if (node.nodeType === 1 && (node.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(node.tagName)))"
        "        return true;"
        "    return false;"
        "  }"
        "  document.addEventListener('selectstart', function (e) {"
        "    if (!editable(e.target)) e.preventDefault();"
        "  }, true);"
        "})();");
    addUserScript(QStringLiteral("axselectfields"), script);
}

void WebView::addScriptObject(const QString& id, QObject* object)
{
    scriptObjects_.append({id, object});
    if (engine_)
        engine_->registerObject(id, object);
}

bool WebView::scriptObjectsOffered() const { return engine_ && engine_->scriptObjectsOffered(); }

bool WebView::engineOffersScriptObjects(const QUrl& url) { return !scriptObjectsFor_ || scriptObjectsFor_(url); }

void WebView::removeScriptObject(QObject* object)
{
    scriptObjects_.removeIf([object](const auto& e) { return e.second == object; });
    if (engine_)
        engine_->deregisterObject(object);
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
    if (ensureEngine())
        engine_->deleteAllCookies();
}

void WebView::clearCache()
{
    if (ensureEngine())
        engine_->clearHttpCache();
}

void WebView::setCookieObserver(std::function<void(const QString&, const QString&, const QUrl&)> observer)
{
    const bool first = !cookieObserver_;
    cookieObserver_ = std::move(observer);
    if (engine_ && first && cookieObserver_)
        engine_->watchCookies();
}

} // namespace axp
