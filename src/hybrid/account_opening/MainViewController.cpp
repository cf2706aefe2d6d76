#include "hybrid/account_opening/MainViewController.h"

#include "config/AxConfigration.h"
#include "hybrid/account_opening/CaHandle.h"
#include "hybrid/account_opening/CameraOverlayView.h"
#include "hybrid/account_opening/LogUtilWQMB.h"
#include "hybrid/account_opening/UploadHelper.h"
#include "hybrid/account_opening/VideoChatController.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureSource.h"
#include "platform/ui/Text.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>
#include <utility>

namespace ax {

namespace {
Q_LOGGING_CATEGORY(lcOpen, "ax.sjkh.container")

const QString kLoadFailText = QStringLiteral("加载数据异常，请检查数据网络");
const QString kNotice = QStringLiteral("温馨提示");
const QString kVideoNotUploaded = QStringLiteral("视频未上传，请重新录制");
const QString kPhotoNotUploaded = QStringLiteral("照片未上传，请重新上传");

QString setting(const char* key) { return configText(key); }

QList<QSslCertificate> configuredRoots()
{
    const QString file = setting("network_ssl_ca_file");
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

QString part(const QStringList& parts, int i) { return i < parts.size() ? parts.at(i) : QString(); }

std::optional<int> integer(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString f6(double v) { return QString::number(v, 'f', 6); }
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

QString MainViewController::configuredVideoPassword() { return setting("sjkh_video_password"); }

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
    const QUrl base(setting("sjkh_server"));
    server_.indexUrl = rebased(entry.value(QStringLiteral("indexUrl")).toString(), base);
    server_.uploadPicUrl = rebased(entry.value(QStringLiteral("uploadPicUrl")).toString(), base);
    server_.cookieDomain = base.host().isEmpty() ? entry.value(QStringLiteral("cookieDomain")).toString() : base.host();
    server_.cookiePath = entry.value(QStringLiteral("cookiePath")).toString();
    server_.videoServerIp = entry.value(QStringLiteral("videoServerIp")).toString();
    server_.videoServerPort = entry.value(QStringLiteral("videoServerPort")).toInt();
    const QString video = setting("sjkh_video_server");
    if (video.contains(QLatin1Char(':'))) {
        server_.videoServerIp = video.section(QLatin1Char(':'), 0, -2);
        server_.videoServerPort = video.section(QLatin1Char(':'), -1).toInt();
    }
    server_.currVersion = entry.value(QStringLiteral("versionCode")).toString();
    if (!setting("sjkh_version_code").isEmpty())
        server_.currVersion = setting("sjkh_version_code");

    if (appId.isEmpty())
        appId = QStringLiteral("200");
    if (accessKey.isEmpty())
        accessKey = setting("sjkh_access_key");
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

// --- commands ----------------------------------------------------------------------------

void MainViewController::runCommand(const sjkh::ParsedCommand& c)
{
    using sjkh::Command;
    const QStringList& p = c.parts;
    const QString fallback = QString::fromLatin1(sjkh::spec(c.command).script);
    auto cb = [&](int i) { return sjkh::callbackName(part(p, i), fallback); };
    auto q = [](const QString& t) { return sjkh::quoted(t); };
    switch (c.command) {
    case Command::StartVideo: {
        const std::optional<int> own = integer(part(p, 1)), agent = integer(part(p, 2));
        if (own && agent) {
            iCurrentChatUserId_ = *own;
            iRemoteUserId_ = *agent;
        }
        // The witness connects to the deployment's video server only: the room password
        // is the deployment's, and a server the page names is none of it.
        const std::optional<int> port = integer(part(p, 4));
        if ((!part(p, 3).isEmpty() && part(p, 3).compare(server_.videoServerIp, Qt::CaseInsensitive) != 0) ||
            (port && *port != server_.videoServerPort)) {
            qCWarning(lcOpen, "a video server named by the page was refused");
            answer(QStringLiteral("APP_video.finishVideo(4)"));
            return;
        }
        videoRoomId_ = integer(part(p, 5)).value_or(iCurrentChatUserId_);
        initAnychatSDK();
        return;
    }
    case Command::CertPass: {
        const QString callback = cb(2);
        QPointer<MainViewController> self(this);
        caHandle_->setPassWord(p.at(1), [self, callback](const QString& request) {
            if (!self)
                return;
            QString text = request;
            text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char('\t'));
            self->answer(text.isEmpty() ? QStringLiteral("%1(1,'')").arg(callback)
                                        : QStringLiteral("%1(0,'%2')").arg(callback, sjkh::quoted(text)));
        });
        return;
    }
    case Command::SaveCert:
        answer(QStringLiteral("%1(%2)").arg(cb(3), caHandle_->saveCert(p.at(1), p.at(2)) ? QStringLiteral("0") : QStringLiteral("1")));
        return;
    case Command::CheckLocalSn:
        answer(QStringLiteral("%1('%2')").arg(cb(2), CertFileUtil::readSnPassFile(p.at(1))));
        return;
    case Command::Sign: {
        const QString callback = cb(3);
        std::optional<QString> sig = caHandle_->sign(p.at(1), p.at(2).toUtf8());
        if (!sig)
            answer(QStringLiteral("%1('-3','本地没有证书私钥','')").arg(callback));
        else
            answer(QStringLiteral("%1('0','','%2')").arg(callback, q(*sig)));
        return;
    }
    case Command::Quit:
        quitViewController();
        return;
    case Command::ClearCookie:
        clearCookieCache();
        return;
    case Command::UpdateApp:
    case Command::Download: {
        // Only a web address leaves the application.
        const QUrl u(p.at(1));
        const QString s = u.scheme().toLower();
        if (u.isValid() && (s == QLatin1String("https") || s == QLatin1String("http")))
            axp::Application::sharedApplication().openURL(u.toString());
        return;
    }
    case Command::SaveBranchInfo:
        LogUtilWQMB::writeBranchInfo(p.at(1), p.at(2));
        return;
    case Command::UploadLog:
        return;
    case Command::QuickDial: {
        static const QRegularExpression phone(QStringLiteral("^\\+?[0-9-]{3,20}$"));
        if (phone.match(p.at(1)).hasMatch())
            axp::Application::sharedApplication().openURL(QStringLiteral("tel:%1").arg(p.at(1)));
        return;
    }
    case Command::GetRegistMobileNo: {
        const bool known = !mobileNo.isEmpty() && mobileNo != QLatin1String("unknown");
        answer(QStringLiteral("getRegistMobileNoCallback('%1','%2','%3')")
                   .arg(known ? QStringLiteral("0") : QStringLiteral("-1"), q(mobileNo), q(channel)));
        return;
    }
    case Command::NearbyBranch: {
        if (p.size() < 2 || p.at(1).isEmpty()) {
            answer(QStringLiteral("selectNearby('%1,%2','%3','%4')").arg(f6(latitudeValue_), f6(longitudeValue_), q(province_), q(city_)));
            return;
        }
        const auto [no, name] = sjkh::branchFromText(LogUtilWQMB::readBranchInfo());
        answer(QStringLiteral("%1('%2,%3','%4','%5','%6','%7')")
                   .arg(cb(1), f6(latitudeValue_), f6(longitudeValue_), q(province_), q(city_), q(no), q(name)));
        return;
    }
    case Command::StartUpdatingLocation:
        if (locationManager_)
            locationManager_->startUpdatingLocation();
        return;
    case Command::StopUpdatingLocation:
        if (locationManager_)
            locationManager_->stopUpdatingLocation();
        return;
    case Command::GetVersionCode:
        if (p.size() < 2 || p.at(1).isEmpty())
            answer(QStringLiteral("checkVersion('2','%1')").arg(q(server_.currVersion)));
        else
            answer(QStringLiteral("%1('2','%2')").arg(cb(1), q(server_.currVersion)));
        return;
    case Command::GetUser:
        // The trade password never reaches a page: the account only.
        answer(QStringLiteral("%1('%2','')").arg(sjkh::callbackName(part(p, 1), QString()), q(username)));
        return;
    case Command::SaveUser:
        username = p.at(1);
        return;
    case Command::GetAccountInfo:
        answer(QStringLiteral("%1('%2','','%3')").arg(sjkh::callbackName(part(p, 1), QString()), q(username), q(accountType)));
        return;
    case Command::GetAdId:
        answer(QStringLiteral("getMacAddrCallBack('100000000000')"));
        return;
    case Command::StartSVideo:
        if (!allowedUpload(p.at(5)))
            return;
        server_.cookieDomain = p.at(3);
        mCookieStr_ = p.at(4);
        uploadVideoUrl_ = p.at(5);
        videoMsg_ = QString::fromUtf8(QByteArray::fromPercentEncoding(p.at(6).toUtf8())).split(QLatin1Char(','));
        mPicType_ = QStringLiteral("video");
        bizStr_.clear();
        startCamera(true);
        return;
    case Command::TakePictures4sdk: {
        if (!allowedUpload(p.at(5)))
            return;
        mPicType_ = p.at(1);
        QString cookies = p.at(2).trimmed();
        cookies.remove(QLatin1Char('\n'));
        mCookieStr_ = cookies;
        server_.cookieDomain = p.at(3);
        server_.cookiePath = p.at(4);
        server_.uploadPicUrl = p.at(5);
        bizStr_.clear();
        takePictures();
        return;
    }
    case Command::TakePictures:
        mPicType_ = p.at(1);
        mCookieStr_ = p.at(2);
        bizStr_ = part(p, 3);
        takePictures();
        return;
    case Command::PushUploadAddr:
        if (!allowedUpload(p.at(1)))
            return;
        server_.uploadPicUrl = p.at(1);
        server_.cookieDomain = p.at(2);
        server_.cookiePath = p.at(3);
        return;
    case Command::GetProd: {
        const QString code = prodCode;
        prodCode.clear();
        if (!code.isEmpty())
            answer(QStringLiteral("%1('%2')").arg(sjkh::callbackName(p.at(1), QString()), q(code)));
        return;
    }
    }
}

// --- photos and recordings -----------------------------------------------------------------

void MainViewController::takePictures() { openMenu(); }

void MainViewController::openMenu()
{
    if (!axp::PictureSource::isCameraAvailable()) {
        startCamera(false);
        return;
    }
    showAlert(Source, QString(), QString(), QStringLiteral("取消"), {QStringLiteral("拍照"), QStringLiteral("相册")});
}

void MainViewController::startCamera(bool camera)
{
    const bool video = mPicType_ == QLatin1String("video");
    if (!camera || !axp::PictureSource::isCameraAvailable()) {
        if (video)
            return;
        std::optional<QImage> picked = axp::PictureSource::pickFromAlbum();
        if (picked)
            pictureTaken(*picked, false);
        return;
    }
    if (camera_)
        delete camera_.data();
    static const QStringList guided{QStringLiteral("front"), QStringLiteral("back"), QStringLiteral("face"), QStringLiteral("video")};
    const bool overlay = memorySize_ == 2 && guided.contains(mPicType_);
    const bool front = video || mPicType_ == QLatin1String("face");
    QPointer<MainViewController> self(this);
    camera_ = new CameraScreen(axp::Rect(0, 0, width(), height()), mPicType_,
                               front ? axp::PictureSource::Camera::Front : axp::PictureSource::Camera::Rear, overlay, videoMsg_,
                               sjkh::maxRecordSeconds(int(videoMsg_.size())), [self](const CameraScreen::Result& r) {
                                   if (!self)
                                       return;
                                   if (self->camera_)
                                       self->camera_->deleteLater();
                                   self->camera_ = nullptr;
                                   if (r.cancelled)
                                       return;
                                   if (!r.recording.isEmpty())
                                       self->recordingDone(r.recording);
                                   else
                                       self->pictureTaken(r.picture, true);
                               },
                               this);
}

void MainViewController::pictureTaken(const QImage& picture, bool fromCamera)
{
    QImage shown = picture;
    const bool card = mPicType_ == QLatin1String("front") || mPicType_ == QLatin1String("back");
    if (fromCamera && memorySize_ == 2 && card && rifImg_) {
        const QRect area = sjkh::cardCutOut(picture.size());
        if (!area.isEmpty())
            shown = picture.copy(area);
    }
    if (crop_)
        delete crop_.data();
    crop_ = new ImageCropViewController(axp::Rect(0, 0, width(), height()), this);
    crop_->show(shown, this);
}

void MainViewController::didFinishViewController(ImageCropViewController* c, const QImage& cropImage)
{
    c->deleteLater();
    crop_ = nullptr;
    const QSize size = sjkh::uploadSize(cropImage.size());
    const QImage image = size == cropImage.size() ? cropImage : cropImage.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QList<std::pair<QString, QString>> params;
    if (!mPicType_.isEmpty())
        params.append({QStringLiteral("picType"), mPicType_});
    if (!bizStr_.isEmpty())
        params.append({QStringLiteral("bizStr"), bizStr_});
    if (!allowedUpload(server_.uploadPicUrl)) {
        requstFail(UploadHelper::kFailText);
        return;
    }
    upload()->uploadImageWithURL(QUrl(server_.uploadPicUrl), params, image, QStringLiteral("temp.jpg"), server_.cookieDomain,
                                 server_.cookiePath, mCookieStr_, uploadAnswers(false));
}

void MainViewController::didCancelViewController(ImageCropViewController* c)
{
    c->deleteLater();
    crop_ = nullptr;
}

void MainViewController::recordingDone(const QString& path)
{
    videoURL_ = path;
    showAlert(VideoUpload, kNotice, QStringLiteral("您确认已经录制完成并上传吗？"), QStringLiteral("取消"), {QStringLiteral("上传")});
}

void MainViewController::uploadVideo()
{
    const QString recorded = videoURL_;
    QPointer<MainViewController> self(this);
    convertVideoToLowQuailtyAndFixRotationWithInputURL(recorded, [self, recorded](const QString& file) {
        if (self)
            self->uploadConverted(recorded, file);
    });
}

void MainViewController::uploadConverted(const QString& recorded, const QString& file)
{
    const QStringList files = file == recorded ? QStringList{recorded} : QStringList{recorded, file};
    if (quit_) {
        dropFiles(files);
        return;
    }
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly) || f.size() == 0 || !allowedUpload(uploadVideoUrl_)) {
        // A failed or cancelled conversion is told to the page, never uploaded empty.
        dropFiles(files);
        requstFail(UploadHelper::kFailText);
        return;
    }
    const QByteArray data = f.readAll();
    upload()->uploadVideoWithURL(QUrl(uploadVideoUrl_), {}, data, server_.cookieDomain, server_.cookiePath, mCookieStr_,
                                 uploadAnswers(true, files));
}

void MainViewController::convertVideoToLowQuailtyAndFixRotationWithInputURL(const QString& inputURL,
                                                                            std::function<void(const QString&)> handler)
{
    const QFileInfo info(inputURL);
    if (info.suffix() != QLatin1String("MOV")) {
        handler(inputURL);
        return;
    }
    const QString output = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".mp4");
    auto session = std::make_unique<axp::VideoExportSession>(inputURL, axp::VideoExportSession::Preset::MediumQuality);
    session->setOutputPath(output);
    session->setOptimizedForNetworkUse(true);
    session->setVideoComposition(&MainViewController::getVideoComposition);
    axp::VideoExportSession* s = session.get();
    exports_.push_back({std::move(session), inputURL});
    // The session is this container's: its completion never outlives it.
    s->startExport([this, s, output, handler = std::move(handler)] {
        QString address;
        switch (s->status()) {
        case axp::VideoExportSession::Status::Cancelled:
            qCInfo(lcOpen, "Export canceled");
            break;
        case axp::VideoExportSession::Status::Failed:
            qCWarning(lcOpen, "Export failed: %s : %s", qPrintable(s->errorDescription()), qPrintable(s->errorReason()));
            break;
        default:
            address = output;
        }
        const auto it = std::find_if(exports_.begin(), exports_.end(), [s](const Conversion& c) { return c.session.get() == s; });
        if (it != exports_.end()) {
            it->session.release()->deleteLater(); // it is still in its completion
            exports_.erase(it);
        }
        handler(address);
    });
}

