#include "hybrid/bridge/HybridBridgeMainViewController.h"

#include "config/AxConfigrationHelpers.h"
#include "hybrid/bridge/HybridPlugins.h"
#include "hybrid/bridge/HybridStartPage.h"
#include "platform/Sandbox.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>

namespace ax {

namespace {
Q_LOGGING_CATEGORY(lcBridge, "ax.hybrid.bridge")

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool loadsInPlace(const QUrl& url)
{
    const QString s = url.scheme().toLower();
    return s == QLatin1String("http") || s == QLatin1String("https") || s == QLatin1String("file") ||
           s == QLatin1String("about") || s == QLatin1String("data");
}
} // namespace

HybridBridgeMainViewController::HybridBridgeMainViewController()
{
    view_ = new axp::View(axp::Rect());
    view_->setAutoresizesSubviews(true);
    webView_ = new axp::WebView(axp::Rect(), view_);
    webView_->setAutoresizingMask(axp::AutoresizingFlexibleWidth | axp::AutoresizingFlexibleHeight);
    webView_->setDelegate(this);
    // A page reads only its own package's files: nothing of the data folder, no key.
    webView_->setLocalFolders(&HybridStartPage::pageFolders);
    webView_->addUserScript(QStringLiteral("axhybrid"), bridgeScript());
    // The channel, and this object on it, only while the main document is a package page.
    webView_->setScriptObjectsOnlyFor(&HybridStartPage::isLocalPage);
    webView_->addScriptObject(QStringLiteral("axhybrid"), this);
}

HybridBridgeMainViewController::~HybridBridgeMainViewController()
{
    host_ = nullptr;
    if (webView_) {
        webView_->setDelegate(nullptr);
        webView_->removeScriptObject(this);
    }
    // The view may sit in the host's view tree: it goes now, with the engine, while
    // this object is whole.
    delete view_.data();
}

QString HybridBridgeMainViewController::bridgeScript()
{
    // The web channel's own client comes with the channel (the web view's script objects).
    static const QString script = readText(axp::Sandbox::bundleDir() + QStringLiteral("/www/js/axhybrid.js"));
    return script;
}

HybridHost* HybridBridgeMainViewController::host() const { return dynamic_cast<HybridHost*>(host_.data()); }

bool HybridBridgeMainViewController::loadStartPage()
{
    const QUrl url = HybridStartPage::resolve(startPage_, wwwFolderName_);
    if (url.isEmpty()) {
        removeSplash();
        webView_->showLoadFailure();
        return false;
    }
    webView_->loadRequest(url);
    return true;
}

void HybridBridgeMainViewController::setSplashViewWithImage(const QString& imageName)
{
    if (!splashView_)
        splashView_ = new axp::ImageView(axp::Rect(0, 0, view_->width(), view_->height()), view_);
    splashView_->setImage(AxConfigrationHelpers::getImgFile(imageName));
    view_->bringSubviewToFront(splashView_);
}

bool HybridBridgeMainViewController::handlerEventWithName(const QString& name, const QVariant& ret)
{
    return eventHandlerManager_ && eventHandlerManager_->handleEventWithName(name, ret);
}

void HybridBridgeMainViewController::exec(const QString& command)
{
    const QJsonObject o = QJsonDocument::fromJson(command.toUtf8()).object();
    runCommand(o.value(QLatin1String("service")).toString(), o.value(QLatin1String("action")).toString(),
               o.value(QLatin1String("args")).toArray().toVariantList(),
               o.value(QLatin1String("options")).toObject().toVariantMap());
}

void HybridBridgeMainViewController::runCommand(const QString& service, const QString& action,
                                                const QVariantList& args, const QVariantMap& options)
{
    const std::optional<HybridPluginAction> a = HybridPlugins::find(service, action);
    if (!a || !isLocalPage())
        return;
    if (a->handOn == HybridHandOn::Alert) {
        if (args.size() == 1)
            AxConfigrationHelpers::MessageBox(args.first().toString(), QStringLiteral("温馨提示"));
        return;
    }
    HybridHost* h = host();
    if (!h)
        return;
    const std::optional<QVariant> object = HybridPlugins::handedOn(a->handOn, args, options);
    if (!object)
        return;
    h->performHostOperation(QString::fromLatin1(a->hostOperation), *object);
}

QString HybridBridgeMainViewController::scriptString(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('\'');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        default: out += c;
        }
    }
    out += QLatin1Char('\'');
    return out;
}

bool HybridBridgeMainViewController::isScriptFunctionName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_$][\\w$]*(\\.[A-Za-z_$][\\w$]*)*$"));
    return re.match(name).hasMatch();
}

void HybridBridgeMainViewController::scriptCall(const QString& function, const QString& argumentExpression)
{
    // An answer goes to the package's page that asked, never to a page that came after it.
    if (!isScriptFunctionName(function) || !isLocalPage())
        return;
    QString arg = argumentExpression;
    arg.replace(QChar(0x2028), QLatin1String("\\u2028")).replace(QChar(0x2029), QLatin1String("\\u2029"));
    webView_->evaluateJavaScript(QStringLiteral("(function(){try{var f=%1;}catch(e){return;}if(typeof f==='function')f(%2);})();")
                                     .arg(function, arg));
}

bool HybridBridgeMainViewController::isLocalPage() const
{
    return HybridStartPage::isLocalPage(webView_->currentUrl());
}

bool HybridBridgeMainViewController::webViewShouldStartLoadWithRequest(axp::WebView* view, const QUrl& url,
                                                                       axp::WebViewNavigationType)
{
    // An application link counts as the commands do: only while the main document is the
    // package's page, and only as a move of that page, never a server's redirect of it.
    if (url.scheme().compare(QLatin1String("axpage"), Qt::CaseInsensitive) == 0 &&
        (!isLocalPage() || (view && view->decidingRedirect()))) {
        qCWarning(lcBridge, "an application link that is not the package page's own was refused");
        return false;
    }
    if (HybridHost* h = host())
        if (const std::optional<bool> word = h->hostShouldStartLoad(url))
            return *word;
    return loadsInPlace(url);
}

void HybridBridgeMainViewController::removeSplash()
{
    if (!splashView_)
        return;
    splashView_->removeFromSuperview();
    splashView_->deleteLater();
    splashView_ = nullptr;
}

void HybridBridgeMainViewController::webViewDidFailLoad(axp::WebView*)
{
    // The web view shows its error text; the splash must not cover it.
    removeSplash();
}

void HybridBridgeMainViewController::webViewDidFinishLoad(axp::WebView* view)
{
    removeSplash();
    if (!eventHandlerManager_)
        eventHandlerManager_ = std::make_unique<EventHandlerManager>(EventHandlerManager::packageEventList(), this);
    view->setBackgroundColor(Qt::black);
    if (HybridHost* h = host())
        h->hostDidFinishLoad();
}

} // namespace ax
