// The stand-alone pages: the futures quote grid, the K-line page's period tabs (a tab
// tapped before the field answer keeps it) and older pages, the trend page's re-request
// after pushes that do not fit, and the shell's menu.
#include "support/PageDisplay.h"
#include "support/StockFixture.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/framework/AxShellServices.h"
#include "MainFrame/framework/AxViewPage.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/shell/AxShellHooks.h"
#include "MainFrame/shell/AxViewController.h"
#include "config/AxMessage.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Render.h"
#include "platform/ui/Window.h"
#include "quote/chart/AxKlineViews.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "quote/stock/standalone/AxStandalonePages.h"
#include "uidriver/UiDriver.h"

#include <QtEndian>

using namespace ax;
using namespace stocktest;

namespace {

const AxCodeInfo kIf(QStringLiteral("IF2406"), 0x4501);

QVariantMap params(const AxCodeInfo& c)
{
    return {{QStringLiteral("basicInfo"), QVariantMap{{QStringLiteral("code"), c.getCode()}, {QStringLiteral("codeType"), c.getCodeType()}}}};
}

struct KlineAsk {
    int begin = -1, day = -1, period = -1;
};

// Points of a picture that are neither white nor transparent: what a view has drawn.
int inkOf(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.alpha() > 128 && (c.red() < 235 || c.green() < 235 || c.blue() < 235);
        }
    return n;
}

struct StandaloneTest : StockFixture {
    // Names registered here must not shadow the stubs other tests register.
    void TearDown() override
    {
        AxComponentFactory::sharedManager().resetForTesting();
        StockFixture::TearDown();
    }
    KlineAsk lastKlineAsk()
    {
        const auto r = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::KLine);
        KlineAsk k;
        if (r.isEmpty() || !r.back().body || r.back().body->size() < 40)
            return k;
        const char* b = r.back().body->constData() + 20;
        k.begin = qFromLittleEndian<std::int32_t>(b + 4);
        k.day = qFromLittleEndian<std::int16_t>(b + 8);
        k.period = qFromLittleEndian<std::uint16_t>(b + 10);
        return k;
    }
};

} // namespace

TEST(QuotePageGrid, BidAskRatioDifferenceAndOpenInterestChange)
{
    axp::ScopedVirtualClock clock;
    AxQuotePage page(axp::Rect(0, 0, 320, 548));
    page.setBasicInfo(AxStockBasicInfo::initWithCode(kIf.getCode(), kIf.getCodeType()));
    page.basicInfo()->setPreviousPrice(3600000);
    page.basicInfo()->setZuoshouPrice(3600000);
    struct Case {
        std::int64_t buy, sell;
        const char* ratio;
        const char* diff;
        QColor colour;
    } cases[] = {{300, 100, "50.00%", "200", page.riseColor}, {100, 300, "50.00%", "200", page.fallColor},
                 {100, 100, "0.00%", "0", page.stableColor}, {0, 0, "--", "--", page.stableColor}};
    for (const Case& c : cases) {
        AxFuturesRealtimeData r;
        r.values().set(AxSlot::BuyCount1, c.buy);
        r.values().set(AxSlot::SellCount1, c.sell);
        r.values().set(AxSlot::OpenInterest, 5000);
        r.values().set(AxSlot::PreOpenInterest, 5200);
        r.values().set(AxSlot::MinPrice, 0);
        page.updateWithRealtimeData(&r, nullptr);
        const int ratio = AxQuotePage::rowTitles().indexOf(QStringLiteral("委比"));
        EXPECT_EQ(page.valueLabel(ratio)->text(), QString::fromLatin1(c.ratio)) << c.buy << "/" << c.sell;
        EXPECT_EQ(page.valueLabel(ratio)->textColor(), c.colour) << c.buy << "/" << c.sell;
        EXPECT_EQ(page.valueLabel(ratio + 1)->text(), QString::fromLatin1(c.diff));
        EXPECT_EQ(page.valueLabel(ratio + 1)->textColor(), c.colour);
        EXPECT_EQ(page.valueLabel(3)->text(), QStringLiteral("200")); // 日增
        EXPECT_EQ(page.valueLabel(3)->textColor(), page.fallColor);
    }
    // A record that is not a futures record leaves the grid as it was.
    AxStockRealtimeData stock;
    page.updateWithRealtimeData(&stock, nullptr);
    EXPECT_EQ(page.valueLabel(16)->text(), QStringLiteral("--"));
}

