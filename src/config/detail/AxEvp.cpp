#include "config/detail/AxEvp.h"
#include <openssl/evp.h>
#include <memory>

namespace ax::detail {

std::optional<QByteArray> evpCipher(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& iv,
                                    const QByteArray& input, bool encrypt, bool padding) {
    if (!cipher || key.size() != EVP_CIPHER_get_key_length(cipher)) return std::nullopt;
    const int ivLen = EVP_CIPHER_get_iv_length(cipher);
    if (ivLen > 0 && iv.size() != ivLen) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = ivLen > 0 ? reinterpret_cast<const unsigned char*>(iv.constData()) : nullptr;
    if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) != 1) return std::nullopt;
    EVP_CIPHER_CTX_set_padding(ctx.get(), padding ? 1 : 0);
    if (input.size() > (1 << 30)) return std::nullopt;
    QByteArray out;
    out.resize(input.size() + EVP_CIPHER_get_block_size(cipher));
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1)
        return std::nullopt;
    if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) return std::nullopt;
    out.resize(n1 + n2);
    return out;
}

std::optional<QByteArray> strictBase64Decode(const QByteArray& text) {
    QByteArray compact;
    compact.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') compact.append(c);
    auto r = QByteArray::fromBase64Encoding(compact, QByteArray::AbortOnBase64DecodingErrors);
    if (!r) return std::nullopt;
    return *r;
}

} // namespace ax::detail
