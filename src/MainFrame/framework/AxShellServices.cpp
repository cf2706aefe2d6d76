#include "MainFrame/framework/AxShellServices.h"
#include "config/AxMessage.h"

namespace ax {

namespace {
struct Services {
    QPointer<QObject> root;
    std::function<int()> tradeType;
    std::function<void()> logout;
    std::function<void(AxMessage&)> distribute;
    std::function<int()> infoCenterType;
};
Services& services() {
    static Services s;
    return s;
}
} // namespace

void AxShellServices::setRootController(QObject* root) { services().root = root; }
QObject* AxShellServices::rootController() { return services().root.data(); }

bool AxShellServices::displayNotification(const QString& text) {
    auto* host = dynamic_cast<AxRootHost*>(rootController());
    if (!host) return false;
    host->displayNotification(text);
    return true;
}

void AxShellServices::setCurrentTradeTypeSource(std::function<int()> source) { services().tradeType = std::move(source); }
int AxShellServices::currentTradeType() { return services().tradeType ? services().tradeType() : 0; }

void AxShellServices::setTradeLogout(std::function<void()> logout) { services().logout = std::move(logout); }
void AxShellServices::tradeLogout() {
    if (services().logout) services().logout();
}

void AxShellServices::setDistributeTradeMessage(std::function<void(AxMessage&)> distribute) {
    services().distribute = std::move(distribute);
}
void AxShellServices::distributeTradeMessage(AxMessage& message) {
    if (services().distribute) services().distribute(message);
}

void AxShellServices::setInfoCenterTypeSource(std::function<int()> source) { services().infoCenterType = std::move(source); }
int AxShellServices::infoCenterType() { return services().infoCenterType ? services().infoCenterType() : 0; }

void AxShellServices::resetForTesting() { services() = Services{}; }

} // namespace ax
