// The product mall walked as a customer walks it, through the client's own wiring (the
// bottom menu's "1-50" item, the component registry of the built bundle, the root
// controller) against the whole peer: the standard mall's tabs, "更多" to the fund list
// paged to its end, a reload that drops an older answer, the sort, a fund's detail page
// and its buy button through the login to the fund purchase page, a closed product, the
// information segment, and the two edition malls. Screenshots "mall_road_*".
#include "platform/NumberText.h"
#include "support/ClientLaunch.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxConfigration.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "info/centre/AxInformationPage.h"
#include "info/messages/AxAfficheView.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkController.h"
#include "peer/AxPeer.h"
#include "peer/assembly/PeerAssembly.h"
#include "peer/otc/ProductServer.h"
#include "platform/Reachability.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "peer/trade/TradeCounter.h"
#include "platform/ui/AlertView.h"
#include "support/TestSandbox.h"
#include "trade/fund/AxFundBuyPages.h"
#include "trade/login/AxTradeLoginPage.h"
#include "trade/otc/mall/AxFundDetailPages.h"
#include "widgets/grid/AxItemViews.h"
#include "trade/otc/mall/AxSuperMarketListPages.h"
#include "trade/otc/mall/AxSupermarketPages.h"
#include "trade/otc/pages/AxOTCSPRPage.h"
#include "trade/session/AxTradeConfigration.h"

#include <gtest/gtest.h>

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

class MallRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        ax::AxNetworkController::resetForTesting();
        sandbox = std::make_unique<axtest::TestSandbox>();
        clock = std::make_unique<axp::ScopedVirtualClock>();
        ax::AxTradeConfigration::resetForTesting();
        axp::Reachability::setFakeStatus(axp::Reachability::ReachableViaWiFi);
        const auto& certs = axpeer::TestCerts::shared();
        ASSERT_TRUE(peer.start(certs.peerConfig()));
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
        ax::AxNetworkController::resetForTesting();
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

    // The run command's settings (every site the peer) and `own`; the home's announcement closed.
    void launch(const QStringList& own = {})
    {
        axtest::launchClient(link, delegate, driver, axtest::peerSiteSettings(peer, servers->startup(), own));
        const auto shown = [] { return ax::AxAfficheView::current() && ax::AxAfficheView::current()->superview(); };
        if (waitFor(shown, 40)) {
            ASSERT_TRUE(tapText(QStringLiteral("关闭")));
            ASSERT_TRUE(waitFor([&] { return !shown(); }));
        }
    }
    bool waitFor(const std::function<bool()>& done, int rounds = 150) { return axtest::waitOnClock(*driver, *clock, done, rounds); }
    ax::AxViewController& root() { return ax::AxViewController::sharedManager(); }
    template <class T>
    T* presented() { return dynamic_cast<T*>(root().presentedPage()); }
    QString screen() const { return driver->visibleTexts().join(QLatin1Char('|')); }

    // The control showing `text` that a finger reaches, tapped.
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
    bool back()
    {
        const auto all = driver->views([](axp::View* v) { return v->objectName() == QLatin1String("top_icon_back"); });
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (driver->tap(*it))
                return true;
        return false;
    }
    // The "更多" of the section `section` of `table`.
    bool tapMore(ax::AxTableViewFour* table, int section)
    {
        driver->settle();
        for (axp::View* v : driver->views([&](axp::View* v) {
                 auto* b = dynamic_cast<axp::Button*>(v);
                 return b && b->currentTitle() == QStringLiteral("更多") && b->tag() == section && v->isDescendantOfView(table);
             }))
            return driver->tap(v);
        return false;
    }
    // Pulls the list's bottom up (or its top down) past the pull view's threshold.
    void pull(ax::AxTableViewFour* table, bool up)
    {
        axp::TableView* t = table->tableView();
        const double end = std::max(0.0, t->contentSize().height() - t->height());
        t->setContentOffset(axp::Point(0, up ? end : 0));
        driver->settle();
        const axp::Point c = t->convertToWindow(axp::Point(t->width() / 2, t->contentOffset().y() + t->height() / 2));
        driver->drag(c, axp::Point(c.x(), c.y() + (up ? -260 : 260)), 12, 300);
        driver->settle();
    }
    // The fund list pages the mall sent (the mall's own previews ask 3 rows).
    QList<axpeer::Request> fundListRequests()
    {
        QList<axpeer::Request> out;
        for (const axpeer::Request& r : peer.requestsFor(115, 720001))
            if (r.value(QStringLiteral("limit")) == QLatin1String("10"))
                out << r;
        return out;
    }
    // The codes the peer's fund list has for a request, in its order, page `start`.
    QStringList peerCodes(const axpeer::Request& asked, int start)
    {
        QStringList codes;
        const QList<axpeer::QueryRow> rows = servers->productServer().listed(QStringLiteral("fund"), asked);
        for (qsizetype i = qsizetype(start - 1) * 10; i < rows.size() && i < qsizetype(start) * 10; ++i)
            codes << rows[i].at(QStringLiteral("prod_code"));
        return codes;
    }
    static QStringList codesOf(ax::AxTableViewFour* table)
    {
        QStringList codes;
        for (ax::AxMarketCardCell* c : table->cellsOf(QString()))
            codes << c->model().fundCode;
        return codes;
    }
    ax::AxFinanceSupermarketPage* openMall()
    {
        if (!driver->tap(driver->findByTag(946)))
            return nullptr;
        waitFor([&] { return presented<ax::AxFinanceSupermarketPage>() != nullptr; });
        return presented<ax::AxFinanceSupermarketPage>();
    }
    // The mall's "投资" tab with both sections answered, then its funds' "更多".
    ax::AxSuperMarketForFundPage* openFundList()
    {
        auto* mall = openMall();
        if (!mall || !tapText(QStringLiteral("投资")))
            return nullptr;
        ax::AxTableViewFour* invest = mall->table(1);
        if (!waitFor([&] { return invest->sectionNames().size() == 2; }))
            return nullptr;
        if (!tapMore(invest, 1))
            return nullptr;
        waitFor([&] {
            auto* p = presented<ax::AxSuperMarketForFundPage>();
            return p && p->rowCount() == 10;
        });
        return presented<ax::AxSuperMarketForFundPage>();
    }
    // The product calendar's "稳健理财3期" (W00003, its minimum 70000), its detail's "申购"
    // through the login to the product order page that found it.
    ax::AxOTCSPRPage* openWealthOrder()
    {
        auto* mall = openMall();
        if (!mall || !tapText(QStringLiteral("产品日历")) ||
            !waitFor([&] { return mall->table(0)->cellsOf(QString()).size() == 10; }) || !tapText(QStringLiteral("稳健理财3期")))
            return nullptr;
        ax::AxFundDetailPageOne* detail = nullptr;
        if (!waitFor([&] { return (detail = presented<ax::AxFundDetailPageOne>()) && !detail->buyButton()->currentTitle().isEmpty(); }) ||
            !driver->tap(detail->buyButton()))
            return nullptr;
        const auto order = [&] { return presented<ax::AxOTCSPRPage>(); };
        if (!waitFor([&] { return presented<ax::AxTradeLoginPage>() || order(); }))
            return nullptr;
        if (presented<ax::AxTradeLoginPage>() && !login(QStringLiteral("1001")))
            return nullptr;
        ax::AxOTCSPRPage* page = nullptr;
        return waitFor([&] { return (page = order()) && !page->records().isEmpty(); }) ? page : nullptr;
    }
    // Presses `title` on the newest alert that has it.
    bool press(const QString& title)
    {
        driver->settle();
        const auto all = driver->alerts();
        for (auto it = all.crbegin(); it != all.crend(); ++it)
            for (int i = 0; i < (*it)->numberOfButtons(); ++i)
                if ((*it)->buttonTitleAtIndex(i) == title) {
                    (*it)->pressButtonAtIndex(i);
                    driver->settle();
                    return true;
                }
        return false;
    }
    // Every alert on screen dismissed by its first button.
    void dismissAlerts()
    {
        for (int guard = 0; guard < 8 && !driver->alerts().isEmpty(); ++guard) {
            driver->alerts().last()->pressButtonAtIndex(0);
            driver->settle();
        }
    }
    // The alerts of the gate and the confirmation accepted, until the outcome's words show.
    bool confirmOrder()
    {
        for (int step = 0; step < 3; ++step) {
            if (!waitFor([&] { return !driver->alerts().isEmpty(); }))
                return false;
            const QString title = driver->alerts().last()->title();
            if (title != QStringLiteral("风险确认") && title != QStringLiteral("交易确认"))
                return true;
            if (!press(QStringLiteral("确定")))
                return false;
            waitFor([&] { return driver->alerts().isEmpty() || driver->alerts().last()->title() != title; });
        }
        return false;
    }
    bool login(const QString& account)
    {
        auto* field = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号")));
        auto* password = dynamic_cast<axp::TextField*>(driver->find(QStringLiteral("请输入账号密码")));
        if (!field || !password)
            return false;
        driver->typeText(field, account);
        driver->typeText(password, QStringLiteral("111111"));
        driver->pressReturn(password);
        return tapText(QStringLiteral("登录"));
    }

    std::unique_ptr<axtest::TestSandbox> sandbox;
    std::unique_ptr<axp::ScopedVirtualClock> clock;
    axpeer::Peer peer;
    std::unique_ptr<axpeer::PeerAssembly> servers;
    ax::AxNetworkStatusLink link;
    std::unique_ptr<ax::AxAppDelegate> delegate;
    std::unique_ptr<axtest::UiDriver> driver;
};

