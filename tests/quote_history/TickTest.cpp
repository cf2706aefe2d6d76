// Ticks: the direction and volume rules, the latest-ticks, minute-page and page-tick
// answers against bytes written by hand, ticks from pushed records, and the peer's
// tick store.
#include "HistoryBytes.h"
#include "quote/protocol/answers/AxTick.h"
#include "quote/protocol/records/AxRealtime.h"

#include <gtest/gtest.h>

using namespace ax;
using historytest::Bytes;

namespace {

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);

struct T {
    std::int16_t time = 0;
    char dir = 'S';
    std::uint32_t price = 0, volume2 = 0, bid = 0, ask = 0;
};

Bytes& tick(Bytes& b, const T& t)
{
    return b.le(t.time).le(static_cast<std::uint8_t>(t.dir)).le(std::uint8_t{5}).le(t.price).le(t.volume2).le(t.bid)
        .le(t.ask).le(std::uint32_t{77});
}

AxStockTickData tickOf(const T& t)
{
    Bytes b;
    tick(b, t);
    AxByteData d = b.data();
    return *AxStockTickData::initWithStream(d);
}

Bytes latest(std::initializer_list<T> ticks)
{
    Bytes b;
    b.head(AxQuoteReqType::LimitTick).le(static_cast<std::uint16_t>(ticks.size()));
    if (ticks.size())
        b.le(std::uint16_t{0});
    for (const T& t : ticks)
        tick(b, t);
    return b;
}

} // namespace

TEST(Tick, DirectionFollowsThePreviousQuoteOrTheTradeItself)
{
    struct Case {
        const char* what;
        T pre, cur;
        char want;
    };
    const Case cases[] = {
        {"at the previous ask", {0, 'S', 10010, 0, 10000, 10020}, {0, 'S', 10020, 0, 0, 0}, 'B'},
        {"inside the spread, at its own ask", {0, 'S', 10010, 0, 10000, 10020}, {0, 'S', 10010, 0, 10000, 10010}, 'B'},
        {"inside the spread, below its own ask", {0, 'S', 10010, 0, 10000, 10020}, {0, 'B', 10010, 0, 10000, 10030}, 'S'},
        {"no offers before", {0, 'S', 10010, 0, 10000, 0}, {0, 'B', 10020, 0, 0, 0}, 'S'},
        {"at the previous bid", {0, 'S', 10010, 0, 10000, 10020}, {0, 'B', 10000, 0, 9990, 10010}, 'S'},
    };
    for (const Case& c : cases) {
        AxStockTickData p = tickOf(c.pre), cur = tickOf(c.cur);
        AxStockTickData::SetBuyOrSellUsePreTickdata(&p, cur);
        EXPECT_EQ(cur.getBuyOrSell(), static_cast<std::uint8_t>(c.want)) << c.what;
    }
    AxStockTickData alone = tickOf({0, 'B', 10020, 0, 0, 0});
    AxStockTickData::SetBuyOrSellUsePreTickdata(nullptr, alone);
    EXPECT_EQ(alone.getBuyOrSell(), kAxTickSell);
}

