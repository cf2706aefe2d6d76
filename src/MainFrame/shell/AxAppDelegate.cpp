#include "MainFrame/shell/AxAppDelegate.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxNetworkListenerRegistry.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxRequirementsConfig.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "platform/TrustRoots.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/WebView.h"

namespace ax {

double AxPageWidth = 320;
double AxPageHeight = 548;

AxAppDelegate::AxAppDelegate() = default;

AxAppDelegate::~AxAppDelegate() {
    auto& app = axp::Application::sharedApplication();
    if (app.delegate() == this) {
        app.setDelegate(nullptr);
        app.followSystemState(nullptr);
    }
    if (AxNetworkListenerRegistry::installed() == &AxNetworkListenerRegistry::transport())
        AxNetworkListenerRegistry::install(nullptr);
}

void AxAppDelegate::loadPageSizeForApp(axp::Application& app) {
    if (app.statusBarOrientation() != axp::InterfaceOrientation::Portrait) return;
    const axp::Screen& s = axp::Screen::main();
    AxPageWidth = s.width();
    AxPageHeight = s.height() - s.statusBarHeight();
}

bool AxAppDelegate::applicationDidFinishLaunchingWithOptions(axp::Application& app, const QVariantMap& options) {
    // The fonts are read while the settings and the registries load; the root controller's
    // first label waits for them, if it comes sooner.
    axp::Font::loadDatabaseInBackground();
    // So are the machine's trusted roots: only what verifies a server waits for them.
    axp::TrustRoots::readInBackground();
    // Before any page exists: a released page leaves the transport with it, so
    // its pending requests end at once instead of waiting for their time-out.
    if (!AxNetworkListenerRegistry::installed()) AxNetworkListenerRegistry::install(&AxNetworkListenerRegistry::transport());
    const axp::Rect bounds = axp::Screen::main().bounds();
    loadPageSizeForApp(app);
    window_ = std::make_unique<axp::Window>(bounds);
    AxConfigration::sharedManager().loadConfigData();
    if (settingsLoaded_) settingsLoaded_();
    if (AxUserActionHooks* rec = AxUserActionHooks::installed()) rec->load();
    AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    AxComponentFactory::mapRequirementsWithXml(QStringLiteral("requirementsmap.xml.encode"));
    // The edition's requirements are read here, once: a broken package ends the start-up
    // with the registries' failure, never later inside a page that asks for a feature.
    AxRequirementsConfig::sharedManager();
    viewController_ = &AxViewController::sharedManager();
    window_->setRootViewController(viewController_);
    // The home and the stock pages show web pages: the window is made ready for them
    // from the start, or it would be made anew (a blank frame) when the first comes.
    axp::WebView::prepareWindow(window_.get());
    window_->makeKeyAndVisible();
    // From here on the system's own state changes (the window minimised, another
    // program in front, the event loop quitting) raise the lifecycle events.
    app.followSystemState(window_.get());
    app.setStatusBarStyle(axp::StatusBarStyle::LightContent);
    currenttime_ = 0;
    if (AxNotifyCenterHooks* nc = AxNotifyCenterHooks::installed(); nc && nc->isEnabled()) {
        const QVariantMap payload = options.value(QStringLiteral("remoteNotification")).toMap();
        if (!payload.isEmpty()) nc->addNotify(payload);
        else if (app.applicationIconBadgeNumber() != 0 && nc->infoCenterType() == 2)
            nc->addNotify({{QStringLiteral("name"), QStringLiteral("unknown")}});
        AxConfigration::registerRemoteNotificationForApp(app);
    }
    if (auto& install = AxShellServiceHooks::shared().installExceptionHandler) install();
    // The root shows the start-up page when it first appears.
    viewController_->viewWillAppear(false);
    return true;
}

void AxAppDelegate::applicationWillResignActive() {
    closeAlertView(axp::Window::keyWindow());
    AxTradeSessionHooks* t = AxTradeSessionHooks::installed();
    if (t && t->loginstatus()) currenttime_ = axp::Clock::current().wallSeconds();
    if (t) t->closeSSLStatusTimer();
}

void AxAppDelegate::applicationDidEnterBackground() {
    if (viewController_) viewController_->applicationEnterBackground();
    AxConfigration::sharedManager().storeConfigDataIfNeed();
}

void AxAppDelegate::applicationWillEnterForeground() {
    AxConfigration::loadCSSFile();
    if (viewController_) viewController_->applicationEnterForeground();
}

void AxAppDelegate::applicationDidBecomeActive() {
    AxTradeSessionHooks* t = AxTradeSessionHooks::installed();
    if (t && t->loginstatus()) t->tradeStatusInvalid(currenttime_);
    auto& app = axp::Application::sharedApplication();
    app.setApplicationIconBadgeNumber(0);
    loadPageSizeForApp(app);
    if (viewController_) viewController_->refreshDisplay();
}

void AxAppDelegate::applicationWillTerminate() {
    // The lists kept in memory go into the settings first, so a quit does not lose them.
    if (auto& save = AxShellServiceHooks::shared().saveLastBrowseStocks) save();
    AxConfigration::sharedManager().saveFileDic();
}

void AxAppDelegate::applicationDidChangeStatusBarFrame() {
    auto& app = axp::Application::sharedApplication();
    loadPageSizeForApp(app);
    if (app.applicationState() == axp::ApplicationState::Active && viewController_) {
        QPointer<AxViewController> root(viewController_);
        axp::after(100, root, [root] {
            if (root) root->refreshDisplay();
        });
    }
}

void AxAppDelegate::applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) {
    if (AxNotifyCenterHooks* nc = AxNotifyCenterHooks::installed()) nc->setNeedRegisterDevice(token);
}

