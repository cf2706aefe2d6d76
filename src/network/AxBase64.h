#pragma once
// Base64 of RFC 4648 (standard alphabet, "=" padding) as the cipher helpers and the
// column encryption use it: encoded texts are broken into lines of 64 characters.
#include <QByteArray>
#include <QString>

namespace ax {

class AxBase64 {
public:
    // Base64 text of `bytes`; a carriage return and line feed follow every 64 output
    // characters except those of the last line.
    static QString encodeBase64Data(const QByteArray& bytes);
    // encodeBase64Data of the UTF-8 bytes of `text`.
    static QString encodeBase64String(const QString& text);
    // Decodes Base64 text, skipping every byte outside the alphabet (line breaks, "=",
    // spaces). Returns the decoded bytes as they are: cipher text and DER are binary,
    // so turning them into text is left to the caller.
    static QByteArray decodeBase64Data(const QByteArray& base64Text);
    // decodeBase64Data of the ASCII bytes of `text` (other characters are skipped).
    static QByteArray decodeBase64String(const QString& text);
};

} // namespace ax
