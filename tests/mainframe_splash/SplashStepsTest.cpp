#include "SplashFixture.h"

#include "config/AxCryptionWidget.h"
#include "config/AxURLUtil.h"
#include "config/AxWebPackage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "support/MakeZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace axtest;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString documents(const QString& rel) { return ax::AxURLUtil::dataFilePathWithFilePath(rel, ax::AxURLUtil::DocumentDirectory); }

} // namespace

// The web home package is unpacked only as the archive the parameter update names by its
// SHA-256, and only whole: a tampered or undigested archive, or one with an entry that
// leaves its folder, leaves the Documents folder as it was and the folder untrusted.
// The web package is the one the client's own configuration names with its digest: it is
// unpacked only when the archive is that one and no entry leaves its folder, and the
// parameter answer (a plain link) names neither the package nor its digest.
TEST_F(SplashTest, WebHomePackageIsUnpackedOnlyWhenItsDigestHoldsAndNoEntryEscapes)
{
    enum class Digest { Own, Other, None };
    enum class From { Configuration, ParameterAnswer };
    struct Case {
        const char* name;
        QList<QPair<QByteArray, QByteArray>> entries;
        Digest digest;
        From from;
        bool unpacked;
    };
    const QList<Case> cases = {
        {"plain", {{"index.html", "<html/>"}, {"js/app.js", "run()"}}, Digest::Own, From::Configuration, true},
        {"slip", {{"index.html", "<html/>"}, {"../../escaped.txt", "owned"}}, Digest::Own, From::Configuration, false},
        {"tampered", {{"index.html", "<html>owned</html>"}}, Digest::Other, From::Configuration, false},
        {"no digest", {{"index.html", "<html/>"}}, Digest::None, From::Configuration, false},
        {"named by the parameter answer", {{"index.html", "<html>owned</html>"}}, Digest::Own, From::ParameterAnswer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir files;
        const QString archive = files.filePath(QStringLiteral("home.zip"));
        ASSERT_TRUE(makeZip(archive, c.entries));
        QList<axpeer::StartupServer::ParamRow> rows{{QStringLiteral("url_cpsc_home_file"), QStringLiteral("home.zip")}};
        if (c.digest == Digest::Own)
            rows.append({QStringLiteral("url_cpsc_home_file_digest"), ax::AxWebPackage::fileDigest(archive)});
        else if (c.digest == Digest::Other)
            rows.append({QStringLiteral("url_cpsc_home_file_digest"), QString(64, QLatin1Char('a'))});
        startup->setFileFolder(files.path());
        QDir(documents(QStringLiteral("zortum"))).removeRecursively();
        persist("url_cpsc_home_file", QVariant());
        persist("url_cpsc_home_file_digest", QVariant());
        persist("web_package_checked", QVariant());
        if (c.from == From::Configuration) {
            for (const axpeer::StartupServer::ParamRow& r : rows)
                persist(r.key.toLatin1().constData(), r.value);
            startup->setParamRows({});
        } else {
            startup->setParamRows(rows);
        }
        peer.clearRecords();
        root.results.clear();

        start();
        ASSERT_TRUE(runUntilResult());
        EXPECT_EQ(root.results, std::vector<bool>{true});
        EXPECT_EQ(QFile::exists(documents(QStringLiteral("zortum/index.html"))), c.unpacked);
        EXPECT_EQ(ax::AxWebPackage::isChecked(QStringLiteral("zortum")), c.unpacked);
        EXPECT_FALSE(QFile::exists(documents(QStringLiteral("../escaped.txt"))));
        EXPECT_FALSE(QFile::exists(documents(QStringLiteral("escaped.txt"))));
        EXPECT_FALSE(readFile(documents(QStringLiteral("data.plist"))).contains("owned"));
        if (c.from == From::Configuration) {
            EXPECT_EQ(peer.requestsFor(104, 303).size(), 1);
            EXPECT_TRUE(setting("url_cpsc_home_file").isEmpty()); // the download itself was stored
        } else {
            EXPECT_TRUE(peer.requestsFor(104, 303).isEmpty()) << "nothing is downloaded for the answer's word";
            EXPECT_TRUE(setting("url_cpsc_home_file").isEmpty());
            EXPECT_TRUE(setting("url_cpsc_home_file_digest").isEmpty());
        }
        splash.reset();
    }
}

// The start-up's writers in the data folder (the downloaded configuration, the settings
// file the parameter answer is saved to) replace the name there: a symbolic link planted
// under it is replaced by the file, and the file it named outside stays as it was.
TEST_F(SplashTest, TheStartUpsWritesReplaceALinkPlantedUnderTheirNames)
{
    QTemporaryDir files;
    QTemporaryDir outside;
    static const QByteArray kDownload = "<functions><general/></functions>\n";
    {
        QFile f(files.filePath(QStringLiteral("tf.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDownload);
    }
    startup->setFileFolder(files.path());
    startup->setParamRows({{QStringLiteral("url_trade_function_config"), QStringLiteral("tf.xml")},
                           {QStringLiteral("plain_switch"), QStringLiteral("on")}});
    const QStringList names{QStringLiteral("trade_function_config.xml.encode"), QStringLiteral("data.plist")};
    for (const QString& name : names) {
        const QString victim = outside.filePath(name + QStringLiteral(".victim"));
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own file");
        f.close();
        QFile::remove(documents(name));
        ASSERT_TRUE(QFile::link(victim, documents(name)));
    }

    start();
    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(root.results, std::vector<bool>{true});
    ax::AxConfigration::sharedManager().waitUntilSaved();
    EXPECT_EQ(peer.requestsFor(104, 303).size(), 1);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(readFile(outside.filePath(name + QStringLiteral(".victim"))), QByteArray("the user's own file"));
        const QFileInfo written(documents(name));
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(written.isFile());
    }
    EXPECT_EQ(readFile(documents(names[0])), kDownload);
    EXPECT_TRUE(readFile(documents(names[1])).contains("plain-switch"));
}

TEST_F(SplashTest, ActivationQueryOfARegisteredUser)
{
    struct Case {
        const char* name;
        const char* regMode;
        int errorNo;
        QString certificate;
        QString shouldRegister;
    };
    for (const Case& c : {Case{"known", "1", 0, "cert-1", "NO"}, Case{"unknown certificate", "1", 20215008, "unknown", "YES"},
                          Case{"other error", "1", 5, "cert-1", "NO"}, Case{"phone valid", "2", 0, "cert-1", "NO"},
                          Case{"phone not valid", "2", 7, "cert-1", "YES"}}) {
        SCOPED_TRACE(c.name);
        // In the settings file, where the answer handler writes too.
        rt("should_register_phone", QVariant());
        persist("should_register_phone", QStringLiteral("NO"));
        persist("user_telephone", QStringLiteral("13800000000"));
        persist("reg_certificate", QStringLiteral("cert-1"));
        rt("reg_mode", QString::fromLatin1(c.regMode));
        startup->setRegistrationError(c.errorNo);
        peer.clearRecords();
        root.results.clear();

        start();
        ASSERT_TRUE(runUntilResult());
        EXPECT_EQ(root.results, std::vector<bool>{true});
        const bool validation = QLatin1String(c.regMode) == QLatin1String("2");
        const QList<axpeer::Request> asked = validation ? peer.requestsFor(101, 51207) : peer.requestsFor(104, 210);
        EXPECT_TRUE((validation ? peer.requestsFor(104, 210) : peer.requestsFor(101, 51207)).isEmpty());
        ASSERT_EQ(asked.size(), 1);
        const axpeer::Request& r = asked[0];
        EXPECT_EQ(r.senderId, validation ? 360 : 370);
        EXPECT_EQ(r.value(QStringLiteral("vc_mobile_tel")), QStringLiteral("13800000000"));
        EXPECT_EQ(r.value(QStringLiteral("vc_client_version")), QStringLiteral("Iph"));
        if (!validation) {
            EXPECT_EQ(r.value(QStringLiteral("vc_certificate")), QStringLiteral("cert-1"));
        }
        EXPECT_EQ(setting("reg_certificate"), c.certificate);
        EXPECT_EQ(setting("should_register_phone"), c.shouldRegister);
        // The answers ended their waits: the activation query's and the init data's.
        EXPECT_EQ(splash->answeredWaits(), 2);
        splash.reset();
    }
}

TEST_F(SplashTest, WithLoadBalancingTheSiteComesFromTheAddressList)
{
    rt("site_use_load_balance_protocol", QStringLiteral("true"));
    rt("site_server", QStringLiteral("127.0.0.1:%1:lb").arg(peer.tcpPort()));
    rt("site_cm", QStringLiteral("127.0.0.1:80:%1:443:%1:dead").arg(axpeer::Peer::refusingPort()));
    start();
    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(root.results, std::vector<bool>{true});
    EXPECT_FALSE(peer.requestsFor(518, 1008).isEmpty());
    EXPECT_EQ(peer.requestsFor(104, 300).size(), 1);
    EXPECT_TRUE(setting("site_current").isEmpty()); // the carrier lists play no part
}

TEST_F(SplashTest, AForcedUpdateKeepsTheSplashAndReportsNothing)
{
    axp::Window window(axp::Rect(0, 0, 320, 568));
    window.makeKeyAndVisible();
    rt("appstore_upload", QStringLiteral("1"));
    rt("c_update_force_ver", QStringLiteral("9.0"));
    start(false);
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return splash->isForcedUpdatePending(); }, 30000));
    axp::RunLoop::spinFor(2 * ax::AxSplashPage::kExpireMs);
    EXPECT_TRUE(root.results.empty());
    EXPECT_TRUE(peer.requestsFor(109, 0x138E).isEmpty()); // the start-up did not go on
    ASSERT_FALSE(axp::AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(axp::AlertView::visibleAlerts().last()->tag(), ax::AxSplashPage::kAlertForceUpdate);
    for (axp::AlertView* a : axp::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(-1, false);
}

// The update page of a forced update is the parameter answer's word, the customer's only
// way on: only an http(s) address with a host is handed to the system, at every press;
// any other shows the words of an address that cannot be opened, and the alert comes back.
TEST_F(SplashTest, AForcedUpdateOpensOnlyAWebAddressTheAnswerNames)
{
    axp::Window window(axp::Rect(0, 0, 320, 568));
    window.makeKeyAndVisible();
    struct Case {
        const char* address;
        bool opens;
    };
    for (const Case& c : {Case{"file:///etc/passwd", false}, Case{"tel:95555", false},
                          Case{"payapp://pay?to=6222&amount=50000", false}, Case{"https:///update", false},
                          Case{"https://broker.test/update", true}}) {
        SCOPED_TRACE(c.address);
        startup->setParamRows({{QStringLiteral("appstore_upload"), QStringLiteral("1")},
                               {QStringLiteral("c_update_force_ver"), QStringLiteral("9.0")},
                               {QStringLiteral("c_update_url"), QString::fromLatin1(c.address)}});
        axp::Application::sharedApplication().clearOpenedURLs();
        start(false);
        ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return splash->isForcedUpdatePending(); }, 30000));
        for (int press = 0; press < 2; ++press) {
            ASSERT_TRUE(axp::RunLoop::spinUntil([] {
                const QList<axp::AlertView*> shown = axp::AlertView::visibleAlerts();
                return !shown.isEmpty() && shown.last()->tag() == ax::AxSplashPage::kAlertForceUpdate;
            }, 5000));
            ASSERT_EQ(axp::AlertView::visibleAlerts().last()->buttonTitleAtIndex(0), QStringLiteral("升级版本"));
            axp::AlertView::visibleAlerts().last()->pressButtonAtIndex(0);
            axp::RunLoop::spinFor(100);
        }
        QStringList words;
        for (axp::AlertView* a : axp::AlertView::visibleAlerts())
            if (a->tag() != ax::AxSplashPage::kAlertForceUpdate) words << a->message();
        if (c.opens) {
            EXPECT_EQ(axp::Application::sharedApplication().openedURLs(), QStringList(2, QString::fromLatin1(c.address)));
            EXPECT_TRUE(words.isEmpty());
        } else {
            EXPECT_TRUE(axp::Application::sharedApplication().openedURLs().isEmpty());
            EXPECT_EQ(words, QStringList(2, QStringLiteral("链接地址错误,请手动进入升级页面下载升级程序！")));
        }
        EXPECT_TRUE(root.results.empty());
        for (axp::AlertView* a : axp::AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(-1, false);
        splash.reset();
    }
}

