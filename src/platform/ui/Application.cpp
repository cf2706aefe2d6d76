#include "platform/ui/Application.h"
#include "platform/FileUtil.h"
#include "platform/Sandbox.h"
#include "platform/Timer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QRandomGenerator>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace axp {

// Follows Qt's application state and one window, and turns what it sees into the
// application's state. Lives on the main thread with the Application.
class Application::SystemState final : public QObject {
public:
    SystemState(Application& app, QWidget* window) : app_(app), window_(window)
    {
        // Qt reports "inactive" until a window first takes the focus, which a window
        // system without a window manager may never give: the application counts as
        // active until Qt says otherwise.
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
                qtState_ = s;
                update();
            });
        }
        if (QCoreApplication* core = QCoreApplication::instance())
            connect(core, &QCoreApplication::aboutToQuit, this, [this] {
                if (!terminated_) {
                    terminated_ = true;
                    app_.sendLifecycleEvent(LifecycleEvent::WillTerminate);
                }
            });
        if (window_)
            window_->installEventFilter(this);
    }
    ~SystemState() override
    {
        if (window_)
            window_->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == window_) {
            switch (e->type()) {
            case QEvent::WindowStateChange:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::WindowActivate:
            case QEvent::WindowDeactivate: update(); break;
            default: break;
            }
        }
        return false;
    }

private:
    void update()
    {
        if (!window_ || terminated_)
            return;
        app_.moveToState(target());
    }
    ApplicationState target() const
    {
        // A minimised or hidden window is an application the user has left.
        if (window_->isMinimized() || !window_->isVisible())
            return ApplicationState::Background;
        switch (qtState_) {
        case Qt::ApplicationHidden:
        case Qt::ApplicationSuspended: return ApplicationState::Background;
        case Qt::ApplicationInactive: return ApplicationState::Inactive;
        case Qt::ApplicationActive: break;
        }
        return ApplicationState::Active;
    }

    Application& app_;
    QPointer<QWidget> window_;
    Qt::ApplicationState qtState_ = Qt::ApplicationActive;
    bool terminated_ = false;
};

Application& Application::sharedApplication() {
    static Application app;
    return app;
}

Application::Application()
    : openSchemes_{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("tel"), QStringLiteral("mailto")} {}

Application::~Application() = default;

void Application::moveToState(ApplicationState target)
{
    // A change raised by one of these events (an alert closed on resigning) may come
    // back here; each step re-reads the state.
    for (int guard = 0; guard < 4 && state_ != target; ++guard) {
        switch (state_) {
        case ApplicationState::Active: sendLifecycleEvent(LifecycleEvent::WillResignActive); break;
        case ApplicationState::Inactive:
            sendLifecycleEvent(target == ApplicationState::Background ? LifecycleEvent::DidEnterBackground
                                                                      : LifecycleEvent::DidBecomeActive);
            break;
        case ApplicationState::Background: sendLifecycleEvent(LifecycleEvent::WillEnterForeground); break;
        }
    }
}

void Application::followSystemState(QWidget* window)
{
    system_.reset();
    if (window)
        system_ = std::make_unique<SystemState>(*this, window);
}

void Application::sendLifecycleEvent(LifecycleEvent e) {
    switch (e) {
    case LifecycleEvent::WillResignActive: state_ = ApplicationState::Inactive; break;
    case LifecycleEvent::DidEnterBackground: state_ = ApplicationState::Background; break;
    case LifecycleEvent::WillEnterForeground: state_ = ApplicationState::Inactive; break;
    case LifecycleEvent::DidBecomeActive: state_ = ApplicationState::Active; break;
    case LifecycleEvent::WillTerminate: break;
    }
    if (ApplicationDelegate* d = delegate_.get()) {
        switch (e) {
        case LifecycleEvent::WillResignActive: d->applicationWillResignActive(); break;
        case LifecycleEvent::DidEnterBackground: d->applicationDidEnterBackground(); break;
        case LifecycleEvent::WillEnterForeground: d->applicationWillEnterForeground(); break;
        case LifecycleEvent::DidBecomeActive: d->applicationDidBecomeActive(); break;
        case LifecycleEvent::WillTerminate: d->applicationWillTerminate(); break;
        }
    }
    observers_.removeIf([](const Observer& o) { return !o.context; });
    const auto observers = observers_;
    for (const Observer& o : observers)
        if (o.context) o.fn(e);
}

void Application::addLifecycleObserver(QObject* context, std::function<void(LifecycleEvent)> fn) {
    if (context && fn) observers_.append({context, std::move(fn)});
}

void Application::setStatusBarHidden(bool h) {
    statusBarHidden_ = h;
    if (statusBarListener_) statusBarListener_(StatusBarChange::Hidden);
}

void Application::setStatusBarStyle(StatusBarStyle s) {
    statusBarStyle_ = s;
    if (statusBarListener_) statusBarListener_(StatusBarChange::Style);
}

bool Application::canOpenURL(const QString& url) const {
    const QString scheme = QUrl(url).scheme().toLower();
    return !scheme.isEmpty() && openSchemes_.contains(scheme);
}

bool Application::openURL(const QString& url) {
    opened_.append(url);
    return canOpenURL(url);
}

void Application::setCanOpenScheme(const QString& scheme, bool can) {
    openSchemes_.removeAll(scheme.toLower());
    if (can) openSchemes_.append(scheme.toLower());
}

namespace {

// The stand-in push service's token for this installation: made once, then read back.
QByteArray installationPushToken() {
    if (!Sandbox::isSetUp()) return {};
    const QString path = Sandbox::libraryDir() + QStringLiteral("/push-device-token");
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        const QByteArray kept = in.read(33);
        if (kept.size() == 32) return kept;
    }
    QByteArray token(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(token.data()), token.size() / 4);
    if (!writeFileAtomically(path, token)) return {};
    return token;
}

} // namespace

void Application::registerForRemoteNotifications() {
    // A phone answers on a later turn, never inside the call.
    static QObject context;
    after(0, &context, [] {
        const QByteArray token = installationPushToken();
        if (token.isEmpty()) return;
        if (ApplicationDelegate* d = sharedApplication().delegate())
            d->applicationDidRegisterForRemoteNotificationsWithDeviceToken(token);
    });
}

} // namespace axp
