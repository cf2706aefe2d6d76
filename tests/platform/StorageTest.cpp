#include "platform/FileUtil.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/UserDefaults.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using axp::Sandbox;

TEST(Sandbox, CreatesFoldersAndFindsBundleResources) {
    QTemporaryDir bundle;
    QFile(bundle.filePath("encry_cert.pem")).open(QIODevice::WriteOnly);
    QFile(bundle.filePath("styles.css")).open(QIODevice::WriteOnly);
    QDir(bundle.path()).mkdir("folder.pem");
    axtest::TestSandbox box(bundle.path() + "/");

    EXPECT_TRUE(Sandbox::isSetUp());
    EXPECT_EQ(Sandbox::bundleDir(), QDir::cleanPath(bundle.path()));
    for (const QString& dir : {Sandbox::documentsDir(), Sandbox::libraryDir(), Sandbox::cachesDir(),
                               Sandbox::preferencesDir()}) {
        EXPECT_TRUE(dir.startsWith(box.root()));
        EXPECT_TRUE(QFileInfo(dir).isDir()) << dir.toStdString();
    }
    EXPECT_EQ(Sandbox::cachesDir(), box.root() + "/Library/Caches");

    EXPECT_EQ(Sandbox::pathForResource("encry_cert", "pem"), bundle.filePath("encry_cert.pem"));
    EXPECT_EQ(Sandbox::pathForResource("styles.css", ""), bundle.filePath("styles.css"));
    EXPECT_EQ(Sandbox::pathForResource("cli", "p12"), "");
    EXPECT_EQ(Sandbox::pathForResource("folder", "pem"), ""); // folders are not resources

    EXPECT_TRUE(Sandbox::infoDictionary().isEmpty());
    ASSERT_TRUE(axp::PropertyList::writeFile(bundle.filePath("Info.plist"),
                                             QVariantMap{{"CFBundleVersion", "5.6.1.5"}}));
    EXPECT_EQ(Sandbox::infoDictionary().value("CFBundleVersion").toString(), "5.6.1.5");
}

TEST(FileUtil, WritesReadsListsAndRemoves) {
    axtest::TestSandbox box;
    const QString dir = Sandbox::documentsDir() + "/a/b";
    const QString path = dir + "/file.txt";
    EXPECT_FALSE(axp::readFile(path));
    EXPECT_FALSE(axp::fileExists(path));
    ASSERT_TRUE(axp::writeFileAtomically(path, "first")); // parent folders are made
    ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0640), 0);
    ASSERT_TRUE(axp::writeFileAtomically(path, "second"));
    EXPECT_EQ(axp::readFile(path), QByteArray("second"));
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup)
        << "a replaced file keeps its own permissions";
    ASSERT_TRUE(axp::writeFileAtomically(dir + "/empty", QByteArray()));
    EXPECT_EQ(axp::readFile(dir + "/empty"), QByteArray()); // empty, not nothing
    EXPECT_FALSE(axp::readFile(dir));                       // a folder is not a file

    EXPECT_TRUE(axp::makeDirs(dir + "/sub"));
    EXPECT_EQ(axp::listFileNames(dir), (QStringList{"empty", "file.txt", "sub"}));
    EXPECT_TRUE(axp::listFileNames(dir + "/missing").isEmpty());

    EXPECT_TRUE(axp::removeFile(path));
    EXPECT_FALSE(axp::fileExists(path));
    EXPECT_FALSE(axp::removeFile(path));
}

TEST(FileUtil, FailedWriteKeepsTheOldFile) {
    axtest::TestSandbox box;
    const QString dir = Sandbox::documentsDir() + "/locked";
    const QString path = dir + "/data.plist";
    ASSERT_TRUE(axp::writeFileAtomically(path, "old"));
    // A folder where the file should be cannot be replaced.
    EXPECT_FALSE(axp::writeFileAtomically(dir, "new"));
    EXPECT_TRUE(QFileInfo(dir).isDir());
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    ASSERT_EQ(chmod(dir.toLocal8Bit().constData(), 0500), 0);
    EXPECT_FALSE(axp::writeFileAtomically(path, "new"));
    chmod(dir.toLocal8Bit().constData(), 0700);
    EXPECT_EQ(axp::readFile(path), QByteArray("old"));
    EXPECT_EQ(axp::listFileNames(dir), QStringList{"data.plist"}); // no temporary left behind
}

TEST(UserDefaults, PersistsAndFollowsTheSandbox) {
    auto& d = axp::UserDefaults::standard();
    QString firstRoot;
    {
        axtest::TestSandbox box;
        firstRoot = box.root();
        d.reload();
        EXPECT_FALSE(d.value("deviceId").isValid());
        d.setValue("deviceId", QStringLiteral("ABC-设备"));
        d.setValue("traffic_history", QVariantList{1, 2});
        d.setValue("gone", 1);
        d.setValue("gone", QVariant());
        ASSERT_TRUE(d.synchronize());
        const auto onDisk = axp::PropertyList::readFile(Sandbox::preferencesDir() + "/userdefaults.plist");
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->toMap().keys(), (QStringList{"deviceId", "traffic_history"}));

        d.setValue("deviceId", QStringLiteral("unsaved"));
        d.reload(); // reload drops what was not synchronized
        EXPECT_EQ(d.value("deviceId").toString(), QStringLiteral("ABC-设备"));
        EXPECT_EQ(d.value("traffic_history").toList(), (QVariantList{1, 2}));
    }
    axtest::TestSandbox other;
    d.reload();
    EXPECT_FALSE(d.value("deviceId").isValid()); // a new sandbox starts empty

    // Concurrent use is safe (run under the sanitizers to see it).
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&d, t] {
            for (int i = 0; i < 200; ++i) {
                d.setValue(QStringLiteral("k%1").arg(t), i);
                (void)d.value(QStringLiteral("k%1").arg((t + 1) % 4));
            }
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(d.value("k0").toInt(), 199);
}

} // namespace
