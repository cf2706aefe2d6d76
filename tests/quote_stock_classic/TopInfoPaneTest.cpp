// The classic page's top pane: its two arrangements (collapsed in portrait, expanded in
// landscape with the name, the previous/next arrows and the chart switch), the 568-point
// screen's third column, what its buttons ask of the page, and its self-stock toggle;
// on the page, the arrows walking the neighbour list and the switch turning between the
// landscape trend and K-line.
#include "ClassicFixture.h"

#include "MainFrame/framework/AxShellServices.h"
#include "config/AxConfigrationHelpers.h"
#include "peer/quote/QuoteHistory.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "quote/chart/AxKlineRecords.h"
#include "quote/protocol/records/AxRealtimeRecords.h"
#include "uidriver/UiDriver.h"

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

const AxCodeInfo kIf(QStringLiteral("IF2406"), 0x4501), kHk(QStringLiteral("00700"), 0x2100);
const QColor kRise(QStringLiteral("#e0302e")), kFlat(QStringLiteral("#a0a0a0")), kFall(QStringLiteral("#12a050"));

std::shared_ptr<AxDrawDictionary> colours()
{
    auto d = std::make_shared<AxDrawDictionary>();
    d->setObject(kRise, QStringLiteral("KeyForClrPriceRise"));
    d->setObject(kFlat, QStringLiteral("KeyForClrPriceStable"));
    d->setObject(kFall, QStringLiteral("KeyForClrPriceFall"));
    d->setObject(QColor(Qt::gray), QStringLiteral("KeyForClrValues"));
    return d;
}

AxStockStaticInfo security(const QString& code, int type, const QString& name)
{
    AxStockStaticInfo s;
    s.setCode(code, type);
    s.basicInfo().setName(name);
    return s;
}

QImage picture(const char* name) { return AxConfigrationHelpers::getImgFile(QString::fromLatin1(name)).pixels(); }

struct Recorder : AxQuoteTopInfoPaneDelegate {
    void preCodePress() override { log << QStringLiteral("previous"); }
    void nextCodePress() override { log << QStringLiteral("next"); }
    void horizViewSwitched() override { log << QStringLiteral("switch"); }
    QStringList log;
};

// Answers the next arrow only.
struct NextOnly : AxQuoteTopInfoPaneDelegate {
    void nextCodePress() override { log << QStringLiteral("next"); }
    QStringList log;
};

struct BannerRoot : QObject, AxRootHost {
    void displayNotification(const QString& text) override { banners << text; }
    QStringList banners;
};

struct TopPaneTest : ::testing::Test {
    // The pictures come from the package.
    void SetUp() override
    {
        sandbox = std::make_unique<axtest::TestSandbox>();
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
    }
    void TearDown() override
    {
        axp::Screen::main().configure(axp::Size(320, 568));
        AxSelfStockService::install(nullptr);
        AxShellServices::setRootController(nullptr);
        AxConfigration::resetForTesting();
    }
    std::unique_ptr<axtest::TestSandbox> sandbox;
    axp::ScopedVirtualClock clock;
};

} // namespace

