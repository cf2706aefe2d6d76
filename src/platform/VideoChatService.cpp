#include "platform/VideoChatService.h"

#include "platform/Http.h"
#include "platform/Timer.h"
#include "platform/TrustRoots.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

#include <algorithm>

namespace axp {

namespace {
std::optional<int> number(const QByteArray& word)
{
    bool ok = false;
    const int v = word.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}
QByteArray encoded(const QString& text) { return QUrl::toPercentEncoding(text); }
} // namespace

std::optional<VideoLine> parseVideoLine(const QByteArray& raw)
{
    QByteArray line = raw;
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArray> w = line.split(' ');
    if (w.isEmpty())
        return std::nullopt;
    const QByteArray& k = w.at(0);
    VideoLine v;
    auto ints = [&](int n) -> bool {
        if (w.size() != n + 1)
            return false;
        std::optional<int> a = number(w.at(1));
        std::optional<int> b = n > 1 ? number(w.at(2)) : std::optional<int>(0);
        if (!a || !b)
            return false;
        v.a = *a;
        v.b = *b;
        return true;
    };
    if (k == "LOGIN" || k == "ROOM" || k == "ONLINE") {
        v.kind = k == "LOGIN" ? VideoLine::Kind::Login : k == "ROOM" ? VideoLine::Kind::Room : VideoLine::Kind::Online;
        return ints(2) ? std::optional<VideoLine>(v) : std::nullopt;
    }
    if (k == "ENTER" || k == "LEAVE" || k == "CLOSE") {
        v.kind = k == "ENTER" ? VideoLine::Kind::Enter : k == "LEAVE" ? VideoLine::Kind::Leave : VideoLine::Kind::Close;
        return ints(1) ? std::optional<VideoLine>(v) : std::nullopt;
    }
    if (k == "TEXT" && w.size() == 4) {
        std::optional<int> a = number(w.at(1)), b = number(w.at(2));
        if (!a || !b)
            return std::nullopt;
        v.kind = VideoLine::Kind::Text;
        v.a = *a;
        v.b = *b;
        v.text = QString::fromUtf8(QByteArray::fromPercentEncoding(w.at(3)));
        return v;
    }
    if (k == "BUFFER" && w.size() == 3) {
        std::optional<int> a = number(w.at(1));
        auto data = QByteArray::fromBase64Encoding(w.at(2), QByteArray::AbortOnBase64DecodingErrors);
        if (!a || !data)
            return std::nullopt;
        v.kind = VideoLine::Kind::Buffer;
        v.a = *a;
        v.data = data.decoded;
        return v;
    }
    return std::nullopt;
}

bool VideoLineReader::append(const QByteArray& bytes)
{
    if (failed_)
        return false;
    // What was handed out goes once it is the larger part, so each byte moves about once.
    if (at_ == buffer_.size()) {
        buffer_.clear();
        lastFeed_ = -1;
        at_ = 0;
    } else if (at_ >= 4096 && at_ * 2 >= buffer_.size()) {
        buffer_.remove(0, at_);
        lastFeed_ = lastFeed_ >= at_ ? lastFeed_ - at_ : -1;
        at_ = 0;
    }
    const qsizetype feed = bytes.lastIndexOf('\n');
    if (feed >= 0)
        lastFeed_ = buffer_.size() + feed;
    buffer_ += bytes;
    const qsizetype open = buffer_.size() - std::max(at_, lastFeed_ + 1);
    if (open > kMaxLine) {
        clear();
        failed_ = true;
        return false;
    }
    return true;
}

std::optional<QByteArray> VideoLineReader::next()
{
    if (lastFeed_ < at_)
        return std::nullopt;
    const qsizetype end = buffer_.indexOf('\n', at_);
    QByteArray line = buffer_.mid(at_, end - at_);
    at_ = end + 1;
    return line;
}

void VideoLineReader::clear()
{
    buffer_.clear();
    at_ = 0;
    lastFeed_ = -1;
    failed_ = false;
}

LineVideoChatService::LineVideoChatService(QObject* parent, QStringList cameras, QList<QSslCertificate> extraRoots)
    : VideoChatService(parent), extraRoots_(std::move(extraRoots)), connectTimer_(std::make_unique<Timer>()),
      cameras_(cameras.isEmpty() ? QStringList{QStringLiteral("前置摄像头"), QStringLiteral("后置摄像头")} : std::move(cameras))
{
}

LineVideoChatService::~LineVideoChatService() { dropSocket(); }

void LineVideoChatService::dropSocket()
{
    connectTimer_->invalidate();
    open_ = false;
    if (!socket_)
        return;
    socket_->disconnect(this);
    socket_->abort();
    socket_->deleteLater();
    socket_ = nullptr;
    reader_.clear();
}

bool LineVideoChatService::serverTrusted() const
{
    return socket_ && Http::chainTrusted(socket_->peerCertificateChain(), TrustRoots::system() + extraRoots_, host_);
}

void LineVideoChatService::connectToServer(const QString& host, int port)
{
    dropSocket();
    socket_ = new QSslSocket(this);
    host_ = host.trimmed();
    QSslSocket* s = socket_;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setProtocol(QSsl::TlsV1_2OrLater);
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Qt's own verification is given no root, so it finds fault with every server and stops
    // each handshake at sslErrors, where OpenSSL's verification decides.
    tls.setCaCertificates({});
    s->setSslConfiguration(tls);
    connect(s, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        if (serverTrusted())
            socket_->ignoreSslErrors(errors);
    });
    connect(s, &QSslSocket::encrypted, this, [this] {
        // Should a session ever be made without that verification, it ends here, unused.
        if (!serverTrusted()) {
            dropSocket();
            emit connected(false);
            return;
        }
        connectTimer_->invalidate();
        open_ = true;
        emit connected(true);
        // Lines the server wrote before it heard anything.
        if (socket_ && socket_->bytesAvailable() > 0)
            readLines();
    });
    connect(s, &QSslSocket::readyRead, this, [this] { readLines(); });
    connect(s, &QSslSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        const bool wasOpen = open_;
        dropSocket();
        if (wasOpen)
            emit linkClosed(-1);
        else
            emit connected(false);
    });
    connectTimer_->start(kConnectTimeoutMs, false, [this] {
        dropSocket();
        emit connected(false);
    }, this);
    if (port <= 0 || port > 65535 || host.isEmpty()) {
        // Reported as a failed connection, after this call.
        postToMain([this] {
            dropSocket();
            emit connected(false);
        }, this);
        return;
    }
    s->connectToHostEncrypted(host_, quint16(port));
}

