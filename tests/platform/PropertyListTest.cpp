#include "platform/PropertyList.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using axp::PropertyList;

QVariantMap sample() {
    QByteArray binary;
    for (int i = 0; i < 256; ++i) binary += static_cast<char>(i);
    return QVariantMap{
        {QStringLiteral("name"), QStringLiteral("有版本更新 <&> \"q\" 'a'")},
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("spaces"), QStringLiteral("  lead and trail  \n\tline\r\nend\r")},
        {QStringLiteral("count"), qlonglong(-9007199254740993LL)},
        {QStringLiteral("ratio"), 0.1},
        {QStringLiteral("yes"), true},
        {QStringLiteral("no"), false},
        {QStringLiteral("blob"), binary},
        {QStringLiteral("noBytes"), QByteArray()},
        {QStringLiteral("when"), QDateTime(QDate(2012, 9, 18), QTime(23, 59, 58), Qt::UTC)},
        {QStringLiteral("list"), QVariantList{1, QStringLiteral("二"), QVariantList{}, QVariantMap{}}},
        {QStringLiteral("nested"), QVariantMap{{QStringLiteral("键"), QVariantMap{{QStringLiteral("k"), 3.5}}}}},
    };
}

TEST(PropertyList, RoundTripKeepsEveryType) {
    const QVariantMap in = sample();
    const QByteArray xml = PropertyList::writeXml(in);
    QString error;
    const auto out = PropertyList::readXml(xml, &error);
    ASSERT_TRUE(out) << error.toStdString() << "\n" << xml.toStdString();
    ASSERT_EQ(out->typeId(), QMetaType::QVariantMap);
    const QVariantMap m = out->toMap();
    EXPECT_EQ(m.keys(), in.keys());
    EXPECT_EQ(m["name"].toString(), in["name"].toString());
    EXPECT_EQ(m["empty"].typeId(), QMetaType::QString);
    EXPECT_EQ(m["spaces"].toString(), in["spaces"].toString());
    EXPECT_EQ(m["count"].typeId(), QMetaType::LongLong);
    EXPECT_EQ(m["count"].toLongLong(), -9007199254740993LL);
    EXPECT_EQ(m["ratio"].typeId(), QMetaType::Double);
    EXPECT_EQ(m["ratio"].toDouble(), 0.1);
    EXPECT_EQ(m["yes"].typeId(), QMetaType::Bool);
    EXPECT_TRUE(m["yes"].toBool());
    EXPECT_FALSE(m["no"].toBool());
    EXPECT_EQ(m["blob"].typeId(), QMetaType::QByteArray);
    EXPECT_EQ(m["blob"].toByteArray(), in["blob"].toByteArray());
    EXPECT_EQ(m["noBytes"].typeId(), QMetaType::QByteArray);
    EXPECT_EQ(m["when"].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(m["when"].toDateTime(), in["when"].toDateTime());
    EXPECT_EQ(m["list"], in["list"]);
    EXPECT_EQ(m["nested"].toMap()["键"].toMap()["k"].toDouble(), 3.5);
    // Writing what was read gives the same bytes: nothing drifts on re-save.
    EXPECT_EQ(PropertyList::writeXml(*out), xml);
}

TEST(PropertyList, ReadsStandardFilesWithDoctypeAndComments) {
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://www.example.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- written by hand -->
<dict>
	<key>CFBundleVersion</key>
	<string>5.6.1.5</string>
	<key>big</key><integer> 18446744073709551615 </integer>
	<key>pi</key><real>3.14159</real>
	<key>neg</key><real>-infinity</real>
	<key>data</key><data>
	AAEC
	/w==
	</data>
	<key>local</key><date>2020-02-29T08:00:00+08:00</date>
	<key>dup</key><string>first</string>
	<key>dup</key><string>last</string>
</dict>
</plist>
)";
    QString error;
    const auto v = PropertyList::readXml(xml, &error);
    ASSERT_TRUE(v) << error.toStdString();
    const QVariantMap m = v->toMap();
    EXPECT_EQ(m["CFBundleVersion"].toString(), "5.6.1.5");
    EXPECT_EQ(m["big"].toULongLong(), 18446744073709551615ULL);
    EXPECT_DOUBLE_EQ(m["pi"].toDouble(), 3.14159);
    EXPECT_TRUE(std::isinf(m["neg"].toDouble()) && m["neg"].toDouble() < 0);
    EXPECT_EQ(m["data"].toByteArray(), QByteArray("\x00\x01\x02\xff", 4));
    EXPECT_EQ(m["local"].toDateTime(), QDateTime(QDate(2020, 2, 29), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(m["dup"].toString(), "last");
}

TEST(PropertyList, MalformedInputGivesNothing) {
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",                  // key without value
        "<plist><dict><string>a</string></dict></plist>",            // value without key
        "<plist><dict><key>a</key><string>x</string>",               // truncated
        "<plist><integer>12abc</integer></plist>",
        "<plist><integer></integer></plist>",
        "<plist><real>1.2.3</real></plist>",
        "<plist><data>!!notbase64</data></plist>",
        "<plist><date>yesterday</date></plist>",
        "<plist><true>x</true></plist>",
        "<plist><string>a<b/></string></plist>",
        "<plist><unknown/></plist>",
        "<plist></plist>",
        "<plist><string>a</string><string>b</string></plist>",
        "<plist><string>a</string></plist><plist/>",
        "<plist><array>text<string>a</string></array></plist>",
        "<plist><string>&undefined;</string></plist>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        QString error;
        EXPECT_FALSE(PropertyList::readXml(QByteArray(xml), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(PropertyList, NestingIsBounded) {
    auto nested = [](int depth) {
        QByteArray xml = "<plist>";
        for (int i = 0; i < depth; ++i) xml += "<array>";
        for (int i = 0; i < depth; ++i) xml += "</array>";
        return xml + "</plist>";
    };
    EXPECT_TRUE(PropertyList::readXml(nested(200)));
    EXPECT_FALSE(PropertyList::readXml(nested(100000)));
}

TEST(PropertyList, TextsXmlCannotCarryStayReadable) {
    // A control character would make the whole file unreadable; it is replaced instead.
    const QVariantMap in{{QStringLiteral("k"), QStringLiteral("a\x01" "b")}};
    const auto out = PropertyList::readXml(PropertyList::writeXml(in));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->toMap()["k"].toString(), QStringLiteral("a\uFFFD" "b"));

    // Halves of surrogate pairs without their partner (a UTF-7 file can decode to them)
    // cannot be encoded at all; a whole pair stays as it is, keys included.
    const QChar hi(char16_t(0xD83D)), lo(char16_t(0xDE00));
    const struct { QString text, want; } cases[] = {
        {QString(hi) + u'x', QString(QChar(0xFFFD)) + u'x'},
        {u'x' + QString(lo), u'x' + QString(QChar(0xFFFD))},
        {QString(lo) + QString(hi), QString(QChar(0xFFFD)) + QString(QChar(0xFFFD))},
        {QString(hi) + QString(lo), QString(hi) + QString(lo)},
    };
    for (const auto& c : cases) {
        const auto back = PropertyList::readXml(PropertyList::writeXml(QVariantMap{{c.text, c.text}}));
        ASSERT_TRUE(back);
        EXPECT_EQ(back->toMap().value(c.want).toString(), c.want);
    }
}

TEST(StringsFile, ParsesEntriesEscapesAndComments) {
    const QString text = QStringLiteral(
        "\uFEFF/* header\n comment */\n"
        "\"sys-config\" = \"1\";\n"
        "// line comment \"not\" = \"an entry\";\n"
        "\"quote\"=\"say \\\"hi\\\"\";\"path\" = \"C:\\\\dir\";\n"
        "  \"multi\" =\n \"a\\nb\\tc\\rd\" ; \n"
        "\"uni\" = \"\\U6709\\u7248\";\n"
        "bare_key = bare.value-1;\n"
        "\"中文\" = \"有版本更新\"; /* trailing */\n"
        "\"self\";\n"
        "\"empty\" = \"\";");
    QString error;
    const auto m = axp::parseStringsFile(text, &error);
    ASSERT_TRUE(m) << error.toStdString();
    const QVariantMap expected{
        {QStringLiteral("sys-config"), QStringLiteral("1")},
        {QStringLiteral("quote"), QStringLiteral("say \"hi\"")},
        {QStringLiteral("path"), QStringLiteral("C:\\dir")},
        {QStringLiteral("multi"), QStringLiteral("a\nb\tc\rd")},
        {QStringLiteral("uni"), QStringLiteral("有版")},
        {QStringLiteral("bare_key"), QStringLiteral("bare.value-1")},
        {QStringLiteral("中文"), QStringLiteral("有版本更新")},
        {QStringLiteral("self"), QStringLiteral("self")},
        {QStringLiteral("empty"), QString()},
    };
    EXPECT_EQ(*m, expected);
    EXPECT_TRUE(axp::parseStringsFile(QString()));
    EXPECT_TRUE(axp::parseStringsFile(QStringLiteral(" /* only */ // comments")));
}

TEST(StringsFile, MalformedTextGivesNothing) {
    const char* cases[] = {
        "\"a\" = \"b\"",          // missing ';'
        "\"a\" \"b\";",           // missing '='
        "\"a\" = ;",              // missing value
        "\"a\" = \"b;",           // unterminated string
        "\"a\" = \"b\"; /* open", // unterminated comment
        "\"a\" = \"\\U12\";",     // short escape
        "\"a\" = \"\\UZZZZ\";",   // bad escape
        "= \"b\";",
        "\"a\" = \"b\" = \"c\";",
        "\"a\" = \"b\\",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        QString error;
        EXPECT_FALSE(axp::parseStringsFile(QString::fromUtf8(text), &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
