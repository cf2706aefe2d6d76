// What an order may carry of a typed amount, and the cancel list's column heads.
#include "trade/fund_pages/AxFundAmount.h"
#include "trade/fund_pages/AxFundBusinessSupport.h"
#include "trade/fund_pages/AxFundFixedPages.h"

#include <gtest/gtest.h>

namespace {

using K = ax::AxFundAmount::Kind;

TEST(FundAmount, OnlyPlainDecimalsOfTwoPlacesAboveZeroGoOutNormalised)
{
    const struct {
        const char* typed;
        K kind;
        const char* sent;
    } cases[] = {
        {"", K::Empty, ""},          {"  ", K::Empty, ""},       {"0", K::Zero, ""},           {"00", K::Zero, ""},
        {"0.00", K::Zero, ""},       {"002", K::Valid, "2"},     {"1000", K::Valid, "1000"},   {"01000.50", K::Valid, "1000.5"},
        {"0.05", K::Valid, "0.05"},  {".", K::Malformed, ""},    {".5", K::Malformed, ""},     {"5.", K::Malformed, ""},
        {"1.234", K::Malformed, ""}, {"1..2", K::Malformed, ""}, {"1e3", K::Malformed, ""},    {"-5", K::Malformed, ""},
        {"12345678901234567", K::Malformed, ""},
    };
    for (const auto& c : cases) {
        const ax::AxFundAmount a = ax::axReadFundAmount(QString::fromLatin1(c.typed));
        EXPECT_EQ(a.kind, c.kind) << c.typed;
        EXPECT_EQ(a.normalised, QString::fromLatin1(c.sent)) << c.typed;
    }
}

TEST(FundAmount, TheFieldFilterTakesDigitsAndPointsOnly)
{
    ax::AxFundAmountFilter& f = ax::AxFundAmountFilter::shared();
    for (const char* ok : {"1", "12.5", ".", ""})
        EXPECT_TRUE(f.textFieldShouldChangeCharactersInRangeReplacementString(nullptr, {}, QString::fromLatin1(ok))) << ok;
    for (const char* bad : {"a", "-", "1a", " ", "1,0"})
        EXPECT_FALSE(f.textFieldShouldChangeCharactersInRangeReplacementString(nullptr, {}, QString::fromLatin1(bad))) << bad;
}

TEST(FundAmount, WholeNumbersAreAboveZeroAndDigitsOnly)
{
    EXPECT_EQ(ax::axReadWholeNumber(QStringLiteral("12")), 12);
    for (const char* bad : {"", "0", "1.5", "-1", "a"})
        EXPECT_FALSE(ax::axReadWholeNumber(QString::fromLatin1(bad))) << bad;
}

TEST(FundCancelList, HeadsPairTheFirstSixTitlesAndEndWithTheAction)
{
    using S = ax::AxFundBusinessSupport;
    EXPECT_EQ(S::processTitleStyle({}), QStringList{QStringLiteral("操作")});
    EXPECT_EQ(S::processTitleStyle({"a", "b", "c", "d", "e"}), (QStringList{"a/b", "c/d", "e", QStringLiteral("操作")}));
    EXPECT_EQ(S::processTitleStyle({"a", "b", "c", "d", "e", "f", "g", "h"}),
              (QStringList{"a/b", "c/d", "e/f", QStringLiteral("操作")}));
}

} // namespace

TEST(FundFixedDay, TheDeductionDayIsAWholeDayFromOneToTwentyEight)
{
    for (const char* day : {"1", "8", "28"})
        EXPECT_TRUE(ax::AxFundFixedAddViewPage::validDay(QString::fromUtf8(day))) << day;
    for (const char* day : {"0", "29", "", "ab", "8日", "-3"})
        EXPECT_FALSE(ax::AxFundFixedAddViewPage::validDay(QString::fromUtf8(day))) << day;
}