TEST_F(MallRoad, TheInvestmentTabShowsWealthAboveFundsAndTheFundListPagesToItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    auto* mall = openMall();
    ASSERT_TRUE(mall) << screen().toStdString();
    EXPECT_FALSE(driver->visibleTexts().contains(ax::AxComponentFactory::underConstructionText()));
    // The calendar is the first tab: ten products of the calendar.
    ASSERT_TRUE(waitFor([&] { return mall->table(0)->cellsOf(QString()).size() == 10; })) << screen().toStdString();
    driver->record(QStringLiteral("mall_road_01_calendar"));

    ASSERT_TRUE(tapText(QStringLiteral("投资")));
    ax::AxTableViewFour* invest = mall->table(1);
    ASSERT_TRUE(waitFor([&] { return invest->sectionNames().size() == 2; })) << screen().toStdString();
    EXPECT_EQ(invest->sectionNames(), (QStringList{QStringLiteral("理财"), QStringLiteral("基金")}));
    EXPECT_EQ(invest->cellsOf(QStringLiteral("理财")).size(), 3);
    EXPECT_EQ(invest->cellsOf(QStringLiteral("基金")).size(), 3);
    EXPECT_TRUE(driver->visibleTexts().contains(QStringLiteral("甲成长混合")));
    driver->record(QStringLiteral("mall_road_02_invest"));
    // The previews ask the product server plainly, with no account's columns at all.
    const axpeer::Request preview = peer.requestsFor(115, 721001).first();
    EXPECT_EQ(preview.columns, (QStringList{QStringLiteral("start"), QStringLiteral("limit")}));
    EXPECT_EQ(preview.value(QStringLiteral("limit")), QStringLiteral("3"));
    EXPECT_FALSE(preview.tls);

    ASSERT_TRUE(tapMore(invest, 1));
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxSuperMarketForFundPage>();
        return p && p->rowCount() == 10;
    })) << screen().toStdString();
    auto* list = presented<ax::AxSuperMarketForFundPage>();
    EXPECT_EQ(list->title(), QStringLiteral("基金"));
    const axpeer::Request first = fundListRequests().first();
    EXPECT_EQ(first.columns, (QStringList{"prod_type", "order_column", "order_direction", "start", "limit"}));
    EXPECT_EQ(first.value(QStringLiteral("prod_type")), QStringLiteral("3"));
    EXPECT_EQ(first.value(QStringLiteral("order_column")), QStringLiteral("prod_nav"));
    EXPECT_EQ(first.value(QStringLiteral("order_direction")), QStringLiteral("asc"));
    driver->record(QStringLiteral("mall_road_03_fund_list"));

    // 23 equity funds: pages of 10, 10 and 3, then one that answers no rows ends the list.
    pull(list->table(), true);
    ASSERT_TRUE(waitFor([&] { return list->rowCount() == 20; })) << screen().toStdString();
    // A refused page: the server's words, the rows kept, and the next pull asks that page again.
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseOnEvent;
    refuse.errorInfo = QStringLiteral("产品服务繁忙");
    peer.setFunctionFault(115, 720001, refuse);
    pull(list->table(), true);
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); })) << screen().toStdString();
    EXPECT_EQ(driver->alerts().last()->message(), QStringLiteral("产品服务繁忙"));
    ASSERT_TRUE(driver->pressAlertButton(0));
    EXPECT_EQ(list->rowCount(), 20);
    EXPECT_EQ(list->start(), 2);
    waitFor([] { return false; }, 12); // the pull's spinner ends by itself
    pull(list->table(), true);
    ASSERT_TRUE(waitFor([&] { return list->rowCount() == 23; })) << screen().toStdString();
    pull(list->table(), true);
    ASSERT_TRUE(waitFor([&] { return list->listEnded(); }));
    EXPECT_EQ(list->rowCount(), 23);
    EXPECT_FALSE(list->table()->footerView());
    const int asked = int(fundListRequests().size());
    pull(list->table(), true);
    waitFor([] { return false; }, 15);
    EXPECT_EQ(fundListRequests().size(), asked); // nothing more is asked
    QStringList starts;
    for (const axpeer::Request& r : fundListRequests())
        starts << r.value(QStringLiteral("start"));
    EXPECT_EQ(starts, (QStringList{"1", "2", "3", "3", "4"}));
    QStringList all;
    for (int page = 1; page <= 3; ++page)
        all += peerCodes(first, page);
    EXPECT_EQ(codesOf(list->table()), all);
    driver->record(QStringLiteral("mall_road_04_fund_list_end"));
}

