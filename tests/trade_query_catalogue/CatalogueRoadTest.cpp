// The catalogue pages on the customer's road through the client's own wiring (launch with
// the bundle's registry and pictures, the root's menu actions, the trade login) against
// the peer: the trade menus' today's orders and deals, history deals and history orders, and for the margin
// customer the credit assets, positions, contracts and upper bound. Each step checks the
// screen and saves a screenshot.
#include "app/AxClientWiring.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/home/HomeServer.h"
#include "peer/info/InfoServer.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/trade/QueryCounter.h"
#include "peer/trade/QuerySchemas.h"
#include "peer/trade/TradeCounter.h"
#include "peer/transport/PeerTransport.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/query/AxTradeSearchPage.h"
#include "trade/query/AxTradeSearchTable.h"
#include "trade/session/AxTradeConfigration.h"
#include "uidriver/UiDriver.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

class CatalogueRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        clock = std::make_unique<axp::ScopedVirtualClock>();
        ax::AxTradeConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(axp::Reachability::ReachableViaWiFi);
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_TRUE(peer.start(certs.peerConfig()));
        transport = std::make_unique<axpeer::TransportServer>(peer);
        startup = std::make_unique<axpeer::StartupServer>(peer);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        trade = std::make_unique<axpeer::TradeCounter>(peer);
        trade->loadDefaultFixture();
        queries = std::make_unique<axpeer::QueryCounter>(peer);
        info = std::make_unique<axpeer::InfoServer>(peer);
        selfStocks = std::make_unique<axpeer::SelfStockServer>(peer, &quotes->fixture());
        ASSERT_TRUE(startup->startHttp());
        home = std::make_unique<axpeer::HomeServer>(peer, *startup, *info, *quotes);
    }
    void TearDown() override
    {
        driver.reset();
        ax::AxViewController::shutdown();
        // Pages the shutdown let go are deleted while their timers' clock still runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ax::AxViewController::resetForTesting();
        axp::Application::sharedApplication().setDelegate(nullptr);
        delegate.reset();
        ax::AxAutoPushManager::setPushDecoder({});
        ax::AxNetworkController::resetForTesting();
        ax::AxTradeConfigration::resetForTesting();
        ax::AxMessageCenter::removeAllListeners();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        home.reset();
        selfStocks.reset();
        info.reset();
        queries.reset();
        trade.reset();
        quotes.reset();
        startup.reset();
        transport.reset();
        peer.stop();
        axtest::pumpEvents(nullptr, 20);
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        clock.reset();
        sandbox.reset();
    }
    void launch()
    {
        const auto& certs = axpeer::TestCerts::shared();
        const QString site = QStringLiteral("127.0.0.1:%1:%2:%1:%3:本地测试站点")
                                 .arg(startup->httpPort()).arg(peer.tcpPort()).arg(peer.tlsPort());
        QStringList settings;
        for (const char* key : {"site_cm", "site_ct", "site_un", "site_tcp_list", "site_ssl_list"})
            settings << QString::fromLatin1(key) + QLatin1Char('=') + site;
        settings << QStringLiteral("network_ssl_ca_file=") + certs.caFile
                 << QStringLiteral("network_ssl_cert_file=") + certs.clientP12File
                 << QStringLiteral("network_ssl_cert_password=") + certs.clientPassword;
        ax::axInstallClientServices(link);
        delegate = std::make_unique<ax::AxAppDelegate>();
        auto& app = axp::Application::sharedApplication();
        app.setDelegate(delegate.get());
        delegate->setSettingsLoadedHook([settings] {
            for (const QString& kv : settings) {
                const qsizetype eq = kv.indexOf(QLatin1Char('='));
                ax::AxConfigration::writeRtMemoryWithKey(kv.left(eq), kv.mid(eq + 1));
            }
        });
        ASSERT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(app, {}));
        driver = std::make_unique<axtest::UiDriver>(delegate->window());
        driver->settle();
    }
    bool waitFor(const std::function<bool()>& done, int rounds = 150)
    {
        for (int i = 0; i < rounds; ++i) {
            driver->settle();
            if (done())
                return true;
            clock->clock.advance(200);
            axtest::pumpEvents(nullptr, 15);
        }
        driver->settle();
        return done();
    }
    template <class T>
    T* shown() const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<T*>(v) != nullptr; }))
            if (!v->isHidden() && v->window())
                return dynamic_cast<T*>(v);
        return nullptr;
    }
    bool tapText(const QString& text)
    {
        driver->settle();
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text; })) {
            axp::View* target = v;
            for (axp::View* up = v; up; up = up->superview())
                if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up)) {
                    target = up;
                    break;
                }
            axp::View* hit = driver->window()->hitTest(target->convertToWindow(target->bounds().center()));
            if (hit && (hit->isDescendantOfView(target) || hit->isDescendantOfView(v)))
                return driver->tap(target);
        }
        return false;
    }
    bool typeInto(const QString& placeholder, const QString& text)
    {
        for (axp::View* v : driver->views([&](axp::View* v) {
                 auto* f = dynamic_cast<axp::TextField*>(v);
                 return f && f->placeholder() == placeholder && !f->isHidden();
             })) {
            auto* f = dynamic_cast<axp::TextField*>(v);
            const bool typed = driver->typeText(f, text);
            f->resignFirstResponder();
            return typed;
        }
        return false;
    }
    bool showsText(const QString& text) const { return driver->visibleTexts().contains(text); }
    bool login(const char* account)
    {
        return typeInto(QStringLiteral("请输入账号"), QString::fromLatin1(account)) &&
               typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111")) && tapText(QStringLiteral("登录"));
    }
    // The catalogue page on top shows at least one row of the answer.
    bool catalogueShowsRows()
    {
        auto* p = shown<ax::AxStockSearchPage>();
        return p && !p->tableView()->customCellArray().isEmpty() && !p->headerTitles().isEmpty();
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::TransportServer> transport;
    std::unique_ptr<axpeer::StartupServer> startup;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    std::unique_ptr<axpeer::TradeCounter> trade;
    std::unique_ptr<axpeer::QueryCounter> queries;
    std::unique_ptr<axpeer::InfoServer> info;
    std::unique_ptr<axpeer::SelfStockServer> selfStocks;
    std::unique_ptr<axpeer::HomeServer> home;
    ax::AxNetworkStatusLink link;
    std::unique_ptr<ax::AxAppDelegate> delegate;
    std::unique_ptr<axtest::UiDriver> driver;
};

