#pragma once
// One entry of the load-balance address lists: host, port and name, written as text in
// the form host ":" port [":" name] (lists join entries with ";").
#include <QString>

namespace ax {

class AxNetworkAddrData {
public:
    AxNetworkAddrData() = default;
    AxNetworkAddrData(QString ip, QString port, QString name, bool connected)
        : isConnected_(connected), addressIp_(std::move(ip)), addressPort_(std::move(port)),
          addressName_(std::move(name))
    {
    }
    // initWithString: with two or more ":" parts host is part 0 and port part 1; the name
    // is part 2 when there are three or more parts, else "--". With fewer than two parts
    // host and port stay unset (IPv6 hosts cannot be written in this form).
    static AxNetworkAddrData initWithString(const QString& text);

    bool isConnected() const { return isConnected_; }
    void setIsConnected(bool v) { isConnected_ = v; }
    const QString& addressIp() const { return addressIp_; }
    void setAddressIp(const QString& v) { addressIp_ = v; }
    const QString& addressPort() const { return addressPort_; }
    void setAddressPort(const QString& v) { addressPort_ = v; }
    const QString& addressName() const { return addressName_; }
    void setAddressName(const QString& v) { addressName_ = v; }

private:
    bool isConnected_ = false;
    QString addressIp_;
    QString addressPort_;
    QString addressName_;
};

} // namespace ax
