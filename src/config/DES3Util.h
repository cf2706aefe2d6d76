#pragma once
// AES-128 helpers (the name is historical). Two forms:
//  - AES128Encrypt/AES128Decrypt: CBC without padding over zero-filled blocks,
//    key and IV both the 16 characters of the edition's key (the setting
//    "aes128_edition_key"); used by the account-opening pages.
//  - encryptAES128/decryptAES128: CBC with a zero IV and PKCS7, the caller's key
//    cut or zero-filled to 16 bytes; used by the start-up sequence.
// Both are contracts with the brokerage's servers, kept for interoperability.
#include <QByteArray>
#include <QString>
#include <optional>

namespace ax {

class DES3Util {
public:
    // Key from the setting "aes128_edition_key"; without it these give nothing.
    static std::optional<QString> AES128Encrypt(const QString& text);
    static std::optional<QString> AES128Decrypt(const QString& base64);
    // The same with the edition key given (its first 16 UTF-8 bytes, zero-filled).
    static std::optional<QString> AES128Encrypt(const QString& text, const QString& editionKey);
    static std::optional<QString> AES128Decrypt(const QString& base64, const QString& editionKey);

    // Base64 in 64-character lines separated by CRLF; nothing when an argument is
    // missing (null); the input text itself when the cipher fails.
    static std::optional<QString> encryptAES128(const QString& text, const QString& key);
    // The exact inverse; the input text itself when decoding or deciphering fails.
    static std::optional<QString> decryptAES128(const QString& base64, const QString& key);

    static QString editionKeySettingName() { return QStringLiteral("aes128_edition_key"); }
};

} // namespace ax
