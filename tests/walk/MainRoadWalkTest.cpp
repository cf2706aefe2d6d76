// The main road walked as a customer walks it, through the client's own wiring: the
// services the program installs, the application delegate's launch with the real
// start-up screen, the component registry and pictures of the built bundle, against
// the in-process peer with every server the peer program runs (a live market on the
// virtual clock, the trading counter over TLS). Each step taps or types, checks what
// the screen shows and saves a screenshot into the test artefacts.
#include "app/AxClientWiring.h"
#include "support/AgreementReading.h"
#include "support/ClientLaunch.h"
#include "support/DrawnTrend.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxAppDelegate.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxFileCoder.h"
#include "config/AxURLUtil.h"
#include "home/AxAdvertisementWidgets.h"
#include "home/AxHomeMenuItems.h"
#include "home/AxHomePageForNARV.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "home/settings/AxServerChoiceView.h"
#include "hybrid/pages/HybridViewCtl.h"
#include "hybrid/account_opening/AxOnlineOpenAccountPageForLMKT.h"
#include "hybrid/account_opening/MainViewController.h"
#include "peer/hybrid/OpenAccountServer.h"
#include "trade/derivatives/futures_pages/AxFuturesEntrustPage.h"
#include "trade/derivatives/futures_pages/AxFutsQueryPages.h"
#include "trade/derivatives/options_pages/AxOptionEntrustPage.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/home/AxTradeMenuPage.h"
#include "trade/listedfund_cash/AxCashQueryAlertPage.h"
#include "trade/listedfund_cash/AxListedFundOrderPage.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/bank/AxTradeBankTransferPage.h"
#include "trade/etf_hk_vote/AxEtfEntrustPage.h"
#include "trade/etf_hk_vote/AxHuGangTongEntrustPage.h"
#include "trade/etf_hk_vote/AxHuGangTongHoldingPage.h"
#include "trade/etf_hk_vote/AxHuGangTongReportPage.h"
#include "trade/etf_hk_vote/AxHuGangTongTradeHomePage.h"
#include "trade/query/AxTradeSearchPage.h"
#include "trade/repo/AxBjhgEntrustPage.h"
#include "trade/repo/AxBjhgXiCaiLianPage.h"
#include "MainFrame/framework/AxPageBase.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/login/AxCaoPanLoginPage.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/margin/pages/AxMarginCreditPage.h"
#include "trade/fund/AxFundBuyPages.h"
#include "trade/otc/mall/AxFundDetailPages.h"
#include "trade/otc/mall/AxSuperMarketListPages.h"
#include "trade/otc/mall/AxSupermarketPages.h"
#include "info/centre/AxInformationPage.h"
#include "quote/market/AxMarketListPage.h"
#include "quote/chart/AxKlineDataPackHD.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/stock/AxCompositeHeadView.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/AxStockTitleView.h"
#include "trade/session/AxTradeConfigration.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/TestCerts.h"
#include "peer/assembly/PeerAssembly.h"
#include "peer/trade/RepoDesk.h"
#include "peer/home/HomeServer.h"
#include "peer/info/InfoServer.h"
#include "peer/quote/LiveMarket.h"
#include "peer/quote/QuoteServer.h"
#include "peer/registration/RegistrationServer.h"
#include "peer/startup/StartupServer.h"
#include "peer/trade/CashDesk.h"
#include "peer/trade/Counters.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/RowActions.h"
#include "peer/trade/TradeCounter.h"
#include "platform/Clock.h"
#include "platform/ExchangeTime.h"
#include "platform/NumberText.h"
#include "platform/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/Render.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "quote/chart/AxChartColors.h"
#include "info/messages/AxAfficheView.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"
#include "widgets/hint/AxSimpleViewManager.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/negotiated/AxBiddingBuyPage.h"
#include "trade/negotiated/AxNTMarketEntrustPage.h"
#include "trade/negotiated/AxNegotiatedOrderPage.h"
#include "trade/negotiated/AxShareTransferMarketPage.h"
#include "trade_negotiated/TradeHomeEntry.h"
#include "services/AxExperienceLoginPage.h"
#include "info/edition/AxInformationScrollDetailPage.h"
#include "peer/trade/VoteCashDesk.h"
#include "trade/etf_hk_vote/AxShareholderVoteDetailPage.h"
#include "trade/repo/AxNelkAdvanceTerminatepage.h"
#include "trade/repo/AxNelkBuyPage.h"
#include "trade/repo/AxNelkProtocolSignPage.h"
#include "trade/otc/pages/AxOTCSPRPage.h"
#include "trade/suitability/AxFundSignContractView.h"
#include "trade/pledge/repurchase/AxGpzyCanPledgeStockPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyMainPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyPduPages.h"
#include "widgets/contract/AxSignContractView.h"
// The pledge-financing pages.
#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"
#include "trade/pledge/financing/AxRzdxRiskTestPage.h"
#include "trade/pledge/financing/AxRzdxSignContractPage.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <cstdio>
#include <memory>

namespace {

// As in the program: the placeholder page's object file carries registrations.
[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using C = ax::AxNetworkController;

struct Step;

class MainRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        clock = std::make_unique<axp::ScopedVirtualClock>();
        ax::AxTradeConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(axp::Reachability::ReachableViaWiFi);
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_FALSE(certs.caFile.isEmpty());
        ASSERT_TRUE(peer.start(certs.peerConfig()));
        // The run command's peer: the same assembly of servers and fixtures.
        axpeer::PeerAssembly::Options options;
        options.certs = &certs;
        options.today = axp::Clock::current().wallNow().date();
        servers = std::make_unique<axpeer::PeerAssembly>(peer, options);
        ASSERT_TRUE(servers->ok());
        servers->start();
    }

    void TearDown() override
    {
        driver.reset();
        ax::AxViewController::shutdown();
        ax::AxViewController::resetForTesting();
        axp::Application::sharedApplication().setDelegate(nullptr);
        delegate.reset();
        ax::AxAutoPushManager::setPushDecoder({});
        C::resetForTesting();
        ax::AxTradeConfigration::resetForTesting();
        ax::AxMessageCenter::removeAllListeners();
        ax::AxComponentFactory::sharedManager().resetForTesting();
        servers.reset();
        peer.stop();
        axtest::pumpEvents(nullptr, 20);
        ax::AxRequirementsConfig::resetForTesting();
        ax::AxConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(std::nullopt);
        clock.reset();
        sandbox.reset();
    }

    // The run command's settings: every site is the peer.
    QStringList runSettings() const
    {
        const auto& certs = axpeer::TestCerts::shared();
        const QString site = QStringLiteral("127.0.0.1:%1:%2:%1:%3:本地测试站点")
                                 .arg(servers->startup().httpPort())
                                 .arg(peer.tcpPort())
                                 .arg(peer.tlsPort());
        const QString web = QStringLiteral("http://127.0.0.1:%1").arg(servers->startup().httpPort());
        const QString stockQuery = QStringLiteral("stock_code={full_stock_code}&prod=prvkhtml5&chnl=html5wenk"
                                                  "&user_impType={app_type}&openid={openid}");
        const QString infoUrls =
            QStringLiteral("stock_info_url=%1/trade_gawm/stock/news_app.html?%2,"
                           "f10_url=%1/trade_gawm/stock/stocks_business_app.html?%2,"
                           "mystock_url=%1/info/mystock.html?stock_code={full_stock_code},"
                           "home_news_tip_url=%1/info/home_news.html")
                .arg(web, stockQuery);
        QStringList s;
        for (const char* key : {"site_cm", "site_ct", "site_un", "site_tcp_list", "site_ssl_list"})
            s << QString::fromLatin1(key) + QLatin1Char('=') + site;
        s << QStringLiteral("network_ssl_ca_file=") + certs.caFile
          << QStringLiteral("network_ssl_cert_file=") + certs.clientP12File
          << QStringLiteral("network_ssl_cert_password=") + certs.clientPassword
          << QStringLiteral("new_stock_calendar_quote_url=%1/token?").arg(web)
          << QStringLiteral("information_source_url=") + infoUrls
          // The agreement texts, on the peer as the run command has them.
          << QStringLiteral("nelk_agreement_url=") +
                 servers->startup().agreementSetting({QStringLiteral("nelk"), QStringLiteral("nelk-risk")})
          << QStringLiteral("vyxo_agreement_url=") +
                 servers->startup().agreementSetting({QStringLiteral("rzdx"), QStringLiteral("rzdx-risk")})
          << QStringLiteral("cash_register_protocol_content=现金管理及快速取现业务协议;%1/agreement/cash.html").arg(web);
        return s + extraSettings;
    }

    // Launches as the run command does; the run's announcement, which the peer serves,
    // is read and closed unless the test walks it itself.
    void launch(bool closeAnnouncement = true)
    {
        axtest::launchClient(link, delegate, driver, runSettings());
        if (!closeAnnouncement)
            return;
        const auto shown = [] { return ax::AxAfficheView::current() && ax::AxAfficheView::current()->superview(); };
        ASSERT_TRUE(waitFor(shown)) << "the run's announcement";
        ASSERT_TRUE(tapText(QStringLiteral("关闭")));
        ASSERT_TRUE(waitFor([&] { return !shown(); }));
    }

    // Serves the loop while the virtual clock moves on (start-up, transitions, the market).
    bool waitFor(const std::function<bool()>& done, int rounds = 150)
    {
        return axtest::waitOnClock(*driver, *clock, done, rounds);
    }

    ax::AxViewController& root() { return ax::AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(root().presentedPage()); }
    QString presentedClass()
    {
        QObject* p = root().presentedPage();
        return p ? QString::fromLatin1(p->metaObject()->className()) : QString();
    }

    // What the peer's market says the security named `name` trades at now, as the
    // screens show a price.
    QString peerPrice(const QString& name) const
    {
        for (const auto& s : servers->quotes().fixture().securities())
            if (s.name == name)
                return QString::number(double(s.price) / s.unit, 'f', 2);
        return QString();
    }
    // The head's intraday curve as drawn lies between the day's low and high of the
    // security named `name`, by the chart's own price labels (within the line's width).
    bool curveInsideTheDay(ax::AxSimpleTrendView* view, const QString& name) const
    {
        const axtest::DrawnTrend drawn(view, 2);
        const auto columns = drawn.curveColumns();
        for (const auto& s : servers->quotes().fixture().securities()) {
            if (s.name != name || !drawn.hasScale() || columns.empty())
                continue;
            const double margin = 3 * drawn.pricePerPoint() + double(s.tick) / s.unit;
            for (const auto& [x, top, bottom] : columns)
                if (drawn.priceAt(top) > double(s.high) / s.unit + margin || drawn.priceAt(bottom) < double(s.low) / s.unit - margin)
                    return false;
            return true;
        }
        return false;
    }
    bool showsText(const QString& text) const { return driver->visibleTexts().contains(text); }
    bool showsNamed(const QString& name) const
    {
        return !driver->views([&](axp::View* v) { return v->objectName() == name; }).isEmpty();
    }
    // The columns of `view`, as drawn, that hold a rising or falling day's colour: a chart
    // whose candles were not drawn has none.
    static int candleColumns(axp::View* view)
    {
        if (!view || view->isHidden())
            return 0;
        const QImage drawn = axp::renderToImage(view, 1);
        const ax::AxChartColors colours = ax::AxChartColors::fromStyleSheet();
        const auto near = [](const QColor& a, const QColor& b) {
            return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
        };
        int columns = 0;
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y) {
                const QColor c = drawn.pixelColor(x, y);
                if (near(c, colours.rise) || near(c, colours.fall)) {
                    ++columns;
                    break;
                }
            }
        return columns;
    }
    // The texts of the drawn row of `table` that shows `name` (empty when none shows it);
    // with an empty name, of the topmost drawn row.
    QStringList drawnRow(axp::View* table, const QString& name = QString()) const
    {
        axp::TableViewCell* found = nullptr;
        qreal top = 1e9;
        for (axp::View* v : driver->views([&](axp::View* v) { return dynamic_cast<axp::TableViewCell*>(v) && v->isDescendantOfView(table); })) {
            auto* cell = static_cast<axp::TableViewCell*>(v);
            const qreal y = cell->convertToWindow(axp::Point(0, 0)).y();
            if (y < table->convertToWindow(axp::Point(0, 0)).y() - 1)
                continue; // scrolled out above
            QStringList texts;
            for (axp::View* l : driver->views([&](axp::View* l) { return l->isDescendantOfView(cell) && !axtest::UiDriver::textOf(l).isEmpty(); }))
                texts << axtest::UiDriver::textOf(l);
            if (name.isEmpty() ? y < top : texts.contains(name)) {
                found = cell;
                top = y;
                if (!name.isEmpty())
                    break;
            }
        }
        QStringList out;
        if (found)
            for (axp::View* l : driver->views([&](axp::View* l) { return l->isDescendantOfView(found) && !axtest::UiDriver::textOf(l).isEmpty(); }))
                out << axtest::UiDriver::textOf(l);
        return out;
    }

    // --- what a customer does: the actions of the walk's rows ----------------------------
    // The control showing `text` that a finger reaches (a label's button or cell when the
    // label itself takes no touch), or null when everything showing it is covered.
    axp::View* reachable(const QString& text) const
    {
        const auto all = driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text; });
        for (axp::View* v : all) {
            axp::View* target = v;
            for (axp::View* up = v; up; up = up->superview()) {
                if (auto* item = dynamic_cast<ax::AxMenuItemView*>(up)) {
                    target = item->button();
                    break;
                }
                if (dynamic_cast<axp::TableViewCell*>(up)) {
                    target = up;
                    break;
                }
            }
            axp::View* hit = driver->window()->hitTest(target->convertToWindow(target->bounds().center()));
            if (hit && (hit->isDescendantOfView(target) || hit->isDescendantOfView(v)))
                return target;
        }
        return nullptr;
    }
    bool tapText(const QString& text)
    {
        driver->settle();
        axp::View* target = reachable(text);
        return target && driver->tap(target);
    }
    bool tapNamed(const QString& name)
    {
        const auto all = driver->views([&](axp::View* v) { return v->objectName() == name; });
        return !all.isEmpty() && driver->tap(all.last());
    }
    bool tapKeys(const QString& keys)
    {
        for (const QChar k : keys)
            if (!driver->tapKey(QString(k)))
                return false;
        return true;
    }
    axp::TextField* field(const QString& placeholder) const
    {
        const auto fields = driver->views([&](axp::View* v) {
            auto* f = dynamic_cast<axp::TextField*>(v);
            return f && f->placeholder() == placeholder;
        });
        return fields.isEmpty() ? nullptr : dynamic_cast<axp::TextField*>(fields.first());
    }
    QString fieldText(const QString& placeholder) const
    {
        auto* f = field(placeholder);
        return f ? f->text() : QString();
    }
    bool typeInto(const QString& placeholder, const QString& text)
    {
        auto* field = this->field(placeholder);
        if (!field || !driver->typeText(field, text))
            return false;
        field->resignFirstResponder();
        return true;
    }

    // The page of type T on screen (the first one in the window and not hidden).
    template <class T>
    T* shown() const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<T*>(v) != nullptr; }))
            if (!v->isHidden() && v->window())
                return dynamic_cast<T*>(v);
        return nullptr;
    }
    bool alertSays(const QString& part) const
    {
        for (axp::AlertView* a : driver->alerts())
            if (a->message().contains(part) || a->title().contains(part))
                return true;
        return false;
    }
    bool back() { return tapNamed(QStringLiteral("top_icon_back")); }
    // The system's wait view stands over `page`, on screen.
    static bool waitViewOver(axp::View* page)
    {
        axp::View* box = ax::AxSimpleViewManager::sharedInstance().baseWaitView();
        bool shown = page && box && box->window() && box->isDescendantOfView(page);
        for (axp::View* v = box; v && shown; v = v->superview())
            shown = !v->isHidden();
        return shown;
    }

    // Launches with an edition's settings onto its home, takes its picture, and goes to
    // the settings page by `settingButton` (when the home has a bar) and back.
    void walkEditionHome(const char* shot, const QStringList& settings, const char* homeClass, const char* settingButton)
    {
        extraSettings = settings;
        launch();
        ASSERT_TRUE(waitFor([&] { return presentedClass() == QLatin1String(homeClass); })) << presentedClass().toStdString();
        QObject* home = ax::AxViewController::sharedManager().presentedPage();
        EXPECT_FALSE(qobject_cast<ax::AxTestPage*>(home)) << "no placeholder";
        driver->record(QStringLiteral("walk_") + QString::fromLatin1(shot));
        if (!settingButton)
            return;
        ASSERT_TRUE(tapNamed(QString::fromLatin1(settingButton)));
        ASSERT_TRUE(waitFor([&] { return presentedClass() == QLatin1String("ax::AxSettingPage"); })) << presentedClass().toStdString();
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return ax::AxViewController::sharedManager().presentedPage() == home; }));
    }
    // The control a finger reaches that shows `text` (a menu cell's button, a table cell or
    // the button around the label), tapped.
    bool tapControl(const QString& text)
    {
        driver->settle();
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text; })) {
            axp::View* target = v;
            for (axp::View* up = v; up; up = up->superview()) {
                if (auto* item = dynamic_cast<ax::AxMenuItemView*>(up)) {
                    target = item->button();
                    break;
                }
                if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Button*>(up)) {
                    target = up;
                    break;
                }
            }
            axp::View* hit = driver->window()->hitTest(target->convertToWindow(target->bounds().center()));
            if (hit && (hit->isDescendantOfView(target) || hit->isDescendantOfView(v)))
                return driver->tap(target);
        }
        return false;
    }
    // The trade home's section `text` opened (its list dragged until the heading is in
    // reach), then its entry `entry` (the section's own name when empty), the lowest control
    // of that name.
    bool openTradeSection(const QString& text, const QString& entry = QString())
    {
        bool opened = false;
        for (int i = 0; i < 10 && !opened; ++i)
            if (!(opened = tapControl(text))) {
                driver->drag(axp::Point(160, 420), axp::Point(160, 260));
                waitFor([] { return false; }, 3);
            }
        const QString target = entry.isEmpty() ? text : entry;
        if (!opened || !waitFor([&] {
                return driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == target; }).size() > 1;
            }))
            return false;
        axp::View* lowest = nullptr;
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == target && v->window(); }))
            if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
                lowest = v;
        for (axp::View* up = lowest; up; up = up->superview())
            if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up))
                return driver->tap(up);
        return lowest && driver->tap(lowest);
    }
    std::function<bool()> tapping(const char* title)
    {
        return [this, title] { return tapControl(QString::fromUtf8(title)); };
    }
    // The trade login form filled for `account` and sent.
    bool login(const char* account)
    {
        return typeInto(QStringLiteral("请输入账号"), QString::fromLatin1(account)) &&
               typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111")) && tapControl(QStringLiteral("登录"));
    }
    // The form that holds `v` scrolled so that a finger reaches it, then `v` tapped.
    bool tapScrolledInto(axp::View* v)
    {
        for (axp::View* up = v ? v->superview() : nullptr; up; up = up->superview())
            if (auto* scroll = dynamic_cast<axp::ScrollView*>(up)) {
                const double bottom = v->frame().y() + v->frame().height();
                scroll->setContentOffset(axp::Point(0, std::max(0.0, bottom + 10 - scroll->frame().height())), false);
                break;
            }
        driver->settle();
        return v && driver->tap(v);
    }
    // The package's requirements turned into the futures edition's, as a downloaded
    // configuration in place of the package's (before the launch).
    void useFuturesEdition()
    {
        const QString name = QStringLiteral("requirementscfg.xml.encode");
        QByteArray xml = ax::AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
        ASSERT_TRUE(xml.contains("<apptype type=\"stock\"/>"));
        xml.replace("<apptype type=\"stock\"/>", "<apptype type=\"future\"/>");
        xml.replace("<stock>", "<future>");
        xml.replace("</stock>", "</future>");
        const auto key = ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
        sandbox->putDocument(name, ax::AxURLUtil::readsEncodedFilesPlain() || !key ? xml : ax::AxFileCoder::encode(xml, *key));
        ax::AxRequirementsConfig::resetForTesting();
    }
    // The club edition: its edition code and columns, and the package's requirements with
    // the club's desktop items in front, as a downloaded configuration (before the launch).
    void useClubEdition()
    {
        const QString name = QStringLiteral("requirementscfg.xml.encode");
        QByteArray xml = ax::AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
        ASSERT_TRUE(xml.contains("<desktop>"));
        xml.replace("<desktop>", "<desktop>\n<item id=\"1-40\" name=\"岱舟策\" img=\"home_club\" himg=\"\"/>"
                                 "<item id=\"1-41\" name=\"资讯产品\" img=\"home_club_info\" himg=\"\"/>"
                                 "<item id=\"1-44\" name=\"实时资讯\" img=\"home_club_realtime\" himg=\"\"/>");
        const auto key = ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
        sandbox->putDocument(name, ax::AxURLUtil::readsEncodedFilesPlain() || !key ? xml : ax::AxFileCoder::encode(xml, *key));
        ax::AxRequirementsConfig::resetForTesting();
        extraSettings << QStringLiteral("custumer_type_flag=jrou")
                      << QStringLiteral("qelvinfo_market_type=岱舟策资讯-9100-false,营业部岱舟策-9200-true")
                      << QStringLiteral("qelvrealtime_market_type=盘中快讯-9120");
    }
    // Walks `road`, one screenshot per step ("walk_<prefix><shot>"); the first step that
    // cannot act or never shows ends the walk, naming it and what the screen shows.
    ::testing::AssertionResult walk(const QString& prefix, const std::vector<Step>& road);

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::PeerAssembly> servers;
    QStringList extraSettings; // further run-time settings of a test, "key=value"
    ax::AxNetworkStatusLink link;
    std::unique_ptr<ax::AxAppDelegate> delegate;
    std::unique_ptr<axtest::UiDriver> driver;
};

