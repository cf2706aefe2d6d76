#include "config/AxConfigration.h"
#include "hybrid/account_opening/MainViewController.h"

// The account-opening container itself: its views, the server table read and the start
// page loaded after the https pre-flight, the navigation decisions (which document may
// run a command, which address an upload may go to), the alerts and the wait, and the
// way out. The rest of the container lives beside it, one concern a file:
// MainViewControllerCommands.cpp (the page's "objc:" commands), MainViewControllerMedia.cpp
// (photos and recordings, their conversion and uploads), MainViewControllerWitness.cpp
// (the video witness) and MainViewControllerLocation.cpp (the device's position).

#include "hybrid/account_opening/CaHandle.h"
#include "hybrid/account_opening/LogUtilWQMB.h"
#include "hybrid/account_opening/MainViewControllerSupport.h"
#include "hybrid/account_opening/VideoChatController.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"

#include <QDateTime>
#include <QFile>
#include <algorithm>
#include <utility>

namespace ax {

namespace sjkhcontainer {
Q_LOGGING_CATEGORY(lcOpen, "ax.sjkh.container")
} // namespace sjkhcontainer

using namespace sjkhcontainer;

namespace {

const QString kLoadFailText = QStringLiteral("加载数据异常，请检查数据网络");
const QString kVideoNotUploaded = QStringLiteral("视频未上传，请重新录制");
const QString kPhotoNotUploaded = QStringLiteral("照片未上传，请重新上传");

QList<QSslCertificate> configuredRoots()
{
    const QString file = configText("network_ssl_ca_file");
    return file.isEmpty() ? QList<QSslCertificate>() : QSslCertificate::fromPath(file, QSsl::Pem);
}

// The address with its scheme, host and port taken from `base` (the run's server).
QString rebased(const QString& address, const QUrl& base)
{
    if (address.isEmpty() || !base.isValid() || base.host().isEmpty())
        return address;
    QUrl u(address);
    u.setScheme(base.scheme());
    u.setHost(base.host());
    u.setPort(base.port());
    return u.toString();
}

QUrl originOf(const QUrl& u)
{
    QUrl o;
    o.setScheme(u.scheme().toLower());
    o.setHost(u.host().toLower());
    o.setPort(u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80));
    return o;
}

} // namespace

MainViewController::MainViewController(const axp::Rect& frame, axp::View* superview)
    : axp::View(frame, superview), topViewColor(50, 49, 57)
{
}

MainViewController::~MainViewController()
{
    // A conversion still running stops here, unheard; its recording is of no use now.
    for (Conversion& c : exports_) {
        c.session.reset();
        QFile::remove(c.recorded);
    }
    exports_.clear();
    alertQueue_.clear();
    if (alert_) {
        disconnect(alert_, &QObject::destroyed, this, nullptr);
        alert_->setDelegate(nullptr);
        alert_->dismissWithClickedButtonIndex(-1, false);
    }
    if (myWebView_)
        myWebView_->setDelegate(nullptr);
    if (!quit_ && anychat_)
        anychat_->release();
    // The screen may dim again once the flow is gone, whichever way it went.
    if (loaded_)
        axp::Device::setIdleTimerDisabled(idleWasDisabled_);
}

QString MainViewController::configuredVideoPassword() { return configText("sjkh_video_password"); }

