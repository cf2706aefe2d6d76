#include "platform/VideoChatService.h"

#include "platform/Timer.h"

#include <QTcpSocket>
#include <QUrl>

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

LineVideoChatService::LineVideoChatService(QObject* parent, QStringList cameras)
    : VideoChatService(parent), connectTimer_(std::make_unique<Timer>()),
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
    buffer_.clear();
}

void LineVideoChatService::connectToServer(const QString& host, int port)
{
    dropSocket();
    socket_ = new QTcpSocket(this);
    QTcpSocket* s = socket_;
    connect(s, &QTcpSocket::connected, this, [this] {
        connectTimer_->invalidate();
        open_ = true;
        emit connected(true);
    });
    connect(s, &QTcpSocket::readyRead, this, [this] { readLines(); });
    connect(s, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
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
    s->connectToHost(host, quint16(port));
}

void LineVideoChatService::readLines()
{
    if (!socket_)
        return;
    buffer_ += socket_->readAll();
    // A server that never ends a line cannot make the buffer grow without bound.
    if (buffer_.size() > (1 << 20) && !buffer_.contains('\n')) {
        dropSocket();
        emit linkClosed(-1);
        return;
    }
    qsizetype at;
    while (socket_ && (at = buffer_.indexOf('\n')) >= 0) {
        const QByteArray line = buffer_.left(at);
        buffer_.remove(0, at + 1);
        const std::optional<VideoLine> v = parseVideoLine(line);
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
