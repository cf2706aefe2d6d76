#include "MainFrame/shell/AxShellHooks.h"

#include "MainFrame/framework/AxShellServices.h"
#include "config/AxMessage.h"

namespace ax {

namespace {

axp::WeakRef<AxTradeSessionHooks>& trade() {
    static axp::WeakRef<AxTradeSessionHooks> r;
    return r;
}
axp::WeakRef<AxNetworkStatusHooks>& network() {
    static axp::WeakRef<AxNetworkStatusHooks> r;
    return r;
}
axp::WeakRef<AxNotifyCenterHooks>& notify() {
    static axp::WeakRef<AxNotifyCenterHooks> r;
    return r;
}
axp::WeakRef<AxUserActionHooks>& actions() {
    static axp::WeakRef<AxUserActionHooks> r;
    return r;
}

} // namespace

void AxTradeSessionHooks::install(AxTradeSessionHooks* hooks) {
    trade() = axp::WeakRef<AxTradeSessionHooks>(hooks);
    // The page framework reaches the same session through its own services.
    if (!hooks) {
        AxShellServices::setCurrentTradeTypeSource({});
        AxShellServices::setTradeLogout({});
        AxShellServices::setDistributeTradeMessage({});
        return;
    }
    AxShellServices::setCurrentTradeTypeSource([] {
        AxTradeSessionHooks* h = AxTradeSessionHooks::installed();
        return h ? h->currentTradeType() : 0;
    });
    AxShellServices::setTradeLogout([] {
        if (AxTradeSessionHooks* h = AxTradeSessionHooks::installed()) h->tradeLogout();
    });
    AxShellServices::setDistributeTradeMessage([](AxMessage& m) {
        if (AxTradeSessionHooks* h = AxTradeSessionHooks::installed()) h->distributeTradeMessage(m);
    });
}
AxTradeSessionHooks* AxTradeSessionHooks::installed() { return trade().get(); }

void AxNetworkStatusHooks::install(AxNetworkStatusHooks* hooks) { network() = axp::WeakRef<AxNetworkStatusHooks>(hooks); }
AxNetworkStatusHooks* AxNetworkStatusHooks::installed() { return network().get(); }

void AxNotifyCenterHooks::install(AxNotifyCenterHooks* hooks) {
    notify() = axp::WeakRef<AxNotifyCenterHooks>(hooks);
    if (!hooks) {
        AxShellServices::setInfoCenterTypeSource({});
        return;
    }
    AxShellServices::setInfoCenterTypeSource([] {
        AxNotifyCenterHooks* h = AxNotifyCenterHooks::installed();
        return h ? h->infoCenterType() : 0;
    });
}
AxNotifyCenterHooks* AxNotifyCenterHooks::installed() { return notify().get(); }

void AxUserActionHooks::install(AxUserActionHooks* hooks) { actions() = axp::WeakRef<AxUserActionHooks>(hooks); }
AxUserActionHooks* AxUserActionHooks::installed() { return actions().get(); }

AxShellServiceHooks& AxShellServiceHooks::shared() {
    static AxShellServiceHooks s;
    return s;
}

void resetShellHooksForTesting() {
    AxTradeSessionHooks::install(nullptr);
    AxNetworkStatusHooks::install(nullptr);
    AxNotifyCenterHooks::install(nullptr);
    AxUserActionHooks::install(nullptr);
    AxShellServiceHooks::shared() = AxShellServiceHooks();
}

} // namespace ax
