// The account-opening flow as a customer meets it: the lumKT edition's trade login
// "在线开户" opens the container on the peer's fixture application (HTTPS, the test CA),
// whose page drives photos, certificates, the video witness and leaving through the
// real web engine; and what another origin, a foreign CA or a bad answer get.
#include "hybrid/account_opening/AxOnlineOpenAccountPageForLMKT.h"
#include "hybrid/account_opening/CameraOverlayView.h"
#include "hybrid/account_opening/CaHandle.h"
#include "hybrid/account_opening/ImageCropViewController.h"
#include "hybrid/account_opening/LogUtilWQMB.h"
#include "hybrid/account_opening/MainViewController.h"
#include "hybrid/account_opening/UploadHelper.h"
#include "hybrid/account_opening/VideoChatController.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "peer/hybrid/OpenAccountServer.h"
#include "peer/registration/RegistrationServer.h"
#include "platform/CredentialStore.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/LocationSource.h"
#include "platform/MovieWriter.h"
#include "platform/PropertyList.h"
#include "platform/Sandbox.h"
#include "platform/VideoChatService.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/PictureSource.h"
#include "platform/ui/WebView.h"
#include "support/MovieProbe.h"
#include "support/SecretService.h"
#include "support/SystemLifecycle.h"
#include "support/TradeRoadFixture.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/login/AxTradeLoginPage.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cmath>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

using namespace ax;

namespace {

// The roads run against a secret service of their own where the machine can start one.
[[maybe_unused]] auto* const kSecretService = axtest::useSecretService();

constexpr int kWebMs = 30000;

class OpenAccountRoad : public axtest::TradeRoadFixture {
protected:
    void SetUp() override
    {
        TradeRoadFixture::SetUp();
        if (HasFatalFailure())
            return;
        open = std::make_unique<axpeer::OpenAccountServer>(axpeer::TestCerts::shared());
        ASSERT_TRUE(open->start());
        open->setAgentDelayMs(100);
        axp::PictureSource::reset();
        axp::LocationSource::resetScript();
        axp::LocationSource::setServicesEnabled(true);
    }
    void releaseServers() override
    {
        // The container's view and web engine go before the servers they talk to.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registration.reset();
        open.reset();
        axp::PictureSource::reset();
    }
    void launchLumkt(const QStringList& extra = {})
    {
        QStringList settings{QStringLiteral("business_type_flag=lumKT"), QStringLiteral("sjkh_server=") + open->baseUrl(),
                             QStringLiteral("sjkh_video_server=127.0.0.1:%1").arg(open->videoPort()),
                             QStringLiteral("sjkh_geocoder_url=") + open->baseUrl() + QStringLiteral("/geocoder/v2/")};
        launch(settings + extra);
    }
    // Serves the loop in real time while the virtual clock moves on in small steps.
    bool settle(const std::function<bool()>& done, int ms = kWebMs)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            driver->settle();
            if (done())
                return true;
            clock->clock.advance(20);
            axtest::pumpEvents(nullptr, 20);
        }
        return done();
    }
    QString js(const QString& expression)
    {
        std::optional<QString> result;
        container->webView()->evaluateJavaScript(QStringLiteral("JSON.stringify(%1)").arg(expression),
                                                 [&](const QVariant& v) { result = v.toString(); });
        axtest::pumpEvents([&] { return result.has_value(); }, 5000);
        return result.value_or(QString());
    }
    QJsonValue got(const char* key)
    {
        const QJsonDocument d = QJsonDocument::fromJson(js(QStringLiteral("window.got")).toUtf8());
        return d.object().value(QLatin1String(key));
    }
    bool waitGot(const char* key)
    {
        return settle([&] { return !got(key).isUndefined(); });
    }
    // The page's own button, as a finger on it would press it.
    void tapPage(const QString& id)
    {
        container->webView()->evaluateJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(id));
    }
    // A finger on an element of the page (a frame included): a real click into the
    // engine's view, so the document under it has the customer's gesture.
    bool fingerOn(const QString& id)
    {
        const QJsonArray r = QJsonDocument::fromJson(js(QStringLiteral("(function(){var b=document.getElementById('%1')"
                                                                        ".getBoundingClientRect();return [b.left+b.width/2,b.top+b.height/2];})()")
                                                             .arg(id))
                                                          .toUtf8())
                                 .array();
        QWidget* target = container->webView()->engineView()->focusProxy();
        if (r.size() != 2 || !target)
            return false;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(int(r.at(0).toDouble()), int(r.at(1).toDouble())));
        return true;
    }
    // The photo step as the customer takes it: the source choice, the album, the crop's OK.
    bool photoFromAlbum()
    {
        tapPage(QStringLiteral("photo"));
        return settle([&] { return driver->find(QStringLiteral("相册")) != nullptr; }) && tapText(QStringLiteral("相册")) &&
               settle([&] { return container->cropScreen() != nullptr; }) && driver->tap(container->cropScreen()->okButton());
    }
    // The recorded statement: the front camera, recording started and stopped; the upload
    // question follows.
    bool recordStatement()
    {
        tapPage(QStringLiteral("record"));
        if (!settle([&] { return container->cameraScreen() != nullptr; }))
            return false;
        driver->tap(container->cameraScreen()->shutterButton());
        driver->tap(container->cameraScreen()->shutterButton());
        return settle([&] { return container->shownAlert() && container->shownAlert()->tag() == 2; });
    }
    // The recordings (and their copies for the upload) left in the caches folder.
    static QStringList recordingsKept()
    {
        return QDir(axp::Sandbox::cachesDir()).entryList({QStringLiteral("capture-*")}, QDir::Files);
    }
    // The page itself sends the command (its own navigation, as its buttons do).
    void pageCommand(const QString& text)
    {
        container->webView()->evaluateJavaScript(QStringLiteral("cmd('%1')").arg(sjkh::quoted(text)));
    }
    // From the trade login's "在线开户" to the fixture application's loaded page.
    void openFromLogin(const QStringList& extra = {})
    {
        ASSERT_NO_FATAL_FAILURE(launchLumkt(extra));
        // The trade tab, and its buy asks for the login first.
        ASSERT_TRUE(settle([&] { return tapText(QStringLiteral("交易")); }));
        ASSERT_TRUE(settle([&] { return driver->find(QStringLiteral("在线开户")) || tapText(QStringLiteral("买入")); }));
        ASSERT_TRUE(settle([&] { return tapText(QStringLiteral("在线开户")); }))
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(settle([&] { return dynamic_cast<AxOnlineOpenAccountPageForLMKT*>(AxViewController::sharedManager().presentedPage()); }));
        page = dynamic_cast<AxOnlineOpenAccountPageForLMKT*>(AxViewController::sharedManager().presentedPage());
        container = page->container();
        ASSERT_TRUE(container);
        ASSERT_TRUE(settle([&] { return container->webView() && !container->webView()->isHidden(); }))
            << "page never loaded: " << container->server().webServerUrl.toStdString() << " requests "
            << open->requests().size() << " alert "
            << (container->shownAlert() ? container->shownAlert()->message().toStdString() : std::string("none"));
        ASSERT_TRUE(settle([&] { return js(QStringLiteral("window.ready === true")) == QLatin1String("true"); }));
    }

    std::unique_ptr<axpeer::OpenAccountServer> open;
    std::unique_ptr<axpeer::RegistrationServer> registration;
    AxOnlineOpenAccountPageForLMKT* page = nullptr;
    MainViewController* container = nullptr;
};

QString runOpenssl(const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    p.waitForStarted();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAll()) + (p.exitCode() == 0 ? QString() : QStringLiteral("[exit %1]").arg(p.exitCode()));
}

TEST_F(OpenAccountRoad, LoginOpensTheApplicationWhichReadsTheVersionAndNoPassword)
{
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    EXPECT_FALSE(driver->visibleTexts().contains(AxComponentFactory::underConstructionText()));
    // The start address carried the deployment's key, client code 2 and application 200.
    auto reqs = open->requests();
    reqs.removeIf([](const axpeer::OpenAccountServer::HttpRecord& r) { return !r.target.startsWith(QLatin1String("/kh/index")); });
    ASSERT_FALSE(reqs.isEmpty());
    EXPECT_TRUE(reqs.first().target.startsWith(QStringLiteral("/kh/index.html?accessKey=axkh2026lmkt&clientCode=2&clientId=")))
        << reqs.first().target.toStdString();
    EXPECT_TRUE(reqs.first().target.contains(QStringLiteral("&appId=200&rnt=")));
    ASSERT_TRUE(waitGot("version"));
    EXPECT_EQ(got("version").toArray(), (QJsonArray{QStringLiteral("2"), QStringLiteral("3.2.1")}));
    ASSERT_TRUE(waitGot("account"));
    EXPECT_EQ(got("account").toArray().at(1).toString(), QString()) << "no password reaches the page";
    EXPECT_TRUE(axp::Device::idleTimerDisabled());
}

