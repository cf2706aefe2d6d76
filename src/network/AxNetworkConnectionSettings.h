#pragma once
// The settings the connections read, in one place.
#include <QList>
#include <QSslCertificate>
#include <QString>

namespace ax::AxNetworkConnectionSettings {

// network_ssl_cert_password: pass phrase of the client PKCS#12 file.
QString certPassword();
// network_ssl_cert_file: a PKCS#12 file used instead of the package's client certificate.
QString certFile();
// network_ssl_ca_file: PEM file of CA certificates trusted besides the system's roots.
QString caFile();
// The certificates of that file (none when it is unset or unreadable).
QList<QSslCertificate> extraRoots();

} // namespace ax::AxNetworkConnectionSettings
