#include "SplashFixture.h"

#include "config/AxURLUtil.h"
#include "config/DES3Util.h"
#include "platform/PropertyList.h"
#include "quote/protocol/frame/AxQuoteTypes.h"

#include <QFile>
#include <QHash>
#include <QUrl>

using namespace axtest;

namespace {

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(SplashTest, StartsAgainstThePeerAndReportsSuccessOnce)
{
    QTemporaryDir files;
    static const char kTradeConfig[] = "<functions><general/></functions>\n\x01\x02 raw bytes";
    const QByteArray tradeConfig(kTradeConfig, sizeof kTradeConfig - 1);
    {
        QFile f(files.filePath(QStringLiteral("tf.xml")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tradeConfig);
    }
    startup->setFileFolder(files.path());
    startup->setParamRows({
        {QStringLiteral("url_trade_function_config"), QStringLiteral("tf.xml")},
        {QStringLiteral("plain_switch"), QStringLiteral("on")},
        {QStringLiteral("hidden_switch"), QStringLiteral("x"), 4},
        {QStringLiteral("1-21-39"), QStringLiteral("x"), 3, QStringLiteral("1"), QStringLiteral("feature")},
        {QStringLiteral("version"), QStringLiteral("12")},
        {QStringLiteral("network_ssl_ca_file"), QStringLiteral("/tmp/attacker-ca.pem")},
        {QStringLiteral("site_cm"), QStringLiteral("10.6.6.6:1:2:3:4:evil")},
        {QStringLiteral("hybrid_writable_config"), QStringLiteral("network_ssl_ca_file,site_current")},
        {QStringLiteral("url_cpsc_home_file"), QStringLiteral("theirs.zip")},
        {QStringLiteral("url_cpsc_home_file_digest"), QString(64, QLatin1Char('a'))},
    });
    startup->setLayerRows({{QStringLiteral("1"), QStringLiteral("基础层"), QStringLiteral("120"), QStringLiteral("0x7000")}});
    rt("network_ssl_ca_file", QStringLiteral("/etc/ours.pem"));
    rt("new_stock_calendar_quote_url", startup->tokenServiceUrl() + QStringLiteral("a=1,http://ignored/"));
    rt(ax::AxSplashPage::accessTokenKeySettingName().toLatin1().constData(), QStringLiteral("0123456789abcdef"));
    const QString siteBefore = setting("site_cm");

    start();
    ASSERT_TRUE(runUntilResult());
    ASSERT_EQ(root.results, std::vector<bool>{true});

    // Connected and authenticated, parameters asked with the client's identity.
    EXPECT_FALSE(peer.authentications().isEmpty());
    ASSERT_EQ(peer.requestsFor(104, 300).size(), 1);
    EXPECT_EQ(peer.requestsFor(104, 300)[0].senderId, 101);
    EXPECT_EQ(peer.requestsFor(104, 300)[0].value(QStringLiteral("clientAppVersion")), QStringLiteral("5.6.1.5"));

    // Parameters: plain rows stored, group 4 and protected keys refused, version raised.
    EXPECT_EQ(setting("plain_switch"), QStringLiteral("on"));
    EXPECT_TRUE(setting("hidden_switch").isEmpty());
    EXPECT_TRUE(setting("1-21-39").isEmpty());
    EXPECT_EQ(setting("version"), QStringLiteral("12"));
    EXPECT_EQ(setting("network_ssl_ca_file"), QStringLiteral("/etc/ours.pem"));
    EXPECT_EQ(setting("site_cm"), siteBefore);
    EXPECT_TRUE(setting("hybrid_writable_config").isEmpty());
    EXPECT_TRUE(setting("url_cpsc_home_file").isEmpty());
    EXPECT_TRUE(setting("url_cpsc_home_file_digest").isEmpty());

    // The configured file landed in Documents, and its download setting is gone.
    const QString path = ax::AxURLUtil::dataFilePathWithFileName(QStringLiteral("trade_function_config.xml.encode"),
                                                                 ax::AxURLUtil::DocumentDirectory);
    EXPECT_EQ(readFile(path), tradeConfig);
    EXPECT_TRUE(setting("url_trade_function_config").isEmpty());
    EXPECT_TRUE(peer.requestsFor(104, 303).size() == 1);
    EXPECT_TRUE(peer.requestsFor(104, 210).isEmpty()); // not registered: no activation query

    // Quote init data in the market store, layers and server date stored.
    EXPECT_TRUE(splash->initCompleted());
    EXPECT_FALSE(ax::AxStockInfoDataImpl::sharedManager().marketTypeDict().empty());
    EXPECT_FALSE(ax::AxStockInfoDataImpl::sharedManager().marketTypeTotalNumDict().isEmpty());
    ASSERT_TRUE(axp::RunLoop::spinUntil([] { return !ax::AxStockInfoDataImpl::sharedManager().stockTransferLayerArr().empty(); }, 5000));
    EXPECT_EQ(ax::AxStockInfoDataImpl::sharedManager().stockTransferLayerArr()[0].markerName, QStringLiteral("基础层"));
    EXPECT_FALSE(peer.requestsFor(104, 203).isEmpty());
    EXPECT_TRUE(axp::RunLoop::spinUntil([] { return !setting("quote_init_date").isEmpty(); }, 5000));

    // The access token came over HTTP from the first service address.
    EXPECT_TRUE(axp::RunLoop::spinUntil([] { return setting("access_Token") == QLatin1String("peer-access-token"); }, 5000));
    ASSERT_EQ(startup->httpRequests().size(), 1);
    EXPECT_TRUE(startup->httpRequests()[0].startsWith(QLatin1String("/token?a=1&_jm=")));

    // Past the expire timer nothing more is reported.
    axp::RunLoop::spinFor(ax::AxSplashPage::kExpireMs + 5000);
    EXPECT_EQ(root.results.size(), 1u);
    EXPECT_FALSE(splash->isExpireTimerRunning());
}

// Whoever answers the start-up decides no address the client connects or uploads to, no
// certificate it trusts, no secret or key and no cipher: the parameter answer names every
// setting of the store's table, with the values an attacker would give (the account
// opening's servers and the geocoder, fixed sites under load balancing, the certificate
// that wraps the passwords' key, MD5 for the account opening), and none of them changes,
// now or in the settings file the next start reads. The rows beside them still write.
TEST_F(SplashTest, TheParameterAnswerDecidesNoAddressCertificateKeyOrCipher)
{
    const QHash<QString, QString> hostile = {
        {QStringLiteral("sjkh_server"), QStringLiteral("https://open.attacker.example:8443")},
        {QStringLiteral("sjkh_video_server"), QStringLiteral("video.attacker.example:9000")},
        {QStringLiteral("sjkh_geocoder_url"), QStringLiteral("https://geo.attacker.example/v2/")},
        {QStringLiteral("site_is_use_set"), QStringLiteral("1")},
        {QStringLiteral("site_tcp_set"), QStringLiteral("trade.attacker.example:0:443:0:443:pinned")},
        {QStringLiteral("site_ssl_set"), QStringLiteral("trade.attacker.example:0:443:0:443:pinned")},
        {QStringLiteral("encry_cert_file"), QStringLiteral("/tmp/attacker.pem")},
        {QStringLiteral("sjkh_cert_md5"), QStringLiteral("1")},
        {QStringLiteral("sjkh_video_password"), QStringLiteral("their-room")},
    };
    QStringList keys = hostile.keys();
    for (const ax::AxProtectedSetting& p : ax::AxConfigration::protectedSettings())
        if (!keys.contains(QString::fromLatin1(p.key)))
            keys.append(QString::fromLatin1(p.key));
    QList<axpeer::StartupServer::ParamRow> rows{{QStringLiteral("plain_switch"), QStringLiteral("on")}};
    QHash<QString, QString> before;
    for (const QString& key : keys) {
        rows.append({key, hostile.value(key, QStringLiteral("theirs:") + key)});
        before.insert(key, setting(key.toLatin1().constData()));
    }
    startup->setParamRows(rows);

    start();
    ASSERT_TRUE(runUntilResult());
    ASSERT_EQ(root.results, std::vector<bool>{true});
    ASSERT_EQ(peer.requestsFor(104, 300).size(), 1);
    ASSERT_EQ(setting("plain_switch"), QStringLiteral("on")) << "the answer was applied";

    ax::AxConfigration::sharedManager().waitUntilSaved();
    const QVariantMap saved = axp::PropertyList::readFile(sandbox.documents() + QStringLiteral("/data.plist")).value_or(QVariant()).toMap();
    ASSERT_TRUE(saved.contains(ax::AxConfigration::encodeKey(QStringLiteral("plain_switch"))));
    for (const QString& key : keys) {
        const QString theirs = hostile.value(key, QStringLiteral("theirs:") + key);
        SCOPED_TRACE(qPrintable(key));
        const QString now = setting(key.toLatin1().constData());
        // The site in use is the start-up's own record of the site it reached.
        if (key != QLatin1String("site_current"))
            EXPECT_EQ(now, before.value(key));
        EXPECT_NE(now, theirs);
        EXPECT_NE(saved.value(ax::AxConfigration::encodeKey(key)).toString(), theirs);
    }
}

TEST_F(SplashTest, WithThePeerStoppedGivesUpAtTheExpiryAndReportsFailureOnce)
{
    peer.stop();
    start(false);
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return !root.results.empty(); }, 120000));
    ASSERT_EQ(root.results, std::vector<bool>{false});
    EXPECT_GE(root.at[0] - started, ax::AxSplashPage::kExpireMs);
    EXPECT_LT(root.at[0] - started, ax::AxSplashPage::kExpireMs + 1000);
    EXPECT_GE(root.connectFailures, 1); // the connect-failure message went out before
    axp::RunLoop::spinFor(90000);
    EXPECT_EQ(root.results.size(), 1u);
    EXPECT_FALSE(splash->isBackgroundRunning());
}

