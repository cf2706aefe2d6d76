#pragma once
// One per-request cipher key of the column encryption: cipher name, creation time and
// the key characters. Immutable once made. The key is a secret: nothing here prints it
// except toString, whose result only ever travels RSA-wrapped.
#include <QString>
#include <QtGlobal>

namespace ax {

class AxSecretKeyInfo {
public:
    static inline const QString kAes256 = QStringLiteral("AES-256");
    static inline const QString kRc4128 = QStringLiteral("RC4-128");

    // initWithSecret: a fresh key for the cipher `secret`: 32 characters for "AES-256",
    // 16 for "RC4-128", each drawn uniformly from "!" (33) to "i" (105) out of the
    // secure random source; no key characters for other names. The time is the wall
    // clock in milliseconds since 1970.
    explicit AxSecretKeyInfo(const QString& secret);

    // secret "|" time "|" random, e.g. "AES-256|1767225600000|<32 characters>".
    QString toString() const;

    const QString& secret() const { return secret_; }
    qint64 time() const { return time_; }
    const QString& random() const { return random_; } // null for other cipher names

private:
    QString secret_;
    qint64 time_ = 0;
    QString random_;
};

} // namespace ax
