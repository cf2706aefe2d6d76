// What the query lists show for an answer's values: names for the codes its counter
// sends, times as HH:mm:ss, prices, money and quantities at their decimals; anything else
// as the counter sent it.
#include "trade/entrust/AxQueryDisplay.h"

#include "quote/protocol/model/AxStockModel.h"

#include <cmath>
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

// A row's price is shown at its market's places: the places the stock model gives the
// security's quote type, by which the order forms and the pushed rows write a price.
TEST(QueryDisplay, ARowsPriceAtItsMarketsPlacesAsTheOrderFormsWriteIt)
{
    struct Case {
        int system;
        const char* exchange;
        const char* code;
        const char* value;
        const char* shown;
        int quoteType; // the type the quotes give the code (0: none of the stock exchanges)
    };
    const Case cases[] = {
        {103, "1", "600036", "35.170", "35.17", 0x1101},
        {103, "1", "600000", "9.5", "9.50", 0x1101},
        {103, "1", "688001", "50.000", "50.00", 0x1101},
        {112, "1", "600000", "10.000", "10.00", 0x1101},
        {103, "1", "510050", "2.500", "2.500", 0x1104},
        {103, "1", "510050", "2.5", "2.500", 0x1104},
        {103, "1", "204001", "1.850", "1.850", 0x1103},
        {103, "1", "110030", "120.000", "120.00", 0x1103},
        {103, "D", "900901", "0.5120", "0.512", 0x1102},
        {103, "2", "000001", "12.000", "12.00", 0x1201},
        {103, "2", "300750", "180.100", "180.10", 0x1201},
        {103, "2", "159919", "3.1000", "3.100", 0x1204},
        {103, "2", "131810", "2.000", "2.000", 0x1203},
        // A digit that counts is never cut, whatever the market's places.
        {103, "1", "600000", "9.505", "9.505", 0x1101},
        // No security of a stock exchange, or another counter: two decimals, a third that counts.
        {103, "9", "430001", "1.500", "1.50", 0},
        {103, "1", "", "1.500", "1.50", 0},
        {103, "1", "732001", "8.000", "8.00", 0},
        {18, "1", "510050", "0.0450", "0.045", 0},
        {111, "1", "510050", "2.500", "2.50", 0},
        // Not a number.
        {103, "1", "510050", "--", "--", 0},
    };
    for (const Case& c : cases) {
        const ax::AxQueryRowSecurity security{QString::fromLatin1(c.code), QString::fromLatin1(c.exchange)};
        const QString shown = AxQueryDisplay::text(c.system, QStringLiteral("entrust_price"), QString::fromLatin1(c.value), security);
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.exchange << " " << c.code << " " << c.value;
        // The same text as the stock model writes the price for the code's quote type.
        if (c.quoteType != 0 && QString::fromLatin1(c.shown) != QLatin1String("9.505")) {
            const ax::AxStockBasicInfo quoted(QString(), QString::fromLatin1(c.code), c.quoteType);
            EXPECT_EQ(shown, quoted.stringOfPrice(std::llround(QString::fromLatin1(c.value).toDouble() * quoted.priceUnit())))
                << c.code;
        }
    }
    // Every price column alike; a column that is no price keeps its own rule.
    const ax::AxQueryRowSecurity etf{QStringLiteral("510050"), QStringLiteral("1")};
    EXPECT_EQ(AxQueryDisplay::text(103, QStringLiteral("cost_price"), QStringLiteral("2.5"), etf), QStringLiteral("2.500"));
    EXPECT_EQ(AxQueryDisplay::text(103, QStringLiteral("last_price"), QStringLiteral(" 2.510 "), etf), QStringLiteral(" 2.510 "));
    EXPECT_EQ(AxQueryDisplay::text(103, QStringLiteral("business_balance"), QStringLiteral("250.500"), etf),
              QStringLiteral("250.50"));
}
