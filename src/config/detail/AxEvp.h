#pragma once
// One-shot symmetric cipher calls over OpenSSL EVP.
#include <QByteArray>
#include <optional>

typedef struct evp_cipher_st EVP_CIPHER;

namespace ax::detail {

// Nothing when OpenSSL refuses (bad key length, bad padding on decryption).
std::optional<QByteArray> evpCipher(const EVP_CIPHER* cipher, const QByteArray& key, const QByteArray& iv,
                                    const QByteArray& input, bool encrypt, bool padding);
// Standard Base64 decoding that refuses anything outside the alphabet (line breaks skipped).
std::optional<QByteArray> strictBase64Decode(const QByteArray& text);

} // namespace ax::detail
