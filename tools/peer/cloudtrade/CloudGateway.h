#pragma once
// A cloud trading gateway on the peer's TLS port (whose client-certificate check and
// connection authentication every link passes first): every function of both cloud-trade
// families (systems 120 and 200) is answered from the client's own family table, one row
// that fills each answer column the table lists.
//
// Like the real gateway it holds the private key of the field protection's certificate:
// it deciphers "secret_key_info" (RSA, PKCS#1 v1.5 blocks) into the key record
// "AES-256|<ms>|<key>" and with that key each protected column (AES-256-ECB, PKCS#7,
// Base64). Every request is kept with its plain values for tests to read; the key itself
// is kept only as far as a test must see that it was a fresh one.
//
// A login (819200) opens a session: its answer carries a new "trade_session"; a request
// that names a session the gateway never opened is refused (error_no "-1").
#include "peer/AxPeer.h"

#include <QList>
#include <QSet>
#include <QString>
#include <map>
#include <memory>

struct evp_pkey_st;

namespace axpeer {

struct CloudRequest {
    Request wire;                          // as it arrived (protected columns enciphered)
    bool keyDeciphered = false;            // "secret_key_info" opened with the private key
    QString cipher;                        // the key record's cipher name ("AES-256")
    int keyLength = 0;                     // characters of the session key
    std::map<QString, QString> plain;      // every column, the protected ones deciphered
    QStringList undeciphered;              // protected columns that did not decipher
};

class CloudGateway {
public:
    // Installs the handlers on `peer`; `privateKeyPem` is the file of the key that
    // matches the certificate the client enciphers with.
    CloudGateway(Peer& peer, const QString& privateKeyPem);
    ~CloudGateway();
    CloudGateway(const CloudGateway&) = delete;
    CloudGateway& operator=(const CloudGateway&) = delete;

    bool hasKey() const { return key_ != nullptr; }
    const QList<CloudRequest>& requests() const { return requests_; }
    QList<CloudRequest> requestsFor(int system, int function) const;
    void clear() { requests_.clear(); }

private:
    std::optional<Answer> handle(const Request& request);
    CloudRequest decipher(const Request& request) const;

    Peer& peer_;
    struct KeyFree {
        void operator()(evp_pkey_st* key) const;
    };
    std::unique_ptr<evp_pkey_st, KeyFree> key_;
    QList<CloudRequest> requests_;
    QSet<QString> sessions_;
    int nextSession_ = 1;
};

} // namespace axpeer
