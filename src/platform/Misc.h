#pragma once
// Small services: random bytes, UUIDs, percent escaping, date formatting in the
// configured time zone, the device's network interfaces.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <functional>
#include <optional>

namespace axp {

// Bytes from the operating system's secure random source (OpenSSL RAND_bytes).
QByteArray secureRandomBytes(int n);
// A random UUID as upper-case 8-4-4-4-12 text.
QString uuidString();

// Percent-escapes in UTF-8 every byte below 0x21 or above 0x7E and every
// character of `charsToEscape`.
QString percentEscape(const QString& text, const QByteArray& charsToEscape);

// The time zone used for dates shown and stored (the system's by default).
void setTimeZone(const QTimeZone& tz);
QTimeZone timeZone();
// Changes with each setTimeZone: what was made for one zone is made again after a change.
quint64 timeZoneSerial();
// Formats with Qt's date patterns ("yyyyMMdd", "HH:mm:ss", "yyyy-MM-dd HH:mm:ss").
QString formatDate(const QDateTime& t, const QString& pattern);

// A network interface as the system lists it.
struct NetworkInterface {
    QString name;
    bool up = false;
    bool loopback = false;
    QByteArray hardwareAddress; // link-level address bytes (6 for Ethernet and Wi-Fi, else none)
};
// The system's interfaces in the system's order.
QList<NetworkInterface> networkInterfaces();
// Test hook: networkInterfaces() answers `lister` instead (an empty function
// restores the system's list). Thread-safe.
void setNetworkInterfaceLister(std::function<QList<NetworkInterface>()> lister);
// The device's link-level address: that of the first interface that is up, is
// not the loopback and has a 6-byte address, as 12 upper-case hexadecimal digits
// without separators; nothing when there is none. Interface names differ between
// systems, so none is assumed.
std::optional<QString> deviceMacAddress();

} // namespace axp