// After an automatic login at start-up (its password left in clear by an older build),
// a certificate made in the account opening and a trade login, no file anywhere in the
// data folder holds the login's password, the certificate's password or the trade
// password in clear.
TEST_F(OpenAccountRoad, NoPasswordIsInClearInTheDataFolderAfterOpeningAndAnAutomaticLogin)
{
    const QString phone = QStringLiteral("13900139000"), loginPassword = QStringLiteral("Reg-Pw-4471"),
                  tradePassword = QStringLiteral("Tr4de-Pw9"), certPassword = QStringLiteral("Kh2026pw");
    const QString clear = axp::Sandbox::libraryDir() + QStringLiteral("/credentials.plist");
    ASSERT_TRUE(axp::PropertyList::writeFile(clear, QVariantList{QVariantMap{{QStringLiteral("group"), QString()},
                                                                            {QStringLiteral("service"), QStringLiteral("AxRegistration")},
                                                                            {QStringLiteral("account"), QStringLiteral("reg_password")},
                                                                            {QStringLiteral("secret"), loginPassword}}}));
    axp::CredentialStore::resetForTesting();
    registration = std::make_unique<axpeer::RegistrationServer>(peer);
    registration->addOpwaUser(phone, loginPassword);
    trade->setTradePassword(QStringLiteral("1001"), tradePassword);

    // The start-up logs in with the kept password.
    ASSERT_NO_FATAL_FAILURE(openFromLogin({QStringLiteral("should_register_phone=NO"), QStringLiteral("user_telephone=") + phone}));
    const auto logins = peer.requestsFor(14, 831000);
    ASSERT_EQ(logins.size(), 1) << "no automatic login";
    EXPECT_EQ(logins.front().value(QStringLiteral("password")), loginPassword);
    EXPECT_FALSE(QFile::exists(clear)) << "the clear file stayed";

    // A certificate, then leaving for the trade login.
    tapPage(QStringLiteral("cert"));
    ASSERT_TRUE(settle([&] { return !got("sign").isUndefined(); })) << js(QStringLiteral("window.got")).toStdString();
    ASSERT_EQ(got("sign").toArray().at(0).toString(), QStringLiteral("0"));
    const QString serial = got("serial").toString();
    pageCommand(QStringLiteral("callIOSQuit/"));
    ASSERT_TRUE(settle([&] { return dynamic_cast<AxTradeLoginPage*>(AxViewController::sharedManager().presentedPage()) != nullptr; }));
    page = nullptr;
    container = nullptr;
    ASSERT_TRUE(typeInto(QStringLiteral("请输入账号"), QStringLiteral("1001")));
    ASSERT_TRUE(typeInto(QStringLiteral("请输入账号密码"), tradePassword));
    ASSERT_TRUE(tapText(QStringLiteral("登录")));
    ASSERT_TRUE(settle([&] { return AxTradeConfigration::sharedManager().loginstatus(); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();

    // Everything written down as the application goes to the background.
    axtest::minimiseWindow(driver->window());
    settle([] { return false; }, 300);
    for (const QString& secret : {loginPassword, tradePassword, certPassword})
        EXPECT_EQ(axtest::filesHolding(sandbox->root(), secret), QStringList()) << secret.toStdString();
    // The kept passwords are still there for the next start.
    EXPECT_EQ(axp::CredentialStore::get(QStringLiteral("AxRegistration"), QStringLiteral("reg_password")), loginPassword);
    EXPECT_EQ(CertFileUtil::passwordOf(serial), certPassword);
    axtest::restoreWindow(driver->window());
}

TEST_F(OpenAccountRoad, LeavingTheApplicationOpenedFromTheLoginReturnsToThatLoginAndItsBackLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    AxViewController& root = AxViewController::sharedManager();
    pageCommand(QStringLiteral("callIOSQuit/"));
    ASSERT_TRUE(settle([&] { return dynamic_cast<AxTradeLoginPage*>(root.presentedPage()) != nullptr; }))
        << "landed on " << (root.presentedPage() ? root.presentedPage()->metaObject()->className() : "nothing");
    page = nullptr;
    container = nullptr;
    EXPECT_TRUE(driver->find(QStringLiteral("在线开户")));
    // The login is shown as it first was: its own back leaves it, and no copy of it stays behind.
    QObject* login = root.presentedPage();
    root.back();
    ASSERT_TRUE(settle([&] { return root.presentedPage() && root.presentedPage() != login; }));
    EXPECT_EQ(dynamic_cast<AxTradeLoginPage*>(root.presentedPage()), nullptr);
    root.back();
    settle([] { return false; }, 200);
    EXPECT_EQ(dynamic_cast<AxTradeLoginPage*>(root.presentedPage()), nullptr) << "the login was left on the stack";
}

TEST_F(OpenAccountRoad, CertificateRequestStoreCheckAndSignature)
{
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    tapPage(QStringLiteral("cert"));
    ASSERT_TRUE(settle([&] { return !got("sign").isUndefined(); })) << js(QStringLiteral("window.got")).toStdString();
    // The request: verifies, CN "dozere", 2048 bits, exponent 65537, version 0.
    const QString csr = got("csr").toArray().at(1).toString();
    QString pem = csr;
    pem.replace(QStringLiteral("-----BEGIN CERTIFICATE REQUEST-----"), QStringLiteral("-----BEGIN CERTIFICATE REQUEST-----\n"))
        .replace(QStringLiteral("-----END CERTIFICATE REQUEST-----"), QStringLiteral("\n-----END CERTIFICATE REQUEST-----\n"));
    const QString text = runOpenssl({QStringLiteral("req"), QStringLiteral("-verify"), QStringLiteral("-noout"),
                                     QStringLiteral("-text")}, pem.toUtf8());
    EXPECT_TRUE(text.contains(QStringLiteral("verify OK")) || text.contains(QStringLiteral("Certificate request self-signature verify OK"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CN = dozere")) || text.contains(QStringLiteral("CN=dozere"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2048 bit")));
    EXPECT_TRUE(text.contains(QStringLiteral("65537")));
    EXPECT_TRUE(text.contains(QStringLiteral("Version: 1 (0x0)")));
    EXPECT_FALSE(csr.contains(QLatin1Char('\n')));
    // Stored "(0)", checked "0" (never the password), signed: the signature verifies.
    EXPECT_EQ(got("saved").toInt(-1), 0);
    EXPECT_EQ(got("check").toString(), QStringLiteral("0"));
    const QJsonArray sign = got("sign").toArray();
    ASSERT_EQ(sign.at(0).toString(), QStringLiteral("0"));
    const QByteArray sig = QByteArray::fromBase64(sign.at(2).toString().toLatin1());
    EXPECT_EQ(sig.size(), 256);
    QTemporaryDir tmp;
    const QString serial = got("serial").toString();
    QFile cert(tmp.filePath(QStringLiteral("cert.pem")));
    ASSERT_TRUE(cert.open(QIODevice::WriteOnly));
    cert.write(open->issued().value(serial));
    cert.close();
    const QString pub = tmp.filePath(QStringLiteral("pub.pem"));
    runOpenssl({QStringLiteral("x509"), QStringLiteral("-in"), cert.fileName(), QStringLiteral("-pubkey"), QStringLiteral("-noout"),
                QStringLiteral("-out"), pub});
    QFile sigFile(tmp.filePath(QStringLiteral("sig")));
    ASSERT_TRUE(sigFile.open(QIODevice::WriteOnly));
    sigFile.write(sig);
    sigFile.close();
    const QString verified = runOpenssl({QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-verify"), pub,
                                         QStringLiteral("-signature"), sigFile.fileName()},
                                        got("signed").toString().toUtf8());
    EXPECT_TRUE(verified.contains(QStringLiteral("Verified OK"))) << verified.toStdString();
    // No password or key in the clear in the Documents folder.
    QDir certDir(axp::Sandbox::documentsDir() + QStringLiteral("/cert"));
    for (const QString& name : certDir.entryList(QDir::Files)) {
        QFile f(certDir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains("Kh2026pw")) << name.toStdString();
        EXPECT_FALSE(bytes.contains("BEGIN RSA PRIVATE KEY") || bytes.contains("BEGIN PRIVATE KEY")) << name.toStdString();
    }

    // An unknown serial signs nothing; checks answer "-2", the empty one "-10".
    for (const auto& [command, key] : {std::pair{QStringLiteral("callIOSSign/?77?abc?APP.certSignCallBack"), "sign"}}) {
        js(QStringLiteral("(window.got.sign = undefined, 1)"));
        pageCommand(command);
        ASSERT_TRUE(waitGot(key));
    }
    EXPECT_EQ(got("sign").toArray(), (QJsonArray{QStringLiteral("-3"), QStringLiteral("本地没有证书私钥"), QString()}));
    js(QStringLiteral("(window.CERT.checkLocalSnCallBack = function (r) { (window.got.checks = window.got.checks || []).push(r); }, 1)"));
    pageCommand(QStringLiteral("callIOSCheckLocalSn/?77"));
    pageCommand(QStringLiteral("callIOSCheckLocalSn/?"));
    pageCommand(QStringLiteral("callIOSCheckLocalSn/?..%2Fsn"));
    ASSERT_TRUE(settle([&] { return got("checks").toArray().size() == 3; }));
    EXPECT_EQ(got("checks").toArray(), (QJsonArray{QStringLiteral("-2"), QStringLiteral("-10"), QStringLiteral("-10")}));
}

// The key of a request whose certificate never came goes with its password when the
// flow is left; what an earlier run left behind goes at the next start once it is old.
TEST_F(OpenAccountRoad, PendingKeysGoWithTheirPasswordsWhenTheFlowIsLeft)
{
    const QString pendingService = QStringLiteral("sjkh.cert.pending");
    const QString stale = QString(64, QLatin1Char('a')), young = QString(64, QLatin1Char('b'));
    const QString dir = CertFileUtil::getCertFileDir();
    for (const QString& hash : {stale, young}) {
        QFile f(dir + QStringLiteral("/pending_%1.pem").arg(hash));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("-----BEGIN ENCRYPTED PRIVATE KEY-----\n");
        f.close();
        ASSERT_TRUE(axp::CredentialStore::set(pendingService, hash, QStringLiteral("Earlier-") + hash.left(4)));
    }
    {
        QFile f(dir + QStringLiteral("/pending_%1.pem").arg(stale));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-2 * CaHandle::kPendingMaxAgeSecs), QFileDevice::FileModificationTime));
    }
    auto pendingFiles = [&] {
        QStringList hashes;
        for (const QString& name : QDir(dir).entryList({QStringLiteral("pending_*.pem")}, QDir::Files))
            hashes << name.mid(8, 64);
        return hashes;
    };

    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    EXPECT_EQ(pendingFiles(), QStringList{young}) << "the old leftover went at the start";
    EXPECT_FALSE(axp::CredentialStore::get(pendingService, stale)) << "and its password with it";
    EXPECT_TRUE(axp::CredentialStore::get(pendingService, young));

    // A request the page never completes.
    js(QStringLiteral("(window.keepCsr = function (c, r) { window.got.csrOnly = c; }, 1)"));
    pageCommand(QStringLiteral("callIOSCertPass/?Kh2026pw?keepCsr"));
    ASSERT_TRUE(waitGot("csrOnly"));
    QStringList made = pendingFiles();
    made.removeAll(young);
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(axp::CredentialStore::get(pendingService, made.first()));

    pageCommand(QStringLiteral("callIOSQuit/"));
    ASSERT_TRUE(settle([&] { return AxViewController::sharedManager().presentedPage() != page; }));
    page = nullptr;
    container = nullptr;
    EXPECT_EQ(pendingFiles(), QStringList{young});
    EXPECT_FALSE(axp::CredentialStore::get(pendingService, made.first())) << "the request's password stayed";
}

