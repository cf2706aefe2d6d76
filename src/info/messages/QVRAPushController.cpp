#include "info/messages/QVRAPushController.h"

#include "config/AxConfigration.h"
#include "config/AxStringDigest.h"
#include "platform/Http.h"
#include "platform/ui/AlertView.h"

#include <QUrlQuery>
#include <memory>
#include <mutex>

namespace ax {

namespace {
std::mutex& lock()
{
    static std::mutex m;
    return m;
}
std::unique_ptr<QVRAPushController>& slot()
{
    static std::unique_ptr<QVRAPushController> c;
    return c;
}
QString& deviceModel()
{
    static QString model = QStringLiteral("iPhone");
    return model;
}
bool& alertsAllowed()
{
    static bool allowed = true;
    return allowed;
}
std::function<void(const QUrl&)>& sender()
{
    static std::function<void(const QUrl&)> s;
    return s;
}
QString clientType() { return deviceModel() == QLatin1String("iPhone") ? QStringLiteral("1") : QStringLiteral("2"); }
} // namespace

QVRAPushController& QVRAPushController::sharedInstance()
{
    std::lock_guard g(lock());
    if (!slot())
        slot().reset(new QVRAPushController());
    return *slot();
}

void QVRAPushController::purgeSharedInstance()
{
    std::lock_guard g(lock());
    slot().reset();
}

QString QVRAPushController::pushServer()
{
    QString s = AxConfigration::readConfigWithKey(QStringLiteral("message_center_server")).toString();
    if (s.isEmpty())
        s = AxConfigration::readConfigWithKey(QStringLiteral("notify_center_pushsever")).toString();
    return s;
}

void QVRAPushController::setDeviceModel(const QString& model) { deviceModel() = model; }
void QVRAPushController::setAlertsAllowed(bool allowed) { alertsAllowed() = allowed; }
void QVRAPushController::setRequestSender(std::function<void(const QUrl&)> s) { sender() = std::move(s); }

QUrl QVRAPushController::urlFor(const QString& path, const QList<std::pair<QString, QString>>& query) const
{
    // The setting is a host with an optional port.
    QUrl url(QStringLiteral("https://") + pushServer());
    url.setPath(path);
    QUrlQuery q;
    for (const auto& [k, v] : query)
        q.addQueryItem(k, v);
    url.setQuery(q);
    return url;
}

void QVRAPushController::get(const QUrl& url)
{
    if (sender()) {
        sender()(url);
        return;
    }
    axp::Http::get(url, [](const axp::HttpResponse&) {});
}

void QVRAPushController::setToken(const QByteArray& token)
{
    if (token.isEmpty() || pushServer().isEmpty())
        return;
    // The token's text form without "<", ">" and blanks is its bytes in hex.
    token_ = simpleEncode(QString::fromLatin1(token.toHex()));
    get(urlFor(QStringLiteral("/Moxgate/updateiOSTokenState.php"),
               {{QStringLiteral("token"), token_},
                {QStringLiteral("state"), alertsAllowed() ? QStringLiteral("1") : QStringLiteral("2")},
                {QStringLiteral("client_type"), clientType()}}));
}

void QVRAPushController::setNumber(const QString& number)
{
    if (number.isEmpty())
        return;
    number_ = simpleEncode(number);
}

void QVRAPushController::sendInfo()
{
    if (token_.isEmpty() || number_.isEmpty() || pushServer().isEmpty())
        return;
    get(urlFor(QStringLiteral("/Moxgate/registphone.php"), {{QStringLiteral("phone"), number_},
                                                             {QStringLiteral("token"), token_},
                                                             {QStringLiteral("client_type"), clientType()}}));
}

void QVRAPushController::showInfo(const QVariantMap& payload)
{
    if (payload.isEmpty())
        return;
    const QString text = payload.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString();
    auto* alert = new axp::AlertView(QStringLiteral("推送消息"), text, nullptr, QStringLiteral("返回"));
    alert->show();
}

void QVRAPushController::showInfoWhenLaunch(const QVariantMap& launchOptions)
{
    showInfo(launchOptions.value(QStringLiteral("remoteNotification")).toMap());
}

} // namespace ax
