#pragma once
// Number and truth conversions with the rules the settings and wire texts rely on:
//  intValue/longLongValue: skip leading white space, optional sign, digits up to the
//    first non-digit, 0 when none, clamp on overflow (intValue to 32 bits).
//  doubleValue: leading white space, then the longest decimal prefix, 0 when none.
//  boolValue: YES for a leading "Y", "y", "T", "t" or a non-zero digit after an
//    optional sign and zeros (after leading white space); NO otherwise.
// The QVariant forms take numbers and booleans as they are, and texts by these rules.
// The number rules are those of NumberText.h, which never follows the process locale.
#include <QString>
#include <QVariant>
#include <cstdint>

namespace axp {

int intValue(const QString& s);
std::int64_t longLongValue(const QString& s);
double doubleValue(const QString& s);
bool boolValue(const QString& s);

int intValue(const QVariant& v);
std::int64_t longLongValue(const QVariant& v);
double doubleValue(const QVariant& v);
bool boolValue(const QVariant& v);
// Text of a value: strings as they are, numbers in decimal, booleans as "1"/"0".
QString stringValue(const QVariant& v);

// printf "%.<decimals>f" without the locale (fixedText of NumberText.h).
QString formatDouble(double v, int decimals);

} // namespace axp