TEST_F(OpenAccountRoad, PhotoFromTheAlbumGoesUpWithItsCookiesAndReachesThePage)
{
    QImage fixture(3000, 4000, QImage::Format_RGB32);
    fixture.fill(QColor(0x30, 0x60, 0x90));
    axp::PictureSource::setFixturePicture(fixture);
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    ASSERT_TRUE(photoFromAlbum());
    ASSERT_TRUE(waitGot("pic")) << js(QStringLiteral("window.got")).toStdString();
    ASSERT_EQ(open->uploads().size(), 1);
    const axpeer::OpenAccountServer::Upload& u = open->uploads().first();
    EXPECT_EQ(u.fields, (QList<std::pair<QString, QString>>{{QStringLiteral("picType"), QStringLiteral("front")}}));
    EXPECT_EQ(u.fileField, QStringLiteral("myFiles"));
    EXPECT_EQ(u.fileName, QStringLiteral("temp.jpg"));
    EXPECT_TRUE(u.sessionOk) << u.cookieHeader.toStdString();
    EXPECT_TRUE(u.rawBody.endsWith("\r\n--0xKhTmLbOuNdArY--"));
    EXPECT_EQ(QImage::fromData(u.file).size(), QSize(375, 500));
    EXPECT_EQ(got("pic").toObject().value(QLatin1String("picUrl")).toString(), QStringLiteral("/kh/pic/1.jpg"));
}

// An upload to a server that has gone: the wait offers "取消上传", which gives the page
// back at once (the page hears the upload was cancelled) instead of holding it for the
// upload's minute; "退出开户" then leaves the flow, and an answer that comes after all is
// not taken for the cancelled photo.
TEST_F(OpenAccountRoad, AnUploadWaitCanBeCancelledAndTheFlowLeft)
{
    QImage fixture(400, 300, QImage::Format_RGB32);
    fixture.fill(Qt::darkCyan);
    axp::PictureSource::setFixturePicture(fixture);
    open->setUploadAnswerDelays({20000}); // the server holds its answer
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    ASSERT_TRUE(photoFromAlbum());
    ASSERT_TRUE(settle([&] { return driver->find(UploadHelper::kProgressText) != nullptr; }));
    ASSERT_TRUE(settle([&] { return open->uploads().size() == 1; }));
    axp::View* cancel = driver->find(QStringLiteral("取消上传"));
    ASSERT_NE(cancel, nullptr) << "no way out of the upload's wait";
    driver->record(QStringLiteral("sjkh_upload_wait"));
    ASSERT_TRUE(driver->tap(cancel));
    ASSERT_TRUE(settle([&] { return driver->find(UploadHelper::kProgressText) == nullptr; }, 1000))
        << "the wait stayed after the cancel";
    ASSERT_TRUE(waitGot("dialog"));
    EXPECT_EQ(got("dialog").toString(), UploadHelper::kCancelText);
    // The server's late answer reaches no page script.
    settle([] { return false; }, 1500);
    EXPECT_TRUE(got("pic").isUndefined()) << js(QStringLiteral("window.got")).toStdString();
    const QString logged = QStringLiteral("document.getElementById('log').textContent");
    EXPECT_EQ(js(logged), QStringLiteral("\"%1\"").arg(UploadHelper::kCancelText));
    // The next upload goes up: the page no longer tells the customer to upload again.
    ASSERT_TRUE(recordStatement());
    ASSERT_TRUE(tapText(QStringLiteral("上传")));
    ASSERT_TRUE(settle([&] { return got("svideos").toArray().size() == 1; })) << js(QStringLiteral("window.got")).toStdString();
    EXPECT_EQ(js(logged), QStringLiteral("\"\"")) << "the cancel's words stayed after an upload went up";
    driver->record(QStringLiteral("sjkh_upload_after_cancel"));
    AxViewController& root = AxViewController::sharedManager();
    tapPage(QStringLiteral("quit"));
    ASSERT_TRUE(settle([&] { return dynamic_cast<AxTradeLoginPage*>(root.presentedPage()) != nullptr; }));
    page = nullptr;
    container = nullptr;
}

