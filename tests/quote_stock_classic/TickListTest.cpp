// The tick detail list and the full-screen tick page: the futures classification,
// the time texts and query start minutes, query paging, the scroll area that stays
// one area across securities, and the page's requests against the peer (a time query's
// page kept from the latest ticks answered after it, also on the classic page's pane).
#include "ClassicFixture.h"
#include "support/PageDisplay.h"
#include "support/StockFixture.h"

#include "network/AxNetworkController.h"
#include "platform/ui/Screen.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/stock/tick/AxDetailView.h"
#include "quote/stock/tick/AxStockDetailQuery.h"

#include <QtEndian>

using namespace ax;
using namespace stocktest;

namespace {

AxStockTickData tick(std::int16_t time, std::int64_t price, std::int64_t volume, std::int64_t openInterest = 0,
                     std::int64_t bid = 0, std::int64_t ask = 0)
{
    std::uint8_t b[24] = {};
    qToLittleEndian<std::int16_t>(time, b);
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(price), b + 4);
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(bid), b + 12);
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(ask), b + 16);
    qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(openInterest), b + 20);
    AxByteData d = AxByteData::initWith(b, 24);
    AxStockTickData t = *AxStockTickData::initWithStream(d);
    t.setVolume(volume);
    return t;
}

std::shared_ptr<AxStockBasicInfo> security(const QString& code, int type, std::int64_t prevClose, std::int64_t hand = 1)
{
    auto b = AxStockBasicInfo::initWithCode(code, type);
    b->setZuoshouPrice(prevClose);
    b->setPreviousPrice(prevClose);
    b->setHand(hand);
    return b;
}

struct Asker : AxDetailDelegate {
    void userClickedOnDetailTicket() override { ++clicks; }
    void sendDetailRequest() override { ++latest; }
    void sendDetailRequestfromBeginTime(std::int16_t b, std::int32_t q) override { queries.push_back({b, q}); }
    int clicks = 0, latest = 0;
    std::vector<std::pair<int, int>> queries;
};

struct TickListTest : ::testing::Test {
    void SetUp() override { axp::Screen::main().configure(axp::Size(375, 667)); }
    void TearDown() override { axp::Screen::main().configure(axp::Size(320, 568)); }
};

} // namespace

TEST_F(TickListTest, FuturesRowsReadTheOpenCloseClassification)
{
    struct Case {
        std::int64_t volume, change, ask;
        const char* text;
    } cases[] = {
        {10, 10, 0, "双开仓"}, {10, -10, 0, "双平仓"}, {10, 0, 0, "换手"},
        // price 3600 at or above the previous ask: a buy; ask 3700 above it: a sell.
        {10, 4, 3600, "多开仓"}, {10, 4, 3700, "空开仓"}, {10, -4, 3600, "空平仓"}, {10, -4, 3700, "多平仓"},
    };
    for (const Case& c : cases) {
        AxDetailView list(axp::Rect(0, 0, 375, 600));
        list.setType(1);
        list.setBasicInfo(security(QStringLiteral("IF2406"), 0x4501, 3500));
        list.upadateWithDataArray({tick(1, 3500, 5, 100, 0, c.ask), tick(2, 3600, c.volume, 100 + c.change)});
        ASSERT_EQ(list.count(), 2) << c.text;
        EXPECT_EQ(list.rowAt(0)->directionLabel()->text(), QStringLiteral("--"));
        EXPECT_EQ(list.rowAt(0)->volumeLabel()->textColor(), QColor(QStringLiteral("#f24957")));
        EXPECT_EQ(list.rowAt(1)->directionLabel()->text(), QString::fromUtf8(c.text)) << c.volume << "/" << c.change;
    }
}

