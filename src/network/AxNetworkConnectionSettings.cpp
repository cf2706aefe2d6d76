#include "network/AxNetworkConnectionSettings.h"

#include "config/AxConfigration.h"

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

} // namespace ax::AxNetworkConnectionSettings
