// Number texts against C's printf and strtod in the C locale, and the same texts
// under a decimal-comma locale set in this process (whose QApplication exists).
#include "platform/NumberText.h"
#include "platform/TextValues.h"

#include <QCoreApplication>
#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Sets the whole process locale for a scope and puts the previous one back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

struct FixedCase {
    double v;
    int decimals;
};

// Exact ties (to even), values just below a tie in binary, -0, huge and tiny values,
// the non-finite ones.
const FixedCase kFixed[] = {
    {0.125, 2}, {0.375, 2}, {2.5, 0}, {3.5, 0}, {-2.5, 0}, {102.5, 0}, {10.125, 2},
    {1.005, 2}, {2.675, 2}, {10.13, 2}, {-0.0, 2}, {-0.004, 2}, {1.0 / 128, 6},
    {1234567.891, 0}, {1e22, 2}, {DBL_MAX, 2}, {-DBL_MAX, 0}, {DBL_MIN, 64}, {5e-324, 3},
    {0.1, 64}, {kInf, 2}, {-kInf, 2}, {kNan, 2}, {-kNan, 2},
};

const long double kFixedLong[] = {10.125L, 1.005L, 0.125L, -0.0L, 1e30L, LDBL_MAX, -LDBL_MAX,
                                  LDBL_MIN, static_cast<long double>(kInf),
                                  static_cast<long double>(-kNan)};

// The printf references, taken in the C locale.
std::vector<std::string> printfFixed() {
    std::vector<std::string> out;
    std::vector<char> buf(6000);
    for (const FixedCase& c : kFixed) {
        std::snprintf(buf.data(), buf.size(), "%.*f", c.decimals, c.v);
        out.emplace_back(buf.data());
    }
    for (long double v : kFixedLong)
        for (int d : {0, 2, 20}) {
            std::snprintf(buf.data(), buf.size(), "%.*Lf", d, v);
            out.emplace_back(buf.data());
        }
    return out;
}

std::vector<QString> ourFixed() {
    std::vector<QString> out;
    for (const FixedCase& c : kFixed) out.push_back(axp::fixedText(c.v, c.decimals));
    for (long double v : kFixedLong)
        for (int d : {0, 2, 20}) out.push_back(axp::fixedText(v, d));
    return out;
}

void expectSameTexts(const std::vector<std::string>& expected, const std::vector<QString>& actual) {
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], QString::fromStdString(expected[i])) << "case " << i;
}

} // namespace

TEST(NumberText, FixedTextIsPrintfInTheCLocale) {
    ScopedLocale c("C");
    ASSERT_TRUE(c.ok());
    expectSameTexts(printfFixed(), ourFixed());
    // Decimals beyond 0..64 are clamped.
    EXPECT_EQ(axp::fixedText(2.5, -3), "2");
    EXPECT_EQ(axp::fixedText(0.5, 100), axp::fixedText(0.5, 64));
    EXPECT_EQ(axp::formatDouble(0.125, 2), "0.12");
}