void MainViewController::viewDidLoad()
{
    if (loaded_)
        return;
    loaded_ = true;
    setBackgroundColor(Qt::white);
    rifImg_ = true;
    idleWasDisabled_ = axp::Device::idleTimerDisabled();
    axp::Device::setIdleTimerDisabled(true);

    const QVariantMap table = axp::PropertyList::readFile(axp::Sandbox::pathForResource(QStringLiteral("sjkh-config"), QStringLiteral("plist")))
                                  .value_or(QVariant())
                                  .toMap();
    const std::optional<int> given = integer(type);
    const int index = given.value_or(table.value(QStringLiteral("defaultServerNo")).toInt());
    const QVariantList servers = table.value(QStringLiteral("servers")).toList();
    const QVariantMap entry = index >= 0 && index < servers.size() ? servers.at(index).toMap() : QVariantMap();
    const QUrl base(configText("sjkh_server"));
    server_.indexUrl = rebased(entry.value(QStringLiteral("indexUrl")).toString(), base);
    server_.uploadPicUrl = rebased(entry.value(QStringLiteral("uploadPicUrl")).toString(), base);
    server_.cookieDomain = base.host().isEmpty() ? entry.value(QStringLiteral("cookieDomain")).toString() : base.host();
    server_.cookiePath = entry.value(QStringLiteral("cookiePath")).toString();
    server_.videoServerIp = entry.value(QStringLiteral("videoServerIp")).toString();
    server_.videoServerPort = entry.value(QStringLiteral("videoServerPort")).toInt();
    const QString video = configText("sjkh_video_server");
    if (video.contains(QLatin1Char(':'))) {
        server_.videoServerIp = video.section(QLatin1Char(':'), 0, -2);
        server_.videoServerPort = video.section(QLatin1Char(':'), -1).toInt();
    }
    server_.currVersion = entry.value(QStringLiteral("versionCode")).toString();
    if (!configText("sjkh_version_code").isEmpty())
        server_.currVersion = configText("sjkh_version_code");

    if (appId.isEmpty())
        appId = QStringLiteral("200");
    if (accessKey.isEmpty())
        accessKey = configText("sjkh_access_key");
    if (identifier.isEmpty())
        identifier = axp::Sandbox::infoDictionary().value(QStringLiteral("CFBundleIdentifier")).toString();
    const QString rnt = QString::number(QDateTime::currentSecsSinceEpoch());
    const QString pattern = server_.indexUrl.contains(QLatin1Char('?')) ? QStringLiteral("%1&accessKey=%2&clientCode=2&clientId=%3&appId=%4&rnt=%5")
                                                                        : QStringLiteral("%1?accessKey=%2&clientCode=2&clientId=%3&appId=%4&rnt=%5");
    server_.webServerUrl = pattern.arg(server_.indexUrl, QString::fromUtf8(QUrl::toPercentEncoding(accessKey)),
                                       QString::fromUtf8(QUrl::toPercentEncoding(identifier)),
                                       QString::fromUtf8(QUrl::toPercentEncoding(appId)), rnt);
    const QUrl start(server_.webServerUrl);
    // Only an https start address has an origin the commands may come from.
    if (start.scheme().toLower() == QLatin1String("https") && !start.host().isEmpty())
        origin_ = originOf(start);
    memorySize_ = axp::Device::physicalMemory() >= (quint64(1) << 28) ? 2 : 1;
    roots_ = configuredRoots();
}

void MainViewController::viewDidAppear()
{
    viewDidLoad();
    if (appeared_)
        return;
    appeared_ = true;
    const axp::Rect frame(0, 0, width(), height() - tabBarHeight);
    myWebView_ = new axp::WebView(frame, this);
    myWebView_->setDelegate(this);
    myWebView_->setScalesPageToFit(true);
    myWebView_->setTrustedCertificates(roots_);
    // A command counts only when the origin's own document sent it, not a frame of it.
    myWebView_->setAppLinksWithInitiator(true);
    myWebView_->setHidden(true);
    videoChat_ = new VideoChatController(frame, this);
    videoChat_->setHidden(true);
    caHandle_ = new CaHandle(this);
    showHud(QStringLiteral("数据加载中，请稍后..."));
    loadHtml();
    setUpLocation();
}

void MainViewController::loadHtml()
{
    if (origin_.isEmpty()) {
        // An http (or broken) start address is never loaded.
        qCWarning(lcOpen, "the account-opening start address is not https: not loaded");
        hideHud();
        showLoadFail();
        return;
    }
    if (!authed_) {
        preflight();
        return;
    }
    myWebView_->loadAddress(server_.webServerUrl);
}

