// The stock-pledge pages' shared figures and rules on their own: the amount rule, the
// grouping of consecutive rows by date, the sections by risk, the cover need, the
// settlement pattern and the yes/no flags, and money to the cent.
#include "trade/pledge/repurchase/AxGpzyPageKit.h"

#include <gtest/gtest.h>

namespace {

namespace gpzy = ax::gpzy;
namespace key = ax::pledge;

TEST(PledgeKit, TheAmountRuleTakesTenDigitsAndTwoPlacesAndNeverMoreThanTheLimit)
{
    const struct {
        const char* text;
        const char* limit;
        bool passes;
    } cases[] = {
        {"12345678901.00", "", false}, // eleven digits before the point
        {"1.234", "", false},          // three places
        {"1.2.3", "", false},          // two points
        {"1234567890.12", "", true},   // ten digits, two places
        {".", "", true},               // a lone point on its way
        {"", "", true},                // nothing
        {"100.01", "100.00", false},   // above what the row allows
        {"100.00", "100.00", true},
        {"5", "--", false},            // nothing to go by: only nothing or zero
        {"0", "--", true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(gpzy::typedAmount(QString(), {0, 0}, text, QString::fromLatin1(c.limit)).has_value(), c.passes) << c.text;
    }
}

TEST(PledgeKit, ConsecutiveRowsOfOneDateFormOneSection)
{
    auto rows = [](std::initializer_list<const char*> dates) {
        QList<QVariantMap> out;
        for (const char* d : dates)
            out << QVariantMap{{key::AxDateBackKey, QString::fromLatin1(d)}};
        return out;
    };
    EXPECT_EQ(gpzy::dateSections(rows({"A", "A", "B", "A"}), key::AxDateBackKey), (QList<int>{0, 2, 3}));
    EXPECT_EQ(gpzy::dateSections(rows({"A"}), key::AxDateBackKey), (QList<int>{0}));
    EXPECT_TRUE(gpzy::dateSections({}, key::AxDateBackKey).isEmpty());
}

TEST(PledgeKit, RiskTypesChooseTheirSectionsExactly)
{
    const struct {
        const char* risk;
        int section;
    } cases[] = {{"0", 0}, {"1", 1}, {"0H", 2}, {"2", -1}, {"0h", -1}, {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(gpzy::riskSection(QString::fromLatin1(c.risk)), c.section) << c.risk;
}

TEST(PledgeKit, TheCoverNeedIsTheFewestWholeSharesThatReachTheRest)
{
    const qint64 cover = gpzy::micros(QStringLiteral("10000.00"));
    EXPECT_EQ(gpzy::coverNeed(cover, gpzy::micros(QStringLiteral("12.34"))), 811);
    // 500 shares typed at 12.34 leave 3830.00.
    const qint64 rest = cover - 500 * gpzy::micros(QStringLiteral("12.340000"));
    EXPECT_EQ(gpzy::coverNeed(rest, gpzy::micros(QStringLiteral("12.34"))), 311);
    EXPECT_EQ(gpzy::coverNeed(rest, 0), 0);        // a price of 0.00
    EXPECT_EQ(gpzy::coverNeed(-500, 1234), 0);    // more than enough typed
    EXPECT_EQ(gpzy::coverNeed(1234 * 3, 1234), 3); // exactly reached
    // A price of three places is taken whole: 10000 / 1.235 = 8097.17, so 8098 shares, and
    // the 8065 that 1.24 would propose are worth 9960.28.
    const qint64 price = gpzy::micros(QStringLiteral("1.235000"));
    EXPECT_EQ(price, 1235000);
    EXPECT_EQ(gpzy::coverNeed(cover, price), 8098);
    EXPECT_EQ(gpzy::money(gpzy::centsOfMicros(8065 * price)), QStringLiteral("9960.28"));
    EXPECT_EQ(gpzy::micros(QStringLiteral("0.0000005")), 1); // half a millionth rounds up
    EXPECT_EQ(gpzy::cents(QStringLiteral("1.235")), 124);   // money itself stays in cents
}

TEST(PledgeKit, ProductTermsReadAsTheFormShowsThem)
{
    EXPECT_EQ(gpzy::yesNo(QStringLiteral("0")), QStringLiteral("否"));
    EXPECT_EQ(gpzy::yesNo(QStringLiteral("1")), QStringLiteral("是"));
    EXPECT_EQ(gpzy::yesNo(QString()), QStringLiteral("否"));
    EXPECT_EQ(gpzy::interestPattern(QString()), QStringLiteral("到期结息"));
    EXPECT_EQ(gpzy::interestPattern(QStringLiteral("--")), QStringLiteral("到期结息"));
    EXPECT_EQ(gpzy::interestPattern(QStringLiteral("2")), QStringLiteral("季度结息"));
    EXPECT_EQ(gpzy::interestPattern(QStringLiteral("7")), QStringLiteral("--"));
    EXPECT_EQ(gpzy::interestPattern(QStringLiteral("-1")), QStringLiteral("--"));
}

TEST(PledgeKit, MoneyAddsUpToTheCent)
{
    const QList<QVariantMap> rows{{{key::AxStockApplyMoneyKey, QStringLiteral("1000.00")}},
                                  {{key::AxStockApplyMoneyKey, QStringLiteral("0")}},
                                  {{key::AxStockApplyMoneyKey, QStringLiteral("2500.50")}},
                                  {{key::AxStockApplyMoneyKey, QString()}}};
    EXPECT_EQ(gpzy::sumOf(rows, key::AxStockApplyMoneyKey), QStringLiteral("3500.50"));
    EXPECT_EQ(gpzy::money(gpzy::cents(QStringLiteral("10000000.00")) - gpzy::cents(QStringLiteral("31.25")) -
                          gpzy::cents(QStringLiteral("5.00"))),
              QStringLiteral("9999963.75"));
    EXPECT_EQ(gpzy::money(gpzy::cents(QStringLiteral("1234567.89")) + gpzy::cents(QStringLiteral("0.01"))),
              QStringLiteral("1234567.90"));
    EXPECT_EQ(gpzy::pairedTitles({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                                  QStringLiteral("e")}),
              (QStringList{QStringLiteral("a/b"), QStringLiteral("c/d")}));
}

} // namespace