TEST_F(StandaloneTest, QuotePageFillsFromTheRealtimeAnswerAndPushes)
{
    std::unique_ptr<AxQuotePage> page(AxQuotePage::createPage(params(kIf)));
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return !page->valueLabel(4)->text().isEmpty(); }));
    EXPECT_EQ(page->title(), QStringLiteral("报价"));
    ASSERT_TRUE(pump([&] { return page->infoBar()->newPrice() > 0; }));
    page->componentDidDisappear();
}

TEST_F(StandaloneTest, KlinePageAsksThePeriodOfItsTabAndOlderPagesOnlyAfterFullPages)
{
    std::unique_ptr<AxKlinePage> page(AxKlinePage::createPage(params(kPf)));
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0; }));
    EXPECT_EQ(lastKlineAsk().period, 16);
    const int tab = AxKlinePage::periodTitles().indexOf(QStringLiteral("60分"));
    page->switchPeriodToIndex(tab);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::KLine) == 2; }));
    const KlineAsk k = lastKlineAsk();
    EXPECT_EQ(k.period, 96);
    EXPECT_EQ(k.day, 90);
    EXPECT_EQ(k.begin, 0);
    page->switchPeriodToIndex(7); // no such tab
    page->switchPeriodToIndex(-1);
    EXPECT_EQ(page->klinePeriod(), 96);

    page->switchPeriodToIndex(0);
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() >= 90; }));
    const int held = static_cast<int>(page->klineDataPack().pointNum());
    const int asked = count(AxQuoteReqType::KLine);
    page->requestHistoryData();
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::KLine) == asked + 1; }));
    EXPECT_EQ(lastKlineAsk().begin, held);
}

TEST_F(StandaloneTest, TrendPageAsksAgainForAPushThatDoesNotFitOnlyAfterThirtySeconds)
{
    std::unique_ptr<AxTrendPage> page(AxTrendPage::createPage(params(kPf)));
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return page->trendDataPack().pointNum() > 0; }));
    subscribe();
    ASSERT_EQ(count(AxQuoteReqType::Trend), 1);
    // Within 30 s a push that does not fit (the market moved on five minutes) is dropped.
    market->step(1, 5);
    pump(nullptr, 200);
    EXPECT_EQ(count(AxQuoteReqType::Trend), 1);
    // 40 s later: one new request for two such pushes 10 s apart.
    vclock.clock.advance(40000);
    market->step(1, 5);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Trend) == 2; }));
    vclock.clock.advance(10000);
    market->step(1, 5);
    pump(nullptr, 200);
    EXPECT_EQ(count(AxQuoteReqType::Trend), 2);
}

TEST_F(StandaloneTest, ShellMenuOpensItsPagesAndDropsUnknownIds)
{
    std::unique_ptr<AxKlinePage> page(AxKlinePage::createPage(params(kPf)));
    const AxMenuItemList& items = page->menuItems();
    ASSERT_EQ(items.size(), 9); // "证券市场" only with its requirement
    EXPECT_EQ(items.front()->title(), QStringLiteral("分时"));
    EXPECT_EQ(items.back()->title(), QStringLiteral("首页"));
    EXPECT_EQ(items.back()->menuID(), 4115u);
    EXPECT_EQ(page->menuBarClickedWithMenuID(4200), nullptr);
}

