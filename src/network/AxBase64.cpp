#include "network/AxBase64.h"

#include <array>

namespace ax {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kLineLength = 64;

// Value of each byte in the alphabet, -1 for every other byte.
constexpr std::array<signed char, 256> makeDecodeTable()
{
    std::array<signed char, 256> t{};
    for (auto& v : t)
        v = -1;
    for (int i = 0; i < 64; ++i)
        t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
    return t;
}
constexpr auto kDecode = makeDecodeTable();

} // namespace

QString AxBase64::encodeBase64Data(const QByteArray& bytes)
{
    const QByteArray plain = bytes.toBase64();
    if (plain.size() <= kLineLength)
        return QString::fromLatin1(plain);
    QByteArray out;
    out.reserve(plain.size() + plain.size() / kLineLength * 2);
    for (qsizetype i = 0; i < plain.size(); i += kLineLength) {
        if (i > 0)
            out.append("\r\n");
        out.append(plain.constData() + i, qMin<qsizetype>(kLineLength, plain.size() - i));
    }
    return QString::fromLatin1(out);
}

QString AxBase64::encodeBase64String(const QString& text)
{
    return encodeBase64Data(text.toUtf8());
}

QByteArray AxBase64::decodeBase64Data(const QByteArray& base64Text)
{
    QByteArray out;
    out.reserve(base64Text.size() / 4 * 3 + 3);
    quint32 acc = 0;
    int bits = 0;
    for (char c : base64Text) {
        const int v = kDecode[static_cast<unsigned char>(c)];
        if (v < 0)
            continue;
        acc = ((acc << 6) | static_cast<quint32>(v)) & 0xFFFFu; // at most 14 bits are pending
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.append(static_cast<char>((acc >> bits) & 0xFF));
        }
    }
    // Fewer than 8 bits left over are the padding of the last group.
    return out;
}

QByteArray AxBase64::decodeBase64String(const QString& text)
{
    QByteArray ascii;
    ascii.reserve(text.size());
    for (QChar ch : text)
        ascii.append(ch.unicode() < 0x80 ? static_cast<char>(ch.unicode()) : '?');
    return decodeBase64Data(ascii);
}

} // namespace ax
