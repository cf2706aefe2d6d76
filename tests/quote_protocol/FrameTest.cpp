// The quote frame: code infos, data heads, asks and the price-decimals rule.
#include "QuoteBytes.h"

#include "quote/protocol/frame/AxQuotePacket.h"
#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/protocol/records/AxRealtime.h"
#include "quote/protocol/answers/AxQuoteField.h"

#include <gtest/gtest.h>

#include <unordered_map>

using namespace ax;
using quotetest::Bytes;
using quotetest::vec;

TEST(QuoteFrame, CodeInfoWireBytes)
{
    struct Case {
        const char* code;
        std::uint16_t type;
        std::vector<std::uint8_t> wire;
    } cases[] = {
        {"600000", 0x1100, {0x00, 0x11, 0x36, 0x30, 0x30, 0x30, 0x30, 0x30}},
        {"00700", 0x2100, {0x00, 0x21, 0x30, 0x30, 0x37, 0x30, 0x30, 0x00}},
        {"10000001", 0x7100, {0x00, 0x71, 0x81, 0x96, 0x98, 0x00, 0x00, 0x00}},
        {"1234567", 0x1101, {0x01, 0x11, '1', '2', '3', '4', '5', '6'}}, // cut to 6 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AxCodeInfo code(QString::fromLatin1(c.code), static_cast<std::int16_t>(c.type));
        EXPECT_EQ(vec(code.toByteStream()), c.wire);
        auto back = AxCodeInfo::fromBytes(c.wire);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getCodeType(), static_cast<std::int16_t>(c.type));
        EXPECT_EQ(back->getCode(), QString::fromLatin1(c.code).left(c.type == 0x7100 ? 8 : 6));
    }
    EXPECT_EQ(AxCodeInfo(QStringLiteral("600000"), 0x1101).description(), QStringLiteral("4353-600000"));
}

TEST(QuoteFrame, ShortCodeInfoAndHeadReadNothing)
{
    AxByteData seven = Bytes().raw({1, 2, 3, 4, 5, 6, 7}).data();
    EXPECT_FALSE(AxCodeInfo::readFrom(seven));
    EXPECT_EQ(seven.getReadCount(), 0);
    AxCodeInfo empty = AxCodeInfo::initWithStream(seven);
    EXPECT_EQ(empty.getCodeType(), 0);
    EXPECT_TRUE(empty.getCode().isEmpty());

    AxByteData fifteen = Bytes().zeros(15).data();
    EXPECT_EQ(AxQuoteDatahead::initWithStream(fifteen).getHeadError(), 1);
    AxAnswerData answer(fifteen);
    EXPECT_EQ(answer.getError(), 1);
}

TEST(QuoteFrame, CodeInfoIsAValueKey)
{
    // Copies are independent values; equal code and type make equal keys.
    std::unordered_map<AxCodeInfo, int> map;
    AxCodeInfo a(QStringLiteral("600000"), 0x1101);
    map[a] = 1;
    AxCodeInfo b = a;
    b = AxCodeInfo(QStringLiteral("600036"), 0x1101); // reassigning the copy leaves the key alone
    EXPECT_EQ(map.count(AxCodeInfo(QStringLiteral("600000"), 0x1101)), 1u);
    EXPECT_EQ(map.count(b), 0u);
    EXPECT_NE(AxCodeInfo(QStringLiteral("600000"), 0x1101), AxCodeInfo(QStringLiteral("600000"), 0x1201));
}