// One step of the walk: what the customer does, what the screen shows afterwards
// (texts that must be visible, and a further condition where texts do not tell), and
// the name of the screenshot taken once it shows. A new road is a run of new rows.
struct Step {
    const char* shot;
    std::function<bool()> act; // null: only look; false: the customer could not do it
    std::vector<const char*> shows;
    std::function<bool()> holds; // null: the texts suffice
};

::testing::AssertionResult MainRoad::walk(const QString& prefix, const std::vector<Step>& road)
{
    for (const Step& step : road) {
        if (step.act && !step.act())
            return ::testing::AssertionFailure() << "step " << step.shot << " could not act on " << presentedClass().toStdString()
                                                 << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        const bool shown = waitFor([&] {
            for (const char* t : step.shows)
                if (!showsText(QString::fromUtf8(t)))
                    return false;
            return !step.holds || step.holds();
        });
        const QString shot = driver->record(QStringLiteral("walk_") + prefix + QString::fromUtf8(step.shot));
        if (!shown)
            return ::testing::AssertionFailure() << "step " << step.shot << " never showed on " << presentedClass().toStdString()
                                                 << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString() << "\n"
                                                 << shot.toStdString();
    }
    return ::testing::AssertionSuccess();
}

// The trade home's "港股通" section opens the connect home on its buy tab after the login;
// its cancel and holdings tabs show the connect orders and the capital per currency; back on
// the trade home the ETF entry opens the ETF menu, and its purchase the ETF order page.
TEST_F(MainRoad, TheConnectHomeAndTheEtfMenuOpenFromTheTradeHome)
{
    launch();
    auto backHome = [&] {
        for (int i = 0; i < 5; ++i) {
            if (waitFor([&] { return showsText(QStringLiteral("普通交易")); }, 10))
                return true;
            back();
        }
        return false;
    };
    auto connectHome = [&] { return shown<ax::AxHuGangTongTradeHomePage>(); };
    auto reportPage = [&] { return shown<ax::AxHuGangTongReportPage>(); };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "交易"}, nullptr},
        {"01_trade", tapping("交易"), {"普通交易"}, nullptr},
        {"02_login", [&] { return openTradeSection(QStringLiteral("港股通"), QStringLiteral("买入")); }, {"登录"}, nullptr},
        {"03_connect_buy", [&] { return login("1001"); }, {"买入", "卖出", "撤单", "持仓", "查询", "其他", "增强限价"},
         [&] { return connectHome() && connectHome()->currentIndex() == 0 && shown<ax::AxHuGangTongEntrustPage>(); }},
        {"04_connect_cancel", [&] { connectHome()->selectTab(2); return true; }, {},
         [&] { return connectHome()->currentIndex() == 2 && shown<ax::AxTradeSearchPage>(); }},
        {"05_connect_holdings", [&] { connectHome()->selectTab(3); return true; }, {"总资产(人民币):", "棠星控股"},
         [&] { return shown<ax::AxHuGangTongHoldingPage>(); }},
        // The declarations open from the home's "其他" list, one page in its two modes.
        {"05a_connect_other", [&] { connectHome()->selectTab(5); return true; }, {"零股卖出", "投票申报", "公司行为申报"},
         [&] { return connectHome()->currentIndex() == 5; }},
        {"05b_vote_declaration", tapping("投票申报"), {"议案编号", "投票"},
         [&] { return reportPage() && reportPage()->type() == 0; }},
        {"05c_connect_other_again", [&] { return back(); }, {"公司行为申报"}, [&] { return connectHome() != nullptr; }},
        {"05d_corporate_declaration", tapping("公司行为申报"), {"公司行为代码", "申报"},
         [&] { return reportPage() && reportPage()->type() == 1; }},
        {"06_trade_home", backHome, {"普通交易"}, nullptr},
        {"07_etf_menu", [&] { return openTradeSection(QStringLiteral("ETF")); }, {"单市场", "跨市场", "ETF申购"},
         [&] {
             auto* p = shown<ax::AxTradeMenuPage>();
             return p && p->targetName() == QLatin1String("etfPageList");
         }},
        {"08_etf_purchase", tapping("ETF申购"), {"申购", "重置"}, [&] { return shown<ax::AxEtfEntrustPage>(); }},
        {"09_etf_menu_again", [&] { return back(); }, {"ETF申购"}, nullptr},
        {"10_trade_home", backHome, {"普通交易"}, nullptr},
    };
    ASSERT_TRUE(walk(QStringLiteral("connect_etf_"), road));
}

} // namespace

TEST_F(MainRoad, StartUpToTheHomeThroughQuotesSelfStocksSearchLoginAndSettings)
{
    // A customer whose number the client knows, with a message waiting at the server.
    const QString phone = QStringLiteral("13900000002");
    axpeer::InfoServer::Message message;
    message.id = QStringLiteral("w1");
    message.title = QStringLiteral("交易系统升级通知");
    message.content = QStringLiteral("本公司将于本周六凌晨对交易系统进行升级维护，届时暂停服务。");
    message.date = axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd"));
    message.time = QStringLiteral("083000");
    servers->info().addMessage(phone, message);
    extraSettings << QStringLiteral("user_telephone=") + phone
                  << QStringLiteral("reg_certificate=") + servers->registration().registerPhone(phone);
    launch(false);
    QString chosen; // the stock taken from the ranking
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    auto list = [this] { return presented<ax::AxMarketListPage>(); };
    // The drawn row of the ranking that shows `name`: name, code, then the values.
    auto listRow = [this, list](const QString& name) {
        return list() ? drawnRow(list()->quoteView(), name) : QStringList();
    };
    // The head chart shows and draws the bars of that period.
    auto kline = [&](std::int64_t period) {
        auto* chart = stock() ? stock()->headView()->headChartView() : nullptr;
        const auto* k = chart ? chart->kLineDataPack().get() : nullptr;
        return k && chart->currentType() != 0 && stock()->klinePeriod() == period && k->period() == period &&
               k->pointNum() > 0 && candleColumns(chart->klineView()) >= 20;
    };
    auto announcement = [] { return ax::AxAfficheView::current() && ax::AxAfficheView::current()->superview(); };
    auto home = [this] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); };
    // The order page of the stock trade home's buy tab.
    auto entrust = [this]() -> ax::AxStockEntrustPage* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->type() == 0)
                return p;
        return nullptr;
    };
    auto back = [this] { return tapNamed(QStringLiteral("top_icon_back")); };
    auto tab = [this](const char* title) { return [this, title] { return tapText(QString::fromUtf8(title)); }; };

    const std::vector<Step> road = {
        // The peer's announcement of the period comes over the home once in the run.
        {"00_announcement", nullptr, {"首页公告", "关闭"},
         [&] { return home() && announcement() && showsText(axpeer::HomeServer::announcementText()); }},
        {"01_home", tab("关闭"), {"首页", "自选", "行情", "交易", "上证指数", "委托交易", "系统设置"},
         [&] { return home() && !announcement(); }},
        {"02_market", tab("行情"), {"沪A涨幅", "沪A跌幅", "名称", "现价"},
         [&] { return list() && list()->quoteView()->contentDataArray().size() >= 9; }},
        // The ranking is a snapshot: the market holds still until the list has shown it,
        // however long the answer takes.
        {"03_ranking", [&] { servers->market().setHeld(true); return tapText(QStringLiteral("沪A跌幅")); }, {"沪A跌幅"},
         [&] {
             // The first row drawn: its name, and the market's price beside it.
             if (!list() || list()->currentRanking() != 1)
                 return false;
             const QStringList first = drawnRow(list()->quoteView());
             chosen = first.value(0);
             return !chosen.isEmpty() && first.value(2) == peerPrice(chosen);
         }},
        {"04_stock", [&] { servers->market().setHeld(false); return tapText(chosen); }, {"分时", "日K", "周K", "添加自选"},
         [&] {
             // The intraday curve has points, drawn inside the day's range; the head shows
             // the market's price.
             auto* head = stock() ? stock()->headView() : nullptr;
             return head && stock()->titleView()->name() == chosen && head->headChartView()->trendDataPack() &&
                    head->headChartView()->trendDataPack()->pointNum() > 0 &&
                    head->headInfoView()->priceLabel()->text() == peerPrice(chosen) &&
                    curveInsideTheDay(head->headChartView()->simpleTrendView(), chosen);
         }},
        // The first visit of a stock page shows the landscape hint once; a tap takes it away.
        {"05_landscape_hint", [&] { return stock()->viewForSwitchCrossScreen() && driver->tap(stock()->viewForSwitchCrossScreen()); },
         {"分时"}, [&] { return stock()->viewForSwitchCrossScreen() == nullptr; }},
        {"06_day_k", tab("日K"), {}, [&] { return kline(ax::kPeriodDay); }},
        {"07_week_k", tab("周K"), {}, [&] { return kline(ax::kPeriodWeek); }},
        {"08_indicator",
         [&] {
             return driver->tap(stock()->headView()->headChartView()->container()) &&
                    waitFor([&] { return stock()->horizontalController() != nullptr; }) && tapText(QStringLiteral("MACD"));
         },
         {"MACD", "成交量", "KDJ"},
         [&] {
             auto* h = stock()->horizontalController();
             const auto* k = h ? h->klineView()->klineDataPack().get() : nullptr;
             return k && h->selectedIndicatrix() == ax::kIdxMACD && k->period() == ax::kPeriodWeek && k->pointNum() > 0 &&
                    candleColumns(h->klineView()) >= 20;
         }},
        {"09_add_self_stock",
         [&] {
             return driver->tap(stock()->horizontalController()->closeButton()) &&
                    waitFor([&] { return stock()->horizontalController() == nullptr; }) &&
                    tapText(QStringLiteral("添加自选"));
         },
         {"删除自选"}, [&] { return stock() && stock()->isInMyStock(); }},
        {"10_back_to_the_ranking", back, {"沪A跌幅"},
         [&] { return listRow(chosen).value(2) == peerPrice(chosen); }},
        {"11_self_stocks", tab("自选"), {"编辑"},
         [&] { return showsText(chosen) && showsText(peerPrice(chosen)); }},
        {"12_search",
         [&] {
             return tapText(QStringLiteral("行情")) && waitFor([&] { return list() != nullptr; }) &&
                    tapNamed(QStringLiteral("top_icon_search"));
         },
         {"搜索", "取消"}, [&] { return driver->keyboardShown(); }},
        {"13_search_600", [&] { return tapKeys(QStringLiteral("600")); }, {"600"},
         [&] { return reachable(QStringLiteral("鹏丰银行")) && reachable(QStringLiteral("泽顺银行")); }},
        {"14_search_result", tab("鹏丰银行"), {"鹏丰银行", "600000", "分时"},
         [&] { return stock() && stock()->titleView()->name() == QStringLiteral("鹏丰银行"); }},
        // Back from the stock the search opened: the search again over the quotes, as left.
        {"14b_search_again", back, {"取消", "鹏丰银行", "泽顺银行"},
         [&] { return list() != nullptr && root().searchView() && root().searchView()->window(); }},
        {"15_login",
         [&] {
             return tapText(QStringLiteral("取消")) && waitFor([&] { return list() != nullptr; }) &&
                    tapText(QStringLiteral("首页")) && waitFor(home) && tapText(QStringLiteral("委托交易"));
         },
         {"交易登录", "交易类型", "账号", "密码", "登录"}, nullptr},
        {"16_login_form",
         [&] {
             return typeInto(QStringLiteral("请输入账号"), QStringLiteral("1001")) &&
                    typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111"));
         },
         {"登录"},
         [&] {
             return fieldText(QStringLiteral("请输入账号")) == QStringLiteral("1001") &&
                    fieldText(QStringLiteral("请输入账号密码")) == QStringLiteral("111111");
         }},
        // After the login the home's 委托交易 opens the stock trade home on its buy tab.
        {"17_trade_home", tab("登录"), {"买入", "卖出", "撤单", "持仓", "查询"},
         [&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && entrust() != nullptr; }},
        {"18_order_code",
         [&] {
             // Tapped on the stock keyboard, as the order's price and amount on the pads below;
             // six digits with one match: the page takes it without a tap.
             return driver->tap(entrust()->codeField()) && driver->tapKeys(QStringLiteral("600000")) &&
                    waitFor([&] { return entrust()->basicInfo() && entrust()->basicInfo()->code() == QStringLiteral("600000"); });
         },
         {"鹏丰银行"},
         [&] {
             // The price is the market's ask 1, and the buyable amount is known.
             auto* p = entrust();
             return p->basicInfo() && p->basicInfo()->code() == QStringLiteral("600000") &&
                    !p->priceField()->text().isEmpty() && p->availableVolume() > 0;
         }},
        {"19_order_volume",
         [&] { return driver->tap(entrust()->volumeField()) && driver->tapKeys(QStringLiteral("100")); }, {},
         [&] {
             // "买入" stays in sight above the number pad.
             const axp::Rect buy = entrust()->confirmButton()->convertRectToView(entrust()->confirmButton()->bounds(), nullptr);
             return entrust()->volumeField()->text() == QStringLiteral("100") && driver->keyboardShown() &&
                    buy.bottom() <= driver->window()->keyboardArea()->frame().top() && reachable(QStringLiteral("买入"));
         }},
        {"19b_pad_put_away", [&] { return driver->tapKey(QStringLiteral("完成")); }, {"买入"},
         [&] { return !driver->keyboardShown(); }},
        {"20_order_confirm", [&] { return driver->tap(entrust()->confirmButton()); }, {"交易确认"},
         [&] { return entrust()->messageInfo().contains(QStringLiteral("股票代码:600000")); }},
        {"21_order_sent", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const auto alerts = driver->alerts();
             return !alerts.isEmpty() && alerts.first()->message().startsWith(QStringLiteral("委托请求已提交，委托编号："));
         }},
        {"22_notice_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"买入"},
         [&] { return driver->alerts().isEmpty(); }},
        // The queries list the order just placed, as the counter holds it: at its price and
        // amount (reported or already filled by the market).
        {"22a_queries", tab("查询"), {"当日委托", "资金查询"}, nullptr},
        {"22b_todays_orders", tab("当日委托"), {"鹏丰银行", "买入"},
         [&] {
             const auto& orders = servers->trade().orderBook().orders();
             return !orders.empty() && showsText(QString::number(orders.back().price, 'f', 2)) &&
                    showsText(QString::number(orders.back().amount));
         }},
        {"22c_queries_again", back, {"当日委托", "资金查询"}, nullptr},
        {"23_trade_home_back", back, {"普通交易", "融资融券", "银证转账"},
         [&] { return root().currentMenuID() == ax::AxTradeConfigration::kTradeMenu && entrust() == nullptr; }},
        {"24_home", tab("首页"), {"上证指数", "委托交易"}, home},
        // The settings say what this run did: the peer's site, the push subscription the
        // device's token made.
        {"25_settings", tab("系统设置"), {"系统设置", "站点选择", "当前站点:本地测试站点", "系统推送消息", "已订阅"}, nullptr},
        // The site choice lists its sites whole below the navigation bar.
        {"25a_site_choice", tab("站点选择"), {"确定", "测速"},
         [&] {
             const QList<axp::View*> rows = driver->views([](axp::View* v) { return dynamic_cast<ax::AxServerChoiceCell*>(v) != nullptr; });
             axp::View* bar = root().navigationBar();
             const qreal below = bar->convertRectToView(bar->bounds(), nullptr).bottom();
             if (rows.isEmpty())
                 return false;
             for (axp::View* row : rows)
                 if (row->convertRectToView(row->bounds(), nullptr).top() < below)
                     return false;
             return reachable(QStringLiteral("确定")) && reachable(QStringLiteral("测速"));
         }},
        {"25b_settings_again", back, {"站点选择", "当前站点:本地测试站点"}, nullptr},
        // The help page's hotlines are the edition's configured numbers.
        {"26_help", [&] { return back() && waitFor(home) && tapText(QStringLiteral("帮助")); },
         {"帮助", "客服中心", "95500", "400-820-9999"}, nullptr},
        // The message waiting at the server is listed.
        {"27_message_centre", [&] { return back() && waitFor(home) && tapText(QStringLiteral("消息中心")); },
         {"消息中心"}, [&] { return showsText(message.title) && !showsText(QStringLiteral("暂无消息")); }},
        {"28_home", back, {"上证指数", "首页"}, home},
    };

    for (const Step& step : road) {
        SCOPED_TRACE(step.shot);
        if (step.act) {
            ASSERT_TRUE(step.act()) << "on " << presentedClass().toStdString() << ": "
                                    << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        }
        const bool shown = waitFor([&] {
            for (const char* t : step.shows)
                if (!showsText(QString::fromUtf8(t)))
                    return false;
            return !step.holds || step.holds();
        });
        const QString shot = driver->record(QStringLiteral("walk_") + QString::fromUtf8(step.shot));
        ASSERT_TRUE(shown) << "on " << presentedClass().toStdString() << ": "
                           << driver->visibleTexts().join(QLatin1Char('|')).toStdString() << "\n" << shot.toStdString();
    }
}

