// The quote server of the test peer: subscriptions by prefix and code, and pushes of
// the subscribed codes stepped by the test.
#include "peer/quote/QuoteServer.h"
#include "quote/protocol/records/AxQuoteAutoPush.h"

#include <gtest/gtest.h>

using namespace ax;

TEST(QuoteServer, SubscriptionsAndSteppedPushes)
{
    axpeer::Peer peer;
    axpeer::QuoteServer server(peer);
    server.subscribe(QStringLiteral("101-SH600000,SZ000001,HM00700,XX123456#"));
    ASSERT_EQ(server.realtimeCodes().size(), 3u);
    EXPECT_EQ(server.realtimeCodes()[2], AxCodeInfo(QStringLiteral("00700"), 0x2100));
    server.subscribe(QStringLiteral("105-SH600000"));
    EXPECT_EQ(server.capitalFlowCodes().size(), 1u);

    auto priceOf = [&](const AxCodeInfo& code) {
        QByteArray body = server.fixture().realtimePush(server.realtimeCodes());
        AxByteData b = AxByteData::initWith(body.constData(), static_cast<int>(body.size()));
        AxQuoteAutoPush push(AxFromStream{}, b);
        EXPECT_TRUE(push.unpackResult());
        for (const auto& it : push.getAutoPushData())
            if (it->getCodeInfo() == code)
                return it->getData()->getNewPrice();
        return std::int64_t{-1};
    };
    AxCodeInfo pf(QStringLiteral("600000"), 0x1101);
    std::int64_t before = priceOf(pf);
    server.step();
    EXPECT_EQ(server.fixture().steps(), 1);
    EXPECT_NE(priceOf(pf), before);

    server.subscribe(QStringLiteral("101"));
    EXPECT_TRUE(server.realtimeCodes().empty());
    EXPECT_FALSE(server.answerBody(0x0301, QByteArray()));
    EXPECT_TRUE(server.answerBody(0x138E, QByteArray()));
}
