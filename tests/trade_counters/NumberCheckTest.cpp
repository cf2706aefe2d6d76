// The counters' number check reads the client's own table of money-moving functions: every
// function the client moves money with has its prices, amounts and money checked, and a
// function the client no longer sends as money-moving (the day-valid sell, the option batch
// order, the other market's order and transfer) is not.
#include "peer/trade/NumberCheck.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* key;
    int system;
    int function;
};

const Row kMoneyFunctions[] = {
#define AX_MONEY_FUNCTION(key, system, function, kind, numberColumn, listSystem, listFunction) {key, system, function},
#include "trade/session/AxMoneyFunctions.def"
#undef AX_MONEY_FUNCTION
};

axpeer::Request request(int system, int function, const QString& column, const QString& value)
{
    axpeer::Request r;
    r.system = system;
    r.function = function;
    r.columns = QStringList{QStringLiteral("fund_account"), column};
    r.rows = {QStringList{QStringLiteral("1001"), value}};
    return r;
}

} // namespace

TEST(NumberCheck, EveryMoneyMovingFunctionOfTheClientsTableHasItsNumbersChecked)
{
    for (const Row& f : kMoneyFunctions) {
        EXPECT_TRUE(axpeer::checksNumbersOf(f.system, f.function)) << f.key;
        const std::optional<axpeer::Answer> refused =
            axpeer::numberRefusal(request(f.system, f.function, QStringLiteral("entrust_price"), QStringLiteral("1e2")));
        ASSERT_TRUE(refused) << f.key;
        EXPECT_EQ(refused->rows.value(0).value(0), QStringLiteral("-52")) << f.key;
        EXPECT_EQ(refused->rows.value(0).value(1), QStringLiteral("委托价格错误")) << f.key;
        EXPECT_FALSE(axpeer::numberRefusal(request(f.system, f.function, QStringLiteral("occur_balance"), QStringLiteral("10.01"))))
            << f.key;
    }
    // Functions no page sends as money-moving are not the check's.
    for (const Row& f : {Row{"dayValidSell", 103, 611}, Row{"optionBatch", 18, 28731}, Row{"otherOrder", 118, 1004},
                         Row{"otherTransfer", 118, 1011}, Row{"positions", 103, 403}}) {
        EXPECT_FALSE(axpeer::checksNumbersOf(f.system, f.function)) << f.key;
        EXPECT_FALSE(axpeer::numberRefusal(request(f.system, f.function, QStringLiteral("entrust_price"), QStringLiteral("1e2"))))
            << f.key;
    }
}