TEST_F(StandaloneTest, RegisteredNamesMakeTheirPages)
{
    auto& f = AxComponentFactory::sharedManager();
    f.registerComponent(QStringLiteral("klinepage"), QStringLiteral("AxKlinePage"), QStringLiteral("createPage:"));
    f.registerComponent(QStringLiteral("quotepage"), QStringLiteral("AxQuotePage"), QStringLiteral("createPage:"));
    std::unique_ptr<QObject> k(f.createComponent(QStringLiteral("klinepage"), params(kPf)));
    std::unique_ptr<QObject> q(f.createComponent(QStringLiteral("quotepage"), params(kIf)));
    ASSERT_TRUE(qobject_cast<AxKlinePage*>(k.get()));
    ASSERT_TRUE(qobject_cast<AxQuotePage*>(q.get()));
    EXPECT_EQ(qobject_cast<AxQuotePage*>(q.get())->basicInfo()->code(), QStringLiteral("IF2406"));

    // The sample pages: the continuous contract of the current month, a Shanghai stock.
    f.registerComponent(QStringLiteral("quotetest"), QStringLiteral("AxQuotePage"), QStringLiteral("createTestPage:"));
    f.registerComponent(QStringLiteral("klinetest"), QStringLiteral("AxKlinePage"), QStringLiteral("createTestPage:"));
    f.registerComponent(QStringLiteral("trendtest"), QStringLiteral("AxTrendPage"), QStringLiteral("createTestPage:"));
    std::unique_ptr<QObject> qt(f.createComponent(QStringLiteral("quotetest"), QVariant()));
    std::unique_ptr<QObject> kt(f.createComponent(QStringLiteral("klinetest"), QVariant()));
    std::unique_ptr<QObject> tt(f.createComponent(QStringLiteral("trendtest"), QVariant()));
    auto* quote = qobject_cast<AxQuotePage*>(qt.get());
    ASSERT_TRUE(quote && quote->basicInfo());
    EXPECT_EQ(quote->basicInfo()->code(), QStringLiteral("IF0001"));
    EXPECT_EQ(quote->basicInfo()->name(), QStringLiteral("当月连续"));
    EXPECT_EQ(quote->basicInfo()->type(), 0x4000);
    auto* kline = qobject_cast<AxKlinePage*>(kt.get());
    ASSERT_TRUE(kline && kline->basicInfo());
    EXPECT_EQ(kline->basicInfo()->code(), QStringLiteral("600000"));
    auto* trend = qobject_cast<AxTrendPage*>(tt.get());
    ASSERT_TRUE(trend && trend->basicInfo());
    EXPECT_EQ(trend->basicInfo()->code(), QStringLiteral("600000"));
}

#include "quote/stock/AxNewCompositePage.h"

namespace {
struct FakeSelfStocks : AxSelfStockService {
    bool isMyStockContainCode(const QString& c, int) override { return held.contains(c); }
    bool addMyStockWithCode(const QString& c, int) override
    {
        if (!accept)
            return false;
        held << c;
        return true;
    }
    bool delMyStockWithCode(const QString& c, int) override { return accept && held.removeAll(c) > 0; }
    QStringList held;
    bool accept = false;
};
} // namespace

TEST(SelfStockToggle, BannersTellTheListsRealAnswer)
{
    axp::ScopedVirtualClock clock;
    // The root controller's banner is shown below: the root goes with the test, not at exit.
    struct RootGone {
        ~RootGone() { AxViewController::resetForTesting(); }
    } rootGone;
    FakeSelfStocks list;
    AxSelfStockService::install(&list);
    QStringList banners;
    AxStockInfoBar::setNotifier([&](const QString& t) { banners << t; });
    AxKlinePage page(axp::Rect(0, 0, 320, 548));
    auto b = AxStockBasicInfo::initWithCode(QStringLiteral("600000"), 0x1101);
    b->setName(QStringLiteral("鹏丰银行"));
    page.setBasicInfo(b);
    const std::uint64_t toggle = page.menuItems()[2]->menuID();
    page.menuBarClickedWithMenuID(toggle);
    EXPECT_EQ(banners.back(), QStringLiteral("鹏丰银行 添加失败"));
    EXPECT_EQ(page.menuItems()[2]->title(), QStringLiteral("添加"));
    list.accept = true;
    page.menuBarClickedWithMenuID(toggle);
    EXPECT_EQ(banners.back(), QStringLiteral("鹏丰银行 添加成功"));
    EXPECT_EQ(page.menuItems()[2]->title(), QStringLiteral("删除"));
    EXPECT_TRUE(page.infoBar()->inMyStock());
    // The bar's own toggle: removal.
    page.infoBar()->mystockBtnPress();
    EXPECT_EQ(banners.back(), QStringLiteral("鹏丰银行 删除成功"));
    EXPECT_FALSE(page.infoBar()->inMyStock());
    list.accept = false;
    page.infoBar()->mystockBtnPress();
    EXPECT_EQ(banners.back(), QStringLiteral("鹏丰银行 添加失败"));
    EXPECT_TRUE(axp::AlertView::visibleAlerts().isEmpty()) << "the K-line page tells only by the banner";
    // While the root's banner still moves the bar's toggle does nothing.
    list.accept = true;
    AxViewController::sharedManager().displayNotification(QStringLiteral("正在显示"));
    ASSERT_TRUE(AxViewController::sharedManager().isNotificationAnimating());
    const int told = int(banners.size());
    page.infoBar()->mystockBtnPress();
    EXPECT_FALSE(page.infoBar()->inMyStock());
    EXPECT_EQ(int(banners.size()), told);
    clock.clock.advance(2000);
    axtest::pumpEvents([] { return !AxViewController::sharedManager().isNotificationAnimating(); }, 2000);
    list.accept = false;

    // The quote page also tells a removal in a toast titled "提示".
    axp::Window window;
    window.makeKeyAndVisible();
    AxQuotePage quote(axp::Rect(0, 0, 320, 548));
    auto contract = AxStockBasicInfo::initWithCode(QStringLiteral("IF2406"), 0x4501);
    contract->setName(QStringLiteral("沪深主连"));
    quote.setBasicInfo(contract);
    list.accept = true;
    const std::uint64_t quoteToggle = quote.menuItems()[2]->menuID();
    quote.menuBarClickedWithMenuID(quoteToggle);
    EXPECT_EQ(banners.back(), QStringLiteral("沪深主连 添加成功"));
    EXPECT_TRUE(axp::AlertView::visibleAlerts().isEmpty());
    quote.menuBarClickedWithMenuID(quoteToggle);
    EXPECT_EQ(banners.back(), QStringLiteral("沪深主连 删除成功"));
    const QList<axp::AlertView*> shown = axp::AlertView::visibleAlerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.front()->title(), QStringLiteral("提示"));
    EXPECT_EQ(shown.front()->message(), QStringLiteral("沪深主连 删除成功"));
    clock.clock.advance(700);
    axtest::pumpEvents(nullptr, 20);
    AxStockInfoBar::setNotifier(nullptr);
    AxSelfStockService::install(nullptr);
}