TEST(QuoteFrame, HeadWithoutCodeInfoEndsInZeros)
{
    AxQuoteDatahead h;
    h.setType(0x0201);
    EXPECT_EQ(vec(h.toByteStream()), Bytes().le<std::uint16_t>(0x0201).zeros(14).b);
    h.setPrivateKey(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    AxByteData back = h.toByteStream();
    back.seek();
    AxQuoteDatahead read = AxQuoteDatahead::initWithStream(back);
    ASSERT_TRUE(read.getPrivateKey());
    EXPECT_EQ(read.getPrivateKey()->getCode(), QStringLiteral("600000"));
}

TEST(QuoteFrame, AskLengthsAndItemCounts)
{
    AxQuoteRealTime one;
    one.addReqCodeInfo(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    auto bytes = one.pack();
    EXPECT_EQ(vec(*bytes), Bytes().head(0x0201).le<std::uint16_t>(1).le<std::uint16_t>(0).code(0x1101, "600000").b);

    AxQuoteRealTime three;
    for (const char* c : {"600000", "600036", "000001"})
        three.addReqCodeInfo(AxCodeInfo(QString::fromLatin1(c), 0x1101));
    EXPECT_EQ(three.pack()->getDatalen(), 44);

    AxQuoteRealTimeExtPacket ext;
    ext.addReqCodeInfo(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    ext.addReqCodeInfo(AxCodeInfo(QStringLiteral("600036"), 0x1101));
    auto e = ext.pack();
    EXPECT_EQ(e->getDatalen(), 36);
    EXPECT_EQ(e->data()[0], 0x0F);
    EXPECT_EQ(ext.getFunctionId(), 0x020F);

    AxQuoteFieldPacket fields;
    fields.addReqData(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    fields.addReqData(AxCodeInfo(QStringLiteral("600036"), 0x1101));
    for (int id : {1, 2, 49, 50, 51})
        fields.addReqField(id);
    auto f = fields.pack();
    ASSERT_EQ(f->getDatalen(), 41);
    EXPECT_EQ(f->data()[16], 2); // item count: codes, not 8-byte units
    EXPECT_EQ(f->data()[18], 5);

    // Items of 17 bytes count 3 units; adding after pack no longer counts.
    struct Odd final : AxIQuoteRequest {
        int getLength() const override { return 17; }
        void writeTo(AxByteData& out) const override { out.addDatalen(17); }
    };
    AxAskData ask;
    ask.addRequestData(std::make_shared<Odd>());
    ask.calculateSize();
    EXPECT_EQ(ask.getSize(), 3);
    ask.addRequestData(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    EXPECT_EQ(ask.getSize(), 3);
}

TEST(QuoteFrame, StartupAskSizes)
{
    AxQuoteSimpleInitPacket none;
    auto n = none.pack();
    EXPECT_EQ(n->getDatalen(), 24);
    EXPECT_EQ(n->data()[16], 1);

    AxQuoteSimpleInitPacket startup;
    startup.setCharset(1);
    for (std::int16_t m : AxQuoteSimpleInitPacket::kStartupMarkets)
        startup.addMarketType(m);
    auto s = startup.pack();
    ASSERT_EQ(s->getDatalen(), 46);
    EXPECT_EQ(s->data()[16], 4);
    EXPECT_EQ(startup.getFunctionId(), 5006);
    EXPECT_EQ(s->data()[0] | (s->data()[1] << 8), 0x138E);
    EXPECT_EQ(s->data()[20], 1); // charset
    EXPECT_EQ(s->data()[22], 11);
}

TEST(QuoteFrame, PriceDecimalsByCodeType)
{
    struct Case {
        std::uint16_t type;
        int decimals;
    } byType[] = {{0x1102, 3}, {0x1101, 2}, {0x1104, 3}, {0x8100, 4}, {0x2100, 3},
                  {0x9100, 3}, {0x4205, 2}, {0x4100, 0}, {0xA000, 2}, {0x4504, 2}, {0x4501, 1}};
    for (const Case& c : byType)
        EXPECT_EQ(AxCodeInfo::getFloatNumberWithType(static_cast<std::int16_t>(c.type)), c.decimals) << std::hex << c.type;

    struct CodeCase {
        const char* code;
        std::uint16_t type;
        int decimals;
    } byCode[] = {{"510050", 0x1101, 2}, {"600000", 0x1101, 2}, {"131810", 0x1101, 3}, {"180101", 0x1101, 3},
                  {"500001", 0x1101, 3}, {"580001", 0x1101, 3}, {"030001", 0x1101, 3}, {"150001", 0x1101, 3},
                  {"420001", 0x1101, 3}, {"13", 0x1101, 2},     {"200001", 0x1103, 3}, {"200001", 0x1101, 2},
                  {"000001", 0x1203, 3}, {"IF01", 0x4504, 3}};
    for (const CodeCase& c : byCode)
        EXPECT_EQ(AxCodeInfo::getFloatNumberWithCodeInfo(QString::fromLatin1(c.code), static_cast<std::int16_t>(c.type)),
                  c.decimals)
            << c.code;

    EXPECT_FALSE(AxCodeInfo::HKStock(0x2300));
    EXPECT_TRUE(AxCodeInfo::HKStock(0x2100));
    EXPECT_TRUE(AxCodeInfo::index(0x1100));
    EXPECT_TRUE(AxCodeInfo::index(0x1200));
    EXPECT_TRUE(AxCodeInfo::index(0x5100));
    EXPECT_FALSE(AxCodeInfo::index(0x1101));
}
