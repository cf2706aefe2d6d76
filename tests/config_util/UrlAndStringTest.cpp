// File lookup rules (Documents over package, encoded files) and the string helpers.
#include "config/AxFileCoder.h"
#include "config/AxStringCategories.h"
#include "config/AxURLUtil.h"
#include "support/TestSandbox.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ax;

namespace {
struct PackageFixture : ::testing::Test {
    void SetUp() override {
        write("conf/app.txt", "package copy");
        write("other.txt", "package other");
        write(AxURLUtil::fileCoderKeyName(), key);
        write("cfg.xml.encode", AxFileCoder::encode(QByteArray("<a/>\0tail", 9), key));
        sandbox = std::make_unique<axtest::TestSandbox>(bundle.path());
    }
    void TearDown() override { AxURLUtil::setSysfileEncode(QVariant()); }
    void write(const QString& rel, const QByteArray& data) {
        const QString path = bundle.path() + "/" + rel;
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    const QByteArray key = "k3y-for-tests";
    QTemporaryDir bundle;
    std::unique_ptr<axtest::TestSandbox> sandbox;
};
} // namespace

TEST_F(PackageFixture, DocumentsCopyOverridesThePackageForEveryForm) {
    EXPECT_EQ(AxURLUtil::dataFromAxUrl("conf/app.txt"), QByteArray("package copy"));
    EXPECT_EQ(AxURLUtil::dataFromAxUrl("file://other.txt"), QByteArray("package other"));
    EXPECT_EQ(AxURLUtil::dataFromAxUrl("missing.txt"), std::nullopt);

    sandbox->putDocument("app.txt", "downloaded");
    // Looked up in Documents by last component, in the package by the whole path.
    EXPECT_EQ(AxURLUtil::dataFromAxUrl("conf/app.txt"), QByteArray("downloaded"));
    EXPECT_EQ(AxURLUtil::dataFromAxUrl("file://conf/app.txt"), QByteArray("downloaded"));

    sandbox->putDocument("cfg.xml.encode", AxFileCoder::encode("<downloaded/>", key));
    EXPECT_EQ(AxURLUtil::encryptStringFromFileAxUrl("cfg.xml.encode"), QString("<downloaded/>"));
}

TEST_F(PackageFixture, EncodedFilesDecodeUnlessTheSettingSaysPlain) {
    EXPECT_EQ(AxURLUtil::encryptDataFromAxUrl("cfg.xml.encode"), QByteArray("<a/>\0tail", 9));
    EXPECT_EQ(AxURLUtil::encryptStringFromFileAxUrl("cfg.xml.encode"), QString("<a/>")); // ends at the zero byte
    const QByteArray stored = *AxURLUtil::dataFromAxUrl("cfg.xml.encode");
    struct Case { QVariant setting; bool plain; };
    for (const Case& c : {Case{QVariant("0"), true}, Case{QVariant("NO"), true}, Case{QVariant("false"), true},
                          Case{QVariant(false), true}, Case{QVariant("1"), false}, Case{QVariant(""), false},
                          Case{QVariant(), false}}) {
        AxURLUtil::setSysfileEncode(c.setting);
        EXPECT_EQ(AxURLUtil::encryptDataFromAxUrl("cfg.xml.encode") == stored, c.plain) << c.setting.toString().toStdString();
    }
}

TEST_F(PackageFixture, MissingKeyFileGivesTheBytesAsStored) {
    QFile::remove(bundle.path() + "/" + AxURLUtil::fileCoderKeyName());
    EXPECT_EQ(AxURLUtil::encryptDataFromAxUrl("cfg.xml.encode"), AxURLUtil::dataFromAxUrl("cfg.xml.encode"));
    EXPECT_EQ(AxURLUtil::encryptDataFromAxUrl("absent.encode"), std::nullopt);
}

TEST_F(PackageFixture, PathsJoinTheRightFolders) {
    EXPECT_EQ(AxURLUtil::dataFilePathWithFileName("a/b/c.txt", AxURLUtil::DocumentDirectory),
              axp::Sandbox::documentsDir() + "/c.txt");
    EXPECT_EQ(AxURLUtil::dataFilePathWithFilePath("a/b/c.txt", AxURLUtil::CachesDirectory),
              axp::Sandbox::cachesDir() + "/a/b/c.txt");
    EXPECT_EQ(AxURLUtil::appPathWithFileName("x/y.png"), axp::Sandbox::bundleDir() + "/y.png");
    EXPECT_EQ(AxURLUtil::appPathWithFilePath("x/y.png"), axp::Sandbox::bundleDir() + "/x/y.png");
}

TEST(Strings, KeyValueLists) {
    const auto m = parametersWithSeparator("a=1&b=2&a=3&noeq&k=&kv=v=w", "=", "&");
    EXPECT_EQ(m, (QMap<QString, QString>{{"a", "3"}, {"b", "2"}, {"k", ""}, {"kv", "v=w"}}));
    EXPECT_TRUE(parametersWithSeparator("", "=", "&").isEmpty());
    EXPECT_TRUE(parametersWithSeparator("abc", "=", "&").isEmpty());
}

TEST(Strings, TimeTextAndNumberChecks) {
    struct T { std::optional<QString> in; const char* out; };
    for (const T& t : {T{QString("93005"), "09:30:05"}, T{QString(""), "00:00:00"}, T{QString("1234567"), "1234567"},
                       T{QString("  101010 \n"), "10:10:10"}, T{std::nullopt, "--"}})
        EXPECT_EQ(AxStandardFormater::timeStringWithMevkTime(t.in), t.out);

    for (const char* yes : {" 42 ", "-7", "+3"}) EXPECT_TRUE(isInt(yes)) << yes;
    for (const char* no : {"4.2", "", "12a", "- 7", "1 2"}) EXPECT_FALSE(isInt(no)) << no;
    for (const char* yes : {"4.2", "-1e5", ".5", " 3. "}) EXPECT_TRUE(isFloat(yes)) << yes;
    for (const char* no : {"e5", "1e", "abc", ""}) EXPECT_FALSE(isFloat(no)) << no;
    EXPECT_EQ(trim(" \n x y \t"), "x y");
}

TEST(Strings, SafeAddIgnoresMissingObjects) {
    std::vector<const char*> list;
    safeAddObject(list, static_cast<const char*>(nullptr));
    const char* a = "a";
    safeAddObject(list, a);
    std::vector<int> ints;
    safeAddObject(ints, std::optional<int>());
    safeAddObject(ints, std::optional<int>(5));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(ints, std::vector<int>{5});
    EXPECT_EQ(macAddress("no-such-interface0"), std::nullopt);
}
