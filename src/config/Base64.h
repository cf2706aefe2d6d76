#pragma once
// Base64 over a 64-character code table chosen by the caller, "=" padding, no
// line breaks. The file coder is its user; the standard alphabet lives with the
// platform's QByteArray::toBase64.
#include <QByteArray>
#include <optional>

namespace ax {

class Base64 {
public:
    // Four characters per three bytes; a last group of one byte gives two
    // characters and "==", of two bytes three characters and "=".
    static QByteArray Base64EncodeWithChars(const QByteArray& bytes, const QByteArray& codeTable);
    // The exact inverse. Nothing for a length that is not a multiple of 4, a
    // character outside the table, padding anywhere but at the end, or a table
    // that is not 64 distinct characters.
    static std::optional<QByteArray> Base64DecodeWithChars(const QByteArray& text, const QByteArray& codeTable);
};

} // namespace ax