axp::VideoComposition MainViewController::getVideoComposition(const axp::MediaAsset& asset)
{
    axp::VideoComposition c;
    const QList<axp::MediaTrack> videos = asset.tracksWithMediaType(axp::MediaTrack::Type::Video);
    if (videos.isEmpty())
        return c;
    const axp::MediaTrack& track = videos.first();
    c.renderSize = isVideoPortrait(asset) ? track.naturalSize.transposed() : track.naturalSize;
    // One frame at the nominal rate, in seconds at the time scale 600 (30 a second when the
    // track does not say).
    const double rate = track.nominalFrameRate > 0 ? track.nominalFrameRate : 30;
    c.frameDurationTimescale = 600;
    c.frameDurationValue = std::max<qint64>(1, qRound64(600 / rate));
    c.transform = track.preferredTransform;
    return c;
}

bool MainViewController::isVideoPortrait(const axp::MediaAsset& asset)
{
    const QList<axp::MediaTrack> videos = asset.tracksWithMediaType(axp::MediaTrack::Type::Video);
    if (videos.isEmpty())
        return false;
    const axp::MediaTransform& t = videos.first().preferredTransform;
    return t.a == 0 && t.d == 0 && ((t.b == 1 && t.c == -1) || (t.b == -1 && t.c == 1));
}