TEST_F(SplashTest, ASuggestedUpdateGoesOnWhenTheUserContinues)
{
    axp::Window window(axp::Rect(0, 0, 320, 568));
    window.makeKeyAndVisible();
    rt("appstore_upload", QStringLiteral("1"));
    rt("c_update_sug_ver", QStringLiteral("9.0"));
    start();
    ASSERT_TRUE(axp::RunLoop::spinUntil([] { return !axp::AlertView::visibleAlerts().isEmpty(); }, 30000));
    axp::AlertView* alert = axp::AlertView::visibleAlerts().last();
    ASSERT_EQ(alert->tag(), ax::AxSplashPage::kAlertSuggestUpdate);
    ASSERT_EQ(alert->buttonTitleAtIndex(0), QStringLiteral("继续使用"));
    alert->pressButtonAtIndex(0);
    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(root.results, std::vector<bool>{true});
}

TEST_F(SplashTest, TheExpiryDuringTheBackgroundStepsIsTheOnlyResult)
{
    // Every step waits its full 30 s: the sequence outlasts the 60-s expire timer.
    rt("splash_out_time", QStringLiteral("30"));
    peer.addHandler(109, 0x138E, [](const axpeer::Request&) -> std::optional<axpeer::Answer> { return std::nullopt; });
    peer.addHandler(104, 303, [](const axpeer::Request&) -> std::optional<axpeer::Answer> { return std::nullopt; });
    startup->setParamRows({{QStringLiteral("url_trade_function_config"), QStringLiteral("a")},
                           {QStringLiteral("url_quote_moreItem_config"), QStringLiteral("b")}});
    start(false);
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return !root.results.empty(); }, 120000));
    EXPECT_TRUE(splash->isBackgroundRunning());
    ASSERT_TRUE(runUntilResult(300000)); // the thread ends too
    EXPECT_EQ(root.results, std::vector<bool>{false});
    EXPECT_EQ(peer.requestsFor(104, 303).size(), 2); // the steps themselves still ran
}