// Each upload's answer reaches the page as the answer of what it uploaded: a photo's
// answer that comes after the recording's (the server was slow with it) still goes to
// "parsePicUrl", the recording's to "finishIOSSVideo".
TEST_F(OpenAccountRoad, EachUploadsAnswerReachesThePageForWhatItUploaded)
{
    QImage fixture(400, 300, QImage::Format_RGB32);
    fixture.fill(Qt::darkCyan);
    axp::PictureSource::setFixturePicture(fixture);
    open->setUploadAnswerDelays({3000, 0});
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    ASSERT_TRUE(photoFromAlbum());
    ASSERT_TRUE(settle([&] { return open->uploads().size() == 1; }));

    // While the photo's answer is late, the customer records the statement and uploads it.
    ASSERT_TRUE(recordStatement());
    ASSERT_TRUE(tapText(QStringLiteral("上传")));
    ASSERT_TRUE(settle([&] { return got("svideos").toArray().size() == 1; })) << js(QStringLiteral("window.got")).toStdString();
    EXPECT_TRUE(got("pics").isUndefined()) << "the photo's answer is still to come";
    ASSERT_TRUE(settle([&] { return got("pics").toArray().size() == 1; })) << js(QStringLiteral("window.got")).toStdString();
    settle([] { return false; }, 300);

    ASSERT_EQ(open->uploads().size(), 2);
    EXPECT_EQ(open->uploads().at(1).fileName, QStringLiteral("s.mp4"));
    const QJsonObject photo = got("pics").toArray().at(0).toObject(), video = got("svideos").toArray().at(0).toObject();
    EXPECT_EQ(photo.value(QLatin1String("picType")).toString(), QStringLiteral("front"));
    EXPECT_EQ(photo.value(QLatin1String("picUrl")).toString(), QStringLiteral("/kh/pic/1.jpg"));
    EXPECT_EQ(video.value(QLatin1String("picUrl")).toString(), QStringLiteral("/kh/pic/2.jpg"));
    EXPECT_FALSE(video.contains(QLatin1String("picType")));
    EXPECT_EQ(got("svideos").toArray().size(), 1) << "the photo's answer was taken for the recording's";
}

// A camera recording made at test time: four coloured quadrants stored at `stored`, with
// the video track's transform `turn`, and its sound.
QString writeRecording(const QString& path, const QSize& stored, const axp::MediaTransform& turn, int frames, int fps)
{
    axp::MovieSpec spec;
    spec.size = stored;
    spec.transform = turn;
    spec.frames = frames;
    spec.framesPerSecond = fps;
    const QByteArray picture = axtest::rgbaBytes(axtest::quadrantPicture(stored));
    spec.picture = [picture](int) { return picture; };
    QString error;
    EXPECT_TRUE(axp::writeQuickTimeMovie(path, spec, &error)) << error.toStdString();
    return path;
}