UploadHelper* MainViewController::upload()
{
    if (!upload_)
        upload_ = std::make_unique<UploadHelper>(this, roots_);
    return upload_.get();
}

UploadHelper::Delegate MainViewController::uploadAnswers(bool video, const QStringList& files)
{
    // The answer goes to the script of what was uploaded, whatever the page took up since.
    QPointer<MainViewController> self(this);
    return {[self, video, files](const QString& a) {
                if (!self)
                    return;
                self->dropFiles(files); // uploaded: neither the recording nor its conversion is kept
                self->requstSuccess(video, a);
            },
            [self, files](const QString& m) {
                if (!self)
                    return;
                self->dropFiles(files); // a new recording replaces it
                self->requstFail(m);
            }};
}

void MainViewController::dropRecording()
{
    // The customer's face and voice stay on the device no longer than they are needed.
    dropFiles({videoURL_});
}

void MainViewController::dropFiles(const QStringList& files)
{
    for (const QString& f : files)
        if (!f.isEmpty())
            QFile::remove(f);
    if (files.contains(videoURL_))
        videoURL_.clear(); // a recording made since stays for its own upload
}

void MainViewController::requstSuccess(bool video, const QString& answerText)
{
    if (video)
        answer(QStringLiteral("finishIOSSVideo('%1')").arg(sjkh::quoted(answerText)));
    else
        answer(QStringLiteral("parsePicUrl('%1')").arg(sjkh::quoted(answerText)));
}

