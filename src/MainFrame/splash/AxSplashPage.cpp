#include "MainFrame/splash/AxSplashPage.h"

// The start-up page itself: how it is made, what it shows (the picture, the spinner and
// the status text), its lifecycle as a page and the network wait of the site-selection
// page, and how a start ends (the activation widget, the hybrid home prepared, the result
// reported once). The start's steps are AxSplashConnect.cpp (the site, the link, the
// parameter update and the version check, on the page's thread) and AxSplashSteps.cpp
// (the rest, one after another on the background thread, and their answers).

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/startup/AxUserActionCenter.h"
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxMessageCenter.h"
#include "config/AxSysConfig.h"
#include "network/AxNetworkController.h"
#include "platform/Timer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace ax {
namespace {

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
    imageView_ = new axp::ImageView(axp::Screen::main().bounds(), this);
    imageView_->setImage(splashPicture());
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

axp::Image AxSplashPage::splashPicture()
{
    const bool tall = axp::Screen::main().bounds().height() == 568;
    return AxConfigrationHelpers::getImgFile(tall ? QStringLiteral("Default-568h") : QStringLiteral("Default"));
}

void AxSplashPage::willMoveToSuperview(axp::View* superview)
{
    // The page stays for a start-up run again off the screen, but its full-screen picture
    // (some 3 MB at the screen's scale) only while it is shown.
    if (!imageView_) return;
    if (!superview)
        imageView_->setImage(axp::Image());
    else if (imageView_->image().isNull())
        imageView_->setImage(splashPicture());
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

void AxSplashPage::writeSetting(const QString& key, const QVariant& v) { AxConfigration::writeConfigWithKey(key, v); }

} // namespace ax