// A desktop that offers the operating web product ("1-24", a downloaded configuration
// in place of the package's): its cell opens the web-product login page, which opens
// the product once logged in.
TEST_F(MainRoad, TheWebProductCellOfTheHomeOpensTheWebProductLogin)
{
    const QString name = QStringLiteral("requirementscfg.xml.encode");
    const auto shipped = ax::AxURLUtil::encryptDataFromAxUrl(name);
    const auto key = ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
    ASSERT_TRUE(shipped && key);
    QByteArray requirements = *shipped;
    const qsizetype start = requirements.indexOf("<desktop>");
    ASSERT_GT(start, 0);
    requirements.insert(start + 9, QStringLiteral("<item id=\"1-24\" name=\"每日操盘\" img=\"home_meiricaopan\" himg=\"\"/>\n")
                                 .toUtf8());
    sandbox->putDocument(name, ax::AxFileCoder::encode(requirements, *key));
    launch();
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxHomePageForNARV>() && reachable(QStringLiteral("每日操盘")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("每日操盘")));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxCaoPanLoginPage>() != nullptr; }))
        << presentedClass().toStdString() << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(presented<ax::AxCaoPanLoginPage>()->webAction(), QStringLiteral("hybridCaoPan"));
    EXPECT_TRUE(showsNamed(QStringLiteral("top_icon_back")));
    driver->record(QStringLiteral("walk_web_product_login"));
}

// The other editions' homes from launch: the root picks each by its edition setting, a
// bar button leads to the settings page and back (the one-web-view home has no bar: its
// packaged page is all it shows).
TEST_F(MainRoad, TheCimqEditionStartsOnThePagedWebHome)
{
    walkEditionHome("edition_cimq", {QStringLiteral("custumer_type_flag=cimq")}, "ax::AxHomePageForZORTWeb", "top_icon_setting");
}

TEST_F(MainRoad, ShowTypeHomeThreeStartsOnTheOneWebViewHome)
{
    walkEditionHome("edition_show_type_home_3", {QStringLiteral("show_type_home=3"), QStringLiteral("web_url_home=./zortum/index01.html")},
                    "ax::AxHomePageForKOVA", nullptr);
}

TEST_F(MainRoad, TheLumktBusinessStartsOnItsWebHome)
{
    walkEditionHome("edition_lumkt", {QStringLiteral("custumer_type_flag=nisp"), QStringLiteral("business_type_flag=lumKT")},
                    "ax::AxHomePageForLMKT", "top_icon_setting1");
}

// A desktop that offers the research entries ("1-25-1", "1-25-2", a downloaded
// configuration in place of the package's): each cell opens its web page of the
// package, and the back button returns to the home.
TEST_F(MainRoad, TheResearchCellsOfTheHomeOpenTheirWebPages)
{
    const QString name = QStringLiteral("requirementscfg.xml.encode");
    const auto shipped = ax::AxURLUtil::encryptDataFromAxUrl(name);
    const auto key = ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
    ASSERT_TRUE(shipped && key);
    QByteArray requirements = *shipped;
    const qsizetype start = requirements.indexOf("<desktop>");
    ASSERT_GT(start, 0);
    requirements.insert(start + 9, QStringLiteral("<item id=\"1-25-1\" name=\"投资优选\" img=\"home_news\" himg=\"\"/>\n"
                                                  "<item id=\"1-25-2\" name=\"量研看盘\" img=\"home_news\" himg=\"\"/>\n")
                                       .toUtf8());
    sandbox->putDocument(name, ax::AxFileCoder::encode(requirements, *key));
    launch();
    const auto home = [&] { return presented<ax::AxHomePageForNARV>() != nullptr; };
    const struct {
        const char* cell;
        const char* component;
        const char* query;
    } cases[] = {{"投资优选", "hybirdtovuoptimizationPage", "id=2004"}, {"量研看盘", "hybirdtovuliangyankanpanPage", "id=2003"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        ASSERT_TRUE(waitFor([&] { return home() && reachable(QString::fromUtf8(c.cell)); }))
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(tapText(QString::fromUtf8(c.cell)));
        auto* page = [&]() -> ax::HybridViewCtl* {
            waitFor([&] { return presented<ax::HybridViewCtl>() != nullptr; });
            return presented<ax::HybridViewCtl>();
        }();
        ASSERT_TRUE(page) << presentedClass().toStdString();
        EXPECT_EQ(page->targetName, QString::fromLatin1(c.component));
        axp::WebView* web = page->hybridController()->webView();
        ASSERT_TRUE(web);
        EXPECT_TRUE(web->url().path().endsWith(QLatin1String("/hoyb/IOS/research/index.html"))) << web->url().toString().toStdString();
        EXPECT_EQ(web->url().query(), QString::fromLatin1(c.query));
        ASSERT_TRUE(waitFor([&] { return !web->isLoading(); }));
        driver->record(QStringLiteral("walk_research_") + QString::fromLatin1(c.query).mid(3));
        ASSERT_TRUE(tapNamed(QStringLiteral("top_icon_back")));
        ASSERT_TRUE(waitFor(home)) << presentedClass().toStdString();
    }
}

// The carousel opens the web page of a picture's link only for an http or https address:
// a script or file link from the server's advertisement list opens nothing.
TEST_F(MainRoad, CarouselPicturesOpenOnlyWebAddresses)
{
    // The pictures come from the access server, as the home downloads them.
    QStringList entries{QStringLiteral("0")};
    const char* const links[] = {"javascript:alert(1)", "file:///etc/passwd", "https://127.0.0.1/ad"};
    for (int i = 0; i < 3; ++i) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        axpeer::HomeServer::advertisementPicture(i).save(&buffer, "PNG");
        servers->startup().serveFileAs(QStringLiteral("walk_ad%1.png").arg(i), png);
        entries << QStringLiteral("a|qurn://walk_ad%1.png|%2|广告%1").arg(i).arg(QString::fromLatin1(links[i]));
    }
    extraSettings << QStringLiteral("advertisement=") + entries.join(QLatin1Char(',')) << QStringLiteral("is_save=NO");
    launch();
    auto* home = [&]() -> ax::AxHomePageForNARV* {
        waitFor([&] {
            auto* h = presented<ax::AxHomePageForNARV>();
            return h && h->adsView() && h->adsView()->getItemCount() == 3;
        });
        return presented<ax::AxHomePageForNARV>();
    }();
    ASSERT_TRUE(home && home->adsView());
    ax::AxAdvertisementWidgets* ads = home->adsView();
    ASSERT_EQ(ads->getItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(links[i]);
        ASSERT_TRUE(waitFor([&] { return ads->index() == i; }));
        driver->tap(ads);
        const bool opened = waitFor([&] { return presented<ax::AxHomePageForNARV>() == nullptr; }, 10);
        EXPECT_EQ(opened, i == 2) << presentedClass().toStdString();
    }
    driver->record(QStringLiteral("walk_carousel_link"));
}

// The single-stock screen's 买入 is a trade page: with nobody logged in the trade login
// comes first, and the order page opens after it on that stock.
TEST_F(MainRoad, AStocksBuyAsksForTheTradeLoginFirstThenOpensTheOrderForIt)
{
    launch();
    auto list = [this] { return presented<ax::AxMarketListPage>(); };
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    auto entrust = [this]() -> ax::AxStockEntrustPage* {
        const auto pages = driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); });
        return pages.isEmpty() ? nullptr : dynamic_cast<ax::AxStockEntrustPage*>(pages.first());
    };
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    ASSERT_TRUE(tapText(QStringLiteral("行情")));
    ASSERT_TRUE(waitFor([&] { return list() && !list()->quoteView()->contentDataArray().isEmpty(); }));
    // The ranking moves with the market: the stock is the one whose page the tap opened.
    // A copy: the next answer replaces the list's rows while the tap settles.
    const QString ranked = list()->quoteView()->contentDataArray().first().name;
    ASSERT_TRUE(tapText(ranked));
    ASSERT_TRUE(waitFor([&] { return stock() && !stock()->titleView()->name().isEmpty(); }));
    const QString name = stock()->titleView()->name();
    if (stock()->viewForSwitchCrossScreen()) {
        ASSERT_TRUE(driver->tap(stock()->viewForSwitchCrossScreen()));
    }
    ASSERT_TRUE(waitFor([&] { return stock()->viewForSwitchCrossScreen() == nullptr; }));

    ASSERT_TRUE(tapText(QStringLiteral("买入")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易登录")); }))
        << presentedClass().toStdString() << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(entrust(), nullptr) << "no order page before the login";
    // Back from the login returns to the stock page it was asked from.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return stock() && stock()->titleView()->name() == name; }))
        << presentedClass().toStdString() << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("买入")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易登录")); }));
    ASSERT_TRUE(typeInto(QStringLiteral("请输入账号"), QStringLiteral("1001")));
    ASSERT_TRUE(typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111")));
    ASSERT_TRUE(tapText(QStringLiteral("登录")));
    ASSERT_TRUE(waitFor([&] {
        auto* p = entrust();
        return ax::AxTradeConfigration::sharedManager().loginstatus() && p && p->basicInfo() &&
               p->basicInfo()->name() == name;
    })) << presentedClass().toStdString() << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("walk_stock_buy_after_login"));
}

// A stock of the delisting board, typed on the order page: its quote fills the price within
// the day's limits, and a buy goes on to the board's own notice, not to a price the page
// calls wrong.
TEST_F(MainRoad, ADelistingBoardStocksOrderHasItsQuoteAndLimits)
{
    launch();
    auto entrust = [this]() -> ax::AxStockEntrustPage* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (v->window() && !v->isHidden())
                return static_cast<ax::AxStockEntrustPage*>(v);
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    ASSERT_TRUE(tapText(QStringLiteral("交易")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("普通交易")) && showsText(QStringLiteral("买入")); }));
    ASSERT_TRUE(tapControl(QStringLiteral("买入")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易登录")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(login("1001"));
    ASSERT_TRUE(waitFor([&] { return entrust() != nullptr; })) << presentedClass().toStdString();
    ax::AxStockEntrustPage* page = entrust();
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("600899")));
    ASSERT_TRUE(waitFor([&] {
        return page->basicInfo() && page->basicInfo()->code() == QLatin1String("600899") && !page->priceField()->text().isEmpty();
    })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(page->basicInfo()->name(), QStringLiteral("退市测试"));
    // The day's limits of its previous close (3.00), beside the form.
    for (const char* limit : {"3.30", "2.70"})
        EXPECT_TRUE(waitFor([&] { return showsText(QString::fromLatin1(limit)); })) << limit << " in "
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("walk_delisting_board_order"));
    page->volumeField()->setText(QStringLiteral("100"));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_FALSE(driver->alerts().last()->message().contains(QStringLiteral("价格不合法"))) << driver->alerts().last()->message().toStdString();
}

// The product mall from the bottom menu: its investment tab, the funds' "更多" to the fund
// list, a fund's detail page, its buy button through the login to the fund purchase page
// with the fund filled, back to the mall, and the information segment and back.
TEST_F(MainRoad, TheProductMallLeadsFromTheBottomMenuToAFundsPurchaseAndBack)
{
    launch();
    auto mall = [this] { return presented<ax::AxFinanceSupermarketPage>(); };
    auto fundList = [this] { return presented<ax::AxSuperMarketForFundPage>(); };
    auto detail = [this] { return presented<ax::AxFundDetailPageTwo>(); };
    auto purchase = [this] { return presented<ax::AxPurchasePage>(); };
    auto information = [this] {
        return !driver->views([](axp::View* v) { return dynamic_cast<ax::AxInformationPage*>(v) && v->window(); }).isEmpty();
    };
    auto moreOfFunds = [this, mall] {
        for (axp::View* v : driver->views([&](axp::View* v) {
                 auto* b = dynamic_cast<axp::Button*>(v);
                 return b && b->currentTitle() == QStringLiteral("更多") && b->tag() == 1 && mall() && v->isDescendantOfView(mall());
             }))
            return driver->tap(v);
        return false;
    };
    const std::vector<Step> road = {
        {"01_mall", tapping("理财"), {"产品日历", "投资", "融资", "理财产品"}, [&] { return mall() != nullptr; }},
        {"02_invest", tapping("投资"), {"理财", "基金", "更多", "甲成长混合"},
         [&] { return mall()->table(1)->sectionNames().size() == 2; }},
        {"03_fund_list", moreOfFunds, {"股票型", "债券型", "单位净值", "累计净值"},
         [&] { return fundList() && fundList()->rowCount() == 10; }},
        {"04_mall_again", [&] { return back(); }, {"理财", "基金"}, [&] { return mall() != nullptr; }},
        {"05_fund_detail", tapping("甲成长混合"), {"基金规模", "1.2345", "申购"},
         [&] { return detail() && detail()->buyButton()->isEnabled(); }},
        {"06_login", [&] { return driver->tap(detail()->buyButton()); }, {"交易登录"}, {}},
        {"07_purchase", [&] { return login("1001"); }, {"基金代码", "申购金额"},
         [&] { return purchase() && purchase()->codeField()->text() == QStringLiteral("000001"); }},
        {"08_detail_again", [&] { return back(); }, {"基金规模"}, [&] { return detail() != nullptr; }},
        {"09_mall_again", [&] { return back(); }, {"甲成长混合"}, [&] { return mall() != nullptr; }},
        {"10_information", tapping("资讯中心"), {"理财产品"}, information},
        {"11_products", tapping("理财产品"), {"投资"}, [&] { return !information(); }},
    };
    EXPECT_TRUE(walk(QStringLiteral("mall_"), road));
    EXPECT_FALSE(showsText(ax::AxComponentFactory::underConstructionText()));
}

// The margin section of the trade tab: the credit login, then a collateral buy and a
// collateral sell of a held security, each placed with the counter's number.
TEST_F(MainRoad, AMarginCollateralBuyAndSellArePlaced)
{
    launch();
    // The home's tab of that side (the other tabs' pages stay behind it).
    bool buying = true;
    auto form = [this, &buying]() -> ax::AxMarginCollateralEntrustPage* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxMarginCollateralEntrustPage*>(v); }))
            if (auto* f = dynamic_cast<ax::AxMarginCollateralEntrustPage*>(v); f->window() && !f->isHidden() && f->isBuy() == buying)
                return f;
        return nullptr;
    };
    auto placed = [this] {
        for (axp::AlertView* a : driver->alerts())
            if (a->message().startsWith(QStringLiteral("委托请求已提交，委托编号：")))
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    ASSERT_TRUE(tapText(QStringLiteral("交易")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("融资融券")); }));
    ASSERT_TRUE(tapText(QStringLiteral("融资融券")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("融资交易")); }));
    // The section's cells are buttons around their titles.
    auto tapCell = [this](const QString& title) {
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == title && v->window() && !v->isHidden(); }))
            for (axp::View* up = v; up; up = up->superview())
                if (dynamic_cast<axp::Control*>(up)) {
                    axp::View* hit = driver->window()->hitTest(up->convertToWindow(up->bounds().center()));
                    if (hit && hit->isDescendantOfView(up))
                        return driver->tap(up);
                    break;
                }
        return false;
    };
    ASSERT_TRUE(tapCell(QStringLiteral("持仓")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("登录")); })) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(typeInto(QStringLiteral("请输入账号"), QStringLiteral("2001")));
    ASSERT_TRUE(typeInto(QStringLiteral("请输入账号密码"), QStringLiteral("111111")));
    ASSERT_TRUE(tapText(QStringLiteral("登录")));
    ASSERT_TRUE(waitFor([&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && showsText(QStringLiteral("持仓/可用")); }))
        << driver->visibleTexts().join('|').toStdString();
    struct Side {
        const char* tab;
        bool buy;
    };
    for (const Side side : {Side{"买入", true}, Side{"卖出", false}}) {
        SCOPED_TRACE(side.tab);
        buying = side.buy;
        ASSERT_TRUE(tapText(QString::fromUtf8(side.tab)) || tapCell(QString::fromUtf8(side.tab)));
        ASSERT_TRUE(waitFor([&] { return form() != nullptr; })) << driver->visibleTexts().join('|').toStdString();
        form()->codeField()->setText(QString());
        ASSERT_TRUE(driver->typeText(form()->codeField(), QStringLiteral("600000")));
        ASSERT_TRUE(waitFor([&] {
            return form()->basicInfo() && form()->basicInfo()->code() == QStringLiteral("600000") && form()->availableVolume() >= 100 &&
                   !form()->priceField()->text().isEmpty() && !form()->stockAccount().isEmpty();
        })) << driver->visibleTexts().join('|').toStdString();
        form()->volumeField()->setText(QString());
        ASSERT_TRUE(driver->typeText(form()->volumeField(), QStringLiteral("100")));
        form()->endEditing(true);
        ASSERT_TRUE(driver->tap(form()->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
        driver->record(QStringLiteral("walk_margin_collateral_confirm_") + (side.buy ? QStringLiteral("buy") : QStringLiteral("sell")));
        ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor(placed)) << driver->visibleTexts().join('|').toStdString();
        driver->record(QStringLiteral("walk_margin_collateral_placed_") + (side.buy ? QStringLiteral("buy") : QStringLiteral("sell")));
        ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return driver->alerts().isEmpty(); }));
    }
}

