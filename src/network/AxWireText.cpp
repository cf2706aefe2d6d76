#include "network/AxWireText.h"

#include "platform/Encoding.h"
#include "platform/TextValues.h"

#include <QByteArray>
#include <QStringDecoder>
#include <charconv>

namespace ax::wire {

namespace {
bool isAscii(const std::uint8_t* p, std::int64_t n)
{
    std::uint8_t acc = 0;
    for (std::int64_t i = 0; i < n; ++i)
        acc |= p[i];
    return acc < 0x80;
}
// "0".."999" in their canonical form (no leading zero), built once and shared.
const QString* smallDecimal(const std::uint8_t* p, std::int64_t n)
{
    if (n < 1 || n > 3 || (n > 1 && p[0] == '0'))
        return nullptr;
    int v = 0;
    for (std::int64_t i = 0; i < n; ++i) {
        const unsigned d = static_cast<unsigned>(p[i]) - '0';
        if (d > 9)
            return nullptr;
        v = v * 10 + static_cast<int>(d);
    }
    // Raw data that lives as long as the process: copies share it without touching a
    // reference count.
    static const auto* table = [] {
        static char16_t digits[1000][3];
        auto* t = new QString[1000];
        for (int i = 0; i < 1000; ++i) {
            const QString text = QString::number(i);
            for (qsizetype k = 0; k < text.size(); ++k)
                digits[i][k] = text[k].unicode();
            t[i] = QString::fromRawData(reinterpret_cast<const QChar*>(digits[i]), text.size());
        }
        return t;
    }();
    return &table[v];
}

// Per-thread cache of short ASCII texts, keyed by a hash of their bytes: a hit hands
// out the stored text (a reference count), a miss builds it and takes the slot.
struct NameCache {
    static constexpr int kSlots = 256;
    static constexpr std::int64_t kMaxLength = 32;
    QString slot[kSlots];

    // `h`: hash of the n bytes (hashOf).
    const QString& get(const std::uint8_t* p, std::int64_t n, std::uint32_t h)
    {
        QString& s = slot[(h ^ (h >> 16)) & (kSlots - 1)];
        if (!equals(s, p, n))
            s = QString::fromLatin1(reinterpret_cast<const char*>(p), static_cast<qsizetype>(n));
        return s;
    }
    static bool equals(const QString& s, const std::uint8_t* p, std::int64_t n)
    {
        if (s.size() != n)
            return false;
        const QChar* u = s.constData();
        for (std::int64_t i = 0; i < n; ++i)
            if (u[i].unicode() != p[i])
                return false;
        return true;
    }
};

} // namespace

std::optional<QString> decodeSharedText(const std::uint8_t* p, std::int64_t n, AxCharSet charSet)
{
    if (const QString* d = smallDecimal(p, n))
        return *d;
    if (n > 0 && n <= NameCache::kMaxLength) {
        // One pass tells ASCII and hashes.
        std::uint32_t h = 2166136261u;
        std::uint8_t acc = 0;
        for (std::int64_t i = 0; i < n; ++i) {
            acc |= p[i];
            h = (h ^ p[i]) * 16777619u;
        }
        if (acc < 0x80) {
            thread_local NameCache cache;
            return cache.get(p, n, h);
        }
    }
    return decodeText(p, n, charSet);
}

std::optional<QString> decodeText(const std::uint8_t* p, std::int64_t n, AxCharSet charSet)
{
    if (n <= 0)
        return QString(QLatin1String(""));
    const char* c = reinterpret_cast<const char*>(p);
    if (isAscii(p, n))
        return QString::fromLatin1(c, static_cast<qsizetype>(n));
    if (charSet == kAxCharSetUTF8) {
        QStringDecoder dec(QStringDecoder::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        QString s = dec(QByteArrayView(c, static_cast<qsizetype>(n)));
        if (dec.hasError())
            return std::nullopt;
        return s;
    }
    return axp::decodeText(QByteArray(c, static_cast<qsizetype>(n)),
                           axp::encodingFromNumber(static_cast<long long>(charSet)));
}

bool writeText(AxByteData& out, const QString& text, AxCharSet charSet)
{
    const qsizetype n = text.size();
    if (n == 0)
        return true;
    const QChar* u = text.constData();
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = u[i].unicode() < 0x80;
    if (ascii) {
        // Short ASCII texts (tag names, numbers) skip the temporary array.
        std::uint8_t small[256];
        if (n <= qsizetype(sizeof small)) {
            for (qsizetype i = 0; i < n; ++i)
                small[i] = static_cast<std::uint8_t>(u[i].unicode());
            out.write(small, static_cast<int>(n));
        } else {
            QByteArray l1 = text.toLatin1();
            out.write(l1.constData(), static_cast<int>(l1.size()));
        }
        return true;
    }
    std::optional<QByteArray> enc;
    if (charSet == kAxCharSetUTF8)
        enc = text.toUtf8();
    else
        enc = axp::encodeText(text, axp::encodingFromNumber(static_cast<long long>(charSet)));
    if (!enc)
        return false;
    out.write(enc->constData(), static_cast<int>(enc->size()));
    return true;
}

void writeDecimal(AxByteData& out, std::int64_t v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.write(buf, static_cast<int>(r.ptr - buf));
}

bool isReservedTagName(const QString& name)
{
    const int v = axp::intValue(name);
    return v < 0 || (v >= 101 && v <= 198);
}

} // namespace ax::wire
