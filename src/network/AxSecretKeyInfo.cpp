#include "network/AxSecretKeyInfo.h"

#include "platform/Clock.h"
#include "platform/Misc.h"

namespace ax {

namespace {

constexpr int kFirstChar = 33;  // '!'
constexpr int kCharCount = 73;  // '!' .. 'i'
// Largest multiple of kCharCount that fits a byte: bytes at or above it are drawn again,
// so every character is equally likely.
constexpr int kAcceptBelow = 256 / kCharCount * kCharCount;

QString randomKeyText(int length)
{
    QString key;
    key.reserve(length);
    while (key.size() < length) {
        const QByteArray pool = axp::secureRandomBytes(length * 2);
        if (pool.isEmpty())
            break; // no random source: an empty key is better than a predictable one
        for (char c : pool) {
            const int b = static_cast<unsigned char>(c);
            if (b >= kAcceptBelow)
                continue;
            key.append(QChar(kFirstChar + b % kCharCount));
            if (key.size() == length)
                break;
        }
    }
    return key.size() == length ? key : QString();
}

} // namespace

AxSecretKeyInfo::AxSecretKeyInfo(const QString& secret)
    : secret_(secret), time_(axp::Clock::current().wallNow().toMSecsSinceEpoch())
{
    if (secret == kAes256)
        random_ = randomKeyText(32);
    else if (secret == kRc4128)
        random_ = randomKeyText(16);
}

QString AxSecretKeyInfo::toString() const
{
    return secret_ + QLatin1Char('|') + QString::number(time_) + QLatin1Char('|') + random_;
}

} // namespace ax
