// Where start pages resolve: a downloaded copy in the Documents folder before the
// package's, the query kept, and nothing outside the two folders.
#include "hybrid/bridge/HybridPlugins.h"
#include "hybrid/bridge/HybridStartPage.h"
#include "hybrid/bridge/HybridBridgeMainViewController.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace ax;

namespace {

TEST(HybridStartPage, DocumentsCopyWinsAndTheQueryStays)
{
    axtest::TestSandbox sandbox;
    const QString docs = QDir(sandbox.documents()).canonicalPath();
    const QString www = QDir(axp::Sandbox::bundleDir() + QStringLiteral("/www")).canonicalPath();

    // Only the package has it.
    EXPECT_EQ(HybridStartPage::resolve(QStringLiteral("./hoyb/IOS/caopan/index.html?id=1002"), QStringLiteral("www")),
              QUrl(QStringLiteral("file://") + www + QStringLiteral("/hoyb/IOS/caopan/index.html?id=1002")));
    // A downloaded copy of the bare file name wins.
    sandbox.putDocument(QStringLiteral("index.html"), "<html>downloaded</html>");
    EXPECT_EQ(HybridStartPage::resolve(QStringLiteral("./hoyb/IOS/caopan/index.html"), QStringLiteral("www")),
              QUrl::fromLocalFile(docs + QStringLiteral("/index.html")));
    // A path through "Documents/" names the file below it; the query goes on the URL.
    sandbox.putDocument(QStringLiteral("lmkt/home.html"), "<html>web home</html>");
    EXPECT_EQ(HybridStartPage::resolve(QStringLiteral("/var/x/Documents/lmkt/home.html?tab=2"), QString()),
              QUrl(QStringLiteral("file://") + docs + QStringLiteral("/lmkt/home.html?tab=2")));
}

TEST(HybridStartPage, RefusesWhatLeadsOutside)
{
    axtest::TestSandbox sandbox;
    sandbox.putDocument(QStringLiteral("inner/page.html"), "<html></html>");
    const QDir outside(sandbox.root());
    QFile secret(outside.filePath(QStringLiteral("x.html")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("<html>not a start page</html>");
    secret.close();
    // A link inside Documents that points out of it.
    QFile::link(outside.filePath(QStringLiteral("x.html")), sandbox.documents() + QStringLiteral("/link.html"));

    for (const char* page : {"../x.html", "./../x.html", "./hoyb/../../x.html", "/a/Documents/../x.html",
                             "/a/Documents/inner/../../x.html", "./link.html", "./missing.html", ""})
        EXPECT_TRUE(HybridStartPage::resolve(QString::fromLatin1(page), QStringLiteral("www")).isEmpty()) << page;

    EXPECT_TRUE(HybridStartPage::isLocalPage(QUrl::fromLocalFile(sandbox.documents() + QStringLiteral("/inner/page.html"))));
    EXPECT_FALSE(HybridStartPage::isLocalPage(QUrl::fromLocalFile(outside.filePath(QStringLiteral("x.html")))));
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
