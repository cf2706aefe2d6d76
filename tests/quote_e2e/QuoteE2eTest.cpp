// The quote protocol over the transport against the in-process peer and its quote
// server: realtime and start-up requests through the network controller, and pushes
// through the auto-push manager to registered pages, decoded by the quote layer.
#include "config/AxConfigration.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTradeSession.h"
#include "peer/AxPeer.h"
#include "peer/quote/QuoteServer.h"
#include "platform/Clock.h"
#include "platform/Reachability.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/frame/AxQuoteDatahead.h"
#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/model/AxStockModel.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxQuoteAutoPush.h"
#include "quote/protocol/records/AxRealtime.h"
#include "support/QuotePeerTest.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <functional>

using namespace ax;

namespace {

using axtest::Answered;
using axtest::AnswerPage;
using axtest::pump;

// A page showing `codes`: keeps what the pushes brought, read back by the quote layer.
class PushPage : public AxAutoPushDelegate {
public:
    explicit PushPage(std::vector<AxCodeInfo> c) : codes(std::move(c)) {}
    std::optional<QList<AxPushCode>> getAutoPushDataWithPushType(int) override
    {
        QList<AxPushCode> out;
        for (const AxCodeInfo& c : codes)
            out << AxQuotePushDecoders::pushCodeOf(c);
        return out;
    }
    void onAutoPushDataArrived(const AxPushRecords& records) override
    {
        ++deliveries;
        for (const AxPushRecord& r : records) {
            if (const AxRealtimeItemRef d = AxQuotePushDecoders::realtimeOf(r))
                prices.emplace_back(d->getCodeInfo(), d->getData() ? d->getData()->getNewPrice() : 0);
            if (const AxCapitalFlowStruct* f = AxQuotePushDecoders::capitalFlowOf(r))
                flows.push_back(f->getStockCode());
        }
    }
    std::vector<AxCodeInfo> codes;
    int deliveries = 0;
    std::vector<std::pair<AxCodeInfo, std::int64_t>> prices;
    std::vector<AxCodeInfo> flows;
};

const AxCodeInfo kPf(QStringLiteral("600000"), 0x1101);
const AxCodeInfo kCm(QStringLiteral("600036"), 0x1101);
const AxCodeInfo kPa(QStringLiteral("000001"), 0x1201);

QByteArray bytesOf(const AxByteData& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), b.getDatalen()); }

class QuoteE2e : public axtest::QuotePeerTest {
protected:
    const axpeer::QuoteFixture::Security& fixed(const AxCodeInfo& c) { return *server->fixture().find(c); }

    // Subscribes what the registered pages want (the manager's next tick).
    void subscribe(size_t realtimeCodes, size_t flowCodes = 0)
    {
        vclock.clock.advance(AxAutoPushManager::kSubscribeInterval);
        ASSERT_TRUE(pump([&] {
            return server->realtimeCodes().size() == realtimeCodes && server->capitalFlowCodes().size() == flowCodes;
        }));
    }
};

} // namespace

TEST_F(QuoteE2e, RealtimeAnswerOfTwoCodesCarriesTheFixturesPrices)
{
    server->step(); // prices a tick away from the previous close
    auto packet = std::make_shared<AxQuoteRealTime>();
    packet->addReqCodeInfo(kPf);
    packet->addReqCodeInfo(kPa);
    std::optional<Answered> answer = ask(packet, 7);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->senderId, 7);
    EXPECT_EQ(answer->returnCode, 0);
    ASSERT_TRUE(answer->body);

    // The peer read the two codes from the ask the client packed.
    const auto asked = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::RealTime);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(axpeer::QuoteFixture::codesOfAsk(asked[0].body.value_or(QByteArray())),
              (std::vector<AxCodeInfo>{kPf, kPa}));

    AxQuoteRealTime decoded(AxFromStream{}, *answer->body);
    const AxRealtimeItems& items = decoded.getAnsRealTimeData();
    ASSERT_EQ(items.size(), 2u);
    for (size_t i = 0; i < items.size(); ++i) {
        const AxCodeInfo& code = i == 0 ? kPf : kPa;
        SCOPED_TRACE(code.description().toStdString());
        EXPECT_EQ(items[i]->getCodeInfo(), code);
        const auto* record = dynamic_cast<const AxStockRealtimeData*>(items[i]->getData());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->getNewPrice(), fixed(code).price);
        EXPECT_NE(record->getNewPrice(), fixed(code).prevClose);
    }
}

