#pragma once
// The launched client against the in-process peer's trading counter (the trade session
// fixture's peer, both links up), on the virtual clock, with the package's registry,
// configuration and pictures, and the root controller as the session's navigator. The
// order page is a stand-in that records what the stock trade home hands it.
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxShellPopupList.h"
#include "MainFrame/shell/AxSplashScreen.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxFunctionConfig.h"
#include "config/AxRequirementsConfig.h"
#include "platform/ui/Screen.h"
#include "trade/home/AxTradeMenus.h"
#include "uidriver/UiDriver.h"
#include "widgets/AxWidgets.h"

namespace tradehometest {

// Stands for the stock order page until it is built: keeps its parameters and the
// security it was handed.
class EntrustProbe : public ax::AxViewPage, public ax::AxStockEntrustTab {
public:
    static QObject* create(const QVariant& p)
    {
        auto* page = new EntrustProbe(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()));
        page->params = p.toMap();
        return page;
    }
    using ax::AxViewPage::AxViewPage;
    void reset() override { ++resets; }
    void setCode(const QString& c, const QString& e) override { code = c, exchange = e; }
    QVariantMap params;
    QString code, exchange;
    int resets = 0;
};

class ConnectedNetwork : public ax::AxNetworkStatusHooks {
public:
    void registerPhyNetWorkDelegate(ax::AxViewController* root) override { root->phyNetWorkStatusDidChange(1); }
    void removePhyNetWorkDelegate(ax::AxViewController*) override {}
};

class TradeHomeShell : public axtest::TradeSessionTest {
protected:
    void SetUp() override
    {
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxFunctionConfig::resetForTesting();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        ax::resetShellHooksForTesting();
        ax::AxViewController::setSplashFactory({});
        TradeSessionTest::SetUp();
        // The client's own routing: the root controller, its bus handler.
        S::sharedManager().setNavigator(nullptr);
        ax::AxMessageCenter::setDefaultHandler(nullptr);
    }
    void TearDown() override
    {
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            a->dismissWithClickedButtonIndex(-1, false);
        driver.reset();
        ax::AxViewController::resetForTesting();
        appDelegate.reset();
        ax::AxShellPopupList::setMaker({});
        ax::resetShellHooksForTesting();
        ax::AxViewController::setSplashFactory({});
        ax::AxMessageCenter::removeAllListeners();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        TradeSessionTest::TearDown();
        ax::AxFunctionConfig::resetForTesting();
        ax::AxRequirementsConfig::resetForTesting();
    }

    void launch()
    {
        ax::registerWidgetServices();
        ax::AxComponentFactory::sharedManager().registerComponent(QStringLiteral("stockentrustpage"),
                                                                  QStringLiteral("EntrustProbe"), QStringLiteral("create:"));
        ax::AxNetworkStatusHooks::install(&network);
        ax::AxViewController::setSplashFactory([](const axp::Rect& frame) {
            auto* s = new ax::AxSplashStandIn(frame);
            s->setResult(true);
            return s;
        });
        ASSERT_NO_FATAL_FAILURE(connectBoth());
        appDelegate = std::make_unique<ax::AxAppDelegate>();
        auto& app = axp::Application::sharedApplication();
        app.setDelegate(appDelegate.get());
        ASSERT_TRUE(appDelegate->applicationDidFinishLaunchingWithOptions(app, {}));
        driver = std::make_unique<axtest::UiDriver>(appDelegate->window());
        driver->settle();
    }
    bool settledPump(const std::function<bool()>& done)
    {
        return axtest::pump([&] {
            driver->settle();
            return done();
        });
    }
    ax::AxViewController& shell() { return ax::AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(shell().presentedPage()); }

    ConnectedNetwork network;
    std::unique_ptr<ax::AxAppDelegate> appDelegate;
    std::unique_ptr<axtest::UiDriver> driver;
};

} // namespace tradehometest