TEST_F(TickListTest, RowsColourPricesAndSkipEmptyTrades)
{
    AxDetailView list(axp::Rect(0, 0, 375, 600));
    list.setType(0);
    auto b = security(QStringLiteral("600000"), 0x1101, 10000, 100);
    list.setBasicInfo(b);
    // Volume below a hand, zero price and zero volume give no row; the rest shows.
    list.upadateWithDataArray({tick(1, 10100, 200), tick(2, 10000, 50), tick(3, 0, 300), tick(4, 9900, 0),
                               tick(5, 10000, 100), tick(122, 9900, 300)});
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.rowAt(0)->priceLabel()->textColor(), QColor(QStringLiteral("#f24957")));
    EXPECT_EQ(list.rowAt(1)->priceLabel()->textColor(), QColor(QStringLiteral("#454545")));
    EXPECT_EQ(list.rowAt(2)->priceLabel()->textColor(), QColor(QStringLiteral("#07ae4c")));
    EXPECT_EQ(list.rowAt(0)->timeLabel()->text(), QStringLiteral("09:30"));
    EXPECT_EQ(list.rowAt(2)->timeLabel()->text(), QStringLiteral("13:01"));

    // Before the previous close is known a batch is not shown.
    AxDetailView early(axp::Rect(0, 0, 375, 600));
    early.setType(0);
    early.setBasicInfo(security(QStringLiteral("600036"), 0x1101, 0));
    early.upadateWithDataArray({tick(1, 10100, 200)});
    EXPECT_EQ(early.count(), 0);
}

TEST_F(TickListTest, TimeTextsAndQueryStartMinutes)
{
    AxDetailView list(axp::Rect(0, 0, 375, 600));
    list.setType(0);
    Asker asker;
    list.setDelegate(&asker);
    list.setBasicInfo(security(QStringLiteral("600000"), 0x1101, 10000));
    EXPECT_EQ(list.timeStringOfTimeOffset(0), QStringLiteral("09:25"));
    EXPECT_EQ(list.timeStringOfTimeOffset(121), QStringLiteral("11:30"));
    AxDetailView index(axp::Rect(0, 0, 375, 600));
    index.setType(0);
    index.setBasicInfo(security(QStringLiteral("1A0001"), 0x1100, 10000));
    EXPECT_EQ(index.timeStringOfTimeOffset(0), QStringLiteral("09:29"));

    const std::pair<const char*, int> starts[] = {{"09:30", 0}, {"11:45", 120}, {"13:10", 130}, {"15:30", 240}, {"09:00", -1}};
    ASSERT_TRUE(list.startTimeField());
    EXPECT_EQ(list.startTimeField()->text(), QStringLiteral("09:30"));
    for (const auto& [text, begin] : starts) {
        list.startTimeField()->setText(QString::fromLatin1(text));
        list.onQueryBtnClick();
        EXPECT_EQ(list.beginTime(), begin) << text;
        ASSERT_FALSE(asker.queries.empty());
        EXPECT_EQ(asker.queries.back(), (std::pair<int, int>{begin, 0})) << text;
    }
    // 667 points high: 64 query items.
    EXPECT_EQ(list.maxCount(), 64);
    list.onRecentDetailBtnClick();
    EXPECT_FALSE(list.isQueryDetail());
    EXPECT_EQ(asker.latest, 1);
    EXPECT_EQ(list.topNavigator(), nullptr);
}

TEST_F(TickListTest, QueryPagesKeepTheirFirstItemsAndPageBackToTheFirstPage)
{
    AxDetailView list(axp::Rect(0, 0, 375, 600));
    list.setType(0);
    Asker asker;
    list.setDelegate(&asker);
    list.setBasicInfo(security(QStringLiteral("600000"), 0x1101, 10000));
    list.onQueryBtnClick();
    // A full page: one tick a minute, every row with its minute header (32 minutes).
    AxTickList page;
    for (int i = 0; i < 40; ++i)
        page.push_back(tick(static_cast<std::int16_t>(10 + i), 10000, 100));
    list.upadateWithDataArray(page);
    EXPECT_EQ(list.count(), 64);
    EXPECT_EQ(list.items().back()->metaObject(), &AxTicketView::staticMetaObject);
    // The 64th item starts a fourth column beyond the right edge (21 per column).
    EXPECT_GE(list.items()[63]->left(), 3 * 108.0);
    EXPECT_LT(list.items()[62]->left(), 3 * 108.0);
    // A further tick replaces the last row, the first items stay.
    const auto* first = list.items().front().data();
    list.updateWithTickData(tick(60, 10000, 100));
    EXPECT_EQ(list.count(), 64);
    EXPECT_EQ(list.items().front().data(), first);

    ASSERT_TRUE(list.willScrollToNextPage());
    list.scrollToNextPage();
    const int firstPageRows = list.queryBegin();
    EXPECT_EQ(firstPageRows, 32);
    list.upadateWithDataArray(page);
    list.scrollToNextPage();
    list.scrollToPrePage();
    EXPECT_EQ(list.queryBegin(), firstPageRows);
    list.scrollToPrePage();
    list.scrollToPrePage(); // never below the first page
    EXPECT_EQ(list.queryBegin(), 0);
    EXPECT_FALSE(list.willScrollToPrePage());
}