// The futures edition's trade tab: the futures login, a whole-lot order to open on a
// contract, then the contract's position closed from the positions on the order page.
TEST_F(MainRoad, AFuturesPositionIsOpenedAndClosedFromTheTradeTab)
{
    ASSERT_NO_FATAL_FAILURE(useFuturesEdition());
    launch();
    ASSERT_EQ(ax::AxRequirementsConfig::sharedManager().getAppType(), 2);
    using ax::AxFuturesEntrustPage;
    auto order = [this] { return shown<AxFuturesEntrustPage>(); };
    auto positions = [this] { return shown<ax::AxPositionsSearchPage>(); };
    auto sent = [this](int function) { return peer.requestsFor(111, function); };
    auto placedAs = [&](const char* bs, bool close) {
        if (!alertSays(QStringLiteral("委托请求已提交，委托编号：")) || sent(1004).isEmpty())
            return false;
        const axpeer::Request r = sent(1004).last();
        return r.value(QStringLiteral("contract_code")) == QStringLiteral("IF2407") &&
               r.value(QStringLiteral("entrust_bs")) == QLatin1String(bs) &&
               (r.value(QStringLiteral("futures_direction")) == QStringLiteral("1")) != close;
    };
    int orders = 0;
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "交易"}, nullptr},
        {"01_trade_tab", tapping("交易"), {"普通委托", "持仓查询"}, nullptr},
        {"02_login", tapping("普通委托"), {"交易登录", "登录"}, nullptr},
        {"03_order_page", [&] { return login("5001"); }, {"普通委托", "买入开仓", "卖出开仓"},
         [&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && order() != nullptr; }},
        // The contract found, with its quote; one lot.
        {"04_contract",
         [&] { return driver->typeText(order()->contractField(), QStringLiteral("IF2407")); },
         {"可用", "最新"},
         [&] {
             return order()->basicInfo() && order()->basicInfo()->code() == QStringLiteral("IF2407") &&
                    !order()->priceField()->text().isEmpty() &&
                    order()->valueLabel(AxFuturesEntrustPage::kLast)->text() != QStringLiteral("--");
         }},
        {"05_open_confirm",
         [&] {
             order()->volumeField()->setText(QString());
             orders = int(sent(1004).size());
             return typeInto(QStringLiteral("委托手数"), QStringLiteral("1")) && tapControl(QStringLiteral("买入开仓"));
         },
         {"交易确认"},
         [&] {
             return alertSays(QStringLiteral("合约代码:IF2407")) && alertSays(QStringLiteral("委托数量:1\n")) &&
                    alertSays(QStringLiteral("开平方向:开仓")) && int(sent(1004).size()) == orders;
         }},
        {"06_opened", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return placedAs("1", false) && int(sent(1004).size()) == orders + 1; }},
        {"07_trade_tab_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")) && back(); }, {"持仓查询"},
         [&] { return driver->alerts().isEmpty() && order() == nullptr; }},
        // The held contract's row closes on the order page, with the lots held.
        {"08_positions", tapping("持仓查询"), {"持仓查询", "IF2407", "平仓"}, [&] { return positions() != nullptr; }},
        {"09_close_asked", tapping("平仓"), {"是否平仓？"}, nullptr},
        {"10_close_page", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"买入平仓", "卖出平仓"},
         [&] {
             return order() && order()->basicInfo() && order()->basicInfo()->code() == QStringLiteral("IF2407") &&
                    order()->contractField()->text() == QStringLiteral("IF2407") && !order()->volumeField()->text().isEmpty() &&
                    order()->volumeField()->text() == order()->valueLabel(AxFuturesEntrustPage::kLong)->text() &&
                    !order()->priceField()->text().isEmpty() && !alertSays(QStringLiteral("无此代码"));
         }},
        {"11_close_confirm", [&] { orders = int(sent(1004).size()); return tapControl(QStringLiteral("卖出平仓")); }, {"交易确认"},
         [&] {
             return alertSays(QStringLiteral("合约代码:IF2407")) && alertSays(QStringLiteral("开平方向:平仓")) &&
                    alertSays(QStringLiteral("买卖方向:卖出")) && int(sent(1004).size()) == orders;
         }},
        {"12_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return placedAs("2", true) && int(sent(1004).size()) == orders + 1; }},
        {"13_positions_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")) && back(); }, {"持仓查询"},
         [&] { return positions() != nullptr && driver->alerts().isEmpty(); }},
    };
    ASSERT_TRUE(walk(QStringLiteral("futures_"), road));
}

// The club edition: its home, "资讯产品" with the club's columns, an item that asks for a
// login, the experience-card login, and the item's detail, resumed after the login.
TEST_F(MainRoad, TheClubEditionOpensAnItemAfterTheCardLogin)
{
    ASSERT_NO_FATAL_FAILURE(useClubEdition());
    extraSettings << QStringLiteral("experience_customer=experience_customer");
    launch();
    ax::AxExperienceLoginPage* login = nullptr;
    const std::vector<Step> road = {
        {"00_club_home", nullptr, {"岱舟策", "资讯产品", "实时资讯"}, [&] { return presentedClass() == "ax::AxHomePageForQELV"; }},
        {"01_columns", tapping("资讯产品"), {"资讯产品", "岱舟策资讯", "营业部岱舟策", "盘前策略", "今日开盘策略"}, nullptr},
        {"02_card_login", tapping("今日开盘策略"), {"非北汀用户登录", "体验卡号", "看不清楚,换一个"},
         [&] { return (login = presented<ax::AxExperienceLoginPage>()) != nullptr; }},
        {"03_detail",
         [&] {
             return typeInto(QStringLiteral("请输入体验卡号"), QStringLiteral("88001234")) &&
                    typeInto(QStringLiteral("请输入体验密码"), QStringLiteral("123456")) &&
                    typeInto(QStringLiteral("请输入验证码"), login->codeLabel()->text()) && tapControl(QStringLiteral("登录"));
         },
         {"详情", "今日开盘策略"},
         [&] {
             auto* detail = presented<ax::AxInformationScrollDetailPage>();
             return detail && detail->contentLabel()->text().contains(QStringLiteral("不构成投资建议"));
         }},
        {"04_columns_again", [&] { return back(); }, {"资讯产品", "盘前策略"},
         [&] { return presentedClass() == "ax::AxInfoScrollPage"; }},
    };
    ASSERT_TRUE(walk(QStringLiteral("club_"), road));
}

// An option ordered by its contract code alone: the page finds the contract's underlying
// and exchange, the confirmation names the price type, and the order goes out placed.
TEST_F(MainRoad, AnOptionTypedByItsContractCodeIsFoundAndPlaced)
{
    launch();
    auto order = [this] { return shown<ax::AxOptionEntrustPage>(); };
    auto sent = [this](int function) { return peer.requestsFor(18, function); };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "交易"}, nullptr},
        {"01_trade", tapping("交易"), {"股票期权"}, nullptr},
        {"02_option_section", tapping("股票期权"), {"期权委托", "撤单"}, nullptr},
        {"03_login", tapping("期权委托"), {"交易登录", "登录"}, nullptr},
        {"04_order_page", [&] { return login("3001"); }, {"标的证券", "合约代码", "委托类型", "买入开仓"},
         [&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && order() != nullptr; }},
        // No underlying typed: the contract's own code finds it.
        {"05_contract_code", [&] { return typeInto(QStringLiteral("请选择或输入合约代码"), QStringLiteral("90000001")); }, {},
         [&] {
             return order()->optionCode() == QStringLiteral("90000001") &&
                    order()->stockCodeField()->text() == QStringLiteral("159919") && order()->exchangeType() == QStringLiteral("2") &&
                    !order()->priceField()->text().isEmpty() && !order()->propField()->text().isEmpty();
         }},
        {"06_amount", [&] { return typeInto(QStringLiteral("请输入委托数量"), QStringLiteral("1")); }, {},
         [&] { return order()->amountField()->text() == QStringLiteral("1"); }},
        {"07_confirm", [&] { return tapScrolledInto(order()->orderButton(1)); }, {"确认信息"},
         [&] {
             return alertSays(QStringLiteral("标的证券:159919\n")) && alertSays(QStringLiteral("合约代码:90000001\n")) &&
                    alertSays(QStringLiteral("委托类型:") + order()->propField()->text() + QLatin1Char('\n')) &&
                    alertSays(QStringLiteral("委托方式:买入开仓")) && !alertSays(QStringLiteral("不能为0或空"));
         }},
        {"08_placed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             if (!alertSays(QStringLiteral("委托请求已提交，委托编号：")) || sent(9111).isEmpty())
                 return false;
             const axpeer::Request r = sent(9111).last();
             return r.value(QStringLiteral("option_code")) == QStringLiteral("90000001") &&
                    r.value(QStringLiteral("exchange_type")) == QStringLiteral("2") &&
                    r.value(QStringLiteral("option_account")) == QStringLiteral("OP0002");
         }},
        {"09_notice_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"买入开仓"},
         [&] { return driver->alerts().isEmpty() && order() != nullptr; }},
    };
    ASSERT_TRUE(walk(QStringLiteral("option_code_"), road));
}

// A quoted repo contract bought back at once from its row in "提前购回": the row's
// confirmation, the outcome, and the list still there to go on from (and back from).
TEST_F(MainRoad, AQuotedRepoContractIsBoughtBackFromItsRow)
{
    launch();
    const char* target = "bjhgAheadCommitPage";
    auto list = [&]() -> ax::AxStockSearchPage* {
        auto* p = shown<ax::AxStockSearchPage>();
        return p && p->targetName() == QLatin1String(target) ? p : nullptr;
    };
    auto listed = [&](const char* column) {
        QStringList out;
        if (ax::AxStockSearchPage* p = list())
            for (const auto& section : p->tableView()->customCellArray())
                for (const auto& row : section)
                    out << row->params->value(QString::fromLatin1(column)).toString();
        return out;
    };
    // The row showing contract `name`, scrolled into view, its button `title` tapped.
    auto tapRowButton = [&](const QString& name, const QString& title) {
        ax::AxStockSearchPage* p = list();
        if (!p)
            return false;
        const auto& sections = p->tableView()->customCellArray();
        for (int s = 0; s < sections.size(); ++s)
            for (int r = 0; r < sections[s].size(); ++r) {
                if (sections[s][r]->params->value(QStringLiteral("stock_name")).toString() != name)
                    continue;
                p->tableView()->scrollToRowAtIndexPath(axp::IndexPath{s, r}, axp::TableViewScrollPosition::Middle, false);
                driver->settle();
                axp::TableViewCell* cell = p->tableView()->cellForRowAtIndexPath(axp::IndexPath{s, r});
                for (axp::View* v : driver->views([&](axp::View* v) {
                         return cell && dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == title &&
                                v->isDescendantOfView(cell);
                     }))
                    return driver->tap(v);
                return false;
            }
        return false;
    };
    // The trade tab's list dragged up until the repo group's heading is in reach.
    auto tapScrolledTo = [&](const QString& text) {
        for (int i = 0; i < 8; ++i) {
            if (tapControl(text))
                return true;
            driver->drag(axp::Point(160, 420), axp::Point(160, 220));
            waitFor([] { return false; }, 3);
        }
        return false;
    };
    // The lowest control showing `text`: the group's entry under its heading of the same name.
    auto tapLowest = [&](const QString& text) {
        axp::View* lowest = nullptr;
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text && v->window(); }))
            if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
                lowest = v;
        for (axp::View* up = lowest; up; up = up->superview())
            if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up))
                return driver->tap(up);
        return lowest && driver->tap(lowest);
    };
    auto& book = servers->desks().rowActions->repoContracts;
    // A contract of the book open to a buy-back, as the list shows it.
    QString chosen;
    auto contractOf = [&](const QString& name) -> const axpeer::RowActions::RepoContract* {
        for (const auto& c : book)
            if (c.stockName == name)
                return &c;
        return nullptr;
    };
    const int asked = int(peer.requestsFor(103, 7704).size());
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "交易"}, nullptr},
        {"01_trade", tapping("交易"), {"普通交易"}, nullptr},
        {"02_repo_group", [&] { return tapScrolledTo(QStringLiteral("报价回购")); }, {},
         [&] {
             return driver->views([](axp::View* v) { return axtest::UiDriver::textOf(v) == QStringLiteral("报价回购"); }).size() > 1;
         }},
        {"03_login", [&] { return tapLowest(QStringLiteral("报价回购")); }, {"登录"}, nullptr},
        {"04_repo_menu", [&] { return login("1001"); }, {"交易", "提前购回"},
         [] { return ax::AxTradeConfigration::sharedManager().loginstatus(); }},
        // A buy of the first product on offer, its order placed, and back to the menu.
        {"04a_buy", tapping("报价回购买入"), {"品种代码", "回购金额", "确认"},
         [&] {
             auto* p = shown<ax::AxBjhgEntrustPage>();
             return p && p->codeModel() && p->amountField();
         }},
        {"04b_confirm",
         [&] {
             auto* p = shown<ax::AxBjhgEntrustPage>();
             if (!p || !driver->typeText(p->amountField(), QStringLiteral("20000")))
                 return false;
             p->amountField()->resignFirstResponder();
             return tapControl(QStringLiteral("确认"));
         },
         {}, [&] { return alertSays(QStringLiteral("报价回购业务的约定利率")); }},
        {"04c_placed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertSays(QStringLiteral("委托请求已提交")); }},
        {"04d_menu", [&] { return driver->pressAlertButton(QStringLiteral("确定")) && back(); }, {"提前购回"}, nullptr},
        // The contracts open to a buy-back, each with its row's button.
        {"05_contracts", tapping("提前购回"), {"全部购回"},
         [&] {
             // A contract the list names once (the buy above added one more of its product).
             const QStringList names = listed("stock_name");
             for (const QString& name : names)
                 if (const auto* c = contractOf(name); c && names.count(name) == 1 && c->advanceBuy && !c->boughtBack &&
                                                       c->exchangeType == QLatin1String("1")) {
                     chosen = name;
                     return showsText(name);
                 }
             return false;
         }},
        {"06_confirm", [&] { return tapRowButton(chosen, QStringLiteral("全部购回")); }, {"提示"},
         [&] { return alertSays(QStringLiteral("确定要[立即购回]吗?")) && int(peer.requestsFor(103, 7704).size()) == asked; }},
        // The outcome, and the list still alive behind it.
        {"07_bought_back", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const auto* c = contractOf(chosen);
             return alertSays(QStringLiteral("立即购回成功，委托编号：")) && c && c->boughtBack &&
                    int(peer.requestsFor(103, 7704).size()) == asked + 1 && list() != nullptr;
         }},
        {"08_list_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return driver->alerts().isEmpty() && list() && !listed("stock_name").contains(chosen); }},
        {"09_repo_menu_again", [&] { return back(); }, {"提前购回"}, [&] { return list() == nullptr; }},
        // The auto-purchase agreement page of the agency tab, for a customer holding both letters.
        {"10_agency_tab", tapping("溪伴盈"), {"溪采联", "溪资联"}, nullptr},
        {"11_agency_page",
         [&] {
             axpeer::RepoDesk& desk = *servers->desks().repo;
             desk.holderRights[QStringLiteral("A0001")] = QStringLiteral("k");
             desk.holderRights[QStringLiteral("A0002")] = QStringLiteral("k");
             desk.accountData[QStringLiteral("1001")] = QStringLiteral("O");
             return tapping("溪采联")();
         },
         {"股东账号", "证券代码", "预留金额", "产品查询"},
         [&] {
             auto* p = shown<ax::AxBjhgXiCaiLianPage>();
             return p && !p->rows().isEmpty();
         }},
        {"12_agency_back", [&] { return back(); }, {"溪采联"}, [&] { return shown<ax::AxBjhgXiCaiLianPage>() == nullptr; }},
    };
    ASSERT_TRUE(walk(QStringLiteral("repo_"), road));
}