void MainViewController::preflight()
{
    // One request of the start address on a connection of its own: the chain and host
    // name checked against the system's roots and the configured CA before the page.
    QPointer<MainViewController> self(this);
    axp::Http::get(QUrl(server_.webServerUrl), [self](const axp::HttpResponse& r) {
        if (!self)
            return;
        if (!r.ok) {
            self->hideHud();
            self->showLoadFail();
            return;
        }
        self->authed_ = true;
        self->myWebView_->loadAddress(self->server_.webServerUrl);
    }, this, 20000, roots_);
}

void MainViewController::callHtmlJS(const QString& script)
{
    if (!myWebView_)
        return;
    scriptsRun_.append(script);
    myWebView_->evaluateJavaScript(script);
}

void MainViewController::answer(const QString& script)
{
    // Only the page that asked may hear the answer: not a page that took its place.
    if (!fromOrigin())
        return;
    callHtmlJS(script);
}

bool MainViewController::fromOrigin() const
{
    if (!myWebView_ || origin_.isEmpty())
        return false;
    const QUrl current = myWebView_->currentUrl();
    return current.scheme().toLower() == QLatin1String("https") && originOf(current) == origin_;
}

bool MainViewController::allowedUpload(const QString& address) const
{
    const QUrl u(address);
    return u.isValid() && u.scheme().toLower() == QLatin1String("https") && !origin_.isEmpty() && originOf(u) == origin_;
}

bool MainViewController::webViewShouldStartLoadWithRequest(axp::WebView* view, const QUrl& url, axp::WebViewNavigationType)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("objc")) {
        // The main document is the origin's, and so is the document that followed the link:
        // a frame of another origin that navigates the top (target "_top") gets nothing.
        const std::optional<QUrl> initiator = view ? view->appLinkInitiator() : std::nullopt;
        if (!fromOrigin() || !initiator || initiator->host().isEmpty() || originOf(*initiator) != origin_) {
            ++refused_;
            qCWarning(lcOpen, "a command from outside the account-opening origin was refused");
            return false;
        }
        if (std::optional<sjkh::ParsedCommand> c = sjkh::parseCommand(axp::WebView::navigationText(url)))
            runCommand(*c);
        return false;
    }
    return true;
}

void MainViewController::webViewDidFinishLoad(axp::WebView*)
{
    hideHud();
    myWebView_->setHidden(inCall_);
    myWebView_->evaluateJavaScript(QStringLiteral("document.documentElement.style.webkitUserSelect=\"none\";"));
    myWebView_->evaluateJavaScript(QStringLiteral("document.documentElement.style.webkitTouchCallout=\"none\";"));
    setBackgroundColor(topViewColor.isValid() ? topViewColor : QColor(50, 49, 57));
}

void MainViewController::webViewDidFailLoad(axp::WebView*)
{
    if (quit_)
        return;
    LogUtilWQMB::writeBusinessLog(QStringLiteral("[0]%1").arg(kLoadFailText));
    hideHud();
    showLoadFail();
}

void MainViewController::showLoadFail()
{
    if ((alert_ && shown_.tag == LoadFail) ||
        std::any_of(alertQueue_.cbegin(), alertQueue_.cend(), [](const QueuedAlert& a) { return a.tag == LoadFail; }))
        return;
    showAlert(LoadFail, kNotice, kLoadFailText, QStringLiteral("返回"), {QStringLiteral("重试")});
}

void MainViewController::showAlert(int tag, const QString& title, const QString& message, const QString& cancel,
                                   const QStringList& others)
{
    // One alert at a time: a new one waits for the customer's answer to the one shown.
    alertQueue_.append({tag, title, message, cancel, others});
    if (!alert_)
        showNextAlert();
}

void MainViewController::showNextAlert()
{
    if (alert_ || alertQueue_.isEmpty() || quit_)
        return;
    shown_ = alertQueue_.takeFirst();
    answered_ = false;
    alert_ = new axp::AlertView(shown_.title, shown_.message, this, shown_.cancel, shown_.others);
    alert_->setTag(shown_.tag);
    // Gone without a dismissal (its window went): as if removed without a button.
    connect(alert_, &QObject::destroyed, this, [this] { alertGone(); });
    alert_->show();
}