namespace {
struct StandaloneScreenTest : StandaloneTest {
    void SetUp() override
    {
        StandaloneTest::SetUp();
        window.makeKeyAndVisible();
    }
    template <class Page>
    void show(Page* page)
    {
        page->setFrame(axp::Rect(0, 64, 320, 504));
        window.addSubview(page);
        axtest::displayLikeTheRoot(page);
    }
    axp::Point inWindow(axp::View* v, double x, double y) const { return v->convertPointToView(axp::Point(x, y), nullptr); }
    axp::Window window;
    axtest::UiDriver ui{&window};
};
} // namespace

TEST_F(StandaloneScreenTest, KlinePageDrawsItsBarsUnderTabsAndShowsTheFocusedBarOverThem)
{
    std::unique_ptr<AxKlinePage> page(AxKlinePage::createPage(params(kPf)));
    show(page.get());
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0 && page->infoBar()->newPrice() > 0; }));
    ui.settle();
    EXPECT_EQ(page->klineView()->klineDataPack().get(), &page->klineDataPack());
    EXPECT_GT(inkOf(axp::renderToImage(page->klineView(), 1)), 2000) << "bars on the chart";

    // The price on its button reads white on the status colour.
    axp::Button* price = page->infoBar()->priceButton();
    const QImage bar = axp::renderToImage(price, 1);
    const QColor fill = bar.pixelColor(3, int(bar.height() / 2));
    EXPECT_EQ(price->titleColorForState(axp::ControlStateNormal), QColor(Qt::white));
    EXPECT_LT(std::min({fill.red(), fill.green(), fill.blue()}), 200) << "the button is not white";

    // A tab asks for its period.
    ASSERT_TRUE(ui.tap(page->tabbar()->objectArray().at(AxKlinePage::periodTitles().indexOf(QStringLiteral("60分")))));
    ASSERT_TRUE(pump([&] { return lastKlineAsk().period == 96; }));
    EXPECT_EQ(page->tabbar()->focusIndex(), 6);
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0; }));
    EXPECT_EQ(page->klineView()->klineDataPack().get(), &page->klineDataPack());

    // A long press focuses a bar: its values cover the tabs until a double tap.
    EXPECT_TRUE(page->infoView()->isHidden());
    const axp::Point p = inWindow(page->klineView(), 200, 100);
    window.sendTouch(axp::TouchPhase::Began, p);
    vclock.clock.advance(350);
    window.sendTouch(axp::TouchPhase::Ended, p);
    ui.settle();
    ASSERT_GE(page->klineDataPack().focuseIndex(), 0);
    EXPECT_FALSE(page->infoView()->isHidden());
    EXPECT_GT(inkOf(axp::renderToImage(page->infoView(), 1)), 50) << "the focused bar's values";
    ui.tapAt(p);
    ui.tapAt(p);
    ui.settle();
    EXPECT_EQ(page->klineDataPack().focuseIndex(), -1);
    EXPECT_TRUE(page->infoView()->isHidden());
    ui.record(QStringLiteral("standalone_kline"), page.get());
}

