#include "platform/Secret.h"

namespace axp {

QString ownedSecretCopy(const QString& secret)
{
    return secret.isEmpty() ? secret : QString(secret.constData(), secret.size());
}

void wipeSecret(QString& secret)
{
    QString::DataPointer& d = secret.data_ptr();
    // Only a heap buffer can be written; a literal's is static and holds no typed text.
    if (d.isMutable() && d.size > 0) {
        volatile char16_t* p = d.data();
        for (qsizetype i = 0; i < d.size; ++i)
            p[i] = u'\0';
    }
    secret = QString();
}

void wipeSecret(QByteArray& secret)
{
    if (!secret.isEmpty() && !secret.isDetached())
        secret.detach();
    if (!secret.isEmpty()) {
        volatile char* p = secret.data();
        for (qsizetype i = 0; i < secret.size(); ++i)
            p[i] = 0;
    }
    secret = QByteArray();
}

} // namespace axp
