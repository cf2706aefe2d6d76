#include "platform/NumberText.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace axp {
namespace {

template <typename T>
QString fixed(T v, int decimals) {
    decimals = std::clamp(decimals, 0, 64);
    char small[128];
    auto r = std::to_chars(small, small + sizeof small, v, std::chars_format::fixed, decimals);
    if (r.ec == std::errc()) return QString::fromLatin1(small, r.ptr - small);
    // Only huge magnitudes get here: every integer digit, sign, point and decimals.
    std::string big(std::numeric_limits<T>::max_exponent10 + decimals + 4, '\0');
    r = std::to_chars(big.data(), big.data() + big.size(), v, std::chars_format::fixed, decimals);
    return r.ec == std::errc() ? QString::fromLatin1(big.data(), r.ptr - big.data()) : QString();
}

template <typename T>
QString shortest(T v) {
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return r.ec == std::errc() ? QString::fromLatin1(buf, r.ptr - buf) : QString();
}

qsizetype skipSpace(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace()) ++i;
    return i;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Value of `c` as a digit in `base`, or -1.
int digitValue(QChar c, int base) {
    int d = -1;
    if (isDigit(c)) d = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f') d = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F') d = c.unicode() - u'A' + 10;
    return d < base ? d : -1;
}

#if defined(__SIZEOF_INT128__) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384
constexpr bool kTieSide = true;
// Where the long double quotient of mag / u (mag in [1, 2^52], u in [1, 2^30]) lies beside
// the exact one: 1 above, -1 below, 0 on it. The quotient is m / 2^sh for its 64-bit
// significand m, so the comparison is of m u with mag 2^sh, both below 2^95.
int tieSide(std::uint64_t mag, std::uint64_t u) {
    const long double x = static_cast<long double>(mag) / static_cast<long double>(u);
    unsigned char raw[sizeof x];
    std::memcpy(raw, &x, sizeof x);
    std::uint64_t m = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&m, raw, sizeof m);
    std::memcpy(&signExponent, raw + 8, sizeof signExponent);
    const int sh = 16383 + 63 - (signExponent & 0x7FFF);
    const unsigned __int128 lhs = static_cast<unsigned __int128>(m) * u;
    const unsigned __int128 rhs = static_cast<unsigned __int128>(mag) << sh;
    return lhs > rhs ? 1 : lhs < rhs ? -1 : 0;
}
#else
constexpr bool kTieSide = false;
int tieSide(std::uint64_t, std::uint64_t) { return 0; }
#endif

} // namespace

QString fixedText(double v, int decimals) { return fixed(v, decimals); }
QString fixedText(long double v, int decimals) { return fixed(v, decimals); }
QString fixedQuotientText(std::int64_t value, std::int64_t unit, int decimals) {
    static constexpr std::uint64_t kPow10[] = {1,        10,        100,        1000,       10000,
                                               100000,   1000000,   10000000,   100000000,  1000000000};
    decimals = std::clamp(decimals, 0, 64);
    // Out of the fast path's range: the quotient formatted by to_chars.
    constexpr std::uint64_t kLimit = std::uint64_t(1) << 52;
    const std::uint64_t mag = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (unit <= 0 || unit > (std::int64_t(1) << 30) || decimals > 9 || mag > kLimit / kPow10[decimals])
        return fixed(static_cast<long double>(value) / static_cast<long double>(unit), decimals);
    // |value| * 10^d / unit rounded to the nearest integer. The long double quotient is
    // within |q| * 2^-64 of the exact one, far less than the distance 1 / (2 unit 10^d)
    // from any rounding boundary it could cross, so both round alike; only an exact tie
    // depends on the binary value: it rounds up when that value lies above the tie, and
    // to the even digit when it is the tie itself (as to_chars does).
    const std::uint64_t scaled = mag * kPow10[decimals];
    const auto u = static_cast<std::uint64_t>(unit);
    std::uint64_t q = scaled / u;
    const std::uint64_t rem2 = (scaled % u) * 2;
    if (rem2 == u) {
        if (!kTieSide)
            return fixed(static_cast<long double>(value) / static_cast<long double>(unit), decimals);
        const int side = tieSide(mag, u);
        if (side > 0 || (side == 0 && (q & 1)))
            ++q;
    } else if (rem2 > u) {
        ++q;
    }
    char buf[48];
    char* e = buf + sizeof buf;
    char* b = e;
    for (int i = 0; i < decimals; ++i) {
        *--b = static_cast<char>('0' + q % 10);
        q /= 10;
    }
    if (decimals > 0)
        *--b = '.';
    do {
        *--b = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q);
    if (value < 0) // the sign of a negative quotient stays, "-0.00" included
        *--b = '-';
    QString out(e - b, Qt::Uninitialized);
    QChar* o = out.data();
    for (const char* c = b; c < e; ++c)
        *o++ = QLatin1Char(*c);
    return out;
}

