#include "MainFrame/framework/AxNetworkListenerRegistry.h"

#include "network/AxNetworkController.h"

namespace ax {

namespace {
AxNetworkListenerRegistry*& slot() {
    static AxNetworkListenerRegistry* registry = nullptr;
    return registry;
}

class ControllerRegistry final : public AxNetworkListenerRegistry {
public:
    void addNetworkListener(AxNetworkListener* listener) override {
        AxNetworkController::addNetworkListener(listener);
    }
    void removeNetworkListener(AxNetworkListener* listener) override {
        AxNetworkController::removeNetworkListener(listener);
    }
};
} // namespace

void AxNetworkListenerRegistry::install(AxNetworkListenerRegistry* registry) { slot() = registry; }
AxNetworkListenerRegistry* AxNetworkListenerRegistry::installed() { return slot(); }

AxNetworkListenerRegistry& AxNetworkListenerRegistry::transport() {
    static ControllerRegistry registry;
    return registry;
}

void AxNetworkListenerRegistry::add(AxNetworkListener* listener) {
    if (listener && slot()) slot()->addNetworkListener(listener);
}

void AxNetworkListenerRegistry::remove(AxNetworkListener* listener) {
    if (listener && slot()) slot()->removeNetworkListener(listener);
}

} // namespace ax