TEST_F(TickListTest, OneScrollAreaAcrossSecurities)
{
    AxDetailView list(axp::Rect(0, 0, 375, 600));
    list.setType(0);
    list.setBasicInfo(security(QStringLiteral("600000"), 0x1101, 10000));
    axp::ScrollView* area = list.scrollArea();
    list.upadateWithDataArray({tick(1, 10100, 200)});
    list.setBasicInfo(security(QStringLiteral("600036"), 0x1101, 10000));
    list.setBasicInfo(security(QStringLiteral("IF2406"), 0x4501, 10000));
    EXPECT_EQ(list.scrollArea(), area);
    int areas = 0;
    for (axp::View* v : list.subviews())
        areas += qobject_cast<axp::ScrollView*>(v) ? 1 : 0;
    EXPECT_EQ(areas, 1);
}

namespace {

struct TickPageTest : StockFixture {
    void TearDown() override
    {
        page.reset();
        StockFixture::TearDown();
    }
    std::int16_t askedMinute()
    {
        const auto r = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::MinutePageTick);
        if (r.isEmpty() || !r.back().body || r.back().body->size() < 30)
            return -1;
        return qFromLittleEndian<std::int16_t>(r.back().body->constData() + 20 + 8);
    }
    std::unique_ptr<AxStockDetailQuery> page;
};

using ClassicTickPaneTest = classictest::ClassicFixture;

} // namespace

TEST_F(TickPageTest, TimeQueryAsksItsMinuteAndStopsPushesUntilTheLatestTicksReturn)
{
    EXPECT_EQ(AxStockDetailQuery::createStockDetailQueryPage(QVariantMap{}), nullptr);
    page.reset(AxStockDetailQuery::createStockDetailQueryPage(
        QVariantMap{{QStringLiteral("codeInfo"), QVariantMap{{QStringLiteral("code"), kPf.getCode()},
                                                             {QStringLiteral("codeType"), kPf.getCodeType()}}}}));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->previousEnabled());
    EXPECT_FALSE(page->nextEnabled());
    axtest::displayLikeTheRoot(page);
    AxDetailView* list = page->detailView();
    ASSERT_TRUE(list);
    ASSERT_TRUE(pump([&] { return list->count() > 0; }));
    EXPECT_TRUE(page->pushSubscribed());
    subscribe();
    const int rows = list->count();
    market->step(1);
    ASSERT_TRUE(pump([&] { return list->count() > rows || list->count() == list->maxCount(); }, 3000));

    list->startTimeField()->setText(QStringLiteral("13:10"));
    list->onQueryBtnClick();
    EXPECT_FALSE(page->pushSubscribed());
    EXPECT_TRUE(list->gettingData());
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::MinutePageTick) == 1 && !list->gettingData(); }));
    EXPECT_EQ(askedMinute(), 131);

    list->onRecentDetailBtnClick();
    ASSERT_TRUE(pump([&] { return page->pushSubscribed(); }));
}

TEST_F(TickPageTest, FailedQueryPageClearsTheLoadingMark)
{
    page = std::make_unique<AxStockDetailQuery>(axp::Rect(0, 0, 320, 548));
    page->setCodeList(QVariantList{QVariantMap{{QStringLiteral("code"), kPf.getCode()}, {QStringLiteral("codeType"), kPf.getCodeType()}}}, 5);
    AxDetailView* list = page->detailView();
    ASSERT_TRUE(list);
    market->failNext(AxQuoteReqType::MinutePageTick);
    list->onQueryBtnClick();
    EXPECT_TRUE(list->gettingData());
    ASSERT_TRUE(pump([&] { return !list->gettingData(); }));
    EXPECT_EQ(list->count(), 0);
}

TEST_F(TickPageTest, TicksThatComeBeforeThePreviousCloseAreShownOnceItIsKnown)
{
    page.reset(AxStockDetailQuery::createStockDetailQueryPage(
        QVariantMap{{QStringLiteral("codeInfo"), QVariantMap{{QStringLiteral("code"), kPf.getCode()},
                                                             {QStringLiteral("codeType"), kPf.getCodeType()}}}}));
    ASSERT_TRUE(page);
    AxDetailView* list = page->detailView();
    ASSERT_TRUE(list);
    market->hold(AxQuoteReqType::Field);
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::LimitTick) == 1 && market->heldCount(AxQuoteReqType::Field) == 1; }));
    pump(nullptr, 200);
    EXPECT_EQ(list->count(), 0) << "no previous close yet";
    market->release(AxQuoteReqType::Field);
    ASSERT_TRUE(pump([&] { return list->count() > 0; }));
}

