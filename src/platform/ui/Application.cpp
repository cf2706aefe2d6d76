#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <QUrl>

namespace axp {

Application& Application::sharedApplication() {
    static Application app;
    return app;
}

Application::Application()
    : openSchemes_{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("tel"), QStringLiteral("mailto")} {}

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

Window* Application::keyWindow() const { return Window::keyWindow(); }

void Application::setStatusBarHidden(bool h) {
    statusBarHidden_ = h;
    if (Window* w = Window::keyWindow()) w->statusBar()->setHidden(h);
}

void Application::setStatusBarStyle(StatusBarStyle s) {
    statusBarStyle_ = s;
    if (Window* w = Window::keyWindow()) w->statusBar()->setNeedsDisplay();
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

} // namespace axp
