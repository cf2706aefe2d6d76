#pragma once
// Text encodings by the numbers the wire and files use; failures are detectable.
#include <QByteArray>
#include <QString>
#include <optional>

namespace axp {

enum class StringEncoding : int { ASCII = 1, UTF8 = 4, GB18030 = 0x80000632 };

// Nothing when `bytes` is not valid in `enc`.
std::optional<QString> decodeText(const QByteArray& bytes, StringEncoding enc);
// Nothing when `text` cannot be represented in `enc`.
std::optional<QByteArray> encodeText(const QString& text, StringEncoding enc);
// The encoding numbered `n` (1, 4, GB18030's number); UTF-8 for unknown numbers.
StringEncoding encodingFromNumber(long long n);

} // namespace axp