void MainViewController::requstFail(const QString& message)
{
    answer(QStringLiteral("showDialog({content:'%1',action:function(){}});").arg(sjkh::quoted(message)));
    LogUtilWQMB::writeBusinessLog(message);
}

// --- video witness -----------------------------------------------------------------------

void MainViewController::initAnychatSDK()
{
    if (!anychat_) {
        auto* s = new axp::LineVideoChatService(this);
        anychat_ = s;
        videoChat_->setService(s);
        connect(s, &axp::VideoChatService::connected, this, [this](bool ok) {
            if (!ok) {
                endAttempt(4);
                return;
            }
            anychat_->login(QStringLiteral("user%1").arg(iCurrentChatUserId_), configuredVideoPassword());
        });
        connect(s, &axp::VideoChatService::loggedIn, this, [this](int, int error) {
            if (error != 0)
                return;
            updateLocalSettings();
            anychat_->enterRoom(videoRoomId_, configuredVideoPassword());
        });
        connect(s, &axp::VideoChatService::enteredRoom, this, [](int room, int error) {
            qCInfo(lcOpen, "entered room %d (%d)", room, error);
        });
        connect(s, &axp::VideoChatService::onlineUsers, this, [this](int count, int) {
            if (count >= 2)
                startVideo();
        });
        connect(s, &axp::VideoChatService::userEnteredRoom, this, [this](int user) {
            if (user == iRemoteUserId_)
                startVideo();
        });
        connect(s, &axp::VideoChatService::userLeftRoom, this, [this](int) {
            if (inCall_)
                endAttempt(2);
        });
        // Also before the call has started: the page's video step must not wait for ever.
        connect(s, &axp::VideoChatService::linkClosed, this, [this](int) {
            videoChat_->FinishVideoChat();
            if (anychat_ && attempt_)
                anychat_->logout();
            endAttempt(2);
        });
        connect(s, &axp::VideoChatService::textMessage, this, [this](int, int, bool, const QString& text) {
            if ((text == QLatin1String("verified") || text == QLatin1String("unverified")) && inCall_) {
                endAttempt(text == QLatin1String("verified") ? 1 : 3);
            } else if (text == QLatin1String("videoTurn")) {
                anychat_->userInfoControl(-1, 8, 16384);
            }
        });
        connect(s, &axp::VideoChatService::transBuffer, this, [this](int, const QByteArray& data) {
            anychat_->sendTextMessage(iRemoteUserId_, false, QString::fromUtf8(data));
        });
        s->activeCallLog(1);
        s->setSDKOptionInt(98, 1);
        s->initSDK(0);
    }
    const QStringList cameras = anychat_->enumVideoCapture();
    if (cameras.size() == 2)
        anychat_->selectVideoCapture(cameras.at(1));
    quitCount_ = 0;
    attempt_ = true;
    anychat_->connectToServer(server_.videoServerIp, server_.videoServerPort);
}

