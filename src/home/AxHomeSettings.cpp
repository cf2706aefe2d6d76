#include "home/AxHomeSettings.h"

#include "config/AxConfigration.h"
#include "home/AxAdvertisementWidgets.h"
#include "network/AxNetworkAddr.h"

#include <QHash>

namespace ax::homesettings {

namespace {
// What a deployment of the default edition ships: the three main indexes and three
// more (two full pages of tiles, so that the second repeats none of the first), and
// the web advertisement source.
const QHash<QString, QString>& defaults()
{
    static const QHash<QString, QString> d = {
        {QStringLiteral("home_indexs"), QStringLiteral("4352-1A0001,4608-2A01,8960-HSI,4608-399006,17665-IF2406,20736-DJI")},
        {QStringLiteral("advertisement"), QStringLiteral("2,,广告")},
        {QStringLiteral("advertisement_web"), QStringLiteral("1")},
        {QStringLiteral("marquee"), QStringLiteral("1013-5")},
    };
    return d;
}
} // namespace

QString value(const QString& key)
{
    const QVariant v = AxConfigration::readConfigWithKey(key);
    if (v.isValid() && !v.isNull()) return v.toString();
    return defaults().value(key);
}

QList<AxHomeIndexEntry> indexEntries(const QString& text)
{
    QList<AxHomeIndexEntry> out;
    for (const QString& raw : text.split(QLatin1Char(','))) {
        const QString e = raw.trimmed();
        if (e.isEmpty()) continue;
        const QStringList parts = e.split(QLatin1Char('-'));
        if (parts.size() < 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty()) continue;
        bool ok = false;
        const int type = parts[0].trimmed().toInt(&ok);
        out.append({ok ? type : 0, parts[1].trimmed()});
    }
    return out;
}

QString indexEntriesText(const QList<AxHomeIndexEntry>& entries)
{
    QStringList parts;
    for (const AxHomeIndexEntry& e : entries) parts.append(QString::number(e.type) + QLatin1Char('-') + e.code);
    return parts.join(QLatin1Char(','));
}

std::optional<QList<int>> sections(const QString& text, bool present)
{
    if (!present) return std::nullopt;
    QList<int> out;
    for (const QString& p : text.split(QLatin1Char(','))) out.append(p.trimmed().toInt());
    return out;
}

std::optional<AxHomeInfoTab> infoTab(const QString& text)
{
    const QStringList elements = text.split(QLatin1Char(','));
    const qsizetype m = elements.size();
    const QString e = elements[m < 2 ? 0 : m - 2].trimmed();
    if (e.isEmpty()) return std::nullopt;
    const QStringList parts = e.split(QLatin1Char('-'));
    if (parts.size() < 2) return std::nullopt;
    AxHomeInfoTab tab{parts[0].trimmed(), parts[1].trimmed()};
    if (tab.name.isEmpty() || tab.type.isEmpty()) return std::nullopt;
    return tab;
}

QStringList advertisementFilesFromQurn(const QStringList& settingElements)
{
    QStringList names;
    for (int i = 1; i < settingElements.size(); ++i) {
        const QStringList fields = settingElements[i].split(QLatin1Char('|'));
        if (fields.size() < 4 || !fields[1].contains(QLatin1String("qurn://"))) return {};
        names.append(fields[1].mid(7));
    }
    return names;
}

QString currentSite()
{
    const QString current = AxConfigration::readConfigWithKey(QStringLiteral("site_current")).toString();
    if (!current.isEmpty()) return current;
    for (const char* key : {"site_cm", "site_ct", "site_un", "site_tcp_list"}) {
        const QString list = AxConfigration::readConfigWithKey(QString::fromLatin1(key)).toString();
        const QString first = list.split(QLatin1Char(',')).value(0).trimmed();
        if (!first.isEmpty()) return first;
    }
    return {};
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QString advertisementDocumentUrl()
{
    const QString configured = AxConfigration::readConfigWithKey(QStringLiteral("advertisement_web_url")).toString();
    if (!configured.isEmpty()) return configured;
    const AxNetworkAddr site = AxNetworkAddr::initWithString(currentSite());
    if (site.addr.isEmpty() || site.httpPort.isEmpty() || site.httpPort == QLatin1String("0")) return {};
    return QStringLiteral("http://%1:%2%3").arg(site.addr, site.httpPort, AxAdImageDownload::documentPath());
}

QVariantMap indexSettingPageParams(QObject* tiles, const QList<AxHomeIndexEntry>& entries)
{
    QVariantList codes;
    for (const AxHomeIndexEntry& e : entries)
        codes.append(QVariantMap{{QStringLiteral("code"), e.code}, {QStringLiteral("type"), e.type}});
    return {{QStringLiteral("homeindexs"), QVariant::fromValue(tiles)},
            {QStringLiteral("homeindexCodeinfos"), codes},
            {QStringLiteral("hometabs"), QStringLiteral("test")}};
}

} // namespace ax::homesettings
