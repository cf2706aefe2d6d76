#include "platform/Misc.h"

#include <QMutex>
#include <QMutexLocker>
#include <QUuid>
#include <openssl/rand.h>
#include <optional>

namespace axp {
namespace {

QMutex& zoneMutex() {
    static QMutex m;
    return m;
}

// Unset means "the system's zone", read at each use so a changed TZ is seen.
std::optional<QTimeZone>& configuredZone() {
    static std::optional<QTimeZone> tz;
    return tz;
}

} // namespace

QByteArray secureRandomBytes(int n) {
    if (n <= 0) return {};
    QByteArray out(n, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), n) != 1) {
        // No entropy means no keys: never hand out predictable bytes.
        qFatal("secure random source failed");
    }
    return out;
}

QString uuidString() {
    QByteArray b = secureRandomBytes(16);
    b[6] = static_cast<char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    return QUuid::fromRfc4122(b).toString(QUuid::WithoutBraces).toUpper();
}

QString percentEscape(const QString& text, const QByteArray& charsToEscape) {
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = text.toUtf8();
    QString out;
    out.reserve(utf8.size());
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x21 || c > 0x7E || charsToEscape.contains(ch)) {
            out += QLatin1Char('%');
            out += QLatin1Char(hex[c >> 4]);
            out += QLatin1Char(hex[c & 0x0F]);
        } else {
            out += QLatin1Char(ch);
        }
    }
    return out;
}

void setTimeZone(const QTimeZone& tz) {
    QMutexLocker lock(&zoneMutex());
    if (tz.isValid())
        configuredZone() = tz;
    else
        configuredZone().reset();
}

QTimeZone timeZone() {
    QMutexLocker lock(&zoneMutex());
    return configuredZone() ? *configuredZone() : QTimeZone::systemTimeZone();
}

QString formatDate(const QDateTime& t, const QString& pattern) {
    if (!t.isValid()) return QString();
    return t.toTimeZone(timeZone()).toString(pattern);
}

} // namespace axp
