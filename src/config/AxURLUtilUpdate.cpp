// The update page and the store's version lookup of AxURLUtil.
#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "config/AxOpenableAddress.h"
#include "config/AxSysConfig.h"
#include "config/AxURLUtil.h"
#include "platform/Sandbox.h"
#include "platform/TextValues.h"
#include "platform/ui/Application.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QUrl>

namespace ax {

namespace {
QMutex g_lookupMutex;
AxURLUtil::StoreLookup g_lookup;

std::optional<QByteArray> lookup(const QString& url) {
    AxURLUtil::StoreLookup fn;
    {
        QMutexLocker lock(&g_lookupMutex);
        fn = g_lookup;
    }
    if (!fn) return std::nullopt;
    return fn(url);
}

QString lookupURL(const QString& id, bool withCountry) {
    QString url = AxURLUtil::storeBaseURL() + QStringLiteral("/lookup?id=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(id));
    if (withCountry) url += QStringLiteral("&country=cn");
    return url;
}
} // namespace

void AxURLUtil::setStoreLookup(StoreLookup fn) {
    QMutexLocker lock(&g_lookupMutex);
    g_lookup = std::move(fn);
}

QString AxURLUtil::storeBaseURL() {
    QString base = configStringValue("appstore_base_url");
    if (base.isEmpty()) base = QStringLiteral("https://itunes.apple.com");
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base;
}

std::optional<AxURLUtil::StoreEntry> AxURLUtil::parseStoreLookup(const QByteArray& json) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String("resultCount")).toDouble() < 1) return std::nullopt;
    const QJsonArray results = root.value(QLatin1String("results")).toArray();
    if (results.isEmpty() || !results.first().isObject()) return std::nullopt;
    const QJsonObject first = results.first().toObject();
    return StoreEntry{first.value(QLatin1String("trackViewUrl")).toString(),
                      first.value(QLatin1String("version")).toString()};
}

void AxURLUtil::gotoAppUpdatePage() {
    AxConfigration::writeConfigWithKey(QStringLiteral("before_update_ver"),
                                       AxConfigration::readConfigWithKey(QStringLiteral("sys_clientver")));
    const QString given = configStringValue("c_update_url");
    QString address = given;
    if (address.isEmpty()) {
        const QString appleId = configStringValue("apple_id");
        if (appleId.isEmpty()) {
            AxConfigrationHelpers::MessageBox(QStringLiteral("请手动进入App Store下载应用程序升级！"));
            return;
        }
        address = storeBaseURL() + QStringLiteral("/cn/app/id") + appleId;
        if (const auto answer = lookup(lookupURL(appleId, false)))
            if (const auto entry = parseStoreLookup(*answer)) address = entry->trackViewUrl;
    }
    if (address.isEmpty()) return;
    // The address is the parameter answer's or the lookup's, both a server's word: only
    // a web address with a host leaves the application (no file:, no other application's
    // scheme, no dialling).
    if (!isOpenableServerAddress(address) || !axp::Application::sharedApplication().openURL(address.trimmed())) {
        AxConfigrationHelpers::MessageBox(
            given.isEmpty() ? QStringLiteral("链接地址错误，无法自动打开App Store程序升级页面,请手动进入App Store升级程序！")
                            : QStringLiteral("链接地址错误,请手动进入升级页面下载升级程序！"));
    }
}

std::optional<QString> AxURLUtil::updatePargamURL() {
    QString id = configStringValue("apple_id");
    if (id.isEmpty()) id = bundleSeedID().value_or(QString());
    if (id.isEmpty()) return std::nullopt;
    const auto answer = lookup(lookupURL(id, true));
    if (!answer) return std::nullopt;
    const auto entry = parseStoreLookup(*answer);
    if (!entry || entry->trackViewUrl.isEmpty() || entry->version.isEmpty()) return std::nullopt;
    AxConfigration::writeConfigWithKey(QStringLiteral("appstore_version"), entry->version);
    const QString own = axp::stringValue(axp::Sandbox::infoDictionary().value(QStringLiteral("CFBundleVersion")));
    if (AxSysConfig::versionA(own, entry->version)) return entry->trackViewUrl;
    return std::nullopt;
}

} // namespace ax