void MainViewController::alertViewDidDismissWithButtonIndex(axp::AlertView* alert, int)
{
    if (alert == alert_)
        alertGone();
}

void MainViewController::alertGone()
{
    if (!shown_.tag)
        return;
    const QueuedAlert gone = std::exchange(shown_, QueuedAlert());
    if (alert_)
        disconnect(alert_, &QObject::destroyed, this, nullptr);
    alert_ = nullptr;
    if (!answered_ && !quit_) {
        // A decision taken away without a button (the alerts closed as the application
        // went to the background) counts as its "取消", and the page that waits for it
        // hears that nothing came of it.
        QStringList titles;
        if (!gone.cancel.isEmpty())
            titles << gone.cancel;
        titles << gone.others;
        const qsizetype cancel = titles.indexOf(QStringLiteral("取消"));
        QPointer<MainViewController> self(this);
        decide(gone.tag, cancel >= 0 ? int(cancel) : 0);
        if (!self)
            return;
        if (gone.tag == VideoUpload)
            answer(QStringLiteral("showDialog({content:'%1',action:function(){}});").arg(sjkh::quoted(kVideoNotUploaded)));
        else if (gone.tag == Source)
            answer(QStringLiteral("showDialog({content:'%1',action:function(){}});").arg(sjkh::quoted(kPhotoNotUploaded)));
    }
    showNextAlert();
}

void MainViewController::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (alert != alert_)
        return;
    answered_ = true;
    decide(alert->tag(), index);
}

void MainViewController::decide(int tag, int index)
{
    switch (tag) {
    case LoadFail:
        if (index == 0)
            quitViewController();
        else {
            showHud(QStringLiteral("数据加载中，请稍后..."));
            loadHtml();
        }
        return;
    case VideoUpload:
        if (index == 1)
            uploadVideo();
        else
            dropRecording(); // declined: a new recording replaces it
        return;
    case Geocoder:
        if (index == 0)
            locationInfo();
        return;
    case Source:
        if (index == 1)
            startCamera(true);
        else if (index == 2)
            startCamera(false);
        return;
    default:
        return;
    }
}

void MainViewController::showHud(const QString& text)
{
    if (hud_)
        return;
    hud_ = new axp::View(axp::Rect(0, 0, width(), height()), this);
    auto* box = new axp::View(axp::Rect((width() - 200) / 2, (height() - 96) / 2, 200, 96), hud_);
    box->setBackgroundColor(QColor(0, 0, 0, 190));
    box->setCornerRadius(8);
    auto* wheel = new axp::ActivityIndicatorView(axp::ActivityIndicatorViewStyle::WhiteLarge, box);
    wheel->setFrame(axp::Rect(82, 14, 36, 36));
    wheel->startAnimating();
    auto* label = new axp::Label(axp::Rect(4, 58, 192, 28), box);
    label->setText(text);
    label->setTextColor(Qt::white);
    label->setFont(axp::Font::systemFont(14));
    label->setTextAlignment(axp::TextAlignment::Center);
}

void MainViewController::hideHud()
{
    if (hud_)
        delete hud_.data();
}

void MainViewController::quitViewController()
{
    if (quit_)
        return;
    quit_ = true;
    // A request whose certificate never came is of no use once the flow is left.
    if (caHandle_)
        caHandle_->dropPending();
    // A recording being converted will not be uploaded: its conversion ends as cancelled.
    for (Conversion& c : exports_)
        c.session->cancel();
    if (myWebView_)
        myWebView_->deleteAllCookies();
    if (anychat_) {
        anychat_->release();
        anychat_->deleteLater();
        anychat_ = nullptr;
    }
    axp::Device::setIdleTimerDisabled(idleWasDisabled_);
    if (auto* d = delegate_.get())
        d->quitSjkh();
    else if (mainViewBlock_)
        mainViewBlock_();
}

void MainViewController::clearCookieCache()
{
    if (!myWebView_)
        return;
    myWebView_->deleteAllCookies();
    myWebView_->clearCache();
    loadHtml();
}

} // namespace ax