// The recorded statement goes up as the converted file, not the camera's: an MPEG-4 file
// with its index in front, the picture turned upright as the track said, nothing left for
// the player to turn, the sound kept. First the camera's own recording (stored across,
// turned for display), then a portrait recording of 1920 x 1080 stored pixels.
TEST_F(OpenAccountRoad, TheRecordedStatementIsUploadedConvertedAndTurnedUpright)
{
    QTemporaryDir fixtures;
    const QString portrait = writeRecording(fixtures.filePath(QStringLiteral("portrait.MOV")), {1920, 1080},
                                            {0, 1, -1, 0, 1080, 0}, 6, 10);
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    struct Case {
        const char* name;
        QString fixture; // empty: the camera's own
        QSize shown;
    };
    const Case cases[] = {{"the camera's recording", QString(), {360, 640}}, {"a 1920 x 1080 portrait recording", portrait, {1080, 1920}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        axp::PictureSource::setFixtureRecording(c.fixture);
        const qsizetype before = open->uploads().size();
        ASSERT_TRUE(recordStatement());
        const QString recorded = QDir(axp::Sandbox::cachesDir()).filePath(recordingsKept().value(0));
        const axtest::MovieProbe camera = axtest::probeMovie(recorded);
        ASSERT_EQ(camera.majorBrand, "qt  ");
        ASSERT_TRUE(camera.turned);
        ASSERT_TRUE(tapText(QStringLiteral("上传")));
        ASSERT_TRUE(settle([&] { return got("svideos").toArray().size() == before + 1; })) << js(QStringLiteral("window.got")).toStdString();
        ASSERT_EQ(open->uploads().size(), before + 1);
        const axpeer::OpenAccountServer::Upload& u = open->uploads().last();
        EXPECT_EQ(u.fileName, QStringLiteral("s.mp4"));
        EXPECT_TRUE(u.sessionOk);

        QFile sent(fixtures.filePath(QStringLiteral("sent.mp4")));
        ASSERT_TRUE(sent.open(QIODevice::WriteOnly | QIODevice::Truncate));
        sent.write(u.file);
        sent.close();
        const axtest::MovieProbe mp4 = axtest::probeMovie(sent.fileName());
        ASSERT_TRUE(mp4.readable) << "the upload is no movie: " << u.file.left(16).toHex().toStdString();
        EXPECT_NE(mp4.majorBrand, "qt  ") << "the camera's QuickTime file went up";
        EXPECT_TRUE(mp4.indexInFront()) << mp4.topBoxes.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(mp4.videoSize, c.shown);
        EXPECT_FALSE(mp4.turned);
        EXPECT_EQ(mp4.audioCodec, QStringLiteral("aac"));
        EXPECT_NEAR(mp4.duration, camera.duration, 0.15);
        const QImage upright = camera.firstPicture.transformed(QTransform(0, 1, -1, 0, 0, 0));
        ASSERT_EQ(upright.size(), mp4.firstPicture.size());
        for (int q = 0; q < 4; ++q) {
            const QColor want = axtest::quadrantMiddle(upright, q), have = axtest::quadrantMiddle(mp4.firstPicture, q);
            EXPECT_LE(std::max({std::abs(want.red() - have.red()), std::abs(want.green() - have.green()), std::abs(want.blue() - have.blue())}), 40)
                << "quadrant " << q << ": " << want.name().toStdString() << " wanted, " << have.name().toStdString() << " sent";
        }
        EXPECT_TRUE(recordingsKept().isEmpty()) << "uploaded, yet kept: " << recordingsKept().join(QLatin1Char(' ')).toStdString();
    }
}

// A recording that cannot be converted is not uploaded: the page hears that the upload
// failed, and nothing of it stays. Leaving the flow while a recording is converted stops
// the conversion; nothing goes up after, and nothing stays.
TEST_F(OpenAccountRoad, ARecordingNotConvertedIsNotUploadedAndLeavingStopsTheConversion)
{
    QTemporaryDir fixtures;
    {
        QFile broken(fixtures.filePath(QStringLiteral("broken.MOV")));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(QByteArray("\x00\x00\x00\x14" "ftypqt  \x00\x00\x00\x00qt  ", 20) + QByteArray(4096, '\x11'));
    }
    const QString longer = writeRecording(fixtures.filePath(QStringLiteral("long.MOV")), {1280, 720}, {0, 1, -1, 0, 720, 0}, 150, 30);
    ASSERT_NO_FATAL_FAILURE(openFromLogin());

    axp::PictureSource::setFixtureRecording(fixtures.filePath(QStringLiteral("broken.MOV")));
    ASSERT_TRUE(recordStatement());
    ASSERT_TRUE(tapText(QStringLiteral("上传")));
    ASSERT_TRUE(waitGot("dialog")) << js(QStringLiteral("window.got")).toStdString();
    EXPECT_EQ(got("dialog").toString(), UploadHelper::kFailText);
    settle([] { return false; }, 300);
    EXPECT_TRUE(open->uploads().isEmpty());
    EXPECT_TRUE(got("svideo").isUndefined());
    EXPECT_TRUE(recordingsKept().isEmpty()) << recordingsKept().join(QLatin1Char(' ')).toStdString();

    axp::PictureSource::setFixtureRecording(longer);
    ASSERT_TRUE(recordStatement());
    ASSERT_TRUE(tapText(QStringLiteral("上传")));
    EXPECT_EQ(container->runningConversions(), 1);
    pageCommand(QStringLiteral("callIOSQuit/"));
    ASSERT_TRUE(settle([&] { return AxViewController::sharedManager().presentedPage() != page; }));
    page = nullptr;
    container = nullptr;
    settle([] { return false; }, 3000);
    EXPECT_TRUE(open->uploads().isEmpty()) << "a recording went up after the flow was left";
    EXPECT_TRUE(recordingsKept().isEmpty()) << recordingsKept().join(QLatin1Char(' ')).toStdString();
}

TEST_F(OpenAccountRoad, CameraPhotoIsCutOutAndAnUnreadableAnswerIsAFailure)
{
    QImage landscape(4000, 3000, QImage::Format_RGB32);
    landscape.fill(Qt::darkGreen);
    axp::PictureSource::setFixturePicture(landscape);
    axp::Device::setPhysicalMemoryForTesting(quint64(1) << 30);
    open->setUploadAnswer(axpeer::OpenAccountServer::UploadAnswer::NotJson);
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    tapPage(QStringLiteral("photo"));
    ASSERT_TRUE(settle([&] { return driver->find(QStringLiteral("拍照")) != nullptr; }));
    // The source chooser is its buttons alone: no empty band over them.
    ASSERT_TRUE(container->shownAlert());
    qreal top = 1e9;
    for (axp::View* v : container->shownAlert()->subviews())
        if (dynamic_cast<axp::Button*>(v))
            top = std::min(top, v->frame().y());
    EXPECT_EQ(top, 0) << "an empty band above the chooser's buttons";
    ASSERT_TRUE(tapText(QStringLiteral("拍照")));
    ASSERT_TRUE(settle([&] { return container->cameraScreen() != nullptr; }));
    ASSERT_TRUE(container->cameraScreen()->overlayView());
    driver->tap(container->cameraScreen()->shutterButton());
    ASSERT_TRUE(settle([&] { return container->cropScreen() != nullptr; }));
    // The card area of a 4000 x 3000 picture, then rotated right: portrait.
    EXPECT_EQ(container->cropScreen()->image().size(), QSize(3100, 2100));
    driver->tap(container->cropScreen()->rightButton());
    EXPECT_EQ(container->cropScreen()->image().size(), QSize(2100, 3100));
    driver->tap(container->cropScreen()->okButton());
    ASSERT_TRUE(waitGot("dialog"));
    EXPECT_EQ(got("dialog").toString(), UploadHelper::kFailText);
    EXPECT_TRUE(got("pic").isUndefined());
    axp::Device::setPhysicalMemoryForTesting(0);
}

// The recorded statement's camera shows the prompts to read in their band at the top; a
// text longer than the band is scrolled by the finger, and it starts a little down.
TEST_F(OpenAccountRoad, RecordingPromptsAreATextTheFingerScrolls)
{
    axp::Device::setPhysicalMemoryForTesting(quint64(1) << 30);
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    // The recording goes straight to the front camera.
    tapPage(QStringLiteral("record"));
    ASSERT_TRUE(settle([&] { return container->cameraScreen() != nullptr; }));
    CameraScreen* camera = container->cameraScreen();
    ASSERT_TRUE(camera->overlayView());
    EXPECT_EQ(camera->maxSeconds(), 20) << "three prompt parts";
    TouchTextView* prompts = camera->overlayView()->promptView();
    ASSERT_TRUE(prompts);
    EXPECT_TRUE(prompts->text().startsWith(QStringLiteral("本人自愿在本证券公司在线开立证券账户")));
    EXPECT_TRUE(prompts->text().endsWith(QStringLiteral("本次视频录制由本人亲自完成。")));
    EXPECT_FALSE(prompts->text().contains(QLatin1Char(','))) << "the parts are joined without separator";
    ASSERT_GT(prompts->contentSize().height(), prompts->height()) << "the fixture's prompts overflow the band";
    ASSERT_TRUE(settle([&] { return prompts->contentOffset() == axp::Point(0, 5); }, 2000));
    EXPECT_TRUE(prompts->indicatorsShown());
    driver->record(QStringLiteral("sjkh_record_prompts"));
    // A drag up the band shows the rest of the text; nothing of it is cut off at the end.
    const axp::Point mid = prompts->convertToWindow(prompts->bounds().center());
    driver->drag(mid, mid - axp::Point(0, 100));
    ASSERT_TRUE(settle([&] { return !prompts->isDragging() && !prompts->isDecelerating(); }, 3000));
    EXPECT_GT(prompts->contentOffset().y(), 5);
    EXPECT_LE(prompts->contentOffset().y(), prompts->maximumOffset().y());
    const axp::Rect last = prompts->textLabel()->frame();
    EXPECT_LE(last.bottom() - prompts->contentOffset().y(), prompts->height() + 8) << "the end of the text is in the band";
    // Recording moves the overlay to its page 1: the prompts stay, the notes go.
    const QString text = prompts->text();
    driver->tap(camera->shutterButton());
    ASSERT_TRUE(settle([&] { return camera->overlayView()->page() == 1; }));
    ASSERT_TRUE(camera->overlayView()->promptView());
    EXPECT_EQ(camera->overlayView()->promptView()->text(), text);
    EXPECT_FALSE(driver->find(CameraOverlayView::eventArray().at(0)));
    axp::Device::setPhysicalMemoryForTesting(0);
}

// Before recording, the hint under the prompts' band never stands over the prompts: the
// band ends above it and shows whole lines from where the text starts, no half line at
// its bottom edge beside the hint.
TEST_F(OpenAccountRoad, TheRecordingHintStandsUnderTheWholeLinesOfThePrompts)
{
    axp::Device::setPhysicalMemoryForTesting(quint64(1) << 30);
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    tapPage(QStringLiteral("record"));
    ASSERT_TRUE(settle([&] { return container->cameraScreen() != nullptr; }));
    CameraOverlayView* overlay = container->cameraScreen()->overlayView();
    ASSERT_TRUE(overlay);
    TouchTextView* prompts = overlay->promptView();
    ASSERT_TRUE(prompts);
    ASSERT_TRUE(settle([&] { return prompts->contentOffset().y() > 0; }, 2000));
    const axp::Rect band = prompts->frame(), hint = overlay->hintFrame();
    EXPECT_LE(band.bottom(), hint.top()) << "the hint over the prompts' band";
    const qreal line = axp::Font::lineHeight(prompts->textLabel()->font());
    ASSERT_GT(line, 0);
    const qreal shown = (band.height() + prompts->contentOffset().y() - prompts->textLabel()->frame().y()) / line;
    EXPECT_GE(shown, 1);
    EXPECT_NEAR(shown, std::round(shown), 0.05) << "a line cut at the band's bottom, " << shown << " lines shown";
    driver->record(QStringLiteral("sjkh_record_hint"));
    axp::Device::setPhysicalMemoryForTesting(0);
}

// The container's alerts wait their turn: a location notice that comes while the customer
// is asked to upload the recording shows after that answer, and the upload goes. A
// question taken away without a button (the alerts closed as the application went to
// the background) counts as its "取消" and the page hears of it.
TEST_F(OpenAccountRoad, AlertsQueueAndADecisionTakenAwayIsACancelThePageHears)
{
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    ASSERT_TRUE(recordStatement());
    const QString question = container->shownAlert()->message();
    EXPECT_EQ(question, QStringLiteral("您确认已经录制完成并上传吗？"));
    // The device's position fails meanwhile: its notice waits.
    axp::LocationSource::setScript({axp::LocationSource::Step{0, 0, 0}});
    pageCommand(QStringLiteral("startUpdatingLocation"));
    settle([] { return false; }, 300);
    ASSERT_TRUE(container->shownAlert());
    EXPECT_EQ(container->shownAlert()->message(), question) << "the notice took the question's place";
    EXPECT_EQ(recordingsKept().size(), 1) << "the recording waits for the customer's answer";
    ASSERT_TRUE(tapText(QStringLiteral("上传")));
    ASSERT_TRUE(waitGot("svideo")) << js(QStringLiteral("window.got")).toStdString();
    EXPECT_EQ(open->uploads().size(), 1);
    EXPECT_TRUE(recordingsKept().isEmpty()) << "uploaded, yet kept: " << recordingsKept().join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(settle([&] { return container->shownAlert() && container->shownAlert()->message() == QStringLiteral("无法获取当前的位置"); }));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));

    // Asked again, and the question is taken away without a button.
    ASSERT_TRUE(recordStatement());
    axtest::qtApplicationState(Qt::ApplicationInactive);
    axtest::qtApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(waitGot("dialog"));
    EXPECT_EQ(got("dialog").toString(), QStringLiteral("视频未上传，请重新录制"));
    settle([] { return false; }, 300);
    EXPECT_EQ(open->uploads().size(), 1) << "a question nobody answered uploaded nothing";
    EXPECT_TRUE(recordingsKept().isEmpty()) << "a recording not uploaded is kept: " << recordingsKept().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(container->shownAlert(), nullptr);
    // The same for the choice of a photo's source.
    js(QStringLiteral("(window.got.dialog = undefined, 1)"));
    tapPage(QStringLiteral("photo"));
    ASSERT_TRUE(settle([&] { return driver->find(QStringLiteral("相册")) != nullptr; }));
    axtest::qtApplicationState(Qt::ApplicationInactive);
    axtest::qtApplicationState(Qt::ApplicationActive);
    ASSERT_TRUE(waitGot("dialog"));
    EXPECT_EQ(got("dialog").toString(), QStringLiteral("照片未上传，请重新上传"));
    EXPECT_EQ(container->cropScreen(), nullptr);
}

