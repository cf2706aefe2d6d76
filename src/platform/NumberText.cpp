#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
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

} // namespace

QString fixedText(double v, int decimals) { return fixed(v, decimals); }
QString fixedText(long double v, int decimals) { return fixed(v, decimals); }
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

} // namespace axp