// The business menus from the trade home's entries: the listed-fund menu with its tabs,
// the cash-management menu whose registrations list the counter's row, the row's action
// alert and its "修改" opening the modify page with that row, the market-maker and
// electronic-trade menus, and back from each.
TEST_F(MainRoad, TheBusinessMenusOpenFromTheTradeHomeAndACashRegistrationOpensItsModifyPage)
{
    // The customer holds a cash-management registration.
    servers->desks().cash->registerFor(QStringLiteral("1001"));
    launch();
    auto presentedId = [] {
        auto* p = dynamic_cast<ax::AxPageBase*>(ax::AxViewController::sharedManager().presentedPage());
        return p ? p->componentID() : QString();
    };
    auto menuShown = [&](const char* target) {
        auto* p = shown<ax::AxTradeMenuPage>();
        return p && p->targetName() == QLatin1String(target);
    };
    auto openSection = [&](const QString& text) { return openTradeSection(text); };
    auto backHome = [&] {
        for (int i = 0; i < 5; ++i) {
            if (waitFor([&] { return showsText(QStringLiteral("普通交易")); }, 10))
                return true;
            back();
        }
        return false;
    };
    // `text` tapped, the list dragged (up, or down to its top) until it is in reach.
    auto dragUntilTapped = [&](const QString& text, bool up) {
        for (int i = 0; i < 8; ++i) {
            if (tapControl(text))
                return true;
            if (up)
                driver->drag(axp::Point(160, 460), axp::Point(160, 300));
            else
                driver->drag(axp::Point(160, 200), axp::Point(160, 460));
            waitFor([] { return false; }, 3);
        }
        return false;
    };
    auto lofPage = [&]() -> ax::AxListedFundOrderPage* {
        auto* p = shown<ax::AxListedFundOrderPage>();
        return p && p->targetName() == QLatin1String("SZLOFPurchasePage") ? p : nullptr;
    };
    auto rowAlert = [&]() -> ax::AxCashQueryAlertPage* {
        for (axp::AlertView* a : driver->alerts())
            if (auto* c = dynamic_cast<ax::AxCashQueryAlertPage*>(a))
                return c;
        return nullptr;
    };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "交易"}, nullptr},
        {"01_trade", tapping("交易"), {"普通交易"}, nullptr},
        {"02_login", [&] { return openSection(QStringLiteral("上证LOF基金")); }, {"登录"}, nullptr},
        {"03_listed_funds", [&] { return login("1001"); }, {"交易", "查询", "基金认购"},
         [&] { return menuShown("SZLOFListPage"); }},
        // A Shanghai listed-fund purchase: the fund found by its code, priced, confirmed,
        // placed and then listed in today's orders.
        {"03a_lof_purchase", tapping("基金申购"), {"股东账号", "基金代码", "委托价格", "申购数量", "最大委托数量"},
         [&] { return lofPage() != nullptr; }},
        {"03b_lof_code", [&] { return typeInto(QStringLiteral("请输入基金代码"), QStringLiteral("501001")); }, {},
         [&] {
             return lofPage()->stockNameField()->text() == QStringLiteral("戊上证LOF") &&
                    !lofPage()->priceField()->text().isEmpty() && lofPage()->limitLabel()->text() != QLatin1String("--");
         }},
        {"03c_lof_amount", [&] { return typeInto(QStringLiteral("请输入申购数量"), QStringLiteral("100")); }, {}, nullptr},
        {"03d_lof_confirm", [&] { return driver->tap(lofPage()->entrustBtn()); }, {},
         [&] { return alertSays(QStringLiteral("申购数量:100")); }},
        {"03e_lof_placed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }},
        {"03f_lof_closed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return driver->alerts().isEmpty() && lofPage() != nullptr; }},
        {"03g_lof_menu", [&] { return back(); }, {"基金认购"}, [&] { return menuShown("SZLOFListPage"); }},
        {"04_listed_fund_queries", tapping("查询"), {"当日委托", "历史成交"}, nullptr},
        {"04a_lof_today", tapping("当日委托"), {"戊上证LOF"}, nullptr},
        {"04b_lof_queries", [&] { return back(); }, {"当日委托", "历史成交"}, nullptr},
        {"05_trade_home", backHome, {"普通交易"}, nullptr},
        // The stock trade home's "更多": the warrant exercise finds the exercisable quantity.
        {"05a_more", [&] { return dragUntilTapped(QStringLiteral("更多"), false); }, {"市价买入"}, nullptr},
        {"05b_warrants", [&] { return dragUntilTapped(QStringLiteral("权证行权"), true); }, {"权证代码", "可行权数量", "行权数量"},
         [&] {
             auto* p = shown<ax::AxListedFundOrderPage>();
             return p && p->targetName() == QLatin1String("fundWarrantsPage");
         }},
        {"05c_warrant_code", [&] { return typeInto(QStringLiteral("请输入权证代码"), QStringLiteral("580001")); }, {"2000"}, nullptr},
        {"05d_trade_home",
         [&] {
             for (int i = 0; i < 4 && !showsText(QStringLiteral("融资融券")); ++i) {
                 back();
                 waitFor([&] { return showsText(QStringLiteral("融资融券")); }, 10);
             }
             return showsText(QStringLiteral("融资融券"));
         },
         {"普通交易", "融资融券"}, nullptr},
        {"06_cash", [&] { return openSection(QStringLiteral("现金管理")); }, {"业务", "查询", "登记"},
         [&] { return menuShown("cashMgrList"); }},
        {"07_cash_queries", tapping("查询"), {"登记查询"}, nullptr},
        {"08_registrations", tapping("登记查询"), {"乙货币", "操作"}, [&] { return presentedId() == QStringLiteral("cashQueryPage"); }},
        {"09_row_alert", tapping("操作"), {"业务操作", "修改", "注销"},
         [&] { return rowAlert() && !rowAlert()->params().value(QStringLiteral("fund_code")).toString().isEmpty(); }},
        {"10_modify", [&] { return driver->pressAlertButton(QStringLiteral("修改")); }, {},
         [&] { return driver->alerts().isEmpty() && presentedId() == QStringLiteral("cashModifyPage"); }},
        {"11_registrations_again", [&] { return back(); }, {"乙货币"}, nullptr},
        {"11a_cash_menu", [&] { return back(); }, {"登记查询"}, nullptr},
        {"11b_cash_business", tapping("业务"), {"状态维护", "预约取款"}, nullptr},
        {"11c_status", tapping("状态维护"), {"处理状态", "设定"}, [&] { return presentedId() == QStringLiteral("cashProtocolStatusMaintain"); }},
        {"11d_cash_business", [&] { return back(); }, {"预约取款"}, nullptr},
        {"11e_reservations", tapping("预约取款"), {"预约申请"}, [&] { return presentedId() == QStringLiteral("cashOrderDepositPage"); }},
        {"11f_register", [&] { return back() && waitFor([&] { return showsText(QStringLiteral("登记")); }) && tapping("登记")(); },
         {"产品代码", "保留金额", "产品状态"}, [&] { return presentedId() == QStringLiteral("cashRegisterPage"); }},
        {"12_trade_home", backHome, {"普通交易"}, nullptr},
        {"13_market_maker", [&] { return openSection(QStringLiteral("做市委托")); }, {"点击成交", "投资者卖出"},
         [&] { return menuShown("marketEntrustFirstpage"); }},
        {"14_trade_home", backHome, {"普通交易"}, nullptr},
        {"15_electronic_trade", [&] { return openSection(QStringLiteral("电子报价交易")); }, {"竞价买单", "补充报单"},
         [&] { return menuShown("electronicTradeFirstpage"); }},
        {"16_trade_home", backHome, {"普通交易"}, nullptr},
        // Refinancing lending: the menu "转融通出借", its lending order page, a stock's
        // lendable quantity and the securities counter's rate.
        {"17_lending_menu", [&] { return openSection(QStringLiteral("转融通出借")); }, {"出借", "查询", "出借委托", "提前终止"},
         [&] { return menuShown("REFLoanListPage"); }},
        {"17a_lending_order", tapping("出借委托"), {"股票代码", "可出借数", "委托数量"},
         [&] { return presentedId() == QStringLiteral("lendingPage"); }},
        {"17b_lending_code", [&] { return tapping("鹏丰银行")(); }, {"600000", "1.50"}, nullptr},
        {"17c_lending_menu", [&] { return back(); }, {"出借委托", "同意展期"}, [&] { return menuShown("REFLoanListPage"); }},
        {"18_trade_home", backHome, {"普通交易"}, nullptr},
        {"16a_agreement_prices", [&] { return openSection(QStringLiteral("协商议价")); }, {"意向买入", "定价买入", "确认卖出"},
         [&] { return menuShown("agreementPricesFirstpage"); }},
        {"16b_trade_home", backHome, {"普通交易"}, nullptr},
        {"16c_share_transfer", [&] { return openSection(QStringLiteral("股转系统")); }, {"意向买入", "定价卖出", "委托查询"},
         [&] { return menuShown("thirdMarketPageList"); }},
        {"16d_trade_home", backHome, {"普通交易"}, nullptr},
    };
    ASSERT_TRUE(walk(QStringLiteral("business_menus_"), road));
}

// A stock buy the counter never answers: the outcome is unknown, said so (never "try
// again later"), today's orders are asked again, and the order went once.
TEST_F(MainRoad, AStockBuyWithoutAnAnswerIsAnUnknownOutcome)
{
    launch();
    auto entrust = [this]() -> ax::AxStockEntrustPage* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->type() == 0 && p->window() && !p->isHidden())
                return p;
        return nullptr;
    };
    auto sent = [this](int function) { return int(peer.requestsFor(103, function).size()); };
    auto booked = [this] {
        int n = 0;
        for (const auto& o : servers->trade().orderBook().orders())
            n += o.code == QStringLiteral("600000") ? 1 : 0;
        return n;
    };
    const QString unknown = QStringLiteral("委托结果未知，请查询当日委托");
    int orders = 0, lists = 0, bookedBefore = 0;
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "委托交易"}, nullptr},
        {"01_login", tapping("委托交易"), {"交易登录", "登录"}, nullptr},
        {"02_trade_home", [&] { return login("1001"); }, {"买入", "卖出", "撤单"},
         [&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && entrust() != nullptr; }},
        {"03_order_filled",
         [&] {
             return driver->tap(entrust()->codeField()) && driver->tapKeys(QStringLiteral("600000")) &&
                    waitFor([&] { return entrust()->basicInfo() && !entrust()->priceField()->text().isEmpty(); }) &&
                    driver->tap(entrust()->volumeField()) && driver->tapKeys(QStringLiteral("100")) &&
                    driver->tapKey(QStringLiteral("完成"));
         },
         {"鹏丰银行"}, [&] { return entrust()->volumeField()->text() == QStringLiteral("100") && !driver->keyboardShown(); }},
        {"04_confirm",
         [&] {
             // The counter goes silent for orders from here on, as the README's fault says it
             // (no count: every order).
             if (!peer.setFunctionFault(QStringLiteral("103:302:silent")))
                 return false;
             orders = sent(302);
             lists = sent(401);
             bookedBefore = booked();
             return driver->tap(entrust()->confirmButton());
         },
         {"交易确认"}, [&] { return entrust()->messageInfo().contains(QStringLiteral("股票代码:600000")); }},
        // While the order is out the form shows the system's wait view, and a second tap on
        // 买入 is answered in words, sending nothing and opening no second confirmation.
        {"05_waiting",
         [&] {
             lists = sent(401); // today's orders as the confirmation opened them
             return driver->pressAlertButton(QStringLiteral("确定"));
         },
         {},
         [&] { return sent(302) == orders + 1 && waitViewOver(entrust()); }},
        // The finger lands on the button, under the wait that stands on it.
        {"05a_second_tap",
         [&] {
             axp::Button* b = entrust()->confirmButton();
             driver->tapAt(b->convertToWindow(b->bounds().center()));
             return true;
         },
         {},
         [&] {
             return alertSays(ax::AxMoneyLifecycle::kInFlightText) && !ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) &&
                    sent(302) == orders + 1;
         }},
        {"05_unknown",
         [&] {
             for (axp::AlertView* a : driver->alerts())
                 if (a->message() == ax::AxMoneyLifecycle::kInFlightText)
                     a->pressButtonAtIndex(0);
             return true;
         },
         {},
         [&] {
             // The unknown words, or what today's orders showed in their place.
             return (alertSays(unknown) || alertSays(ax::AxMoneyLifecycle::kNotFoundText)) && !alertSays(QStringLiteral("请稍后重试")) &&
                    sent(302) == orders + 1 && sent(401) > lists;
         }},
        // Today's orders show nothing of it: said, and the words closed one by one.
        {"06_notice_closed",
         [&] {
             const bool told = waitFor([&] { return alertSays(ax::AxMoneyLifecycle::kNotFoundText); });
             for (int i = 0; i < 4 && !driver->alerts().isEmpty(); ++i)
                 driver->pressAlertButton(QStringLiteral("确定"));
             return told;
         },
         {"买入"}, [&] { return driver->alerts().isEmpty(); }},
        // Time passes: nothing goes again, and the book holds the order at most once.
        {"07_once",
         [&] {
             for (int i = 0; i < 100; ++i) {
                 axtest::stepClock(clock->clock, 200);
             }
             return true;
         },
         {}, [&] { return sent(302) == orders + 1 && booked() <= bookedBefore + 1 && !alertSays(QStringLiteral("请稍后重试")); }},
        // The next order meets the same silent counter: unknown again, never "提交".
        {"08_second_order",
         [&] {
             entrust()->volumeField()->setText(QString());
             return driver->tap(entrust()->volumeField()) && driver->tapKeys(QStringLiteral("100")) &&
                    driver->tapKey(QStringLiteral("完成")) && driver->tap(entrust()->confirmButton()) &&
                    waitFor([&] { return alertSays(QStringLiteral("交易确认")); }) &&
                    driver->pressAlertButton(QStringLiteral("确定"));
         },
         {},
         [&] {
             return sent(302) == orders + 2 && (alertSays(unknown) || alertSays(ax::AxMoneyLifecycle::kNotFoundText)) &&
                    !alertSays(QStringLiteral("委托编号"));
         }},
    };
    ASSERT_TRUE(walk(QStringLiteral("stock_unknown_"), road));
}

// Outside the lumKT edition the account opening a web page asks for ("onlineopenaccount", the
// other editions' name) is the same application, from the shipped component registry.
TEST_F(MainRoad, TheAccountOpeningOfTheOtherEditionsIsTheSameApplication)
{
    axpeer::OpenAccountServer* open = servers->openAccount();
    ASSERT_TRUE(open);
    extraSettings << QStringLiteral("sjkh_server=") + open->baseUrl()
                  << QStringLiteral("sjkh_video_server=127.0.0.1:%1").arg(open->videoPort())
                  << QStringLiteral("sjkh_geocoder_url=") + open->baseUrl() + QStringLiteral("/geocoder/v2/");
    launch();
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    const QString name = QStringLiteral("onlineopenaccount");
    QObject* page = ax::AxComponentFactory::createAndRegComponent(name, QVariant(), name);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(qobject_cast<ax::AxOnlineOpenAccountPageForLMKT*>(page), nullptr) << page->metaObject()->className();
    root().addPageToTop(page);
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxOnlineOpenAccountPageForLMKT>() == page; }));
    EXPECT_FALSE(showsText(ax::AxComponentFactory::underConstructionText()));
}

// While the customer looks at them the positions under the buy form follow the market, and
// the cancel list follows the orders: a fill takes the order off it without a tap. The
// order and its deal are stamped on the exchanges' clock.
TEST_F(MainRoad, ThePositionsAndTheCancelListFollowTheMarketAndTheFillsWhileShown)
{
    launch();
    auto entrust = [this]() -> ax::AxStockEntrustPage* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->type() == 0 && p->window() && !p->isHidden())
                return p;
        return nullptr;
    };
    const QString name = QStringLiteral("鹏丰银行");
    // The drawn position row of the stock shows `price` among its figures.
    auto rowShows = [&](const QString& price) {
        auto* form = entrust();
        if (!form || price.isEmpty())
            return false;
        for (const QString& t : drawnRow(form->positionView()->tableView(), name))
            if (t.contains(QLatin1Char('.')) && std::abs(axp::leadingDouble(t) - axp::leadingDouble(price)) < 0.0005)
                return true;
        return false;
    };
    QString before, moved;
    int entrustNo = 0;
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "委托交易"}, nullptr},
        {"01_login", tapping("委托交易"), {"交易登录", "登录"}, nullptr},
        {"02_trade_home",
         [&] {
             servers->market().setHeld(true);
             before = peerPrice(name);
             return login("1001");
         },
         {"买入", "卖出", "撤单"}, [&] { return ax::AxTradeConfigration::sharedManager().loginstatus() && rowShows(before); }},
        // The market moves on and holds again: the row shows the new price by itself.
        {"03_positions_follow",
         [&] {
             servers->market().setHeld(false);
             const bool changed = waitFor([&] { return peerPrice(name) != before; });
             servers->market().setHeld(true);
             moved = peerPrice(name);
             return changed;
         },
         {}, [&] { return rowShows(moved); }},
        // A buy below the market rests on the book.
        {"04_order_resting",
         [&] {
             if (!driver->tap(entrust()->codeField()) || !driver->tapKeys(QStringLiteral("600000")) ||
                 !waitFor([&] { return entrust()->basicInfo() && !entrust()->priceField()->text().isEmpty(); }))
                 return false;
             entrust()->priceField()->setText(QString());
             return driver->typeText(entrust()->priceField(), QStringLiteral("9.00")) && driver->tap(entrust()->volumeField()) &&
                    driver->tapKeys(QStringLiteral("100")) && driver->tapKey(QStringLiteral("完成")) &&
                    driver->tap(entrust()->confirmButton()) && waitFor([&] { return alertSays(QStringLiteral("交易确认")); }) &&
                    driver->pressAlertButton(QStringLiteral("确定"));
         },
         {},
         [&] {
             const auto& orders = servers->trade().orderBook().orders();
             if (orders.empty() || !alertSays(QStringLiteral("委托编号")))
                 return false;
             entrustNo = orders.back().entrustNo;
             return orders.back().status == QStringLiteral("2");
         }},
        {"05_cancel_list",
         [&] { return driver->pressAlertButton(QStringLiteral("确定")) && tapText(QStringLiteral("撤单")); },
         {"已报"}, [&] { return showsText(name); }},
        // The order fills at the exchange: the list drops it while shown, no tap needed.
        {"06_cancel_list_follows", [&] { return servers->trade().orderBook().fill(entrustNo, 9.00); }, {},
         [&] { return !showsText(QStringLiteral("已报")) && driver->alerts().isEmpty(); }},
    };
    ASSERT_TRUE(walk(QStringLiteral("follow_"), road));
    // Stamped on the exchanges' clock (the test's clock reads 08:00 and later in Beijing).
    const auto& orders = servers->trade().orderBook().orders();
    ASSERT_FALSE(orders.empty());
    const QDateTime stamped = axp::exchangeDateTime(QDate::fromString(orders.back().date, QStringLiteral("yyyyMMdd")),
                                                    QTime::fromString(orders.back().time, QStringLiteral("HHmmss")));
    EXPECT_LT(std::abs(stamped.secsTo(axp::exchangeNow())), 600) << orders.back().date.toStdString() << " "
                                                                 << orders.back().time.toStdString();
}