TEST_F(OpenAccountRoad, VideoWitnessEndsOnceWithTheAgentsVerdict)
{
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    using Mode = axpeer::OpenAccountServer::AgentMode;
    struct Case {
        Mode mode;
        int code;
        bool call; // the call screen came up
    };
    // OtherSaysVerified: "verified" from another user of the room and from the customer's own
    // id come first; only the agent's "unverified" counts.
    const Case cases[] = {{Mode::VerifyThenLeave, 1, true}, {Mode::Unverify, 3, true},     {Mode::Leave, 2, true},
                          {Mode::CloseLink, 2, true},       {Mode::CloseBeforeCall, 2, false}, {Mode::Refuse, 4, false},
                          {Mode::OtherSaysVerified, 3, true}};
    // What the page tells the customer of a call that did not pass: the reason in words,
    // never a bare code.
    const std::map<int, QString> told{{2, QStringLiteral("视频见证已中断：坐席已离开或连接已断开，请重新发起视频见证")},
                                      {3, QStringLiteral("视频见证未通过，请按坐席的提示准备后重新发起")},
                                      {4, QStringLiteral("无法连接视频见证服务器，请检查网络后重试")}};
    int ended = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        open->setAgentMode(c.mode);
        pageCommand(QStringLiteral("startVideo/?1024?2048"));
        if (c.call)
            ASSERT_TRUE(settle([&] { return !container->videoChatController()->isHidden(); })) << "the call never started";
        ASSERT_TRUE(settle([&] { return got("video").toArray().size() == ended + 1; }));
        ++ended;
        EXPECT_EQ(got("video").toArray().last().toInt(), c.code);
        if (told.count(c.code))
            EXPECT_EQ(js(QStringLiteral("document.getElementById('log').textContent")),
                      QStringLiteral("\"%1\"").arg(told.at(c.code)));
        EXPECT_TRUE(container->videoChatController()->isHidden());
        EXPECT_FALSE(container->webView()->isHidden());
    }
    // A verdict and a leave after it, a closed link and its logout, still end the call once.
    settle([] { return false; }, 600);
    EXPECT_EQ(got("video").toArray().size(), int(std::size(cases)));
    EXPECT_TRUE(open->videoLines().contains("LOGIN user1024 582046"));
    EXPECT_TRUE(open->videoLines().contains("ENTER 1024 582046"));
}

// The video witness goes to the deployment's video server only: a server the page names
// is refused (the page hears 4) and hears nothing of the customer or the room password;
// the configured server named by the page is that server.
TEST_F(OpenAccountRoad, AVideoServerNamedByThePageReceivesNothing)
{
    QTcpServer impostor;
    ASSERT_TRUE(impostor.listen(QHostAddress::LocalHost));
    QByteArray heard;
    int connections = 0;
    QObject::connect(&impostor, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = impostor.nextPendingConnection()) {
            ++connections;
            QObject::connect(s, &QTcpSocket::readyRead, s, [&heard, s] { heard += s->readAll(); });
        }
    });
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    open->setAgentMode(axpeer::OpenAccountServer::AgentMode::Verify);
    const QString impostorPort = QString::number(impostor.serverPort()), videoPort = QString::number(open->videoPort());
    struct Case {
        QString args;
        int code;
    };
    const Case cases[] = {{QStringLiteral("127.0.0.1?") + impostorPort, 4},
                          {QStringLiteral("localhost?") + videoPort, 4},
                          {QStringLiteral("?") + impostorPort, 4},
                          {QStringLiteral("127.0.0.1?") + videoPort, 1}};
    int ended = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.toStdString());
        const int lines = open->videoLines().size();
        pageCommand(QStringLiteral("startVideo/?1024?2048?") + c.args);
        ASSERT_TRUE(settle([&] { return got("video").toArray().size() == ended + 1; }));
        ++ended;
        EXPECT_EQ(got("video").toArray().last().toInt(), c.code);
        if (c.code == 4)
            EXPECT_EQ(open->videoLines().size(), lines) << "the refused attempt went to no server";
    }
    settle([] { return false; }, 300);
    EXPECT_EQ(connections, 0);
    EXPECT_TRUE(heard.isEmpty()) << heard.toStdString();
    EXPECT_TRUE(open->videoLines().contains("LOGIN user1024 582046")) << "the configured server got the call";
}

// The video link carries the deployment's video password, the customer's room and the
// agent's verdict: it goes only to a server that shows, over TLS, a chain the client trusts
// for the configured name. A plain server, one of the right CA for another name and one of
// another CA hear neither the password nor the customer (the page hears 4, no call screen);
// the peer's agent with the test CA's certificate for 127.0.0.1 gets the call.
TEST_F(OpenAccountRoad, TheVideoWitnessSpeaksOnlyToAServerItVerified)
{
    // A server certificate for 127.0.0.1 of a CA the client does not know.
    QTemporaryDir tmp;
    const QString otherCa = tmp.filePath(QStringLiteral("oca.pem")), otherCaKey = tmp.filePath(QStringLiteral("oca.key")),
                  leaf = tmp.filePath(QStringLiteral("leaf.pem")), leafKey = tmp.filePath(QStringLiteral("leaf.key"));
    auto make = [](const QStringList& args) {
        const QString out = runOpenssl(QStringList{QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                                   QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                                   QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                                                   QStringLiteral("-days"), QStringLiteral("2")} + args);
        EXPECT_FALSE(out.contains(QLatin1String("[exit"))) << out.toStdString();
    };
    make({QStringLiteral("-subj"), QStringLiteral("/CN=Other CA"), QStringLiteral("-keyout"), otherCaKey, QStringLiteral("-out"), otherCa});
    make({QStringLiteral("-CA"), otherCa, QStringLiteral("-CAkey"), otherCaKey, QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
          QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-addext"),
          QStringLiteral("basicConstraints=CA:FALSE"), QStringLiteral("-addext"), QStringLiteral("extendedKeyUsage=serverAuth"),
          QStringLiteral("-keyout"), leafKey, QStringLiteral("-out"), leaf});
    // The fixture is a good server certificate with its key, only not of the client's CA.
    ASSERT_TRUE(axp::Http::chainTrusted(QSslCertificate::fromPath(leaf), QSslCertificate::fromPath(otherCa), QStringLiteral("127.0.0.1")));
    QFile keyFile(leafKey);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    ASSERT_FALSE(QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem).isNull());

    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    open->setAgentMode(axpeer::OpenAccountServer::AgentMode::Verify);
    const axpeer::TestCerts& certs = axpeer::TestCerts::shared();
    enum class Shows { Plain, WrongHost, OtherCa, Own };
    struct Case {
        Shows shows;
        int code;
    };
    const Case cases[] = {{Shows::Plain, 4}, {Shows::WrongHost, 4}, {Shows::OtherCa, 4}, {Shows::Own, 1}};
    int ended = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shows));
        open->setVideoPlain(c.shows == Shows::Plain);
        if (c.shows == Shows::WrongHost)
            open->setVideoIdentity(certs.wrongHostCertFile, certs.wrongHostKeyFile);
        else if (c.shows == Shows::OtherCa)
            open->setVideoIdentity(leaf, leafKey);
        else
            open->setVideoIdentity(certs.serverCertFile, certs.serverKeyFile);
        const qsizetype lines = open->videoLines().size();
        pageCommand(QStringLiteral("startVideo/?1024?2048"));
        if (c.shows == Shows::Plain) {
            // A plain server waits for a line that never comes: the connection's time runs out.
            settle([] { return false; }, 500);
            clock->clock.advance(axp::LineVideoChatService::kConnectTimeoutMs);
        }
        ASSERT_TRUE(settle([&] { return got("video").toArray().size() == ended + 1; }));
        ++ended;
        EXPECT_EQ(got("video").toArray().last().toInt(), c.code);
        if (c.code == 4) {
            EXPECT_TRUE(container->videoChatController()->isHidden()) << "no call screen for a server not trusted";
            // A TLS server the client refused reads nothing; a plain one reads no line of ours.
            const QByteArray heard = open->videoLines().mid(lines).join('\n');
            EXPECT_FALSE(heard.contains("582046") || heard.contains("user1024") || heard.contains("LOGIN") || heard.contains("ENTER"))
                << heard.toStdString();
            if (c.shows != Shows::Plain)
                EXPECT_EQ(open->videoLines().size(), lines) << "a refused server decrypted a line";
        }
    }
    EXPECT_TRUE(open->videoLines().contains("LOGIN user1024 582046")) << "the verified server got the call";
}