namespace {
// The order page the price opens, with what it was given.
QVariantMap orderParams;
QObject* makeOrderPage(const QVariant& params)
{
    orderParams = params.toMap();
    return AxTestPage::createTestPage(QVariant());
}
AX_REGISTER_FACTORY(OrderPageProbe, "create:", &makeOrderPage);

struct TradeDesk : AxTradeSessionHooks {
    bool loginstatus() const override { return false; }
    void tradeStatusInvalid(double) override {}
    void distributeTradeMessage(AxMessage& m) override
    {
        numbers << int(m.number());
        QObject* page = AxMessage::objectFrom(m.params().value(QStringLiteral("targetpage")));
        auto* component = dynamic_cast<AxComponent*>(page);
        ids << (component ? component->componentID() : QString());
    }
    void fastBuyWithParams(const QVariantMap& p) override { fastBuys << p; }
    int currentTradeType() const override { return tradeType; }
    int tradeType = 0;
    QList<int> numbers;
    QStringList ids;
    QList<QVariantMap> fastBuys;
};
} // namespace

// The price on the bar opens the order page at that price through the trade session:
// the buy page of the stock account, or the margin account's while that is the trade
// type; a futures contract on the stock edition opens nothing.
TEST_F(StandaloneScreenTest, TheBarsPriceOpensTheOrderPageAtThatPrice)
{
    auto& f = AxComponentFactory::sharedManager();
    f.resetForTesting(); // the package's registry names the real order pages
    for (const char* name : {"stockentrustpage", "marginentrust"})
        f.registerComponent(QString::fromLatin1(name), QStringLiteral("OrderPageProbe"), QStringLiteral("create:"));
    // A stand-in for the root controller: the parent of the order page made.
    AxViewPage rootNode(axp::Rect(0, 0, 320, 568));
    AxShellServices::setRootController(&rootNode);
    TradeDesk desk;
    AxTradeSessionHooks::install(&desk);
    struct Uninstall {
        ~Uninstall()
        {
            AxTradeSessionHooks::install(nullptr);
            AxShellServices::setRootController(nullptr);
        }
    } uninstall;
    std::unique_ptr<AxKlinePage> page(AxKlinePage::createPage(params(kPf)));
    show(page.get());
    ASSERT_TRUE(pump([&] { return page->infoBar()->newPrice() > 0 && page->infoBar()->basicInfo(); }));
    ui.settle();
    const std::int64_t price = page->infoBar()->newPrice();
    ASSERT_TRUE(ui.tap(page->infoBar()->priceButton()));
    EXPECT_EQ(desk.numbers, QList<int>{2003});
    EXPECT_EQ(desk.ids, QStringList{QStringLiteral("stockentrustpage")});
    EXPECT_EQ(orderParams.value(QStringLiteral("EntrustPrice")).toString(), QString::number(price));
    const auto basic = orderParams.value(QStringLiteral("basicInfo")).value<std::shared_ptr<AxStockBasicInfo>>();
    ASSERT_TRUE(basic);
    EXPECT_EQ(basic->code(), kPf.getCode());

    desk.tradeType = 2;
    ASSERT_TRUE(ui.tap(page->infoBar()->priceButton()));
    EXPECT_EQ(desk.ids.value(1), QStringLiteral("marginentrust"));

    std::unique_ptr<AxKlinePage> futures(AxKlinePage::createPage(params(kIf)));
    futures->infoBar()->setBasicInfo(AxStockBasicInfo::initWithCode(kIf.getCode(), kIf.getCodeType()));
    futures->infoBar()->priceBtnPress();
    EXPECT_EQ(desk.numbers.size(), 2) << "a contract's price opens nothing on the stock edition";
    EXPECT_TRUE(desk.fastBuys.isEmpty());
}

