#include "SplashFixture.h"

#include "peer/TestCerts.h"
#include "platform/Http.h"

using namespace axtest;

TEST_F(SplashTest, AnswerWaitAndSiteFromTheSettings)
{
    struct Case {
        const char* outTime;
        axp::Millis wait;
        const char* current; // site_current before the start
        bool currentUsed;
    };
    const QString peerSite = QStringLiteral("127.0.0.1:80:%1:443:%1:peer").arg(peer.tcpPort());
    for (const Case& c : {Case{"", 8000, "", false}, Case{"1.5", 8000, "127.0.0.1:%1:peer", false},
                          Case{"20", 20000, "FULL", true}}) {
        SCOPED_TRACE(c.outTime);
        rt("splash_out_time", QString::fromLatin1(c.outTime));
        // A refusing site in the list: only a used site_current reaches the peer.
        const QString refusing = QStringLiteral("127.0.0.1:80:%1:443:%1:dead").arg(axpeer::Peer::refusingPort());
        rt("site_cm", c.currentUsed ? refusing : peerSite);
        const QString current = QString::fromLatin1(c.current);
        // In the settings file, where a connected site is remembered.
        persist("site_current", current == QLatin1String("FULL") ? peerSite : current.arg(peer.tcpPort()));
        root.results.clear();
        ax::AxNetworkController::terminateTCP();

        start();
        EXPECT_EQ(splash->dataTimeOutMs(), c.wait);
        ASSERT_TRUE(runUntilResult());
        EXPECT_EQ(root.results, std::vector<bool>{true});
        // The site that answered is remembered.
        EXPECT_EQ(setting("site_current"), peerSite);
        splash.reset();
    }
}

TEST(SplashHttp, HttpsRefusesAServerTheSystemDoesNotTrust)
{
    axpeer::Peer peer;
    axpeer::Peer::Config c;
    const auto& certs = axpeer::TestCerts::shared();
    c.tcp = false;
    c.tls = true;
    c.certFile = certs.serverCertFile;
    c.keyFile = certs.serverKeyFile;
    c.caFile = certs.caFile;
    c.requireClientCert = false;
    ASSERT_TRUE(peer.start(c));
    std::optional<axp::HttpResponse> got;
    axp::Http::get(QUrl(QStringLiteral("https://127.0.0.1:%1/token?x=1").arg(peer.tlsPort())),
                   [&](const axp::HttpResponse& r) { got = r; });
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return got.has_value(); }, 20000));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 0);
    EXPECT_FALSE(got->error.isEmpty());

    got.reset();
    axp::Http::get(QUrl(QStringLiteral("ftp://127.0.0.1/x")), [&](const axp::HttpResponse& r) { got = r; });
    EXPECT_FALSE(got.has_value()); // never inside the call
    ASSERT_TRUE(axp::RunLoop::spinUntil([&] { return got.has_value(); }, 1000));
    EXPECT_FALSE(got->ok);
}
