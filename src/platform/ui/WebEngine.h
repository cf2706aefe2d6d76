#pragma once
// The browser engine behind a web view, as the view reaches it: Qt WebEngine, built as a
// library of its own ("axwebengine", src/platform/ui/webengine) that the process loads
// with its first web page (where pages are drawn through the GPU, with its first window,
// WebView::prepareWindow), so that a process that shows none never maps the engine nor the
// GL it brings. Nothing of the engine's libraries (their resources included) is there
// before. The view is the engine's client: it decides navigations, file requests and
// certificates and hears loads, sizes and cookies. Main thread only.
#include <QByteArray>
#include <QList>
#include <QSizeF>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QObject;
class QWidget;

namespace axp {

enum class WebViewNavigationType { LinkClicked = 0, FormSubmitted = 1, BackForward = 2, Reload = 3, FormResubmitted = 4, Other = 5 };

class WebEngineClient {
public:
    enum class Load { Started, Succeeded, Failed, Stopped };
    virtual ~WebEngineClient() = default;
    // A navigation of the main frame to `url`, the page showing `current`; true lets it load.
    virtual bool engineNavigation(const QUrl& url, WebViewNavigationType type, bool redirect, const QUrl& current) = 0;
    // A file: request (`firstParty` is the main document's address): true serves it.
    virtual bool engineServesFile(const QUrl& url, const QUrl& firstParty) = 0;
    // Every other request before it goes, with who started it.
    virtual void engineRequest(const QUrl& url, const QUrl& initiator, WebViewNavigationType type, bool mainFrame) = 0;
    virtual void engineLoad(Load load, const QUrl& url) = 0;
    // The content size in points.
    virtual void engineContentSize(const QSizeF& size) = 0;
    // The system refused the page's chain: true accepts it.
    virtual bool engineTrusts(const QList<QSslCertificate>& chain, const QString& host) = 0;
    virtual void engineCookie(const QString& name, const QString& value, const QUrl& origin) = 0;
    // A document of the main frame at `url` has taken the page: true offers it the script
    // objects (the web channel), false takes them away.
    virtual bool engineOffersScriptObjects(const QUrl& url) = 0;
};

class WebEngine {
public:
    virtual ~WebEngine() = default;
    // The engine's view, a child of the web view's widget.
    virtual QWidget* widget() = 0;
    // The client hears nothing more (the web view is going).
    virtual void detach() = 0;
    virtual void load(const QUrl& url) = 0;
    virtual void stop() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void reload() = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual QUrl url() const = 0;
    // `done` (when given) gets the result; the caller guards its own lifetime.
    virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
    virtual void addUserScript(const QString& name, const QString& source) = 0;
    // The first object registered brings the web channel's client ("QWebChannel") into the
    // page's main frame, before its other scripts. The channel itself is set on the page only
    // while the client offers it to the main document (engineOffersScriptObjects): set when a
    // document it offers it to commits, taken away when any other does.
    virtual void registerObject(const QString& id, QObject* object) = 0;
    virtual void deregisterObject(QObject* object) = 0;
    // The channel is set on the page now.
    virtual bool scriptObjectsOffered() const = 0;
    virtual void watchCookies() = 0;
    virtual void deleteAllCookies() = 0;
    virtual void clearHttpCache() = 0;
};

// The library's entries. "axCreateWebEngine": an engine in `parent` for `client`; the
// application's schemes are registered with the first engine, before it starts, and the
// scene graph draws in software when `software` (chosen before the first engine).
// "axPrepareComposition" (void (QWidget* window)): a hidden quick widget
// ("webViewComposition") in a window not yet shown, so that the toolkit composes it for
// pages drawn through the GPU.
using WebEngineFactory = WebEngine* (*)(QWidget* parent, WebEngineClient* client, const QList<QByteArray>& schemes,
                                         bool software);

} // namespace axp
