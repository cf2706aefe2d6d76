// The TLS link's own session: what it refuses to open (and why, in the socket's error),
// what the peer's end refuses, that each end speaks TLS with Qt's own stack, and frames
// larger than a record or a socket buffer crossing whole.
#include "TransportFixture.h"

#include "network/AxNetworkConnectionSSL.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

using namespace axtest;

namespace {

// What a link tells its manager.
struct LinkDelegate : ax::DataCallBackDelegate {
    void onNetRecv(const ax::AxByteData& chunk, bool) override
    {
        bytes.append(reinterpret_cast<const char*>(chunk.data()), chunk.getDatalen());
    }
    void onNetEvent(std::int16_t code) override { codes.push_back(code); }
    bool heard(int code) const { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
    QByteArray bytes;
    std::vector<int> codes;
};

QByteArray frameOf(int system, int function)
{
    ax::AxNetEvent ev(system, function, nullptr);
    ev.setSenderId(function);
    const ax::AxByteData f = ev.pack();
    return QByteArray(reinterpret_cast<const char*>(f.data()), f.getDatalen());
}

// A server certificate for 127.0.0.1 signed by the test CA whose validity ended yesterday.
bool writeExpiredServerCertificate(const axpeer::TestCerts& certs, const QString& certOut, const QString& keyOut)
{
    auto readPem = [](const QString& path, auto reader) {
        BIO* b = BIO_new_file(path.toLocal8Bit().constData(), "r");
        auto* v = b ? reader(b) : nullptr;
        BIO_free(b);
        return v;
    };
    X509* ca = readPem(certs.caFile, [](BIO* b) { return PEM_read_bio_X509(b, nullptr, nullptr, nullptr); });
    EVP_PKEY* caKey = readPem(certs.caKeyFile, [](BIO* b) { return PEM_read_bio_PrivateKey(b, nullptr, nullptr, nullptr); });
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* c = X509_new();
    bool ok = ca && caKey && key && c;
    if (ok) {
        X509_set_version(c, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(c), 99);
        X509_gmtime_adj(X509_getm_notBefore(c), -2L * 24 * 3600);
        X509_gmtime_adj(X509_getm_notAfter(c), -1L * 24 * 3600);
        X509_set_pubkey(c, key);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(c), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(c, X509_get_subject_name(ca));
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, ca, c, nullptr, nullptr, 0);
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_ext_key_usage, "serverAuth"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            ok = ok && ext && X509_add_ext(c, ext, -1) == 1;
            X509_EXTENSION_free(ext);
        }
        ok = ok && X509_sign(c, caKey, EVP_sha256()) != 0;
        BIO* cb = BIO_new_file(certOut.toLocal8Bit().constData(), "w");
        BIO* kb = BIO_new_file(keyOut.toLocal8Bit().constData(), "w");
        ok = ok && cb && kb && PEM_write_bio_X509(cb, c) == 1 &&
             PEM_write_bio_PrivateKey(kb, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
        BIO_free(cb);
        BIO_free(kb);
    }
    X509_free(c);
    EVP_PKEY_free(key);
    EVP_PKEY_free(caKey);
    X509_free(ca);
    return ok;
}

class TlsLinkTest : public TlsTest {
protected:
    std::unique_ptr<ax::AxNetworkConnectionSSL> newLink(bool withIdentity = true)
    {
        auto link = std::make_unique<ax::AxNetworkConnectionSSL>();
        link->setDelegate(&events);
        if (withIdentity)
            link->setCertificateFilePath(certs().clientP12File, certs().clientPassword);
        return link;
    }
    bool startPeer(const QString& certFile, const QString& keyFile, bool requireClientCert = true,
                   const QString& clientCa = QString())
    {
        axpeer::Peer::Config c;
        c.tcp = false;
        c.tls = true;
        c.certFile = certFile;
        c.keyFile = keyFile;
        c.caFile = clientCa.isEmpty() ? certs().caFile : clientCa;
        c.requireClientCert = requireClientCert;
        return peer.start(c);
    }
    LinkDelegate events;
};

} // namespace

