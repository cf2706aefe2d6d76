#include "network/AxNetworkConnectionSocket.h"

#include "network/AxByteData.h"
#include "network/AxCMPPacket.h"
#include "platform/RunLoop.h"

#include <QThread>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <pthread.h>

namespace ax {

namespace {
constexpr axp::Millis kHeartbeatTick = 5000;

// Qt writes sockets with plain write(2): a peer that vanished would raise SIGPIPE,
// which kills the process or, with the crash handler, reads as a crash. The thread
// that owns sockets keeps SIGPIPE blocked, and the signals the writes leave pending
// are taken away after a write that failed and when the link ends.
void shieldSigpipe()
{
    thread_local bool shielded = false;
    if (shielded)
        return;
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    shielded = true;
}

void drainSigpipe()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    const timespec zero{0, 0};
    while (sigtimedwait(&set, nullptr, &zero) > 0) {
    }
}
} // namespace

AxNetworkConnectionSocket::AxNetworkConnectionSocket() = default;

AxNetworkConnectionSocket::~AxNetworkConnectionSocket()
{
    setDelegate(nullptr);
    closeConnection();
}

bool AxNetworkConnectionSocket::initOpenConnection(int type, const QString& host, const QString& port)
{
    closeConnection();
    bool ok = false;
    const int p = port.trimmed().toInt(&ok);
    // Site texts may carry blanks around the host: the host connected to (and, for TLS,
    // the name checked) is without them.
    const QString name = host.trimmed();
    if (name.isEmpty() || !ok || p <= 0 || p > 65535)
        return false;
    shieldSigpipe();
    QTcpSocket* s = createSocket();
    if (!s)
        return false;
    socket_ = s;
    state_ = State::Opening;
    lastOpenError_ = QAbstractSocket::UnknownSocketError;
    ++generation_;
    // The per-channel signal, which the socket also raises while a slot of it runs: a
    // listener that spins the loop inside its answer (a link opening does) must not stop
    // the rest of the link from being read. readyRead is not raised again meanwhile.
    connect(s, &QIODevice::channelReadyRead, this, [this](int) { onReadyRead(); });
    connect(s, &QAbstractSocket::errorOccurred, this, &AxNetworkConnectionSocket::onError);
    connect(s, &QAbstractSocket::disconnected, this, &AxNetworkConnectionSocket::onDisconnected);
    startConnect(s, name, static_cast<quint16>(p));
    // A host given by name is looked up on another thread, and the open's wait on the clock
    // lasts until the address is in (see axp::OffThreadWork).
    if (s->state() == QAbstractSocket::HostLookupState) {
        lookup_ = std::make_unique<axp::OffThreadWork>();
        connect(s, &QAbstractSocket::stateChanged, this, [this, s](QAbstractSocket::SocketState st) {
            if (st != QAbstractSocket::HostLookupState && s == socket_.data())
                lookup_.reset();
        });
    }
    return true;
}

bool AxNetworkConnectionSocket::waitForStatusSigned()
{
    const std::uint64_t gen = generation_;
    axp::RunLoop::spinUntil([this, gen] { return generation_ != gen || state_ != State::Opening; },
                            establishTime_ * 1000);
    // A close or a new open during the spin ends this open as failed.
    return generation_ == gen && state_ == State::Open;
}

bool AxNetworkConnectionSocket::openConnection(int type, const QString& host, const QString& port)
{
    if (!initOpenConnection(type, host, port) || !waitForStatusSigned()) {
        const auto err = lastOpenError_;
        if (state_ == State::Opening || state_ == State::Failed)
            closeConnection(); // a time-out must not leave the attempt running
        lastOpenError_ = err;
        raise(AxNetEventCode::OpenFailed);
        return false;
    }
    raise(AxNetEventCode::Opened);
    return true;
}

