#pragma once
// The application object of the simulated phone: state, status bar, badge, URL
// opening (recorded, answers configurable) and life-cycle events injected by
// the shell or by tests. It knows no window: the window module hears of the
// status bar's changes through the one listener it sets (Window.h).
#include "platform/ui/Delegate.h"
#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

namespace axp {

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };
enum class InterfaceOrientation { Unknown = 0, Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };
enum class StatusBarStyle { Default = 0, LightContent = 1 };
enum class LifecycleEvent { WillResignActive, DidEnterBackground, WillEnterForeground, DidBecomeActive, WillTerminate };

class ApplicationDelegate : public Observed {
public:
    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}
    // The push service's answer to registerForRemoteNotifications().
    virtual void applicationDidRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token) {}
};

class Application {
public:
    static Application& sharedApplication();

    ApplicationState applicationState() const { return state_; }
    ApplicationDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ApplicationDelegate* d) { delegate_ = d; }
    // Calls the delegate, then every observer, and moves the state along.
    void sendLifecycleEvent(LifecycleEvent e);
    // Raises the events that lead from the present state to `target`, in the order a
    // phone raises them (resign active, enter background / enter foreground, become
    // active); nothing when the state is already `target`.
    void moveToState(ApplicationState target);
    // Lets the system drive the lifecycle: Qt's application state
    // (QGuiApplication::applicationStateChanged: active, inactive, hidden or suspended)
    // together with `window`'s activation and visibility (minimised or hidden counts
    // as the background) give the state; quitting the event loop raises will-terminate.
    // `window` is not owned; nullptr stops following.
    void followSystemState(QWidget* window);
    // Observers are dropped with their context.
    void addLifecycleObserver(QObject* context, std::function<void(LifecycleEvent)> fn);

    int applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(int n) { badge_ = n; }

    InterfaceOrientation statusBarOrientation() const { return orientation_; }
    void setStatusBarOrientation(InterfaceOrientation o, bool animated = false) { orientation_ = o; }
    double statusBarOrientationAnimationDuration() const { return 0.3; }
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool h);
    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle s);
    // Told of each change of the bar's visibility or style, after it is stored: the
    // window module's, which shows it on the key window's status strip.
    enum class StatusBarChange { Hidden, Style };
    void setStatusBarListener(std::function<void(StatusBarChange)> listener) { statusBarListener_ = std::move(listener); }

    // While ignoring, touches are dropped. Calls nest.
    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents() { ignoring_ = std::max(0, ignoring_ - 1); }
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

    // Records the address; answers canOpenURL.
    bool openURL(const QString& url);
    bool canOpenURL(const QString& url) const;
    // Which schemes open ("http", "https", "tel", "mailto" do by default).
    void setCanOpenScheme(const QString& scheme, bool can);
    const QStringList& openedURLs() const { return opened_; }
    void clearOpenedURLs() { opened_.clear(); }

    // Asks the push service for this installation's device token; the delegate gets
    // it on a later turn of the run loop, as a phone answers. The stand-in's service
    // gives every installation one token of 32 random bytes, made on the first
    // registration and kept in the sandbox's Library, so it stays the same across
    // launches as a phone's does. Without a sandbox no token comes.
    void registerForRemoteNotifications();

private:
    Application();
    ~Application();
    class SystemState;
    struct Observer {
        QPointer<QObject> context;
        std::function<void(LifecycleEvent)> fn;
    };
    ApplicationState state_ = ApplicationState::Active;
    WeakRef<ApplicationDelegate> delegate_;
    QList<Observer> observers_;
    int badge_ = 0;
    int ignoring_ = 0;
    InterfaceOrientation orientation_ = InterfaceOrientation::Portrait;
    bool statusBarHidden_ = false;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    std::function<void(StatusBarChange)> statusBarListener_;
    QStringList openSchemes_;
    QStringList opened_;
    std::unique_ptr<SystemState> system_;
};

} // namespace axp
