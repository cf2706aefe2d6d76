#include "platform/Misc.h"

#include <QMutex>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QUuid>
#include <atomic>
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

std::atomic<quint64>& zoneSerial() {
    static std::atomic<quint64> serial{0};
    return serial;
}

QMutex& interfaceMutex() {
    static QMutex m;
    return m;
}

std::function<QList<NetworkInterface>()>& interfaceLister() {
    static std::function<QList<NetworkInterface>()> lister;
    return lister;
}

QList<NetworkInterface> systemInterfaces() {
    QList<NetworkInterface> out;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        NetworkInterface n;
        n.name = i.name();
        n.up = i.flags().testFlag(QNetworkInterface::IsUp);
        n.loopback = i.flags().testFlag(QNetworkInterface::IsLoopBack) || i.type() == QNetworkInterface::Loopback;
        QString hw = i.hardwareAddress();
        hw.remove(QLatin1Char(':'));
        n.hardwareAddress = QByteArray::fromHex(hw.toLatin1());
        out.append(n);
    }
    return out;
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
    ++zoneSerial();
}

quint64 timeZoneSerial() { return zoneSerial().load(); }

QTimeZone timeZone() {
    QMutexLocker lock(&zoneMutex());
    return configuredZone() ? *configuredZone() : QTimeZone::systemTimeZone();
}

QString formatDate(const QDateTime& t, const QString& pattern) {
    if (!t.isValid()) return QString();
    return t.toTimeZone(timeZone()).toString(pattern);
}

QList<NetworkInterface> networkInterfaces() {
    std::function<QList<NetworkInterface>()> lister;
    {
        QMutexLocker lock(&interfaceMutex());
        lister = interfaceLister();
    }
    return lister ? lister() : systemInterfaces();
}

void setNetworkInterfaceLister(std::function<QList<NetworkInterface>()> lister) {
    QMutexLocker lock(&interfaceMutex());
    interfaceLister() = std::move(lister);
}

std::optional<QString> deviceMacAddress() {
    for (const NetworkInterface& i : networkInterfaces()) {
        if (!i.up || i.loopback || i.hardwareAddress.size() != 6) continue;
        return QString::fromLatin1(i.hardwareAddress.toHex().toUpper());
    }
    return std::nullopt;
}

} // namespace axp
