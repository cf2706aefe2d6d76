#pragma once
// Text encodings by the numbers the wire and files use; failures are detectable.
#include <QByteArray>
#include <QString>
#include <optional>

namespace axp {

// Unsigned underlying type: GB18030's number does not fit a signed 32-bit int.
enum class StringEncoding : unsigned { ASCII = 1, UTF8 = 4, GB18030 = 0x80000632 };

// Nothing when `bytes` is not valid in `enc`.
std::optional<QString> decodeText(const QByteArray& bytes, StringEncoding enc);
// Nothing when `text` cannot be represented in `enc`.
std::optional<QByteArray> encodeText(const QString& text, StringEncoding enc);
// The encoding numbered `n` (1, 4, GB18030's number); UTF-8 for unknown numbers.
StringEncoding encodingFromNumber(long long n);

} // namespace axp
