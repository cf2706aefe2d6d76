#pragma once
// A server site in its text form: ":"-separated addr, httpPort, socketPort, httpsPort,
// sslPort, serverName. The network manager walks a list of them when it falls back
// from a site that cannot be opened or authenticated.
#include <QList>
#include <QString>

namespace ax {

class AxNetworkAddr {
public:
    AxNetworkAddr() = default;
    // initWithString: by the number of ":"-parts: 6 the full form; 13 an IPv6 address
    // in eight groups, then the five other fields; 5 no server name; 3 addr,
    // socketPort, serverName; anything else leaves every field empty.
    static AxNetworkAddr initWithString(const QString& text);
    // The six-part form.
    QString toString() const;
    // Same site: addr, serverName and the four ports are equal texts (null: false).
    bool isEqualTo(const AxNetworkAddr* other) const;
    // One site per ","-separated entry of a site list, each read by initWithString.
    static QList<AxNetworkAddr> serverListWithString(const QString& text);

    QString addr;
    QString httpPort;
    QString socketPort;
    QString httpsPort;
    QString sslPort;
    QString serverName;
    // Already tried in the current fallback pass of the manager.
    bool bReConnected = false;
};

} // namespace ax
