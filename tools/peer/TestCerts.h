#pragma once
// Certificates made at test time (nothing private is ever committed): a CA, a server
// certificate for 127.0.0.1 and localhost, a server certificate for another host (to see
// a name mismatch refused) and a client identity in a PKCS#12 file with a pass phrase.
// A server is named by the subjectAltName entries only, as OpenSSL checks names.
#include "AxPeer.h"

#include <QString>
#include <optional>

namespace axpeer {

struct TestCerts {
    QString dir;
    QString caFile;              // PEM, the CA certificate
    QString caKeyFile;           // PEM, its private key (the test issuer signs with it)
    QString serverCertFile;      // PEM, IP SAN 127.0.0.1 and DNS SAN localhost, signed by the CA
    QString serverKeyFile;       // PEM private key
    QString wrongHostCertFile;   // PEM, DNS SAN "wrong-host.invalid" and IP SAN 127.0.0.2
    QString wrongHostKeyFile;
    QString clientP12File;       // PKCS#12 of the client identity ("cli.p12")
    QString clientPassword;
    QString otherCaFile;         // a CA that signed none of the above
    QString encryCertFile;       // PEM, self-signed RSA-2048 certificate of the cloud gateway's field protection
    QString encryKeyFile;        // PEM, its private key (the gateway deciphers with it)

    // Writes the set into `dir` (created when missing). nullopt when OpenSSL fails.
    static std::optional<TestCerts> make(const QString& dir, const QString& clientPassword = QStringLiteral("peer-pass"));
    // The set already in `dir` when it is whole (a peer started again keeps the CA and the
    // client identity its clients trust), else a new one made there.
    static std::optional<TestCerts> openOrMake(const QString& dir, const QString& clientPassword = QStringLiteral("peer-pass"));
    // One set per process in a temporary folder, made on first use.
    static const TestCerts& shared();
    // A peer on TCP and TLS that shows the server certificate and asks for a client one.
    Peer::Config peerConfig() const;
};

} // namespace axpeer