TEST_F(QuoteE2e, StartupMarketInformationFillsTheMarketStore)
{
    auto packet = std::make_shared<AxQuoteSimpleInitPacket>();
    packet->setCharset(1);
    for (std::int16_t m : AxQuoteSimpleInitPacket::kStartupMarkets)
        packet->addMarketType(m);
    std::optional<Answered> answer = ask(packet, AxQuoteSimpleInitPacket::kStartupSenderId);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->functionId, AxQuoteReqType::SimpleInit);
    ASSERT_TRUE(answer->body);

    AxQuoteSimpleInitPacket decoded(AxFromStream{}, *answer->body);
    AxStockInfoDataImpl& store = AxStockInfoDataImpl::sharedManager();
    store.readAndInitMemData();
    store.resolveMarkets(decoded);
    store.resolveMarketTypeTotalNum(decoded.getSecuMarketList());

    // Every security type of the fixture is known, with its bourse's market record.
    for (const auto& s : server->fixture().securities()) {
        const std::int16_t t = s.code.getCodeType();
        SCOPED_TRACE(s.code.description().toStdString());
        ASSERT_TRUE(store.secuTypeDict().count(t));
        EXPECT_EQ(store.secuTypeDict().at(t)->stockType(), t);
        EXPECT_TRUE(store.getMarketType(t));
        EXPECT_EQ(store.getMarketTypeNum(QString::number(t)), 1);
    }
    // Units, sessions (the time-zone segment removed) and trading minutes as served.
    EXPECT_EQ(store.getPriceUnit(static_cast<std::int16_t>(0x8100)), 10000);
    EXPECT_EQ(store.getPriceUnit(0x1101), 1000);
    const auto segs = store.getOpenCloseTime(0x1101);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].openTime(), 570);
    EXPECT_EQ(segs[1].closeTime(), 900);
    EXPECT_EQ(store.getTradingTime(0x1101), 240);
    EXPECT_EQ(store.getTradingTime(0x2100), 330);

    // Decimals markers and units that show each market's tick: futures one decimal
    // (tick 0.2), options four at unit 10000 (tick 0.0001).
    const AxCodeInfo future(QStringLiteral("IF2406"), 0x4501), option(QStringLiteral("10000001"), 0x7100);
    EXPECT_EQ(store.getFloatNumberWithType(0x4501), 1);
    EXPECT_EQ(store.getTradingTime(0x4501), 255);
    EXPECT_EQ(store.getPriceUnit(0x7100), 10000);
    EXPECT_EQ(store.getFloatNumberWithType(0x7100), 4);
    AxStockBasicInfo f(QStringLiteral("IF2406"), future.getCode(), future.getCodeType());
    EXPECT_EQ(f.stringOfPrice(fixed(future).prevClose).toStdString(), "3600.0");
    EXPECT_EQ(f.stringOfPrice(fixed(future).prevClose + fixed(future).tick).toStdString(), "3600.2");
    AxStockBasicInfo o(QStringLiteral("50ETF"), option.getCode(), option.getCodeType());
    EXPECT_EQ(o.stringOfPrice(fixed(option).prevClose).toStdString(), "0.1500");
    EXPECT_EQ(o.stringOfPrice(fixed(option).prevClose - fixed(option).tick).toStdString(), "0.1499");
}

TEST_F(QuoteE2e, SubscribedPageReceivesThePeersPushAsRealtimeRecords)
{
    PushPage pf({kPf}), pa({kPa});
    C::registerAutoPush(&pf);
    C::registerAutoPush(&pa);
    subscribe(2);
    const auto subs = peer.requestsFor(kAxQuoteSubSystemNo, 2561);
    ASSERT_FALSE(subs.isEmpty());
    EXPECT_EQ(subs.last().reserved.at(QStringLiteral("1")), QStringLiteral("101-SH600000,SZ000001#"));

    for (int step = 1; step <= 3; ++step) {
        SCOPED_TRACE(step);
        server->step();
        ASSERT_TRUE(pump([&] { return pf.deliveries == step && pa.deliveries == step; }));
        // Each page gets its own code only, at the price the peer just traded.
        ASSERT_EQ(pf.prices.size(), static_cast<size_t>(step));
        EXPECT_EQ(pf.prices.back().first, kPf);
        EXPECT_EQ(pf.prices.back().second, fixed(kPf).price);
        EXPECT_EQ(pa.prices.back().first, kPa);
        EXPECT_EQ(pa.prices.back().second, fixed(kPa).price);
    }
    EXPECT_NE(pf.prices[0].second, pf.prices[1].second);

    // Once the page has left, its code is no longer subscribed or delivered.
    C::unregisterAutoPush(&pf);
    subscribe(1);
    server->step();
    ASSERT_TRUE(pump([&] { return pa.deliveries == 4; }));
    EXPECT_EQ(pf.deliveries, 3);
    C::unregisterAutoPush(&pa);
}

