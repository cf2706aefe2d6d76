#include "info/requests/AxInfoLinks.h"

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
        // "tel:<number>" or "tel://<number>" (the number then reads as the host).
        const QString number = url.host() + url.path();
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
