#include "network/AxNetworkConnectionSSL.h"

#include "network/AxByteData.h"
#include "network/AxNetworkConnectionSettings.h"

#include "platform/TrustRoots.h"

#include <QPointer>

namespace ax {

AxNetworkConnectionSSL::AxNetworkConnectionSSL() { establishTime_ = 18; }

void AxNetworkConnectionSSL::startConnect(QTcpSocket* socket, const QString& host, quint16 port)
{
    handshakeFailure_.clear();
    AxTlsPipe::Setup setup;
    // The roots read once for the process, in one store shared by every open and reconnect
    // try that trusts the same CA file; a server named by a plain answer is trusted under
    // that file alone.
    setup.store = axp::TrustRoots::store(AxNetworkConnectionSettings::extraRoots(), !deploymentRootsOnly());
    // The peer name checked against the certificate is the host itself.
    setup.peerName = host;
    if (hasIdentity()) {
        setup.localCertificate = Identity;
        setup.privateKey = identityKey_;
        setup.localChain = Trust;
    }
    if (!pipe_.start(setup)) {
        handshakeFailure_ = pipe_.failure();
        failOpen(QAbstractSocket::SslInternalError);
        return;
    }
    connect(socket, &QAbstractSocket::connected, this, [this, socket] {
        if (socket != this->socket())
            return;
        // Each sealed write goes to the kernel at once: without this, a small record sent
        // while an earlier one waits for its acknowledgement is held back (Nagle) until the
        // far end's delayed acknowledgement, tens of milliseconds later.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        sendPending(socket); // the client's hello
    });
    socket->connectToHost(host, port);
}

void AxNetworkConnectionSSL::sendPending(QTcpSocket* socket)
{
    pipe_.sendTo(socket);
}

void AxNetworkConnectionSSL::handshakeFailed(QTcpSocket* socket)
{
    handshakeFailure_ = pipe_.failure();
    sendPending(socket); // the alert that says why
    failOpen(QAbstractSocket::SslHandshakeFailedError);
}

void AxNetworkConnectionSSL::onReadyRead()
{
    QPointer<QTcpSocket> s = socket();
    if (!s)
        return;
    // Read into a buffer kept between reads; the plain bytes are copied once, into the chunk.
    const qint64 available = s->bytesAvailable();
    if (available <= 0)
        return;
    if (sealed_.size() < available)
        sealed_.resize(available);
    const qint64 got = s->read(sealed_.data(), available);
    if (got <= 0)
        return;
    const bool wasOpen = pipe_.state() == AxTlsPipe::State::Open;
    const AxTlsPipe::State st = pipe_.take(sealed_.constData(), got);
    if (st == AxTlsPipe::State::Failed && opening()) {
        handshakeFailed(s);
        return;
    }
    // Handshake records, bytes that waited for a renegotiation, the alert of a failure.
    sendPending(s);
    if (!wasOpen && st == AxTlsPipe::State::Open && opening()) {
        markOpen();
        if (!s || s != socket())
            return;
    }
    QPointer<AxNetworkConnectionSSL> self(this);
    // The records that arrived whole and authenticated are handed on, also when a later
    // one of the same read failed the session or closed it.
    const std::string_view plain = pipe_.plain();
    if (!plain.empty() && open()) {
        AxByteData chunk = AxByteData::initWith(plain.data(),
                                                static_cast<int>(std::min<size_t>(plain.size(), AxByteData::kMaxCapacity)));
        deliver(chunk); // the delegate may end this connection
    }
    // A failed session, or the server's close_notify, ends the link as its closing the
    // stream does.
    if (self && st != AxTlsPipe::State::Open && open() && s && s == socket()) {
        s->abort(); // may already report the loss, through the socket's disconnection
        if (self && open())
            linkLost();
    }
}

qint64 AxNetworkConnectionSSL::writeStream(QTcpSocket* socket, const QByteArray& bytes)
{
    if (!pipe_.seal(bytes.constData(), bytes.size())) {
        pipe_.sendTo(socket); // the alert that says why, when there is one
        loseLinkSoon();
        return -1;
    }
    pipe_.sendTo(socket);
    return bytes.size();
}

} // namespace ax
