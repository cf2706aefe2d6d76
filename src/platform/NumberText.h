#pragma once
// The one place where numbers become text and text becomes numbers. Nothing here
// follows the process locale: Qt sets it from the environment at start-up, and C's
// printf and strtod would then write and read "10,13" under a decimal-comma locale.
// Everything is built on std::to_chars / std::from_chars, which always use '.'.
//
// Formatting rounds as C's printf does: on the exact binary value, exact ties to even
// (0.125 -> "0.12", 2.5 -> "2"), the sign of -0 kept; infinities and NaNs read "inf",
// "-inf", "nan", "-nan".
//
// Parsing is lenient, as the platform's text readers are: leading white space, an
// optional sign, then the longest number prefix; what follows is ignored and a text
// without digits reads as 0.
#include <QString>
#include <cstdint>
#include <optional>

namespace axp {

// printf "%.<decimals>f"; decimals are clamped to 0..64.
QString fixedText(double v, int decimals);
// printf "%.<decimals>Lf"; decimals are clamped to 0..64.
QString fixedText(long double v, int decimals);
// printf "%.<decimals>Lf" of (long double)value / unit, the text of a price kept as
// an integer count of 1/unit: the same text as fixedText of that quotient, built with
// integer arithmetic where the result cannot differ (everything but exact ties and
// magnitudes near the 64-bit range).
QString fixedQuotientText(std::int64_t value, std::int64_t unit, int decimals);
// The shortest text that reads back as the same value ("0.1", "1e+20", "-0").
QString shortestText(double v);
QString shortestText(float v);

// Leading integer in `base` (10 or 16; base 16 also takes a "0x"/"0X" prefix after the
// sign), saturated to the 64-bit range. Leading white space is any QChar::isSpace.
std::int64_t leadingInteger(const QString& s, int base = 10);
// Longest decimal prefix: sign, digits with an optional '.' and fraction, an exponent
// only when it has digits; no hexadecimal, "inf" or "nan". Beyond the range of a
// double it reads as +-inf (too large) or +-0 (too small), as strtod does.
double leadingDouble(const QString& s);

// The one rule of the price, amount and money fields: `text` as an exact decimal of at
// most `places` fraction digits, or nullopt when it is not one.
//
// Taken: ASCII digits '0'..'9' with at most one '.', at least one digit, at most
// `places` digits after the point (no point at all when `places` is 0; a negative
// `places` counts as 0). Refused: everything else - an empty text, a lone ".", a sign,
// an exponent ("1e2"), a grouping mark ("1,000"), blanks, other scripts' digits, a
// second point ("9.799.00"), any other character ("a9.00"), too many places.
//
// The answer is the normalised text a request carries: leading zeros trimmed to one
// before the point ("007.50" -> "7.50", "000" -> "0"), a missing integer part made "0"
// (".5" -> "0.5"), a trailing point dropped ("12." -> "12"); the fraction digits are
// kept as typed ("9.00" stays "9.00"). Pure and locale-independent.
//
// Text fields use it through axp::TextField::setNumberInput (platform/ui/TextField.h),
// which judges every edit on the whole text it would leave.
std::optional<QString> exactDecimal(const QString& text, int places);

} // namespace axp