TEST_F(StandaloneScreenTest, TrendPageDrawsTheDaysTrend)
{
    std::unique_ptr<AxTrendPage> page(AxTrendPage::createPage(params(kPf)));
    show(page.get());
    ASSERT_TRUE(pump([&] { return page->trendDataPack().pointNum() > 0; }));
    ui.settle();
    EXPECT_EQ(page->trendView()->trendDataPack().get(), &page->trendDataPack());
    EXPECT_GT(inkOf(axp::renderToImage(page->trendView(), 1)), 1000);
    ui.record(QStringLiteral("standalone_trend"), page.get());
}

namespace {
// The trend page as the root makes it: by its registered name from the bundle's list.
std::unique_ptr<AxTrendPage> trendPageByName(const AxCodeInfo& c)
{
    AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    std::unique_ptr<QObject> made(AxComponentFactory::sharedManager().createComponent(QStringLiteral("trendpage"), params(c)));
    if (!qobject_cast<AxTrendPage*>(made.get()))
        return nullptr;
    return std::unique_ptr<AxTrendPage>(static_cast<AxTrendPage*>(made.release()));
}
} // namespace

// Beyond its chart, the trend page shows the peer's price in its info bar in the colour
// of its move from the previous close, takes pushes that fit into the trend's last point
// (without asking the trend again, however long ago it was asked), and puts the focus
// under the finger.
TEST_F(StandaloneScreenTest, TrendPageShowsThePriceFollowsFittingPushesAndFocusesUnderTheFinger)
{
    std::unique_ptr<AxTrendPage> page = trendPageByName(kPf);
    ASSERT_TRUE(page);
    show(page.get());
    const axpeer::QuoteFixture::Security* s = server->fixture().find(kPf);
    ASSERT_TRUE(s);
    AxTrendDataPackHD& trend = page->trendDataPack();
    ASSERT_TRUE(pump([&] { return trend.pointNum() > 0 && page->infoBar()->newPrice() > 0; }));
    ui.settle();
    EXPECT_EQ(page->title(), QStringLiteral("分时"));
    // The field answer's previous close and hand size reach the trend.
    EXPECT_EQ(trend.prePrice(), s->prevClose);
    EXPECT_EQ(page->basicInfo()->hand(), s->hand);

    const auto expectPrice = [&](const char* when) {
        const std::int64_t p = s->price;
        AxStockInfoBar* bar = page->infoBar();
        EXPECT_EQ(bar->newPrice(), p) << when;
        EXPECT_EQ(bar->priceButton()->titleForState(axp::ControlStateNormal), QString::asprintf("%.2f", double(p) / 1000.0))
            << when;
        const int status = p > s->prevClose ? 3 : p < s->prevClose ? 1 : 2;
        EXPECT_EQ(bar->dataStatus(), status) << when << " " << p << " against " << s->prevClose;
        const QImage img = axp::renderToImage(bar->priceButton(), 1);
        const QColor fill = img.pixelColor(3, img.height() / 2);
        if (status == 3)
            EXPECT_GT(fill.red(), fill.green() + 40) << when << ": red for a rise";
        else if (status == 1)
            EXPECT_GT(fill.green(), fill.red() + 40) << when << ": green for a fall";
        EXPECT_EQ(bar->priceButton()->titleColorForState(axp::ControlStateNormal), QColor(Qt::white)) << when;
    };
    expectPrice("after the field answer");

    subscribe();
    const int asked = count(AxQuoteReqType::Trend);
    vclock.clock.advance(40000); // long after the trend request: fitting pushes still ask nothing
    // A trade in the next minute appends a point at its price.
    const std::int64_t n = trend.pointNum();
    market->step(1, 1);
    ASSERT_TRUE(pump([&] { return trend.pointNum() == n + 1; }));
    EXPECT_EQ(trend.point(n).M_lNewPrice, s->price);
    expectPrice("after a push of the next minute");
    // Trades in the same minute move that last point.
    const std::int64_t before = s->price;
    while (s->price == before)
        market->step(1);
    ASSERT_TRUE(pump([&] { return trend.point(n).M_lNewPrice == s->price; }));
    EXPECT_EQ(trend.pointNum(), n + 1);
    expectPrice("after a push of the same minute");
    pump(nullptr, 100);
    EXPECT_EQ(count(AxQuoteReqType::Trend), asked);

    // A finger on the chart: left of the last point the focus is the minute under it,
    // right of it the newest point.
    AxTrendHDView* chart = page->trendView();
    const axp::Point left = inWindow(chart, 50, 100), right = inWindow(chart, 300, 100);
    window.sendTouch(axp::TouchPhase::Began, left);
    EXPECT_EQ(trend.focuseIndex(), std::int64_t((50 - 35 + 0.99) * double(trend.totalTime()) / 271));
    window.sendTouch(axp::TouchPhase::Moved, right);
    EXPECT_EQ(trend.focuseIndex(), trend.pointNum() - 1);
    window.sendTouch(axp::TouchPhase::Ended, right);
    ui.settle();
    ui.record(QStringLiteral("standalone_trend_focus"), page.get());
    page->componentDidDisappear();
}