// The servers go away under a logged-in account: the trading link's reconnects fail, the
// session ends with words and the trade entry shows its login page, never an account with
// nothing in it. The peer started again on the same ports (its certificates kept) takes
// the login again.
TEST_F(MainRoad, ATradeLinkThatStaysDownEndsTheSessionWithANoticeAndTheLoginAgain)
{
    launch();
    auto entrust = [this]() -> ax::AxStockEntrustPage* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->window() && !p->isHidden())
                return p;
        return nullptr;
    };
    auto loggedIn = [] { return ax::AxTradeConfigration::sharedManager().loginstatus(); };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "委托交易"}, nullptr},
        {"01_login", tapping("委托交易"), {"交易登录", "登录"}, nullptr},
        {"02_trade_home", [&] { return login("1001"); }, {"买入", "卖出", "撤单"}, [&] { return loggedIn() && entrust(); }},
    };
    ASSERT_TRUE(walk(QStringLiteral("link_lost_"), road));
    const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
    peer.stop();
    ASSERT_TRUE(waitFor([&] { return alertSays(ax::AxTradeConfigration::kLinkLostText) && !loggedIn(); }, 600))
        << presentedClass().toStdString() << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("walk_link_lost_03_notice"));
    while (!driver->alerts().isEmpty())
        ASSERT_TRUE(driver->pressAlertButton(0));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易登录")) && field(QStringLiteral("请输入账号")); }));
    driver->record(QStringLiteral("walk_link_lost_04_login_page"));
    // Back on the same ports: the login goes through again.
    axpeer::Peer::Config again = axpeer::TestCerts::shared().peerConfig();
    again.tcpPort = tcp;
    again.tlsPort = tls;
    ASSERT_TRUE(peer.start(again));
    while (!driver->alerts().isEmpty())
        ASSERT_TRUE(driver->pressAlertButton(0));
    // The first login after the servers are back goes through: the link comes up under
    // the login's wait view instead of the login being refused "连接失败".
    for (const char* f : {"请输入账号", "请输入账号密码"})
        if (axp::TextField* typed = field(QString::fromUtf8(f)))
            typed->setText(QString());
    ASSERT_TRUE(login("1001"));
    EXPECT_TRUE(waitFor([&] { return loggedIn() || !driver->alerts().isEmpty(); }, 200));
    EXPECT_TRUE(loggedIn()) << presentedClass().toStdString() << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString()
                            << " | alert: " << (driver->alerts().isEmpty() ? std::string() : driver->alerts().front()->message().toStdString());
    driver->record(QStringLiteral("walk_link_lost_05_logged_in_again"));
}

// Logged in but on a page that sends nothing over the trading link: the lost link is still
// found and tried again by itself, and the session ends with the notice within a few
// heartbeat periods instead of waiting for a request to fail.
TEST_F(MainRoad, ALostTradeLinkEndsTheSessionWithTheNoticeWhileNoPageSendsAnything)
{
    launch();
    auto loggedIn = [] { return ax::AxTradeConfigration::sharedManager().loginstatus(); };
    auto home = [this] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "委托交易"}, nullptr},
        {"01_login", tapping("委托交易"), {"交易登录", "登录"}, nullptr},
        {"02_trade_home", [&] { return login("1001"); }, {"买入", "卖出", "撤单"}, [&] { return loggedIn(); }},
        {"03_trade_menu", [&] { return back(); }, {"首页", "交易"}, [&] { return loggedIn(); }},
        {"04_home", tapping("首页"), {"首页"}, [&] { return home() && loggedIn(); }},
    };
    ASSERT_TRUE(walk(QStringLiteral("idle_link_lost_"), road));
    peer.stop();
    // The link tried again and again meanwhile; two heartbeat periods (60 s) after the loss the
    // session ends.
    ASSERT_TRUE(waitFor([&] { return alertSays(ax::AxTradeConfigration::kLinkLostText) && !loggedIn(); }, 450))
        << presentedClass().toStdString() << ": logged in " << loggedIn() << " | "
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("walk_idle_link_lost_05_notice"));
    // The customer stays on the home: only the trade entry asks for the login again.
    while (!driver->alerts().isEmpty())
        ASSERT_TRUE(driver->pressAlertButton(0));
    waitFor([] { return false; }, 5);
    EXPECT_TRUE(home()) << presentedClass().toStdString() << " pulled the customer off the home";
    EXPECT_FALSE(showsText(QStringLiteral("交易登录")));
    driver->record(QStringLiteral("walk_idle_link_lost_06_still_home"));
    // The trade entry, opened next, asks for the login.
    ASSERT_TRUE(tapping("交易")());
    EXPECT_TRUE(waitFor([&] { return !loggedIn() && (showsText(QStringLiteral("登录")) || showsText(QStringLiteral("买入"))); }))
        << presentedClass().toStdString() << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("walk_idle_link_lost_07_trade_entry"));
}

// The servers gone for a few seconds under a logged-in customer on the buy page: the page
// says at once that its link is being made again, its figures veiled grey, and the status
// strip says the servers cannot be reached; a trade page opened meanwhile says the same.
// Back on the same ports, the link returns within seconds by itself, the words go and the
// session goes on (no notice, no login again).
TEST_F(MainRoad, ServersGoneForSecondsOnATradePageAreSaidThereAndTheLinkHealsByItself)
{
    launch();
    auto entrust = [this]() -> ax::AxStockEntrustPage* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->window() && !p->isHidden())
                return p;
        return nullptr;
    };
    auto loggedIn = [] { return ax::AxTradeConfigration::sharedManager().loginstatus(); };
    // The link's cover lies over `page` and says so; the page's controls still take a finger.
    auto coverOver = [this](axp::View* page) {
        axp::View* cover = root().linkCover();
        if (!cover || !page || !showsText(ax::AxViewController::linkGoneText()))
            return false;
        const axp::Point at = page->convertToWindow(page->bounds().center());
        return cover->convertToWindow(cover->bounds().topLeft()).y() <= at.y() &&
               cover->convertToWindow(cover->bounds().bottomRight()).y() >= at.y();
    };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "委托交易"}, nullptr},
        {"01_login", tapping("委托交易"), {"交易登录", "登录"}, nullptr},
        {"02_trade_home", [&] { return login("1001"); }, {"买入", "卖出", "撤单"},
         [&] { return loggedIn() && entrust() && !root().linkCover(); }},
    };
    ASSERT_TRUE(walk(QStringLiteral("link_heals_"), road));
    const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
    peer.stop();
    bool hinted = false;
    ASSERT_TRUE(waitFor([&] {
        hinted = hinted || showsText(QStringLiteral("无法连接到服务器，正在重新连接"));
        return hinted && coverOver(entrust());
    }, 25)) << "hint " << hinted << ": " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(reachable(QStringLiteral("卖出")) != nullptr); // the page is still the customer's to use
    driver->record(QStringLiteral("walk_link_heals_03_reconnecting"));
    // A trade page shown meanwhile says it too.
    QObject* buyPage = root().presentedPage();
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return root().presentedPage() && root().presentedPage() != buyPage && showsText(QStringLiteral("普通交易")); }))
        << presentedClass().toStdString();
    auto* menu = dynamic_cast<ax::AxPage*>(root().presentedPage());
    ASSERT_TRUE(menu);
    EXPECT_TRUE(coverOver(menu->pageView()));
    driver->record(QStringLiteral("walk_link_heals_04_menu_reconnecting"));

    // Gone five seconds in all, then back on the same ports: within seconds, no tap.
    waitFor([] { return false; }, 20);
    axpeer::Peer::Config again = axpeer::TestCerts::shared().peerConfig();
    again.tcpPort = tcp;
    again.tlsPort = tls;
    ASSERT_TRUE(peer.start(again));
    EXPECT_TRUE(waitFor([&] { return C::isSSLNetWorkAvailableLocal() && C::isNetWorkAvailable() && !root().linkCover(); }, 25))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(showsText(ax::AxViewController::linkGoneText()));
    EXPECT_TRUE(loggedIn());
    EXPECT_FALSE(alertSays(ax::AxTradeConfigration::kLinkLostText));
    driver->record(QStringLiteral("walk_link_heals_05_back"));
}

// The servers gone under the stock page where 买入 is: the page says it is reconnecting
// over its greyed figures; shown again meanwhile its five-level book reads as it did
// (prices, and volumes in hands); another stock's page opened meanwhile says it too. The
// servers back, the words go.
TEST_F(MainRoad, ServersGoneUnderAStockPageAreSaidThereAndItsBookReadsAsBeforeWhenShownAgain)
{
    launch();
    auto list = [this] { return presented<ax::AxMarketListPage>(); };
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    auto screenText = [&] { return driver->visibleTexts().join(QLatin1Char('|')).toStdString(); };
    auto pane = [&]() -> ax::AxHeadTradePaneView* {
        return stock() ? stock()->headView()->headChartView()->tradePaneView() : nullptr;
    };
    // Sell 1 and buy 1 as the book draws them: price and volume.
    auto book = [&] {
        ax::AxHeadTradePaneView* p = pane();
        return p ? QStringList{p->priceTextOfTag(5), p->countTextOfTag(5), p->priceTextOfTag(0), p->countTextOfTag(0)}
                 : QStringList();
    };
    auto openStock = [&](const QString& code, const QString& name) {
        return tapNamed(QStringLiteral("top_icon_search")) && waitFor([&] { return driver->keyboardShown(); }) && tapKeys(code) &&
               waitFor([&] { return reachable(name) != nullptr; }) && tapText(name) &&
               waitFor([&] { return stock() && stock()->titleView()->name() == name; });
    };
    const std::vector<Step> road = {
        {"00_market", tapping("行情"), {}, [&] { return list() != nullptr; }},
        {"01_stock", [&] { return openStock(QStringLiteral("600000"), QStringLiteral("鹏丰银行")); }, {"买入"},
         [&] {
             const QStringList b = book();
             return b.size() == 4 && !b.contains(QStringLiteral("--"));
         }},
        {"01a_hint_away",
         [&] { return !stock()->viewForSwitchCrossScreen() || driver->tap(stock()->viewForSwitchCrossScreen()); }, {"买入"},
         [&] { return !stock()->viewForSwitchCrossScreen() && !root().linkCover(); }},
    };
    ASSERT_TRUE(walk(QStringLiteral("stock_link_"), road));
    servers->market().setHeld(true); // the book holds still: what it read is what it must read again
    ASSERT_TRUE(waitFor([&] { return !book().isEmpty(); }));
    driver->settle();
    const QStringList before = book();
    const QString price = stock()->headView()->headInfoView()->priceLabel()->text();
    // Volumes in hands: the record's shares over the lot.
    const ax::AxBaseRealtimeData* record = pane()->record();
    ASSERT_TRUE(record);
    EXPECT_EQ(before[3], axp::fixedText(double(record->getBuyCount(1)) / 100.0, 0));

    const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
    peer.stop();
    ASSERT_TRUE(waitFor([&] { return root().linkCover() && showsText(ax::AxViewController::linkGoneText()); }, 25))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("walk_stock_link_02_reconnecting"));
    // Shown again: 买入 opens the trade login over it, back shows it again.
    QObject* page = root().presentedPage();
    ASSERT_TRUE(tapControl(QStringLiteral("买入")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易登录")) && root().presentedPage() != page; }))
        << presentedClass().toStdString();
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return root().presentedPage() == page; })) << presentedClass().toStdString();
    waitFor([] { return false; }, 5); // its asks meet the gone link
    EXPECT_EQ(book(), before);
    EXPECT_EQ(stock()->headView()->headInfoView()->priceLabel()->text(), price);
    EXPECT_TRUE(root().linkCover() && showsText(ax::AxViewController::linkGoneText()));
    driver->record(QStringLiteral("walk_stock_link_03_shown_again"));
    // Another stock opened meanwhile from the market's list: nothing to show, and it says why.
    // Back from the stock the search opened shows the search again; 取消 leaves it.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return root().searchView() && root().searchView()->superview() && showsText(QStringLiteral("取消")); }))
        << screenText();
    ASSERT_TRUE(tapText(QStringLiteral("取消")));
    // The ranking is the one read before the link went: any of its other stocks will do.
    ASSERT_TRUE(waitFor([&] { return list() && list()->quoteView()->contentDataArray().size() > 1; })) << screenText();
    ax::AxHorverQuoteRow other;
    for (const ax::AxHorverQuoteRow& row : list()->quoteView()->contentDataArray())
        if (row.code != QLatin1String("600000") && reachable(row.name)) {
            other = row;
            break;
        }
    ASSERT_FALSE(other.code.isEmpty()) << screenText();
    ASSERT_TRUE(tapText(other.name));
    ASSERT_TRUE(waitFor([&] { return stock() && showsText(other.code); })) << screenText();
    EXPECT_TRUE(root().linkCover() && showsText(ax::AxViewController::linkGoneText()));
    driver->record(QStringLiteral("walk_stock_link_04_opened_meanwhile"));

    axpeer::Peer::Config again = axpeer::TestCerts::shared().peerConfig();
    again.tcpPort = tcp;
    again.tlsPort = tls;
    ASSERT_TRUE(peer.start(again));
    // On the virtual clock: the outage has lasted long enough for the reconnects to back off
    // to their longest step, so the link may come back only that step after the servers.
    EXPECT_TRUE(waitFor([&] { return C::isNetWorkAvailable() && !root().linkCover(); }))
        << C::isNetWorkAvailable() << " " << screenText();
    EXPECT_FALSE(showsText(ax::AxViewController::linkGoneText()));
    driver->record(QStringLiteral("walk_stock_link_05_back"));
}

// Pages the home opens on the quotes entry (排行榜, 大盘指数) go back to the home, however
// deep the quotes entry's own stack was left.
TEST_F(MainRoad, BackFromTheHomesRankingAndIndexPagesReturnsHome)
{
    launch();
    auto home = [this] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); };
    auto list = [this] { return presented<ax::AxMarketListPage>(); };
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "排行榜", "大盘指数"}, home},
        // The quotes entry visited first: its own page is on its stack.
        {"01_quotes", tapping("行情"), {}, [&] { return list() && !list()->quoteView()->contentDataArray().isEmpty(); }},
        {"03_home", [&] { return tapText(QStringLiteral("首页")); }, {"排行榜"}, home},
        {"04_ranking", tapping("排行榜"), {}, [&] { return !home() && root().currentMenuID() == 23; }},
        {"05_back_home", [&] { return back(); }, {"排行榜", "大盘指数"}, home},
        {"06_index", tapping("大盘指数"), {"大盘指数"}, [&] { return !home(); }},
        {"07_back_home_again", [&] { return back(); }, {"排行榜", "大盘指数"}, home},
        // The quotes entry kept its own page.
        {"08_quotes_kept", tapping("行情"), {}, [&] { return list() != nullptr; }},
        // An index's page offers no trading.
        {"09_index_page",
         [&] {
             return tapText(QStringLiteral("首页")) && waitFor(home) && tapText(QStringLiteral("大盘指数")) &&
                    waitFor([&] { return !home() && reachable(QStringLiteral("上证指数")); }) && tapText(QStringLiteral("上证指数"));
         },
         {}, [&] {
             return stock() && stock()->titleView()->name() == QStringLiteral("上证指数") && !reachable(QStringLiteral("买入")) &&
                    !reachable(QStringLiteral("卖出")) && !reachable(QStringLiteral("两融"));
         }},
    };
    ASSERT_TRUE(walk(QStringLiteral("home_back_"), road));
}

// A stock of the quote market that the counter's own fixture does not list is bought from
// its page: the counter knows it by the market's name, lot and limits.
TEST_F(MainRoad, AnyStockOfTheMarketIsBoughtFromItsPage)
{
    launch();
    auto list = [this] { return presented<ax::AxMarketListPage>(); };
    auto stock = [this] { return presented<ax::AxNewCompositePage>(); };
    auto entrust = [this]() -> ax::AxStockEntrustPage* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxStockEntrustPage*>(v); }))
            if (auto* p = dynamic_cast<ax::AxStockEntrustPage*>(v); p->window() && !p->isHidden())
                return p;
        return nullptr;
    };
    const QStringList fixture{QStringLiteral("600000"), QStringLiteral("600036"), QStringLiteral("510050"), QStringLiteral("000001"),
                              QStringLiteral("600100"), QStringLiteral("600899")};
    QString name, code;
    int placed = 0;
    const std::vector<Step> road = {
        // A stock the quote side lists and the counter's own fixture does not, found by search.
        {"00_search",
         [&] {
             for (const auto& q : servers->quotes().fixture().securities())
                 if ((q.code.getCodeType() & 0xFFFF) == 0x1101 && !fixture.contains(q.code.getCode())) {
                     name = q.name;
                     code = q.code.getCode();
                     break;
                 }
             return !code.isEmpty() && tapText(QStringLiteral("行情")) && waitFor([&] { return list() != nullptr; }) &&
                    tapNamed(QStringLiteral("top_icon_search")) && waitFor([&] { return driver->keyboardShown(); }) &&
                    tapKeys(code);
         },
         {}, [&] { return reachable(name) != nullptr; }},
        {"01_stock", [&] { return tapText(name); }, {"买入"}, [&] { return stock() && showsText(name) && showsText(code); }},
        // The first stock page shows the landscape hint once; a tap takes it away.
        {"01a_hint_away",
         [&] { return !stock()->viewForSwitchCrossScreen() || driver->tap(stock()->viewForSwitchCrossScreen()); }, {"买入"},
         [&] { return !stock()->viewForSwitchCrossScreen(); }},
        {"02_login", tapping("买入"), {"交易登录"}, nullptr},
        {"03_order", [&] { return login("1001"); }, {},
         [&] {
             auto* p = entrust();
             return p && p->basicInfo() && p->basicInfo()->code() == code && p->basicInfo()->name() == name &&
                    !p->priceField()->text().isEmpty() && p->availableVolume() > 0;
         }},
        // Not a whole lot: refused with the lot's words before any confirmation.
        {"03a_odd_lot",
         [&] {
             return driver->tap(entrust()->volumeField()) && driver->tapKeys(QStringLiteral("150")) &&
                    driver->tapKey(QStringLiteral("完成")) && driver->tap(entrust()->confirmButton());
         },
         {}, [&] { return alertSays(QStringLiteral("整数倍")) && !alertSays(QStringLiteral("交易确认")); }},
        {"04_confirm",
         [&] {
             placed = int(servers->trade().orderBook().orders().size());
             if (!driver->pressAlertButton(QStringLiteral("确认")))
                 return false;
             entrust()->volumeField()->setText(QString());
             return driver->tap(entrust()->volumeField()) && driver->tapKeys(QStringLiteral("100")) &&
                    driver->tapKey(QStringLiteral("完成")) && driver->tap(entrust()->confirmButton());
         },
         {"交易确认"}, nullptr},
        {"05_placed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] {
             const auto& orders = servers->trade().orderBook().orders();
             return alertSays(QStringLiteral("委托编号")) && int(orders.size()) == placed + 1 && orders.back().code == code;
         }},
    };
    ASSERT_TRUE(walk(QStringLiteral("any_stock_"), road)) << name.toStdString() << " " << code.toStdString();
}

