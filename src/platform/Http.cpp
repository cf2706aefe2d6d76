#include "platform/Http.h"

#include "platform/Timer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <memory>

namespace axp {

namespace {

QNetworkAccessManager& manager()
{
    // Parented to the application, so it goes with it; created on the main thread.
    static QPointer<QNetworkAccessManager> m;
    if (!m) m = new QNetworkAccessManager(QCoreApplication::instance());
    return *m;
}

} // namespace

void Http::get(const QUrl& url, Completion done, QObject* context, Millis timeout,
               const QList<QSslCertificate>& extraRoots)
{
    QPointer<QObject> guard(context);
    const bool guarded = context != nullptr;
    auto finish = [done = std::move(done), guard, guarded](const HttpResponse& r) {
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
    QNetworkRequest req(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraRoots.isEmpty())
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extraRoots);
    req.setSslConfiguration(tls);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The platform clock decides the time-out, not Qt's own transfer timer.
    req.setTransferTimeout(0);

    QNetworkReply* reply = manager().get(req);
    auto timer = std::make_shared<Timer>();
    auto timedOut = std::make_shared<bool>(false);
    QPointer<QNetworkReply> weakReply(reply);
    timer->start(std::max<Millis>(1, timeout), false, [weakReply, timedOut] {
        *timedOut = true;
        if (weakReply) weakReply->abort();
    }, reply);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, timer, timedOut, finish] {
        timer->invalidate();
        HttpResponse r;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid()) {
            r.ok = true;
            r.status = status.toInt();
            r.body = reply->readAll();
        } else {
            r.error = *timedOut ? QStringLiteral("time-out") : reply->errorString();
            // The access manager keeps a host's failed handshake for the host: a later
            // request that trusts other roots would be refused without being tried.
            if (reply->error() == QNetworkReply::SslHandshakeFailedError)
                manager().clearConnectionCache();
        }
        reply->deleteLater();
        // Always after the current call chain, on the main thread.
        postToMain([finish, r] { finish(r); });
    });
}

} // namespace axp
