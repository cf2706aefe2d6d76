#pragma once
// Digests and the position-keyed scramble of texts.
#include <QString>

namespace ax {

// The first 128 UTF-8 bytes of `text`, each XORed with one of six constants chosen
// by its position, as lower-case hexadecimal (two digits a byte). The push server
// reads it with the same constants.
QString simpleEncode(const QString& text);
// MD5 of the UTF-8 bytes as 32 hexadecimal digits.
QString md532BitLower(const QString& text);
QString md532BitUpper(const QString& text);

} // namespace ax