void AxAppDelegate::applicationDidReceiveRemoteNotification(const QVariantMap& payload) {
    if (AxNotifyCenterHooks* nc = AxNotifyCenterHooks::installed()) nc->addNotify(payload);
}

int AxAppDelegate::applicationSupportedInterfaceOrientationsForWindow(axp::Window* window) const {
    axp::ViewController* root = window ? window->rootViewController() : nullptr;
    axp::ViewController* presented = root ? root->presentedViewController() : nullptr;
    // Share sheets and alert controllers stay upright.
    if (presented && presented->property("axPortraitOnly").toBool()) return axp::OrientationMaskPortrait;
    return axp::OrientationMaskPortrait | axp::OrientationMaskLandscapeLeft | axp::OrientationMaskLandscapeRight;
}

// ------------------------------------------------------------------ dialogs

void AxAppDelegate::addTradeConfirmAlertView(axp::AlertView* alert) {
    if (auto* d = dynamic_cast<AxAppDelegate*>(axp::Application::sharedApplication().delegate())) d->addDialog(alert);
}

void AxAppDelegate::addDialog(axp::AlertView* alert) {
    if (!tradeConfirmAlertViewArray_) {
        tradeConfirmAlertViewArray_ = std::make_unique<QList<QPointer<axp::AlertView>>>();
        tradeConfirmAlertViewArray_->reserve(3);
    }
    tradeConfirmAlertViewArray_->removeIf([](const QPointer<axp::AlertView>& a) { return !a || !a->isVisible(); });
    if (alert) tradeConfirmAlertViewArray_->append(alert);
}

QList<axp::AlertView*> AxAppDelegate::tradeConfirmAlertViewArray() const {
    QList<axp::AlertView*> out;
    if (tradeConfirmAlertViewArray_)
        for (const auto& a : *tradeConfirmAlertViewArray_)
            if (a) out.append(a.data());
    return out;
}

namespace {

bool closeFirstAlert(axp::View* v) {
    const QList<axp::View*> subs = v->subviews();
    for (axp::View* s : subs) {
        if (auto* a = qobject_cast<axp::AlertView*>(s)) {
            a->dismissWithClickedButtonIndex(-1, false);
            return true;
        }
        if (closeFirstAlert(s)) return true;
    }
    return false;
}

} // namespace

bool AxAppDelegate::closeAlertView(axp::View* view) {
    if (tradeConfirmAlertViewArray_) {
        while (!tradeConfirmAlertViewArray_->isEmpty()) {
            QPointer<axp::AlertView> a = tradeConfirmAlertViewArray_->takeFirst();
            if (a) a->dismissWithClickedButtonIndex(-1, false);
        }
    }
    return view && closeFirstAlert(view);
}

} // namespace ax
