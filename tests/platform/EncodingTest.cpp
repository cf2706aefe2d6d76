#include "platform/Encoding.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using axp::StringEncoding;

TEST(Encoding, NumbersSelectEncodings) {
    EXPECT_EQ(axp::encodingFromNumber(1), StringEncoding::ASCII);
    EXPECT_EQ(axp::encodingFromNumber(4), StringEncoding::UTF8);
    EXPECT_EQ(axp::encodingFromNumber(0x80000632LL), StringEncoding::GB18030);
    EXPECT_EQ(axp::encodingFromNumber(0), StringEncoding::UTF8);
    EXPECT_EQ(axp::encodingFromNumber(-1), StringEncoding::UTF8);
}

TEST(Encoding, Utf8IsStrict) {
    const QString text = QStringLiteral("价格 12.5 €𝄞");
    const auto bytes = axp::encodeText(text, StringEncoding::UTF8);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(axp::decodeText(*bytes, StringEncoding::UTF8), text);
    const char* bad[] = {"\xff", "abc\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xe4\xbb"};
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        EXPECT_FALSE(axp::decodeText(QByteArray(b), StringEncoding::UTF8));
    }
    EXPECT_FALSE(axp::encodeText(QString(QChar(0xD800)), StringEncoding::UTF8)); // lone surrogate
    EXPECT_EQ(axp::decodeText(QByteArray(), StringEncoding::UTF8), QString());
}

TEST(Encoding, AsciiRefusesHighBytes) {
    EXPECT_EQ(axp::decodeText(QByteArray("plain\x7f", 6), StringEncoding::ASCII), QStringLiteral("plain\x7f"));
    EXPECT_FALSE(axp::decodeText(QByteArray("caf\xc3\xa9"), StringEncoding::ASCII));
    EXPECT_EQ(axp::encodeText(QStringLiteral("abc"), StringEncoding::ASCII), QByteArray("abc"));
    EXPECT_FALSE(axp::encodeText(QStringLiteral("café"), StringEncoding::ASCII));
}

TEST(Encoding, Gb18030BothWays) {
    // Two-byte (common Han), four-byte (outside GBK) and ASCII parts.
    const QString text = QStringLiteral("中国 abc 😀 €");
    const auto bytes = axp::encodeText(text, StringEncoding::GB18030);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->left(4), QByteArray("\xd6\xd0\xb9\xfa"));
    EXPECT_EQ(axp::decodeText(*bytes, StringEncoding::GB18030), text);

    EXPECT_FALSE(axp::decodeText(QByteArray("\xd6"), StringEncoding::GB18030));            // truncated pair
    EXPECT_FALSE(axp::decodeText(QByteArray("ok\x81\x30"), StringEncoding::GB18030));       // truncated quad
    EXPECT_FALSE(axp::decodeText(QByteArray("\x80"), StringEncoding::GB18030));             // never a lead byte
    EXPECT_FALSE(axp::decodeText(QByteArray("\xd6\x7f"), StringEncoding::GB18030));         // bad trail
    EXPECT_FALSE(axp::encodeText(QString(QChar(0xDC00)), StringEncoding::GB18030));

    // Large input exercises the growing output buffer.
    const QString many = QString(QStringLiteral("汉")).repeated(50000);
    const auto big = axp::encodeText(many, StringEncoding::GB18030);
    ASSERT_TRUE(big);
    EXPECT_EQ(big->size(), 100000);
    EXPECT_EQ(axp::decodeText(*big, StringEncoding::GB18030), many);
}

} // namespace