TEST_F(TopPaneTest, EachArrangementShowsItsOwnPartsWhereTheyBelong)
{
    AxQuoteTopInfoPane pane(axp::Rect(0, 0, 320, 47));
    struct Case {
        const char* what;
        double screenHeight, width;
        bool expanded;
        axp::Rect pair0, pair3, pair4, pair5, switchBtn;
        int split;
    };
    // In this order: the collapsed pairs get back their title width after a landscape spell.
    const Case cases[] = {
        {"568 expanded", 568, 568, true, axp::Rect(160, 6, 93, 15), axp::Rect(280, 27, 93, 15), axp::Rect(400, 6, 93, 15),
         axp::Rect(400, 27, 93, 15), axp::Rect(520.5, 3, 40, 40), 39},
        {"568 collapsed", 568, 320, false, axp::Rect(100, 1, 95, 15), axp::Rect(210, 16, 95, 15), axp::Rect(100, 31, 95, 15),
         axp::Rect(210, 31, 95, 15), axp::Rect(), 30},
        {"480 expanded", 480, 480, true, axp::Rect(175, 1, 93, 15), axp::Rect(295, 16, 93, 15), axp::Rect(175, 31, 93, 15),
         axp::Rect(295, 31, 93, 15), axp::Rect(424, 3, 40, 40), 39},
    };
    for (const Case& c : cases) {
        axp::Screen::main().configure(axp::Size(320, c.screenHeight));
        // As the page lays it out: the arrangement, then the frame.
        pane.setExpanded(c.expanded);
        pane.setFrame(axp::Rect(0, 0, c.width, 47));
        EXPECT_EQ(pane.pair(0)->frame(), c.pair0) << c.what;
        EXPECT_EQ(pane.pair(3)->frame(), c.pair3) << c.what;
        EXPECT_EQ(pane.pair(4)->frame(), c.pair4) << c.what;
        EXPECT_EQ(pane.pair(5)->frame(), c.pair5) << c.what;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(pane.pair(i)->split(), c.split) << c.what << " pair " << i;
        EXPECT_EQ(pane.pair(2)->hintLabel()->text(), c.expanded ? QStringLiteral("涨跌") : QStringLiteral("换手")) << c.what;
        EXPECT_EQ(pane.pair(3)->hintLabel()->text(), c.expanded ? QStringLiteral("涨跌幅") : QStringLiteral("总量")) << c.what;
        for (axp::View* v : {static_cast<axp::View*>(pane.nameLabel()), static_cast<axp::View*>(pane.leftButton()),
                             static_cast<axp::View*>(pane.rightButton()), static_cast<axp::View*>(pane.switchBtn())})
            EXPECT_EQ(v->isHidden(), !c.expanded) << c.what;
        EXPECT_EQ(pane.changeLabel()->isHidden(), c.expanded) << c.what;
        EXPECT_EQ(pane.percentLabel()->isHidden(), c.expanded) << c.what;
        EXPECT_EQ(pane.priceLabel()->font().pixelSize(), c.expanded ? 12 : 18) << c.what;
        if (c.expanded) {
            EXPECT_EQ(pane.switchBtn()->frame(), c.switchBtn) << c.what;
            EXPECT_EQ(pane.leftButton()->frame(), axp::Rect(0, 6, 35, 35)) << c.what;
            EXPECT_EQ(pane.rightButton()->frame(), axp::Rect(120, 6, 35, 35)) << c.what;
            EXPECT_EQ(pane.nameLabel()->frame(), axp::Rect(35, 2, 85, 30)) << c.what;
            EXPECT_EQ(pane.priceLabel()->frame(), axp::Rect(35, 27, 85, 18)) << c.what;
        } else {
            EXPECT_EQ(pane.priceLabel()->frame(), axp::Rect(5, 2, 85, 30)) << c.what;
            EXPECT_EQ(pane.changeLabel()->frame(), axp::Rect(2, 27, 36, 18)) << c.what;
            EXPECT_EQ(pane.percentLabel()->frame(), axp::Rect(41, 27, 46, 18)) << c.what;
        }
    }
}

