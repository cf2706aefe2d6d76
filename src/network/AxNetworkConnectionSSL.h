#pragma once
// The TLS link (type 3): the socket connection over QSslSocket, opened within 18 s.
//
// The server's chain is verified against the system's trusted roots plus the CA
// certificates of the file the setting network_ssl_ca_file names, and its name against
// the host the link was opened with (a DNS name or an IP address); there is no
// per-host exception and no error is ever ignored. The imported client identity, when
// there is one, is presented to the server.
#include "network/AxNetworkConnectionSocket.h"

namespace ax {

class AxNetworkConnectionSSL final : public AxNetworkConnectionSocket {
public:
    AxNetworkConnectionSSL();

protected:
    QTcpSocket* createSocket() override;
    void startConnect(QTcpSocket* socket, const QString& host, quint16 port) override;
};

} // namespace ax
