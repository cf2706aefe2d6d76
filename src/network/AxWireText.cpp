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
} // namespace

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
