#include "peer/hybrid/OpenAccountServer.h"

#include "platform/Timer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace axpeer {

namespace {

// A server's certificate and key, and a connection's TLS started with them.
struct ServerIdentity {
    QSslCertificate cert;
    QSslKey key;

    static ServerIdentity read(const QString& certFile, const QString& keyFile)
    {
        ServerIdentity id;
        QFile c(certFile), k(keyFile);
        if (c.open(QIODevice::ReadOnly))
            id.cert = QSslCertificate(c.readAll(), QSsl::Pem);
        if (k.open(QIODevice::ReadOnly)) {
            const QByteArray pem = k.readAll();
            // The test certificates' keys are EC or RSA.
            id.key = QSslKey(pem, QSsl::Ec, QSsl::Pem);
            if (id.key.isNull())
                id.key = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
        }
        return id;
    }
    void startServer(QSslSocket* s) const
    {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(cert);
        conf.setPrivateKey(key);
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        s->setSslConfiguration(conf);
        s->startServerEncryption();
    }
};

} // namespace

// --- HTTP and HTTPS ---------------------------------------------------------------------

class OpenAccountServer::Http : public QTcpServer {
public:
    Http(OpenAccountServer* owner, bool tls) : owner_(owner), tls_(tls)
    {
        if (tls)
            identity_ = ServerIdentity::read(owner->certs_.serverCertFile, owner->certs_.serverKeyFile);
    }

protected:
    void incomingConnection(qintptr fd) override
    {
        QTcpSocket* s = tls_ ? new QSslSocket(this) : new QTcpSocket(this);
        if (!s->setSocketDescriptor(fd)) {
            delete s;
            return;
        }
        connect(s, &QTcpSocket::readyRead, s, [this, s] { serve(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        if (auto* ssl = qobject_cast<QSslSocket*>(s))
            identity_.startServer(ssl);
    }

private:
    void serve(QTcpSocket* s)
    {
        QByteArray buf = s->property("axbuf").toByteArray() + s->readAll();
        for (;;) {
            const qsizetype head = buf.indexOf("\r\n\r\n");
            if (head < 0)
                break;
            const QList<QByteArray> lines = buf.left(head).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            QByteArray cookie, contentType;
            qint64 length = 0;
            for (int i = 1; i < lines.size(); ++i) {
                const QByteArray l = lines.at(i).trimmed();
                const qsizetype colon = l.indexOf(':');
                if (colon < 0)
                    continue;
                const QByteArray name = l.left(colon).trimmed().toLower(), value = l.mid(colon + 1).trimmed();
                if (name == "cookie")
                    cookie = value;
                else if (name == "content-type")
                    contentType = value;
                else if (name == "content-length")
                    length = value.toLongLong();
            }
            if (length < 0 || length > (64 << 20)) {
                s->abort();
                return;
            }
            if (buf.size() < head + 4 + length)
                break;
            const QByteArray body = buf.mid(head + 4, length);
            buf.remove(0, head + 4 + length);
            QByteArray setCookie;
            axp::Millis delay = 0;
            const auto [type, answer] = owner_->answer(first.value(0), QString::fromLatin1(first.value(1)), cookie, contentType,
                                                       body, &setCookie, &delay);
            const QByteArray status = type.isEmpty() ? "404 Not Found" : "200 OK";
            QByteArray out = "HTTP/1.1 " + status + "\r\nContent-Type: " + (type.isEmpty() ? "text/plain" : type) +
                             "\r\nContent-Length: " + QByteArray::number(answer.size()) + "\r\nCache-Control: no-store\r\n";
            if (!setCookie.isEmpty())
                out += "Set-Cookie: " + setCookie + "\r\n";
            out += "\r\n" + answer;
            if (delay > 0) {
                QPointer<QTcpSocket> socket(s);
                axp::after(delay, s, [socket, out] {
                    if (socket)
                        socket->write(out);
                });
            } else {
                s->write(out);
            }
        }
        s->setProperty("axbuf", buf);
    }

    OpenAccountServer* owner_;
    bool tls_;
    ServerIdentity identity_;
};

// --- video agent -------------------------------------------------------------------------

class OpenAccountServer::Video : public QTcpServer {
public:
    explicit Video(OpenAccountServer* owner)
        : owner_(owner), identity(ServerIdentity::read(owner->certs_.serverCertFile, owner->certs_.serverKeyFile))
    {
    }
    void send(QTcpSocket* s, const QByteArray& line)
    {
        if (s && s->state() == QAbstractSocket::ConnectedState)
            s->write(line + '\n');
    }
    quint16 lastPort = 0;
    ServerIdentity identity;
    bool plain = false;

protected:
    void incomingConnection(qintptr fd) override
    {
        // TLS: what reads as lines is what the session decrypted, once it stands.
        QTcpSocket* s = plain ? new QTcpSocket(this) : new QSslSocket(this);
        if (!s->setSocketDescriptor(fd)) {
            delete s;
            return;
        }
        if (auto* ssl = qobject_cast<QSslSocket*>(s))
            identity.startServer(ssl);
        connect(s, &QTcpSocket::readyRead, s, [this, s] {
            QByteArray buf = s->property("axbuf").toByteArray() + s->readAll();
            qsizetype at;
            while ((at = buf.indexOf('\n')) >= 0) {
                const QByteArray line = buf.left(at);
                buf.remove(0, at + 1);
                owner_->videoLine(s, line);
            }
            s->setProperty("axbuf", buf);
        });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }

private:
    OpenAccountServer* owner_;
};

OpenAccountServer::OpenAccountServer(const TestCerts& certs) : certs_(certs) {}

OpenAccountServer::~OpenAccountServer() = default;

bool OpenAccountServer::start(quint16 httpsPort, quint16 videoPort)
{
    https_ = std::make_unique<Http>(this, true);
    http_ = std::make_unique<Http>(this, false);
    video_ = std::make_unique<Video>(this);
    const bool ok = https_->listen(QHostAddress::LocalHost, httpsPort) && http_->listen(QHostAddress::LocalHost, 0) &&
                    video_->listen(QHostAddress::LocalHost, videoPort);
    if (video_)
        video_->lastPort = video_->serverPort();
    return ok;
}

void OpenAccountServer::setVideoIdentity(const QString& certFile, const QString& keyFile)
{
    if (video_)
        video_->identity = ServerIdentity::read(certFile, keyFile);
}

void OpenAccountServer::setVideoPlain(bool plain)
{
    if (video_)
        video_->plain = plain;
}

void OpenAccountServer::setAgentMode(AgentMode m)
{
    agentMode_ = m;
    if (!video_)
        return;
    if (m == AgentMode::Refuse)
        video_->close();
    else if (!video_->isListening())
        video_->listen(QHostAddress::LocalHost, video_->lastPort);
}

quint16 OpenAccountServer::httpsPort() const { return https_ ? https_->serverPort() : 0; }
quint16 OpenAccountServer::httpPort() const { return http_ ? http_->serverPort() : 0; }
quint16 OpenAccountServer::videoPort() const { return video_ ? video_->lastPort : 0; }
QString OpenAccountServer::baseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(httpsPort()); }

std::pair<QByteArray, QByteArray> OpenAccountServer::answer(const QByteArray& method, const QString& target,
                                                            const QByteArray& cookie, const QByteArray& contentType,
                                                            const QByteArray& body, QByteArray* setCookie,
                                                            axp::Millis* delay)
{
    requests_.append({method, target, cookie});
    const QString path = target.section(QLatin1Char('?'), 0, 0);
    static const QStringList apps{QStringLiteral("/kh/index.html"), QStringLiteral("/xd/index.html"),
                                  QStringLiteral("/gg/index.html"), QStringLiteral("/dx/index.html")};
    if (method == "GET" && apps.contains(path)) {
        if (session_.isEmpty())
            session_ = QStringLiteral("S%1").arg(qHash(QString::number(reinterpret_cast<quintptr>(this))), 0, 16);
        *setCookie = "khsid=" + session_.toLatin1() + "; Path=/";
        return {"text/html; charset=utf-8", openAccountAppPage()};
    }
    if (method == "GET" && path == QLatin1String("/outside.html"))
        return {"text/html; charset=utf-8", openAccountOutsidePage()};
    if (method == "GET" && path == QLatin1String("/framed.html"))
        return {"text/html; charset=utf-8", openAccountFramedPage()};
    if (method == "POST" && path == QLatin1String("/kh/upload")) {
        QByteArray received = receiveUpload(cookie, contentType, body);
        *delay = uploadDelays_.value(uploads_.size() - 1, 0);
        return {"application/json; charset=utf-8", received};
    }
    if (method == "GET" && path.startsWith(QLatin1String("/kh/pic/"))) {
        const int n = path.mid(8).section(QLatin1Char('.'), 0, 0).toInt();
        if (n >= 1 && n <= uploads_.size())
            return {"image/jpeg", uploads_.at(n - 1).file};
        return {};
    }
    if (method == "POST" && path == QLatin1String("/kh/issue"))
        return {"application/json; charset=utf-8", issue(body)};
    if (method == "GET" && path == QLatin1String("/geocoder/v2/")) {
        const QUrlQuery q(QUrl(target).query());
        if (q.queryItemValue(QStringLiteral("ak")).isEmpty())
            return {"application/json", R"({"status":101,"message":"AK参数不存在"})"};
        return {"application/json; charset=utf-8",
                QJsonDocument(QJsonObject{{QStringLiteral("status"), 0},
                                          {QStringLiteral("result"),
                                           QJsonObject{{QStringLiteral("addressComponent"),
                                                        QJsonObject{{QStringLiteral("province"), QStringLiteral("上海市")},
                                                                    {QStringLiteral("city"), QStringLiteral("上海市")}}}}}})
                    .toJson(QJsonDocument::Compact)};
    }
    return {};
}

QByteArray OpenAccountServer::receiveUpload(const QByteArray& cookie, const QByteArray& contentType, const QByteArray& body)
{
    Upload u;
    u.cookieHeader = cookie;
    u.rawBody = body;
    for (const QByteArray& c : cookie.split(';'))
        if (c.trimmed() == "khsid=" + session_.toLatin1())
            u.sessionOk = !session_.isEmpty();
    const qsizetype b = contentType.indexOf("boundary=");
    const QByteArray boundary = b >= 0 ? "--" + contentType.mid(b + 9).trimmed() : QByteArray();
    if (!boundary.isEmpty()) {
        qsizetype at = body.indexOf(boundary);
        while (at >= 0) {
            const qsizetype start = at + boundary.size();
            if (body.mid(start, 2) == "--")
                break;
            const qsizetype next = body.indexOf("\r\n" + boundary, start);
            if (next < 0)
                break;
            QByteArray partText = body.mid(start, next - start);
            if (partText.startsWith("\r\n"))
                partText.remove(0, 2);
            const qsizetype split = partText.indexOf("\r\n\r\n");
            const QByteArray headers = split >= 0 ? partText.left(split) : QByteArray();
            const QByteArray content = split >= 0 ? partText.mid(split + 4) : QByteArray();
            auto attr = [&](const char* name) -> QString {
                const QByteArray key = QByteArray(name) + "=\"";
                const qsizetype i = headers.indexOf(key);
                if (i < 0)
                    return {};
                const qsizetype e = headers.indexOf('"', i + key.size());
                return QString::fromUtf8(headers.mid(i + key.size(), e - i - key.size()));
            };
            const QString fileName = attr("filename");
            if (!fileName.isEmpty()) {
                u.fileField = attr("name");
                u.fileName = fileName;
                const qsizetype t = headers.indexOf("Content-Type:");
                u.fileType = t >= 0 ? headers.mid(t + 13).trimmed() : QByteArray();
                u.file = content;
            } else {
                u.fields.append({attr("name"), QString::fromUtf8(content)});
            }
            at = next + 2;
        }
    }
    uploads_.append(u);
    if (uploadAnswer_ == UploadAnswer::NotJson)
        return "<html>502 Bad Gateway</html>";
    if (uploadAnswer_ == UploadAnswer::NoResMap)
        return R"({"result":"ok"})";
    QJsonObject res{{QStringLiteral("fileType"), QStringLiteral("1")}, {QStringLiteral("errorNo"), u.sessionOk ? 0 : -1}};
    if (!u.sessionOk)
        res.insert(QStringLiteral("errorInfo"), QStringLiteral("会话已失效，请重新登录"));
    QJsonObject o{{QStringLiteral("resMap"), res}};
    if (u.sessionOk)
        o.insert(QStringLiteral("picUrl"), QStringLiteral("/kh/pic/%1.jpg").arg(uploads_.size()));
    for (const auto& [k, v] : u.fields)
        o.insert(k, v);
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray OpenAccountServer::issue(const QByteArray& csrText)
{
    // The container hands the request to the page without line breaks: read its Base64.
    QByteArray b64 = csrText;
    b64.replace("-----BEGIN CERTIFICATE REQUEST-----", "").replace("-----END CERTIFICATE REQUEST-----", "");
    b64 = b64.simplified().replace(' ', "");
    const QByteArray der = QByteArray::fromBase64(b64);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509_REQ* req = d2i_X509_REQ(nullptr, &p, long(der.size()));
    EVP_PKEY* reqKey = req ? X509_REQ_get0_pubkey(req) : nullptr;
    if (!req || !reqKey || X509_REQ_verify(req, reqKey) != 1) {
        X509_REQ_free(req);
        return R"({"error":"bad request"})";
    }
    QFile caFile(certs_.caFile), keyFile(certs_.caKeyFile);
    caFile.open(QIODevice::ReadOnly);
    keyFile.open(QIODevice::ReadOnly);
    const QByteArray caPem = caFile.readAll(), keyPem = keyFile.readAll();
    BIO* cb = BIO_new_mem_buf(caPem.constData(), int(caPem.size()));
    BIO* kb = BIO_new_mem_buf(keyPem.constData(), int(keyPem.size()));
    X509* ca = PEM_read_bio_X509(cb, nullptr, nullptr, nullptr);
    EVP_PKEY* caKey = PEM_read_bio_PrivateKey(kb, nullptr, nullptr, nullptr);
    BIO_free(cb);
    BIO_free(kb);
    const int serial = nextSerial_++;
    X509* cert = X509_new();
    bool ok = ca && caKey && cert && X509_set_version(cert, 2) == 1 &&
              ASN1_INTEGER_set(X509_get_serialNumber(cert), serial) == 1 &&
              X509_set_issuer_name(cert, X509_get_subject_name(ca)) == 1 &&
              X509_set_subject_name(cert, X509_REQ_get_subject_name(req)) == 1 && X509_set_pubkey(cert, reqKey) == 1 &&
              X509_gmtime_adj(X509_getm_notBefore(cert), 0) && X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600) &&
              X509_sign(cert, caKey, EVP_sha256()) > 0;
    QByteArray out;
    if (ok) {
        unsigned char* d = nullptr;
        const int n = i2d_X509(cert, &d);
        const QByteArray certDer(reinterpret_cast<const char*>(d), n);
        OPENSSL_free(d);
        BIO* pem = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(pem, cert);
        char* data = nullptr;
        const long len = BIO_get_mem_data(pem, &data);
        const QString sn = QString::number(serial, 16).toUpper();
        issued_.insert(sn, QByteArray(data, int(len)));
        BIO_free(pem);
        out = QJsonDocument(QJsonObject{{QStringLiteral("serial"), sn}, {QStringLiteral("cert"), QString::fromLatin1(certDer.toBase64())}})
                  .toJson(QJsonDocument::Compact);
    } else {
        out = R"({"error":"issue failed"})";
    }
    X509_free(cert);
    X509_free(ca);
    EVP_PKEY_free(caKey);
    X509_REQ_free(req);
    return out;
}

void OpenAccountServer::videoLine(QTcpSocket* s, const QByteArray& raw)
{
    const QByteArray line = raw.trimmed();
    videoLines_.append(line);
    const QList<QByteArray> w = line.split(' ');
    const QByteArray k = w.value(0);
    QPointer<QTcpSocket> socket(s);
    const QByteArray agent = QByteArray::number(agentId_);
    if (k == "LOGIN") {
        const QByteArray user = QByteArray::fromPercentEncoding(w.value(1));
        const QByteArray id = user.startsWith("user") ? user.mid(4) : QByteArray("0");
        s->setProperty("axuser", id);
        video_->send(s, "LOGIN " + id + (QString::fromUtf8(QByteArray::fromPercentEncoding(w.value(2))) == videoPassword_ ? " 0" : " 100"));
        return;
    }
    if (k == "ENTER") {
        const QByteArray room = w.value(1);
        if (QString::fromUtf8(QByteArray::fromPercentEncoding(w.value(2))) != videoPassword_) {
            video_->send(s, "ROOM " + room + " 100");
            return;
        }
        video_->send(s, "ROOM " + room + " 0");
        video_->send(s, "ONLINE 1 " + room);
        if (agentMode_ == AgentMode::CloseBeforeCall) {
            video_->send(s, "CLOSE 0");
            s->disconnectFromHost();
            return;
        }
        axp::after(agentDelayMs_ / 2, s, [this, socket, agent] { video_->send(socket, "ENTER " + agent); });
        return;
    }
    if (k == "CAMERA" && w.value(1) == agent && w.value(2) == "1") {
        const QByteArray own = s->property("axuser").toByteArray();
        const AgentMode mode = agentMode_;
        axp::after(agentDelayMs_, s, [this, socket, agent, own, mode] {
            switch (mode) {
            case AgentMode::Verify: video_->send(socket, "TEXT " + agent + ' ' + own + " verified"); break;
            case AgentMode::Unverify: video_->send(socket, "TEXT " + agent + ' ' + own + " unverified"); break;
            case AgentMode::Leave: video_->send(socket, "LEAVE " + agent); break;
            case AgentMode::CloseLink:
                video_->send(socket, "CLOSE 0");
                if (socket)
                    socket->disconnectFromHost();
                break;
            case AgentMode::VerifyThenLeave:
                video_->send(socket, "TEXT " + agent + ' ' + own + " verified");
                video_->send(socket, "LEAVE " + agent);
                break;
            case AgentMode::OtherSaysVerified:
                video_->send(socket, "TEXT " + QByteArray::number(agentId_ + 1) + ' ' + own + " verified");
                video_->send(socket, "TEXT " + own + ' ' + own + " verified");
                video_->send(socket, "TEXT " + agent + ' ' + own + " unverified");
                break;
            case AgentMode::Refuse:
            case AgentMode::CloseBeforeCall: break;
            }
        });
    }
}

} // namespace axpeer
