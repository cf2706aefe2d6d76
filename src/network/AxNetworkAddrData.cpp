#include "network/AxNetworkAddrData.h"

#include <QStringList>

namespace ax {

AxNetworkAddrData AxNetworkAddrData::initWithString(const QString& text)
{
    AxNetworkAddrData entry;
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() >= 2) {
        entry.addressIp_ = parts.at(0);
        entry.addressPort_ = parts.at(1);
    }
    entry.addressName_ = parts.size() >= 3 ? parts.at(2) : QStringLiteral("--");
    return entry;
}

} // namespace ax