// Every card's captions and figures stand inside its body, above its bottom border: on the
// mall's tab (rows of 92) and on the wealth list its "更多" opens (rows of 88, figures fitted
// to their texts).
TEST_F(MallRoad, TheCardsFiguresStandInsideTheirCards)
{
    const auto inside = [](ax::AxTableViewFour* table) {
        QStringList faults;
        QList<ax::AxMarketCardCell*> cells = table->cellsOf(QString());
        for (const QString& section : table->sectionNames())
            cells += table->cellsOf(section);
        for (ax::AxMarketCardCell* c : cells) {
            auto* fund = dynamic_cast<ax::AxFundMarketListItem*>(c);
            if (!fund)
                continue;
            const axp::Rect card = fund->card()->bounds();
            for (axp::Label* l : {fund->sevenPerYearLabel(), fund->profitPerMillionLabel(), fund->riskLabel(),
                                  fund->sevenPerYearHint(), fund->profitPerMillionHint(), fund->riskHint()}) {
                // The text's line, centred in its label (taller than a label lower than it),
                // below the 27-point strip and above the card's one-point border.
                const axp::Rect frame = l->frame();
                const double half = std::max(frame.height(), axp::Font::lineHeight(l->font())) / 2;
                const axp::Rect f(frame.x(), frame.center().y() - half, frame.width(), 2 * half);
                if (f.top() < 27 || f.bottom() > card.height() - 1)
                    faults << QStringLiteral("%1 %2: %3..%4 in a card of %5")
                                  .arg(fund->model().fundCode, l->text())
                                  .arg(f.top())
                                  .arg(f.bottom())
                                  .arg(card.height());
            }
            for (auto [hint, figure] : {std::pair{fund->sevenPerYearHint(), fund->sevenPerYearLabel()},
                                        std::pair{fund->riskHint(), fund->riskLabel()}})
                if (hint->frame().bottom() > figure->frame().top())
                    faults << QStringLiteral("%1: caption %2 over its figure").arg(fund->model().fundCode, hint->text());
        }
        return cells.isEmpty() ? QStringList{QStringLiteral("no cards")} : faults;
    };
    ASSERT_NO_FATAL_FAILURE(launch());
    auto* mall = openMall();
    ASSERT_TRUE(mall) << screen().toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("投资")));
    ax::AxTableViewFour* invest = mall->table(1);
    ASSERT_TRUE(waitFor([&] { return invest->sectionNames().size() == 2; })) << screen().toStdString();
    const QStringList tab = inside(invest);
    EXPECT_TRUE(tab.isEmpty()) << "the investment tab: " << tab.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(tapMore(invest, 0));
    ax::AxSuperMarketListPage* wealth = nullptr;
    ASSERT_TRUE(waitFor([&] {
        wealth = presented<ax::AxSuperMarketListPage>();
        return wealth && !wealth->table()->cellsOf(QString()).isEmpty();
    })) << screen().toStdString();
    const QStringList list = inside(wealth->table());
    EXPECT_TRUE(list.isEmpty()) << "the wealth list: " << list.join(QLatin1Char('\n')).toStdString();
    driver->record(QStringLiteral("mall_road_wealth_cards"));
}

TEST_F(MallRoad, AnAnswerOverTakenByAReloadIsDroppedAndTheSelectedColumnTappedAgainSortsDown)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    auto* list = openFundList();
    ASSERT_TRUE(list) << screen().toStdString();

    // The pull-down's answer comes late; a sort change reloads meanwhile.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.count = 1;
    late.lateMs = 3000;
    peer.setFunctionFault(115, 720001, late);
    pull(list->table(), false);
    ASSERT_TRUE(waitFor([&] { return fundListRequests().size() == 2; }, 20));
    ASSERT_TRUE(tapText(QStringLiteral("累计净值")));
    ASSERT_TRUE(waitFor([&] { return fundListRequests().size() == 3 && list->rowCount() == 10; })) << screen().toStdString();
    const axpeer::Request sorted = fundListRequests().last();
    EXPECT_EQ(sorted.value(QStringLiteral("order_column")), QStringLiteral("prod_nav_total"));
    EXPECT_EQ(sorted.value(QStringLiteral("start")), QStringLiteral("1"));
    // The late answer of the older request arrives and changes nothing.
    waitFor([] { return false; }, 25);
    EXPECT_EQ(list->rowCount(), 10);
    EXPECT_EQ(codesOf(list->table()), peerCodes(sorted, 1));

    // The selected column again: its arrow turns down and page 1 comes sorted down.
    ASSERT_TRUE(tapText(QStringLiteral("累计净值")));
    ASSERT_TRUE(waitFor([&] { return fundListRequests().size() == 4 && list->rowCount() == 10; }));
    const axpeer::Request down = fundListRequests().last();
    EXPECT_EQ(down.value(QStringLiteral("order_direction")), QStringLiteral("desc"));
    EXPECT_EQ(down.value(QStringLiteral("start")), QStringLiteral("1"));
    EXPECT_EQ(codesOf(list->table()), peerCodes(down, 1));
    driver->record(QStringLiteral("mall_road_05_sorted_down"));

    // "货币型" sorts by the seven-day yield, upward, under its own titles.
    ASSERT_TRUE(tapText(QStringLiteral("货币型")));
    ASSERT_TRUE(waitFor([&] { return fundListRequests().size() == 5 && list->rowCount() == 5; })) << screen().toStdString();
    EXPECT_EQ(codesOf(list->table()), peerCodes(fundListRequests().last(), 1));
    EXPECT_EQ(fundListRequests().last().value(QStringLiteral("prod_type")), QStringLiteral("5"));
    EXPECT_EQ(fundListRequests().last().value(QStringLiteral("order_column")), QStringLiteral("prod_year_yield_rate"));
    EXPECT_EQ(fundListRequests().last().value(QStringLiteral("order_direction")), QStringLiteral("asc"));
    EXPECT_EQ(list->table()->topBar()->itemTitles(), (QStringList{"七日年化", "万份收益", "风险等级"}));
    driver->record(QStringLiteral("mall_road_06_money_funds"));
}

