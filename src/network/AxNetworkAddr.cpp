#include "network/AxNetworkAddr.h"

#include <QStringList>

namespace ax {

AxNetworkAddr AxNetworkAddr::initWithString(const QString& text)
{
    AxNetworkAddr a;
    if (text.isNull())
        return a;
    const QStringList p = text.split(QLatin1Char(':'));
    switch (p.size()) {
    case 6:
        a.addr = p[0];
        a.httpPort = p[1];
        a.socketPort = p[2];
        a.httpsPort = p[3];
        a.sslPort = p[4];
        a.serverName = p[5];
        break;
    case 13:
        a.addr = p.mid(0, 8).join(QLatin1Char(':'));
        a.httpPort = p[8];
        a.socketPort = p[9];
        a.httpsPort = p[10];
        a.sslPort = p[11];
        a.serverName = p[12];
        break;
    case 5:
        a.addr = p[0];
        a.httpPort = p[1];
        a.socketPort = p[2];
        a.httpsPort = p[3];
        a.sslPort = p[4];
        break;
    case 3:
        a.addr = p[0];
        a.socketPort = p[1];
        a.serverName = p[2];
        break;
    default:
        break;
    }
    return a;
}

QString AxNetworkAddr::toString() const
{
    return QStringList{addr, httpPort, socketPort, httpsPort, sslPort, serverName}.join(QLatin1Char(':'));
}

bool AxNetworkAddr::isEqualTo(const AxNetworkAddr* other) const
{
    return other && addr == other->addr && serverName == other->serverName && httpPort == other->httpPort &&
           socketPort == other->socketPort && httpsPort == other->httpsPort && sslPort == other->sslPort;
}

QList<AxNetworkAddr> AxNetworkAddr::serverListWithString(const QString& text)
{
    QList<AxNetworkAddr> list;
    if (text.isEmpty())
        return list;
    for (const QString& entry : text.split(QLatin1Char(',')))
        list.append(initWithString(entry));
    return list;
}

} // namespace ax
