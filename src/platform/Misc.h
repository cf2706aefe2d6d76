#pragma once
// Small services: random bytes, UUIDs, percent escaping, date formatting in the
// configured time zone.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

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
// Formats with Qt's date patterns ("yyyyMMdd", "HH:mm:ss", "yyyy-MM-dd HH:mm:ss").
QString formatDate(const QDateTime& t, const QString& pattern);

} // namespace axp
