#include "trade/login/AxTradeLoginLinks.h"

#include "MainFrame/framework/AxPage.h"
#include "trade/session/AxTradeConfigration.h"

#include <QDebug>
#include <QUrl>

namespace ax {

bool AxTradeLoginLinks::isWebAddress(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"));
}

bool AxTradeLoginLinks::openWebPage(const QString& address, const QString& title)
{
    if (!isWebAddress(address)) {
        qWarning() << "trade login: link refused, not a web address:" << address;
        return false;
    }
    AxTradeNavigator& nav = AxTradeConfigration::sharedManager().navigator();
    QObject* page = nav.createPage(QStringLiteral("webpage"), {{QStringLiteral("webUrl"), address.trimmed()}});
    if (!page)
        return false;
    if (auto* p = dynamic_cast<AxPage*>(page); p && !title.isEmpty())
        p->setTitle(title);
    nav.addPageToTop(page, 1);
    return true;
}

QString AxTradeLoginLinks::siteAddress(const QString& base, const QString& path)
{
    QString b = base.trimmed();
    while (b.endsWith(QLatin1Char('/')))
        b.chop(1);
    return b + path;
}

} // namespace ax
