#pragma once
// The machine's trusted root certificates, read once for the process as an OpenSSL client
// reads them (its default certificate file, SSL_CERT_FILE or the system's bundle, and its
// hashed folder for a root added after the bundle was made): the read starts on a pool
// thread at the application's start (readInBackground), and only what verifies a server
// waits for it (an HTTPS request, a TLS link's open). Every verifier takes the same
// roots, and the OpenSSL store made of them (with a set of further roots) is made once and
// shared by every handshake that trusts that set, reconnect tries included.
#include <QList>
#include <QObject>
#include <QSslCertificate>

#include <functional>
#include <memory>
#include <optional>

struct x509_store_st;

namespace axp {

class TrustRoots {
public:
    // Starts reading the machine's roots on a pool thread; does nothing once started.
    static void readInBackground();
    // Whether they are read (never waits).
    static bool isRead();
    // The machine's roots (those of the bundle) as Qt's certificates: waits for the read
    // under way, or reads them here when none was started.
    static QList<QSslCertificate> system();
    // Calls `fn` on the main thread once the roots are read (at the next turn of the loop
    // when they are), starting the read when none was; dropped when `context` goes first.
    // Main thread only.
    static void whenRead(QObject* context, std::function<void()> fn);

    // An OpenSSL store of `roots` and, with `withSystem`, the machine's roots (waited for as
    // system() does): made once for each set and kept, so that every handshake and chain
    // check that trusts the same set shares it. Any thread.
    static std::shared_ptr<x509_store_st> store(const QList<QSslCertificate>& roots, bool withSystem);

    // How many times the machine's store has been read in this process.
    static int readCount();
    // Tests: the machine's roots stand for `roots` (nullopt: the machine's own again). What
    // was read and every store made are dropped, so the next need reads again.
    static void setSystemForTesting(std::optional<QList<QSslCertificate>> roots);
};

} // namespace axp
