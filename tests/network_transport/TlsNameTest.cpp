// Which servers the TLS link takes by name: certificates made with the openssl command,
// served by openssl s_server, and for each host the verdict of OpenSSL's own client
// (s_client -verify_return_error with -verify_hostname or -verify_ip) beside the link's
// session (any host name, on a socket to the server) and the link itself (for the hosts
// that reach the server). Every verdict must be the same.
#include "TransportFixture.h"

#include "network/AxNetworkConnectionSSL.h"
#include "network/AxTlsPipe.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>

using namespace axtest;

namespace {

QString opensslProgram() { return QStandardPaths::findExecutable(QStringLiteral("openssl")); }

// Runs the openssl command in `dir`; answers its exit code (-1 when it did not finish).
int openssl(const QStringList& args, const QString& dir)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(opensslProgram(), args);
    p.closeWriteChannel();
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return -1;
    }
    return p.exitCode();
}

// A server certificate ("<base>.pem", key "<base>.key") for the common name `cn`, with the
// subjectAltName `san` when there is one, issued by the CA "ca.pem" of `dir`.
bool makeServerCertificate(const QString& dir, const QString& base, const char* cn, const char* san)
{
    QFile ext(dir + QLatin1Char('/') + base + QStringLiteral(".ext"));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write("basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n");
    if (san)
        ext.write(QByteArray("subjectAltName=") + san + '\n');
    ext.close();
    return openssl({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), base + QStringLiteral(".key"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=") + QLatin1String(cn), QStringLiteral("-out"), base + QStringLiteral(".csr")},
                   dir) == 0 &&
           openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), base + QStringLiteral(".csr"),
                    QStringLiteral("-CA"), QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-extfile"), base + QStringLiteral(".ext"), QStringLiteral("-out"),
                    base + QStringLiteral(".pem")},
                   dir) == 0;
}

// openssl s_server on an ephemeral loopback port, one certificate, asking none of the client.
class OpensslServer {
public:
    ~OpensslServer()
    {
        process_.kill();
        process_.waitForFinished();
    }
    bool start(const QString& dir, const QString& base)
    {
        process_.setWorkingDirectory(dir);
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(opensslProgram(), {QStringLiteral("s_server"), QStringLiteral("-accept"), QStringLiteral("127.0.0.1:0"),
                                          QStringLiteral("-cert"), base + QStringLiteral(".pem"), QStringLiteral("-key"),
                                          base + QStringLiteral(".key")});
        QByteArray said;
        while (process_.waitForReadyRead(10000)) {
            said += process_.readAll();
            const qsizetype at = said.indexOf("ACCEPT 127.0.0.1:");
            const qsizetype end = at < 0 ? -1 : said.indexOf('\n', at);
            if (end > 0) {
                port_ = said.mid(at + 17, end - at - 17).trimmed().toUShort();
                return port_ != 0;
            }
        }
        return false;
    }
    quint16 port() const { return port_; }

private:
    QProcess process_;
    quint16 port_ = 0;
};

// The link's session alone against the server, checking `host` whatever address it has.
bool sessionOpens(const QString& host, quint16 port, const QString& caFile)
{
    ax::AxTlsPipe session;
    ax::AxTlsPipe::Setup setup;
    setup.roots = QSslCertificate::fromPath(caFile);
    setup.peerName = host;
    if (!session.start(setup))
        return false;
    QTcpSocket socket;
    QObject::connect(&socket, &QAbstractSocket::connected, [&] { session.sendTo(&socket); });
    QObject::connect(&socket, &QIODevice::readyRead, [&] {
        const QByteArray b = socket.readAll();
        session.take(b.constData(), b.size());
        session.sendTo(&socket);
    });
    socket.connectToHost(QHostAddress::LocalHost, port);
    pump([&] {
        return session.state() != ax::AxTlsPipe::State::Handshaking || socket.state() == QAbstractSocket::UnconnectedState;
    }, 10000);
    const bool open = session.state() == ax::AxTlsPipe::State::Open;
    socket.abort();
    return open;
}

class TlsNameTest : public TlsTest {};

} // namespace

