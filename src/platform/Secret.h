#pragma once
// Passwords and codes in memory: one owning copy, overwritten before it is let go.
//
// QString shares its buffer between copies, and fill() on a shared string detaches, so
// the old buffer keeps the secret. These helpers work on the buffer itself.
#include <QByteArray>
#include <QString>

namespace axp {

// A copy with a buffer of its own, so that wiping the original leaves it intact.
QString ownedSecretCopy(const QString& secret);

// Overwrites the characters where they are stored, then empties `secret`. Every copy
// that shares the buffer is overwritten with it: call it when all of them are done
// with the secret. Text that lives in read-only storage (a literal) is only emptied.
void wipeSecret(QString& secret);
// The same for bytes (a password in UTF-8 on its way to a library).
void wipeSecret(QByteArray& secret);

} // namespace axp
