// The stock model's texts and the number formatters.
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/model/AxStockModel.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

class StockModel : public ::testing::Test {
protected:
    void SetUp() override { AxStockInfoDataImpl::sharedManager().resetForTesting(); }
};

AxStockStaticInfo make(const char* code, std::int32_t type, std::int64_t prev, std::int32_t hand = 100)
{
    AxStockStaticInfo s(AxStockBasicInfo::initWithCode(QString::fromLatin1(code), type), nullptr);
    s.basicInfo().setPreviousPrice(prev);
    s.basicInfo().setHand(hand);
    return s;
}

} // namespace

TEST(NumberFormat, AmountsWithUnitWordsAndRounding)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.005, "0.00"},           {-0.005, "0.00"},          {10000, "10000"},
        {10001, "1.00万"},         {100000000, "10000.00万"}, {123456789, "1.23亿"},
        {250000000000.0, "2.50千亿"}, {-56789, "-5.68万"},    {9999.5, "10000"},
        {12345, "1.23万"},         {100000001, "1.00亿"},
        {-123456789012.0, "-1.23千亿"}, {0.5, "0"},            {1.5, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stringWithAmountUnit(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(stringWithAmountUnitOrDash(0), QStringLiteral("--"));
    EXPECT_EQ(stringWithAmountUnitOrDash(56789), QString::fromUtf8("5.68万"));
    EXPECT_EQ(stringWithDecimals(0.1234, 2, true), QStringLiteral("12.34%"));
    EXPECT_EQ(stringWithDecimals(3.14159, 3, false), QStringLiteral("3.142"));
    EXPECT_EQ(stringWithDecimals(2.5, 0, false), QStringLiteral("2"));
}

TEST_F(StockModel, PriceChangeAndAmountTexts)
{
    struct Case {
        const char* code;
        std::int32_t type;
        std::int64_t prev;
        std::int64_t price;
        const char* priceText;
        const char* change;
        const char* changePercent;
    } cases[] = {
        {"600000", 0x1101, 10000, 10126, "10.13", "0.13", "1.26%"},
        {"600000", 0x1101, 10000, 9960, "9.96", "-0.04", "-0.40%"},
        {"600000", 0x1101, 10000, 10000, "10.00", "0.00", "0.00%"},
        {"600000", 0x1101, 10000, 0, "--", "--", "--"},
        {"600000", 0x1101, 0, 10000, "10.00", "10.00", "0.0"},
        {"510050", 0x1104, 2500, 2512, "2.512", "0.012", "0.48%"},
        {"00700", 0x2100, 380000, 385200, "385.200", "5.200", "1.37%"},
        // Above 2^24 price units: printed exactly (a 32-bit float would miss the last digits).
        {"AAPL", static_cast<std::int16_t>(0x9101), 600000000, 600000123, "600000.123", "0.123", "0.00%"},
        // A fall too small to show is no fall: "0.00%", never "-0.00%".
        {"AAPL", static_cast<std::int16_t>(0x9101), 600000000, 599999877, "599999.877", "-0.123", "0.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AxStockStaticInfo s = make(c.code, c.type, c.prev);
        AxStockBasicInfo& b = s.basicInfo();
        EXPECT_EQ(b.stringOfPrice(c.price), QString::fromUtf8(c.priceText));
        EXPECT_EQ(b.zhangdieOfNewPrice(c.price), QString::fromUtf8(c.change));
        EXPECT_EQ(b.zhangdiefuOfNewPrice(c.price), QString::fromUtf8(c.changePercent));
    }

    AxStockStaticInfo s = make("600000", 0x1101, 10000);
    EXPECT_EQ(s.basicInfo().stringOfPurePrice(0), QStringLiteral("0.00"));
    EXPECT_EQ(s.basicInfo().zhenfuOfMaxPrice(10300, 9800), QStringLiteral("5.00%"));
    EXPECT_EQ(s.basicInfo().zhenfuOfMaxPrice(10300, 10300), QStringLiteral("--"));
    EXPECT_EQ(s.basicInfo().dataStatusOfPrice(10100), 3);
    EXPECT_EQ(s.basicInfo().dataStatusOfPrice(10000), 2);
    EXPECT_EQ(s.basicInfo().dataStatusOfPrice(9900), 1);
    EXPECT_EQ(AxStockBasicInfo::readColorForDataStatus(6), AxStyle::uiColorFromString(QStringLiteral("#454545")));
}

TEST_F(StockModel, VolumesAndMarketValues)
{
    AxStockStaticInfo a = make("600000", 0x1101, 10000, 100);
    EXPECT_EQ(a.basicInfo().stringOfVolume(1234500), QString::fromUtf8("1.23万"));
    EXPECT_EQ(a.basicInfo().stringOfVolume(0), QStringLiteral("--"));
    EXPECT_EQ(a.basicInfo().stringOfPureVolume(0), QStringLiteral("0"));
    AxStockStaticInfo hk = make("00700", 0x2100, 380000, 100);
    EXPECT_EQ(hk.basicInfo().stringOfVolume(1234500), QString::fromUtf8("123.45万"));

    a.basicInfo().setHand(0);
    EXPECT_EQ(a.basicInfo().hand(), 1);

    // 12,000 x 10,000 tradable and 20,000 x 10,000 total shares at 10.00.
    a.fundInfo().shares = 12000;
    a.fundInfo().totalShare = 20000;
    EXPECT_EQ(a.liutongzhiOfNewPrice(10000), QString::fromUtf8("12.00亿"));
    EXPECT_EQ(a.zongshizhiOfNewPrice(10000), QString::fromUtf8("20.00亿"));
    EXPECT_EQ(a.liutongguben(), QString::fromUtf8("1.20亿"));
    // Hong Kong: shares in units of 1,000,000.
    hk.fundInfo().totalShare = 9000;
    EXPECT_EQ(hk.zongshizhiOfNewPrice(380000), QString::fromUtf8("34.20千亿"));

    a.fundInfo().eps = 0.5f;
    a.fundInfo().quarter = 7;
    EXPECT_EQ(a.shiyinglvOfNewPrice(10000), QStringLiteral("5.00"));
    EXPECT_EQ(a.fundInfo().quarter, 1);
    a.fundInfo().netAssert = 4;
    EXPECT_EQ(a.shijinglvOfNewPrice(10000), QStringLiteral("2.50"));

    AxStockStaticInfo index = make("1A0001", 0x1100, 3200000);
    index.fundInfo().shares = 1;
    EXPECT_EQ(index.huanshoulvofTotalVol(1000), QStringLiteral("--"));
    a.basicInfo().setHand(100);
    a.fundInfo().fiveDayVol = 1000;
    EXPECT_EQ(a.liangbiOfTotalVol(24000, 0), QStringLiteral("57.60"));
    AxStockStaticInfo fut = make("IF2406", 0x4501, 3600, 1);
    fut.fundInfo().fiveDayVol = 1;
    EXPECT_EQ(fut.liangbiOfTotalVol(100, 10), QStringLiteral("--"));
}

TEST_F(StockModel, ClassificationAndCopies)
{
    struct Case {
        std::int32_t type;
        int layout;
    } layouts[] = {{0x2601, 8}, {0x2100, 4}, {0x2300, 3}, {0x1100, 1}, {0x3000, 5},
                   {0x7100, 7}, {0x4101, 2}, {0x1103, 9}, {0x1104, 11}, {0x1101, 0}};
    for (const Case& c : layouts) {
        AxStockBasicInfo b(QString(), QStringLiteral("X"), c.type);
        EXPECT_EQ(b.layoutType(), c.layout) << std::hex << c.type;
    }
    EXPECT_EQ(AxStockBasicInfo::initWithCode(QString(), 0x1101), nullptr);

    auto basic = AxStockBasicInfo::initWithCode(QStringLiteral("600000"), 0x1101);
    EXPECT_EQ(basic->remain(), 2);
    basic->setCode(QStringLiteral("600036"), 0x1101);
    EXPECT_EQ(basic->code(), QStringLiteral("600036"));
    EXPECT_EQ(basic->remain(), 2);

    AxStockStaticInfo a(basic, nullptr);
    a.currentPrice = 5;
    AxStockStaticInfo b = a;
    b.basicInfo().setPreviousPrice(42);
    b.currentPrice = 7;
    EXPECT_EQ(a.basicInfo().previousPrice(), 42);
    EXPECT_EQ(a.currentPrice, 5);
    EXPECT_TRUE(a.isEqualTo(b));
}
