#pragma once
// A minimal HTTP(S) client for the few web interfaces the client calls directly
// (GET, and POST of a prepared body such as a multipart form). Requests run
// asynchronously on the main thread's network access manager, each with its own reply,
// time-out and answer: two requests never share state. The completion is called on the
// main thread, once, never inside the call. No cookie jar: a request carries exactly
// the cookies it is given, and only those whose domain and path match its address.
//
// HTTPS verifies the server's certificate chain and host name against the system's
// trust store (and the request's own roots) by OpenSSL's rules, as the TLS links do
// (chainTrusted), with no exception per host; redirects that lower the security (HTTPS to
// HTTP) are not followed. The system's roots are read once (TrustRoots): an HTTPS request
// started before they are read starts once they are; a plain request never touches them.
// The time-out runs on the platform clock, from the call.
#include "platform/Clock.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <functional>

namespace axp {

struct HttpResponse {
    bool ok = false;      // a response came (any status)
    int status = 0;       // HTTP status code, 0 without a response
    QByteArray body;
    QString error;        // why there is no response (time-out, refused, TLS failure)
};

// A cookie handed to one request (name and value as they stand).
struct HttpCookie {
    QString name;
    QString value;
    QString domain; // "example.com" or ".example.com": the host or one of its subdomains
    QString path;   // "/" when empty
    bool operator==(const HttpCookie&) const = default;
};

class Http {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    static constexpr Millis kDefaultTimeout = 15000;

    // Starts a GET of `url` (http or https; anything else fails at once, reported
    // at the next turn of the loop). `done` is dropped when `context` is destroyed
    // first. Main thread only.
    // `extraRoots` are trusted besides the system's roots (a private CA of the service).
    static void get(const QUrl& url, Completion done, QObject* context = nullptr,
                    Millis timeout = kDefaultTimeout, const QList<QSslCertificate>& extraRoots = {});

    // Starts a POST of `body` with the given header lines and cookies (those that do
    // not match the address are left out). As get() otherwise.
    static void post(const QUrl& url, const QByteArray& body, const QList<std::pair<QByteArray, QByteArray>>& headers,
                     const QList<HttpCookie>& cookies, Completion done, QObject* context = nullptr,
                     Millis timeout = kDefaultTimeout, const QList<QSslCertificate>& extraRoots = {});

    // Requests started whose completion has not run yet (main thread): what the client
    // still waits to hear.
    static int pendingCount();

    // Whether `cookie` goes with a request to `url` (domain match as browsers do it,
    // path prefix).
    static bool cookieMatches(const HttpCookie& cookie, const QUrl& url);

    // Whether `chain` (leaf first) leads to one of `roots` and its leaf names `host`
    // (a DNS name or an IP address), checked as a TLS client checks its server: for the
    // server purpose, at securityLevel(). The system's roots are not consulted.
    static bool chainTrusted(const QList<QSslCertificate>& chain, const QList<QSslCertificate>& roots, const QString& host);

    // The security level of this system's TLS clients: OpenSSL's default for a client,
    // and at least 2 (keys and signatures of 112 bits: no RSA below 2048 bits, no MD5 or
    // SHA-1 signatures).
    static int securityLevel();
};

} // namespace axp
