#include "platform/Http.h"

#include "platform/Timer.h"
#include "platform/TrustRoots.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <memory>

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>

namespace axp {

namespace {

// One access manager per set of trusted roots: a manager keeps its connections for the next
// request to the same host, and a connection verified against one set must not serve a
// request that trusts another. Parented to the application, so they go with it; created on
// the main thread.
QNetworkAccessManager& manager(const QList<QSslCertificate>& extraRoots)
{
    static QHash<QByteArray, QPointer<QNetworkAccessManager>> managers;
    QByteArray key;
    for (const QSslCertificate& c : extraRoots)
        key += c.digest(QCryptographicHash::Sha256);
    QPointer<QNetworkAccessManager>& m = managers[key];
    if (!m) m = new QNetworkAccessManager(QCoreApplication::instance());
    return *m;
}

X509* toX509(const QSslCertificate& c)
{
    const QByteArray der = c.toDer();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    return der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, der.size());
}

// Whether `chain` (leaf first) leads to a root of `store` and its leaf names `host`, as a TLS
// client checks its server.
bool verifiedBy(const QList<QSslCertificate>& chain, X509_STORE* store, const QString& host)
{
    if (chain.isEmpty() || !store || host.isEmpty())
        return false;
    STACK_OF(X509)* untrusted = sk_X509_new_null();
    X509* leaf = nullptr;
    bool ok = untrusted != nullptr;
    for (qsizetype i = 0; ok && i < chain.size(); ++i) {
        X509* x = toX509(chain.at(i));
        if (!x) {
            ok = false;
            break;
        }
        if (i == 0)
            leaf = x;
        else
            sk_X509_push(untrusted, x);
    }
    ok = ok && leaf;
    if (ok) {
        X509_STORE_CTX* ctx = X509_STORE_CTX_new();
        ok = ctx && X509_STORE_CTX_init(ctx, store, leaf, untrusted) == 1 &&
             // The defaults a TLS client verifies its server with (purpose and trust).
             X509_STORE_CTX_set_default(ctx, "ssl_server") == 1;
        X509_VERIFY_PARAM* param = ok ? X509_STORE_CTX_get0_param(ctx) : nullptr;
        if (param) {
            X509_VERIFY_PARAM_set_auth_level(param, Http::securityLevel());
            if (QHostAddress(host).isNull()) {
                const QByteArray name = QUrl::toAce(host);
                ok = !name.isEmpty() && X509_VERIFY_PARAM_set1_host(param, name.constData(), size_t(name.size())) == 1;
            } else {
                ok = X509_VERIFY_PARAM_set1_ip_asc(param, host.toLatin1().constData()) == 1;
            }
        }
        ok = ok && X509_verify_cert(ctx) == 1;
        X509_STORE_CTX_free(ctx);
    }
    X509_free(leaf);
    sk_X509_pop_free(untrusted, X509_free);
    return ok;
}

} // namespace

namespace {

enum class Method { Get, Post };

int gPending = 0; // main thread

void send(Method method, const QUrl& url, const QByteArray& body, const QList<std::pair<QByteArray, QByteArray>>& headers,
          const QList<HttpCookie>& cookies, Http::Completion done, QObject* context, Millis timeout,
          const QList<QSslCertificate>& extraRoots)
{
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    ++gPending;
    auto finish = [done = std::move(done), guard, guarded](const HttpResponse& r) {
        --gPending;
        if (guarded && !guard) return;
        if (done) done(r);
    };
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        HttpResponse r;
        r.error = QStringLiteral("unsupported address");
        postToMain([finish, r] { finish(r); });
        return;
    }
    const bool https = scheme == QLatin1String("https");
    QNetworkRequest req(url);
    if (https) {
        // (Not for a plain request: the TLS backend's set-up is some 5 ms of the first.)
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        // The access manager's own verification is given no root at all, so it finds fault
        // with every server and stops each handshake at sslErrors, where OpenSSL's
        // verification against the roots this request trusts decides (below).
        tls.setCaCertificates({});
        req.setSslConfiguration(tls);
    }
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The platform clock decides the time-out, not Qt's own transfer timer.
    req.setTransferTimeout(0);
    for (const auto& [name, value] : headers)
        req.setRawHeader(name, value);
    QByteArray cookieLine;
    for (const HttpCookie& c : cookies) {
        if (!Http::cookieMatches(c, url))
            continue;
        if (!cookieLine.isEmpty())
            cookieLine += "; ";
        cookieLine += c.name.toUtf8() + '=' + c.value.toUtf8();
    }
    if (!cookieLine.isEmpty())
        req.setRawHeader("Cookie", cookieLine);