TEST_F(TlsLinkTest, ServerThatCannotBeVerifiedFailsTheHandshakeAndNothingIsSent)
{
    const QString expiredCert = sandbox.root() + QStringLiteral("/expired.pem");
    const QString expiredKey = sandbox.root() + QStringLiteral("/expired.key");
    ASSERT_TRUE(writeExpiredServerCertificate(certs(), expiredCert, expiredKey));
    struct Case {
        const char* what;
        QString cert, key, caSetting, host;
        bool opens;
    };
    const Case cases[] = {
        {"verified (the control)", certs().serverCertFile, certs().serverKeyFile, certs().caFile, "127.0.0.1", true},
        {"chain to a CA not trusted", certs().serverCertFile, certs().serverKeyFile, certs().otherCaFile, "127.0.0.1", false},
        {"no CA file: system roots only", certs().serverCertFile, certs().serverKeyFile, QString(), "127.0.0.1", false},
        {"names another host", certs().wrongHostCertFile, certs().wrongHostKeyFile, certs().caFile, "127.0.0.1", false},
        {"an IP entry, not the DNS name asked", certs().serverCertFile, certs().serverKeyFile, certs().caFile, "localhost", false},
        {"expired", expiredCert, expiredKey, certs().caFile, "127.0.0.1", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        events = LinkDelegate();
        ASSERT_TRUE(startPeer(k.cert, k.key));
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"),
                                                 k.caSetting.isEmpty() ? QVariant() : QVariant(k.caSetting));
        auto link = newLink();
        const int accepted = peer.acceptedConnections();
        const bool opened = link->openConnection(3, k.host, QString::number(peer.tlsPort()));
        EXPECT_EQ(opened, k.opens);
        EXPECT_EQ(peer.acceptedConnections(), accepted + 1); // it reached the handshake
        if (k.opens) {
            EXPECT_TRUE(events.heard(ax::AxNetEventCode::Opened));
            EXPECT_TRUE(link->handshakeFailure().isEmpty());
        } else {
            EXPECT_EQ(link->lastOpenError(), QAbstractSocket::SslHandshakeFailedError);
            EXPECT_FALSE(link->handshakeFailure().isEmpty());
            EXPECT_TRUE(events.heard(ax::AxNetEventCode::OpenFailed));
            EXPECT_FALSE(link->dataSendStatus());
            const QByteArray f = frameOf(104, 203);
            link->send(reinterpret_cast<const std::uint8_t*>(f.constData()), static_cast<int>(f.size()));
            settle();
            EXPECT_TRUE(peer.requests().isEmpty());
        }
        link.reset();
        peer.stop();
        settle();
    }
}

