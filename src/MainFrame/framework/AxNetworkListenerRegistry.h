#pragma once
// The least the page bases need of the transport: to be added as a listener when
// made and removed before they go away, so that no answer or time-out reaches a
// destroyed page. The application delegate installs transport() at launch;
// until something is installed both calls do nothing (a page made before the
// transport exists has nothing pending).
#include "network/AxNetworkListener.h"

namespace ax {

class AxNetworkListenerRegistry {
public:
    virtual ~AxNetworkListenerRegistry() = default;
    virtual void addNetworkListener(AxNetworkListener* listener) = 0;
    // Drops every request still pending for `listener`.
    virtual void removeNetworkListener(AxNetworkListener* listener) = 0;

    // Not owned; the installer clears it (nullptr) before it is destroyed.
    static void install(AxNetworkListenerRegistry* registry);
    static AxNetworkListenerRegistry* installed();
    // The registry of the network controller: removal drops the listener's
    // pending requests on both links at once. Lives for the process.
    static AxNetworkListenerRegistry& transport();

    // Forwarders used by the pages: no-ops without an installed registry.
    static void add(AxNetworkListener* listener);
    static void remove(AxNetworkListener* listener);
};

} // namespace ax