TEST_F(MallRoad, AFundOpensItsDetailAndItsBuyButtonLeadsThroughTheLoginToThePurchasePage)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    auto* mall = openMall();
    ASSERT_TRUE(mall);
    ASSERT_TRUE(tapText(QStringLiteral("投资")));
    ASSERT_TRUE(waitFor([&] { return mall->table(1)->sectionNames().size() == 2; }));
    ASSERT_TRUE(tapText(QStringLiteral("甲成长混合")));
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxFundDetailPageTwo>();
        return p && !p->buyButton()->currentTitle().isEmpty();
    })) << screen().toStdString();
    auto* detail = presented<ax::AxFundDetailPageTwo>();
    // The row's model came whole (names and kind as the list had them).
    EXPECT_EQ(detail->dataModel().productName, QStringLiteral("甲成长混合"));
    EXPECT_EQ(detail->dataModel().kindPage, QStringLiteral("tz_jj"));
    EXPECT_EQ(detail->brief()->leftTwo->text(), QStringLiteral("单位净值"));
    EXPECT_EQ(detail->brief()->leftThree->text(), QStringLiteral("1.2345"));
    EXPECT_EQ(detail->brief()->rightOne->text(), QStringLiteral("中风险"));
    EXPECT_EQ(detail->titleView()->nameLabel()->text(), QStringLiteral("甲成长混合证券投资基金"));
    EXPECT_EQ(detail->buyButton()->currentTitle(), QStringLiteral("申购"));
    EXPECT_TRUE(detail->buyButton()->isEnabled());
    EXPECT_TRUE(driver->visibleTexts().contains(QStringLiteral("基金规模")));
    EXPECT_TRUE(driver->visibleTexts().contains(QStringLiteral("12.00亿")));
    ASSERT_EQ(detail->itemViews().size(), 1);
    driver->record(QStringLiteral("mall_road_07_fund_detail"));

    ASSERT_TRUE(driver->tap(detail->buyButton()));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxTradeLoginPage>() || presented<ax::AxPurchasePage>(); }));
    if (presented<ax::AxTradeLoginPage>())
        ASSERT_TRUE(login(QStringLiteral("1001")));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxPurchasePage>() != nullptr; })) << screen().toStdString();
    auto* purchase = presented<ax::AxPurchasePage>();
    EXPECT_EQ(purchase->codeField()->text(), QStringLiteral("000001"));
    driver->record(QStringLiteral("mall_road_08_purchase"));

    // Back on the detail page: shown again, it asks again and refills its one text block.
    const qsizetype asked = peer.requestsFor(115, 720003).size();
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxFundDetailPageTwo>() == detail && peer.requestsFor(115, 720003).size() > asked; }))
        << screen().toStdString();
    waitFor([] { return false; }, 5);
    EXPECT_EQ(detail->itemViews().size(), 1);
    // Back to the mall: the bottom item shows the mall kept as it was.
    for (int i = 0; i < 4 && !driver->tap(driver->findByTag(946)); ++i) {
        ASSERT_TRUE(back()) << screen().toStdString();
        waitFor([] { return false; }, 5);
    }
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxFinanceSupermarketPage>() == mall; })) << screen().toStdString();
    EXPECT_EQ(mall->table(1)->sectionNames(), (QStringList{QStringLiteral("理财"), QStringLiteral("基金")}));

    // A calendar product in its closed period shows its status on a disabled button.
    ASSERT_TRUE(tapText(QStringLiteral("产品日历")));
    ASSERT_TRUE(waitFor([&] { return mall->table(0)->cellsOf(QString()).size() == 10; }));
    ASSERT_TRUE(tapText(QStringLiteral("稳健理财4期")));
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxFundDetailPageOne>();
        return p && !p->buyButton()->currentTitle().isEmpty();
    })) << screen().toStdString();
    auto* closed = presented<ax::AxFundDetailPageOne>();
    EXPECT_EQ(closed->buyButton()->currentTitle(), QStringLiteral("封闭期"));
    EXPECT_FALSE(closed->buyButton()->isEnabled());
    driver->record(QStringLiteral("mall_road_09_closed_product"));
    driver->tap(closed->buyButton());
    waitFor([] { return false; }, 5);
    EXPECT_EQ(presented<ax::AxFundDetailPageOne>(), closed);
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxFinanceSupermarketPage>() == mall; }));
}