// A price kept as an integer count of 1/unit reads as the text of its quotient: the
// integer path agrees with fixedText of the long double quotient, ties, signs, the
// fast path's edges and its fall-backs included.
TEST(NumberText, FixedQuotientTextIsTheTextOfTheQuotient) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t value, unit;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {123456, 1000, 2, "123.46"},   {-123456, 1000, 2, "-123.46"}, {125, 1000, 2, "0.12"},    // tie, to even
        {135, 1000, 2, nullptr},        {-1, 1000, 2, "-0.00"},        {0, 1000, 2, "0.00"},
        {0, 1000, 0, "0"},             {5, 10, 0, "0"},               {15, 10, 0, "2"},
        {999999, 1000, 2, "1000.00"},  {7, 3, 9, "2.333333333"},      {1, 3, 10, "0.3333333333"}, // past 9 decimals
        {10000, 0, 2, "inf"},          {-1, 0, 2, "-inf"},            {0, 0, 2, "-nan"},
        {10, -4, 1, "-2.5"},           {kMax, 1000, 3, nullptr},
        {kMin, 1000, 3, nullptr},                     {1, std::int64_t(1) << 31, 2, "0.00"},
        {12345, 100, -1, "123"},       {12345, 100, 70, nullptr},
        // ties decided by the side of the binary quotient, or to even when it is exact
        {9005, 1000, 2, "9.01"},       {-9005, 1000, 2, "-9.01"},     {9125, 1000, 2, "9.12"},
        {9375, 1000, 2, "9.38"},       {105, 100, 1, "1.0"},          {10015, 10000, 3, "1.002"},
        {-5, 10, 0, "-0"},
    };
    for (const Case& c : cases) {
        const QString want = axp::fixedText(static_cast<long double>(c.value) / static_cast<long double>(c.unit),
                                             c.decimals);
        const QString got = axp::fixedQuotientText(c.value, c.unit, c.decimals);
        EXPECT_EQ(got, want) << c.value << "/" << c.unit << " to " << c.decimals;
        if (c.text && c.unit != 0) { // the division by zero's texts are fixedText's own
            EXPECT_EQ(got, QString::fromLatin1(c.text)) << c.value << "/" << c.unit << " to " << c.decimals;
        }
    }
    // Seeded: prices of every usual unit and size, around the fast path's limit too.
    std::mt19937_64 rng(20261217);
    const std::int64_t units[] = {1, 10, 100, 1000, 10000, 3, 7, 1 << 20};
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(rng() % 11);
        const std::int64_t unit = units[rng() % std::size(units)];
        std::int64_t value = 0;
        switch (rng() % 3) {
        case 0: value = static_cast<std::int64_t>(rng() % 2000000) - 1000000; break;
        case 1: value = static_cast<std::int64_t>(rng() >> (rng() % 64)); break;
        default: value = static_cast<std::int64_t>(rng()); break;
        }
        ASSERT_EQ(axp::fixedQuotientText(value, unit, decimals),
                  axp::fixedText(static_cast<long double>(value) / static_cast<long double>(unit), decimals))
            << value << "/" << unit << " to " << decimals;
    }
}

TEST(NumberText, ShortestTextReadsBackAsTheSameValue) {
    const std::pair<double, const char*> cases[] = {
        {0.1, "0.1"}, {10.13, "10.13"}, {-0.0, "-0"}, {1e20, "1e+20"}, {100000.0, "1e+05"},
        {123456.0, "123456"}, {5e-324, "5e-324"}, {DBL_MAX, "1.7976931348623157e+308"},
    };
    for (const auto& [v, text] : cases) {
        EXPECT_EQ(axp::shortestText(v), text) << v;
        EXPECT_EQ(axp::leadingDouble(QString::fromLatin1(text)), v) << text;
    }
    EXPECT_EQ(axp::shortestText(0.1f), "0.1");
    EXPECT_EQ(axp::shortestText(16777217.0f), "16777216");
}

TEST(NumberText, LeadingNumbersReadAsCDoesInTheCLocale) {
    ScopedLocale c("C");
    ASSERT_TRUE(c.ok());
    // Decimal texts only: the readers take no hexadecimal, "inf" or "nan" (see TextValues).
    const char* doubles[] = {
        "10.13", "  -1.5e2x", "+.5", "5.", "1e400", "-1e400", "1e-400", "-1e-400", "4e-320",
        "2.4703282292062327e-324", "2.4703282292062328e-324", "1.7976931348623159e308",
        "0.000001e308", "100000e-330", "0.0000e99999999999999", "123456789012345678901234567890",
        "1e99999999999999999999", "0.1e-99999999999999999999", "3.25e", "7e+", "1,5",
    };
    for (const char* t : doubles) {
        const double expected = std::strtod(t, nullptr);
        const double actual = axp::leadingDouble(QString::fromLatin1(t));
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << t << ": " << actual;
    }
    const char* integers[] = {
        "0x1F", "ff", "-0X10", "+7fz", "0x", "0xg", " 12", "7FFFFFFFFFFFFFFF", "8000000000000000",
        "-8000000000000000", "-8000000000000001", "123456789abcdef0123", "g", "",
    };
    for (const char* t : integers)
        EXPECT_EQ(axp::leadingInteger(QString::fromLatin1(t), 16), std::strtoll(t, nullptr, 16)) << t;
    for (const char* t : {"42", "-9223372036854775808", "-9223372036854775809", "99999999999999999999",
                          " +3x", "0x12"})
        EXPECT_EQ(axp::leadingInteger(QString::fromLatin1(t)), std::strtoll(t, nullptr, 10)) << t;
}