struct Step {
    const char* shot;
    std::function<bool()> act;
    std::vector<const char*> shows;
    std::function<bool()> holds;
};

void walk(CatalogueRoad& road, const std::vector<Step>& steps, const char* prefix,
          const std::function<bool(const std::function<bool()>&)>& waitFor, axtest::UiDriver& driver,
          const std::function<bool(const QString&)>& showsText)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.shot);
        if (step.act) {
            ASSERT_TRUE(step.act()) << driver.visibleTexts().join(QLatin1Char('|')).toStdString();
        }
        const bool ok = waitFor([&] {
            for (const char* t : step.shows)
                if (!showsText(QString::fromUtf8(t)))
                    return false;
            return !step.holds || step.holds();
        });
        const QString shot = driver.screenshot(QString::fromLatin1(prefix) + QString::fromUtf8(step.shot));
        ASSERT_TRUE(ok) << driver.visibleTexts().join(QLatin1Char('|')).toStdString() << "\n" << shot.toStdString();
    }
    (void)road;
}

} // namespace

TEST_F(CatalogueRoad, TradeMenusOpenTodaysOrdersDealsAndHistoryDeals)
{
    // Today's lists of the securities counter, titled as the counter titles them.
    peer.addHandler(103, 401, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::querySchema(401),
                                    {{{"entrust_date", "20261217"}, {"stock_name", "浦发银行"}, {"bs_name", "买入"},
                                      {"entrust_price", "10.50"}, {"entrust_amount", "100"}, {"status_name", "已报"},
                                      {"stock_code", "600000"}, {"entrust_no", "7"}, {"position_str", "1"}}});
    });
    peer.addHandler(103, 402, [](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        return axpeer::titledAnswer(r, axpeer::querySchema(402),
                                    {{{"business_time", "093015"}, {"stock_name", "平安银行"}, {"bs_name", "卖出"},
                                      {"business_price", "12.00"}, {"business_amount", "200"},
                                      {"business_balance", "2400.00"}, {"stock_code", "000001"}, {"position_str", "1"}}});
    });
    launch();
    auto root = [] { return &ax::AxViewController::sharedManager(); };
    const std::vector<Step> road = {
        {"c00_home", nullptr, {"首页", "交易"}, nullptr},
        {"c01_login_first", [&] { root()->forwordWithMenuOnClick(582); return true; }, {"登录"}, nullptr},
        {"c02_today_orders", [&] { return login("1001"); }, {"浦发银行"},
         [&] { return catalogueShowsRows() && shown<ax::AxStockSearchPage>()->targetName() == "tradeTodayEntrustPage"; }},
        {"c03_today_deals", [&] { root()->forwordWithMenuOnClick(584); return true; }, {"平安银行"},
         [&] { return catalogueShowsRows() && shown<ax::AxStockSearchPage>()->targetName() == "tradeTodayTurnoverPage"; }},
        {"c04_history_deals", [&] { root()->forwordWithMenuOnClick(585); return true; }, {"贵州茅台", "至"},
         [&] {
             auto* p = shown<ax::AxTradeSearchPage>();
             return p && !p->showRows().isEmpty();
         }},
        {"c05_history_orders", [&] { root()->forwordWithMenuOnClick(583); return true; }, {"起始", "截止", "查询"},
         [&] {
             auto* p = shown<ax::AxStockSearchPage>();
             return p && p->targetName() == "tradeHistoryEntrustPage" && p->dateWidgets() && catalogueShowsRows();
         }},
    };
    walk(*this, road, "catalogue_road_", [&](const std::function<bool()>& d) { return waitFor(d); }, *driver,
         [&](const QString& t) { return showsText(t); });
}

