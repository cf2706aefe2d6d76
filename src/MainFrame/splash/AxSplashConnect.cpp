#include "MainFrame/splash/AxSplashPage.h"

// The start-up page's steps on its own thread: the start of a run (with its expiry), the
// server site (the load-balance address list, or the speed-test choice of the settings
// pages), the TCP link and its failures, the parameter update of the mobile access server
// and the version check with its forced or suggested update.

#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxDebugLog.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxSysConfig.h"
#include "config/AxURLUtil.h"
#include "config/AxV2ConfigConverter.h"
#include "network/AxNetworkController.h"
#include "platform/Timer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"

#include <QRandomGenerator>

namespace ax {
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

} // namespace ax