// A wealth-management product of the mall is ordered on the securities-product page, which
// finds it on the counter: the fund counter does not know it.
TEST_F(MallRoad, AWealthProductsBuyButtonLeadsToTheProductOrderPageThatFindsIt)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    auto* mall = openMall();
    ASSERT_TRUE(mall);
    ASSERT_TRUE(tapText(QStringLiteral("产品日历")));
    ASSERT_TRUE(waitFor([&] { return mall->table(0)->cellsOf(QString()).size() == 10; }));
    ASSERT_TRUE(tapText(QStringLiteral("稳健理财3期")));
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxFundDetailPageOne>();
        return p && !p->buyButton()->currentTitle().isEmpty();
    })) << screen().toStdString();
    auto* detail = presented<ax::AxFundDetailPageOne>();
    EXPECT_EQ(detail->dataModel().fundCode, QStringLiteral("W00003"));
    ASSERT_TRUE(detail->brief());
    const QString term = detail->brief()->rightOne->text();
    EXPECT_EQ(term, QStringLiteral("限期90天"));
    ASSERT_EQ(detail->buyButton()->currentTitle(), QStringLiteral("申购"));
    ASSERT_TRUE(driver->tap(detail->buyButton()));
    const auto order = [&] { return presented<ax::AxOTCSPRPage>(); };
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxTradeLoginPage>() || order() || presented<ax::AxPurchasePage>(); }));
    if (presented<ax::AxTradeLoginPage>())
        ASSERT_TRUE(login(QStringLiteral("1001")));
    ASSERT_TRUE(waitFor([&] { return order() || presented<ax::AxPurchasePage>(); })) << screen().toStdString();
    ASSERT_FALSE(presented<ax::AxPurchasePage>()) << "a wealth product handed to the fund purchase page";
    ax::AxOTCSPRPage* page = order();
    EXPECT_EQ(page->targetName(), QStringLiteral("OTCStockProductPurchasePage"));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("W00003"));
    ASSERT_TRUE(waitFor([&] { return !page->records().isEmpty(); })) << screen().toStdString();
    EXPECT_EQ(page->records().first().productCodeStr, QStringLiteral("W00003"));
    EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("稳健理财3期"));
    EXPECT_FALSE(screen().contains(QStringLiteral("此产品代码没找到"))) << screen().toStdString();
    // The figures the mall showed for it (its minimum 70000, its yield 4.00 %), not another product's.
    ASSERT_TRUE(page->startMoneyLabel());
    // Money reads as on the mall (two decimals), not as the counter sent it ("70000").
    EXPECT_EQ(page->startMoneyLabel()->text(), QStringLiteral("70000.00"));
    EXPECT_EQ(page->yieldLabel()->text(), QStringLiteral("4.000%"));
    // It ends when its term says: 90 days after its offer closes (20261231), not on the day
    // of another product.
    ASSERT_TRUE(page->expireLabel());
    EXPECT_EQ(page->expireLabel()->text(), QStringLiteral("20270331")) << term.toStdString();
    driver->record(QStringLiteral("mall_road_wealth_order"));
}

// More than the available money is never bought: the form says so before any confirmation,
// and the counter, when the money went under a form that still showed more, refuses the
// order and moves nothing.
TEST_F(MallRoad, APurchaseAboveTheAvailableMoneyIsStoppedByTheFormAndRefusedByTheCounter)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    axpeer::TradeCounter& trade = servers->trade();
    trade.setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("100000.00"), QStringLiteral("100000.00"),
                     QStringLiteral("100000.00"), QStringLiteral("0.00"));
    ax::AxOTCSPRPage* page = openWealthOrder();
    ASSERT_TRUE(page) << screen().toStdString();
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("100000.00"); }))
        << page->availableLabel()->text().toStdString();
    const auto enable = [&] { return trade.capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->enable; };
    const auto purchases = [&] {
        int n = 0;
        for (const axpeer::QueryRow& o : servers->desks().otcBook->orders)
            n += o.count(QStringLiteral("prod_code")) && o.at(QStringLiteral("prod_code")) == QLatin1String("W00003");
        return n;
    };
    // The money goes elsewhere while the form still shows 100000.00.
    trade.setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("11480.00"), QStringLiteral("11480.00"),
                     QStringLiteral("11480.00"), QStringLiteral("0.00"));
    page->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("80000")));
    page->amountField()->resignFirstResponder();
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(confirmOrder()) << screen().toStdString();
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty() && driver->alerts().last()->message().contains(QStringLiteral("可用资金不足")); }))
        << (driver->alerts().isEmpty() ? std::string() : driver->alerts().last()->message().toStdString());
    EXPECT_FALSE(driver->alerts().last()->message().contains(QStringLiteral("委托成功")));
    EXPECT_EQ(enable(), QStringLiteral("11480.00")) << "the refused order moved money";
    EXPECT_EQ(purchases(), 0);
    driver->record(QStringLiteral("mall_road_purchase_refused"));
    dismissAlerts();
    ASSERT_TRUE(waitFor([&] { return driver->alerts().isEmpty(); }));

    // The form, which asked the money again, says so itself now: no confirmation, nothing sent.
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("11480.00"); }))
        << page->availableLabel()->text().toStdString();
    ASSERT_EQ(page->amountField()->text(), QStringLiteral("80000")) << "a refused order keeps the form";
    const qsizetype sent = peer.requestsFor(103, 10412).size();
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_EQ(driver->alerts().last()->message(), QStringLiteral("申购金额超过可用资金！"));
    driver->record(QStringLiteral("mall_road_purchase_above_funds"));
    dismissAlerts();
    waitFor([] { return false; }, 10);
    EXPECT_EQ(peer.requestsFor(103, 10412).size(), sent);
    EXPECT_FALSE(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr));
    EXPECT_EQ(enable(), QStringLiteral("11480.00"));
}

