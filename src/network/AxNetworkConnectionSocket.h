#pragma once
// The plain TCP link (type 0) over a QTcpSocket owned by the thread that opens it.
//
// Writes go through Qt's unbounded write buffer, so no unwritten byte is ever lost;
// bytes sent before the link is writable wait in sendData and follow in order. Qt
// writes with plain write(2), so the thread that opens sockets keeps SIGPIPE blocked
// and drains what the writes leave pending: a peer that vanished never raises it.
//
// After the open, the server ending the stream or a failing read raises event 12
// (link lost) at once instead of waiting for the next write. Other errors of an open link:
// a refusal raises 6, a transient one (the network, a buffer, a time-out) nothing, any
// other 5.
#include "network/AxNetworkConnection.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/Timer.h"

#include <QAbstractSocket>
#include <QPointer>
#include <QTcpSocket>
#include <atomic>
#include <memory>
#include <mutex>

namespace ax {

class AxNetworkConnectionSocket : public AxNetworkConnection {
public:
    AxNetworkConnectionSocket();
    ~AxNetworkConnectionSocket() override;

    bool openConnection(int type, const QString& host, const QString& port) override;
    bool openConnectionWithSimple(int type, const QString& host, const QString& port) override;
    void closeConnection() override;
    void resetConnOperation() override;
    bool dataSendStatus() const override { return writable_.load(); }
    void send(const std::uint8_t* bytes, int length) override;

    // Marks now as the last write (monotonic clock).
    void setLastTime();
    // Builds the heartbeat frame and (re)starts the 5-s heartbeat timer.
    void timeCMMPacketCreate();
    // One heartbeat tick: writes the heartbeat after more than cmpIntervalTime seconds
    // without a write.
    void onTimer();

    // Longest wait for the open, in seconds: 12 (18 for TLS).
    std::int64_t establishTime() const { return establishTime_; }
    bool enableCMPPacket() const { return enableCMPPacket_; }
    void setEnableCMPPacket(bool on) { enableCMPPacket_ = on; }
    // The socket error that failed the last open (UnknownSocketError when none).
    QAbstractSocket::SocketError lastOpenError() const { return lastOpenError_; }

protected:
    enum class State { Closed, Opening, Open, Failed };

    // Creates the socket of this kind (plain or TLS), parented to this connection.
    virtual QTcpSocket* createSocket();
    // Starts the connect (and for TLS the handshake) to host:port.
    virtual void startConnect(QTcpSocket* socket, const QString& host, quint16 port);
    // Called when the link is ready for data (plain: connected; TLS: encrypted).
    void markOpen();
    bool initOpenConnection(int type, const QString& host, const QString& port);
    bool waitForStatusSigned();
    // The socket's bytes arrived: the plain link hands them on as they are.
    virtual void onReadyRead();
    // Writes bytes of the stream to the socket; answers how many were taken (-1: none,
    // the link failed).
    virtual qint64 writeStream(QTcpSocket* socket, const QByteArray& bytes);
    // Ends a pending open as failed with `error`.
    void failOpen(QAbstractSocket::SocketError error);
    // Hands a received chunk to the delegate; the delegate may close this connection.
    void deliver(const AxByteData& chunk);
    void linkLost();
    // The open link fails with `code`: it takes no more data and raises the code once.
    void endLink(std::int16_t code);
    // The link failed inside a write, which may run under its manager's lock: it takes no
    // more data from now, and its loss is raised at the next turn of its loop, once.
    void loseLinkSoon();
    QTcpSocket* socket() const { return socket_.data(); }
    bool opening() const { return state_ == State::Opening; }
    bool open() const { return state_ == State::Open; }

    std::int64_t establishTime_ = 12;

private:
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void writeOnOwner(const QByteArray& bytes);
    void flushSendData();

    QPointer<QTcpSocket> socket_;
    State state_ = State::Closed;
    std::uint64_t generation_ = 0; // changes at every open and close
    QAbstractSocket::SocketError lastOpenError_ = QAbstractSocket::UnknownSocketError;
    QByteArray sendData_;           // bytes not yet handed to the socket
    std::atomic<bool> writable_{false};
    std::atomic<axp::Millis> lastTime_{0};
    bool enableCMPPacket_ = true;
    QByteArray cmppkSting_;         // the heartbeat frame
    axp::Timer timer_;              // heartbeat, 5 s
    std::unique_ptr<axp::OffThreadWork> lookup_; // while the host's name is looked up
    std::mutex closeLock_;
};

} // namespace ax