QString shortestText(double v) { return shortest(v); }
QString shortestText(float v) { return shortest(v); }

std::int64_t leadingInteger(const QString& s, int base) {
    constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
    qsizetype i = skipSpace(s);
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) negative = s.at(i++) == u'-';
    if (base == 16 && i + 1 < s.size() && s.at(i) == u'0' && (s.at(i + 1) == u'x' || s.at(i + 1) == u'X'))
        i += 2;
    // Accumulate towards the sign so that the most negative value is reachable.
    std::int64_t v = 0;
    for (int d; i < s.size() && (d = digitValue(s.at(i), base)) >= 0; ++i) {
        if (negative) {
            if (v < (lo + d) / base) return lo;
            v = v * base - d;
        } else {
            if (v > (hi - d) / base) return hi;
            v = v * base + d;
        }
    }
    return v;
}

double leadingDouble(const QString& s) {
    qsizetype i = skipSpace(s);
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'+' || s.at(i) == u'-')) negative = s.at(i++) == u'-';
    // Collect the prefix as ASCII for from_chars; remember where the first significant
    // digit stands, which decides overflow from underflow when it is out of range.
    std::string text;
    qsizetype digits = 0, integerDigits = 0, firstSignificant = -1;
    auto takeDigits = [&] {
        for (; i < s.size() && isDigit(s.at(i)); ++i, ++digits) {
            if (firstSignificant < 0 && s.at(i) != u'0') firstSignificant = digits;
            text += char(s.at(i).unicode());
        }
    };
    takeDigits();
    integerDigits = digits;
    if (i < s.size() && s.at(i) == u'.') {
        text += '.';
        ++i;
        takeDigits();
    }
    if (digits == 0) return 0.0;
    std::int64_t exponent = 0;
    if (i + 1 < s.size() && (s.at(i) == u'e' || s.at(i) == u'E')) {
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (s.at(j) == u'+' || s.at(j) == u'-') negativeExponent = s.at(j++) == u'-';
        if (j < s.size() && isDigit(s.at(j))) {
            text += negativeExponent ? "e-" : "e";
            for (; j < s.size() && isDigit(s.at(j)); ++j) {
                text += char(s.at(j).unicode());
                exponent = std::min<std::int64_t>(exponent * 10 + (s.at(j).unicode() - u'0'), 1'000'000'000);
            }
            if (negativeExponent) exponent = -exponent;
        }
    }
    double v = 0.0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range only when it rounds to 0 or beyond the largest double: the decimal
        // exponent of the first significant digit tells which.
        const std::int64_t magnitude = integerDigits - 1 - firstSignificant + exponent;
        v = magnitude >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (r.ec != std::errc()) {
        v = 0.0;
    }
    return negative ? -v : v;
}

std::optional<QString> exactDecimal(const QString& text, int places) {
    places = std::max(places, 0);
    qsizetype point = -1;
    bool digits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c)) {
            digits = true;
        } else if (c == u'.' && point < 0 && places > 0) {
            point = i;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    if (point >= 0 && text.size() - point - 1 > places) return std::nullopt;
    QString whole = point < 0 ? text : text.left(point);
    qsizetype lead = 0;
    while (lead + 1 < whole.size() && whole.at(lead) == u'0') ++lead;
    whole = whole.mid(lead);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    return fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction;
}

} // namespace axp
