// The TLS link's own session: what it refuses to open (and why, in the socket's error),
// what the peer's end refuses, that each end speaks TLS with Qt's own stack, frames
// larger than a record or a socket buffer crossing whole, the server's name checked at
// every handshake before the client shows its certificate, a renegotiation that loses
// nothing, records that arrived whole handed on before a broken one ends the link, and
// the server name asked for.
#include "TransportFixture.h"

#include "network/AxNetworkConnectionSSL.h"
#include "network/AxTlsPipe.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <optional>

using namespace axtest;

namespace {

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

// A TLS server the test drives step by step, with OpenSSL over memory beside a plain
// socket: it can hold what the client sends, renegotiate (TLS 1.2) into a certificate of
// its choosing, and seal records one by one to write them as it likes.
class DrivenTlsServer : public QTcpServer {
public:
    struct Options {
        QString certFile, keyFile;
        int maxVersion = 0;  // e.g. TLS1_2_VERSION; 0: OpenSSL's newest
        QString clientCaFile; // when set, a client certificate of this CA is required
    };
    ~DrivenTlsServer() override
    {
        SSL_free(ssl_);
        SSL_CTX_free(ctx_);
    }
    bool start(const Options& o)
    {
        ctx_ = SSL_CTX_new(TLS_server_method());
        if (!ctx_)
            return false;
        if (o.maxVersion)
            SSL_CTX_set_max_proto_version(ctx_, o.maxVersion);
        // A renegotiation is a full handshake: the certificate is sent again.
        SSL_CTX_set_options(ctx_, SSL_OP_NO_SESSION_RESUMPTION_ON_RENEGOTIATION);
        if (SSL_CTX_use_certificate_file(ctx_, QFile::encodeName(o.certFile).constData(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx_, QFile::encodeName(o.keyFile).constData(), SSL_FILETYPE_PEM) != 1)
            return false;
        if (!o.clientCaFile.isEmpty()) {
            if (SSL_CTX_load_verify_locations(ctx_, QFile::encodeName(o.clientCaFile).constData(), nullptr) != 1)
                return false;
            SSL_CTX_set_verify(ctx_, SSL_VERIFY_PEER | SSL_VERIFY_FAIL_IF_NO_PEER_CERT, nullptr);
        }
        SSL_CTX_set_tlsext_servername_callback(ctx_, &DrivenTlsServer::onServerName);
        SSL_CTX_set_tlsext_servername_arg(ctx_, this);
        return listen(QHostAddress::LocalHost);
    }

    QByteArray plain;                      // what the client's records carried
    QByteArray held;                       // what came while held
    bool hold = false;                     // keep what comes, unread, until release()
    bool failed = false;                   // the session failed (an alert went out)
    bool helloSeen = false;                // the client's hello was read
    std::optional<QByteArray> serverName;  // the name the client asked for (SNI)

    bool handshakeDone() const { return ssl_ && SSL_is_init_finished(ssl_); }
    bool sawClientCertificate() const { return ssl_ && SSL_get0_peer_certificate(ssl_) != nullptr; }
    void release()
    {
        hold = false;
        const QByteArray bytes = std::exchange(held, {});
        feed(bytes);
    }
    // Starts a renegotiation (TLS 1.2), presenting `certFile` from now on when given.
    bool renegotiate(const QString& certFile = {}, const QString& keyFile = {})
    {
        if (!ssl_)
            return false;
        if (!certFile.isEmpty() &&
            (SSL_use_certificate_file(ssl_, QFile::encodeName(certFile).constData(), SSL_FILETYPE_PEM) != 1 ||
             SSL_use_PrivateKey_file(ssl_, QFile::encodeName(keyFile).constData(), SSL_FILETYPE_PEM) != 1))
            return false;
        if (SSL_renegotiate(ssl_) != 1)
            return false;
        SSL_do_handshake(ssl_); // the hello request
        write(drain());
        return true;
    }
    // The records of `bytes`, sealed but not written.
    QByteArray seal(const QByteArray& bytes)
    {
        if (!ssl_ || SSL_write(ssl_, bytes.constData(), static_cast<int>(bytes.size())) != bytes.size())
            return {};
        return drain();
    }
    void write(const QByteArray& raw)
    {
        if (side_ && !raw.isEmpty()) {
            side_->write(raw);
            side_->flush();
        }
    }

protected:
    void incomingConnection(qintptr fd) override
    {
        auto* s = new QTcpSocket(this);
        if (side_ || !s->setSocketDescriptor(fd)) {
            delete s;
            return;
        }
        side_ = s;
        ssl_ = SSL_new(ctx_);
        SSL_set_bio(ssl_, BIO_new(BIO_s_mem()), BIO_new(BIO_s_mem()));
        SSL_set_accept_state(ssl_);
        connect(s, &QIODevice::readyRead, this, [this] {
            const QByteArray bytes = side_->readAll();
            if (hold)
                held += bytes;
            else
                feed(bytes);
        });
    }

private:
    void feed(const QByteArray& bytes)
    {
        if (failed || bytes.isEmpty())
            return;
        BIO_write(SSL_get_rbio(ssl_), bytes.constData(), static_cast<int>(bytes.size()));
        char buf[16384];
        for (;;) {
            ERR_clear_error();
            const int n = SSL_read(ssl_, buf, sizeof buf);
            if (n > 0) {
                plain.append(buf, n);
                continue;
            }
            const int e = SSL_get_error(ssl_, n);
            failed = e != SSL_ERROR_WANT_READ && e != SSL_ERROR_WANT_WRITE;
            break;
        }
        helloSeen = true;
        write(drain());
    }
    QByteArray drain()
    {
        BIO* out = SSL_get_wbio(ssl_);
        QByteArray bytes(static_cast<qsizetype>(BIO_ctrl_pending(out)), Qt::Uninitialized);
        const int n = bytes.isEmpty() ? 0 : BIO_read(out, bytes.data(), static_cast<int>(bytes.size()));
        bytes.resize(n > 0 ? n : 0);
        return bytes;
    }
    static int onServerName(SSL* ssl, int*, void* arg)
    {
        if (const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name))
            static_cast<DrivenTlsServer*>(arg)->serverName = QByteArray(name);
        return SSL_TLSEXT_ERR_OK;
    }