// What the page asks depends on the security: a lead index its lead trend, a stock the
// plain trend after its fields, a futures contract no fields at all, its previous
// settlement, hand size and open taken from the trend answer's record.
TEST_F(StandaloneTest, TrendPageAsksWhatItsSecurityNeeds)
{
    struct Case {
        AxCodeInfo code;
        int fields, trends, leads;
    } cases[] = {{AxCodeInfo(QStringLiteral("1A0001"), 0x1100), 1, 0, 1}, {kPf, 1, 1, 0}, {kIf, 0, 1, 0}};
    for (const Case& c : cases) {
        const int fields = count(AxQuoteReqType::Field), trends = count(AxQuoteReqType::Trend),
                  leads = count(AxQuoteReqType::Lead);
        std::unique_ptr<AxTrendPage> page = trendPageByName(c.code);
        ASSERT_TRUE(page);
        axtest::displayLikeTheRoot(page);
        ASSERT_TRUE(pump([&] { return page->trendDataPack().pointNum() > 0 && page->infoBar()->newPrice() > 0; }))
            << c.code.getCode().toStdString();
        pump(nullptr, 100);
        EXPECT_EQ(count(AxQuoteReqType::Field) - fields, c.fields) << c.code.getCode().toStdString();
        EXPECT_EQ(count(AxQuoteReqType::Trend) - trends, c.trends) << c.code.getCode().toStdString();
        EXPECT_EQ(count(AxQuoteReqType::Lead) - leads, c.leads) << c.code.getCode().toStdString();
        const axpeer::QuoteFixture::Security* s = server->fixture().find(c.code);
        ASSERT_TRUE(s);
        EXPECT_EQ(page->basicInfo()->previousPrice(), s->prevClose) << c.code.getCode().toStdString();
        EXPECT_EQ(page->basicInfo()->hand(), s->hand) << c.code.getCode().toStdString();
        EXPECT_EQ(page->basicInfo()->openPrice(), s->open) << c.code.getCode().toStdString();
        EXPECT_EQ(page->infoBar()->newPrice(), s->price) << c.code.getCode().toStdString();
        page->componentDidDisappear();
    }
}

// A period tapped before the security's field answer came: the answer still fills the
// price bar and starts the pushes, which keep it current; only the old period's bars go.
TEST_F(StandaloneScreenTest, APeriodTappedBeforeTheFieldAnswerKeepsThePriceBarAndItsPushes)
{
    std::unique_ptr<AxKlinePage> page(AxKlinePage::createPage(params(kPf)));
    market->hold(AxQuoteReqType::Field);
    market->hold(AxQuoteReqType::KLine);
    show(page.get());
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::Field) == 1 && market->heldCount(AxQuoteReqType::KLine) == 1; }));
    ASSERT_TRUE(ui.tap(page->tabbar()->objectArray().at(AxKlinePage::periodTitles().indexOf(QStringLiteral("周线")))));
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 2; }));
    market->release(AxQuoteReqType::Field);
    market->release(AxQuoteReqType::KLine);
    ASSERT_TRUE(pump([&] { return page->infoBar()->newPrice() == server->fixture().find(kPf)->price; }))
        << "the price bar waits for a field answer that was dropped";
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0; }));
    EXPECT_EQ(page->klineDataPack().period(), 128);
    // The pushes started by that answer move the price bar.
    subscribe();
    const std::int64_t before = page->infoBar()->newPrice();
    for (int i = 0; i < 8 && page->infoBar()->newPrice() == before; ++i)
        market->step(1), pump([&] { return page->infoBar()->newPrice() != before; }, 300);
    EXPECT_NE(page->infoBar()->newPrice(), before);
    EXPECT_EQ(page->infoBar()->newPrice(), server->fixture().find(kPf)->price);
}
