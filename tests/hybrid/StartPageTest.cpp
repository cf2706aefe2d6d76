// Where start pages resolve: the copy in a web package the client unpacked and checked,
// at the page's own path there, before the package's; the query kept; nothing outside
// the package's web folder and the checked packages.
#include "config/AxConfigration.h"
#include "config/AxWebPackage.h"
#include "hybrid/bridge/HybridPlugins.h"
#include "hybrid/bridge/HybridStartPage.h"
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "support/MakeZip.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ax;

namespace {

struct StartPages : ::testing::Test {
    void SetUp() override { AxConfigration::resetForTesting(); }
    void TearDown() override { AxConfigration::resetForTesting(); }
    // A package with `entries` unpacked into `folder` as the start-up does it.
    static bool unpack(const QString& folder, const QList<QPair<QByteArray, QByteArray>>& entries)
    {
        QTemporaryDir dir;
        const QString archive = dir.filePath(QStringLiteral("web.zip"));
        return axtest::makeZip(archive, entries) &&
               AxWebPackage::unpackChecked(archive, AxWebPackage::fileDigest(archive), folder) == AxWebPackage::Result::Unpacked;
    }
    axtest::TestSandbox sandbox;
};

TEST_F(StartPages, ADocumentsCopyIsUsedOnlyAtItsOwnPathInACheckedPackage)
{
    const QString docs = QDir(sandbox.documents()).canonicalPath();
    const QString www = QDir(axp::Sandbox::bundleDir() + QStringLiteral("/www")).canonicalPath();
    // The file URL of `rel` under `base`, its query (after "?") on the URL.
    const auto fileUrl = [](const QString& base, const char* rel) {
        const QString text = QString::fromLatin1(rel);
        QUrl url = QUrl::fromLocalFile(base + QLatin1Char('/') + text.section(QLatin1Char('?'), 0, 0));
        if (text.contains(QLatin1Char('?')))
            url.setQuery(text.section(QLatin1Char('?'), 1));
        return url;
    };
    const auto package = [&](const char* rel) { return fileUrl(www, rel); };
    const auto documents = [&](const char* rel) { return fileUrl(docs, rel); };

    // Files planted in the Documents folder: one of the bare name every built-in page
    // has, and copies at the pages' own paths in a package folder nobody checked.
    sandbox.putDocument(QStringLiteral("index.html"), "<html>planted</html>");
    sandbox.putDocument(QStringLiteral("zortum/hoyb/IOS/caopan/index.html"), "<html>planted</html>");
    sandbox.putDocument(QStringLiteral("other/home.html"), "<html>planted</html>");
    struct Case {
        const char* startPage;
        QString wwwFolder;
        QUrl resolved;
    };
    const Case unchecked[] = {
        {"./hoyb/IOS/caopan/index.html?id=1002", QStringLiteral("www"), package("hoyb/IOS/caopan/index.html?id=1002")},
        {"./hoyb/IOS/research/index.html", QStringLiteral("www"), package("hoyb/IOS/research/index.html")},
        {"./hoyb/IOS/blog/index.html", QStringLiteral("www"), package("hoyb/IOS/blog/index.html")},
        {"/var/x/Documents/index.html", QString(), QUrl()},
        {"/var/x/Documents/zortum/hoyb/IOS/caopan/index.html", QString(), QUrl()},
        {"/var/x/Documents/other/home.html?tab=2", QString(), QUrl()},
    };
    for (const Case& c : unchecked)
        EXPECT_EQ(HybridStartPage::resolve(QString::fromLatin1(c.startPage), c.wwwFolder).toString(), c.resolved.toString())
            << c.startPage;

    // The start-up's checked package: its pages at their own paths, the rest from the
    // application package; a "Documents/" path only inside it.
    ASSERT_TRUE(unpack(QStringLiteral("zortum"), {{"hoyb/IOS/caopan/index.html", "<html>downloaded</html>"},
                                                  {"home.html", "<html>web home</html>"}}));
    const Case checked[] = {
        {"./hoyb/IOS/caopan/index.html?id=1002", QStringLiteral("www"), documents("zortum/hoyb/IOS/caopan/index.html?id=1002")},
        {"./hoyb/IOS/research/index.html", QStringLiteral("www"), package("hoyb/IOS/research/index.html")},
        {"/var/x/Documents/zortum/home.html?tab=2", QString(), documents("zortum/home.html?tab=2")},
        {"/var/x/Documents/index.html", QString(), QUrl()},
        {"/var/x/Documents/other/home.html", QString(), QUrl()},
    };
    for (const Case& c : checked)
        EXPECT_EQ(HybridStartPage::resolve(QString::fromLatin1(c.startPage), c.wwwFolder).toString(), c.resolved.toString())
            << c.startPage;
    EXPECT_TRUE(HybridStartPage::isLocalPage(documents("zortum/home.html")));
    EXPECT_FALSE(HybridStartPage::isLocalPage(documents("index.html")));
    EXPECT_FALSE(HybridStartPage::isLocalPage(documents("other/home.html")));

    // A package that fails its check, or that the zip reader refuses, changes nothing: the
    // package checked before stays whole and trusted, and nothing of the refused one is in.
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("web.zip"));
    ASSERT_TRUE(axtest::makeZip(archive, {{"home.html", "<html>tampered</html>"}}));
    EXPECT_EQ(AxWebPackage::unpackChecked(archive, QString(64, QLatin1Char('0')), QStringLiteral("zortum")),
              AxWebPackage::Result::DigestMismatch);
    EXPECT_EQ(AxWebPackage::unpackChecked(archive, QString(), QStringLiteral("zortum")), AxWebPackage::Result::NoDigest);
    ASSERT_TRUE(axtest::makeZip(archive, {{"home.html", "<html>escaping</html>"}, {"../index.html", "<html>escaped</html>"}}));
    EXPECT_EQ(AxWebPackage::unpackChecked(archive, AxWebPackage::fileDigest(archive), QStringLiteral("zortum")),
              AxWebPackage::Result::Refused);
    EXPECT_TRUE(AxWebPackage::isChecked(QStringLiteral("zortum")));
    EXPECT_EQ(HybridStartPage::resolve(QStringLiteral("./hoyb/IOS/caopan/index.html"), QStringLiteral("www")),
              documents("zortum/hoyb/IOS/caopan/index.html"));
    QFile home(docs + QStringLiteral("/zortum/home.html"));
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    EXPECT_EQ(home.readAll(), QByteArray("<html>web home</html>"));
    QFile planted(docs + QStringLiteral("/index.html"));
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), QByteArray("<html>planted</html>")) << "nothing of the refused archive is written";
}

