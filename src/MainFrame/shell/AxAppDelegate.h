#pragma once
// The application delegate: builds everything before the first screen in a fixed
// order (page size, window, settings, user-action recorder, component registry,
// requirement map, root controller, push registration, crash handler) and
// forwards the lifecycle events to the settings store, the root controller, the
// trade session and the message centre. It also keeps the open order-confirmation
// dialogs, which close whenever the application stops being active.
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace ax {

class AxViewController;

// The page area in points: the screen's width, and its height less the status
// bar. Written only by AxAppDelegate::loadPageSizeForApp, in portrait.
extern double AxPageWidth;
extern double AxPageHeight;

class AxAppDelegate : public axp::ApplicationDelegate {
public:
    AxAppDelegate();
    ~AxAppDelegate() override;

    // Launch; true always. A broken component registry or requirement map of the package
    // throws AxConfigFailure("RegComponentError", "empty item"), and a broken requirements
    // file of the package its own failure, uncaught here (a broken download of either is set
    // aside and the package's read).
    bool applicationDidFinishLaunchingWithOptions(axp::Application& app, const QVariantMap& options);
    void applicationWillResignActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationWillTerminate() override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(const QString&) {}
    void applicationDidReceiveRemoteNotification(const QVariantMap& payload);
    void applicationDidReceiveLocalNotification(const QVariantMap&) {}
    // 2 (portrait) while a share sheet or alert controller is presented, else 26.
    int applicationSupportedInterfaceOrientationsForWindow(axp::Window* window) const;
    void applicationDidChangeStatusBarFrame();

    // Registers a dialog that must close when the application becomes inactive;
    // reaches the delegate through the shared application.
    static void addTradeConfirmAlertView(axp::AlertView* alert);
    // Closes the registered dialogs and the first alert view found under `view`
    // (depth first); true when the tree had one.
    bool closeAlertView(axp::View* view);
    static void loadPageSizeForApp(axp::Application& app);

    // Runs right after the settings store is loaded (launch step 4), before
    // anything reads a setting: the client program applies its run-time settings here.
    void setSettingsLoadedHook(std::function<void()> hook) { settingsLoaded_ = std::move(hook); }

    axp::Window* window() const { return window_.get(); }
    AxViewController* viewController() const { return viewController_; }
    QList<axp::AlertView*> tradeConfirmAlertViewArray() const;
    double currenttime() const { return currenttime_; }

private:
    void addDialog(axp::AlertView* alert);
    std::unique_ptr<axp::Window> window_;
    AxViewController* viewController_ = nullptr; // the process-wide root controller
    std::unique_ptr<QList<QPointer<axp::AlertView>>> tradeConfirmAlertViewArray_;
    double currenttime_ = 0;
    std::function<void()> settingsLoaded_;
};

} // namespace ax