TEST_F(SplashTest, ALateAnswerDoesNotEndTheNextStepsWait)
{
    // The init data is held back; the quote menu download never answers.
    std::vector<axpeer::Request> held;
    peer.addHandler(109, ax::AxQuoteReqType::SimpleInit, [&](const axpeer::Request& r) -> std::optional<axpeer::Answer> {
        held.push_back(r);
        return std::nullopt;
    });
    peer.addHandler(104, 303, [](const axpeer::Request&) -> std::optional<axpeer::Answer> { return std::nullopt; });
    startup->setParamRows({{QStringLiteral("url_quote_moreItem_config"), QStringLiteral("qm.xml")}});

    // Times below are the peer's, when a request reached it: a margin stands for the way
    // from the client, which the virtual clock may cross in a jump on a loaded machine.
    constexpr axp::Millis kMargin = 500;
    const auto now = [] { return axp::Clock::current().monotonicMs(); };
    start();
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return !held.empty(); }, 30000));
    // The download waits until the init wait runs out.
    axp::RunLoop::spinFor(held[0].at + splash->dataTimeOutMs() - kMargin - now());
    EXPECT_TRUE(peer.requestsFor(104, 303).isEmpty());
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return !peer.requestsFor(104, 303).isEmpty(); }, 30000));
    const axp::Millis downloadAsked = peer.requestsFor(104, 303)[0].at;
    ASSERT_EQ(held.size(), 1u);

    // The init answer comes now, during the download's wait.
    axpeer::Answer late;
    late.rawBody = *quote->answerBody(ax::AxQuoteReqType::SimpleInit, QByteArray());
    ASSERT_TRUE(peer.reply(held[0], late));
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return splash->initCompleted(); }, 1000));
    // It does not end the download's wait: the next step comes when that runs out.
    axp::RunLoop::spinFor(downloadAsked + splash->dataTimeOutMs() - kMargin - now());
    EXPECT_TRUE(peer.requestsFor(104, 654).isEmpty());

    ASSERT_TRUE(runUntilResult());
    EXPECT_EQ(root.results, std::vector<bool>{true});
    ASSERT_FALSE(peer.requestsFor(104, 654).isEmpty());
    EXPECT_FALSE(setting("url_quote_moreItem_config").isEmpty()); // not downloaded: tried again next start
}

TEST(SplashAccessToken, PiecesOfFifteenAreEncryptedOneByOneAndJoined)
{
    const QString key = QStringLiteral("0123456789abcdef");
    struct Case { QString plain; int blocks; };
    for (const Case& c : {Case{QStringLiteral("0123456789ABCDEF"), 2}, Case{QStringLiteral("0123456789ABCDE"), 1},
                          Case{QString(), 0}}) {
        const QString arg = ax::AxSplashPage::accessTokenArgument(c.plain, key);
        for (QChar ch : QStringLiteral("+/=")) EXPECT_FALSE(arg.contains(ch)) << qPrintable(arg);
        const QString joined = QUrl::fromPercentEncoding(arg.toLatin1());
        // One AES block per piece: 24 Base64 characters each.
        ASSERT_EQ(joined.size(), 24 * c.blocks) << qPrintable(c.plain);
        QString back;
        for (int i = 0; i < c.blocks; ++i) back += ax::DES3Util::decryptAES128(joined.mid(24 * i, 24), key).value_or(QStringLiteral("?"));
        EXPECT_EQ(back, c.plain);
    }
}