TEST_F(TopPaneTest, ButtonsAskTheDelegateWhileItLivesAndTheSwitchOffersTheOtherChart)
{
    axp::Window window(axp::Rect(0, 0, 568, 320));
    window.makeKeyAndVisible();
    axtest::UiDriver ui(&window);
    auto* pane = new AxQuoteTopInfoPane(axp::Rect(0, 20, 568, 47), &window);
    pane->setExpanded(true);
    pane->setFrame(axp::Rect(0, 20, 568, 47));
    EXPECT_EQ(pane->leftButton()->tag(), 501);
    EXPECT_EQ(pane->rightButton()->tag(), 502);

    auto all = std::make_shared<Recorder>();
    pane->setDelegate(all);
    // Disabled until the page knows its neighbours.
    EXPECT_FALSE(ui.tap(pane->leftButton()));
    EXPECT_FALSE(ui.tap(pane->rightButton()));
    EXPECT_TRUE(all->log.isEmpty());
    pane->leftButton()->setEnabled(true);
    pane->rightButton()->setEnabled(true);
    for (axp::Button* b : {pane->leftButton(), pane->rightButton(), pane->switchBtn()})
        EXPECT_TRUE(ui.tap(b));
    EXPECT_EQ(all->log, (QStringList{QStringLiteral("previous"), QStringLiteral("next"), QStringLiteral("switch")}));

    auto partial = std::make_shared<NextOnly>();
    pane->setDelegate(partial);
    for (axp::Button* b : {pane->leftButton(), pane->rightButton(), pane->switchBtn()})
        ui.tap(b);
    EXPECT_EQ(partial->log, QStringList{QStringLiteral("next")});
    partial.reset(); // a delegate gone is not called
    for (axp::Button* b : {pane->leftButton(), pane->rightButton(), pane->switchBtn()})
        EXPECT_TRUE(ui.tap(b));

    struct Images { bool trend; const char *normal, *highlighted; };
    for (const Images& c : {Images{true, "mi_k", "mi_k_highlighted"}, Images{false, "mi_fenshi", "mi_fenshi_highlighted"}}) {
        pane->setTrend(c.trend);
        const QImage normal = pane->switchBtn()->backgroundImageForState(axp::ControlStateNormal).pixels();
        ASSERT_FALSE(normal.isNull()) << c.normal;
        EXPECT_EQ(normal, picture(c.normal));
        EXPECT_EQ(pane->switchBtn()->backgroundImageForState(axp::ControlStateHighlighted).pixels(), picture(c.highlighted));
    }
    EXPECT_NE(picture("mi_k"), picture("mi_fenshi"));
    struct Arrow { axp::Button* b; const char *normal, *highlighted, *disabled; };
    for (const Arrow& a : {Arrow{pane->leftButton(), "btn_back_default", "btn_back_selected", "btn_back_unselected"},
                           Arrow{pane->rightButton(), "btn_next_default", "btn_next_selected", "btn_next_unselected"}}) {
        EXPECT_FALSE(picture(a.normal).isNull()) << a.normal;
        EXPECT_EQ(a.b->imageForState(axp::ControlStateNormal).pixels(), picture(a.normal));
        EXPECT_EQ(a.b->imageForState(axp::ControlStateHighlighted).pixels(), picture(a.highlighted));
        EXPECT_EQ(a.b->imageForState(axp::ControlStateDisabled).pixels(), picture(a.disabled));
    }
}

TEST_F(TopPaneTest, SelfStockToggleTellsTheListsRealAnswer)
{
    BannerRoot root;
    AxShellServices::setRootController(&root);
    FakeSelfStock list;
    AxSelfStockService::install(&list);
    struct Case { bool held, refuse; const char* banner; bool inMyStock; };
    const Case cases[] = {{false, false, "鹏丰银行 添加成功", true},
                          {false, true, "鹏丰银行 添加失败", false},
                          {true, false, "鹏丰银行 删除成功", false},
                          {true, true, "鹏丰银行 删除失败", true}};
    for (const Case& c : cases) {
        list.held = c.held ? QStringList{QStringLiteral("600000")} : QStringList{};
        list.refuse = c.refuse;
        AxQuoteTopInfoPane pane(axp::Rect(0, 0, 320, 47));
        pane.setStaticInfo(security(QStringLiteral("600000"), 0x1101, QStringLiteral("鹏丰银行")));
        EXPECT_EQ(pane.inMyStock(), c.held) << c.banner; // read from the list
        pane.mystockBtnPress();
        ASSERT_FALSE(root.banners.isEmpty());
        EXPECT_EQ(root.banners.last(), QString::fromUtf8(c.banner));
        EXPECT_EQ(pane.inMyStock(), c.inMyStock) << c.banner;
        EXPECT_EQ(list.held.contains(QStringLiteral("600000")), c.inMyStock) << c.banner;
    }
    // Nothing to toggle without a security; one not yet named (its field answer out) is
    // left alone, and the banner says why.
    root.banners.clear();
    list.held.clear();
    list.refuse = false;
    AxQuoteTopInfoPane empty(axp::Rect(0, 0, 320, 47));
    empty.mystockBtnPress();
    EXPECT_TRUE(root.banners.isEmpty());
    empty.setStaticInfo(security(QStringLiteral("600036"), 0x1101, QString()));
    empty.mystockBtnPress();
    EXPECT_EQ(root.banners, QStringList{AxSelfStockService::notReadyText()});
    EXPECT_TRUE(list.held.isEmpty());
}

