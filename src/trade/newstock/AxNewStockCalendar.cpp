#include "trade/newstock/AxNewStockCalendar.h"

#include "config/AxConfigration.h"
#include "network/AxNetworkConnectionSettings.h"
#include "platform/Http.h"

#include <QFile>
#include <QSslCertificate>

namespace ax {

namespace {

QList<QSslCertificate> extraRoots()
{
    const QString file = AxNetworkConnectionSettings::caFile();
    if (file.isEmpty())
        return {};
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(f.readAll(), QSsl::Pem) : QList<QSslCertificate>{};
}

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
    return base;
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

void AxNewStockCalendar::fetch(List list, const QString& listCode, const QString& status, QObject* context,
                               std::function<void(const AxCalendarResult&)> done)
{
    axp::Http::get(listAddress(list), [listCode, status, done = std::move(done)](const axp::HttpResponse& r) {
        AxCalendarResult result;
        if (!r.ok) {
            result.error = QStringLiteral("网络连接失败，新股日历暂时无法获取");
        } else if (r.status < 200 || r.status >= 300) {
            result.error = r.status == 401 || r.status == 403
                               ? QStringLiteral("授权已失效，请重新启动后再试")
                               : QStringLiteral("新股日历获取失败（%1）").arg(r.status);
        } else {
            result = readCalendarAnswer(r.body, listCode, status);
        }
        done(result);
    }, context, kTimeoutMs, extraRoots());
}

void AxNewStockCalendar::fetchSnapshot(const QString& codeList, QObject* context,
                                       std::function<void(const QList<AxStockPriceModel>&)> done)
{
    axp::Http::get(snapshotAddress(codeList), [done = std::move(done)](const axp::HttpResponse& r) {
        done(r.ok && r.status >= 200 && r.status < 300 ? readSnapshotAnswer(r.body) : QList<AxStockPriceModel>{});
    }, context, kTimeoutMs, extraRoots());
}

} // namespace ax
