#include "quote/protocol/frame/AxCodeInfo.h"

#include <cstring>
#include <memory>

namespace ax {

namespace {

// The code text of 8 wire bytes (which decide it whole).
QString codeTextOf(const std::uint8_t* b, std::uint16_t type)
{
    if (axMarketOf(type) == AxMarket::Option) {
        std::int32_t v;
        std::memcpy(&v, b + 2, 4);
        return QString::number(v);
    }
    int n = 0;
    while (n < 6 && b[2 + n] != 0)
        ++n;
    return QString::fromUtf8(reinterpret_cast<const char*>(b + 2), n);
}

// Snapshots and pushes carry the same securities again and again: per thread, the
// text of recently read keys is kept by their 8 bytes and shared, not built anew.
struct CodeTextCache {
    static constexpr std::size_t kSlots = 4096;
    struct Slot {
        std::uint64_t key = 0;
        bool used = false;
        QString text;
    };
    std::unique_ptr<Slot[]> table = std::make_unique<Slot[]>(kSlots);

    const QString& get(const std::uint8_t* b, std::uint16_t type)
    {
        std::uint64_t key;
        std::memcpy(&key, b, 8);
        std::uint64_t h = key * 0x9E3779B97F4A7C15ull;
        Slot& s = table[(h >> 52) & (kSlots - 1)];
        if (!s.used || s.key != key) {
            s.text = codeTextOf(b, type);
            s.key = key;
            s.used = true;
        }
        return s.text;
    }
};

} // namespace

std::optional<AxCodeInfo> AxCodeInfo::fromBytes(std::span<const std::uint8_t> b)
{
    if (b.size() < kLength)
        return std::nullopt;
    std::uint16_t type = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    auto t = static_cast<std::int16_t>(type);
    thread_local CodeTextCache cache;
    return AxCodeInfo(cache.get(b.data(), type), t);
}

std::optional<AxCodeInfo> AxCodeInfo::readFrom(AxByteData& stream)
{
    auto c = fromBytes(stream.unreadBytes());
    if (c)
        stream.MoveOffset(kLength);
    return c;
}

AxCodeInfo AxCodeInfo::initWithStream(AxByteData& stream)
{
    return readFrom(stream).value_or(AxCodeInfo());
}

void AxCodeInfo::writeBytes(std::uint8_t* out) const
{
    std::memset(out, 0, kLength);
    auto type = static_cast<std::uint16_t>(codeType_);
    out[0] = static_cast<std::uint8_t>(type & 0xFF);
    out[1] = static_cast<std::uint8_t>(type >> 8);
    if (axMarketOf(type) == AxMarket::Option) {
        auto v = static_cast<std::int32_t>(code_.toLongLong());
        std::memcpy(out + 2, &v, 4);
        return;
    }
    QByteArray utf8 = code_.toUtf8();
    std::memcpy(out + 2, utf8.constData(), std::min<qsizetype>(utf8.size(), 6));
}

void AxCodeInfo::writeTo(AxByteData& out) const
{
    std::uint8_t b[kLength];
    writeBytes(b);
    out.write(b, kLength);
}

QString AxCodeInfo::description() const
{
    return QString::number(codeType_) + QLatin1Char('-') + code_;
}

std::size_t AxCodeInfo::hash() const
{
    return ::qHash(code_) * 31u + static_cast<std::uint16_t>(codeType_);
}

bool AxCodeInfo::HKStock(std::int16_t t)
{
    auto u = static_cast<std::uint16_t>(t);
    return u >= 0x2000 && u <= 0x2FFF && u != 0x2300;
}

bool AxCodeInfo::index(std::int16_t t)
{
    auto u = static_cast<std::uint16_t>(t);
    return (u & 0xF0FF) == 0x1000 || (u >= 0x5100 && u <= 0x52FF);
}

int AxCodeInfo::getFloatNumberWithType(std::int16_t st)
{
    auto t = static_cast<std::uint16_t>(st);
    std::uint16_t m = axMarketOf(t), b = axBourseOf(t), k = axKindOf(t);
    switch (m) {
    case AxMarket::Stock:
        return (t == 0x1102 || t == 0x1203 || k == 9 || k == 4 || k == 8) ? 3 : 2;
    case AxMarket::Futures:
        if (t == 0x4205)
            return 2;
        if (b == 0x4500)
            return k == 4 ? 2 : 1;
        return 0;
    case AxMarket::Forex:
        return 4;
    case AxMarket::HongKong:
    case AxMarket::US:
        return 3;
    default:
        return 2;
    }
}

int AxCodeInfo::getFloatNumberWithCodeInfo(const QString& code, std::int16_t st)
{
    auto t = static_cast<std::uint16_t>(st);
    std::uint16_t m = axMarketOf(t), b = axBourseOf(t), k = axKindOf(t);
    if (m == AxMarket::Stock) {
        if (t == 0x1102 || t == 0x1203 || k == 9 || k == 4 || k == 8)
            return 3;
        if (code.size() < 4)
            return 2;
        static const char* const prefixes[] = {"13", "18", "58", "03", "15", "42", "500"};
        for (const char* p : prefixes)
            if (code.startsWith(QLatin1String(p)))
                return 3;
        if (k == 3 && code.startsWith(QLatin1String("20")))
            return 3;
        return 2;
    }
    if (m == AxMarket::Futures) {
        if (t == 0x4205)
            return 2;
        if (b == 0x4500)
            return k == 4 ? 3 : 1;
        return 0;
    }
    return getFloatNumberWithType(st);
}

} // namespace ax