void MainViewController::endAttempt(int code)
{
    // Only the first end reason of an attempt reaches the page.
    if (!attempt_ || quitCount_ != 0)
        return;
    quitCount_ = 1;
    quitVideo(code);
}

void MainViewController::updateLocalSettings()
{
    for (const auto& [option, value] : {std::pair{40, 1}, {38, 352}, {39, 288}, {30, 65536}, {33, 10}, {34, 2}, {31, 2}, {35, 1}})
        anychat_->setSDKOptionInt(option, value);
}

void MainViewController::startVideo()
{
    if (inCall_)
        return;
    inCall_ = true;
    axp::Device::setIdleTimerDisabled(true);
    quitCount_ = 0;
    if (myWebView_)
        myWebView_->setHidden(true);
    videoChat_->setHidden(false);
    bringSubviewToFront(videoChat_);
    videoChat_->StartVideoChat(iCurrentChatUserId_, iRemoteUserId_);
}

void MainViewController::quitVideo(int code)
{
    videoChat_->FinishVideoChat();
    if (anychat_) {
        anychat_->leaveRoom(videoRoomId_);
        anychat_->logout();
    }
    inCall_ = false;
    attempt_ = false;
    videoChat_->setHidden(true);
    if (myWebView_)
        myWebView_->setHidden(false);
    answer(QStringLiteral("APP_video.finishVideo(%1)").arg(code));
}

