// The debt contract record: which column gives which field in each reading, the first of
// two columns winning whenever the row carries it, and the cash reading's skipped rows.
#include "trade/margin/pages/AxMarginContractModel.h"

#include <gtest/gtest.h>

using namespace ax;
using Row = AxMarginContractModel::Row;

TEST(MarginContractModel, EachReadingTakesItsColumns)
{
    const Row financing{{"serial_no", "S1"}, {"exchange_type", "1"}, {"stock_code", "600000"}, {"debit_balance_sell", ""},
                        {"debit_balance", "500.00"}, {"entrust_price", "10.50"}, {"init_date", "20261201"}};
    const Row lending{{"serial_no", "S2"}, {"stock_account", "E0001"}, {"debit_amount", "300"}};
    const Row cash{{"serial_no", "S3"}, {"debit_interest", "1.20"}, {"real_compact_interest", "9"},
                   {"real_compact_balance", "800.00"}, {"debit_balance_explicit", "801.20"}, {"init_date", "20261202"}};
    const Row noSerial{{"serial_no", ""}, {"debit_balance", "1"}};

    const auto fin = AxMarginContractModel::fromRows({financing}, AxMarginContractModel::FinancingForOrder);
    ASSERT_EQ(fin.size(), 1);
    // The sell-to-repay column is present though empty: it wins.
    EXPECT_EQ(fin[0].debitBalance, QString());
    EXPECT_EQ(fin[0].compactID, QStringLiteral("S1"));
    EXPECT_EQ(fin[0].entrustPrice, QStringLiteral("10.50"));

    const auto slo = AxMarginContractModel::fromRows({lending}, AxMarginContractModel::LendingForOrder);
    EXPECT_EQ(slo[0].debitBalance, QStringLiteral("300"));
    EXPECT_EQ(slo[0].stockAccount, QStringLiteral("E0001"));

    const auto paid = AxMarginContractModel::fromRows({noSerial, cash}, AxMarginContractModel::ForCashRepayment);
    ASSERT_EQ(paid.size(), 1);
    EXPECT_EQ(paid[0].realCompactInterest, QStringLiteral("1.20"));
    EXPECT_EQ(paid[0].realCompactBalance, QStringLiteral("800.00"));
    EXPECT_EQ(paid[0].debitBalance, QStringLiteral("801.20"));
    EXPECT_EQ(paid[0].openDate, QStringLiteral("20261202"));
    EXPECT_TRUE(AxMarginContractModel::fromRows({}, AxMarginContractModel::FinancingForOrder).isEmpty());
}