TEST_F(SplashTest, ThePhoneIsSentEncryptedWhenConfigured)
{
    persist("should_register_phone", QStringLiteral("NO"));
    rt("should_register_phone", QVariant());
    persist("user_telephone", QStringLiteral("13800000000"));
    rt("encrypt_for_tel", QStringLiteral("1"));
    start();
    ASSERT_TRUE(runUntilResult());
    ASSERT_EQ(peer.requestsFor(104, 210).size(), 1);
    const axpeer::Request r = peer.requestsFor(104, 210)[0];
    const QString sent = r.value(QStringLiteral("vc_mobile_tel"));
    EXPECT_NE(sent, QStringLiteral("13800000000"));
    EXPECT_EQ(ax::AxCryptionWidget::tripleDES(sent, ax::AxCryptionWidget::Decrypt), QStringLiteral("13800000000"));
    ASSERT_TRUE(r.reserved.count(QStringLiteral("wt")));
    EXPECT_EQ(r.reserved.at(QStringLiteral("wt")), QStringLiteral("true"));
}

TEST(SplashPageCreation, TheSettingsVariantIsTheSiteSelectionPage)
{
    std::unique_ptr<QObject> start(ax::AxSplashPage::createSplashPage(QVariant()));
    std::unique_ptr<QObject> choice(ax::AxSplashPage::createSplashPage(QVariantMap{{QStringLiteral("splashtype"), QStringLiteral("setting")}}));
    auto* s = qobject_cast<ax::AxSplashPage*>(start.get());
    auto* c = qobject_cast<ax::AxSplashPage*>(choice.get());
    ASSERT_TRUE(s && c);
    EXPECT_EQ(s->type(), 0);
    EXPECT_EQ(c->type(), 1);
    EXPECT_EQ(c->title(), QStringLiteral("站点选择"));
    EXPECT_EQ(s->navigationStatus(), 0);
    EXPECT_EQ(s->menuStatus(), 2);
    EXPECT_EQ(s->pageCacheType(), 1);
}

TEST_F(SplashTest, AnUnregisteredUserMeetsTheActivationWidgetFirst)
{
    rt("is_forbidden_reg", QVariant());
    start();
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return splash->isRegViewOnScreen(); }, 60000));
    EXPECT_TRUE(root.results.empty());
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return !splash->isBackgroundRunning(); }, 10000));
    splash->regSupportUnLogin(splash->regView());
    EXPECT_FALSE(splash->isRegViewOnScreen());
    EXPECT_EQ(root.results, std::vector<bool>{true});
}
