// axp::Http judges a server's host name as OpenSSL's own client does (and as the TLS links
// do): against `openssl s_server` with a CA and server certificates made here by the
// `openssl` command. A DNS entry that spells an address names no address, and a common name
// counts for nothing beside DNS entries: both are refused, though another rule of host
// names would take them.
#include "platform/Http.h"
#include "platform/RunLoop.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace {

class HttpHostName : public ::testing::Test {
protected:
    void SetUp() override
    {
        openssl_ = QStandardPaths::findExecutable(QStringLiteral("openssl"));
        if (openssl_.isEmpty())
            GTEST_SKIP() << "no openssl command on this machine: the host names are not tried against its server";
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                         QStringLiteral("-nodes"), QStringLiteral("-keyout"), path("ca.key"), QStringLiteral("-out"), path("ca.pem"),
                         QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=Host Name Test CA"),
                         QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                         QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}));
        ca_ = QSslCertificate::fromPath(path("ca.pem"));
        ASSERT_EQ(ca_.size(), 1);
    }
    void TearDown() override
    {
        if (server_) {
            server_->kill();
            server_->waitForFinished();
        }
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    bool run(const QStringList& args)
    {
        QProcess p;
        p.start(openssl_, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0) {
            ADD_FAILURE() << "openssl " << qPrintable(args.join(QLatin1Char(' '))) << ": " << p.readAllStandardError().constData();
            return false;
        }
        return true;
    }

    // A server certificate of the test CA with subject `cn` and the alternative names `san`.
    bool issue(const QString& name, const QString& cn, const QString& san)
    {
        QFile ext(dir_.filePath(name + QStringLiteral(".ext")));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write(("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                   "extendedKeyUsage=serverAuth\nsubjectAltName=" + san + "\n")
                      .toLatin1());
        ext.close();
        const QString key = dir_.filePath(name + QStringLiteral(".key")), csr = dir_.filePath(name + QStringLiteral(".csr"));
        return run({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), key, QStringLiteral("-out"), csr, QStringLiteral("-subj"), QStringLiteral("/CN=") + cn}) &&
               run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"), path("ca.pem"),
                    QStringLiteral("-CAkey"), path("ca.key"), QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                    QStringLiteral("2"), QStringLiteral("-sha256"), QStringLiteral("-extfile"), ext.fileName(), QStringLiteral("-out"),
                    dir_.filePath(name + QStringLiteral(".pem"))});
    }

    // `openssl s_server` with that certificate on a port of the loopback; its port.
    std::optional<int> serve(const QString& name)
    {
        if (server_) {
            server_->kill();
            server_->waitForFinished();
        }
        // It answers "/ok" with the file of that name, a whole response that ends the body.
        QFile ok(dir_.filePath(QStringLiteral("ok")));
        if (!ok.open(QIODevice::WriteOnly))
            return std::nullopt;
        ok.write("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
        ok.close();
        server_ = std::make_unique<QProcess>();
        server_->setProcessChannelMode(QProcess::MergedChannels);
        server_->setWorkingDirectory(dir_.path());
        server_->start(openssl_, {QStringLiteral("s_server"), QStringLiteral("-accept"), QStringLiteral("127.0.0.1:0"),
                                  QStringLiteral("-cert"), dir_.filePath(name + QStringLiteral(".pem")), QStringLiteral("-key"),
                                  dir_.filePath(name + QStringLiteral(".key")), QStringLiteral("-HTTP")});
        static const QRegularExpression accept(QStringLiteral("ACCEPT 127\\.0\\.0\\.1:(\\d+)"));
        QByteArray said;
        while (server_->waitForReadyRead(30000)) {
            said += server_->readAll();
            if (const auto m = accept.match(QString::fromLatin1(said)); m.hasMatch())
                return m.captured(1).toInt();
        }
        ADD_FAILURE() << "openssl s_server did not start: " << said.constData();
        return std::nullopt;
    }

    axp::HttpResponse get(const QString& url)
    {
        std::optional<axp::HttpResponse> got;
        axp::Http::get(QUrl(url), [&](const axp::HttpResponse& r) { got = r; }, nullptr, 20000, ca_);
        EXPECT_TRUE(axp::RunLoop::spinUntil([&] { return got.has_value(); }, 30000));
        return got.value_or(axp::HttpResponse());
    }

    QString openssl_;
    QTemporaryDir dir_;
    QList<QSslCertificate> ca_;
    std::unique_ptr<QProcess> server_;
};

TEST_F(HttpHostName, TheServerIsNamedAsOpenSslNamesIt)
{
    struct Case {
        const char* cert;
        const char* cn;
        const char* san;
        const char* host;
        bool taken;
    } cases[] = {
        {"ip", "127.0.0.1", "IP:127.0.0.1", "127.0.0.1", true},
        {"dns", "loopback", "DNS:localhost", "localhost", true},
        // an address spelled as a DNS entry names no address
        {"ipAsDns", "127.0.0.1", "DNS:127.0.0.1", "127.0.0.1", false},
        // the common name beside DNS entries names nothing
        {"cnBeside", "localhost", "DNS:other.example", "localhost", false},
        {"other", "other.example", "DNS:other.example,IP:10.9.9.9", "127.0.0.1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cert);
        const QString name = QString::fromLatin1(c.cert);
        ASSERT_TRUE(issue(name, QString::fromLatin1(c.cn), QString::fromLatin1(c.san)));
        const std::optional<int> port = serve(name);
        ASSERT_TRUE(port);
        const axp::HttpResponse r = get(QStringLiteral("https://%1:%2/ok").arg(QLatin1String(c.host)).arg(*port));
        if (c.taken) {
            EXPECT_TRUE(r.ok) << qPrintable(r.error);
            EXPECT_EQ(r.status, 200);
            EXPECT_EQ(r.body, QByteArray("ok"));
        } else {
            EXPECT_FALSE(r.ok) << "status " << r.status;
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(r.body.isEmpty());
        }
        // And the rule is OpenSSL's own: the same as the chain check says.
        const QList<QSslCertificate> leaf = QSslCertificate::fromPath(dir_.filePath(name + QStringLiteral(".pem")));
        EXPECT_EQ(axp::Http::chainTrusted(leaf, ca_, QString::fromLatin1(c.host)), c.taken);
    }
}

} // namespace
