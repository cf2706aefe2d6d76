// The composite data loader against the peer's market: requests by security kind, the
// K-line pages and their ex-rights answers, failures, the trend re-read while pushes
// arrive, and answers of an earlier security or period that must not land.
#include "support/StockFixture.h"

#include "network/AxNetworkController.h"
#include "peer/quote/QuoteFixture.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/stock/AxCompositeNetEvent.h"

using namespace ax;
using namespace stocktest;

namespace {

struct Recorder : AxCompositeNetEventDelegate {
    void cneDidFinishFieldRequest(AxCompositeNetEvent& l, const AxQuoteFieldAnsData&) override
    {
        events << QStringLiteral("field:") + l.staticInfo().basicInfo().name();
    }
    void cneDidFinishTrendRequest(AxCompositeNetEvent&, AxTrendDataPackHD& t, const AxBaseRealtimeData* rt,
                                  const AxStockOtherData* other) override
    {
        events << QStringLiteral("trend:%1:%2").arg(t.pointNum()).arg(other ? "other" : "none");
        hadRealtime = rt != nullptr;
    }
    void cneDidFinishKlineRequest(AxCompositeNetEvent& l, AxKlineDataPackHD& k) override
    {
        events << QStringLiteral("kline:%1").arg(k.pointNum());
        exRightsAsked.push_back(requests ? requests() : 0);
    }
    void cneDidFailKlineRequest(AxCompositeNetEvent&, AxKlineDataPackHD&) override { events << QStringLiteral("klinefail"); }
    void cneDidFinishRealtimeRequest(AxCompositeNetEvent&, const AxBaseRealtimeData& r, const AxStockOtherData&) override
    {
        events << QStringLiteral("realtime:%1").arg(r.getNewPrice());
    }
    bool cneAutoPushDataArrive(AxCompositeNetEvent&, const AxPushRecords& r) override
    {
        ++*pushCounter;
        return true;
    }
    QStringList events;
    bool hadRealtime = false;
    std::function<int()> requests;
    std::vector<int> exRightsAsked;
    int* pushCounter = nullptr;
};

struct LoaderTest : StockFixture {
    void SetUp() override
    {
        StockFixture::SetUp();
        rec.pushCounter = &pushes;
        rec.requests = [this] { return count(AxQuoteReqType::SimpleXR); };
        loader.setDelegate(&rec);
    }
    void TearDown() override
    {
        loader.clearEvent();
        StockFixture::TearDown();
    }
    bool waitFor(const QString& prefix, int n = 1)
    {
        return pump([&] {
            int k = 0;
            for (const QString& e : rec.events)
                k += e.startsWith(prefix) ? 1 : 0;
            return k >= n;
        });
    }
    Recorder rec;
    AxCompositeNetEvent loader;
};

} // namespace

TEST_F(LoaderTest, FieldTrendAndRealtimeFillTheSecurityAndTheTrendStore)
{
    loader.configStock(staticInfoOf(kPf));
    loader.sendFieldRequest();
    ASSERT_TRUE(waitFor("field:"));
    EXPECT_EQ(rec.events.front(), QStringLiteral("field:鹏丰银行"));
    EXPECT_EQ(loader.staticInfo().basicInfo().previousPrice(), server->fixture().find(kPf)->prevClose);
    EXPECT_EQ(loader.trendDataPack().parser(), loader.staticInfo().basicInfoPtr());

    loader.sendTrendRequest();
    ASSERT_TRUE(waitFor("trend:"));
    EXPECT_EQ(rec.events.last(), QStringLiteral("trend:%1:other").arg(server->history().minute() + 1));
    EXPECT_TRUE(rec.hadRealtime);

    loader.sendRealtimeRequest();
    ASSERT_TRUE(waitFor("realtime:"));
    EXPECT_EQ(rec.events.last(), QStringLiteral("realtime:%1").arg(server->fixture().find(kPf)->price));
}

TEST_F(LoaderTest, RequestsFollowTheKindOfSecurity)
{
    // A Shenzhen index asks its four companions too; a lead index gets the lead trend.
    loader.configStock(staticInfoOf(kSzIndex));
    loader.sendFieldRequest();
    loader.sendTrendRequest();
    ASSERT_TRUE(waitFor("trend:"));
    const auto fields = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field);
    ASSERT_EQ(fields.size(), 1);
    const auto codes = axpeer::QuoteFixture::codesOfAsk(fields[0].body.value_or(QByteArray()));
    QStringList names;
    for (const auto& c : codes)
        names << c.getCode();
    EXPECT_EQ(names, (QStringList{"2A01", "2C02", "2C03", "399005", "399006"}));
    EXPECT_EQ(count(AxQuoteReqType::Lead), 1);
    EXPECT_EQ(count(AxQuoteReqType::Trend), 0);
    EXPECT_TRUE(rec.events.last().endsWith(":none"));

    // A Shanghai index pushes with the Shanghai companions.
    const auto sh = loader.companionCodes(0x1100);
    EXPECT_EQ(sh.front().getCode(), QStringLiteral("1A0002"));
    loader.configStock(staticInfoOf(AxCodeInfo(QStringLiteral("1A0001"), 0x1100)));
    const auto push = loader.getAutoPushDataWithPushType(101);
    ASSERT_TRUE(push);
    EXPECT_EQ(push->size(), 5);
    EXPECT_EQ(push->at(4).code, QStringLiteral("1B0011"));
    // No overlay: nothing is sent.
    loader.sendOverlayFieldRequest();
    pump(nullptr, 30);
    EXPECT_EQ(count(AxQuoteReqType::Field), 1);
}