// Each checked package replaces the one before it whole: the folder holds exactly the files
// of the archive whose digest was checked, so a page the newer package dropped is gone, is
// no start page and counts as no package page.
TEST_F(StartPages, ANewPackageReplacesTheFolderWhole)
{
    const QString docs = QDir(sandbox.documents()).canonicalPath();
    ASSERT_TRUE(unpack(QStringLiteral("lmkt"), {{"home.html", "<html>first</html>"},
                                                {"hoyb/IOS/caopan/index.html", "<html>dropped later</html>"},
                                                {"old/only.html", "<html>dropped later</html>"}}));
    const QUrl dropped = QUrl::fromLocalFile(docs + QStringLiteral("/lmkt/old/only.html"));
    ASSERT_TRUE(HybridStartPage::isLocalPage(dropped));
    ASSERT_EQ(HybridStartPage::resolve(QStringLiteral("/x/Documents/lmkt/old/only.html"), QString()), dropped);

    ASSERT_TRUE(unpack(QStringLiteral("lmkt"), {{"home.html", "<html>second</html>"}, {"new/page.html", "<html>new</html>"}}));
    EXPECT_TRUE(AxWebPackage::isChecked(QStringLiteral("lmkt")));
    QStringList files;
    QDirIterator it(docs + QStringLiteral("/lmkt"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(docs.size() + 6);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("home.html"), QStringLiteral("new/page.html")}));
    QFile home(docs + QStringLiteral("/lmkt/home.html"));
    ASSERT_TRUE(home.open(QIODevice::ReadOnly));
    EXPECT_EQ(home.readAll(), QByteArray("<html>second</html>"));
    EXPECT_FALSE(HybridStartPage::isLocalPage(dropped));
    EXPECT_TRUE(HybridStartPage::resolve(QStringLiteral("/x/Documents/lmkt/old/only.html"), QString()).isEmpty());
    EXPECT_EQ(HybridStartPage::resolve(QStringLiteral("./hoyb/IOS/caopan/index.html"), QStringLiteral("www")),
              QUrl::fromLocalFile(QDir(axp::Sandbox::bundleDir() + QStringLiteral("/www")).canonicalPath() +
                                  QStringLiteral("/hoyb/IOS/caopan/index.html")));
    // Nothing of the swap stays beside the package.
    EXPECT_EQ(QDir(docs).entryList({QStringLiteral("lmkt*")}, QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("lmkt")});
}

