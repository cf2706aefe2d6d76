// What the query lists show for an answer's values: names for the codes its counter
// sends, times as HH:mm:ss, prices, money and quantities at their decimals; anything else
// as the counter sent it.
#include "trade/query/AxQueryDisplay.h"

#include <gtest/gtest.h>

using ax::AxQueryDisplay;

TEST(QueryDisplay, CodesTimesAndNumbersAsTheCustomerReadsThem)
{
    struct Case {
        int system;
        const char* column;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        // Codes by name, of any counter or only of their own.
        {112, "money_type", "0", "人民币"},
        {111, "money_type", "2", "港币"},
        {103, "money_type", "7", "7"},
        {18, "entrust_bs", "2", "卖出"},
        {18, "entrust_oc", "O", "开仓"},
        {18, "covered_flag", "0", "非备兑"},
        {18, "opthold_type", "1", "义务方"},
        {111, "futures_direction", "4", "平今"},
        {111, "transfer_direction", "1", "银行转期货"},
        {103, "transfer_direction", "1", "1"},
        {103, "entrust_oc", "O", "O"},
        // Times.
        {103, "business_time", "85221", "08:52:21"},
        {111, "entrust_time", "100000", "10:00:00"},
        {103, "time", "93015", "09:30:15"},
        {103, "business_time", "09:30:15", "09:30:15"},
        {103, "entrust_time", "20261217093015", "20261217093015"},
        // Prices: two decimals, a third that counts.
        {103, "entrust_price", "9.770", "9.77"},
        {103, "business_price", "10.5", "10.50"},
        {103, "entrust_price", "2.345", "2.345"},
        {103, "last_price", "1500", "1500.00"},
        // Money, quantities.
        {103, "enable_balance", "67650.000", "67650.00"},
        {103, "business_balance", "-1055", "-1055.00"},
        {103, "income_balance_ratio", "0.125", "0.125"},
        {103, "entrust_amount", "100.00", "100"},
        {103, "entrust_amount", "100.50", "100.50"},
        // Not numbers, not codes.
        {103, "entrust_price", "--", "--"},
        {103, "stock_name", "0", "0"},
        {103, "entrust_amount", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxQueryDisplay::text(c.system, QString::fromLatin1(c.column), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.shown))
            << c.column << " " << c.value;
    // A detail line keeps the blanks the counter put around a value.
    EXPECT_EQ(AxQueryDisplay::text(103, QStringLiteral("entrust_price"), QStringLiteral(" 10.500 ")),
              QStringLiteral(" 10.50 "));
}
