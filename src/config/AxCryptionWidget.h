#pragma once
// 3DES (ECB, PKCS7) of short texts such as the mobile number, keyed by the first
// 24 bytes of the key file "security.ks" (Documents copy first, then the package).
// The server reads these values with the same key: an interoperability contract,
// not protection of the number against someone holding the application package.
#include <QString>

namespace ax {

class AxCryptionWidget {
public:
    enum Operation : int { Encrypt = 0, Decrypt = 1 };
    // Encrypt: the text's UTF-8 bytes -> standard Base64 (padded, no line breaks).
    // Decrypt: standard Base64 -> the plain text. Any failure (no key file, a key
    // shorter than 24 bytes, bad Base64, bad padding) gives an empty text.
    static QString tripleDES(const QString& text, int encryptOrDecrypt);
    // The same with the key given (first 24 bytes used).
    static QString tripleDES(const QString& text, int encryptOrDecrypt, const QByteArray& key);
    static QString keyFileName() { return QStringLiteral("security.ks"); }
};

} // namespace ax
