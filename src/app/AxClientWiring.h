#pragma once
// The client's wiring below the application delegate: the services of later subsystems
// and the network link of the root controller. The program and the walk of its main
// road install the same.
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "MainFrame/splash/AxSplashPage.h"
#include "MainFrame/startup/AxStartupServices.h"
#include "network/AxNetworkController.h"
#include "platform/ExchangeTime.h"
#include "platform/Misc.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/AxQuoteStartupServices.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/AxWidgets.h"
#include "widgets/hint/AxAlertStatusBarWidget.h"

#include <QPointer>
#include <QTimeZone>

namespace ax {

// The root controller follows the physical network through the network controller.
// Without this link the root sees "no network": it opens the main interface at once
// and the start-up sequence never runs.
class AxNetworkStatusLink final : public ax::AxNetworkStatusHooks, public ax::AxPhyNetWorkDelegate {
public:
    void registerPhyNetWorkDelegate(AxViewController* root) override {
        root_ = root;
        // Reports the current state at once through phyNetWorkStatusDidChange.
        AxNetworkController::registerPhyNetWorkDelegate(this);
    }
    void removePhyNetWorkDelegate(AxViewController* root) override {
        if (root_ != root) return;
        root_.clear();
        AxNetworkController::removePhyNetWorkDelegate(this);
    }
    void phyNetWorkStatusDidChange(int status) override {
        if (root_) root_->phyNetWorkStatusDidChange(status);
    }
    int phyNetworkStatusForPrev() const override {
        return AxNetworkController::getInstance().phyNetworkStatusForPrev();
    }
    bool isSSLNetWorkAvailableLocal() const override { return AxNetworkController::isSSLNetWorkAvailableLocal(); }
    void reconnectTCP() override { AxNetworkController::reconnectTCP(); }
    void removeAllPush() override { AxNetworkController::removeAllPush(); }
    void saveNetWorkTraffic() override { AxNetworkController::saveNetWorkTraffic(); }
    bool isQuoteLinkGone() const override { return AxNetworkController::isQuoteLinkGone(); }
    bool isTradeLinkGone() const override { return AxNetworkController::isTradeLinkGone(); }
    void observeLinkState(std::function<void()> changed) override
    {
        AxNetworkController::setLinkStateHandler(std::move(changed));
    }

private:
    QPointer<AxViewController> root_;
};

// The time of the exchanges, which every page and the status strip show whatever the
// machine's own zone is.
inline QTimeZone axMarketTimeZone() { return axp::exchangeTimeZone(); }

// Services of later subsystems that the shell and the transport call; `link` must stay
// installed as long as the root controller lives.

inline void axInstallClientServices(AxNetworkStatusLink& link) {
    axp::setTimeZone(axMarketTimeZone());
    installQuoteStartupServices();
    AxQuotePushDecoders::install();
    registerStartupServices();
    registerWidgetServices();
    AxSplashPage::install();
    AxNetworkStatusHooks::install(&link);
    // The transport's hints (no network; the servers cannot be reached) in the status strip.
    AxNetworkController::setShowHintHandler([](const QString& text) { AxAlertStatusBarWidget::showHintWithStatus(text); });
    // The trade session registers itself with the transport (token renewal) and the
    // shell (lock after time in the background).
    AxTradeConfigration::sharedManager();
}

} // namespace ax
