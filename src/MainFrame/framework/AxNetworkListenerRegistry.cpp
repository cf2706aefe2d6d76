#include "MainFrame/framework/AxNetworkListenerRegistry.h"

namespace ax {

namespace {
AxNetworkListenerRegistry*& slot() {
    static AxNetworkListenerRegistry* registry = nullptr;
    return registry;
}
} // namespace

void AxNetworkListenerRegistry::install(AxNetworkListenerRegistry* registry) { slot() = registry; }
AxNetworkListenerRegistry* AxNetworkListenerRegistry::installed() { return slot(); }

void AxNetworkListenerRegistry::add(AxNetworkListener* listener) {
    if (listener && slot()) slot()->addNetworkListener(listener);
}

void AxNetworkListenerRegistry::remove(AxNetworkListener* listener) {
    if (listener && slot()) slot()->removeNetworkListener(listener);
}

} // namespace ax
