#include "network/AxNetworkConnectionSSL.h"

#include "network/AxNetworkConnectionSettings.h"

#include <QSslConfiguration>
#include <QSslSocket>

namespace ax {

AxNetworkConnectionSSL::AxNetworkConnectionSSL() { establishTime_ = 18; }

QTcpSocket* AxNetworkConnectionSSL::createSocket() { return new QSslSocket(this); }

void AxNetworkConnectionSSL::startConnect(QTcpSocket* socket, const QString& host, quint16 port)
{
    auto* ssl = static_cast<QSslSocket*>(socket);
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setProtocol(QSsl::SecureProtocols);
    conf.setCaCertificates(QSslConfiguration::systemCaCertificates() + AxNetworkConnectionSettings::extraRoots());
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (hasIdentity()) {
        conf.setLocalCertificate(Identity);
        conf.setPrivateKey(identityKey_);
        if (!Trust.isEmpty())
            conf.setLocalCertificateChain(QList<QSslCertificate>{Identity} + Trust);
    }
    ssl->setSslConfiguration(conf);
    connect(ssl, &QSslSocket::encrypted, this, &AxNetworkConnectionSSL::markOpen);
    // The peer name checked against the certificate is the host itself.
    ssl->connectToHostEncrypted(host, port);
}

} // namespace ax
