#pragma once
// The transport's server side on the test peer: a stand-in stock login that issues the
// session token "vtk", trade functions that check "vtk" and "markid" on every request
// (with a switch that answers requests with the invalid-token error -20121012), the
// mobile access server's token authentication (104/233) and server time (104/203),
// the load-balance address lists (518/1008) pointing at the peer's own ports, and the
// quote push subscriptions (109/2561) kept as code texts per push type, with pushes
// (event id 0) on demand.
#include "peer/AxPeer.h"

#include <map>
#include <set>

namespace axpeer {

class TransportServer {
public:
    // The login of subsystem 10 is not part of the transport; system 103, function 200
    // stands in for it here.
    static constexpr int kLoginSystem = 103;
    static constexpr int kLoginFunction = 200;
    static constexpr int kErrTokenInvalid = -20121012;

    // Registers the handlers on `peer` (which must outlive the server).
    explicit TransportServer(Peer& peer);
    ~TransportServer();
    TransportServer(const TransportServer&) = delete;
    TransportServer& operator=(const TransportServer&) = delete;

    // --- trading ------------------------------------------------------------------
    // A trade function that answers one row {"result": "ok"} once "vtk" and "markid"
    // check out, -20121012 when the token is not the one issued last.
    void addTradeFunction(int system, int function);
    // The next `count` checked requests are answered -20121012 whatever they carry.
    void failNextWithInvalidToken(int count = 1) { invalidTokenCount_ = count; }
    // The token issued by the last login (empty before any).
    QString currentToken() const { return token_; }
    QList<Request> logins() const { return logins_; }
    struct Check {
        Request request;
        bool tokenOk = false;
        bool markOk = false;
    };
    QList<Check> checks() const { return checks_; }

    // --- mobile access server --------------------------------------------------------
    // Server time in ms since 1970 (default: the platform clock's wall time).
    void setServerTime(std::optional<qint64> ms) { serverTime_ = ms; }
    QList<Request> tokenAuthentications() const { return tokenAuths_; }

    // --- load balancing ----------------------------------------------------------------
    // Rows of the address-list answer: per row the JSON texts of "qurn_tcp_market",
    // "qurn_ssl_trade" and "qurn_tcp_push" (empty text: no entry). Default: one row of
    // the peer's own TCP and TLS ports.
    void setAddressRows(const QList<QStringList>& rows) { addressRows_ = rows; }
    void setAddressListError(bool on) { addressError_ = on; }
    static QString addressJson(const QString& ip, quint16 port, const QString& name, bool connected = true);

    // --- quote push ------------------------------------------------------------------
    // Subscribed code texts per push function text ("101", "105", "107", "201").
    std::map<QString, std::set<QString>> subscriptions() const { return subscriptions_; }
    // Every subscription text (tag 69 key "1") in arrival order.
    QStringList subscriptionTexts() const { return subscriptionTexts_; }
    // The subscription texts that came on each connection, by connection id.
    std::map<int, QStringList> subscriptionTextsPerConnection() const { return subscriptionsByConnection_; }
    // Applies one subscription text.
    void subscribe(const QString& text);
    // A push of `function` (101 realtime, 105 capital flow, 202 notice) with `body`.
    void push(int function, const QByteArray& body);

private:
    std::optional<Answer> checked(const Request& r);

    Peer& peer_;
    std::vector<std::pair<int, int>> installed_;
    QString token_;
    int tokenSerial_ = 0;
    int invalidTokenCount_ = 0;
    QList<Request> logins_;
    QList<Check> checks_;
    QList<Request> tokenAuths_;
    std::optional<qint64> serverTime_;
    std::optional<QList<QStringList>> addressRows_;
    bool addressError_ = false;
    std::map<QString, std::set<QString>> subscriptions_;
    QStringList subscriptionTexts_;
    std::map<int, QStringList> subscriptionsByConnection_;
};

} // namespace axpeer
