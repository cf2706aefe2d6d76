#include "trade/newstock/AxNewStockCalendar.h"

#include "MainFrame/splash/AxSplashPage.h"
#include "config/AxConfigration.h"
#include "network/AxNetworkConnectionSettings.h"
#include "platform/Http.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSslCertificate>

namespace ax {

namespace {

QList<QSslCertificate> extraRoots() { return AxNetworkConnectionSettings::extraRoots(); }

bool isHttps(const QString& address) { return address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive); }

QString escapedToken()
{
    return QString::fromLatin1(QUrl::toPercentEncoding(AxNewStockCalendar::accessToken()));
}

const char* pathOf(AxNewStockCalendar::List list)
{
    switch (list) {
    case AxNewStockCalendar::List::PurchaseToday: return "purchase_today";
    case AxNewStockCalendar::List::NotIssued: return "not_issued";
    case AxNewStockCalendar::List::IssuedNotListed: return "issued_not_listed";
    }
    return "";
}

} // namespace

QString AxNewStockCalendar::baseAddress()
{
    const QStringList parts = configText("new_stock_calendar_quote_url").split(QLatin1Char(','));
    if (parts.size() != 2)
        return QString();
    QString base = parts[1].trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // The token goes in the query: never over plain http.
    return isHttps(base) ? base : QString();
}

QString AxNewStockCalendar::tokenService()
{
    const QStringList parts = configText("new_stock_calendar_quote_url").split(QLatin1Char(','));
    const QString service = parts.size() == 2 ? parts[0].trimmed() : QString();
    return isHttps(service) ? service : QString();
}

void AxNewStockCalendar::renewToken(QObject* context, std::function<void(bool)> done)
{
    const QString service = tokenService();
    const QString key = AxConfigration::readConfigWithKey(AxSplashPage::accessTokenKeySettingName()).toString();
    if (service.isEmpty() || key.isEmpty()) {
        done(false);
        return;
    }
    // The same question start-up asks.
    const QString plain = QStringLiteral("channel=wenk&prod=newstock&uid=%1&uidtype=openuuid&os=ios")
                              .arg(AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString());
    const QString arg = AxSplashPage::accessTokenArgument(plain, key);
    if (arg.isEmpty()) {
        done(false);
        return;
    }
    axp::Http::get(QUrl(service + QStringLiteral("&_jm=") + arg), [done = std::move(done)](const axp::HttpResponse& r) {
        const QString token = r.ok && r.status >= 200 && r.status < 300
                                  ? QJsonDocument::fromJson(r.body).object().value(QStringLiteral("access_token")).toString()
                                  : QString();
        if (!token.isEmpty()) {
            // Kept as start-up keeps it, and above any value the run-time layer holds.
            AxConfigration::writeConfigWithKey(QStringLiteral("access_Token"), token);
            AxConfigration::writeRtMemoryWithKey(QStringLiteral("access_Token"), token);
        }
        done(!token.isEmpty());
    }, context, kTimeoutMs, extraRoots());
}

QString AxNewStockCalendar::accessToken() { return configText("access_Token"); }

QUrl AxNewStockCalendar::listAddress(List list)
{
    return QUrl(QStringLiteral("%1/info/v2/query/new_share/%2?access_token=%3")
                    .arg(baseAddress(), QString::fromLatin1(pathOf(list)), escapedToken()),
                QUrl::StrictMode);
}

QUrl AxNewStockCalendar::snapshotAddress(const QString& codeList)
{
    QString host = configText("new_stock_snapshot_url").trimmed();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QUrl(QStringLiteral("%1/quote/v1/real?en_prod_code=%2&fields=prod_name,last_px,preclose_px&access_token=%3")
                    .arg(host, QString::fromLatin1(QUrl::toPercentEncoding(codeList, ",.")), escapedToken()),
                QUrl::StrictMode);
}

namespace {

const QString kNotHttps = QStringLiteral("新股日历服务地址无效");

// One GET that renews the token once on 401/403 and asks again with the new one.
void getWithRenewal(const std::function<QUrl()>& address, QObject* context,
                    std::function<void(const axp::HttpResponse&)> done, bool mayRenew)
{
    QPointer<QObject> guard(context);
    axp::Http::get(address(), [address, guard, done = std::move(done), mayRenew](const axp::HttpResponse& r) mutable {
        if (mayRenew && r.ok && (r.status == 401 || r.status == 403) && guard) {
            QObject* ctx = guard.data();
            AxNewStockCalendar::renewToken(ctx, [address, guard, done = std::move(done), r](bool renewed) mutable {
                if (renewed && guard)
                    getWithRenewal(address, guard.data(), std::move(done), false);
                else
                    done(r);
            });
            return;
        }
        done(r);
    }, context, AxNewStockCalendar::kTimeoutMs, extraRoots());
}

} // namespace

void AxNewStockCalendar::fetch(List list, const QString& listCode, const QString& status, QObject* context,
                               std::function<void(const AxCalendarResult&)> done)
{
    if (baseAddress().isEmpty()) {
        AxCalendarResult result;
        result.error = kNotHttps;
        done(result);
        return;
    }
    getWithRenewal([list] { return listAddress(list); }, context, [listCode, status, done = std::move(done)](const axp::HttpResponse& r) {
        AxCalendarResult result;
        if (!r.ok) {
            result.error = QStringLiteral("网络连接失败，新股日历暂时无法获取");
        } else if (r.status < 200 || r.status >= 300) {
            result.error = r.status == 401 || r.status == 403 ? QStringLiteral("授权已失效，新股日历暂时无法获取")
                                                              : QStringLiteral("新股日历获取失败（%1）").arg(r.status);
        } else {
            result = readCalendarAnswer(r.body, listCode, status);
        }
        done(result);
    }, true);
}

void AxNewStockCalendar::fetchSnapshot(const QString& codeList, QObject* context,
                                       std::function<void(const QList<AxStockPriceModel>&, const QString&)> done)
{
    const QUrl address = snapshotAddress(codeList);
    if (!isHttps(address.toString())) {
        done({}, QStringLiteral("行情快照服务地址无效"));
        return;
    }
    getWithRenewal([codeList] { return snapshotAddress(codeList); }, context, [done = std::move(done)](const axp::HttpResponse& r) {
        if (!r.ok || r.status < 200 || r.status >= 300) {
            done({}, QStringLiteral("最新价格获取失败"));
            return;
        }
        done(readSnapshotAnswer(r.body), QString());
    }, true);
}

} // namespace ax