TEST_F(LoaderTest, KlinePagesReachTheDelegateOnlyAfterTheirExRightsAnswer)
{
    loader.configStock(staticInfoOf(kPf));
    // With an empty store no older page is asked.
    loader.sendKlineHistoryRequest();
    market->hold(AxQuoteReqType::SimpleXR);
    loader.sendKlineRequestWithPeriod(kPeriodDay);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::SimpleXR) == 1; }));
    pump(nullptr, 50);
    EXPECT_TRUE(rec.events.isEmpty()); // bars merged, but not told before the ex-rights answer
    EXPECT_EQ(loader.klineDataPack().pointNum(), 90);
    EXPECT_EQ(loader.lastKlineRequest(), 91);
    market->release(AxQuoteReqType::SimpleXR);
    ASSERT_TRUE(waitFor("kline:"));
    EXPECT_EQ(rec.events, QStringList{"kline:90"});
    EXPECT_EQ(rec.exRightsAsked, std::vector<int>{1});

    const auto first = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::KLine);
    ASSERT_EQ(first.size(), 1);
    loader.sendKlineHistoryRequest();
    EXPECT_TRUE(loader.klineDataPack().isRequesting());
    ASSERT_TRUE(waitFor("kline:", 2));
    EXPECT_FALSE(loader.klineDataPack().isRequesting());
    EXPECT_EQ(loader.klineDataPack().pointNum(), 180);
    EXPECT_EQ(count(AxQuoteReqType::SimpleXR), 2); // every page asks its ex-rights again
}

TEST_F(LoaderTest, AFailedKlineOrExRightsAnswerClearsTheRequestingMark)
{
    loader.configStock(staticInfoOf(kPf));
    loader.sendKlineRequestWithPeriod(kPeriodDay);
    ASSERT_TRUE(waitFor("kline:"));
    for (int function : {int(AxQuoteReqType::KLine), int(AxQuoteReqType::SimpleXR)}) {
        SCOPED_TRACE(function);
        rec.events.clear();
        market->failNext(function);
        loader.sendKlineHistoryRequest();
        ASSERT_TRUE(loader.klineDataPack().isRequesting());
        ASSERT_TRUE(waitFor("klinefail"));
        EXPECT_FALSE(loader.klineDataPack().isRequesting());
        EXPECT_FALSE(rec.events.contains(QStringLiteral("kline:180")));
    }
}

TEST_F(LoaderTest, APushAtLeast31SecondsAfterTheTrendRequestReadsTheTrendAgain)
{
    loader.configStock(staticInfoOf(kPf));
    loader.sendFieldRequest();
    ASSERT_TRUE(waitFor("field:"));
    subscribe();
    ASSERT_FALSE(server->realtimeCodes().empty());
    loader.sendTrendRequest();
    ASSERT_TRUE(waitFor("trend:"));
    const QDateTime sent = QDateTime::fromSecsSinceEpoch(loader.lastTrendTime());
    vclock.clock.setWallTime(sent.addSecs(30));
    push();
    pump(nullptr, 50);
    EXPECT_EQ(count(AxQuoteReqType::Trend), 1);
    vclock.clock.setWallTime(sent.addSecs(31));
    push();
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Trend) == 2; }));
    // After clearEvent no push re-reads anything.
    loader.clearEvent();
    vclock.clock.setWallTime(sent.addSecs(90));
    market->step(1);
    pump(nullptr, 50);
    EXPECT_EQ(count(AxQuoteReqType::Trend), 2);
}

TEST_F(LoaderTest, AnswersOfThePreviousSecurityOrPeriodNeverLand)
{
    loader.configStock(staticInfoOf(kPf));
    market->hold(AxQuoteReqType::Trend);
    market->hold(AxQuoteReqType::KLine);
    loader.sendTrendRequest();
    loader.sendKlineRequestWithPeriod(kPeriodDay);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 1 && market->heldCount(AxQuoteReqType::Trend) == 1; }));
    loader.configStock(staticInfoOf(kZs));
    market->release(AxQuoteReqType::Trend);
    market->release(AxQuoteReqType::KLine);
    pump(nullptr, 100);
    EXPECT_TRUE(rec.events.isEmpty());
    EXPECT_EQ(loader.trendDataPack().pointNum(), 0);
    EXPECT_EQ(loader.klineDataPack().pointNum(), 0);

    // A period change while the day page is on its way: only the week page lands.
    market->hold(AxQuoteReqType::KLine);
    loader.sendKlineRequestWithPeriod(kPeriodDay);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 1; }));
    loader.sendKlineRequestWithPeriod(kPeriodWeek);
    ASSERT_TRUE(pump([&] { return market->heldCount(AxQuoteReqType::KLine) == 2; }));
    market->release(AxQuoteReqType::KLine);
    ASSERT_TRUE(waitFor("kline:"));
    pump(nullptr, 100);
    EXPECT_EQ(rec.events.size(), 1);
    EXPECT_EQ(loader.klineDataPack().period(), kPeriodWeek);
    const auto& bars = loader.klineDataPack().packedBars();
    ASSERT_FALSE(bars.empty());
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end(), [](const auto& a, const auto& b) { return a.date < b.date; }));
}

TEST_F(LoaderTest, AnEqualSecurityKeepsTheStores)
{
    loader.configStock(staticInfoOf(kPf));
    loader.sendKlineRequestWithPeriod(kPeriodDay);
    ASSERT_TRUE(waitFor("kline:"));
    AxKlineDataPackHD* before = &loader.klineDataPack();
    loader.configStock(staticInfoOf(kPf));
    EXPECT_EQ(&loader.klineDataPack(), before);
    EXPECT_EQ(loader.klineDataPack().pointNum(), 90);
}