TEST_F(OpenAccountRoad, AnotherOriginGetsNoAnswer)
{
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    // The configured page's own commands answered first: a late answer of theirs is no answer
    // to the other origin.
    ASSERT_TRUE(waitGot("version"));
    ASSERT_TRUE(waitGot("account"));
    settle([] { return false; }, 300);
    const int before = container->scriptsRun().size();
    container->webView()->loadRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/outside.html").arg(open->httpPort())));
    ASSERT_TRUE(settle([&] { return js(QStringLiteral("window.sent === true")) == QLatin1String("true"); }));
    settle([] { return false; }, 500);
    EXPECT_EQ(js(QStringLiteral("window.got")), QStringLiteral("{}"));
    EXPECT_GE(container->refusedCommands(), 3);
    EXPECT_EQ(container->scriptsRun().size(), before) << container->scriptsRun().join(QLatin1Char('|')).toStdString();
}

// What a page would send with each command of the table: every row with the parts it needs.
QStringList everyCommand(const QString& base)
{
    const QHash<QString, QString> sample{
        {QStringLiteral("startVideo/"), QStringLiteral("startVideo/?1024?2048")},
        {QStringLiteral("callIOSCertPass/"), QStringLiteral("callIOSCertPass/?Fr4medPw?APP_cert.setPassCallBack")},
        {QStringLiteral("callIOSSaveCert/"), QStringLiteral("callIOSSaveCert/?5A01?MIIBframed?APP_cert.downInstalCertCallBack")},
        {QStringLiteral("callIOSCheckLocalSn/"), QStringLiteral("callIOSCheckLocalSn/?5A01")},
        {QStringLiteral("callIOSSign/"), QStringLiteral("callIOSSign/?5A01?framed?APP.certSignCallBack")},
        {QStringLiteral("callIOSQuit/"), QStringLiteral("callIOSQuit/")},
        {QStringLiteral("callIOSClearCookie/"), QStringLiteral("callIOSClearCookie/")},
        {QStringLiteral("updateApp"), QStringLiteral("updateApp$?https://127.0.0.1/app")},
        {QStringLiteral("download"), QStringLiteral("download$?https://127.0.0.1/app")},
        {QStringLiteral("saveBranchInfo"), QStringLiteral("saveBranchInfo?9?framed")},
        {QStringLiteral("uploadLog"), QStringLiteral("uploadLog")},
        {QStringLiteral("quickDial"), QStringLiteral("quickDial?10086")},
        {QStringLiteral("callIOSGetRegistMobileNo/"), QStringLiteral("callIOSGetRegistMobileNo/")},
        {QStringLiteral("nearbyBranch"), QStringLiteral("nearbyBranch?branchBack")},
        {QStringLiteral("startUpdatingLocation"), QStringLiteral("startUpdatingLocation")},
        {QStringLiteral("stopUpdatingLocation"), QStringLiteral("stopUpdatingLocation")},
        {QStringLiteral("getVersionCode"), QStringLiteral("getVersionCode")},
        {QStringLiteral("getUser"), QStringLiteral("getUser?APP.account")},
        {QStringLiteral("saveUser"), QStringLiteral("saveUser?framed?pw")},
        {QStringLiteral("getAccountInfo"), QStringLiteral("getAccountInfo?APP.account")},
        {QStringLiteral("getAdId"), QStringLiteral("getAdId")},
        {QStringLiteral("startSVideo"), QStringLiteral("startSVideo?u1?n?127.0.0.1?c=1?%1/kh/upload?a").arg(base)},
        {QStringLiteral("takePictures4sdk"), QStringLiteral("takePictures4sdk$?front$?c=1$?127.0.0.1$?/$?%1/kh/upload").arg(base)},
        {QStringLiteral("takePictures"), QStringLiteral("takePictures?front?c=1")},
        {QStringLiteral("pushUploadAddr"), QStringLiteral("pushUploadAddr?%1/kh/upload?127.0.0.1?/?x").arg(base)},
        {QStringLiteral("getProd"), QStringLiteral("getProd?APP.account")}};
    QStringList out;
    for (const sjkh::CommandSpec& row : sjkh::commandTable()) {
        const QString name = QString::fromLatin1(row.name);
        EXPECT_TRUE(sample.contains(name)) << "no sample for " << row.name;
        out << sample.value(name);
    }
    return out;
}

// A frame of another origin inside the application's page (a data: frame, a page of
// http on another port) sends every command of the table to the top document on one
// tap: every one is refused, nothing runs and nothing changes; the page's own commands
// work as before.
TEST_F(OpenAccountRoad, AFrameOfAnotherOriginDrivesNoCommand)
{
    ASSERT_NO_FATAL_FAILURE(openFromLogin());
    ASSERT_TRUE(waitGot("account"));
    const QStringList commands = everyCommand(open->baseUrl());
    const QByteArray steps = QUrl::toPercentEncoding(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(commands)).toJson(QJsonDocument::Compact)));
    const QString framed = QString::fromLatin1(axpeer::openAccountFramedPage().toBase64());
    struct Frame {
        const char* id;
        QString src;
    };
    const Frame frames[] = {{"fdata", QStringLiteral("data:text/html;charset=utf-8;base64,%1#%2").arg(framed, QString::fromLatin1(steps))},
                            {"fhttp", QStringLiteral("http://127.0.0.1:%1/framed.html#%2").arg(open->httpPort()).arg(QString::fromLatin1(steps))}};
    js(QStringLiteral("(window.framed = [], window.addEventListener('message', function (e) { window.framed.push(e.data); }), 1)"));
    for (const Frame& f : frames)
        js(QStringLiteral("(function(){var f=document.createElement('iframe');f.id='%1';"
                          "f.style.cssText='display:block;width:300px;height:60px;border:0';f.src='%2';"
                          "document.body.insertBefore(f,document.body.firstChild);return 1;})()")
               .arg(QLatin1String(f.id), sjkh::quoted(f.src)));
    ASSERT_TRUE(settle([&] { return js(QStringLiteral("window.framed.filter(function (m) { return m === 'framed-ready'; }).length")) == QLatin1String("2"); }))
        << js(QStringLiteral("window.framed")).toStdString();

    const QString gotBefore = js(QStringLiteral("window.got"));
    const QString cookiesBefore = js(QStringLiteral("document.cookie"));
    const QString userBefore = container->username;
    const int scriptsBefore = container->scriptsRun().size();
    const int requestsBefore = open->requests().size();
    const std::optional<QString> branchBefore = LogUtilWQMB::readBranchInfo();
    axp::Application::sharedApplication().clearOpenedURLs();
    int refused = container->refusedCommands();
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.id);
        const int done = js(QStringLiteral("window.framed.filter(function (m) { return m === 'framed-done'; }).length")).toInt();
        ASSERT_TRUE(fingerOn(QLatin1String(f.id)));
        ASSERT_TRUE(settle([&] {
            return js(QStringLiteral("window.framed.filter(function (m) { return m === 'framed-done'; }).length")).toInt() == done + 1 &&
                   container->refusedCommands() == refused + int(commands.size());
        })) << "refused " << container->refusedCommands() - refused << " of " << commands.size();
        refused = container->refusedCommands();
    }
    settle([] { return false; }, 500);

    EXPECT_EQ(container->scriptsRun().size(), scriptsBefore) << "no answer ran in the page";
    EXPECT_EQ(js(QStringLiteral("window.got")), gotBefore);
    EXPECT_TRUE(open->videoLines().isEmpty()) << "no video connection, no room password sent";
    EXPECT_TRUE(open->uploads().isEmpty());
    EXPECT_EQ(open->requests().size(), requestsBefore) << "nothing was asked of the server for the frames";
    EXPECT_EQ(container->cameraScreen(), nullptr);
    EXPECT_EQ(container->cropScreen(), nullptr);
    EXPECT_EQ(container->shownAlert(), nullptr);
    EXPECT_EQ(container->username, userBefore) << "saveUser replaced the account";
    EXPECT_EQ(js(QStringLiteral("document.cookie")), cookiesBefore) << "the cookies were cleared";
    EXPECT_EQ(LogUtilWQMB::readBranchInfo(), branchBefore);
    EXPECT_TRUE(axp::Application::sharedApplication().openedURLs().isEmpty());
    EXPECT_TRUE(QDir(axp::Sandbox::documentsDir() + QStringLiteral("/cert")).entryList(QDir::Files).isEmpty()) << "no key was made";
    EXPECT_EQ(AxViewController::sharedManager().presentedPage(), page) << "the container was left";

    // The application's own document is served as before.
    js(QStringLiteral("(window.got.version = undefined, 1)"));
    pageCommand(QStringLiteral("getVersionCode"));
    ASSERT_TRUE(waitGot("version"));
}