// --- device position ---------------------------------------------------------------------

void MainViewController::setUpLocation()
{
    if (!axp::LocationSource::servicesEnabled()) {
        showAlert(Notice, kNotice, QStringLiteral("您的设备不支持定位功能或定位功能关闭，将不能为您推荐最近的营业部。"),
                  QStringLiteral("确定"), {});
        return;
    }
    locationManager_ = new axp::LocationSource(this);
    locationManager_->setDistanceFilter(1000);
    connect(locationManager_, &axp::LocationSource::didUpdateLocation, this, [this](double lat, double lon) {
        latitudeValue_ = lat;
        longitudeValue_ = lon;
        locationInfo();
    });
    connect(locationManager_, &axp::LocationSource::didFailWithError, this, [this](int code) {
        locationManager_->stopUpdatingLocation();
        const QString text = code == 0   ? QStringLiteral("无法获取当前的位置")
                             : code == 1 ? QStringLiteral("请您在设置->隐私->定位服务选项中打开该应用的定位权限")
                                         : QStringLiteral("未知错误的发生");
        showAlert(Notice, kNotice, text, QStringLiteral("确定"), {});
    });
    locationManager_->startUpdatingLocation();
}

void MainViewController::locationInfo()
{
    // The position goes only to an https geocoder.
    QUrl u(setting("sjkh_geocoder_url"));
    if (!u.isValid() || u.scheme().toLower() != QLatin1String("https"))
        return;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("ak"), setting("sjkh_map_key"));
    query.addQueryItem(QStringLiteral("location"), f6(latitudeValue_) + QLatin1Char(',') + f6(longitudeValue_));
    query.addQueryItem(QStringLiteral("output"), QStringLiteral("json"));
    query.addQueryItem(QStringLiteral("pois"), QStringLiteral("0"));
    u.setQuery(query);
    QPointer<MainViewController> self(this);
    axp::Http::get(u, [self](const axp::HttpResponse& r) {
        if (!self)
            return;
        if (!r.ok || r.body.isEmpty()) {
            self->showAlert(Geocoder, kNotice, QStringLiteral("网络异常，无法定位您可以选择重新连接来定位"), QString(),
                            {QStringLiteral("确定"), QStringLiteral("取消")});
            return;
        }
        if (auto place = sjkh::parseGeocoderAnswer(r.body)) {
            self->province_ = place->first;
            self->city_ = place->second;
        }
    }, this, 10000, roots_);
}

} // namespace ax