// The lumKT edition's trade login "在线开户" opens the account-opening application of the
// peer (HTTPS, the test CA), whose page reads the version through the container; leaving it
// from the page returns to that login, whose own back leaves it.
TEST_F(MainRoad, TheLumktAccountOpeningPageRunsTheApplicationAndLeavesIt)
{
    axpeer::OpenAccountServer* open = servers->openAccount();
    ASSERT_TRUE(open);
    extraSettings << QStringLiteral("business_type_flag=lumKT") << QStringLiteral("sjkh_server=") + open->baseUrl()
                  << QStringLiteral("sjkh_video_server=127.0.0.1:%1").arg(open->videoPort())
                  << QStringLiteral("sjkh_geocoder_url=") + open->baseUrl() + QStringLiteral("/geocoder/v2/");
    launch();
    ax::AxOnlineOpenAccountPageForLMKT* page = nullptr;
    auto container = [&] { return page ? page->container() : nullptr; };
    const std::function<bool()> loaded = [&] {
        page = presented<ax::AxOnlineOpenAccountPageForLMKT>();
        return page && container() && container()->scriptsRun().contains(QStringLiteral("checkVersion('2','3.2.1')")) &&
               !container()->webView()->isHidden() && !container()->progressOverlay() &&
               !showsText(ax::AxComponentFactory::underConstructionText());
    };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "交易"}, [&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }},
        {"01_trade", tapping("交易"), {}, [&] { return showsText(QStringLiteral("在线开户")) || showsText(QStringLiteral("买入")); }},
        // The trade home's buy asks for the login first.
        {"02_login",
         [&] { return showsText(QStringLiteral("在线开户")) || tapControl(QStringLiteral("买入")); },
         {"在线开户", "登录"},
         [&] { return presented<ax::AxTradeLoginPage>() != nullptr; }},
        // The web engine takes its time: the step waits for the application's version call.
        {"03_opening", [&] { return tapControl(QStringLiteral("在线开户")) && (waitFor(loaded, 1500), true); }, {}, loaded},
        // Left from the page: back on the login the customer came from.
        {"04_login_again",
         [&] {
             EXPECT_FALSE(container()->shownAlert()) << "the position was placed through the peer's geocoder";
             container()->webView()->evaluateJavaScript(QStringLiteral("cmd('callIOSQuit/')"));
             waitFor([&] { return presented<ax::AxOnlineOpenAccountPageForLMKT>() == nullptr; }, 600);
             page = nullptr;
             return true;
         },
         {"在线开户", "登录"},
         [&] { return presented<ax::AxOnlineOpenAccountPageForLMKT>() == nullptr && presented<ax::AxTradeLoginPage>() != nullptr; }},
        // Its own back leaves it, and no copy of it stays behind.
        {"05_left", [&] { return back(); }, {},
         [&] { return root().presentedPage() && presented<ax::AxTradeLoginPage>() == nullptr; }},
    };
    ASSERT_TRUE(walk(QStringLiteral("account_opening_"), road));
}

// Bank to securities from the trade home's "银证转账": the transfer placed, today's flow
// listing it, and back to the trade home.
TEST_F(MainRoad, ABankToSecuritiesTransferIsListedInTodaysFlow)
{
    launch();
    auto bank = [this] { return shown<ax::AxTradeBankTransferPage>(); };
    auto flows = [this] { return servers->desks().counters->stockBank().flowsOf(QStringLiteral("1001")); };
    int before = 0;
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页", "交易"}, nullptr},
        {"01_trade", tapping("交易"), {"普通交易", "银证转账"}, nullptr},
        {"02_bank_section", [&] { return tapControl(QStringLiteral("银证转账")); }, {"银行转证券", "当日转账查询"}, nullptr},
        {"03_login", [&] { return tapControl(QStringLiteral("银行转证券")); }, {"登录"}, nullptr},
        {"04_bank_to_stock", [&] { return login("1001"); }, {"存管银行", "转账币种", "银行密码", "转入金额"},
         [&] { return bank() && !bank()->submitLocked() && bank()->bankField()->text() == QStringLiteral("工商银行"); }},
        {"05_filled",
         [&] {
             before = flows();
             return driver->typeText(bank()->passwordField(), QStringLiteral("246810")) &&
                    driver->typeText(bank()->amountField(), QStringLiteral("100")) && (bank()->endEditing(true), true);
         },
         {}, [&] { return bank()->amountField()->text() == QStringLiteral("100"); }},
        {"06_confirmation", [&] { return driver->tap(bank()->confirmButton()); }, {},
         [&] { return alertSays(QStringLiteral("转入金额:100")) && flows() == before; }},
        {"06_placed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertSays(QStringLiteral("转账委托请求已提交")) && flows() == before + 1; }},
        {"07_notice_closed", [&] { return driver->pressAlertButton(QStringLiteral("确认")) || driver->pressAlertButton(QStringLiteral("确定")); },
         {"银行转证券"}, [&] { return driver->alerts().isEmpty(); }},
        {"08_bank_section", [&] { return back(); }, {"当日转账查询"}, nullptr},
        {"09_today_flow", [&] { return tapControl(QStringLiteral("当日转账查询")); }, {},
         [&] { return showsText(QStringLiteral("银行转证券")) && showsText(QStringLiteral("100.00")); }},
        {"10_trade_home", [&] { return back(); }, {"普通交易", "银证转账"}, nullptr},
    };
    ASSERT_TRUE(walk(QStringLiteral("bank_"), road));
}

// Shareholder voting from the stock trade home's "其他" tab (a meeting, every motion
// agreed, the vote sent), then the daily cash product from the trade home: the purchase of
// an account that has not signed, the agreement signed, the purchase placed, its contract
// ended early.
TEST_F(MainRoad, AVoteIsSentAndADailyCashContractIsBoughtAfterItsAgreementAndEnded)
{
    extraSettings << QStringLiteral("trade_net_vote_type=1");
    launch();
    auto vote = [this] { return presented<ax::AxShareholderVoteDetailPage>(); };
    auto buy = [this] { return presented<ax::AxNelkBuyPage>(); };
    auto sign = [this] { return presented<ax::AxNelkProtocolSignPage>(); };
    auto end = [this] { return presented<ax::AxNelkAdvanceTerminatepage>(); };
    auto agreeAll = [&] {
        ax::AxShareholderVoteDetailPage* page = vote();
        if (!page)
            return false;
        const axp::IndexPath all{1, int(page->choices().size())};
        page->tableView()->scrollToRowAtIndexPath(all, axp::TableViewScrollPosition::Bottom, false);
        driver->settle();
        auto* cell = dynamic_cast<ax::AxShareholderVoteCell*>(page->tableView()->cellForRowAtIndexPath(all));
        return cell && driver->tap(cell->actionView()->buttonAt(0));
    };
    // The shown lists scrolled to their ends (the "更多" tab is longer than the screen).
    auto toListEnd = [&] {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<axp::TableView*>(v) && !v->isHidden() && v->window(); })) {
            auto* table = static_cast<axp::TableView*>(v);
            if (!table->dataSource())
                continue;
            for (int sec = table->dataSource()->numberOfSectionsInTableView(table) - 1; sec >= 0; --sec)
                if (const int rows = table->dataSource()->tableViewNumberOfRowsInSection(table, sec); rows > 0) {
                    table->scrollToRowAtIndexPath({sec, rows - 1}, axp::TableViewScrollPosition::Bottom, false);
                    break;
                }
        }
        driver->settle();
        return true;
    };
    // The trade home's section "日日丰储" unfolded, then its one entry (the first of the two
    // views of that text), each scrolled into reach.
    auto dailyCash = [&] {
        for (int i = 0; i < 3 && !showsText(QStringLiteral("提前终止")); ++i) {
            const auto all = driver->views([&](axp::View* v) {
                return axtest::UiDriver::textOf(v) == QStringLiteral("日日丰储") && !v->isHidden() && v->window();
            });
            if (all.isEmpty())
                return false;
            axp::View* target = all.size() > 1 ? all.first() : all.last();
            for (axp::View* up = target; up; up = up->superview())
                if (dynamic_cast<axp::Control*>(up) || dynamic_cast<axp::TableViewCell*>(up)) {
                    target = up;
                    break;
                }
            for (axp::View* up = target->superview(); up; up = up->superview())
                if (auto* scroll = dynamic_cast<axp::ScrollView*>(up)) {
                    const axp::Rect r = target->convertRectToView(target->bounds(), scroll);
                    scroll->setContentOffset(axp::Point(0, std::max(0.0, r.y() - scroll->frame().height() / 2)), false);
                    break;
                }
            driver->settle();
            if (!driver->tap(target))
                return false;
            waitFor([&] { return showsText(QStringLiteral("提前终止")); }, 20);
        }
        return true;
    };
    auto amount = [&](axp::TextField* f) {
        f->setText(QString());
        const bool typed = driver->typeText(f, QStringLiteral("5000"));
        f->resignFirstResponder();
        return typed;
    };
    const std::vector<Step> road = {
        {"01_trade", tapping("交易"), {"买入"}, nullptr},
        {"02_login", tapping("买入"), {"交易登录"}, nullptr},
        {"03_stock_home", [&] { return login("1001"); }, {"买入", "卖出"}, nullptr},
        {"04_other", [&] {
             for (int i = 0; i < 4 && !driver->alerts().isEmpty(); ++i)
                 driver->pressAlertButton(0);
             return tapping("更多")();
         }, {"市价买入"}, nullptr},
        {"05_meetings", [&] { return toListEnd() && tapping("网络投票")(); }, {"2026年第一次临时股东大会", "未投票"}, nullptr},
        {"06_meeting", tapping("2026年第一次临时股东大会"), {"提交", "投票代码 738000"},
         [&] { return vote() && !vote()->exchangeType().isEmpty(); }},
        {"07_agreed", agreeAll, {}, [&] { return vote() && vote()->choices().first().voteStatus == 1; }},
        {"08_confirm", [&] { return driver->tap(vote()->submitButton()); }, {"投票确认"}, nullptr},
        {"09_voted", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"投票成功"},
         [&] { return servers->desks().voteCash->batches().size() == 1; }},
        {"10_list_voted", [&] { return driver->pressAlertButton(QStringLiteral("确定")) && back(); }, {"已投票"}, nullptr},
        {"11_stock_home", [&] { return back(); }, {"买入", "卖出"}, nullptr},
        {"12_trade_home", [&] { return back(); }, {"日日丰储"}, nullptr},
        {"13_daily_cash", dailyCash, {"购买", "提前终止", "预约取款"}, nullptr},
        // The rate column says its unit, as the buy page's "2.100%" does.
        {"14_products", tapping("购买"), {"日日丰储1天", "年收益率(%)/\n期限"}, nullptr},
        {"15_buy", tapping("购买"), {"回购金额", "可用资金"},
         [&] { return buy() && buy()->productCodeLabel()->text() == QLatin1String("131991"); }},
        {"16_unsigned", [&] { return amount(buy()->amountField()) && driver->tap(buy()->confirmButton()); }, {"未签署协议"}, nullptr},
        {"17_agreement", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"已阅读同意上述内容", "签署协议"},
         [&] { return sign() && sign()->chosenAccount(); }},
        {"18_consent", [&] {
             return axtest::readAgreements(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); },
                                           sign()->readButtons()) &&
                    driver->tap(sign()->consentBox());
         }, {}, [&] { return sign()->signButton()->isEnabled(); }},
        {"19_sign_confirm", [&] { return driver->tap(sign()->signButton()); }, {"交易确认"}, nullptr},
        {"20_signed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"协议签署成功"}, nullptr},
        // The account's agreements listed in words: the agreement's name and its state.
        {"20b_listed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"报价回购协议", "已签署"},
         [&] { return !showsText(QStringLiteral("702")) && sign() && sign()->chosenAccount(); }},
        {"21_buy_again", [&] { return back(); }, {"回购金额"}, [&] { return buy() != nullptr; }},
        {"22_buy_confirm", [&] { return amount(buy()->amountField()) && driver->tap(buy()->confirmButton()); }, {"交易确认"}, nullptr},
        {"23_bought", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, [&] {
             return servers->desks().voteCash->purchases() == 1 && driver->alerts().size() == 1 &&
                    driver->alerts().first()->message().startsWith(QStringLiteral("委托请求已提交，委托编号："));
         }},
        {"24_menu", [&] { return driver->pressAlertButton(QStringLiteral("确定")) && back() && back(); }, {"提前终止"}, nullptr},
        {"25_contracts", tapping("提前终止"), {"日日丰储1天", "5000.00"}, [&] { return end() != nullptr; }},
        {"26_picked", [&] { return driver->tap(end()->positionView()->tableView()->cellForRowAtIndexPath({0, 0})); }, {},
         [&] { return end()->amountField()->text() == QLatin1String("5000.00"); }},
        {"27_end_confirm", tapping("确定"), {"交易确认"}, nullptr},
        {"28_ended", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, [&] {
             return servers->desks().voteCash->terminations() == 1 && end()->positionView()->model().count() == 0;
         }},
        {"29_menu_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")) && back(); }, {"购买", "预约取款"}, nullptr},
    };
    EXPECT_TRUE(walk(QStringLiteral("vote_cash_"), road));
    EXPECT_FALSE(showsText(ax::AxComponentFactory::underConstructionText()));
}

// The OTC products from the trade home: the product menu, a subscription through the
// e-signature agreement, the product's e-contract and the risk confirmation, placed; its
// list, the row's cancel, and back to the trade home.
TEST_F(MainRoad, AnOtcSubscriptionPassesTheGateAndIsCancelledFromItsList)
{
    launch();
    auto form = [this] { return presented<ax::AxOTCSPRPage>(); };
    auto dialog = [form]() -> axp::View* { return form() ? form()->gate()->dialog() : nullptr; };
    auto alertSays = [this](const char* part) {
        for (axp::AlertView* a : driver->alerts())
            if (a->message().contains(QString::fromUtf8(part)) || a->title().contains(QString::fromUtf8(part)))
                return true;
        return false;
    };
    auto type = [this, form](axp::TextField* f, const char* text) {
        (void)form;
        f->setText(QString());
        const bool typed = driver->typeText(f, QString::fromUtf8(text));
        f->resignFirstResponder();
        return typed;
    };
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    const std::vector<Step> road = {
        {"01_trade_home", tapping("交易"), {"多金融产品"}, nullptr},
        // The trade home's entry, dragged into view, unfolds its one function.
        {"02_unfold",
         [&] {
             for (int i = 0; i < 8; ++i) {
                 if (tapControl(QStringLiteral("多金融产品")))
                     return true;
                 driver->drag(axp::Point(160, 420), axp::Point(160, 220));
                 waitFor([] { return false; }, 3);
             }
             return false;
         },
         {}, [&] {
             return driver->views([](axp::View* v) { return axtest::UiDriver::textOf(v) == QStringLiteral("多金融产品") && v->window(); }).size() > 1;
         }},
        {"02_login",
         [&] {
             axp::View* lowest = nullptr;
             for (axp::View* v : driver->views([](axp::View* v) { return axtest::UiDriver::textOf(v) == QStringLiteral("多金融产品") && v->window(); }))
                 if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
                     lowest = v;
             for (axp::View* up = lowest; up; up = up->superview())
                 if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up))
                     return driver->tap(up);
             return lowest && driver->tap(lowest);
         },
         {"交易登录"}, nullptr},
        {"03_menu", [&] { return login("1001"); }, {"证券理财", "银行理财", "服务产品", "产品认购", "撤单"}, nullptr},
        {"04_form", tapping("产品认购"), {"产品代码", "产品名称", "起购金额", "认购金额", "提交"}, [&] { return form() != nullptr; }},
        {"05_product", [&] { return type(form()->codeField(), "SP0002"); }, {"季季增利2号"}, nullptr},
        {"06_agreement",
         [&] { return type(form()->amountField(), "8000") && driver->tap(form()->submitButton()); },
         {"电子签名约定书"}, [&] { return dynamic_cast<ax::AxSignContractView*>(dialog()) != nullptr; }},
        {"07_contract",
         [&] {
             auto* v = dynamic_cast<ax::AxSignContractView*>(dialog());
             v->setChecked(true);
             v->onSignContractDispose(0);
             return true;
         },
         {}, [&] { return dynamic_cast<ax::AxFundSignContractView*>(dialog()) != nullptr; }},
        {"08_risk",
         [&] {
             auto* c = dynamic_cast<ax::AxFundSignContractView*>(dialog());
             return axtest::readAndTickContract(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); }, c) &&
                    driver->tap(c->buttonOK());
         },
         {}, [&] { return alertSays("风险确认"); }},
        {"09_confirm", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertSays("交易确认") && alertSays("产品代码:SP0002"); }},
        {"10_placed", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertSays("委托请求已提交，委托编号："); }},
        {"11_form_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"产品认购"},
         [&] { return form() && form()->codeField()->text().isEmpty(); }},
        {"12_menu_again", [&] { return back(); }, {"产品认购", "撤单"}, nullptr},
        {"13_orders", tapping("撤单"), {"季季增利2号", "8000.00"}, nullptr},
        // The row's own "撤单" (the list's last row is the order just placed).
        {"14_cancel_confirm",
         [&] {
             axp::View* lowest = nullptr;
             for (axp::View* v : driver->views([](axp::View* v) {
                      return dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == QStringLiteral("撤单") && v->window() && !v->isHidden();
                  }))
                 if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
                     lowest = v;
             return lowest && driver->tap(lowest);
         },
         {}, [&] { return alertSays("是否撤单"); }},
        {"15_cancelled", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {},
         [&] { return alertSays("撤单请求已提交"); }},
        {"16_orders_again", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {}, nullptr},
        {"17_menu", [&] { return back(); }, {"产品认购"}, nullptr},
        {"18_trade_home", [&] { return back(); }, {"多金融产品"}, nullptr},
    };
    EXPECT_TRUE(walk(QStringLiteral("otc_"), road));
    EXPECT_FALSE(showsText(ax::AxComponentFactory::underConstructionText()));
}

