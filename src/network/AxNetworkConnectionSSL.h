#pragma once
// The TLS link (type 3): the socket connection with TLS over its plain socket, opened
// within 18 s.
//
// The server's chain is verified against the system's trusted roots plus the CA
// certificates of the file the setting network_ssl_ca_file names (that file's alone for a
// server named by a plain answer, deploymentRootsOnly), and its name against
// the host the link was opened with (a DNS name or an IP address), by OpenSSL in every
// handshake before the client's identity is shown; there is no per-host exception and
// no error is ever ignored. The imported client identity, when there is one, is
// presented to the server. TLS 1.2 or later, the ciphers of Qt's default configuration.
//
// The session runs over memory (AxTlsPipe) beside the socket: bytes read are opened as
// they come, and a write seals and writes at once, one system call, as the plain link.
// The records that arrived whole are handed on before a failure of the session ends the
// link; a write that waits for a renegotiation goes when it has completed.
#include "network/AxNetworkConnectionSocket.h"
#include "network/AxTlsPipe.h"

namespace ax {

class AxNetworkConnectionSSL final : public AxNetworkConnectionSocket {
public:
    AxNetworkConnectionSSL();
    // Why the last open's handshake failed (empty when it did not).
    const QString& handshakeFailure() const { return handshakeFailure_; }

protected:
    void startConnect(QTcpSocket* socket, const QString& host, quint16 port) override;
    void onReadyRead() override;
    qint64 writeStream(QTcpSocket* socket, const QByteArray& bytes) override;

private:
    void sendPending(QTcpSocket* socket);
    void handshakeFailed(QTcpSocket* socket);

    AxTlsPipe pipe_;
    QByteArray sealed_; // the bytes read, kept between reads
    QString handshakeFailure_;
};

} // namespace ax