TEST_F(TlsNameTest, TheLinkTakesTheServersOpenSslsOwnClientTakes)
{
    if (opensslProgram().isEmpty())
        GTEST_SKIP() << "no openssl command on this machine: the names are not compared with OpenSSL's own client";
    // The servers are other processes, which answer in real time: on the virtual clock a
    // link's wait for its handshake would jump to its end whenever the loop found nothing to
    // do for a moment, and a slow machine would turn a late answer into a refusal.
    struct RealClock {
        explicit RealClock(axp::VirtualClock& test) : test(test) { axp::Clock::install(nullptr); }
        ~RealClock() { axp::Clock::install(&test); }
        axp::VirtualClock& test;
    } realClock(vclock.clock);
    const QString dir = sandbox.root() + QStringLiteral("/names");
    ASSERT_TRUE(QDir().mkpath(dir));
    ASSERT_EQ(openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=Names Test CA"), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                       QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign"),
                       QStringLiteral("-out"), QStringLiteral("ca.pem")},
                      dir),
              0);
    const QString caFile = dir + QStringLiteral("/ca.pem");
    ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), caFile);

    // A host as the site gives it, and the reference OpenSSL's client checks for it.
    struct Host {
        const char* text;
        const char* check; // "-verify_ip" or "-verify_hostname"
        const char* name;
    };
    struct Certificate {
        const char* what;
        const char* cn;
        const char* san; // none: no subjectAltName at all
        std::vector<Host> hosts;
    };
    const char* ip = "-verify_ip";
    const char* dns = "-verify_hostname";
    const Certificate table[] = {
        {"an address and a DNS name", "127.0.0.1", "IP:127.0.0.1,DNS:localhost",
         {{"127.0.0.1", ip, "127.0.0.1"}, {" 127.0.0.1 ", ip, "127.0.0.1"}, {"localhost", dns, "localhost"},
          {"localhost ", dns, "localhost"}, {"LOCALHOST", dns, "LOCALHOST"}, {"localhost.", dns, "localhost."},
          {"::1", ip, "::1"}}},
        {"the address as a DNS entry", "x", "DNS:127.0.0.1", {{"127.0.0.1", ip, "127.0.0.1"}}},
        {"the address as the common name only", "127.0.0.1", nullptr, {{"127.0.0.1", ip, "127.0.0.1"}}},
        {"the address as the common name, other DNS entries", "127.0.0.1", "DNS:other.example",
         {{"127.0.0.1", ip, "127.0.0.1"}}},
        {"the host as the common name, other DNS entries", "localhost", "DNS:other.example",
         {{"localhost", dns, "localhost"}, {"other.example", dns, "other.example"}}},
        {"the host as the common name only", "localhost", nullptr,
         {{"localhost", dns, "localhost"}, {"127.0.0.1", ip, "127.0.0.1"}}},
        {"the host as the common name beside an address entry", "localhost", "IP:127.0.0.1",
         {{"localhost", dns, "localhost"}, {"127.0.0.1", ip, "127.0.0.1"}}},
        {"a DNS entry that is no host name", "x", "DNS:a..b", {{"localhost ", dns, "localhost"}}},
        {"a wildcard", "x", "DNS:*.a.example",
         {{"www.a.example", dns, "www.a.example"}, {"WWW.A.Example", dns, "WWW.A.Example"},
          {"a.example", dns, "a.example"}, {"x.www.a.example", dns, "x.www.a.example"}}},
        {"a wildcard ending a label", "x", "DNS:x*.a.example",
         {{"xyz.a.example", dns, "xyz.a.example"}, {"xn--bcher-kva.a.example", dns, "xn--bcher-kva.a.example"}}},
        {"a wildcard over a top-level domain", "x", "DNS:*.example", {{"a.example", dns, "a.example"}}},
        {"an internationalized name", "x", "DNS:xn--bcher-kva.example",
         {{"bücher.example", dns, "xn--bcher-kva.example"}, {"xn--bcher-kva.example", dns, "xn--bcher-kva.example"}}},
        {"an IPv6 address", "x", "IP:::1", {{"::1", ip, "::1"}, {"127.0.0.1", ip, "127.0.0.1"}}},
        {"another host", "wrong-host.invalid", "DNS:wrong-host.invalid,IP:127.0.0.2",
         {{"127.0.0.1", ip, "127.0.0.1"}, {"localhost", dns, "localhost"}}},
    };
    int accepted = 0, refused = 0;
    for (std::size_t i = 0; i < std::size(table); ++i) {
        const Certificate& c = table[i];
        SCOPED_TRACE(c.what);
        const QString base = QStringLiteral("server%1").arg(i);
        ASSERT_TRUE(makeServerCertificate(dir, base, c.cn, c.san));
        OpensslServer server;
        ASSERT_TRUE(server.start(dir, base));
        for (const Host& h : c.hosts) {
            const QString text = QString::fromUtf8(h.text);
            SCOPED_TRACE("host \"" + text.toStdString() + "\"");
            const int verdict = openssl({QStringLiteral("s_client"), QStringLiteral("-connect"),
                                         QStringLiteral("127.0.0.1:%1").arg(server.port()), QStringLiteral("-CAfile"),
                                         QStringLiteral("ca.pem"), QStringLiteral("-verify_return_error"),
                                         QLatin1String(h.check), QString::fromUtf8(h.name)},
                                        dir);
            ASSERT_GE(verdict, 0);
            const bool takes = verdict == 0;
            ++(takes ? accepted : refused);
            EXPECT_EQ(sessionOpens(text, server.port(), caFile), takes);
            // The link itself, for the hosts that reach the server.
            const QString reach = text.trimmed();
            if (reach == QLatin1String("127.0.0.1") || reach == QLatin1String("localhost")) {
                LinkDelegate heard;
                ax::AxNetworkConnectionSSL link;
                link.setDelegate(&heard);
                link.setCertificateFilePath(certs().clientP12File, certs().clientPassword);
                EXPECT_EQ(link.openConnection(3, text, QString::number(server.port())), takes)
                    << link.handshakeFailure().toStdString();
                link.closeConnection();
            }
        }
    }
    // Both verdicts were seen: the table is no run of refusals by a server nobody trusts.
    EXPECT_GT(accepted, 5);
    EXPECT_GT(refused, 5);
}