bool AxNetworkConnectionSocket::openConnectionWithSimple(int type, const QString& host, const QString& port)
{
    if (!initOpenConnection(type, host, port) || !waitForStatusSigned()) {
        if (state_ == State::Opening || state_ == State::Failed)
            closeConnection();
        return false;
    }
    return true;
}

QTcpSocket* AxNetworkConnectionSocket::createSocket() { return new QTcpSocket(this); }

void AxNetworkConnectionSocket::startConnect(QTcpSocket* socket, const QString& host, quint16 port)
{
    connect(socket, &QAbstractSocket::connected, this, [this, socket] {
        // Each request goes to the kernel as it is written: without this, a small request
        // written while an earlier one waits for its acknowledgement is held back (Nagle)
        // until the far end's delayed acknowledgement, some 40 ms later.
        if (socket == socket_.data())
            socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        markOpen();
    });
    socket->connectToHost(host, port);
}

void AxNetworkConnectionSocket::markOpen()
{
    if (state_ != State::Opening || !socket_)
        return;
    state_ = State::Open;
    writable_ = true;
    flushSendData();
}

void AxNetworkConnectionSocket::closeConnection()
{
    std::lock_guard<std::mutex> lk(closeLock_);
    timer_.invalidate();
    lookup_.reset();
    sendData_.clear();
    writable_ = false;
    if (QTcpSocket* s = socket_.data()) {
        // No signal of this socket reaches us any more, so a close never re-enters.
        QObject::disconnect(s, nullptr, this, nullptr);
        s->abort();
        // Not deleted with this connection either: a listener handed an answer inside the
        // socket's own signal may end the connection, and the socket must outlive it.
        s->setParent(nullptr);
        s->deleteLater();
    }
    socket_.clear();
    state_ = State::Closed;
    ++generation_;
}

void AxNetworkConnectionSocket::send(const std::uint8_t* bytes, int length)
{
    if (!bytes || length <= 0)
        return;
    setLastTime();
    QByteArray copy(reinterpret_cast<const char*>(bytes), length);
    if (QThread::currentThread() != thread()) {
        // Sockets belong to their thread; queued calls keep the order of the sends.
        QMetaObject::invokeMethod(this, [this, copy] { writeOnOwner(copy); }, Qt::QueuedConnection);
        return;
    }
    writeOnOwner(copy);
}

void AxNetworkConnectionSocket::writeOnOwner(const QByteArray& bytes)
{
    sendData_.append(bytes);
    flushSendData();
}

void AxNetworkConnectionSocket::flushSendData()
{
    if (sendData_.isEmpty() || !writable_ || !socket_)
        return;
    QPointer<QTcpSocket> s = socket_;
    const qint64 n = writeStream(s, sendData_);
    if (n > 0)
        sendData_.remove(0, static_cast<qsizetype>(n));
    // Hand the bytes to the kernel now rather than at the next loop turn. A failing
    // write may close this connection from inside the call.
    if (s)
        s->flush();
    // Only a failed write raises SIGPIPE, and Qt closes the socket on one: a write
    // that left the link up has nothing pending to take away (no system call spent).
    if (!s || s->state() != QAbstractSocket::ConnectedState)
        drainSigpipe();
}

void AxNetworkConnectionSocket::onReadyRead()
{
    QTcpSocket* s = socket_.data();
    if (!s)
        return;
    // The bytes go from the socket's buffer straight into the chunk handed on.
    AxByteData chunk = AxByteData::initWithSize(0);
    const qint64 available = s->bytesAvailable();
    if (available > 0 && available <= AxByteData::kMaxCapacity) {
        chunk.setDatalen(static_cast<int>(available));
        const qint64 n = s->read(reinterpret_cast<char*>(chunk.data()), available);
        chunk.setDatalen(n > 0 ? static_cast<int>(n) : 0);
    } else if (available > 0) {
        const QByteArray bytes = s->readAll();
        chunk = AxByteData::initWith(bytes.constData(), static_cast<int>(std::min<qsizetype>(bytes.size(), AxByteData::kMaxCapacity)));
    }
    deliver(chunk);
}

