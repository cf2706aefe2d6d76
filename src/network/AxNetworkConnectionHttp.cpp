#include "network/AxNetworkConnectionHttp.h"

#include "network/AxByteData.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkConnectionSettings.h"
#include "platform/TrustRoots.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QThread>

namespace ax {

namespace {
// One answer body holds the answer frames of one request: a few frames at most.
constexpr qsizetype kMaxBody = 4 * qsizetype(AxNetEvent::kMaxFrameLength + 4);

// The machine's roots (read once for the process) and the deployment's CA file; that file's
// alone for a server named by a plain answer.
QList<QSslCertificate> trustedRoots(bool deploymentOnly)
{
    QList<QSslCertificate> cas = deploymentOnly ? QList<QSslCertificate>() : axp::TrustRoots::system();
    cas += AxNetworkConnectionSettings::extraRoots();
    return cas;
}
} // namespace

AxNetworkConnectionHttp::AxNetworkConnectionHttp() : access_(new QNetworkAccessManager(this))
{
    // Nothing is kept between requests that another request could read.
    access_->setCookieJar(nullptr);
}

AxNetworkConnectionHttp::~AxNetworkConnectionHttp()
{
    setDelegate(nullptr);
    closeConnection();
}

bool AxNetworkConnectionHttp::openConnection(int type, const QString& host, const QString& port)
{
    setType(type);
    bool ok = false;
    const int p = port.trimmed().toInt(&ok);
    QUrl url;
    url.setScheme(type == 2 ? QStringLiteral("https") : QStringLiteral("http"));
    url.setHost(host.trimmed());
    if (ok && p > 0 && p <= 65535)
        url.setPort(p);
    url.setPath(QStringLiteral("/qurn"));
    if (host.trimmed().isEmpty() || !ok || p <= 0 || p > 65535 || !url.isValid()) {
        requestUrl_ = QUrl();
        return false;
    }
    requestUrl_ = url;
    return true;
}

void AxNetworkConnectionHttp::closeConnection()
{
    ++generation_;
    timeout_.invalidate();
    pendingRequests_.clear();
    receiveData_.clear();
    currentRequestFinished_ = true;
    if (QNetworkReply* r = urlConnection_.data()) {
        urlConnection_.clear();
        r->disconnect(this);
        r->abort();
        r->deleteLater();
    }
}

void AxNetworkConnectionHttp::send(const std::uint8_t* bytes, int length)
{
    if (!bytes || length <= 0)
        return;
    QByteArray body(reinterpret_cast<const char*>(bytes), length);
    if (QThread::currentThread() != thread()) {
        QPointer<AxNetworkConnectionHttp> self(this);
        QMetaObject::invokeMethod(
            this, [self, body = std::move(body)]() mutable { if (self) self->enqueue(std::move(body)); },
            Qt::QueuedConnection);
        return;
    }
    enqueue(std::move(body));
}

void AxNetworkConnectionHttp::enqueue(QByteArray body)
{
    pendingRequests_.push_back(std::move(body));
    // Started at the next turn of the loop: nothing reaches the manager inside its send.
    axp::postToMain([this] { startNext(); }, this);
}

void AxNetworkConnectionHttp::startNext()
{
    if (!currentRequestFinished_ || pendingRequests_.empty())
        return;
    currentRequestFinished_ = false;
    receiveData_.clear();
    if (!requestUrl_.isValid()) {
        finishCurrent(true);
        return;
    }
    QNetworkRequest req(requestUrl_);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setTransferTimeout(0); // the platform clock decides, below
    if (requestUrl_.scheme() == QLatin1String("https")) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setProtocol(QSsl::SecureProtocols);
        tls.setCaCertificates(trustedRoots(deploymentRootsOnly()));
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (hasIdentity()) {
            tls.setLocalCertificate(Identity);
            tls.setPrivateKey(identityKey_);
            if (!Trust.isEmpty())
                tls.setLocalCertificateChain(QList<QSslCertificate>{Identity} + Trust);
        }
        req.setSslConfiguration(tls);
    }
    QNetworkReply* reply = access_->post(req, pendingRequests_.front());
    urlConnection_ = reply;
    const std::uint64_t gen = generation_;
    connect(reply, &QIODevice::readyRead, this, [this, reply, gen] {
        if (gen != generation_ || reply != urlConnection_)
            return;
        receiveData_ += reply->readAll();
        if (receiveData_.size() > kMaxBody) {
            reply->disconnect(this);
            reply->abort();
            finishCurrent(true);
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, gen] {
        reply->deleteLater();
        if (gen != generation_ || reply != urlConnection_)
            return;
        receiveData_ += reply->readAll();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 &&
                        receiveData_.size() <= kMaxBody;
        finishCurrent(!ok);
    });
    timeout_.start(kRequestTimeout, false, [this, gen] {
        if (gen != generation_ || !urlConnection_)
            return;
        QNetworkReply* r = urlConnection_.data();
        r->disconnect(this);
        r->abort();
        r->deleteLater();
        finishCurrent(true);
    }, this);
}

void AxNetworkConnectionHttp::finishCurrent(bool failed)
{
    timeout_.invalidate();
    urlConnection_.clear();
    const QByteArray body = failed ? QByteArray() : receiveData_;
    receiveData_.clear();
    if (!pendingRequests_.empty())
        pendingRequests_.pop_front();
    currentRequestFinished_ = true;
    const std::uint64_t gen = generation_;
    QPointer<AxNetworkConnectionHttp> self(this);
    // The delegate may close this connection from inside the call.
    if (failed)
        raise(AxNetEventCode::HttpFailed);
    else if (DataCallBackDelegate* d = delegate())
        d->onNetRecv(AxByteData::initWith(body.constData(), static_cast<int>(body.size())), true);
    if (self && gen == generation_)
        startNext();
}

} // namespace ax