    SSL_CTX* ctx_ = nullptr;
    SSL* ssl_ = nullptr;
    QPointer<QTcpSocket> side_;
};

// A record whose authentication fails: its last byte (of the tag) changed.
QByteArray broken(QByteArray record)
{
    if (!record.isEmpty())
        record[record.size() - 1] = static_cast<char>(record.at(record.size() - 1) ^ 0x5a);
    return record;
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
        {"the DNS name asked among its entries", certs().serverCertFile, certs().serverKeyFile, certs().caFile, "localhost", true},
        {"a DNS name and an address of another host", certs().wrongHostCertFile, certs().wrongHostKeyFile, certs().caFile, "localhost", false},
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

TEST_F(TlsLinkTest, TheServerIsNamedBeforeTheClientShowsItsCertificate)
{
    struct Case {
        const char* what;
        int version;
        QString cert, key;
        bool opens;
    };
    const Case cases[] = {
        {"TLS 1.3, the host's certificate (the control)", TLS1_3_VERSION, certs().serverCertFile, certs().serverKeyFile, true},
        {"TLS 1.3, another host's certificate", TLS1_3_VERSION, certs().wrongHostCertFile, certs().wrongHostKeyFile, false},
        {"TLS 1.2, the host's certificate (the control)", TLS1_2_VERSION, certs().serverCertFile, certs().serverKeyFile, true},
        {"TLS 1.2, another host's certificate", TLS1_2_VERSION, certs().wrongHostCertFile, certs().wrongHostKeyFile, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        events = LinkDelegate();
        DrivenTlsServer server;
        ASSERT_TRUE(server.start({k.cert, k.key, k.version, certs().caFile}));
        auto link = newLink();
        EXPECT_EQ(link->openConnection(3, QStringLiteral("127.0.0.1"), QString::number(server.serverPort())), k.opens);
        pump([&] { return server.handshakeDone() || server.failed; });
        // A server that is not the host never sees the client's certificate, nor its Finished.
        EXPECT_EQ(server.sawClientCertificate(), k.opens);
        EXPECT_EQ(server.handshakeDone(), k.opens);
        if (!k.opens) {
            EXPECT_TRUE(link->handshakeFailure().contains(QLatin1String("mismatch")))
                << link->handshakeFailure().toStdString();
        }
        link.reset();
        settle();
    }
}

TEST_F(TlsLinkTest, ARenegotiationDuringAWriteLosesNothingAndNamesTheServerAgain)
{
    struct Case {
        const char* what;
        QString cert, key; // presented by the renegotiation
        bool writes;       // a frame is written while the new handshake waits
        bool keeps;
    };
    const Case cases[] = {
        {"into the same host's certificate, with a write", certs().serverCertFile, certs().serverKeyFile, true, true},
        {"into another host's valid certificate", certs().wrongHostCertFile, certs().wrongHostKeyFile, false, false},
        {"into another host's valid certificate, with a write", certs().wrongHostCertFile, certs().wrongHostKeyFile,
         true, false},
    };
    // One case a call, so that a case that stops leaves the next one to run.
    auto run = [&](const Case& k) {
        SCOPED_TRACE(k.what);
        events = LinkDelegate();
        DrivenTlsServer server;
        ASSERT_TRUE(server.start({certs().serverCertFile, certs().serverKeyFile, TLS1_2_VERSION, {}}));
        auto link = newLink();
        ASSERT_TRUE(link->openConnection(3, QStringLiteral("127.0.0.1"), QString::number(server.serverPort())));
        ASSERT_TRUE(pump([&] { return server.handshakeDone(); }));

        // The server asks for a new handshake; the client's hello for it is held at the
        // server, so a frame written now waits for the handshake's answer.
        server.hold = true;
        ASSERT_TRUE(server.renegotiate(k.cert, k.key));
        ASSERT_TRUE(pump([&] { return !server.held.isEmpty(); }));
        const QByteArray f = frameOf(104, 203);
        if (k.writes)
            link->send(reinterpret_cast<const std::uint8_t*>(f.constData()), static_cast<int>(f.size()));
        settle();
        EXPECT_FALSE(events.heard(ax::AxNetEventCode::LinkLost));
        EXPECT_TRUE(link->dataSendStatus());
        server.release();

        if (k.keeps) {
            ASSERT_TRUE(pump([&] { return server.plain.size() >= f.size(); }));
            EXPECT_EQ(server.plain, f);
            EXPECT_TRUE(server.handshakeDone());
            server.write(server.seal("after the new handshake"));
            ASSERT_TRUE(pump([&] { return events.bytes == "after the new handshake"; }));
            EXPECT_FALSE(events.heard(ax::AxNetEventCode::LinkLost));
        } else {
            // The new certificate does not name the host: the link is lost then and there.
            ASSERT_TRUE(pump([&] { return events.heard(ax::AxNetEventCode::LinkLost); }));
            EXPECT_FALSE(link->dataSendStatus());
            settle();
            EXPECT_TRUE(server.plain.isEmpty());
            EXPECT_FALSE(server.handshakeDone());
        }
        EXPECT_LE(std::count(events.codes.begin(), events.codes.end(), ax::AxNetEventCode::LinkLost), 1);
        link.reset();
        settle();
    };
    for (const Case& k : cases)
        run(k);
}

TEST_F(TlsLinkTest, RecordsThatArrivedWholeAreHandedOnBeforeABrokenOneEndsTheSession)
{
    const QByteArray first = frameOf(104, 203), second = frameOf(104, 204), third = frameOf(104, 205);

    // The server's answers to the link: two whole records and a broken one, in one write.
    {
        DrivenTlsServer server;
        ASSERT_TRUE(server.start({certs().serverCertFile, certs().serverKeyFile, 0, {}}));
        auto link = newLink();
        ASSERT_TRUE(link->openConnection(3, QStringLiteral("127.0.0.1"), QString::number(server.serverPort())));
        ASSERT_TRUE(pump([&] { return server.handshakeDone(); }));
        settle();
        QByteArray records = server.seal(first);
        records += server.seal(second);
        records += broken(server.seal(third));
        server.write(records);
        ASSERT_TRUE(pump([&] { return events.heard(ax::AxNetEventCode::LinkLost); }));
        EXPECT_EQ(events.bytes, first + second);
        const auto lost = std::find(events.codes.begin(), events.codes.end(), ax::AxNetEventCode::LinkLost);
        EXPECT_EQ(events.bytesAtEvent[lost - events.codes.begin()], (first + second).size()); // handed on first
        EXPECT_FALSE(link->dataSendStatus());
    }

    // A client's requests to the peer's port: the same.
    ASSERT_TRUE(startTlsPeer());
    QSslKey key;
    QSslCertificate identity;
    QList<QSslCertificate> chain;
    QFile p12(certs().clientP12File);
    ASSERT_TRUE(p12.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QSslCertificate::importPkcs12(&p12, &key, &identity, &chain, certs().clientPassword.toUtf8()));
    ax::AxTlsPipe client;
    ax::AxTlsPipe::Setup setup;
    setup.roots = QSslCertificate::fromPath(certs().caFile);
    setup.peerName = QStringLiteral("127.0.0.1");
    setup.localCertificate = identity;
    setup.privateKey = key;
    ASSERT_TRUE(client.start(setup));
    QTcpSocket socket;
    QObject::connect(&socket, &QAbstractSocket::connected, [&] { client.sendTo(&socket); });
    QObject::connect(&socket, &QIODevice::readyRead, [&] {
        const QByteArray b = socket.readAll();
        client.take(b.constData(), b.size());
        client.sendTo(&socket);
    });
    socket.connectToHost(QHostAddress::LocalHost, peer.tlsPort());
    ASSERT_TRUE(pump([&] { return client.state() == ax::AxTlsPipe::State::Open; }));
    settle();
    QByteArray records;
    for (const QByteArray& f : {first, second}) {
        ASSERT_TRUE(client.seal(f.constData(), f.size()));
        records += client.takeOutgoing();
    }
    ASSERT_TRUE(client.seal(third.constData(), third.size()));
    socket.write(records + broken(client.takeOutgoing()));
    ASSERT_TRUE(pump([&] { return socket.state() == QAbstractSocket::UnconnectedState; }));
    const QList<axpeer::Request> seen = peer.requests();
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen.at(0).function, 203);
    EXPECT_EQ(seen.at(1).function, 204);
}

TEST_F(TlsLinkTest, TheServerNameAskedForIsTheHostsALabelWithoutItsFinalDot)
{
    struct Case {
        const char* host;
        std::optional<QByteArray> asked; // none: no server name at all
    };
    const Case cases[] = {
        {"localhost", "localhost"},
        {" localhost ", "localhost"},
        {"Trade.Example.", "trade.example"},
        {"bücher.example", "xn--bcher-kva.example"},
        {"127.0.0.1", std::nullopt},
        {"::1", std::nullopt},
    };
    for (const Case& k : cases) {
        const QString host = QString::fromUtf8(k.host);
        SCOPED_TRACE(host.toStdString());
        DrivenTlsServer server;
        ASSERT_TRUE(server.start({certs().serverCertFile, certs().serverKeyFile, 0, {}}));
        ax::AxTlsPipe client;
        ax::AxTlsPipe::Setup setup;
        setup.roots = QSslCertificate::fromPath(certs().caFile);
        setup.peerName = host;
        ASSERT_TRUE(client.start(setup));
        QTcpSocket socket;
        QObject::connect(&socket, &QAbstractSocket::connected, [&] { client.sendTo(&socket); });
        socket.connectToHost(QHostAddress::LocalHost, server.serverPort());
        ASSERT_TRUE(pump([&] { return server.helloSeen; }));
        EXPECT_EQ(server.serverName, k.asked);
    }
}