// The fixture's hands for the trade home's helper (axtest::openFromTradeHome).
struct NegotiatedHands {
    std::unique_ptr<axtest::UiDriver>& driver;
    std::function<bool(const std::function<bool()>&, int)> wait;
    std::function<bool(const char*)> login;
    bool waitFor(const std::function<bool()>& done, int rounds = 150) { return wait(done, rounds); }
    bool showsText(const QString& t) const { return driver->visibleTexts().contains(t); }
    bool tapText(const QString& t) { return driver->tap(t); }
    template <class T>
    T* shown() const
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<T*>(v) != nullptr; }))
            if (!v->isHidden() && v->window())
                return dynamic_cast<T*>(v);
        return nullptr;
    }
};

// Negotiated trading on the run command's peer: the trade home's "做市委托" menu to the
// market-maker page, both sides placed as two orders of the OTC quote system, and back;
// then the market page's "股转系统" list.
TEST_F(MainRoad, TheMarketMakerPlacesBothSidesAndTheShareTransferListShows)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    NegotiatedHands hands{driver, [this](const std::function<bool()>& d, int r) { return waitFor(d, r); },
                          [this](const char* a) { return login(a); }};
    using Page = ax::AxNegotiatedOrderPage;
    Page* page = axtest::openFromTradeHome<Page>(hands, "做市委托", "做市委托", "做市委托");
    ASSERT_NE(page, nullptr) << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(qobject_cast<ax::AxTestPage*>(ax::AxViewController::sharedManager().presentedPage())) << "no placeholder";
    ASSERT_TRUE(waitFor([&] { return page->quotesList()->model().count() > 0; }));
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return page->security() != nullptr; }));
    for (auto [field, text] : {std::pair{page->priceField(Page::Buy), "8.80"}, std::pair{page->amountField(Page::Buy), "100"},
                               std::pair{page->priceField(Page::Sell), "8.90"}, std::pair{page->amountField(Page::Sell), "200"}}) {
        field->setText(QString());
        ASSERT_TRUE(driver->typeText(field, QString::fromLatin1(text)));
        field->resignFirstResponder();
    }
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
    driver->record(QStringLiteral("walk_market_maker_confirm"));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("买入：委托请求已提交")) && alertSays(QStringLiteral("卖出：委托请求已提交")); }));
    driver->record(QStringLiteral("walk_market_maker_results"));
    ASSERT_TRUE(driver->pressAlertButton(0));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return hands.shown<Page>() == nullptr; }));
    ASSERT_TRUE(tapText(QStringLiteral("行情")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("股转系统")); }));
    ASSERT_TRUE(tapControl(QStringLiteral("股转系统")));
    ax::AxShareTransferMarketPage* list = nullptr;
    ASSERT_TRUE(waitFor([&] { return (list = hands.shown<ax::AxShareTransferMarketPage>()) && !list->quoteView()->contentDataArray().isEmpty(); }));
    driver->record(QStringLiteral("walk_share_transfer"));
}

// ---- the advisory club's sign-up and the branch lookup ---------------------------------------
#include "info/centre/AxMarqueeView.h"
#include "peer/info/ClubDesk.h"
#include "services/AxBranchDetailView.h"
#include "services/AxBranchPage.h"
#include "services/AxClubSignPages.h"
#include "services/AxQELVMyGoldInfoPage.h"

// The club home's "岱舟策", "我要加入" without a login: the trade login, then the join check
// goes on by itself to the agreements and the sign-up of the allowed packages; the order
// confirmed lands on "我的岱舟策" with the new product.
TEST_F(MainRoad, TheClubEditionJoinsAfterTheTradeLoginAndMyClubListsThePackage)
{
    ASSERT_NO_FATAL_FAILURE(useClubEdition());
    extraSettings << QStringLiteral("trade_secu_safety=0");
    launch();
    auto signPage = [this] { return presented<ax::AxLorvSignPage>(); };
    const std::vector<Step> road = {
        {"00_club_home", nullptr, {"岱舟策", "资讯产品"}, [&] { return presentedClass() == "ax::AxHomePageForQELV"; }},
        {"01_introduction", tapping("岱舟策"), {"申请流程", "我要加入", "我要升级", "我要体验"},
         [&] { return presentedClass() == "ax::AxQELVGoldWealManagementPage"; }},
        {"02_trade_login", tapping("我要加入"), {"交易登录", "账号", "密码"}, nullptr},
        {"03_agreements", [&] { return login("1001"); }, {"岱舟策服务协议", "已阅读且同意"},
         [&] {
             auto* a = presented<ax::AxQELVGoldSignPage>();
             return a && !a->agreeButton()->isHidden();
         }},
        {"04_sign_up", [&] { return tapText(QStringLiteral("岱舟策服务协议")) && tapText(QStringLiteral("风险揭示书")) && tapText(QStringLiteral("已阅读且同意")); },
         {"产品类别及资费", "上海世纪大道营业部", "0.30‰"},
         [&] { return signPage() && signPage()->branchId() == QStringLiteral("3101"); }},
        {"05_confirm",
         [&] {
             ax::AxLorvSignPage* p = signPage();
             return driver->tap(p->agreementBox()) && typeInto(QStringLiteral("请输入申请人"), QStringLiteral("张三")) &&
                    driver->tap(p->packages()[1]) && tapScrolledInto(p->submitButton());
         },
         {"交易提示", "确定", "取消"}, [&] { return alertSays(QStringLiteral("套餐：岱璋")); }},
        {"06_my_club", [&] { return driver->pressAlertButton(QStringLiteral("确定")); }, {"我的岱舟策", "我的服务产品", "岱璋", "已生效"},
         [&] {
             auto* mine = presented<ax::AxQELVMyGoldInfoPage>();
             return mine && !mine->sections().isEmpty();
         }},
        // The sign-up is not kept (a new one each time): back leads to the agreements, then
        // to the introduction.
        {"07_back", [&] { return back(); }, {"岱舟策签约", "已阅读且同意"}, nullptr},
        {"08_introduction", [&] { return back(); }, {"我要加入"},
         [&] { return presentedClass() == "ax::AxQELVGoldWealManagementPage"; }},
    };
    ASSERT_TRUE(walk(QStringLiteral("club_signup_"), road));
    EXPECT_EQ(servers->club().orders().size(), 1u);
}

// The main home's marquee button: the branch page, a branch's card, its map with one pin.
TEST_F(MainRoad, TheMarqueeButtonOpensABranchCardAndItsMap)
{
    launch();
    ax::BranchDetailView* card = nullptr;
    auto findCard = [&] {
        const auto all = driver->views([](axp::View* v) { return dynamic_cast<ax::BranchDetailView*>(v) != nullptr; });
        card = all.isEmpty() ? nullptr : dynamic_cast<ax::BranchDetailView*>(all.last());
        return card != nullptr;
    };
    const std::vector<Step> road = {
        {"00_home", nullptr, {"首页"}, [&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }},
        {"01_branches",
         [&] {
             auto* marquee = driver->findByType<ax::AxMarqueeView>();
             return marquee && marquee->button() && driver->tap(marquee->button());
         },
         {"营业部搜索", "我的营业部", "上海市 -- 上海", "上海世纪大道营业部"},
         [&] { return presentedClass() == "ax::AxBranchPage"; }},
        {"02_card", tapping("上海世纪大道营业部"), {}, findCard},
        {"03_my_branch", [&] { return card && driver->tap(card->control(ax::BranchDetailView::kSwitchTag)); }, {},
         [&] { return ax::AxMyBranch::departNo() == std::optional<qint64>(3101); }},
        {"04_map", [&] { return tapNamed(QStringLiteral("map.png")); }, {"地图信息"},
         [&] {
             auto* map = presented<ax::BranchMapPage>();
             return map && map->mapView()->annotations().size() == 1;
         }},
        {"05_back", [&] { return back(); }, {"营业部搜索"}, [&] { return presentedClass() == "ax::AxBranchPage"; }},
    };
    ASSERT_TRUE(walk(QStringLiteral("branch_"), road));
}

// Pledge financing on the run command's peer: "迅捷贷" to its agreement signing (both
// agreements read, the questionnaire answered), then its financing order placed, and back;
// then "笃行贷" to its financing order.
TEST_F(MainRoad, ThePledgeFinancingProductsSignAndPlaceAnOrder)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    NegotiatedHands hands{driver, [this](const std::function<bool()>& d, int r) { return waitFor(d, r); },
                          [this](const char* a) { return login(a); }};
    using Sign = ax::AxRzdxSignContractPage;
    using Order = ax::AxPledgeFinanceEntrustPage;
    Sign* sign = axtest::openFromTradeHome<Sign>(hands, "迅捷贷", "迅捷贷", "协议签署");
    ASSERT_NE(sign, nullptr) << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(qobject_cast<ax::AxTestPage*>(ax::AxViewController::sharedManager().presentedPage())) << "no placeholder";
    ASSERT_TRUE(axtest::readAgreements(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); }, sign->readButtons()));
    ASSERT_TRUE(driver->tap(sign->testButton()));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("30岁以下")); }));
    for (const char* choice : {"30岁以下", "5年以上", "股票"})
        ASSERT_TRUE(tapText(QString::fromUtf8(choice)));
    auto* test = hands.shown<ax::AxRzdxRiskTestPage>();
    ASSERT_NE(test, nullptr);
    bool confirmed = false;
    for (int i = 0; i < 8 && !(confirmed = driver->tap(test->confirmButton())); ++i)
        driver->drag(axp::Point(160, 450), axp::Point(160, 150));
    ASSERT_TRUE(confirmed);
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("测评结果")); }));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return hands.shown<Sign>() == sign && sign->testDone(); }));
    ASSERT_TRUE(driver->tap(sign->checkBox()));
    ASSERT_TRUE(waitFor([&] { return sign->signButton()->isEnabled(); }));
    ASSERT_TRUE(driver->tap(sign->signButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("签署协议")); }));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("协议签署已提交")); }));
    driver->record(QStringLiteral("walk_pledge_finance_signed"));
    ASSERT_TRUE(driver->pressAlertButton(0));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("融资委托")); }));
    ASSERT_TRUE(tapText(QStringLiteral("融资委托")));
    Order* order = nullptr;
    ASSERT_TRUE(waitFor([&] { return (order = hands.shown<Order>()) != nullptr; }));
    ASSERT_TRUE(driver->typeText(order->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return order->security() && order->valueText(QStringLiteral("可借金额")) != QLatin1String("--"); }));
    ASSERT_TRUE(driver->typeText(order->amountField(), QStringLiteral("5000")));
    order->amountField()->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return !order->valueText(QStringLiteral("质押数量")).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return driver->tap(order->orderButton()); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
    driver->record(QStringLiteral("walk_pledge_finance_confirm"));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    ASSERT_TRUE(driver->pressAlertButton(0));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return hands.shown<Order>() == nullptr; }));
    ASSERT_TRUE(back());
    Order* second = axtest::openFromTradeHome<Order>(hands, "笃行贷", "笃行贷", "融资委托");
    ASSERT_NE(second, nullptr) << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(second->product().id, ax::AxPledgeFinanceProduct::B);
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("期限类型")); }));
    driver->record(QStringLiteral("walk_pledge_finance_b"));
}

// The share-transfer order and the auction bid on the run command's peer: "股转系统" to the
// fixed-price sell, placed and answered, and back; "电子报价交易" to the auction buy order,
// placed and answered.
TEST_F(MainRoad, AShareTransferSellAndAnAuctionBidArePlaced)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    NegotiatedHands hands{driver, [this](const std::function<bool()>& d, int r) { return waitFor(d, r); },
                          [this](const char* a) { return login(a); }};
    auto* sell = axtest::openFromTradeHome<ax::AxNTMarketEntrustPage>(hands, "股转系统", "股转系统", "定价卖出");
    ASSERT_NE(sell, nullptr) << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(qobject_cast<ax::AxTestPage*>(ax::AxViewController::sharedManager().presentedPage())) << "no placeholder";
    ASSERT_TRUE(driver->typeText(sell->codeField(), QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return sell->availableVolume() > 0 && !sell->priceField()->text().isEmpty(); }));
    ASSERT_TRUE(driver->typeText(sell->volumeField(), QStringLiteral("100")));
    sell->volumeField()->resignFirstResponder();
    ASSERT_TRUE(driver->tap(sell->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    driver->record(QStringLiteral("walk_share_transfer_sell_result"));
    ASSERT_TRUE(driver->pressAlertButton(0));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return hands.shown<ax::AxNTMarketEntrustPage>() == nullptr; }));
    ASSERT_TRUE(back());
    auto* bid = axtest::openFromTradeHome<ax::AxBiddingBuyPage>(hands, "电子报价交易", "电子报价交易", "竞价买单");
    ASSERT_NE(bid, nullptr) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(driver->typeText(bid->codeField(), QStringLiteral("880001")));
    ASSERT_TRUE(waitFor([&] { return bid->stepLabel()->text() == QStringLiteral("100.00") && !bid->amountField()->text().isEmpty(); }));
    ASSERT_TRUE(driver->tap(bid->plusButton()));
    ASSERT_TRUE(driver->tap(bid->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托金额:")); }));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    driver->record(QStringLiteral("walk_auction_bid_result"));
}

// The stock-pledge repo on the run command's peer: the trade home's "股票质押回购" to its
// home, a standard product's pledge through the stock chooser, confirmed and summed up,
// then the repayment and my-pledge segments, and back.
TEST_F(MainRoad, AStockPledgeIsPlacedFromTheProductListAndShowsInMyPledge)
{
    launch();
    ASSERT_TRUE(waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }));
    NegotiatedHands hands{driver, [this](const std::function<bool()>& d, int r) { return waitFor(d, r); },
                          [this](const char* a) { return login(a); }};
    auto* home = axtest::openFromTradeHome<ax::AxTradeGpzyMainPage>(hands, "股票质押回购", "股票质押回购");
    ASSERT_NE(home, nullptr) << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(showsText(ax::AxComponentFactory::underConstructionText()));
    // Both answers of the products ("0", then "34") drawn before the finger picks a row.
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("股票质押180天")) && showsText(QStringLiteral("股票质押自定义")); }));
    driver->record(QStringLiteral("walk_pledge_home"));
    ASSERT_TRUE(tapText(QStringLiteral("股票质押180天")));
    ax::AxTradeGpzyPduStandardPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = hands.shown<ax::AxTradeGpzyPduStandardPage>()) && !page->rateLabel()->text().isEmpty(); }));
    ASSERT_TRUE(driver->tap(page->inputButton()));
    ax::AxGpzyCanPledgeStockPage* chooser = nullptr;
    ASSERT_TRUE(waitFor([&] { return (chooser = hands.shown<ax::AxGpzyCanPledgeStockPage>()) && !chooser->baseDataArray().isEmpty(); }));
    // The second row, 000001: its 1000 shares carry the product's start amount, 5000.00.
    axp::TextField* amount = nullptr;
    ASSERT_TRUE(waitFor([&] {
        QList<axp::View*> all = driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("gpzyApplyAmount") && v->window(); });
        std::sort(all.begin(), all.end(),
                  [](axp::View* a, axp::View* b) { return a->convertToWindow(axp::Point()).y() < b->convertToWindow(axp::Point()).y(); });
        amount = all.size() > 1 ? dynamic_cast<axp::TextField*>(all[1]) : nullptr;
        return amount != nullptr;
    }));
    ASSERT_TRUE(driver->tap(amount));
    driver->pressBackspace(amount, 16);
    ASSERT_TRUE(driver->typeText(amount, QStringLiteral("5000")));
    amount->resignFirstResponder();
    driver->record(QStringLiteral("walk_pledge_chooser"));
    // The chooser's own "确定", once the keyboard has gone.
    ASSERT_TRUE(waitFor([&] { return !driver->keyboardShown(); }));
    ASSERT_TRUE(driver->tap(driver->findByName(QStringLiteral("gpzyChooserSubmit"))));
    ASSERT_TRUE(waitFor([&] { return hands.shown<ax::AxTradeGpzyPduStandardPage>() == page && page->predictLabel()->text() == QStringLiteral("4994.50"); }));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("标准产品委托确认")); }));
    ASSERT_TRUE(driver->pressAlertButton(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托发起1笔，成功1笔。")); }))
        << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("walk_pledge_summary"));
    ASSERT_TRUE(driver->pressAlertButton(0));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return hands.shown<ax::AxTradeGpzyMainPage>() == home; }));
    for (const char* title : {"归还", "我的质押"}) {
        axp::Button* segment = nullptr;
        for (axp::Button* b : home->segmentTitleWdgt()->buttons())
            if (axtest::UiDriver::textOf(b) == QString::fromUtf8(title))
                segment = b;
        ASSERT_TRUE(segment && driver->tap(segment)) << title;
        ASSERT_TRUE(waitFor([&] { return home->segmentTitleWdgt()->selectedIndex() >= 0; }));
    }
    // The new contract's amount due is part of the calendar.
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("5160.27")); })) << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("walk_pledge_mine"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return hands.shown<ax::AxTradeGpzyMainPage>() == nullptr; }));
}
