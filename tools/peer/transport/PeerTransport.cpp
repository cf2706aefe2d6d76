#include "peer/transport/PeerTransport.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace axpeer {

namespace {

const QString kVtk = QStringLiteral("vtk");
const QString kMarkId = QStringLiteral("markid");
const QString kMarkPrefix = QStringLiteral("peer-mark-");

QString reserved(const Request& r, const QString& key)
{
    auto it = r.reserved.find(key);
    return it == r.reserved.end() ? QString() : it->second;
}

Answer errorAnswer(int errorNo, const QString& info)
{
    Answer a;
    a.errorNo = errorNo;
    a.errorInfo = info;
    return a;
}

} // namespace

TransportServer::TransportServer(Peer& peer) : peer_(peer)
{
    auto install = [this](int sys, int fn, Peer::Handler h) {
        peer_.addHandler(sys, fn, std::move(h));
        installed_.emplace_back(sys, fn);
    };

    install(kLoginSystem, kLoginFunction, [this](const Request& r) -> std::optional<Answer> {
        logins_.append(r);
        token_ = QStringLiteral("vtk-%1-AAAA==").arg(++tokenSerial_); // Base64-like, ends in "="
        Answer a;
        a.columns = {QStringLiteral("error_no"), QStringLiteral("error_info")};
        a.rows = {{QStringLiteral("0"), QString()}};
        a.reserved[kVtk] = token_;
        return a;
    });

    install(104, 233, [this](const Request& r) -> std::optional<Answer> {
        tokenAuths_.append(r);
        if (token_.isEmpty() || reserved(r, kVtk) != token_)
            return errorAnswer(kErrTokenInvalid, QStringLiteral("token invalid"));
        return Answer();
    });

    install(104, 203, [this](const Request&) -> std::optional<Answer> {
        const qint64 ms = serverTime_ ? *serverTime_ : axp::Clock::current().wallNow().toMSecsSinceEpoch();
        Answer a;
        a.columns = {QStringLiteral("time_stamp")};
        a.rows = {{QString::number(ms)}};
        return a;
    });

    install(518, 1008, [this](const Request&) -> std::optional<Answer> {
        if (addressError_)
            return errorAnswer(-1, QStringLiteral("address list unavailable"));
        Answer a;
        a.columns = {QStringLiteral("qurn_tcp_market"), QStringLiteral("qurn_ssl_trade"), QStringLiteral("qurn_tcp_push")};
        if (addressRows_) {
            a.rows = *addressRows_;
        } else {
            const QString host = QStringLiteral("127.0.0.1");
            a.rows = {{addressJson(host, peer_.tcpPort(), QStringLiteral("peerTcp")),
                       addressJson(host, peer_.tlsPort(), QStringLiteral("peerSsl")),
                       addressJson(host, peer_.tcpPort(), QStringLiteral("peerPush"))}};
        }
        return a;
    });

    install(109, 2561, [this](const Request& r) -> std::optional<Answer> {
        const QString text = reserved(r, QStringLiteral("1"));
        if (!text.isEmpty())
            subscriptionsByConnection_[r.connection].append(text);
        subscribe(text);
        return std::nullopt; // subscriptions are not answered
    });
}

TransportServer::~TransportServer()
{
    for (const auto& [sys, fn] : installed_)
        peer_.removeHandler(sys, fn);
}

QString TransportServer::addressJson(const QString& ip, quint16 port, const QString& name, bool connected)
{
    QJsonObject o;
    o.insert(QStringLiteral("ip"), ip);
    o.insert(QStringLiteral("port"), QString::number(port));
    o.insert(QStringLiteral("server_name"), name);
    o.insert(QStringLiteral("is_connected"), connected ? QStringLiteral("1") : QStringLiteral("0"));
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

void TransportServer::addTradeFunction(int system, int function)
{
    peer_.addHandler(system, function, [this](const Request& r) { return checked(r); });
    installed_.emplace_back(system, function);
}

std::optional<Answer> TransportServer::checked(const Request& r)
{
    Check c;
    c.request = r;
    c.tokenOk = !token_.isEmpty() && reserved(r, kVtk) == token_;
    c.markOk = reserved(r, kMarkId).startsWith(kMarkPrefix);
    checks_.append(c);
    if (invalidTokenCount_ > 0) {
        --invalidTokenCount_;
        return errorAnswer(kErrTokenInvalid, QStringLiteral("token invalid"));
    }
    if (!c.tokenOk)
        return errorAnswer(kErrTokenInvalid, QStringLiteral("token invalid"));
    if (!c.markOk)
        return errorAnswer(-1, QStringLiteral("no mark id"));
    Answer a;
    a.columns = {QStringLiteral("result")};
    a.rows = {{QStringLiteral("ok")}};
    return a;
}

void TransportServer::subscribe(const QString& text)
{
    if (text.isEmpty())
        return;
    subscriptionTexts_.append(text);
    QString body = text;
    if (body.endsWith(QLatin1Char('#')))
        body.chop(1);
    const qsizetype dash = body.indexOf(QLatin1Char('-'));
    const QString type = dash < 0 ? body : body.left(dash);
    std::set<QString>& codes = subscriptions_[type];
    codes.clear(); // every subscription carries the whole set; a bare type ends it
    if (dash >= 0)
        for (const QString& code : body.mid(dash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            codes.insert(code);
}

void TransportServer::push(int function, const QByteArray& body)
{
    Answer a;
    a.rawBody = body;
    peer_.push(109, function, a);
}

} // namespace axpeer
