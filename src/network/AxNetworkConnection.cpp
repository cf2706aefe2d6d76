#include "network/AxNetworkConnection.h"

#include "network/AxNetworkConnectionHttp.h"
#include "network/AxNetworkConnectionSSL.h"
#include "network/AxNetworkConnectionSettings.h"
#include "network/AxNetworkConnectionSocket.h"
#include "platform/Sandbox.h"

#include <QBuffer>
#include <QFile>

namespace ax {

AxNetworkConnection::~AxNetworkConnection() = default;

bool AxNetworkConnection::openConnection(int, const QString&, const QString&) { return false; }
bool AxNetworkConnection::openConnectionAsync(int, const QString&, const QString&) { return false; }
bool AxNetworkConnection::openConnectionWithSimple(int, const QString&, const QString&) { return false; }
void AxNetworkConnection::closeConnection() {}
void AxNetworkConnection::resetConnOperation() {}
bool AxNetworkConnection::dataSendStatus() const { return true; }
void AxNetworkConnection::send(const std::uint8_t*, int) {}

void AxNetworkConnection::raise(std::int16_t code)
{
    if (delegate_)
        delegate_->onNetEvent(code);
}

void AxNetworkConnection::setCertificateFromResource(const QString& name, const QString& type,
                                                     const QString& passWrod)
{
    QString path = AxNetworkConnectionSettings::certFile();
    if (path.isEmpty())
        path = axp::Sandbox::pathForResource(name, type.isEmpty() ? QStringLiteral("p12") : type);
    if (!path.isEmpty())
        setCertificateFilePath(path, passWrod);
}

void AxNetworkConnection::setCertificateFilePath(const QString& path, const QString& passWord)
{
    const QString pass = passWord.isEmpty() ? AxNetworkConnectionSettings::certPassword() : passWord;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = f.readAll();
    identityKey_ = QSslKey();
    Identity = QSslCertificate();
    Trust.clear();
    Certificates.clear();
    QSslKey key;
    QSslCertificate cert;
    QList<QSslCertificate> chain;
    if (extractIdentityAndTrust(bytes, &key, &cert, &chain, pass) != 0)
        return;
    identityKey_ = key;
    Identity = cert;
    Trust = chain;
    Certificates = {cert};
}

int AxNetworkConnection::extractIdentityAndTrust(const QByteArray& p12, QSslKey* outKey,
                                                 QSslCertificate* outIdentity,
                                                 QList<QSslCertificate>* outTrust, const QString& pwd)
{
    QByteArray copy = p12;
    QBuffer buf(&copy);
    if (!buf.open(QIODevice::ReadOnly))
        return -1;
    QSslKey key;
    QSslCertificate cert;
    QList<QSslCertificate> chain;
    if (!QSslCertificate::importPkcs12(&buf, &key, &cert, &chain, pwd.toUtf8()) || cert.isNull() || key.isNull())
        return -1;
    if (outKey)
        *outKey = key;
    if (outIdentity)
        *outIdentity = cert;
    if (outTrust)
        *outTrust = chain;
    return 0;
}

AxNetworkConnectionManager& AxNetworkConnectionManager::connectionManager()
{
    static AxNetworkConnectionManager factory;
    return factory;
}

std::unique_ptr<AxNetworkConnection> AxNetworkConnectionManager::getConnectionWithType(int type) const
{
    std::unique_ptr<AxNetworkConnection> c;
    if (type == 0)
        c = std::make_unique<AxNetworkConnectionSocket>();
    else if (type == 1 || type == 2)
        c = std::make_unique<AxNetworkConnectionHttp>();
    else if (type == 3)
        c = std::make_unique<AxNetworkConnectionSSL>();
    if (c)
        c->setType(type);
    return c;
}

} // namespace ax