TEST_F(TopPaneTest, UpdatesTakeOnlyTheHeldSecurityAndARecord)
{
    struct Case { const char* what; bool held; QString code; int type; QString shown; };
    const Case cases[] = {
        {"none held", false, QStringLiteral("600036"), 0x1101, QStringLiteral("泽顺银行")},
        {"the same security", true, QStringLiteral("600000"), 0x1101, QStringLiteral("泽顺银行")},
        {"another code", true, QStringLiteral("600036"), 0x1101, QStringLiteral("鹏丰银行")},
        {"the same code in another market", true, QStringLiteral("600000"), 0x1201, QStringLiteral("鹏丰银行")},
    };
    for (const Case& c : cases) {
        AxQuoteTopInfoPane pane(axp::Rect(0, 0, 568, 47));
        pane.setExpanded(true);
        auto r = std::make_shared<AxStockRealtimeData>();
        r->values().set(AxSlot::NewPrice, 10000);
        pane.setRealtimeData(r);
        if (c.held)
            pane.setStaticInfo(security(QStringLiteral("600000"), 0x1101, QStringLiteral("鹏丰银行")));
        pane.updateWithStaticInfo(security(c.code, c.type, QStringLiteral("泽顺银行")));
        EXPECT_EQ(pane.nameLabel()->text(), c.shown) << c.what;
    }

    // A missing record leaves the held one shown.
    AxQuoteTopInfoPane pane(axp::Rect(0, 0, 320, 47));
    AxStockStaticInfo s = security(QStringLiteral("600000"), 0x1101, QStringLiteral("鹏丰银行"));
    s.basicInfo().setPreviousPrice(9000);
    pane.setStaticInfo(s);
    auto r = std::make_shared<AxStockRealtimeData>();
    r->values().set(AxSlot::NewPrice, 10000);
    pane.updateWithRealtimeData(r);
    pane.updateWithRealtimeData(nullptr);
    EXPECT_EQ(pane.priceLabel()->text(), s.basicInfo().stringOfPrice(10000));
}