void LineVideoChatService::readLines()
{
    // Nothing is read of a server not yet judged.
    if (!socket_ || !open_)
        return;
    if (!reader_.append(socket_->readAll())) {
        dropSocket();
        emit linkClosed(-1);
        return;
    }
    while (socket_) {
        const std::optional<QByteArray> line = reader_.next();
        if (!line)
            break;
        const std::optional<VideoLine> v = parseVideoLine(*line);
        if (!v)
            continue;
        switch (v->kind) {
        case VideoLine::Kind::Login: emit loggedIn(v->a, v->b); break;
        case VideoLine::Kind::Room: emit enteredRoom(v->a, v->b); break;
        case VideoLine::Kind::Online: emit onlineUsers(v->a, v->b); break;
        case VideoLine::Kind::Enter: emit userEnteredRoom(v->a); break;
        case VideoLine::Kind::Leave: emit userLeftRoom(v->a); break;
        case VideoLine::Kind::Text: emit textMessage(v->a, v->b, false, v->text); break;
        case VideoLine::Kind::Buffer: emit transBuffer(v->a, v->data); break;
        case VideoLine::Kind::Close:
            dropSocket();
            emit linkClosed(v->a);
            return;
        }
    }
}

void LineVideoChatService::sendLine(const QByteArray& line)
{
    if (socket_ && open_)
        socket_->write(line + '\n');
}

void LineVideoChatService::login(const QString& user, const QString& password)
{
    sendLine("LOGIN " + encoded(user) + ' ' + encoded(password));
}
void LineVideoChatService::enterRoom(int room, const QString& password)
{
    sendLine("ENTER " + QByteArray::number(room) + ' ' + encoded(password));
}
void LineVideoChatService::leaveRoom(int room) { sendLine("LEAVE " + QByteArray::number(room)); }
void LineVideoChatService::userSpeakControl(int userId, bool on)
{
    sendLine("SPEAK " + QByteArray::number(userId) + (on ? " 1" : " 0"));
}
void LineVideoChatService::userCameraControl(int userId, bool on)
{
    sendLine("CAMERA " + QByteArray::number(userId) + (on ? " 1" : " 0"));
}
void LineVideoChatService::sendTextMessage(int userId, bool, const QString& text)
{
    sendLine("TEXT " + QByteArray::number(userId) + ' ' + encoded(text));
}
void LineVideoChatService::userInfoControl(int userId, int type, int parameter)
{
    sendLine("INFO " + QByteArray::number(userId) + ' ' + QByteArray::number(type) + ' ' + QByteArray::number(parameter));
}
void LineVideoChatService::logout()
{
    sendLine("LOGOUT");
    if (socket_)
        socket_->flush();
}
void LineVideoChatService::release()
{
    if (socket_)
        socket_->flush();
    dropSocket();
    options_.clear();
}

} // namespace axp
