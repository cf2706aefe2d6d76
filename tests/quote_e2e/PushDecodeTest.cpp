// The quote layer's push decoder on its own: which push type each function becomes,
// and what is made of bodies that are missing or short.
#include "network/AxNetEvent.h"
#include "peer/quote/QuoteFixture.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/records/AxCapitalFlow.h"
#include "quote/protocol/records/AxRealtime.h"

#include <gtest/gtest.h>

using namespace ax;

TEST(QuotePushDecode, FunctionsBecomeTheirPushTypesAndShortBodiesDeliverNothingBroken)
{
    axpeer::QuoteFixture fixture;
    const AxCodeInfo pf(QStringLiteral("600000"), 0x1101);
    const QByteArray realtime = fixture.realtimePush({pf});
    const QByteArray flow = fixture.capitalFlowPush({pf});

    struct Case {
        const char* what;
        int function;
        QByteArray body;
        bool withBody;
        std::optional<int> pushType; // nullopt: not decoded
        size_t records;
    };
    const Case cases[] = {
        {"realtime", 101, realtime, true, 101, 1},
        {"realtime, 64-bit function", 201, realtime, true, 101, 1},
        {"capital flow", 105, flow, true, 102, 1},
        {"capital flow one byte short", 105, flow.left(flow.size() - 1), true, 102, 0},
        {"notice without its type", 202, QByteArray(16, '\0'), true, 0, 0},
        {"not a quote push", 102, realtime, true, std::nullopt, 0},
        {"no body", 101, QByteArray(), false, std::nullopt, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.what);
        AxByteData body = AxByteData::initWith(tc.body.constData(), static_cast<int>(tc.body.size()));
        AxNetEvent ev(kAxQuoteSubSystemNo, tc.function, tc.withBody ? &body : nullptr);
        std::optional<AxDecodedPush> got = AxQuotePushDecoders::decode(tc.function, ev);
        ASSERT_EQ(got.has_value(), tc.pushType.has_value());
        if (!got)
            continue;
        EXPECT_EQ(got->pushType, *tc.pushType);
        EXPECT_FALSE(got->reloadStockTransferLayers);
        ASSERT_EQ(got->records.size(), tc.records);
        for (const AxPushRecord& r : got->records) {
            EXPECT_EQ(r.code, (AxPushCode{0x1100, 0x1101, QStringLiteral("600000")}));
            // Each record reads back as its own kind only.
            const bool isRealtime = got->pushType == 101;
            EXPECT_EQ(bool(AxQuotePushDecoders::realtimeOf(r)), isRealtime);
            EXPECT_EQ(AxQuotePushDecoders::capitalFlowOf(r) != nullptr, !isRealtime);
        }
    }
}

TEST(QuotePushDecode, RecordsOutliveTheirDecoder)
{
    axpeer::QuoteFixture fixture;
    const AxCodeInfo pf(QStringLiteral("600000"), 0x1101), cm(QStringLiteral("600036"), 0x1101);
    AxPushRecords kept;
    {
        const QByteArray b = fixture.realtimePush({pf, cm});
        AxByteData body = AxByteData::initWith(b.constData(), static_cast<int>(b.size()));
        AxNetEvent ev(kAxQuoteSubSystemNo, 101, &body);
        kept.push_back(AxQuotePushDecoders::decode(101, ev)->records.at(1));
    }
    const AxRealtimeItemRef d = AxQuotePushDecoders::realtimeOf(kept[0]);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->getCodeInfo(), cm);
    EXPECT_EQ(d->getData()->getNewPrice(), fixture.find(cm)->price);
}