TEST_F(CatalogueRoad, MarginMenusOpenTheCreditAssetsPositionsContractsAndUpperBound)
{
    launch();
    auto root = [] { return &ax::AxViewController::sharedManager(); };
    const std::vector<Step> road = {
        {"m00_home", nullptr, {"首页", "交易"}, nullptr},
        {"m01_trade", [&] { return tapText("交易"); }, {"融资融券"}, nullptr},
        {"m02_margin", [&] { return tapText("融资融券"); }, {"持仓"}, nullptr},
        {"m03_login", [&] { return tapText("持仓"); }, {"登录"}, nullptr},
        {"m04_margin_home", [&] { return login("2001"); }, {"查询", "更多"}, nullptr},
        {"m05_credit_assets", [&] { root()->forwordWithMenuOnClick(681); return true; }, {"保证金可用余额"},
         [&] {
             auto* p = shown<ax::AxMarginSearchDetailPage>();
             return p && p->tableView()->detailLineCount() > 0 && !peer.requestsFor(112, 705).isEmpty();
         }},
        {"m06_credit_positions", [&] { root()->forwordWithMenuOnClick(662); return true; }, {"浦发银行"},
         [&] {
             auto* p = shown<ax::AxMarginSearchPage>();
             return p && p->targetName() == "marginStockPositionsPage" && catalogueShowsRows();
         }},
        {"m07_contracts", [&] { root()->forwordWithMenuOnClick(683); return true; }, {"HT2001", "正常"},
         [&] {
             auto* p = shown<ax::AxMarginSearchPage>();
             return p && p->targetName() == "marginContractQueryPage" && catalogueShowsRows();
         }},
        {"m08_upper_bound", [&] { root()->forwordWithMenuOnClick(685); return true; }, {"融资额度上限", "500000.00"},
         nullptr},
    };
    walk(*this, road, "catalogue_road_", [&](const std::function<bool()>& d) { return waitFor(d); }, *driver,
         [&](const QString& t) { return showsText(t); });
}