TEST_F(TopPaneTest, AStocksMarketValueIsReadableInTheFlatColourAlsoForAFocusedBar)
{
    AxQuoteTopInfoPane pane(axp::Rect(0, 0, 320, 47));
    pane.setDrawDictionary(colours());
    AxStockStaticInfo s = security(QStringLiteral("600000"), 0x1101, QStringLiteral("鹏丰银行"));
    s.basicInfo().setPreviousPrice(9000);
    s.fundInfo().shares = 100;
    pane.setStaticInfo(s);
    auto r = std::make_shared<AxStockRealtimeData>();
    r->values().set(AxSlot::NewPrice, 10000);
    pane.setRealtimeData(r);
    EXPECT_EQ(pane.priceLabel()->textColor(), kRise);
    EXPECT_EQ(pane.pair(5)->hintLabel()->text(), QStringLiteral("市值"));
    EXPECT_NE(pane.pair(5)->valueLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(pane.pair(5)->valueLabel()->textColor(), kFlat);

    // A focused bar: the value at its close.
    StockCompDayData before, bar;
    before.m_lClosePrice = 7000;
    bar.m_lClosePrice = 8000;
    pane.updateWithStockCompDayData(bar, &before);
    EXPECT_EQ(pane.pair(5)->valueLabel()->text(),
              AxInfoPaneView::numberToStandardString(s.basicInfo().stringOfPrice(8000).toDouble() * 100 * 10000));
    EXPECT_EQ(pane.pair(5)->valueLabel()->textColor(), kFlat);
    EXPECT_EQ(pane.priceLabel()->textColor(), kRise);
}

namespace {

constexpr double kW = 568, kH = 320; // the landscape page area of a 320 x 568 screen

struct TopPanePageTest : ClassicFixture {
    void TearDown() override
    {
        axp::Application::sharedApplication().setStatusBarOrientation(axp::InterfaceOrientation::Portrait);
        ClassicFixture::TearDown();
    }
    // The root controller turns the window and lays the page out for the new area.
    void turn(bool landscape)
    {
        axp::Application::sharedApplication().setStatusBarOrientation(landscape ? axp::InterfaceOrientation::LandscapeRight
                                                                                : axp::InterfaceOrientation::Portrait);
        window.setFrame(landscape ? axp::Rect(0, 0, kW, kH) : axp::Rect(0, 0, 320, 568));
        page->setFrame(landscape ? axp::Rect(0, 0, kW, kH) : axp::Rect(0, 20, 320, 548));
    }
    bool named() { return pump([&] { return !page->staticInfo().basicInfo().name().isEmpty(); }); }
};

} // namespace

TEST_F(TopPanePageTest, TitlesFollowTheKindAlsoAfterTheTurns)
{
    struct Case { const char* what; AxCodeInfo code; const char *pair0, *pair4, *pair5; };
    const Case cases[] = {{"futures", kIf, "昨结", "最高", "最低"}, {"stock", kPf, "昨收", "市盈", "市值"}};
    for (const Case& c : cases) {
        open(c.code);
        ASSERT_TRUE(named()) << c.what;
        AxQuoteTopInfoPane* pane = page->topPane();
        page->switchPage(AxCompositePage::kTrend);
        for (bool landscape : {true, false, true}) {
            turn(landscape);
            ASSERT_EQ(pane->expanded(), landscape) << c.what;
            EXPECT_EQ(pane->pair(0)->hintLabel()->text(), QString::fromUtf8(c.pair0)) << c.what << landscape;
            EXPECT_EQ(pane->pair(4)->hintLabel()->text(), QString::fromUtf8(c.pair4)) << c.what << landscape;
            EXPECT_EQ(pane->pair(5)->hintLabel()->text(), QString::fromUtf8(c.pair5)) << c.what << landscape;
        }
        // Expanded, pairs 2 and 3 carry the change of the latest price.
        EXPECT_EQ(pane->nameLabel()->text(), page->staticInfo().basicInfo().name()) << c.what;
        EXPECT_EQ(pane->pair(2)->valueLabel()->text(), pane->changeLabel()->text()) << c.what;
        EXPECT_EQ(pane->pair(3)->valueLabel()->text(), pane->percentLabel()->text()) << c.what;
        EXPECT_NE(pane->pair(3)->valueLabel()->text(), QStringLiteral("--")) << c.what;
        turn(false);
        delete page;
        page = nullptr;
    }
}

TEST_F(TopPanePageTest, ArrowsFollowThePositionInTheListAndWalkIt)
{
    const QVariantList list{QVariant::fromValue(kPf), QVariant::fromValue(kZs), QVariant::fromValue(kSzIndex)};
    struct Case { QVariantList list; int index; bool previous, next; };
    const Case cases[] = {{list, 0, false, true}, {list, 1, true, true}, {list, 2, true, false},
                          {list, 7, false, true}, {{QVariant::fromValue(kZs)}, 0, false, false}};
    for (const Case& c : cases) {
        AxCompositePage p(axp::Rect(0, 0, 320, 548));
        p.setCodeList(c.list, c.index);
        EXPECT_EQ(p.topPane()->leftButton()->isEnabled(), c.previous) << c.index << "/" << c.list.size();
        EXPECT_EQ(p.topPane()->rightButton()->isEnabled(), c.next) << c.index << "/" << c.list.size();
    }

    open(QVariantMap{{QStringLiteral("codeList"), list}, {QStringLiteral("codeIndex"), 0}});
    page->switchPage(AxCompositePage::kTrend);
    turn(true);
    AxQuoteTopInfoPane* pane = page->topPane();
    struct Step { axp::Button* arrow; bool lands; AxCodeInfo shown; bool previous, next; };
    const Step steps[] = {{pane->leftButton(), false, kPf, false, true},
                          {pane->rightButton(), true, kZs, true, true},
                          {pane->rightButton(), true, kSzIndex, true, false},
                          {pane->rightButton(), false, kSzIndex, true, false},
                          {pane->leftButton(), true, kZs, true, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(ui.tap(s.arrow), s.lands) << s.shown.getCode().toStdString();
        EXPECT_EQ(page->staticInfo().basicInfo().code(), s.shown.getCode());
        EXPECT_EQ(pane->leftButton()->isEnabled(), s.previous) << s.shown.getCode().toStdString();
        EXPECT_EQ(pane->rightButton()->isEnabled(), s.next) << s.shown.getCode().toStdString();
    }
}

TEST_F(TopPanePageTest, TheSwitchTurnsTheLandscapeChartBetweenTrendAndKline)
{
    open(kPf);
    ASSERT_TRUE(named());
    AxQuoteTopInfoPane* pane = page->topPane();
    struct Pane { int pane; bool enabled; };
    for (const Pane& c : {Pane{AxCompositePage::kOverview, false}, Pane{AxCompositePage::kTicks, false},
                          Pane{AxCompositePage::kTrend, true}}) {
        page->switchPage(c.pane);
        EXPECT_EQ(pane->switchBtn()->isEnabled(), c.enabled) << c.pane;
    }
    turn(true);
    ASSERT_TRUE(page->isLandscapeMode());

    struct Step { int pane; const char* picture; };
    for (const Step& s : {Step{AxCompositePage::kKline, "mi_fenshi"}, Step{AxCompositePage::kTrend, "mi_k"},
                          Step{AxCompositePage::kKline, "mi_fenshi"}}) {
        ASSERT_TRUE(ui.tap(pane->switchBtn())) << s.picture;
        EXPECT_EQ(page->currentPage(), s.pane);
        EXPECT_TRUE(page->isLandscapeMode());
        EXPECT_TRUE(pane->expanded());
        EXPECT_TRUE(pane->switchBtn()->isEnabled());
        EXPECT_EQ(pane->switchBtn()->backgroundImageForState(axp::ControlStateNormal).pixels(), picture(s.picture));
        EXPECT_EQ(page->klineViewHoriz()->isHidden(), s.pane != AxCompositePage::kKline);
        EXPECT_EQ(page->trendViewHoriz()->isHidden(), s.pane != AxCompositePage::kTrend);
    }
    ASSERT_TRUE(pump([&] { return page->klineDataPack().pointNum() > 0; }));
    ui.record(QStringLiteral("classic_landscape_top_pane"), page);
}

// A focused K-line bar's volume and turnover read in the live figures' units: a stock's
// volume in hands, a Hong Kong stock's in shares. Today's bar carries the day's volume,
// so focused it has to read as the live pair; an older bar is checked against the
// peer's own bar.
TEST_F(TopPanePageTest, AFocusedBarsVolumeReadsInTheLiveVolumesUnit)
{
    struct Case { const char* what; AxCodeInfo code; QString olderVolume, olderTurnover; };
    // The peer's bar before today: (1000 + 10 * 298) lots of 100, 398,000 shares; the
    // stock has 1,000,000,000 shares in issue (100,000 units of 10,000), the Hong Kong
    // stock's field answer names none, so it has no turnover.
    const Case cases[] = {{"stock, in hands", kPf, QStringLiteral("3980"), QStringLiteral("0.04%")},
                          {"Hong Kong stock, in shares", kHk, QStringLiteral("39.80万"), QStringLiteral("--")}};
    market->step(5); // some volume traded before the page opens
    for (const Case& c : cases) {
        open(c.code);
        page->switchPage(AxCompositePage::kKline);
        AxQuoteTopInfoPane* pane = page->topPane();
        AxKlineDataPackHD& k = page->klineDataPack();
        ASSERT_TRUE(pump([&] {
            return k.pointNum() > 0 && pane->pair(3)->valueLabel()->text() != QStringLiteral("--");
        })) << c.what;
        ASSERT_FALSE(pane->expanded());
        const QString liveVolume = pane->pair(3)->valueLabel()->text();
        const QString liveTurnover = pane->pair(2)->valueLabel()->text();
        const auto peerBars = server->history().barsOf(c.code, kPeriodDay);
        const std::int64_t today = static_cast<std::int64_t>(k.klineDataArr().size()) - 1;
        ASSERT_EQ(k.klineDataArr()[size_t(today)].m_lDate, peerBars.back().date) << c.what;
        ASSERT_EQ(k.klineDataArr()[size_t(today - 1)].m_lDate, peerBars[peerBars.size() - 2].date) << c.what;
        ASSERT_EQ(peerBars[peerBars.size() - 2].volume, 398000u) << c.what;

        struct Focus { std::int64_t bar; QString volume, turnover; };
        for (const Focus& f : {Focus{today, liveVolume, liveTurnover}, Focus{today - 1, c.olderVolume, c.olderTurnover},
                               Focus{today, liveVolume, liveTurnover}}) {
            // One bar along from the one before, as a two-finger move steps the focus.
            k.setFocuseIndex(f.bar - 1);
            page->klineViewHoriz()->dataShowMove(1);
            ASSERT_EQ(k.focuseIndex(), f.bar) << c.what;
            EXPECT_EQ(pane->pair(3)->valueLabel()->text(), f.volume) << c.what << " bar " << f.bar;
            EXPECT_EQ(pane->pair(2)->valueLabel()->text(), f.turnover) << c.what << " bar " << f.bar;
        }
    }
}

// In landscape a long press on a K-line bar shows that bar in the top pane, which keeps
// it after the finger lifts; a double tap clears the focus and the live values return.
TEST_F(TopPanePageTest, ALongPressOnALandscapeBarShowsItInTheTopPaneUntilADoubleTap)
{
    open(kPf);
    page->switchPage(AxCompositePage::kKline);
    AxQuoteTopInfoPane* pane = page->topPane();
    AxKlineDataPackHD& k = page->klineDataPack();
    ASSERT_TRUE(pump([&] { return k.pointNum() > 1 && pane->newPrice() > 0; }));
    const classictest::LandscapeTurn landscape(window, *page);
    ui.advance(500); // the paged area at rest on the K-line pane
    AxKlineHorizontalView* chart = page->klineViewHoriz();
    ASSERT_FALSE(chart->isHidden());
    const QString live = pane->priceLabel()->text();
    // The day before today: its close differs from the live price (the peer's bars).
    const std::int64_t held = k.lastIndex() - 1;
    ASSERT_GE(held, k.firstIndex());
    const QString heldClose = QString::number(double(k.klineDataArr()[size_t(held)].m_lClosePrice) / 1000, 'f', 2);
    ASSERT_NE(heldClose, live);
    const double x = AxKlineHorizontalView::kScaleWidth + double(k.leftOffset()) +
                     double(held - k.firstIndex()) * double(k.pillarWidth() + 1) + 1;
    const axp::Point at = chart->convertToWindow(axp::Point(x, chart->height() / 3));
    window.sendTouch(axp::TouchPhase::Began, at);
    vclock.clock.advance(350);
    ui.settle();
    ASSERT_EQ(k.focuseIndex(), held);
    EXPECT_EQ(pane->priceLabel()->text(), heldClose) << "while the finger rests";
    window.sendTouch(axp::TouchPhase::Ended, at);
    ui.settle();
    EXPECT_EQ(pane->priceLabel()->text(), heldClose) << "after the finger lifts";

    const int fields = count(AxQuoteReqType::Field);
    for (int tap = 0; tap < 2; ++tap) {
        window.sendTouch(axp::TouchPhase::Began, at);
        vclock.clock.advance(50);
        window.sendTouch(axp::TouchPhase::Ended, at);
        vclock.clock.advance(50);
    }
    ui.settle();
    ASSERT_EQ(k.focuseIndex(), -1);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) > fields && pane->priceLabel()->text() == live; }))
        << pane->priceLabel()->text().toStdString();
}
