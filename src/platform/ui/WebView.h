#pragma once
// A web view on Qt WebEngine: loads a URL into a browser page laid out in the view,
// asks its delegate before every navigation (with the kind of navigation), reports
// finished loads and the content height. The engine starts on the first load; run as
// root it needs Chromium's sandbox off, which the view sets unless the environment
// already chose ("QTWEBENGINE_CHROMIUM_FLAGS"). Headless runs use the offscreen
// platform. A load that fails shows the view's own error text ("kLoadFailedText") in
// place of the engine's error page. Main thread only; the delegate is held weakly.
#include "platform/RunLoop.h"
#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WebEngine.h"

#include <QSslCertificate>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace axp {

class Label;
class WebView;

class WebViewDelegate : public virtual Observed {
public:
    virtual bool webViewShouldStartLoadWithRequest(WebView*, const QUrl&, WebViewNavigationType) { return true; }
    virtual void webViewDidStartLoad(WebView*) {}
    virtual void webViewDidFinishLoad(WebView*) {}
    virtual void webViewDidFailLoad(WebView*) {}
    // The page's content size changed (points, whatever the screen's scale).
    virtual void webViewContentSizeChanged(WebView*, const Size&) {}
};

class WebView : public View, private WebEngineClient {
    Q_OBJECT
public:
    explicit WebView(const Rect& frame = Rect(), View* superview = nullptr);
    ~WebView() override;

    // The engine draws its pages through a composition of the window's own; a window
    // that gets its first web view while on screen is made anew by the toolkit for it,
    // and for a frame the screen shows nothing where it was. A window that is to show
    // web pages takes that composition here, before it is first shown (a hidden quick
    // widget of its own stays in it); a window already shown is left as it is. Where there is
    // no GPU (offscreen, a display whose GL is a software rasteriser) the pages are drawn in
    // software instead (chosen here, once, before any web page), the window is left
    // uncomposed and nothing of the engine loads before the first web page.
    static void prepareWindow(View* window);
    // Before the application object is made: where the display has a GPU, the process
    // shares GL contexts as the engine needs (it loads with the first window, after the
    // application started); without one (offscreen, no direct rendering as on Xvfb) the
    // pages will be drawn in software and nothing of GL is loaded before the first.
    static void prepareProcess();

    void setDelegate(WebViewDelegate* d) { delegate_ = d; }
    WebViewDelegate* delegate() const { return delegate_.get(); }
    // Loads an address the client itself made (a page of the package, a setting).
    void loadRequest(const QUrl& url);
    // Loads an address that came from outside (a counter's answer, a server's, a page's
    // link) only when it is a web address (http, https); any other (a local file, data:,
    // javascript:, a scheme of the application's) loads nothing, and the view says so
    // (kNotWebAddressText); its delegate hears of a failed load. False when refused.
    bool loadAddress(const QString& address);
    static bool isWebAddress(const QUrl& url);
    void stopLoading();
    QUrl url() const { return url_; }
    bool isLoading() const { return loading_; }
    Size contentSize() const { return contentSize_; }
    void setScalesPageToFit(bool on) { scalesPageToFit_ = on; }
    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScrollEnabled(bool on) { scrollEnabled_ = on; }
    bool scrollEnabled() const { return scrollEnabled_; }
    // The navigation decision a link to `url` would get: true when it loads in place.
    bool decideNavigation(const QUrl& url, WebViewNavigationType type);
    // The engine's view (a QWebEngineView) once a load started (null before).
    QWidget* engineView() const { return engine_ ? engine_->widget() : nullptr; }
    // Shown over the page while the last load has failed (null before the first failure).
    View* errorView() const { return errorView_; }
    // Shows the error text without a load: the page to load was not found.
    void showLoadFailure() { showLoadError(true); }
    static const QString kLoadFailedText;
    static const QString kNotWebAddressText;
    // The text shown over the page (empty while none is).
    QString errorText() const;

    void setFrame(const Rect& frame) override;

    // --- history
    bool canGoBack() const;
    bool canGoForward() const;
    void goBack();
    void goForward();
    void reload();
    // The main document's address as the engine has it now (the last requested one
    // before the engine started).
    QUrl currentUrl() const;