// The lumKT edition's order page, opened by the trade home's "买入", has "杠杆炒股" beside
// its confirm button with the edition's tip under it; it opens the leveraged-trading
// application with the logged-in account, and leaving it comes back to the order page.
// Opened otherwise (the sell tab) the page shows no such button.
TEST_F(OpenAccountRoad, TheOrderPagesLeverageButtonOpensTheLeveragedTradingApplication)
{
    ASSERT_NO_FATAL_FAILURE(launchLumkt({QStringLiteral("trade_leverage_tip=融资杠杆，风险自担")}));
    ASSERT_TRUE(settle([&] { return tapText(QStringLiteral("交易")); }));
    ASSERT_TRUE(settle([&] { return driver->find(QStringLiteral("在线开户")) || tapText(QStringLiteral("买入")); }));
    ASSERT_TRUE(settle([&] { return fieldWithPlaceholder(QStringLiteral("请输入账号")) != nullptr; }));
    ASSERT_TRUE(login("1001"));
    ASSERT_TRUE(settle([&] { return shown<AxStockEntrustPage>() && shown<AxStockEntrustPage>()->isBuy(); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    AxStockEntrustPage* entrust = shown<AxStockEntrustPage>();
    ASSERT_NE(entrust->leverageButton(), nullptr);
    const double L = entrust->width() - (entrust->width() * 130 / 320 + 10), a = (L - 8) / 2;
    EXPECT_EQ(entrust->confirmButton()->frame(), axp::Rect(10, 241, a, 20));
    EXPECT_EQ(entrust->leverageButton()->frame(), axp::Rect(a + 18, 241, a, 20));
    ASSERT_NE(entrust->leverageTip(), nullptr);
    EXPECT_EQ(entrust->leverageTip()->text(), QStringLiteral("融资杠杆，风险自担"));
    EXPECT_EQ(entrust->leverageTip()->frame(), axp::Rect(a + 18, 261, a, 15));
    driver->record(QStringLiteral("lumkt_order_leverage"));

    ASSERT_TRUE(tapText(QStringLiteral("杠杆炒股")));
    ASSERT_TRUE(settle([&] { return dynamic_cast<AxOnlineOpenAccountPageForLMKT*>(AxViewController::sharedManager().presentedPage()); }));
    page = dynamic_cast<AxOnlineOpenAccountPageForLMKT*>(AxViewController::sharedManager().presentedPage());
    container = page->container();
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->server().indexUrl.contains(QStringLiteral("/gg/index.html"))) << container->server().indexUrl.toStdString();
    EXPECT_EQ(container->username, QStringLiteral("1001"));
    ASSERT_TRUE(settle([&] { return !container->webView()->isHidden() && js(QStringLiteral("window.ready === true")) == QLatin1String("true"); }));
    pageCommand(QStringLiteral("callIOSQuit/"));
    ASSERT_TRUE(settle([&] { return AxViewController::sharedManager().presentedPage() != page; }));
    page = nullptr;
    container = nullptr;
    ASSERT_TRUE(settle([&] { return shown<AxStockEntrustPage>() == entrust; }));

    // The sell tab's page: no leverage button to see.
    ASSERT_TRUE(tapText(QStringLiteral("卖出")));
    AxStockEntrustPage* sell = nullptr;
    ASSERT_TRUE(settle([&] {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<AxStockEntrustPage*>(v) != nullptr; }))
            if (auto* p = dynamic_cast<AxStockEntrustPage*>(v); !p->isBuy() && p->window() && !p->isHidden())
                sell = p;
        return sell != nullptr;
    }));
    ASSERT_NE(sell->leverageButton(), nullptr);
    EXPECT_TRUE(sell->leverageButton()->frame().isEmpty());
    EXPECT_EQ(sell->confirmButton()->frame().height(), 30);
}

TEST_F(OpenAccountRoad, ForeignCaShowsTheLoadFailureAndReturnLeaves)
{
    ASSERT_NO_FATAL_FAILURE(launchLumkt());
    AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), axpeer::TestCerts::shared().otherCaFile);
    QObject* p = AxComponentFactory::createAndRegComponent(QStringLiteral("onlineopenaccountlmkt"),
                                                           QVariantMap{{QStringLiteral("btnTag"), QStringLiteral("0")}},
                                                           QStringLiteral("onlineopenaccountlmkt"));
    ASSERT_TRUE(p);
    AxViewController::sharedManager().addPageToTop(p);
    page = dynamic_cast<AxOnlineOpenAccountPageForLMKT*>(p);
    ASSERT_TRUE(settle([&] { return page->container() && page->container()->shownAlert(); }));
    // The reverse geocoder on the same server fails too: its question comes in turn.
    if (page->container()->shownAlert()->message() == QStringLiteral("网络异常，无法定位您可以选择重新连接来定位")) {
        ASSERT_TRUE(tapText(QStringLiteral("取消")));
        ASSERT_TRUE(settle([&] { return page->container()->shownAlert() != nullptr; }));
    }
    EXPECT_EQ(page->container()->shownAlert()->message(), QStringLiteral("加载数据异常，请检查数据网络"));
    EXPECT_TRUE(page->container()->webView()->isHidden());
    EXPECT_TRUE(open->requests().isEmpty()) << "nothing was asked of a server the client cannot trust";
}

TEST_F(OpenAccountRoad, LeavingDeletesCookiesAndGoesWhereTheTagSays)
{
    ASSERT_NO_FATAL_FAILURE(launchLumkt());
    AxViewController& root = AxViewController::sharedManager();
    struct Case {
        const char* tag;
        const char* entry;
        bool home;
    };
    for (const Case& c : {Case{"2", "/xd/index.html", true}, Case{"0", "/kh/index.html", false}}) {
        SCOPED_TRACE(c.tag);
        QObject* below = root.presentedPage();
        QObject* p = AxComponentFactory::createAndRegComponent(QStringLiteral("onlineopenaccountlmkt"),
                                                               QVariantMap{{QStringLiteral("btnTag"), QString::fromLatin1(c.tag)}},
                                                               QStringLiteral("onlineopenaccountlmkt"));
        root.addPageToTop(p);
        page = dynamic_cast<AxOnlineOpenAccountPageForLMKT*>(p);
        ASSERT_TRUE(settle([&] { return page->container() && !page->container()->webView()->isHidden(); }));
        container = page->container();
        EXPECT_TRUE(container->server().indexUrl.contains(QString::fromLatin1(c.entry))) << container->server().indexUrl.toStdString();
        ASSERT_TRUE(settle([&] { return js(QStringLiteral("window.ready === true")) == QLatin1String("true"); }));
        ASSERT_NE(js(QStringLiteral("document.cookie")), QStringLiteral("\"\""));
        pageCommand(QStringLiteral("callIOSQuit/"));
        ASSERT_TRUE(settle([&] { return root.presentedPage() != p; }));
        if (c.home)
            EXPECT_EQ(root.currentMenuID(), 16);
        else
            EXPECT_EQ(root.presentedPage(), below);
        page = nullptr;
        container = nullptr;
    }
    EXPECT_FALSE(axp::Device::idleTimerDisabled());
}

} // namespace
