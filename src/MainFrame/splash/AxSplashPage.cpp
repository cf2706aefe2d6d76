#include "MainFrame/splash/AxSplashPage.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/packets/AxManagementPackets.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/registration/AxOPWARegPackets.h"
#include "MainFrame/registration/AxRegPassword.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/startup/AxUserActionCenter.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "platform/ui/Application.h"
#include <QPointer>
#include "config/AxCryptionWidget.h"
#include "config/AxDebugLog.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "config/AxURLUtil.h"
#include "config/AxWebPackage.h"
#include "config/AxV2ConfigConverter.h"
#include "config/DES3Util.h"
#include "network/AxNetEventController.h"
#include "network/AxNetworkConnectionSettings.h"
#include "network/AxQurnCommBiz.h"
#include "network/AxTradeAnswer.h"
#include "platform/Http.h"
#include "platform/RunLoop.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "network/AxStartupQuoteHooks.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrl>

namespace ax {

namespace {

constexpr std::uint64_t kMsgSplashResult = 2002;
constexpr std::uint64_t kMsgConnectFailed = 2014;
constexpr std::uint64_t kMsgTcpConnected = 5612;
constexpr std::uint64_t kMsgTcpReconnectFail = 5613;
constexpr int kErrCertificateUnknown = 20215008;

void writeSetting(const QString& key, const QVariant& v) { AxConfigration::writeConfigWithKey(key, v); }

std::function<QStringList()>& myStocksReader()
{
    static std::function<QStringList()> reader;
    return reader;
}

// A white spinner stand-in: a small view that knows whether it turns.
QColor colorFromSetting(const QString& raw)
{
    QString t = raw.trimmed();
    if (t.isEmpty()) return QColor(QStringLiteral("#222222"));
    if (!t.startsWith(QLatin1Char('#'))) t.prepend(QLatin1Char('#'));
    QColor c = AxConfigrationHelpers::uiColorFromString(t);
    return c.isValid() ? c : QColor(QStringLiteral("#222222"));
}

QObject* createSplashPageFactory(const QVariant& params) { return AxSplashPage::createSplashPage(params); }

} // namespace

AX_REGISTER_FACTORY(AxSplashPage, "createSplashPage:", &createSplashPageFactory);

// ====================================================================== creation

QObject* AxSplashPage::createSplashPage(const QVariant& params)
{
    const bool setting = params.toMap().value(QStringLiteral("splashtype")).toString() == QLatin1String("setting");
    auto* page = new AxSplashPage(axp::Screen::main().bounds(), setting ? 1 : 0);
    if (setting) page->setTitle(QStringLiteral("站点选择"));
    return page;
}

void AxSplashPage::install()
{
    AxViewController::setSplashFactory([](const axp::Rect& frame) -> AxSplashScreen* {
        auto* page = new AxSplashPage(frame, 0);
        page->setComponentID(QStringLiteral("splash"));
        return page;
    });
}

void AxSplashPage::setMyStocksReader(std::function<QStringList()> reader) { myStocksReader() = std::move(reader); }

AxSplashPage::AxSplashPage(const axp::Rect& frame, int type) : AxSplashScreen(frame), type_(type)
{
    setObjectName(QStringLiteral("splash"));
    setNavigationStatus(0);
    setMenuStatus(2);
    setPageCacheType(1);
    buildDisplay();
}

void AxSplashPage::stopBackgroundThread()
{
    {
        // Under the lock: the thread either sees the flag before it waits or is woken.
        std::lock_guard<std::mutex> lk(condition_.mutex());
        abort_ = true;
        condition_.broadcast();
    }
    if (thread_.joinable()) thread_.join();
    abort_ = false;
}

AxSplashPage::~AxSplashPage()
{
    stopBackgroundThread();
    clearEventStatus();
    AxMessageCenter::cancelAllEventsWithListener(this);
}

void AxSplashPage::buildDisplay()
{
    const bool tall = axp::Screen::main().bounds().height() == 568;
    imageView_ = new axp::ImageView(axp::Screen::main().bounds(), this);
    imageView_->setImage(AxConfigrationHelpers::getImgFile(tall ? QStringLiteral("Default-568h") : QStringLiteral("Default")));
    activityView_ = new axp::View(axp::Rect(90, 370, 20, 20), this);
    activityView_->setObjectName(QStringLiteral("activityView"));
    activityView_->setHidden(true);
    statusLabel_ = new axp::Label(axp::Rect(120, 360, 160, 40), this);
    statusLabel_->setObjectName(QStringLiteral("statusLabel"));
    statusLabel_->setBackgroundColor(Qt::transparent);
    statusLabel_->setTextColor(colorFromSetting(configText("splash_text_color")));
    needEncryptForTel_ = configText("encrypt_for_tel") == QLatin1String("1");
    initCompleted_ = false;
}

axp::NavigationItem* AxSplashPage::navigationItem()
{
    if (!navigationItem_) navigationItem_ = std::make_unique<axp::NavigationItem>();
    return navigationItem_.get();
}

QString AxSplashPage::statusText() const { return statusLabel_ ? statusLabel_->text() : QString(); }

void AxSplashPage::setStatusDesc(const QString& text)
{
    if (!statusLabel_) return;
    statusLabel_->setText(text);
    statusLabel_->setTextColor(colorFromSetting(configText("splash_text_color")));
}

void AxSplashPage::setSpinning(bool on)
{
    spinning_ = on;
    if (activityView_) activityView_->setHidden(!on);
}

// ====================================================================== page lifecycle

bool AxSplashPage::respondsTo(AxSel sel) const
{
    switch (sel) {
    case AxSel::ComponentWillDisplay:
    case AxSel::ComponentDidDisplay:
    case AxSel::ComponentWillDisappear:
    case AxSel::ComponentDidDisappear: return true;
    default: return false;
    }
}

void AxSplashPage::componentWillDisplay()
{
    if (type_ == 1 && imageView_) imageView_->setHidden(true);
}

void AxSplashPage::componentDidDisplay()
{
    if (type_ == 1 && !AxConfigrationHelpers::isLoadBalance()) executeEvent();
}

void AxSplashPage::componentWillDisappear()
{
    setSpinning(false);
    if (phyDelegate_) {
        AxNetworkController::removePhyNetWorkDelegate(this);
        phyDelegate_ = false;
    }
}

void AxSplashPage::componentDidDisappear()
{
    AxMessageCenter::cancelListener(this, kMsgTcpConnected);
    AxMessageCenter::cancelListener(this, kMsgTcpReconnectFail);
    listening_ = false;
}

void AxSplashPage::backButtonPressed() { AxMessageCenter::sendMessage(2004, this, nullptr, {}); }

void AxSplashPage::executeEvent()
{
    setStatusDesc(QStringLiteral("检测网络..."));
    phyDelegate_ = true;
    // The controller reports the current status at once (phyNetWorkStatusDidChange).
    const int status = AxNetworkController::registerPhyNetWorkDelegate(this);
    if (status == 0 && statusLabel_) {
        statusLabel_->setNumberOfLines(0);
        statusLabel_->setTextAlignment(axp::TextAlignment::Center);
        statusLabel_->setFrame(axp::Rect(0, statusLabel_->top(), width(), 60));
        statusLabel_->setText(QStringLiteral("未检测到可用网络!\n请退出程序设置网络"));
    }
}

void AxSplashPage::phyNetWorkStatusDidChange(int status)
{
    if (status == 0 || !phyDelegate_) return;
    phyDelegate_ = false;
    // Not from inside the controller's own notification walk.
    axp::postToMain([this] { AxNetworkController::removePhyNetWorkDelegate(this); splashStart(); }, this);
}

// ====================================================================== start

void AxSplashPage::splashStart()
{
    if (type_ == 1) {
        _serverChoice();
        return;
    }
    // The thread of an earlier start reads what this start rewrites (the answer
    // wait, the step tickets): it ends before anything of this start is set up.
    stopBackgroundThread();
    ++run_;
    finished_ = false;
    handOverOwed_ = false;
    forcedUpdate_ = false;
    siteChoiceThisStart_ = false;
    if (!listening_) {
        AxMessageCenter::registerListener(this, kMsgTcpConnected);
        AxMessageCenter::registerListener(this, kMsgTcpReconnectFail);
        listening_ = true;
    }
    setSpinning(true);
    setStatusDesc(QStringLiteral("连接服务器..."));
    splashExpireTimer_.invalidate();
    const int run = run_;
    splashExpireTimer_.start(kExpireMs, false, [this, run] {
        if (run == run_) splashFinish(false);
    }, this);

    if (AxConfigrationHelpers::isLoadBalance()) {
        AxNetworkController::terminateTCP();
        AxNetworkController::terminateSSL();
        AxNetworkAddrManager& mgr = AxNetworkController::getInstance().networkAddrMgr();
        mgr.setDelegate(this);
        addrDelegate_ = true;
        mgr.reloadData();
        return;
    }
    if (AxConfigration::applicationLaunchForFirstTime() || configText("site_choice_when_app_launch") == QLatin1String("1")) {
        _serverChoice();
        return;
    }
    _connectToServer();
}

void AxSplashPage::networkAddrManagerDidReloadFinish(AxNetworkAddrManager*, bool success)
{
    if (finished_) return;
    if (success) {
        executeEventWithCurrAddress();
        return;
    }
    AxConfigrationHelpers::MessageBox(QStringLiteral("连接不成功"), QStringLiteral("宝宝提醒"));
    splashFinish(false);
}

void AxSplashPage::executeEventWithCurrAddress()
{
    AxNetworkController::setNetworkStep(0);
    if (AxNetworkController::isNetWorkAvailable()) _doConnectSite();
    else AxNetworkController::connectTCP();
}

namespace {
AxSplashPage::ServerChoiceFactory& serverChoiceFactory()
{
    static AxSplashPage::ServerChoiceFactory f;
    return f;
}
} // namespace

void AxSplashPage::setServerChoiceFactory(ServerChoiceFactory factory) { serverChoiceFactory() = std::move(factory); }

// The speed-test site list belongs to the settings pages; without them the start-up
// goes on with the configured site lists.
void AxSplashPage::_serverChoice()
{
    if (!serverChoiceFactory()) {
        if (type_ == 1) return;
        _connectToServer();
        return;
    }
    const bool shown = type_ == 1;
    if (!shown) siteChoiceThisStart_ = true;
    QPointer<AxSplashPage> self(this);
    axp::View* view = serverChoiceFactory()(this, shown, [self, shown](SiteChoiceEnd end) {
        if (!self) return;
        if (shown) {
            if (end == SiteChoiceEnd::Chosen)
                AxShellServices::displayNotification(configText("site_choice_when_app_launch") == QLatin1String("1")
                                                         ? QStringLiteral("站点修改成功，但不会生效，这是因为配置了每次启动都测速")
                                                         : QStringLiteral("站点修改成功，重启后生效"));
            self->backButtonPressed();
            return;
        }
        if (end == SiteChoiceEnd::TimedOut) {
            // No site answered: the site in use stays, and the start-up ends now
            // rather than at its expiry.
            self->setStatusDesc(QStringLiteral("加载超时"));
            const int run = self->run_;
            axp::postToMain([self, run] { if (self && run == self->run_) self->splashFinish(false); }, self.data());
            return;
        }
        self->_connectToServer();
    });
    if (view) addSubview(view);
}

void AxSplashPage::loadAllSiteInfo()
{
    if (siteListLoaded_) return;
    siteListLoaded_ = true;
    QStringList all;
    for (const char* key : {"site_cm", "site_ct", "site_un"})
        AxSysConfig::addIpListWithString(configText(key), all);
    QStringList shuffled;
    while (!all.isEmpty())
        shuffled.append(all.takeAt(static_cast<int>(QRandomGenerator::global()->bounded(all.size()))));
    ipListArray_ = shuffled;
}

void AxSplashPage::_connectToServer()
{
    hasCondition_ = true;
    bool haveSite = false;
    const QString current = configText("site_current");
    if (!current.isEmpty()) {
        const AxNetworkAddr a = AxNetworkAddr::initWithString(current);
        if (!a.addr.isEmpty() && !a.httpPort.isEmpty() && !a.socketPort.isEmpty() && !a.httpsPort.isEmpty() &&
            !a.sslPort.isEmpty() && !a.serverName.isEmpty()) {
            AxNetworkController::setAddress(a);
            AxNetworkController::setNetworkStep(0);
            haveSite = true;
        }
    }
    loadAllSiteInfo();
    AxNetworkController::setSocketAddressList(ipListArray_);
    const double secs = configText("splash_out_time").toDouble();
    dataTimeOutMs_ = secs < 2 ? 8000 : static_cast<axp::Millis>(secs * 1000);
    if (!haveSite) {
        if (ipListArray_.isEmpty()) {
            AxShellServices::displayNotification(QStringLiteral("获取站点列表失败，请检查配置项"));
            return;
        }
        AxNetworkController::setAddress(AxNetworkAddr::initWithString(ipListArray_.first()));
        AxNetworkController::setNetworkStep(0);
    }
    if (AxNetworkController::isNetWorkAvailable()) _doConnectSite();
    else AxNetworkController::connectTCP();
}

bool AxSplashPage::handleMessage(AxMessage& message)
{
    switch (message.number()) {
    case kMsgTcpConnected: return tcpConnected(message.params());
    case kMsgTcpReconnectFail: return tcpReconnectFailed();
    default: return false;
    }
}

bool AxSplashPage::tcpConnected(const QVariantMap& params)
{
    if (finished_) return true;
    if (!AxConfigrationHelpers::isLoadBalance()) {
        const QString host = params.value(QStringLiteral("tcp_host")).toString();
        const QString port = params.value(QStringLiteral("tcp_port")).toString();
        for (const QString& entry : ipListArray_) {
            const AxNetworkAddr a = AxNetworkAddr::initWithString(entry);
            if (a.addr == host && a.socketPort == port) {
                AxConfigration::sharedManager().setCurrentUsingSite(entry);
                writeSetting(QStringLiteral("site_current"), entry);
                AxNetworkController::setAddress(a);
                break;
            }
        }
    }
    // Out of the controller's notification: the parameter step spins the loop.
    const int run = run_;
    axp::postToMain([this, run] { if (run == run_ && !finished_) _doConnectSite(); }, this);
    return true;
}

bool AxSplashPage::tcpReconnectFailed()
{
    if (finished_) return true;
    if (AxConfigrationHelpers::isLoadBalance()) {
        if (AxNetworkController::getInstance().networkAddrMgr().nextOffsetForCurrTcp()) {
            executeEventWithCurrAddress();
        } else {
            setStatusDesc(QStringLiteral("连接服务器失败"));
            splashFinish(false);
        }
        return true;
    }
    setSpinning(false);
    showConnectFailAlert();
    AxMessageCenter::sendMessage(kMsgConnectFailed, this, nullptr, {});
    return true;
}

void AxSplashPage::showConnectFailAlert()
{
    if (!alertViewForNetworkErr_) {
        const QString msg = configText("custumer_type_flag") == QLatin1String("vbak")
                                ? QStringLiteral("连接服务器失败")
                                : QStringLiteral("无法连接到服务器，请稍后重试一下");
        alertViewForNetworkErr_ = new axp::AlertView(QStringLiteral("提示"), msg, nullptr, QStringLiteral("确认"));
    }
    if (!alertViewForNetworkErr_->isVisible()) alertViewForNetworkErr_->show();
}

// ====================================================================== parameters

void AxSplashPage::_doConnectSite()
{
    AxV2ConfigConverter converter;
    converter.convert();
    if (finished_) return;
    setStatusDesc(QStringLiteral("获取配置更新..."));
    _requireServerParams();
}

void AxSplashPage::_requireServerParams()
{
    auto p = std::make_shared<AxQurnParamUpdatePacket>();
    const bool old = AxSysConfig::versionA(configText("version_update"), QString::fromLatin1(kClientVersion));
    p->setClientVersion(old ? 0 : configText("version").toLongLong());
    p->setClientType(3);
    p->setGroup(0);
    p->setClientAppVersion(QString::fromLatin1(kClientVersion));
    const QString req = configText("clientReqVersion"), sys = configText("clientSysVersion");
    p->setClientReqVersion(req.isEmpty() ? QStringLiteral("0") : req);
    p->setClientSysVersion(sys.isEmpty() ? QStringLiteral("0") : sys);
    const int appType = AxRequirementsConfig::sharedManager().getAppType();
    if (appType == 1 || appType == 3) p->setMarketType(QStringLiteral("s"));
    else if (appType == 2) p->setMarketType(QStringLiteral("f"));
    auto ev = std::make_shared<AxNetEvent>(p);
    ev->setSenderId(kSenderParams);
    send(ev);
}

void AxSplashPage::_updateServerParams(AxNetEvent& event)
{
    const QString clientVersion = QString::fromLatin1(kClientVersion);
    const AxByteData* body = event.getMessageBody();
    if (event.getErrorNO() == 0 && event.getReturnCode() == 0 && body) {
        auto p = AxQurnParamUpdatePacket::initWithStream(*body);
        const bool old = AxSysConfig::versionA(configText("version_update"), clientVersion);
        QVariantList records;
        for (int r = 1; r < p->getRowCount(); ++r) {
            p->locateRow(r);
            const QString key = p->getKey().value_or(QString());
            const QString value = p->getValue().value_or(QString());
            if (key.isEmpty()) continue;
            if (old && key == QLatin1String("my_stocks")) continue;
            if (key == QLatin1String("version")) {
                if (configText("version").toLongLong() < value.toLongLong()) writeSetting(key, value);
                continue;
            }
            if (key == QLatin1String("version_req")) {
                writeSetting(QStringLiteral("clientReqVersion"), value);
                continue;
            }
            if (key == QLatin1String("version_sys")) {
                writeSetting(QStringLiteral("clientSysVersion"), value);
                continue;
            }
            if (key == QLatin1String("advertisement")) writeSetting(QStringLiteral("is_save"), QStringLiteral("NO"));
            const std::int64_t group = p->getGroup();
            if (group == 4) continue;
            if (group == 3) {
                QVariantMap rec{{QStringLiteral("id"), key},
                                {QStringLiteral("name"), p->getShowName().value_or(QString())},
                                {QStringLiteral("enable"), p->getEnable().value_or(QString())},
                                {QStringLiteral("type"), p->getType().value_or(QString())}};
                AxRequirementsConfig::sharedManager().enableRequireItem(rec);
                records.append(rec);
                continue;
            }
            if (!AxConfigration::writeOutsideValueWithKey(key, value))
                AxDebugLog("parameter update: refused protected key %s", qPrintable(key));
        }
        if (old) writeSetting(QStringLiteral("version_update"), clientVersion);
        AxConfigration::sharedManager().updateLocalConfig(records, QStringLiteral("localRequireParam"));
        // Small file; written here rather than on a queue that could outlive the store.
        AxConfigration::sharedManager().saveFileDic();
    }
    if (AxNotifyCenterHooks* nc = AxNotifyCenterHooks::installed(); nc && nc->isEnabled())
        AxConfigration::registerRemoteNotificationForApp(axp::Application::sharedApplication());
    _updateProgram();
}

// ====================================================================== version check

void AxSplashPage::_updateProgram()
{
    if (finished_) return;
    if (configText("appstore_upload") != QLatin1String("1")) {
        startBackgroundThread();
        return;
    }
    setStatusDesc(QStringLiteral("版本检测..."));
    QString msg = configText("c_update_str");
    if (msg.isEmpty()) msg = QStringLiteral("有版本更新");
    if (AxSysConfig::shouldForceUpdate()) {
        // A forced update is enforced: no result is reported, so the main interface
        // never opens on this version; the alert comes back after each press.
        forcedUpdate_ = true;
        splashExpireTimer_.invalidate();
        updateAlert_ = new axp::AlertView(QStringLiteral("版本升级"), msg, this, QStringLiteral("升级版本"));
        updateAlert_->setTag(kAlertForceUpdate);
        updateAlert_->show();
    } else if (AxSysConfig::haveUpdate()) {
        updateAlert_ = new axp::AlertView(QStringLiteral("版本升级"), msg, this, QStringLiteral("继续使用"),
                                          {QStringLiteral("升级版本")});
        updateAlert_->setTag(kAlertSuggestUpdate);
        updateAlert_->show();
    } else {
        startBackgroundThread();
        return;
    }
    setSpinning(false);
}

void AxSplashPage::alertViewClickedButtonAtIndex(axp::AlertView* alert, int index)
{
    if (!alert) return;
    const int tag = alert->tag();
    if (tag == kAlertForceUpdate && index == 0) {
        AxURLUtil::gotoAppUpdatePage();
        const QString msg = alert->message();
        axp::postToMain([this, msg] {
            if (!forcedUpdate_) return;
            updateAlert_ = new axp::AlertView(QStringLiteral("版本升级"), msg, this, QStringLiteral("升级版本"));
            updateAlert_->setTag(kAlertForceUpdate);
            updateAlert_->show();
        }, this);
    } else if (tag == kAlertSuggestUpdate && index == 1) {
        AxURLUtil::gotoAppUpdatePage();
    } else if (tag == kAlertSuggestUpdate && index == 0) {
        setSpinning(true);
        startBackgroundThread();
    }
}

// ====================================================================== background thread

void AxSplashPage::startBackgroundThread()
{
    if (finished_) return;
    stopBackgroundThread(); // one thread at a time: the thread object is reused
    threadRunning_ = true;
    const int run = run_;
    thread_ = std::thread([this, run] { threadDuringConnection(run); });
}

void AxSplashPage::postToPage(std::function<void()> fn) { axp::postToMain(std::move(fn), this); }

void AxSplashPage::postStatus(const QString& text)
{
    postToPage([this, text] { setStatusDesc(text); });
}

void AxSplashPage::send(std::shared_ptr<AxNetEvent> event)
{
    AxNetworkController::sendRequest(*event, this);
}

void AxSplashPage::sendOverTradeLink(std::shared_ptr<AxNetEvent> event, int attempts)
{
    // The controller sends a request with a password over the trade link only; at start-up
    // nothing has brought that link up yet. Brought up here, the request waits for it
    // (checked every kTradeLinkPollMs) and goes when it is up or the waiting is over (then
    // its refusal is the answer).
    if (AxNetworkController::isSSLNetWorkAvailableLocal() || attempts <= 0) {
        send(std::move(event));
        return;
    }
    if (attempts == kTradeLinkPolls)
        AxNetworkController::connectSSL();
    axp::after(kTradeLinkPollMs, this, [this, event, attempts] { sendOverTradeLink(event, attempts - 1); });
}

int AxSplashPage::beginStep(int senderId)
{
    const int t = ++nextTicket_;
    ticketOfSender_[senderId] = t;
    return t;
}

void AxSplashPage::completeStep(int senderId)
{
    std::lock_guard<std::mutex> lk(condition_.mutex());
    auto it = ticketOfSender_.find(senderId);
    if (it != ticketOfSender_.end()) {
        doneTickets_.insert(it->second);
        ticketOfSender_.erase(it);
    }
    condition_.broadcast();
}

bool AxSplashPage::waitStep(int ticket, axp::Millis ms)
{
    const axp::Millis deadline = axp::Clock::current().monotonicMs() + ms;
    // A timer at the deadline, so that a test clock moving to its next timer stops
    // there and not at some later one.
    condition_.unlock();
    postToPage([this, ms] { axp::after(ms, this, [this] { condition_.broadcast(); }); });
    condition_.lock();
    for (;;) {
        if (doneTickets_.count(ticket)) {
            ++answeredWaits_;
            return true;
        }
        if (abort_ || axp::Clock::current().monotonicMs() >= deadline) return false;
        condition_.waitUntil(deadline);
    }
}

void AxSplashPage::waitFor(axp::Millis ms)
{
    const axp::Millis start = axp::Clock::current().monotonicMs();
    waitStep(++nextTicket_, ms);
    axp::addFixedWait(axp::Clock::current().monotonicMs() - start);
}

void AxSplashPage::threadDuringConnection(int run)
{
    condition_.lock();
    doneTickets_.clear();
    ticketOfSender_.clear();
    _readMyStocks();
    _requireUUID();
    if (!abort_) _queryActivtionState();
    if (!abort_) _requireInitData();
    if (!abort_ && !configText("url_trade_function_config").isEmpty())
        _requestFileFromQurnWithName(configText("url_trade_function_config"), kSenderTradeConfig);
    if (!abort_ && !configText("url_quote_moreItem_config").isEmpty())
        _requestFileFromQurnWithName(configText("url_quote_moreItem_config"), kSenderQuoteMenuConfig);
    if (!abort_ && !configText("url_cpsc_home_file").isEmpty())
        _requireCpscWebHomeFilesWithPath(configText("url_cpsc_home_file"));
    if (!abort_) _requireInitStockTransferLayerInfo();
    if (!abort_) _requestOther();
    condition_.unlock();
    if (!abort_) postToPage([this, run] { afterBackground(run, false); });
    threadRunning_ = false;
}

void AxSplashPage::_readMyStocks()
{
    postStatus(QStringLiteral("读取自选股信息..."));
    if (myStocksReader()) (void)myStocksReader()();
}

void AxSplashPage::_requireUUID()
{
    const QString id = AxSysConfig::readDeviceUUID();
    condition_.unlock();
    postToPage([this, id] { newDeviceId_ = id; });
    condition_.lock();
}

bool AxSplashPage::_queryActivtionState()
{
    if (!AxSysConfig::isRegActive()) return false;
    const QString phone = configText("user_telephone");
    const QString tel = needEncryptForTel_ ? AxCryptionWidget::tripleDES(phone, AxCryptionWidget::Encrypt) : phone;
    const QString deviceId = AxSysConfig::readDeviceUUID();
    std::shared_ptr<AxNetEvent> ev;
    int sender = 0;
    if (configText("reg_mode") == QLatin1String("2")) {
        auto p = std::make_shared<AxCustomerPhoneValidationPacket>();
        p->setActionIn(3);
        p->setMobileTel(tel);
        p->setImei(deviceId);
        p->setClientVersion(QStringLiteral("Iph"));
        p->setVersion(configText("sys_clientver"));
        ev = std::make_shared<AxNetEvent>(p);
        sender = kSenderPhoneValidation;
    } else if (const std::optional<QString> password = AxRegPassword::read(); password && !password->isEmpty()) {
        auto p = std::make_shared<AxOPWALoginPacket>();
        const QString station = AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString();
        if (!station.isEmpty()) p->setOpStation(station);
        p->setInputContent(QStringLiteral("b"));
        p->setAccountContent(phone);
        p->setContentType(QStringLiteral("0"));
        p->setPassword(*password);
        p->setPasswordType(QStringLiteral("3"));
        p->setImageCode(AxRegPassword::imageCode());
        ev = std::make_shared<AxNetEvent>(p);
        sender = kSenderRegState;
    } else {
        auto p = std::make_shared<AxQurnRegOrActivePacket>();
        p->setActionIn(3);
        p->setMobileTel(tel);
        p->setImei(deviceId);
        p->setClientVersion(QStringLiteral("Iph"));
        p->setVersion(configText("sys_clientver"));
        p->setCertificate(configText("reg_certificate"));
        ev = std::make_shared<AxNetEvent>(p);
        sender = kSenderRegState;
    }
    const bool opwa = ev->getSubSystemNo() == AxOPWATradePacket::kSystemNo;
    if (needEncryptForTel_ && !opwa)
        ev->setResveredData(QStringLiteral("true"), QStringLiteral("wt"));
    ev->setSenderId(sender);
    const int t = beginStep(sender);
    condition_.unlock();
    postToPage([this, ev, opwa] { opwa ? sendOverTradeLink(ev, kTradeLinkPolls) : send(ev); });
    condition_.lock();
    waitStep(t, dataTimeOutMs_);
    return true;
}

void AxSplashPage::_requireInitData()
{
    postStatus(QStringLiteral("获取初始化数据..."));
    const AxStartupQuoteHooks quote = AxStartupQuoteHooks::current();
    if (!quote.makeInitPacket) return; // no quote subsystem: the init data stays not loaded
    auto ev = std::make_shared<AxNetEvent>(quote.makeInitPacket(AxRequirementsConfig::sharedManager().getAppType()));
    ev->setSenderId(kSenderInitData);
    const int t = beginStep(kSenderInitData);
    condition_.unlock();
    postToPage([this, ev] { send(ev); });
    condition_.lock();
    waitStep(t, dataTimeOutMs_);
}

void AxSplashPage::_requestFileFromQurnWithName(const QString& name, int senderId)
{
    auto p = std::make_shared<AxQurnFileDownPacket>();
    p->setFileName(name);
    auto ev = std::make_shared<AxNetEvent>(p);
    ev->setSenderId(senderId);
    const int t = beginStep(senderId);
    condition_.unlock();
    postToPage([this, ev] { send(ev); });
    condition_.lock();
    waitStep(t, dataTimeOutMs_);
}

void AxSplashPage::_requireCpscWebHomeFilesWithPath(const QString& name)
{
    _requestFileFromQurnWithName(name, kSenderWebHome);
}

void AxSplashPage::_requireInitStockTransferLayerInfo()
{
    auto p = std::make_shared<AxQurnCommBiz>(654);
    auto ev = std::make_shared<AxNetEvent>(p);
    ev->setSenderId(kSenderLayers);
    condition_.unlock();
    postToPage([this, ev] { send(ev); });
    condition_.lock();
}

void AxSplashPage::_requestOther()
{
    condition_.unlock();
    postToPage([this] {
        AxNetEventController::sharedInstance().sendRequestForQurnDate();
        requestAccessToken();
    });
    condition_.lock();
    waitFor(dataTimeOutMs_ / 4);
}

// ====================================================================== answers

bool AxSplashPage::onNetResponse(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    if (sender == kSenderParams) {
        _updateServerParams(event);
        return true;
    }
    if (event.getErrorNO() != 0 || event.getReturnCode() != 0) return false;
    switch (sender) {
    case kSenderInitData: _processInitData(event); return true;
    case kSenderPhoneValidation: _responseActiveValidation(event); return true;
    case kSenderRegState: _responseActiveCertificate(event); return true;
    case kSenderTradeConfig:
    case kSenderQuoteMenuConfig: _updateFileFromQurn(event); return true;
    case kSenderWebHome: _updateCpscWebHomeFiles(event); return true;
    case kSenderLayers: _responseInitStockTransferLayerInfo(event); return true;
    default: return true;
    }
}

void AxSplashPage::_processInitData(AxNetEvent& event)
{
    const AxStartupQuoteHooks quote = AxStartupQuoteHooks::current();
    if (const AxByteData* body = event.getMessageBody(); body && quote.loadInitData) quote.loadInitData(*body);
    completeStep(kSenderInitData);
    AxNetworkController::setNetworkStep(1);
    if (alertViewForNetworkErr_) alertViewForNetworkErr_->dismissWithClickedButtonIndex(-1, false);
    alertViewForNetworkErr_ = nullptr;
    initCompleted_ = true;
}

void AxSplashPage::_responseActiveValidation(AxNetEvent& event)
{
    if (const AxByteData* body = event.getMessageBody()) {
        auto p = AxCustomerPhoneValidationPacket::initWithStream(*body);
        if (p->getErrorNo() != 0) writeSetting(QStringLiteral("should_register_phone"), QStringLiteral("YES"));
    }
    completeStep(kSenderPhoneValidation);
}

void AxSplashPage::_responseActiveCertificate(AxNetEvent& event)
{
    if (event.getSubSystemNo() == AxOPWATradePacket::kSystemNo || event.getFunctionId() == AxOPWALoginPacket::kFunctionId) {
        // The one answer rule: a refusal and an answer without the channel's JSON object
        // (no body, a broken or empty text) are no login.
        const AxTradeAnswerVerdict v = AxTradeAnswer::judge(event);
        if (!v.success) {
            writeSetting(QStringLiteral("should_register_phone"), QStringLiteral("YES"));
            if (!v.errorInfo.isEmpty()) AxConfigrationHelpers::MessageBox(v.errorInfo);
        }
    } else if (const AxByteData* body = event.getMessageBody()) {
        auto p = AxQurnRegOrActivePacket::initWithStream(*body);
        if (p->getErrorNo() == kErrCertificateUnknown) {
            writeSetting(QStringLiteral("reg_certificate"), QStringLiteral("unknown"));
            writeSetting(QStringLiteral("should_register_phone"), QStringLiteral("YES"));
            const QString info = p->getErrorInfo().value_or(QString());
            if (!info.isEmpty()) AxConfigrationHelpers::MessageBox(info);
        }
    }
    completeStep(kSenderRegState);
}

namespace {

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

} // namespace

void AxSplashPage::_updateFileFromQurn(AxNetEvent& event)
{
    const int sender = event.getSenderId();
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxQurnFileDownPacket> p = body ? AxQurnFileDownPacket::initWithStream(*body) : nullptr;
    if (p && p->getErrorNO() == 0) {
        const bool quoteMenu = sender == kSenderQuoteMenuConfig;
        const QString path = AxURLUtil::dataFilePathWithFileName(
            quoteMenu ? QStringLiteral("quote_more_item_config.xml.encode") : QStringLiteral("trade_function_config.xml.encode"),
            AxURLUtil::DocumentDirectory);
        const std::optional<QByteArray> content = p->getFileContent();
        const bool written = content && writeAtomically(path, *content);
        if (written)
            writeSetting(quoteMenu ? QStringLiteral("url_quote_moreItem_config") : QStringLiteral("url_trade_function_config"),
                         QVariant());
        AxDebugLog("start-up download %s: %s", qPrintable(path), written ? "文件保存成功" : "文件保存失败");
    }
    completeStep(sender);
}

void AxSplashPage::_updateCpscWebHomeFiles(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    std::unique_ptr<AxQurnFileDownPacket> p = body ? AxQurnFileDownPacket::initWithStream(*body) : nullptr;
    if (p && p->getErrorNO() == 0) {
        const bool lumkt = configText("business_type_flag") == QLatin1String("lumKT");
        const QString path = AxURLUtil::dataFilePathWithFileName(lumkt ? QStringLiteral("cpsc1.zip") : QStringLiteral("zortum.zip"),
                                                                 AxURLUtil::CachesDirectory);
        const std::optional<QByteArray> content = p->getFileContent();
        const bool written = content && writeAtomically(path, *content);
        AxDebugLog("start-up web package %s: %s", qPrintable(path), written ? "web文件保存成功" : "web文件保存失败");
        if (written) {
            writeSetting(QStringLiteral("url_cpsc_home_file"), QVariant());
            unZipFilesToDocument(path);
        }
    }
    completeStep(kSenderWebHome);
}

void AxSplashPage::unZipFilesToDocument(const QString& archivePath)
{
    // The package is unpacked only as the archive the configuration names by its digest.
    const QString digest = configText("url_cpsc_home_file_digest");
    if (AxWebPackage::unpackChecked(archivePath, digest, AxWebPackage::editionFolder()) == AxWebPackage::Result::Unpacked)
        writeSetting(QStringLiteral("url_cpsc_home_file_digest"), QVariant());
}

void AxSplashPage::_responseInitStockTransferLayerInfo(AxNetEvent& event)
{
    std::vector<AxStartupQuoteLayer> layers;
    if (const AxByteData* body = event.getMessageBody()) {
        auto p = AxQurnCommBiz::initWithStream(*body);
        for (int r = 1; r < p->getRowCount(); ++r) {
            p->locateRow(r);
            layers.push_back({p->getStringValue(QStringLiteral("marker")).value_or(QString()),
                              p->getStringValue(QStringLiteral("marker_name")).value_or(QString()),
                              p->getStringValue(QStringLiteral("code_num")).value_or(QString()),
                              p->getStringValue(QStringLiteral("markets")).value_or(QString())});
        }
    }
    if (const AxStartupQuoteHooks quote = AxStartupQuoteHooks::current(); quote.setTransferLayers)
        quote.setTransferLayers(std::move(layers));
}

// ====================================================================== access token

QString AxSplashPage::accessTokenArgument(const QString& plain, const QString& key)
{
    QString joined;
    for (int i = 0; i < plain.size(); i += 15) {
        const std::optional<QString> piece = DES3Util::encryptAES128(plain.mid(i, 15), key);
        if (!piece) return QString();
        joined += *piece;
    }
    return QString::fromLatin1(QUrl::toPercentEncoding(joined, QByteArray(), "!*'();:@&=+$,/?%#[]"));
}

void AxSplashPage::requestAccessToken()
{
    const QString service = configText("new_stock_calendar_quote_url").split(QLatin1Char(',')).value(0).trimmed();
    const QString key = AxConfigration::readConfigWithKey(accessTokenKeySettingName()).toString();
    if (service.isEmpty() || key.isEmpty()) return;
    const QString plain = QStringLiteral("channel=wenk&prod=newstock&uid=%1&uidtype=openuuid&os=ios")
                              .arg(AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    const QString arg = accessTokenArgument(plain, key);
    if (arg.isEmpty()) return;
    axp::Http::get(QUrl(service + QStringLiteral("&_jm=") + arg), [](const axp::HttpResponse& r) {
        if (!r.ok) return;
        const QJsonObject o = QJsonDocument::fromJson(r.body).object();
        const QString token = o.value(QStringLiteral("access_token")).toString();
        if (!token.isEmpty()) writeSetting(QStringLiteral("access_Token"), token);
    }, this, axp::Http::kDefaultTimeout, AxNetworkConnectionSettings::extraRoots()); // the CA the calendar trusts
}

// ====================================================================== end

void AxSplashPage::afterBackground(int run, bool)
{
    if (run != run_ || finished_) return;
    // No init data from the site the speed test chose: while the start has time left,
    // the sites are tested again (another may answer); otherwise the start-up goes on.
    if (!initCompleted_ && siteChoiceThisStart_ && splashExpireTimer_.isValid()) {
        _serverChoice();
        return;
    }
    _showRegristerPage();
}

void AxSplashPage::_showRegristerPage()
{
    if (configText("show_type_home").toInt() == 3 || AxSysConfig::isRegActive() || !AxSysConfig::isShowActivePage()) {
        _entryHomePage();
        return;
    }
    showUserInfoRegristerPage();
}

void AxSplashPage::showUserInfoRegristerPage()
{
    removeRegView();
    regView_ = new AxRegristerSupportWidgets(QStringLiteral("用户激活"));
    const axp::Rect screen = axp::Screen::main().bounds();
    regView_->setFrame(axp::Rect(0, 0, screen.width(), screen.height() - 20));
    regView_->setBackdelegate(this);
    addSubview(regView_);
}

void AxSplashPage::removeRegView()
{
    if (!regView_) return;
    regView_->removeFromSuperview();
    regView_->deleteLater();
    regView_ = nullptr;
}

void AxSplashPage::regSupportLogin(AxRegristerSupportWidgets*)
{
    removeRegView();
    _entryHomePage();
}

void AxSplashPage::regSupportUnLogin(AxRegristerSupportWidgets*)
{
    removeRegView();
    _entryHomePage();
}

void AxSplashPage::_entryHomePage()
{
    // The hybrid home is made ready before the home is entered; the web pages' subsystem
    // is built after this one and offers the preparation by its class.
    if (configText("show_type_home").toInt() == 1)
        if (const AxClassInfo* hybrid = AxClassRegistry::classNamed(QStringLiteral("HyBirdHomePage")))
            if (const AxComponentCreator prepare = hybrid->selectors.value(QStringLiteral("getHybirdPage")))
                prepare(QVariant());
    splashFinish(true);
}

void AxSplashPage::clearEventStatus()
{
    if (addrDelegate_) {
        AxNetworkAddrManager& mgr = AxNetworkController::getInstance().networkAddrMgr();
        if (mgr.delegate() == this) mgr.setDelegate(nullptr);
        addrDelegate_ = false;
    }
    splashExpireTimer_.invalidate();
    siteChoiceThisStart_ = false;
    setSpinning(false);
    if (listening_) {
        AxMessageCenter::cancelListener(this, kMsgTcpConnected);
        AxMessageCenter::cancelListener(this, kMsgTcpReconnectFail);
        listening_ = false;
    }
}

void AxSplashPage::splashFinish(bool result)
{
    if (finished_) {
        // The expiry reported while the activation widget was up, and the root kept
        // the splash for it: the widget's end still hands over to the main interface,
        // once. The start itself was recorded with the first result.
        if (result && handOverOwed_) {
            handOverOwed_ = false;
            AxMessageCenter::sendMessage(kMsgSplashResult, this, nullptr, {{QStringLiteral("AxParamKey_Result"), true}});
        }
        return;
    }
    finished_ = true;
    handOverOwed_ = isRegViewOnScreen();
    clearEventStatus();
    AxMessageCenter::sendMessage(kMsgSplashResult, this, nullptr, {{QStringLiteral("AxParamKey_Result"), result}});
    AxUserActionCenter::notifyUserAction(0);
}

} // namespace ax