    // --- scripts
    // Runs `script` in the page's main world; `done` gets its result later on the
    // main thread (never when the view is gone first).
    void evaluateJavaScript(const QString& script, std::function<void(const QVariant&)> done = {});
    // A script run in every document at its creation, before the page's own scripts.
    // Scripts added before the first load take effect on it.
    void addUserScript(const QString& name, const QString& source);
    // A drag over the page's text moves over it as a finger does on a phone: no text
    // selection starts there (nor on a double click); the page's text fields, and what
    // it made editable, keep their own selection and editing. For the documents loaded
    // after this call (the client's own pages, before their first load).
    void keepTextSelectionToFields();
    // Offers `object` to the page's scripts through the web channel under `id`
    // ("qt.webChannelTransport", with the channel's client "QWebChannel" in the main frame
    // before the view's user scripts); the object is not owned and must outlive the view
    // or be removed with removeScriptObject first.
    void addScriptObject(const QString& id, QObject* object);
    void removeScriptObject(QObject* object);
    // The main documents the script objects are offered to: the channel is set when a
    // document `offered` takes commits, and taken away when any other document commits. Without
    // it every document is offered them. Set before the first load.
    void setScriptObjectsOnlyFor(std::function<bool(const QUrl&)> offered) { scriptObjectsFor_ = std::move(offered); }
    // The page's main document has the script objects now.
    bool scriptObjectsOffered() const;
    // Fires a document event of that name in the current page ("pause", "resume").
    void fireDocumentEvent(const QString& name);
    // Schemes of the application's own links ("axpage", "objc", "tel" and any added
    // before the first view starts the engine): their navigations reach the delegate
    // like any other and never load; other unknown schemes are never handed to the
    // system.
    static void addNavigationScheme(const QByteArray& scheme);
    // Links of those schemes that a web page (http, https) in the main frame follows
    // reach the delegate with the origin of the document that started them: the main
    // document's own, or that of a frame that navigated the top (a link with target
    // "_top", "top.location = ..."). The engine lets such a navigation start, names its
    // initiator when it asks for the address, and loads nothing; the delegate is asked
    // then (a moment after the link, not inside it). A local page's links are decided as
    // they start, without an initiator (the engine would replace a local page that
    // navigated to such a scheme by an error page). Set before the first load.
    void setAppLinksWithInitiator(bool on) { appLinksWithInitiator_ = on; }
    // While the delegate decides a link of the application's own schemes: the origin that
    // started it ("scheme://host:port/"), empty for an opaque origin (a data: or sandboxed
    // frame); nothing when the link was decided without an initiator (see above) and for
    // every other decision.
    std::optional<QUrl> appLinkInitiator() const { return appLinkInitiator_; }
    // While the delegate decides a navigation of the main frame: true when it is a server's
    // redirect of a navigation under way (its type is "other", as for any load that no
    // link or form started), not a move the page made.
    bool decidingRedirect() const { return decidingRedirect_; }
    // The text of an address a page navigated to. The engine hands addresses over as
    // QUrl, which lowers the part after "//" as a host name and refuses one holding "$"
    // ("objc://takePictures4sdk$?..."): such an address comes out invalid, and its text
    // is then taken from the source the parser kept in its error. Empty when none.
    static QString navigationText(const QUrl& url);
    // Each cookie the engine stores, as (name, value, the address it was set for).
    void setCookieObserver(std::function<void(const QString&, const QString&, const QUrl&)> observer);
    // Deletes every cookie of the engine's store (shared by all web views) and its
    // cache of responses.
    void deleteAllCookies();
    void clearCache();
    // The folders whose files this view's pages may read. A file: request (a page, a frame,
    // a script, a style sheet, a picture, a script's own request) is served only when its
    // file lies in the folder of this list that holds the main document: a page reads
    // nothing beyond its own folder, and a page outside every folder reads no file at all.
    // Asked at each request, so folders may come and go. Without it the view serves no
    // file: request.
    void setLocalFolders(std::function<QStringList()> folders) { localFolders_ = std::move(folders); }
    // Whether `file` may be read by a page whose main document is `mainDocument` (both
    // file: URLs) under that rule.
    static bool isInsideSameFolder(const QUrl& file, const QUrl& mainDocument, const QStringList& folders);
    // Certificates trusted besides the system's roots for this view's pages: a page
    // whose chain the system refuses loads when it leads to one of these and names the
    // page's host. Set before the first load.
    void setTrustedCertificates(const QList<QSslCertificate>& roots) { trustedRoots_ = roots; }

private:
    bool ensureEngine();
    void decideAppLink(const QUrl& url, const QUrl& initiator, WebViewNavigationType type);
    void setContentSize(const Size& s);
    void showLoadError(bool shown, const QString& text = kLoadFailedText);

    // WebEngineClient
    bool engineNavigation(const QUrl& url, WebViewNavigationType type, bool redirect, const QUrl& current) override;
    bool engineServesFile(const QUrl& url, const QUrl& firstParty) override;
    void engineRequest(const QUrl& url, const QUrl& initiator, WebViewNavigationType type, bool mainFrame) override;
    void engineLoad(Load load, const QUrl& url) override;
    void engineContentSize(const QSizeF& size) override;
    bool engineTrusts(const QList<QSslCertificate>& chain, const QString& host) override;
    void engineCookie(const QString& name, const QString& value, const QUrl& origin) override;
    bool engineOffersScriptObjects(const QUrl& url) override;

    WeakRef<WebViewDelegate> delegate_;
    std::unique_ptr<WebEngine> engine_;
    View* errorView_ = nullptr;
    Label* errorLabel_ = nullptr;
    QList<std::pair<QString, QString>> userScripts_;
    QList<std::pair<QString, QObject*>> scriptObjects_;
    std::function<bool(const QUrl&)> scriptObjectsFor_;
    std::function<void(const QString&, const QString&, const QUrl&)> cookieObserver_;
    QList<QSslCertificate> trustedRoots_;
    std::function<QStringList()> localFolders_;
    QUrl url_;
    bool loading_ = false;
    // From the load asked of the engine (or one the page started) until the engine tells its end.
    std::unique_ptr<OffThreadWork> loadOut_;
    bool scalesPageToFit_ = false;
    bool scrollEnabled_ = true;
    bool appLinksWithInitiator_ = false;
    std::optional<QUrl> appLinkInitiator_;
    bool decidingRedirect_ = false;
    Size contentSize_;
};

} // namespace axp
