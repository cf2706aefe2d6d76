#include "config/AxStringDigest.h"
#include <openssl/evp.h>

namespace ax {

QString simpleEncode(const QString& text) {
    // Indexed by (position mod 3) * 2 + (position mod 2).
    static constexpr unsigned char kMask[6] = {0xd4, 0xed, 0x0b, 0x6a, 0x61, 0x7a};
    const QByteArray bytes = text.toUtf8().left(128);
    QByteArray out;
    out.reserve(bytes.size() * 2);
    static const char* hex = "0123456789abcdef";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]) ^ kMask[(i % 3) * 2 + (i % 2)];
        out.append(hex[b >> 4]);
        out.append(hex[b & 15]);
    }
    return QString::fromLatin1(out);
}

QString md532BitLower(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &len, EVP_md5(), nullptr) != 1) return QString();
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(len)).toHex());
}

QString md532BitUpper(const QString& text) { return md532BitLower(text).toUpper(); }

} // namespace ax
