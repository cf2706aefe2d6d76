#include "config/AxCryptionWidget.h"
#include "config/AxURLUtil.h"
#include "config/detail/AxEvp.h"
#include <openssl/evp.h>

namespace ax {

QString AxCryptionWidget::tripleDES(const QString& text, int encryptOrDecrypt) {
    // Read on every call, so a replaced key file takes effect at once.
    const auto key = AxURLUtil::dataFromAxUrl(keyFileName());
    if (!key) return QString();
    return tripleDES(text, encryptOrDecrypt, *key);
}

QString AxCryptionWidget::tripleDES(const QString& text, int encryptOrDecrypt, const QByteArray& key) {
    if (key.size() < 24) return QString();
    const QByteArray k = key.left(24);
    if (encryptOrDecrypt == Encrypt) {
        const auto out = detail::evpCipher(EVP_des_ede3_ecb(), k, {}, text.toUtf8(), true, true);
        return out ? QString::fromLatin1(out->toBase64()) : QString();
    }
    const auto raw = detail::strictBase64Decode(text.toLatin1());
    if (!raw) return QString();
    const auto out = detail::evpCipher(EVP_des_ede3_ecb(), k, {}, *raw, false, true);
    return out ? QString::fromUtf8(*out) : QString();
}

} // namespace ax