TEST(Tick, LatestTicksDeriveVolumesAndDirectionsAndStopAtTheBody)
{
    AxQuoteLimitTick req;
    req.setReqCodeInfo(kPf);
    req.setReqQuantity(40);
    req.setAlignment(0);
    Bytes want;
    want.head(AxQuoteReqType::LimitTick).le(std::uint16_t{2}).le(std::uint16_t{0}).code(0x1101, "600000")
        .le(std::int16_t{41}).le(std::int16_t{0});
    EXPECT_EQ(historytest::vec(*req.pack()), want.b);

    AxByteData body = latest({{0, 'B', 10000, 1000, 9990, 10010},
                              {1, 'B', 10010, 1500, 10000, 10020},
                              {1, 'B', 10000, 1500, 9990, 10010}})
                          .data();
    AxQuoteLimitTick a(AxFromStream{}, body);
    const auto& ticks = a.getAnsTickData();
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].getVolume(), 1000);
    EXPECT_EQ(ticks[1].getVolume(), 500);
    EXPECT_EQ(ticks[2].getVolume(), 0);
    EXPECT_EQ(ticks[0].getBuyOrSell(), kAxTickBuy) << "the first keeps the direction sent";
    EXPECT_EQ(ticks[1].getBuyOrSell(), kAxTickBuy);
    EXPECT_EQ(ticks[2].getBuyOrSell(), kAxTickSell);
    EXPECT_EQ(ticks[1].getChicang(), 77);
    EXPECT_EQ(ticks[1].getSecond(), 5);

    // A count of 0 carries no reserved bytes; a head that is not there is an error and
    // leaves no list; a short body gives the whole ticks only.
    AxByteData empty = latest({}).data();
    AxQuoteLimitTick none(AxFromStream{}, empty);
    EXPECT_TRUE(none.getAnsTickData().empty());
    EXPECT_TRUE(dynamic_cast<const AxAnsTickData*>(none.getAnsObject())->isComplete());
    AxByteData broken = Bytes().le(std::uint16_t{1}).data();
    AxQuoteLimitTick err(AxFromStream{}, broken);
    EXPECT_FALSE(dynamic_cast<const AxAnsTickData*>(err.getAnsObject())->hasList());
    Bytes cut = latest({{0, 'B', 1, 1, 0, 0}, {0, 'B', 1, 2, 0, 0}});
    cut.b.resize(cut.b.size() - 3);
    AxByteData c = cut.data();
    AxQuoteLimitTick shortAnswer(AxFromStream{}, c);
    EXPECT_EQ(shortAnswer.getAnsTickData().size(), 1u);
    EXPECT_EQ(shortAnswer.getSize(), 2);
}

TEST(Tick, MinutePageDerivesAllButTheLastTwo)
{
    auto page = [](std::uint32_t size, std::initializer_list<T> ticks) {
        Bytes b;
        b.head(AxQuoteReqType::MinutePageTick).le(std::uint32_t{100}).le(size);
        for (const T& t : ticks)
            tick(b, t);
        return b;
    };
    // Newest first: the first tick's predecessor is the second.
    AxByteData body = page(3, {{2, 'S', 10020, 3000, 10000, 10010},
                               {1, 'S', 10010, 2000, 10000, 10020},
                               {0, 'B', 10000, 1000, 9990, 10010}})
                          .data();
    AxQuoteMinutePageTick a(AxFromStream{}, body);
    const auto& ticks = a.getAnsTickData();
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].getBuyOrSell(), kAxTickBuy) << "derived from the tick before it";
    EXPECT_EQ(ticks[1].getBuyOrSell(), kAxTickSell) << "kept";
    EXPECT_EQ(ticks[2].getBuyOrSell(), kAxTickBuy) << "kept";
    EXPECT_EQ(ticks[0].getVolume(), 3000) << "the page takes the sent volume as the tick's own";
    EXPECT_EQ(a.getSize(), 3);

    for (std::uint32_t n : {0u, 5000u}) {
        AxByteData b = page(n, {{0, 'B', 1, 1, 0, 0}}).data();
        AxQuoteMinutePageTick p(AxFromStream{}, b);
        EXPECT_TRUE(p.getAnsTickData().empty()) << n;
    }
}

TEST(Tick, PageTicksListOldestFirstAndTheExtraTickOnlyAtTheDaysStart)
{
    AxQuotePageTick req;
    req.setReqSize(2);
    req.setReqBegin(3);
    EXPECT_EQ(req.askedCount(), 5);
    auto packed = req.pack();
    std::int16_t size = 0;
    std::memcpy(&size, packed->data() + 26, 2);
    EXPECT_EQ(size, 3) << "one more than asked travels";

    auto page = [](std::uint16_t total, std::initializer_list<T> ticks) {
        Bytes b;
        b.head(AxQuoteReqType::PageTick).le(static_cast<std::uint16_t>(ticks.size())).le(total);
        for (const T& t : ticks)
            tick(b, t);
        return b;
    };
    const auto newestFirst = {T{2, 'S', 10020, 3000, 10000, 10010}, T{1, 'S', 10010, 2000, 10000, 10020},
                              T{0, 'S', 10000, 1000, 9990, 10010}};
    AxByteData full = page(10, newestFirst).data();
    AxQuotePageTick asked(AxFromStream{}, full, 2);
    ASSERT_EQ(asked.getAnsTickData().size(), 2u) << "the day holds more than asked: the extra tick is left out";
    EXPECT_EQ(asked.getAnsTickData()[0].getTime(), 1);
    EXPECT_EQ(asked.getAnsTickData()[1].getVolume(), 1000);
    AxByteData shortDay = page(2, newestFirst).data();
    AxQuotePageTick first(AxFromStream{}, shortDay, 5);
    ASSERT_EQ(first.getAnsTickData().size(), 3u);
    EXPECT_EQ(first.getAnsTickData()[0].getTime(), 0);
    EXPECT_EQ(first.getAnsTickData()[0].getVolume(), 1000);
    AxByteData one = page(1, {T{0, 'S', 1, 1, 0, 0}}).data();
    EXPECT_TRUE(AxQuotePageTick(AxFromStream{}, one).getAnsTickData().empty());
}

