#include "trade/bank/AxBankPasswordFlags.h"

namespace ax {

const QString AxBankPasswordFlags::kDefault = QStringLiteral("1|0|0|1|1|0|0");

bool AxBankPasswordFlags::shouldDisplay(const QString& flags, int index)
{
    return flags.size() > 12 && index >= 0 && index < flags.size() && flags[index] == u'1';
}

QString AxBankPasswordFlags::flagsOf(const QString& passwordRequire, const QString& showPassword)
{
    if (!passwordRequire.isEmpty())
        return passwordRequire;
    if (!showPassword.isEmpty())
        return showPassword;
    return kDefault;
}

AxBankPasswordFlags::Rows AxBankPasswordFlags::rowsFor(const QString& flags, int pageType)
{
    const QString f = flags.isEmpty() ? kDefault : flags;
    // Bank password at 0, 4, 8; fund password at 2, 6, 10 (the "|" between are not read).
    return Rows{shouldDisplay(f, pageType * 4), shouldDisplay(f, pageType * 4 + 2)};
}

} // namespace ax