TEST_F(StartPages, RefusesWhatLeadsOutside)
{
    ASSERT_TRUE(unpack(QStringLiteral("zortum"), {{"inner/page.html", "<html></html>"}}));
    const QDir outside(sandbox.root());
    QFile secret(outside.filePath(QStringLiteral("x.html")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("<html>not a start page</html>");
    secret.close();
    // A link inside the package that points out of it.
    QFile::link(outside.filePath(QStringLiteral("x.html")), sandbox.documents() + QStringLiteral("/zortum/link.html"));

    for (const char* page : {"../x.html", "./../x.html", "./hoyb/../../x.html", "/a/Documents/../x.html",
                             "/a/Documents/zortum/inner/../../x.html", "./link.html", "/a/Documents/zortum/link.html",
                             "./missing.html", "/a/Client.app/Info.plist", "./../Info.plist", ""})
        EXPECT_TRUE(HybridStartPage::resolve(QString::fromLatin1(page), QStringLiteral("www")).isEmpty()) << page;

    EXPECT_TRUE(HybridStartPage::isLocalPage(QUrl::fromLocalFile(sandbox.documents() + QStringLiteral("/zortum/inner/page.html"))));
    EXPECT_FALSE(HybridStartPage::isLocalPage(QUrl::fromLocalFile(outside.filePath(QStringLiteral("x.html")))));
    EXPECT_FALSE(HybridStartPage::isLocalPage(QUrl::fromLocalFile(axp::Sandbox::bundleDir() + QStringLiteral("/Info.plist"))));
    EXPECT_FALSE(HybridStartPage::isLocalPage(QUrl(QStringLiteral("http://127.0.0.1/index.html"))));
}

TEST(HybridBridge, ScriptTextAndFunctionNamesAreSafe)
{
    EXPECT_EQ(HybridBridgeMainViewController::scriptString(QStringLiteral("a'b\\c\nd\re")),
              QStringLiteral("'a\\'b\\\\c\\nd\\re'"));
    for (const char* good : {"getConfig", "APP.callback", "$x_1"})
        EXPECT_TRUE(HybridBridgeMainViewController::isScriptFunctionName(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "alert(1);x", "a b", "1abc", "a..b", "x()"})
        EXPECT_FALSE(HybridBridgeMainViewController::isScriptFunctionName(QString::fromLatin1(bad))) << bad;
}

TEST(HybridBridge, PluginTableHandsOnWhatEachActionTakes)
{
    const QVariantList args{QStringLiteral("fn"), QStringLiteral("x")};
    const QVariantMap options{{QStringLiteral("type"), QStringLiteral("2")}};
    struct Case {
        const char* service;
        const char* action;
        const char* operation;
        QVariant handed;
    } cases[] = {
        {"ProvexFrame", "getConfigParam", "getConfigParam:", QStringLiteral("fn")},
        {"ProvexFrame", "getStocksQuote", "getStocksQuote:", args},
        {"ProvexFrame", "TCP", "requestHomeWebData:", args},
        {"ProvexFrame", "openHtmlPage", "openHtmlPage:", options},
        {"ProvexFrame", "redirectZijin", "redirectZijin:", QVariantMap{{QStringLiteral("type"), QStringLiteral("3")}}},
        {"BrightMarketIndex", "hideBrightView", "hideBrightView", QVariant()},
        {"bridge", "requestData", "requestData:", QStringLiteral("fn")},
    };
    for (const Case& c : cases) {
        const auto a = HybridPlugins::find(QString::fromLatin1(c.service), QString::fromLatin1(c.action));
        ASSERT_TRUE(a) << c.action;
        EXPECT_STREQ(a->hostOperation, c.operation);
        EXPECT_EQ(HybridPlugins::handedOn(a->handOn, args, options), std::optional<QVariant>(c.handed)) << c.action;
    }
    const auto first = HybridPlugins::find(QStringLiteral("ProvexFrame"), QStringLiteral("setTitle"));
    EXPECT_FALSE(HybridPlugins::handedOn(first->handOn, {}, {}));
    EXPECT_FALSE(HybridPlugins::find(QStringLiteral("bridge"), QStringLiteral("TCP")));
}

} // namespace
