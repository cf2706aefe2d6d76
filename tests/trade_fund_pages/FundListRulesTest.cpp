// The cancel list's column heads and the deduction day of a plan.
#include "trade/fund/AxFundBusinessSupport.h"
#include "trade/fund/AxFundFixedAddViewPage.h"

#include <gtest/gtest.h>

namespace {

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
