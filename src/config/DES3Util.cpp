#include "config/DES3Util.h"
#include "config/detail/AxEvp.h"
#include "config/AxConfigration.h"
#include "platform/TextValues.h"
#include <openssl/evp.h>

namespace ax {

namespace {
QByteArray key16(const QString& text) {
    QByteArray k = text.toUtf8().left(16);
    k.append(QByteArray(16 - k.size(), '\0'));
    return k;
}

QString wrappedBase64(const QByteArray& bytes) {
    const QByteArray b = bytes.toBase64();
    QByteArray out;
    for (qsizetype i = 0; i < b.size(); i += 64) {
        if (i) out += "\r\n";
        out += b.mid(i, 64);
    }
    return QString::fromLatin1(out);
}

QString editionKey() {
    return axp::stringValue(AxConfigration::readConfigWithKey(DES3Util::editionKeySettingName()));
}
} // namespace

std::optional<QString> DES3Util::AES128Encrypt(const QString& text) { return AES128Encrypt(text, editionKey()); }
std::optional<QString> DES3Util::AES128Decrypt(const QString& base64) { return AES128Decrypt(base64, editionKey()); }

std::optional<QString> DES3Util::AES128Encrypt(const QString& text, const QString& editionKey) {
    if (editionKey.isEmpty()) return std::nullopt;
    const QByteArray k = key16(editionKey);
    QByteArray data = text.toUtf8();
    // Zero bytes up to the next multiple of 16; a whole block when already aligned.
    data.append(QByteArray(16 - data.size() % 16, '\0'));
    const auto out = detail::evpCipher(EVP_aes_128_cbc(), k, k, data, true, false);
    if (!out) return std::nullopt;
    return QString::fromLatin1(out->toBase64());
}

std::optional<QString> DES3Util::AES128Decrypt(const QString& base64, const QString& editionKey) {
    if (editionKey.isEmpty()) return std::nullopt;
    const auto raw = detail::strictBase64Decode(base64.toLatin1());
    if (!raw || raw->isEmpty() || raw->size() % 16) return std::nullopt;
    const QByteArray k = key16(editionKey);
    const auto out = detail::evpCipher(EVP_aes_128_cbc(), k, k, *raw, false, false);
    if (!out) return std::nullopt;
    return QString::fromUtf8(*out);
}

std::optional<QString> DES3Util::encryptAES128(const QString& text, const QString& key) {
    if (text.isNull() || key.isNull()) return std::nullopt;
    const auto out = detail::evpCipher(EVP_aes_128_cbc(), key16(key), QByteArray(16, '\0'), text.toUtf8(), true, true);
    if (!out) return text;
    return wrappedBase64(*out);
}

std::optional<QString> DES3Util::decryptAES128(const QString& base64, const QString& key) {
    if (base64.isNull() || key.isNull()) return std::nullopt;
    const auto raw = detail::strictBase64Decode(base64.toLatin1());
    if (!raw) return base64;
    const auto out = detail::evpCipher(EVP_aes_128_cbc(), key16(key), QByteArray(16, '\0'), *raw, false, true);
    if (!out) return base64;
    return QString::fromUtf8(*out);
}

} // namespace ax
