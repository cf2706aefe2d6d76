#pragma once
// One end of a TLS session over memory: ciphertext read from a socket goes in, plain
// bytes come out, and what the session must send is handed back to be written to the
// same socket. No socket of its own and no event loop: the owner reads and writes its
// plain socket and calls in, so a write costs one system call and nothing is queued.
//
// Verification is the caller's setup: the roots trusted, the name (DNS name or IP
// address) the peer's certificate must carry, whether a peer certificate is required.
// OpenSSL checks all of it by its own rules during every handshake (the chain for the
// peer's purpose at the security level, the name by X509_check_host or the IP form);
// any verification failure fails the handshake; nothing is ever ignored.
//
// A handshake the server starts again (TLS 1.2 renegotiation) is completed: bytes sealed
// meanwhile wait for it and go, in order, once the bytes it needs have come.
#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpSocket>

#include <memory>
#include <string_view>

struct x509_store_st;

namespace ax {

class AxTlsPipe {
public:
    struct Setup {
        bool server = false;
        // Trusted roots the peer's chain must lead to (client: the server's; server: the
        // client's when one is asked for).
        QList<QSslCertificate> roots;
        // A store of trusted roots made once and shared (axp::TrustRoots::store), taken
        // instead of `roots` when set: nothing of it is decoded again for this session.
        std::shared_ptr<x509_store_st> store;
        // Client: the host the link was opened with (blanks around it are no part of it);
        // the server's certificate must name it: an address by an IP entry, a host name
        // (in its A-label form) as X509_check_host says. A host name is also the server
        // name asked for, without a final dot.
        QString peerName;
        // Server: ask for and require a client certificate.
        bool requirePeerCertificate = false;
        // The identity presented, and the chain sent after it.
        QSslCertificate localCertificate;
        QList<QSslCertificate> localChain;
        QSslKey privateKey;
    };
    enum class State { Handshaking, Open, Failed, Closed };

    AxTlsPipe();
    ~AxTlsPipe();
    AxTlsPipe(const AxTlsPipe&) = delete;
    AxTlsPipe& operator=(const AxTlsPipe&) = delete;

    // False when the setup itself fails (a key or certificate OpenSSL does not take).
    bool start(const Setup& setup);
    State state() const { return state_; }
    // The reason of the failure, in OpenSSL's words (empty while none).
    const QString& failure() const { return failure_; }

    // Ciphertext read from the socket: the handshake advances, and the plain bytes it
    // yields are in plain() until the next call. Answers the state afterwards. The plain
    // bytes are those of the records that arrived whole and authenticated, also when a
    // later record of the same bytes failed the session (Failed) or closed it (Closed).
    State take(const char* data, qint64 length);
    std::string_view plain() const { return {plain_.get(), plainLength_}; }
    // Encrypts `length` plain bytes; false when the session cannot send (not open, or
    // failed now). Bytes that must wait for a handshake under way are kept and count as
    // taken.
    bool seal(const char* data, qint64 length);
    // What the session has to send now (handshake records, sealed data, alerts); empties it.
    QByteArray takeOutgoing();
    bool hasOutgoing() const;
    // Writes what the session has to send to `socket` and empties it: straight to the
    // kernel while nothing waits in the socket's buffer (no write notifier switched on
    // and off, no turn of the loop for a write that goes whole); what the kernel does not
    // take, and any failure, goes through the socket, which reports it as it does.
    void sendTo(QTcpSocket* socket);
    // Ends an open session: its close_notify joins what is to be sent.
    void close();

private:
    bool nameThePeer(const QString& peerName);
    void advanceHandshake();
    void readFailed(int result);
    bool sealUnsent();
    void fail();

    struct Impl;
    std::unique_ptr<Impl> d_;
    State state_ = State::Closed;
    QString failure_;
    QByteArray unsent_; // plain bytes that wait for a handshake under way
    std::unique_ptr<char[]> plain_; // kept between reads: no allocation a read
    size_t plainLength_ = 0;
    size_t plainCapacity_ = 0;
};

} // namespace ax
