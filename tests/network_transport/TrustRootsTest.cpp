// The machine's trusted roots are read once for the process and only by what verifies a
// server: a plain HTTP request never reads them; an HTTPS request, the TLS link and its
// reconnects all take the one read, and nothing else reads the store. The machine's store is
// stood for by the test CA, so that a request verified by it shows which roots it was given.
#include "TransportFixture.h"

#include "platform/Http.h"
#include "platform/TrustRoots.h"

#include <QDirIterator>
#include <QFile>

using namespace axtest;

namespace {

class TrustRootsTest : public TransportTest {
protected:
    void SetUp() override
    {
        TransportTest::SetUp();
        // No CA file: the links trust the machine's roots alone, which are the test CA.
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), QVariant());
        axp::TrustRoots::setSystemForTesting(QSslCertificate::fromPath(certs().caFile));
        axpeer::Peer::Config c;
        c.tcp = false;
        c.tls = true;
        c.http = true;
        c.https = true;
        c.certFile = certs().serverCertFile;
        c.keyFile = certs().serverKeyFile;
        c.caFile = certs().caFile;
        c.requireClientCert = false; // an HTTPS request shows no identity
        ASSERT_TRUE(peer.start(c));
        mgr->setCertificateFilePath(certs().clientP12File, certs().clientPassword);
    }
    void TearDown() override
    {
        axp::TrustRoots::setSystemForTesting(std::nullopt);
        TransportTest::TearDown();
    }
    static const axpeer::TestCerts& certs() { return axpeer::TestCerts::shared(); }

    // A GET on the peer's HTTP or HTTPS port, to its answer.
    axp::HttpResponse get(bool https, const QString& host = QStringLiteral("127.0.0.1"))
    {
        std::optional<axp::HttpResponse> got;
        const QUrl url(QStringLiteral("%1://%2:%3/page")
                           .arg(https ? QStringLiteral("https") : QStringLiteral("http"), host)
                           .arg(https ? peer.httpsPort() : peer.httpPort()));
        axp::Http::get(url, [&](const axp::HttpResponse& r) { got = r; });
        EXPECT_TRUE(pump([&] { return got.has_value(); }, 10000));
        return got.value_or(axp::HttpResponse{});
    }
};

} // namespace

TEST_F(TrustRootsTest, APlainRequestNeverReadsTheRootsAndEveryVerifierSharesOneRead)
{
    const int before = axp::TrustRoots::readCount();

    const axp::HttpResponse plain = get(false);
    EXPECT_TRUE(plain.ok) << plain.error.toStdString();
    EXPECT_EQ(plain.status, 404); // the peer serves nothing there; it answered
    EXPECT_FALSE(axp::TrustRoots::isRead());
    EXPECT_EQ(axp::TrustRoots::readCount(), before);

    // Verified by the stand roots only: they are what the request was given.
    const axp::HttpResponse secure = get(true);
    EXPECT_TRUE(secure.ok) << secure.error.toStdString();
    EXPECT_EQ(secure.status, 404);
    EXPECT_EQ(axp::TrustRoots::readCount(), before + 1);

    // The TLS link, its reconnect tries and a later request take the same read.
    mgr->establishConnect(3, QStringLiteral("127.0.0.1"), QString::number(peer.tlsPort()));
    ASSERT_TRUE(pump([&] { return status.connects.size() == 1; }));
    for (std::size_t i = 2; i <= 4; ++i) {
        mgr->terminateConnect();
        mgr->establishReConnect();
        ASSERT_TRUE(pump([&] { return status.connects.size() == i; })) << i;
    }
    EXPECT_TRUE(get(true).ok);
    EXPECT_EQ(axp::TrustRoots::readCount(), before + 1);
}

TEST_F(TrustRootsTest, AnHttpsRequestMadeBeforeTheReadWaitsForItAndIsVerifiedByTheRootsRead)
{
    // The read starts at the application's start; a request of the first turn waits for it
    // instead of reading the store itself on the main thread.
    axp::TrustRoots::readInBackground();
    const axp::HttpResponse secure = get(true);
    EXPECT_TRUE(secure.ok) << secure.error.toStdString();
    EXPECT_TRUE(axp::TrustRoots::isRead());

    // Other roots stand for the machine's now: a server of the test CA is refused (asked by
    // its other name, so that no connection of the first request serves it).
    axp::TrustRoots::setSystemForTesting(QSslCertificate::fromPath(certs().otherCaFile));
    const axp::HttpResponse refused = get(true, QStringLiteral("localhost"));
    EXPECT_FALSE(refused.ok);

    // The machine's own store, read as an OpenSSL client reads it: its default file.
    const QByteArray kept = qgetenv("SSL_CERT_FILE");
    qputenv("SSL_CERT_FILE", QFile::encodeName(certs().caFile));
    axp::TrustRoots::setSystemForTesting(std::nullopt);
    const axp::HttpResponse machine = get(true, QStringLiteral("localhost"));
    if (kept.isNull())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", kept);
    EXPECT_TRUE(machine.ok) << machine.error.toStdString();
}

TEST(TrustRootsSources, NothingButTheRootsHolderReadsTheMachinesStore)
{
    // Qt's list of the machine's roots decodes every file of the certificate folders at each
    // call: a reconnect try or a request that asked for it would pay that again.
    const QString root = QStringLiteral(AX_SOURCE_DIR "/src/");
    QStringList readers;
    int files = 0;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        ++files;
        const QByteArray text = f.readAll();
        if (text.contains("systemCaCertificates") || text.contains("X509_STORE_set_default_paths") ||
            (text.contains("X509_FILETYPE_DEFAULT") && !f.fileName().endsWith(QLatin1String("platform/TrustRoots.cpp"))))
            readers << f.fileName().mid(root.size());
    }
    ASSERT_GT(files, 100) << "the sources were not found under " AX_SOURCE_DIR;
    EXPECT_EQ(readers, QStringList());
}