TEST(Tick, TickFromAPushedRecord)
{
    AxRecordValues other(axStockOtherDataLayout());
    other.set(AxSlot::OdTime, 12);
    other.set(AxSlot::OdSecond, 0x0133);
    AxByteData item;
    kPf.writeTo(item);
    axStockOtherDataLayout().append(other, item);
    AxRecordValues rec(axStockRealtimeLayout());
    rec.set(AxSlot::NewPrice, 10020);
    rec.set(AxSlot::Total, 5000);
    rec.set(AxSlot::BuyPrice1, 10010);
    rec.set(AxSlot::SellPrice1, 10030);
    axStockRealtimeLayout().append(rec, item);
    item.seek();
    auto q = AxRealtimeData::initWithStream(item);
    ASSERT_TRUE(q);
    AxStockTickData pre = tickOf({11, 'S', 10010, 4200, 10000, 10020});
    AxStockTickData t = AxStockTickData::initWithRealtimeData(*q, &pre);
    EXPECT_EQ(t.getTime(), 12);
    EXPECT_EQ(t.getSecond(), 0x33);
    EXPECT_EQ(t.getVolume2(), 5000);
    EXPECT_EQ(t.getVolume(), 800);
    EXPECT_EQ(t.getPrice(), 10020);
    EXPECT_EQ(t.getBuyOrSell(), kAxTickBuy);
    EXPECT_EQ(AxStockTickData::initWithRealtimeData(*q, nullptr).getVolume(), 5000);
}

TEST(Tick, PeerLatest40TicksFromTheCumulativeFigures)
{
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    for (int i = 0; i < 60; ++i) {
        server.step();
        if (i % 4 == 3)
            server.history().advanceMinutes(1);
    }
    AxQuoteLimitTick req;
    req.setReqCodeInfo(kPf);
    req.setReqQuantity(40);
    AxQuoteLimitTick a(AxFromStream{}, historytest::askPeer(server, req));
    const auto& ticks = a.getAnsTickData();
    const auto& store = server.history().ticksOf(kPf);
    ASSERT_EQ(ticks.size(), 41u);
    const std::size_t base = store.size() - 41;
    for (std::size_t k = 1; k < ticks.size(); ++k) {
        const auto& was = store[base + k - 1];
        const auto& now = store[base + k];
        EXPECT_EQ(ticks[k].getVolume(), static_cast<std::int64_t>(now.volume) - was.volume);
        // The peer quotes one tick around each trade: a rise reaches the last ask.
        EXPECT_EQ(ticks[k].getBuyOrSell(), now.price > was.price ? kAxTickBuy : kAxTickSell) << k;
        EXPECT_EQ(ticks[k].getTime(), now.minute);
    }

    // The minute page from minute 10 on, newest first.
    AxQuoteMinutePageTick page;
    page.reqtickinfo().setCodeInfo(kPf);
    page.reqtickinfo().setNMin(11);
    page.reqtickinfo().setNCount(6);
    AxQuoteMinutePageTick p(AxFromStream{}, historytest::askPeer(server, page));
    ASSERT_EQ(p.getAnsTickData().size(), 6u);
    EXPECT_EQ(p.getAnsTickData().back().getTime(), 10);
    EXPECT_GE(p.getAnsTickData().front().getTime(), p.getAnsTickData().back().getTime());
    EXPECT_EQ(static_cast<const AxAnsMinutePageTickData*>(p.getAnsObject())->getTotalSize(), 20u);
}
