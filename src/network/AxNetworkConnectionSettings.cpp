#include "network/AxNetworkConnectionSettings.h"

#include "config/AxConfigration.h"

#include <QFile>

namespace ax::AxNetworkConnectionSettings {

namespace {
QString text(const char* key)
{
    const QVariant v = AxConfigration::readConfigWithKey(QString::fromLatin1(key));
    return v.isValid() ? v.toString() : QString();
}
} // namespace

QString certPassword() { return text("network_ssl_cert_password"); }
QString certFile() { return text("network_ssl_cert_file"); }
QString caFile() { return text("network_ssl_ca_file"); }

QList<QSslCertificate> extraRoots()
{
    const QString file = caFile();
    if (file.isEmpty())
        return {};
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(f.readAll(), QSsl::Pem) : QList<QSslCertificate>{};
}

} // namespace ax::AxNetworkConnectionSettings