TEST_F(TlsLinkTest, PeerRefusesAClientWithoutACertificateItTrusts)
{
    struct Case {
        const char* what;
        bool withIdentity, requireClientCert;
        QString clientCa;
        bool served;
    };
    const Case cases[] = {
        {"trusted client certificate (the control)", true, true, QString(), true},
        {"no client certificate", false, true, QString(), false},
        {"client certificate of a CA the peer does not trust", true, true, certs().otherCaFile, false},
        {"no client certificate, none asked for", false, false, QString(), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        events = LinkDelegate();
        ASSERT_TRUE(startPeer(certs().serverCertFile, certs().serverKeyFile, k.requireClientCert, k.clientCa));
        axpeer::Answer a;
        a.columns = {QStringLiteral("v")};
        a.rows = {{QStringLiteral("x")}};
        peer.setAnswer(104, 203, a);
        auto link = newLink(k.withIdentity);
        // With TLS 1.3 the client's side completes before the server has looked at its
        // certificate: the refusal then arrives as the link's loss, before any answer.
        const bool opened = link->openConnection(3, QStringLiteral("127.0.0.1"), QString::number(peer.tlsPort()));
        if (opened) {
            const QByteArray f = frameOf(104, 203);
            link->send(reinterpret_cast<const std::uint8_t*>(f.constData()), static_cast<int>(f.size()));
            pump([&] { return !events.bytes.isEmpty() || events.heard(ax::AxNetEventCode::LinkLost); });
        }
        EXPECT_EQ(peer.requests().size(), k.served ? 1 : 0);
        EXPECT_EQ(!events.bytes.isEmpty(), k.served);
        if (!k.served)
            EXPECT_TRUE(!opened || events.heard(ax::AxNetEventCode::LinkLost));
        link.reset();
        peer.stop();
        settle();
    }
}

TEST_F(TlsLinkTest, EachEndSpeaksWithQtsOwnTlsStack)
{
    QList<QSslCertificate> trust;
    QSslKey key;
    QSslCertificate identity;
    QFile p12(certs().clientP12File);
    ASSERT_TRUE(p12.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QSslCertificate::importPkcs12(&p12, &key, &identity, &trust, certs().clientPassword.toUtf8()));
    const QList<QSslCertificate> ca = QSslCertificate::fromPath(certs().caFile);

    // Qt's client, verifying, against the peer's end.
    ASSERT_TRUE(startTlsPeer());
    axpeer::Answer a;
    a.columns = {QStringLiteral("v")};
    a.rows = {{QStringLiteral("from the peer")}};
    peer.setAnswer(104, 203, a);
    QSslSocket client;
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setCaCertificates(ca);
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    conf.setLocalCertificate(identity);
    conf.setPrivateKey(key);
    client.setSslConfiguration(conf);
    client.connectToHostEncrypted(QStringLiteral("127.0.0.1"), peer.tlsPort());
    ASSERT_TRUE(pump([&] { return client.isEncrypted(); }));
    client.write(frameOf(104, 203));
    QByteArray back;
    ASSERT_TRUE(pump([&] {
        back += client.readAll();
        return back.contains("from the peer");
    }));
    ASSERT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(peer.requests().at(0).function, 203);
    client.abort();
    peer.stop();

    // The link against Qt's server, which asks for and verifies the client's certificate.
    class QtServer : public QTcpServer {
    public:
        QSslConfiguration conf;
        QPointer<QSslSocket> side;
        QByteArray heard;

    protected:
        void incomingConnection(qintptr fd) override
        {
            side = new QSslSocket(this);
            side->setSocketDescriptor(fd);
            side->setSslConfiguration(conf);
            QObject::connect(side, &QIODevice::readyRead, side, [this] {
                heard += side->readAll();
                side->write("echo:" + heard);
            });
            side->startServerEncryption();
        }
    } server;
    QFile cf(certs().serverCertFile), kf(certs().serverKeyFile);
    ASSERT_TRUE(cf.open(QIODevice::ReadOnly) && kf.open(QIODevice::ReadOnly));
    server.conf = QSslConfiguration::defaultConfiguration();
    server.conf.setLocalCertificate(QSslCertificate(cf.readAll(), QSsl::Pem));
    server.conf.setPrivateKey(QSslKey(kf.readAll(), QSsl::Ec, QSsl::Pem));
    server.conf.setCaCertificates(ca);
    server.conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    auto link = newLink();
    ASSERT_TRUE(link->openConnection(3, QStringLiteral("127.0.0.1"), QString::number(server.serverPort())));
    ASSERT_TRUE(pump([&] { return server.side && server.side->isEncrypted(); }));
    EXPECT_EQ(server.side->peerCertificate(), identity);
    link->send(reinterpret_cast<const std::uint8_t*>("hello"), 5);
    ASSERT_TRUE(pump([&] { return events.bytes == "echo:hello"; }));
}

TEST_F(TlsLinkTest, FramesLargerThanARecordAndTheSocketBuffersCrossWhole)
{
    ASSERT_TRUE(startTlsPeer());
    mgr->setCertificateFilePath(certs().clientP12File, certs().clientPassword);
    ASSERT_TRUE(connectTls());
    ASSERT_TRUE(pump([&] { return !status.connects.empty(); }));
    // Two frames of 2.5 MB each way (frames stop at 3 MB): many records, and more than
    // loopback takes before the other end reads.
    const int size = 5 << 19;
    QString big;
    big.reserve(size + 16);
    for (int i = 0; big.size() < size; ++i)
        big += QString::number(i) + QLatin1Char(',');
    axpeer::Answer a;
    a.columns = {QStringLiteral("v")};
    a.rows = {{big}};
    peer.setAnswer(103, 300, a);
    RecordingListener l;
    for (int round = 0; round < 2; ++round) {
        auto ev = request(103, 300, 8 + round);
        ev->jolvMessage().setStringTag(QStringLiteral("payload"), big);
        ASSERT_EQ(mgr->postEvent(*ev, &l), 0);
    }
    ASSERT_TRUE(pump([&] { return l.got.size() == 2; }, 20000));
    for (const Got& g : l.got)
        EXPECT_EQ(g.firstValue, big);
    const QList<axpeer::Request> seen = peer.requestsFor(103, 300);
    ASSERT_EQ(seen.size(), 2);
    for (const axpeer::Request& r : seen) {
        const auto it = r.tags.find(QStringLiteral("payload"));
        ASSERT_NE(it, r.tags.end());
        EXPECT_EQ(it->second, big);
    }
}

TEST_F(TlsLinkTest, PeerEndingTheSessionIsOneLossOfTheLink)
{
    for (axpeer::Fault fault : {axpeer::Fault::Close, axpeer::Fault::Reset}) {
        SCOPED_TRACE(static_cast<int>(fault));
        events = LinkDelegate();
        ASSERT_TRUE(startTlsPeer());
        auto link = newLink();
        ASSERT_TRUE(link->openConnection(3, QStringLiteral("127.0.0.1"), QString::number(peer.tlsPort())));
        axpeer::Answer a;
        a.columns = {QStringLiteral("v")};
        a.rows = {{QStringLiteral("x")}};
        peer.setAnswer(104, 203, a);
        peer.injectFault(fault);
        const QByteArray f = frameOf(104, 203);
        link->send(reinterpret_cast<const std::uint8_t*>(f.constData()), static_cast<int>(f.size()));
        ASSERT_TRUE(pump([&] { return events.heard(ax::AxNetEventCode::LinkLost); }, 10000));
        settle();
        EXPECT_EQ(std::count(events.codes.begin(), events.codes.end(), ax::AxNetEventCode::LinkLost), 1);
        EXPECT_FALSE(link->dataSendStatus());
        link.reset();
        peer.stop();
        settle();
    }
}