// A financing product's detail has no button of its own: its text says where and how the
// customer applies.
TEST_F(MallRoad, AFinancingProductsDetailSaysHowToApply)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    auto* mall = openMall();
    ASSERT_TRUE(mall);
    ASSERT_TRUE(tapText(QStringLiteral("融资")));
    ASSERT_TRUE(waitFor([&] { return !mall->table(2)->cellsOf(QString()).isEmpty(); }));
    ASSERT_TRUE(tapText(QStringLiteral("融资宝1号")));
    ax::AxFundDetailPageThree* detail = nullptr;
    const auto block = [&](const QString& title) -> QString {
        for (ax::AxItemView* v : detail->itemViews())
            if (v->getTitle() == title)
                return v->valueText()->text();
        return QString();
    };
    ASSERT_TRUE(waitFor([&] { return (detail = presented<ax::AxFundDetailPageThree>()) && !block(QStringLiteral("基本信息")).isEmpty(); }))
        << screen().toStdString();
    EXPECT_EQ(detail->title(), QStringLiteral("融资宝1号"));
    EXPECT_TRUE(block(QStringLiteral("基本信息")).contains(QStringLiteral("申请方式：登录交易后进入“股票质押回购”")))
        << block(QStringLiteral("基本信息")).toStdString();
    driver->record(QStringLiteral("mall_road_financing_detail"));
}

TEST_F(MallRoad, TheTitleSegmentSwitchesToTheInformationPageAndBack)
{
    ASSERT_NO_FATAL_FAILURE(launch());
    auto* mall = openMall();
    ASSERT_TRUE(mall);
    ASSERT_TRUE(tapText(QStringLiteral("资讯中心"))) << screen().toStdString();
    const auto information = [&] {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxInformationPage*>(v) != nullptr; }))
            if (v->isDescendantOfView(mall))
                return true;
        return false;
    };
    ASSERT_TRUE(waitFor(information)) << screen().toStdString();
    driver->record(QStringLiteral("mall_road_10_information"));
    ASSERT_TRUE(tapText(QStringLiteral("理财产品")));
    ASSERT_TRUE(waitFor([&] { return !information(); }));
    EXPECT_TRUE(tapText(QStringLiteral("投资")));
}

