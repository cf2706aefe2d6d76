#include "platform/Misc.h"

#include <QRegularExpression>
#include <QSet>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(Misc, RandomBytesAndUuids) {
    EXPECT_EQ(axp::secureRandomBytes(32).size(), 32);
    EXPECT_TRUE(axp::secureRandomBytes(0).isEmpty());
    EXPECT_NE(axp::secureRandomBytes(16), axp::secureRandomBytes(16));

    static const QRegularExpression shape(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString id = axp::uuidString();
        EXPECT_TRUE(shape.match(id).hasMatch()) << id.toStdString();
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100);
}

TEST(Misc, PercentEscapeInUtf8) {
    const QByteArray reserved = "!*'();:@&=+$,/?%#[]";
    EXPECT_EQ(axp::percentEscape(QStringLiteral("a b&c=d/e?f%g#h"), reserved),
              "a%20b%26c%3Dd%2Fe%3Ff%25g%23h");
    EXPECT_EQ(axp::percentEscape(QStringLiteral("中"), QByteArray()), "%E4%B8%AD");
    EXPECT_EQ(axp::percentEscape(QStringLiteral("a\nb\x7f~"), QByteArray()), "a%0Ab%7F~");
    EXPECT_EQ(axp::percentEscape(QStringLiteral("keep-._~&"), QByteArray()), "keep-._~&");
}

TEST(Misc, DatesFormatInTheConfiguredZone) {
    const QDateTime t(QDate(2024, 12, 31), QTime(18, 30, 5), Qt::UTC);
    axp::setTimeZone(QTimeZone("Asia/Shanghai"));
    EXPECT_EQ(axp::formatDate(t, QStringLiteral("yyyyMMdd")), "20250101");
    EXPECT_EQ(axp::formatDate(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")), "2025-01-01 02:30:05");
    axp::setTimeZone(QTimeZone("America/New_York"));
    EXPECT_EQ(axp::formatDate(t, QStringLiteral("HH:mm:ss")), "13:30:05");
    EXPECT_EQ(axp::formatDate(QDateTime(), QStringLiteral("HH:mm:ss")), "");
    axp::setTimeZone(QTimeZone()); // back to the system zone
    EXPECT_EQ(axp::timeZone(), QTimeZone::systemTimeZone());
}

} // namespace
