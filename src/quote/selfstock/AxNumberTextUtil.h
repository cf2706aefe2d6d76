#pragma once
// Decimal text of an integer, locale-independent ("%d" / "%ld" of the Parts).
#include <QString>
#include <charconv>
#include <cstdint>

namespace ax {

inline QString decimalText(std::int64_t v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, static_cast<qsizetype>(r.ptr - buf));
}

} // namespace ax