TEST_F(TickPageTest, TimeQueryShowsNoPushedTicksWhenThePageIsShownAgain)
{
    page.reset(AxStockDetailQuery::createStockDetailQueryPage(
        QVariantMap{{QStringLiteral("codeInfo"), QVariantMap{{QStringLiteral("code"), kPf.getCode()},
                                                             {QStringLiteral("codeType"), kPf.getCodeType()}}}}));
    ASSERT_TRUE(page);
    axtest::displayLikeTheRoot(page);
    AxDetailView* list = page->detailView();
    ASSERT_TRUE(pump([&] { return list->count() > 0; }));
    list->startTimeField()->setText(QStringLiteral("09:30"));
    list->onQueryBtnClick();
    ASSERT_TRUE(pump([&] { return !list->gettingData() && list->count() > 0; }));

    // Away and back: the page asks its fields and the query page again.
    page->componentDidDisappear();
    const int fields = count(AxQuoteReqType::Field);
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) > fields && !list->gettingData(); }));
    pump(nullptr, 200);
    EXPECT_FALSE(page->pushSubscribed());
    const int rows = list->count();
    const auto* last = list->items().back().data();
    subscribe();
    for (int i = 0; i < 3; ++i)
        market->step(1);
    pump(nullptr, 500);
    EXPECT_EQ(list->count(), rows);
    EXPECT_EQ(list->items().back().data(), last) << "a pushed trade took the last slot of the query page";
}

// The latest ticks asked before a time query come after its page: the page stays as it
// is, and so do the pushes the query stopped.
TEST_F(TickPageTest, LatestTicksAnsweredAfterATimeQueryLeaveItsPageAndItsPushesStopped)
{
    page.reset(AxStockDetailQuery::createStockDetailQueryPage(
        QVariantMap{{QStringLiteral("codeInfo"), QVariantMap{{QStringLiteral("code"), kPf.getCode()},
                                                             {QStringLiteral("codeType"), kPf.getCodeType()}}}}));
    ASSERT_TRUE(page);
    AxDetailView* list = page->detailView();
    ASSERT_TRUE(list);
    market->hold(AxQuoteReqType::LimitTick);
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::LimitTick) == 1 && page->pushSubscribed(); }));
    list->startTimeField()->setText(QStringLiteral("09:30"));
    list->onQueryBtnClick();
    ASSERT_TRUE(pump([&] { return !list->gettingData() && list->count() > 0; }));
    EXPECT_FALSE(page->pushSubscribed());
    const axp::View* first = list->items().front().data();
    const int items = list->count();

    market->release(AxQuoteReqType::LimitTick);
    pump(nullptr, 300);
    EXPECT_TRUE(list->isQueryDetail());
    EXPECT_EQ(list->items().front().data(), first) << "the latest ticks replaced the query's page";
    EXPECT_EQ(list->count(), items);
    EXPECT_FALSE(page->pushSubscribed());
}

// The same on the classic page's tick pane.
TEST_F(ClassicTickPaneTest, LatestTicksAnsweredAfterATimeQueryLeaveItsPage)
{
    market->hold(AxQuoteReqType::LimitTick);
    open(kPf);
    page->switchPage(AxCompositePage::kTicks);
    AxDetailView* list = page->detailView();
    ASSERT_TRUE(list);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::LimitTick) >= 1 && page->staticInfo().basicInfo().zuoshouPrice() > 0; }));
    list->startTimeField()->setText(QStringLiteral("09:30"));
    ASSERT_TRUE(ui.tap(QStringLiteral("查询")));
    ASSERT_TRUE(pump([&] { return list->isQueryDetail() && !list->gettingData() && list->count() > 0; }));
    const axp::View* first = list->items().front().data();
    const int items = list->count();

    market->release(AxQuoteReqType::LimitTick);
    pump(nullptr, 300);
    EXPECT_TRUE(list->isQueryDetail());
    EXPECT_EQ(list->items().front().data(), first) << "the latest ticks replaced the query's page";
    EXPECT_EQ(list->count(), items);
}