TEST_F(QuoteE2e, CapitalFlowAndNoticePushesReachTheirReceivers)
{
    PushPage flow({kPf});
    C::registerAutoPush(&flow, AxAutoPushManager::kTypeCapitalFlow);
    subscribe(0, 1);
    server->step();
    ASSERT_TRUE(pump([&] { return flow.deliveries == 1; }));
    ASSERT_EQ(flow.flows.size(), 1u);
    EXPECT_EQ(flow.flows[0], kPf);
    EXPECT_TRUE(flow.prices.empty()); // a capital-flow record is not read as a realtime one

    // A notice of type 0 makes the trade session ask for the layers again; another
    // type does not.
    auto notice = [](std::uint8_t type) {
        AxByteData b;
        AxQuoteDatahead h;
        h.writeTo(b);
        b.writeValue(type);
        const QByteArray text = QStringLiteral("分层调整").toUtf8();
        b.writeValue(static_cast<std::uint16_t>(text.size()));
        b.write(text.constData(), static_cast<int>(text.size()));
        axpeer::Answer a;
        a.rawBody = bytesOf(b);
        return a;
    };
    peer.push(kAxQuoteSubSystemNo, AxQuotePushFunction::Notice, notice(1));
    peer.push(kAxQuoteSubSystemNo, AxQuotePushFunction::Notice, notice(0));
    ASSERT_TRUE(pump([&] { return session.layerReloads > 0; }));
    pump(nullptr, 50);
    EXPECT_EQ(session.layerReloads, 1);
    C::unregisterAutoPush(&flow, AxAutoPushManager::kTypeCapitalFlow);
}

TEST_F(QuoteE2e, TruncatedOrUnknownPushesDeliverNoZeroPriceQuote)
{
    // The page also shows a code of a kind the quote server keeps no record for.
    const AxCodeInfo noRecord(QStringLiteral("600999"), 0x110E);
    PushPage page({kPf, kCm, noRecord});
    C::registerAutoPush(&page);
    subscribe(2);

    const QByteArray full = server->fixture().realtimePush({kPf, kCm});
    const int oneItem = AxRealtimeData::itemLength(0x1101, false);
    ASSERT_EQ(full.size(), 6 + 2 * oneItem);
    // An item of that code, which has no market record to read.
    AxByteData unknown;
    unknown.writeValue(AxQuotePushBodyType::RealTime);
    unknown.writeValue(static_cast<std::uint16_t>(0));
    unknown.writeValue(static_cast<std::uint16_t>(1));
    noRecord.writeTo(unknown);
    for (int i = 0; i < 24; ++i)
        unknown.writeValue(static_cast<std::uint8_t>(0));

    struct Case {
        const char* what;
        QByteArray body;
        size_t delivered; // records of the page, all with the fixture's price
    };
    const Case cases[] = {
        {"cut inside the second item", full.left(full.size() - 5), 1},
        {"cut inside the first item", full.left(6 + oneItem - 1), 0},
        {"only the push head", full.left(6), 0},
        {"cut inside the push head", full.left(4), 0},
        {"unknown push type", QByteArray("\x63\x00\x00\x00\x01\x00", 6) + full.mid(6), 0},
        {"item without market record", bytesOf(unknown), 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        page.prices.clear();
        page.deliveries = 0;
        axpeer::Answer bad;
        bad.rawBody = tc.body;
        peer.push(kAxQuoteSubSystemNo, AxQuotePushFunction::RealTime, bad);
        // A whole push of the second code behind it: when it arrives, the bad one is done.
        axpeer::Answer marker;
        marker.rawBody = server->fixture().realtimePush({kCm});
        peer.push(kAxQuoteSubSystemNo, AxQuotePushFunction::RealTime, marker);
        ASSERT_TRUE(pump([&] { return !page.prices.empty() && page.prices.back().first == kCm; }));
        ASSERT_EQ(page.prices.size(), tc.delivered + 1);
        for (size_t i = 0; i < page.prices.size(); ++i) {
            const AxCodeInfo& expect = i < tc.delivered ? kPf : kCm;
            EXPECT_EQ(page.prices[i].first, expect);
            EXPECT_EQ(page.prices[i].second, fixed(expect).price);
            EXPECT_NE(page.prices[i].second, 0);
        }
    }
    C::unregisterAutoPush(&page);
}
