#include "platform/TextValues.h"

#include <QDateTime>
#include <climits>
#include <clocale>
#include <cstdio>
#include <string>
#include <cmath>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct IntCase {
    const char* text;
    int asInt;
    long long asLongLong;
};

TEST(TextValues, IntegerPrefixWithClamping) {
    const IntCase cases[] = {
        {"12", 12, 12},
        {" 12abc", 12, 12},
        {"\t\n -7x", -7, -7},
        {"+42", 42, 42},
        {"-0x1", 0, 0},
        {"0x1F", 0, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-", 0, 0},
        {"- 5", 0, 0},
        {"3.9", 3, 3},
        {"2147483647", INT_MAX, 2147483647LL},
        {"2147483648", INT_MAX, 2147483648LL},
        {"-2147483648", INT_MIN, -2147483648LL},
        {"-2147483649", INT_MIN, -2147483649LL},
        {"99999999999", INT_MAX, 99999999999LL},
        {"9223372036854775807", INT_MAX, LLONG_MAX},
        {"99999999999999999999999", INT_MAX, LLONG_MAX},
        {"-9223372036854775808", INT_MIN, LLONG_MIN},
        {"-99999999999999999999999", INT_MIN, LLONG_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(axp::intValue(QString::fromLatin1(c.text)), c.asInt);
        EXPECT_EQ(axp::longLongValue(QString::fromLatin1(c.text)), c.asLongLong);
    }
}

TEST(TextValues, BoolRule) {
    const std::pair<const char*, bool> cases[] = {
        {"YES", true}, {"yes", true}, {"true", true}, {" T", true}, {"y", true},
        {"1", true}, {"01", true}, {"-1", true}, {"+0009", true}, {"  7 apples", true},
        {"NO", false}, {"no", false}, {"false", false}, {"0", false}, {"000", false},
        {"", false}, {"   ", false}, {"-", false}, {"-Y", false}, {"x1", false},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(axp::boolValue(QString::fromLatin1(text)), expected);
    }
}

TEST(TextValues, DoublePrefixIgnoresLocale) {
    const std::pair<const char*, double> cases[] = {
        {"3.25", 3.25}, {"  -1.5e2xyz", -150.0}, {".5", 0.5}, {"5.", 5.0},
        {"1e", 1.0}, {"1e+", 1.0}, {"2E-1", 0.2}, {"0x10", 0.0},
        {"inf", 0.0}, {"nan", 0.0}, {"", 0.0}, {".", 0.0}, {"1,5", 1.0},
    };
    // A locale with a decimal comma must not change the result.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "scripts/deps.sh generates de_DE.UTF-8";
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(axp::doubleValue(QString::fromLatin1(text)), expected);
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TextValues, VariantsTakeNumbersAsTheyAreAndTextsByTheRules) {
    EXPECT_EQ(axp::intValue(QVariant(true)), 1);
    EXPECT_EQ(axp::intValue(QVariant(7.9)), 7);
    EXPECT_EQ(axp::intValue(QVariant(1e20)), INT_MAX);
    EXPECT_EQ(axp::intValue(QVariant(std::nan(""))), 0);
    EXPECT_EQ(axp::intValue(QVariant(QStringLiteral(" 12abc"))), 12);
    EXPECT_EQ(axp::longLongValue(QVariant(qlonglong(1) << 40)), qlonglong(1) << 40);
    EXPECT_DOUBLE_EQ(axp::doubleValue(QVariant(QStringLiteral("2.5kg"))), 2.5);
    EXPECT_TRUE(axp::boolValue(QVariant(QStringLiteral("Yes"))));
    EXPECT_FALSE(axp::boolValue(QVariant(QStringLiteral("NO"))));
    EXPECT_TRUE(axp::boolValue(QVariant(0.5)));
    EXPECT_FALSE(axp::boolValue(QVariant(qlonglong(0))));
    // Values that are neither numbers nor texts read as zero.
    EXPECT_EQ(axp::intValue(QVariant()), 0);
    EXPECT_EQ(axp::intValue(QVariant(QVariantList{1})), 0);
    EXPECT_FALSE(axp::boolValue(QVariant(QDateTime::currentDateTimeUtc())));

    EXPECT_EQ(axp::stringValue(QVariant(QStringLiteral("abc"))), "abc");
    EXPECT_EQ(axp::stringValue(QVariant(true)), "1");
    EXPECT_EQ(axp::stringValue(QVariant(false)), "0");
    EXPECT_EQ(axp::stringValue(QVariant(-42)), "-42");
    EXPECT_EQ(axp::stringValue(QVariant(0.1)), "0.1");
    EXPECT_EQ(axp::stringValue(QVariant()), "");
}

TEST(TextValues, FormatDoubleRoundsLikePrintf) {
    EXPECT_EQ(axp::formatDouble(1.005, 2), "1.00"); // 1.005 is below the half in binary
    EXPECT_EQ(axp::formatDouble(2.675, 2), "2.67");
    EXPECT_EQ(axp::formatDouble(0.125, 2), "0.12"); // exact half: to even, as printf
    EXPECT_EQ(axp::formatDouble(1234567.891, 0), "1234568");
    EXPECT_EQ(axp::formatDouble(-0.5, 0), "-0");
    EXPECT_EQ(axp::formatDouble(3.0, 3), "3.000");
    // printf is the reference in the C locale only: the process may run under any.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
    char buf[64];
    for (double v : {0.045, 10.555, -3.14159, 99.995}) {
        std::snprintf(buf, sizeof buf, "%.2f", v);
        EXPECT_EQ(axp::formatDouble(v, 2), QString::fromLatin1(buf)) << v;
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace
