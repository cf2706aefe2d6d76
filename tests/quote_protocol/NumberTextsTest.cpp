// Number texts of every layer: under a decimal-comma process locale, and at exact ties.
// The test main has created the QApplication already, which set the locale from the
// environment; the fixture switches it to German, where C's printf writes "10,13".
#include "config/AxConfigrationHelpers.h"
#include "network/AxBusinessTable.h"
#include "network/AxEsbMessage.h"
#include "platform/NumberText.h"
#include "platform/TextValues.h"
#include "quote/protocol/model/AxNumberFormat.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/model/AxStockModel.h"

#include <QCoreApplication>
#include <clocale>
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

using namespace ax;

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class DecimalCommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(QCoreApplication::instance(), nullptr);
        saved_ = std::setlocale(LC_ALL, nullptr);
        // Fails rather than skips: without the locale the texts would pass untested.
        ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
            << "the de_DE.UTF-8 locale is missing; scripts/deps.sh generates it";
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", 10.13);
        ASSERT_STREQ(buf, "10,13") << "the locale does not write a decimal comma";
        AxStockInfoDataImpl::sharedManager().resetForTesting();
    }
    void TearDown() override { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

} // namespace

TEST_F(DecimalCommaLocale, QuoteTextsKeepThePoint)
{
    AxStockStaticInfo a(AxStockBasicInfo::initWithCode(QStringLiteral("600000"), 0x1101), nullptr);
    AxStockBasicInfo& b = a.basicInfo();
    b.setPreviousPrice(10000);
    b.setHand(100);
    EXPECT_EQ(b.stringOfPrice(10126), QStringLiteral("10.13"));
    EXPECT_EQ(b.zhangdieOfNewPrice(10126), QStringLiteral("0.13"));
    EXPECT_EQ(b.zhangdiefuOfNewPrice(10126), QStringLiteral("1.26%"));
    EXPECT_EQ(b.zhenfuOfMaxPrice(10300, 9800), QStringLiteral("5.00%"));
    EXPECT_EQ(b.stringOfVolume(1234500), QString::fromUtf8("1.23万"));

    a.fundInfo().shares = 12000;
    a.fundInfo().eps = 0.5f;
    a.fundInfo().quarter = 4;
    a.fundInfo().fiveDayVol = 1000;
    EXPECT_EQ(a.liutongzhiOfNewPrice(10000), QString::fromUtf8("12.00亿"));
    EXPECT_EQ(a.shiyinglvOfNewPrice(10000), QStringLiteral("20.00"));
    EXPECT_EQ(a.liangbiOfTotalVol(24000, 0), QStringLiteral("57.60"));

    EXPECT_EQ(stringWithAmountUnit(123456789), QString::fromUtf8("1.23亿"));
    EXPECT_EQ(stringWithAmountUnit(-56789), QString::fromUtf8("-5.68万"));
    EXPECT_EQ(stringWithAmountUnit(250000000000.0), QString::fromUtf8("2.50千亿"));
    EXPECT_EQ(stringWithDecimals(0.1234, 2, true), QStringLiteral("12.34%"));
    EXPECT_EQ(axFormatFixed(10.125L, 3), QStringLiteral("10.125"));
}

TEST_F(DecimalCommaLocale, ConfigNetworkAndPlatformTextsKeepThePoint)
{
    EXPECT_EQ(AxConfigrationHelpers::doubleToFormatStr(3.456), QStringLiteral("3.46"));
    EXPECT_EQ(AxConfigrationHelpers::sxAmountToString(250000000), QString::fromUtf8("2.50亿"));
    EXPECT_EQ(AxConfigrationHelpers::hexStringToDecimal(QStringLiteral("0x1F")), 31);

    AxEsbMessage m;
    m.setFloatTag(QStringLiteral("rate"), 1.5f);
    EXPECT_EQ(m.getStringTag(QStringLiteral("rate")), QStringLiteral("1.500000"));
    EXPECT_FLOAT_EQ(m.getFloatTag(QStringLiteral("rate")), 1.5f);

    AxBusinessTable t(0, 0);
    t.addDoubleColumn(QStringLiteral("price"));
    t.appendRow();
    t.setDouble(QStringLiteral("price"), 10.13);
    EXPECT_EQ(t.getString(QStringLiteral("price")), QStringLiteral("10.13"));
    t.setStringValue(QStringLiteral("price"), QStringLiteral("10.13"));
    EXPECT_DOUBLE_EQ(t.getDouble(QStringLiteral("price")), 10.13);

    EXPECT_EQ(axp::formatDouble(10.13, 2), QStringLiteral("10.13"));
    EXPECT_EQ(axp::fixedText(-0.5, 1), QStringLiteral("-0.5"));
    EXPECT_EQ(axp::shortestText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(axp::shortestText(2.5f), QStringLiteral("2.5"));
    EXPECT_EQ(axp::stringValue(QVariant(10.13)), QStringLiteral("10.13"));
    // Readers take the point, and stop at a comma as they do in any locale.
    EXPECT_DOUBLE_EQ(axp::doubleValue(QStringLiteral("10.13")), 10.13);
    EXPECT_DOUBLE_EQ(axp::doubleValue(QStringLiteral("10,13")), 10.0);
    EXPECT_DOUBLE_EQ(axp::leadingDouble(QStringLiteral(" -1.5e2")), -150.0);
}

// Exact binary ties round to even in every layer, as C's printf does, so that a
// settings page and a quote page never show the same number differently.
TEST(NumberTexts, EveryLayerRoundsExactTiesAsPrintf)
{
    EXPECT_EQ(AxConfigrationHelpers::doubleToFormatStr(0.125), QStringLiteral("0.12"));
    EXPECT_EQ(AxConfigrationHelpers::doubleToFormatStr(0.375), QStringLiteral("0.38"));
    EXPECT_EQ(AxConfigrationHelpers::sxAmountToString(1025000), QString::fromUtf8("102万"));
    EXPECT_EQ(AxConfigrationHelpers::sxAmountToString(1035000), QString::fromUtf8("104万"));
    EXPECT_EQ(AxConfigrationHelpers::sxAmountToString(112500000), QString::fromUtf8("1.12亿"));

    AxEsbMessage m;
    m.setFloatTag(QStringLiteral("rate"), 1.0f / 128); // 0.0078125
    EXPECT_EQ(m.getStringTag(QStringLiteral("rate")), QStringLiteral("0.007812"));

    EXPECT_EQ(stringWithDecimals(2.5, 0, false), QStringLiteral("2"));
}
