#pragma once
// A connection moves bytes between one network manager and one server. It knows
// nothing of frames or requests, except that the socket kind writes the heartbeat by
// itself when the link has been idle. The manager owns its connection, is its delegate
// and hears from it byte chunks and numbered network events.
//
// Link types: 0 plain TCP (AxNetworkConnectionSocket), 1 HTTP and 2 HTTPS POST of each
// frame to "/qurn" (AxNetworkConnectionHttp), 3 TLS with a client certificate
// (AxNetworkConnectionSSL).
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

namespace ax {

class AxByteData;

// Numbered network events raised by connections and managers.
namespace AxNetEventCode {
enum : std::int16_t {
    AuthPassed = 0,   // connect authentication passed or not needed
    HttpFailed = 1,   // an HTTP request failed
    Unreachable = 2,  // the network is unreachable
    ConnectFail = 3,  // connection failure handling
    Close = 4,        // close the link
    StreamError = 5,  // an output error that closes the link
    OpenFailed = 6,   // the open failed, timed out or was refused
    Opened = 7,       // the socket (and its TLS) is open
    AuthFailed = 8,   // the connect authentication failed or timed out
    Reconnect = 11,   // a broken link: connection failure handling
    LinkLost = 12,    // the server ended the stream or a read failed on an open link
};
}

// What a connection calls on its manager, on the thread that owns the connection.
class DataCallBackDelegate {
public:
    virtual ~DataCallBackDelegate() = default;
    // Each received chunk; `head` is always true.
    virtual void onNetRecv(const AxByteData& chunk, bool head) = 0;
    virtual void onNetEvent(std::int16_t code) = 0;
};

class AxNetworkConnection : public QObject {
public:
    ~AxNetworkConnection() override;

    // Opens on the calling thread, serving its run loop while it waits. On success it
    // raises event 7 (inside this call) and answers true; on failure event 6 and false.
    virtual bool openConnection(int type, const QString& host, const QString& port);
    // Not provided (no manager opens asynchronously): false.
    virtual bool openConnectionAsync(int type, const QString& host, const QString& port);
    // Opens like openConnection without raising any event (speed tests).
    virtual bool openConnectionWithSimple(int type, const QString& host, const QString& port);
    virtual void closeConnection();
    // After every successful connect: the socket starts its heartbeat here.
    virtual void resetConnOperation();
    // The connection can take data now.
    virtual bool dataSendStatus() const;
    // Queues bytes for the server; callable from any thread, written in call order.
    virtual void send(const std::uint8_t* bytes, int length);
    void send(std::span<const std::uint8_t> bytes)
    {
        send(bytes.data(), static_cast<int>(bytes.size()));
    }

    // Client identity. From the package resource `name`.`type` ("p12" when the type is
    // empty); the setting network_ssl_cert_file, when set, names the file to use instead.
    void setCertificateFromResource(const QString& name, const QString& type, const QString& passWrod);
    // From a PKCS#12 file; an empty pass phrase is the setting network_ssl_cert_password.
    // On failure no client certificate is presented.
    void setCertificateFilePath(const QString& path, const QString& passWord);
    // Imports PKCS#12 bytes; 0 on success, -1 otherwise.
    static int extractIdentityAndTrust(const QByteArray& p12, QSslKey* outKey, QSslCertificate* outIdentity,
                                       QList<QSslCertificate>* outTrust, const QString& pwd);
    bool hasIdentity() const { return !Certificates.isEmpty(); }
    // Whether the server of the next opens is trusted only under the deployment's CA file
    // (network_ssl_ca_file), never the system's roots: a server named by an answer that came
    // over a plain link. Off: the system's roots and that file.
    void setDeploymentRootsOnly(bool on) { deploymentRootsOnly_ = on; }
    bool deploymentRootsOnly() const { return deploymentRootsOnly_; }

    DataCallBackDelegate* delegate() const { return delegate_; }
    void setDelegate(DataCallBackDelegate* d) { delegate_ = d; }
    int type() const { return type_; }
    void setType(int t) { type_ = t; }
    std::int64_t cmpIntervalTime() const { return cmpIntervalTime_; }
    void setCmpIntervalTime(std::int64_t seconds) { cmpIntervalTime_ = seconds; }

protected:
    AxNetworkConnection() = default;
    // Raises a network event on the delegate, if any.
    void raise(std::int16_t code);

    QSslKey identityKey_;
    QSslCertificate Identity;
    QList<QSslCertificate> Trust;         // chain imported with the identity
    QList<QSslCertificate> Certificates;  // holds Identity once imported

private:
    DataCallBackDelegate* delegate_ = nullptr; // the owning manager, not owned
    int type_ = 0;
    std::int64_t cmpIntervalTime_ = 30;
    bool deploymentRootsOnly_ = false;
};

// Factory by link type.
class AxNetworkConnectionManager {
public:
    static AxNetworkConnectionManager& connectionManager();
    // A new connection of type 0, 1, 2 or 3 with its type set; null for any other type.
    std::unique_ptr<AxNetworkConnection> getConnectionWithType(int type) const;
};

} // namespace ax
