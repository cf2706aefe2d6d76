#include "config/AxOpenableAddress.h"

#include <QUrl>

namespace ax {

bool isOpenableServerAddress(const QString& address, bool telAllowed)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("tel") && telAllowed) {
        // "tel:<number>" or "tel://<number>", read as written (a URL would take a
        // number after "//" for a host and rewrite it).
        QString number = address.trimmed().mid(4);
        if (number.startsWith(QLatin1String("//")))
            number = number.mid(2);
        bool digit = false;
        for (QChar c : number) {
            if (c.isDigit())
                digit = true;
            else if (c != QLatin1Char('-') && c != QLatin1Char('+') && c != QLatin1Char('/') && c != QLatin1Char(' '))
                return false;
        }
        return digit;
    }
    return false;
}

} // namespace ax
