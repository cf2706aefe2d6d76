#pragma once
// A minimal HTTP(S) client for the few web interfaces the client calls directly
// (GET only). Requests run asynchronously on the main thread's network access
// manager; the completion is called on the main thread, once, never inside the call.
//
// HTTPS verifies the server's certificate chain and host name against the system's
// trust store, with no exception per host; redirects that lower the security
// (HTTPS to HTTP) are not followed. The time-out runs on the platform clock.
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
};

} // namespace axp
