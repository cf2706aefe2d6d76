#pragma once
// The web container of every hybrid page and view. It loads a start page of the web
// folder in its web view, covers the view with a splash picture until the first load
// has finished, and carries the script bridge: the page's scripts reach the plug-ins
// through a small script of ours injected at document start ("www/js/axhybrid.js",
// over the web channel), each call running the host operation the plug-in table names.
// The host answers by calling a fixed script function of the page (scriptCall).
//
// The bridge serves only the package's own pages: a command runs, and an answer is
// given, only while the main document is a file of the package's web folder or of a
// checked web package (HybridStartPage::isLocalPage); an outside page that got into the
// container (a link, a redirect) reaches nothing through it: the web channel, and this
// object on it, is offered only while the main document is such a page (set when one
// commits, taken away when any other document does). A package page reads only
// its own package's files (axp::WebView::setLocalFolders): no file of the data folder,
// no key, no credential file.
//
// A first load that fails, or a start page that resolves to nothing, takes the splash
// away and shows the web view's error text.
//
// An `axpage` link reaches the host only under the same rule: while the main document is
// such a page and that page made the move (not a server's redirect of it).
//
// Navigations to schemes the container does not load (`objc:`, `tel:`, `axpage:` links
// the host did not take, any other custom scheme) are refused before they start, so no
// error page shows. Main thread only; the host is held weakly and clears itself when it
// goes away; the container view is the controller's and goes with it.
#include "hybrid/bridge/EventHandlerManager.h"
#include "hybrid/bridge/HybridHost.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/WebView.h"

#include <QObject>
#include <QPointer>
#include <memory>

namespace ax {

class HybridBridgeMainViewController final : public QObject, public Client2HybridDelegate, public axp::WebViewDelegate {
    Q_OBJECT
public:
    HybridBridgeMainViewController();
    ~HybridBridgeMainViewController() override;

    // The container view (web view and splash); the host places it.
    axp::View* view() const { return view_; }
    axp::WebView* webView() const { return webView_; }

    // The host: a QObject implementing HybridHost, or null.
    void setH2cDelegate(QObject* host) { host_ = host; }
    QObject* h2cDelegate() const { return host_.data(); }

    void setWwwFolderName(const QString& name) { wwwFolderName_ = name; }
    const QString& wwwFolderName() const { return wwwFolderName_; }
    void setStartPage(const QString& page) { startPage_ = page; }
    const QString& startPage() const { return startPage_; }
    // Resolves the start page and loads it; false when it resolves to nothing (the
    // error text then shows).
    bool loadStartPage();

    void setSplashViewWithImage(const QString& imageName);
    axp::ImageView* splashView() const { return splashView_; }
    // true once a load has finished.
    bool hasLoaded() const { return eventHandlerManager_ != nullptr; }

    bool handlerEventWithName(const QString& name, const QVariant& ret) override;

    // Runs one script command as the bridge delivers it.
    void runCommand(const QString& service, const QString& action, const QVariantList& args, const QVariantMap& options);
    // The bridge's entry for the page's scripts: one JSON command
    // {"service", "action", "args": [...], "options": {...}}.
    Q_INVOKABLE void exec(const QString& command);

    // "function(argument)" evaluated in the page when the function exists; nothing
    // for a name that is no plain script identifier path.
    void scriptCall(const QString& function, const QString& argumentExpression);
    // Text as a single-quoted script string.
    static QString scriptString(const QString& text);
    static bool isScriptFunctionName(const QString& name);
    // The page shown now is a file of the package or the Documents folder.
    bool isLocalPage() const;

    bool webViewShouldStartLoadWithRequest(axp::WebView*, const QUrl& url, axp::WebViewNavigationType) override;
    void webViewDidFinishLoad(axp::WebView* view) override;
    void webViewDidFailLoad(axp::WebView* view) override;

    // The script injected into every document (the web channel's client and ours).
    static QString bridgeScript();

private:
    HybridHost* host() const;
    void removeSplash();

    QPointer<axp::View> view_;
    axp::WebView* webView_ = nullptr;
    axp::ImageView* splashView_ = nullptr;
    QPointer<QObject> host_;
    QString wwwFolderName_ = QStringLiteral("www");
    QString startPage_;
    std::unique_ptr<EventHandlerManager> eventHandlerManager_;
};

} // namespace ax