qint64 AxNetworkConnectionSocket::writeStream(QTcpSocket* socket, const QByteArray& bytes)
{
    return socket->write(bytes);
}

void AxNetworkConnectionSocket::deliver(const AxByteData& chunk)
{
    // The delegate may close this connection from inside the call: nothing after it.
    if (DataCallBackDelegate* d = delegate())
        d->onNetRecv(chunk, true);
}

void AxNetworkConnectionSocket::failOpen(QAbstractSocket::SocketError error)
{
    if (state_ != State::Opening)
        return;
    lastOpenError_ = error;
    state_ = State::Failed;
    writable_ = false;
}

void AxNetworkConnectionSocket::onError(QAbstractSocket::SocketError error)
{
    if (state_ == State::Opening) {
        lastOpenError_ = error;
        state_ = State::Failed;
        writable_ = false;
        return;
    }
    if (state_ != State::Open)
        return;
    // The server ending the link (Qt's name for a closed, reset or broken pipe), or a
    // socket an error left unconnected: the link is lost, at once.
    if (error == QAbstractSocket::RemoteHostClosedError || !socket_ ||
        socket_->state() == QAbstractSocket::UnconnectedState) {
        linkLost();
        return;
    }
    switch (error) {
    // Transient: the network, a buffer or a time-out; the link may carry on.
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketResourceError:
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::TemporaryError:
        return;
    case QAbstractSocket::ConnectionRefusedError:
        endLink(AxNetEventCode::OpenFailed);
        return;
    default:
        endLink(AxNetEventCode::StreamError);
        return;
    }
}

void AxNetworkConnectionSocket::endLink(std::int16_t code)
{
    drainSigpipe();
    state_ = State::Failed;
    writable_ = false;
    timer_.invalidate();
    raise(code);
}

void AxNetworkConnectionSocket::onDisconnected()
{
    if (state_ == State::Opening) {
        state_ = State::Failed;
        writable_ = false;
        return;
    }
    if (state_ == State::Open)
        linkLost();
}

void AxNetworkConnectionSocket::linkLost() { endLink(AxNetEventCode::LinkLost); }

void AxNetworkConnectionSocket::loseLinkSoon()
{
    if (state_ != State::Open)
        return;
    writable_ = false;
    const std::uint64_t gen = generation_;
    QMetaObject::invokeMethod(this, [this, gen] {
        if (gen != generation_ || state_ != State::Open)
            return;
        QPointer<AxNetworkConnectionSocket> self(this);
        if (QTcpSocket* s = socket_.data())
            s->abort(); // may already report the loss, through the socket's disconnection
        if (self && state_ == State::Open)
            linkLost();
    }, Qt::QueuedConnection);
}

void AxNetworkConnectionSocket::setLastTime()
{
    lastTime_ = axp::Clock::current().monotonicMs();
}

void AxNetworkConnectionSocket::resetConnOperation() { timeCMMPacketCreate(); }

void AxNetworkConnectionSocket::timeCMMPacketCreate()
{
    if (!enableCMPPacket_)
        return;
    const AxByteData frame = AxCMPPacket().pack();
    cmppkSting_ = QByteArray(reinterpret_cast<const char*>(frame.data()), frame.getDatalen());
    timer_.invalidate();
    timer_.start(kHeartbeatTick, true, [this] { onTimer(); }, this);
    setLastTime();
}

void AxNetworkConnectionSocket::onTimer()
{
    const axp::Millis idle = axp::Clock::current().monotonicMs() - lastTime_.load();
    if (idle > cmpIntervalTime() * 1000 && !cmppkSting_.isEmpty())
        send(reinterpret_cast<const std::uint8_t*>(cmppkSting_.constData()), static_cast<int>(cmppkSting_.size()));
}

} // namespace ax