    // The request's life: it may wait for the roots before it starts, and its time runs
    // from now either way.
    struct State {
        QPointer<QNetworkReply> reply;
        bool timedOut = false;
        bool finished = false;
        Timer timer;
    };
    auto state = std::make_shared<State>();
    auto end = [state, finish](HttpResponse r) {
        if (state->finished)
            return;
        state->finished = true;
        state->timer.invalidate();
        // Always after the current call chain, on the main thread.
        postToMain([finish, r] { finish(r); });
    };
    state->timer.start(std::max<Millis>(1, timeout), false, [state, end] {
        state->timedOut = true;
        if (state->reply) {
            state->reply->abort(); // ends it through finished
        } else {
            HttpResponse r;
            r.error = QStringLiteral("time-out");
            end(r);
        }
    });

    auto start = [state, end, method, req, body, extraRoots, url] {
        if (state->finished)
            return;
        QNetworkAccessManager& nam = manager(extraRoots);
        QNetworkReply* reply = method == Method::Post ? nam.post(req, body) : nam.get(req);
        state->reply = reply;
        // The server is judged by OpenSSL's rules, as the TLS links judge theirs (the chain
        // for the server purpose at the security level, the host name by X509_check_host, an
        // address by its IP entries only), never by the access manager's own host-name rule:
        // the handshake goes on only when OpenSSL's verification passes. Should a session
        // ever be made without that, it is verified once it is, before the request is
        // written, and a refusal ends the request there (so is a plain request's redirect to
        // HTTPS). The store, the one every request of these roots shares, is taken at the
        // handshake: a plain request never asks for it.
        const QString host = url.host();
        auto trusted = [reply, extraRoots, host] {
            return verifiedBy(reply->sslConfiguration().peerCertificateChain(),
                              TrustRoots::store(extraRoots, true).get(), host);
        };
        QObject::connect(reply, &QNetworkReply::sslErrors, reply, [reply, trusted](const QList<QSslError>& errors) {
            if (trusted())
                reply->ignoreSslErrors(errors);
        });
        QObject::connect(reply, &QNetworkReply::encrypted, reply, [reply, trusted] {
            if (!trusted())
                reply->abort();
        });
        QPointer<QNetworkAccessManager> owner(&nam);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, state, end, owner] {
            HttpResponse r;
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid()) {
                r.ok = true;
                r.status = status.toInt();
                r.body = reply->readAll();
            } else {
                r.error = state->timedOut ? QStringLiteral("time-out") : reply->errorString();
                // The access manager keeps a host's failed handshake for the host: a later
                // request that trusts other roots would be refused without being tried.
                if (reply->error() == QNetworkReply::SslHandshakeFailedError && owner)
                    owner->clearConnectionCache();
            }
            reply->deleteLater();
            end(r);
        });
    };
    // A plain request never touches the roots; an HTTPS one starts once they are read
    // (read off the main thread from the application's start).
    if (https && !TrustRoots::isRead())
        TrustRoots::whenRead(nullptr, start);
    else
        start();
}

} // namespace

int Http::pendingCount() { return gPending; }

void Http::get(const QUrl& url, Completion done, QObject* context, Millis timeout,
               const QList<QSslCertificate>& extraRoots)
{
    send(Method::Get, url, {}, {}, {}, std::move(done), context, timeout, extraRoots);
}

void Http::post(const QUrl& url, const QByteArray& body, const QList<std::pair<QByteArray, QByteArray>>& headers,
                const QList<HttpCookie>& cookies, Completion done, QObject* context, Millis timeout,
                const QList<QSslCertificate>& extraRoots)
{
    send(Method::Post, url, body, headers, cookies, std::move(done), context, timeout, extraRoots);
}

bool Http::cookieMatches(const HttpCookie& cookie, const QUrl& url)
{
    if (cookie.name.trimmed().isEmpty())
        return false;
    const QString host = url.host().toLower();
    QString domain = cookie.domain.trimmed().toLower();
    if (domain.startsWith(QLatin1Char('.')))
        domain.remove(0, 1);
    if (domain.isEmpty() || host.isEmpty())
        return false;
    const bool hostIsAddress = !QHostAddress(host).isNull();
    const bool domainOk = host == domain || (!hostIsAddress && host.endsWith(QLatin1Char('.') + domain));
    if (!domainOk)
        return false;
    const QString path = cookie.path.isEmpty() ? QStringLiteral("/") : cookie.path;
    const QString requestPath = url.path().isEmpty() ? QStringLiteral("/") : url.path();
    if (requestPath == path || path == QLatin1String("/"))
        return true;
    return requestPath.startsWith(path) && (path.endsWith(QLatin1Char('/')) || requestPath.at(path.size()) == QLatin1Char('/'));
}

bool Http::chainTrusted(const QList<QSslCertificate>& chain, const QList<QSslCertificate>& roots, const QString& host)
{
    if (chain.isEmpty() || roots.isEmpty() || host.isEmpty())
        return false;
    return verifiedBy(chain, TrustRoots::store(roots, false).get(), host);
}

int Http::securityLevel()
{
    static const int level = [] {
        SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
        const int byDefault = ctx ? SSL_CTX_get_security_level(ctx) : 0;
        SSL_CTX_free(ctx);
        return std::max(byDefault, 2);
    }();
    return level;
}

} // namespace axp