// Qt set the locale from the environment when the test main created the application;
// a German one makes printf write "10,13" and strtod stop at the '.'.
TEST(NumberText, DecimalCommaLocaleChangesNoText) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    std::vector<std::string> expected;
    {
        ScopedLocale c("C");
        ASSERT_TRUE(c.ok());
        expected = printfFixed();
    }
    ScopedLocale de("de_DE.UTF-8");
    ASSERT_TRUE(de.ok()) << "the de_DE.UTF-8 locale is missing; scripts/deps.sh generates it";
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", 10.13);
    ASSERT_STREQ(buf, "10,13") << "the locale does not write a decimal comma";

    expectSameTexts(expected, ourFixed());
    EXPECT_EQ(axp::fixedText(10.13, 2), "10.13");
    EXPECT_EQ(axp::formatDouble(10.13, 2), "10.13");
    EXPECT_EQ(axp::shortestText(10.13), "10.13");
    EXPECT_EQ(axp::stringValue(QVariant(10.13)), "10.13");
    EXPECT_EQ(axp::leadingDouble(QStringLiteral("10.13")), 10.13);
    EXPECT_EQ(axp::doubleValue(QVariant(QStringLiteral("10.13"))), 10.13);
    EXPECT_EQ(axp::leadingDouble(QStringLiteral("10,13")), 10.0);
    EXPECT_EQ(axp::leadingInteger(QStringLiteral("1.234")), 1);
}

// The rule of every price, amount and money field: what it takes, and the number it
// makes of it.
TEST(NumberText, ExactDecimalTakesOnlyPlainDigitsWithTheFieldsPlaces) {
    struct Case {
        const char* text;
        int places;
        const char* normalised; // null: refused
    };
    const Case cases[] = {
        {"9.00", 2, "9.00"},       {"10.5", 2, "10.5"},     {"007.50", 2, "7.50"},   {"000", 0, "0"},
        {"0.00", 2, "0.00"},       {".5", 2, "0.5"},        {"12.", 2, "12"},        {"100", 0, "100"},
        {"10.123", 3, "10.123"},   {"10.123", 2, nullptr},  {"1.5", 0, nullptr},     {"12.", 0, nullptr},
        {"a9.00", 2, nullptr},     {"9.799.00", 2, nullptr}, {"1e2", 2, nullptr},    {"10.01.9x", 2, nullptr},
        {"", 2, nullptr},          {".", 2, nullptr},       {"-1", 2, nullptr},      {"+1", 2, nullptr},
        {" 1", 2, nullptr},        {"1 ", 2, nullptr},      {"1,000", 2, nullptr},   {"0x10", 2, nullptr},
        {"inf", 2, nullptr},       {"5", -1, "5"},          {"5.1", -1, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<QString> got = axp::exactDecimal(QString::fromLatin1(c.text), c.places);
        if (c.normalised)
            EXPECT_EQ(got, std::optional<QString>(QString::fromLatin1(c.normalised))) << c.text << " places " << c.places;
        else
            EXPECT_EQ(got, std::nullopt) << c.text << " places " << c.places;
    }
    // Other scripts' digits and full-width forms are not the counter's digits.
    EXPECT_EQ(axp::exactDecimal(QStringLiteral("١٢"), 2), std::nullopt);
    EXPECT_EQ(axp::exactDecimal(QStringLiteral("１２"), 2), std::nullopt);
    EXPECT_EQ(axp::exactDecimal(QStringLiteral("1２"), 2), std::nullopt);
}