// Modes 2 and 3 of the same bottom-menu item open their own malls.
TEST_F(MallRoad, TheModeTwoMallListsItsSectionsAndItsBankListHandsAProductToItsOrderPage)
{
    ASSERT_NO_FATAL_FAILURE(launch({QStringLiteral("products_mall_mode=2")}));
    ASSERT_TRUE(driver->tap(driver->findByTag(947)));
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxSupermarketPageForGAVQ>();
        return p && p->table(0)->sectionNames().size() == 2 && p->table(1)->sectionNames().size() == 1;
    })) << screen().toStdString();
    auto* gavq = presented<ax::AxSupermarketPageForGAVQ>();
    EXPECT_EQ(gavq->table(0)->sectionNames(), (QStringList{QStringLiteral("资管"), QStringLiteral("基金")}));
    // Without "1-21-21-4" the service products stay out.
    EXPECT_EQ(gavq->table(1)->sectionNames(), QStringList{QStringLiteral("银行理财")});
    // Mode 2: a net-value wealth product's third column is its yearly yield.
    const ax::AxFundMarketListItemModel w = gavq->table(0)->cellsOf(QStringLiteral("资管")).first()->model();
    EXPECT_EQ(w.riskHint, QStringLiteral("年收益率"));
    const axpeer::Request wealth = peer.requestsFor(115, 721001).last();
    EXPECT_EQ(wealth.value(QStringLiteral("order_column")), QStringLiteral("sort"));
    // The stamp on the product server's plain link is the client number alone.
    EXPECT_FALSE(wealth.columns.contains(QStringLiteral("password")));
    EXPECT_FALSE(wealth.tls);
    driver->record(QStringLiteral("mall_road_11_mode2"));

    // "资管"'s "更多": the wealth list, in mode 2 without a sort bar and sorted by "sort".
    ASSERT_TRUE(tapMore(gavq->table(0), 0));
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxSuperMarketForMoneyPage>();
        return p && p->rowCount() == 10;
    })) << screen().toStdString();
    auto* money = presented<ax::AxSuperMarketForMoneyPage>();
    EXPECT_TRUE(money->table()->topBar()->isHidden());
    // A product's minimum reads alike on the mall and on its list, in money as its detail
    // shows it.
    int compared = 0;
    for (ax::AxMarketCardCell* onMall : gavq->table(0)->cellsOf(QStringLiteral("资管")))
        for (ax::AxMarketCardCell* listed : money->table()->cellsOf(QString()))
            if (listed->model().fundCode == onMall->model().fundCode &&
                onMall->model().profitPerMillionTitle == QStringLiteral("起购金额")) {
                ++compared;
                EXPECT_EQ(listed->model().profitPerMillion, onMall->model().profitPerMillion) << onMall->model().fundCode.toStdString();
                EXPECT_FALSE(listed->model().profitPerMillion.contains(QStringLiteral("万")));
            }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(peer.requestsFor(115, 721001).last().value(QStringLiteral("order_column")), QStringLiteral("sort"));
    EXPECT_EQ(peer.requestsFor(115, 721001).last().value(QStringLiteral("limit")), QStringLiteral("10"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxSupermarketPageForGAVQ>() == gavq; }));

    // The bank products: their list sorts by the expected yield and shows the minimum in
    // amount units; a product opens the multi-finance page, whose buy button hands it on.
    ASSERT_TRUE(tapText(QStringLiteral("多金融")));
    // (Shown again, the mall reloads both tabs; the tab slides in.)
    ASSERT_TRUE(waitFor([&] { return gavq->table(1)->sectionNames().size() == 1 && tapMore(gavq->table(1), 0); }))
        << screen().toStdString();
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxSuperMarketForMltFinancePage>();
        return p && p->rowCount() == 6;
    })) << screen().toStdString();
    auto* banks = presented<ax::AxSuperMarketForMltFinancePage>();
    const axpeer::Request bankList = peer.requestsFor(115, 729001).last();
    EXPECT_EQ(bankList.columns, (QStringList{"order_column", "order_direction", "start", "limit", "prod_kind"}));
    EXPECT_EQ(bankList.value(QStringLiteral("prod_kind")), QStringLiteral("'6'"));
    EXPECT_EQ(bankList.value(QStringLiteral("order_column")), QStringLiteral("prod_year_yield_rate"));
    EXPECT_EQ(banks->table()->cellsOf(QString()).first()->model().profitPerMillion, QStringLiteral("5.00万"));
    driver->record(QStringLiteral("mall_road_12_bank_list"));
    ASSERT_TRUE(tapText(QStringLiteral("银行理财2号")));
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxFundDetailMltFinancePage>();
        return p && p->content()->rows().size() == 6;
    })) << screen().toStdString();
    auto* bank = presented<ax::AxFundDetailMltFinancePage>();
    EXPECT_EQ(bank->productKind(), 0);
    EXPECT_EQ(bank->content()->rows().at(0), (QPair<QString, QString>{QStringLiteral("预期收益"), QStringLiteral("4.150%")}));
    EXPECT_EQ(bank->content()->rows().at(2), (QPair<QString, QString>{QStringLiteral("产品期限"), QStringLiteral("限期90天")}));
    EXPECT_EQ(bank->content()->rows().at(3), (QPair<QString, QString>{QStringLiteral("起购金额"), QStringLiteral("50000.00")}));
    EXPECT_EQ(bank->buyButton()->currentTitle(), QStringLiteral("申购"));
    driver->record(QStringLiteral("mall_road_13_bank_detail"));
    ASSERT_TRUE(driver->tap(bank->buyButton()));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxTradeLoginPage>() != nullptr; })) << screen().toStdString();
}

TEST_F(MallRoad, TheModeThreeMallIsTheEquityFundList)
{
    ASSERT_NO_FATAL_FAILURE(launch({QStringLiteral("products_mall_mode=3")}));
    ASSERT_TRUE(driver->tap(driver->findByTag(949)));
    ASSERT_TRUE(waitFor([&] {
        auto* p = presented<ax::AxSuperMarketPageForPAVT>();
        return p && p->rowCount() == 10;
    })) << screen().toStdString();
    EXPECT_EQ(fundListRequests().last().value(QStringLiteral("prod_type")), QStringLiteral("3"));
    driver->record(QStringLiteral("mall_road_14_mode3"));
}

} // namespace
