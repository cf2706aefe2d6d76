#include "trade/session/AxTradeRememberedAccounts.h"

#include "config/AxConfigration.h"

#include <QMap>

namespace ax {

namespace {
void write(const char* key, const QString& v) { AxConfigration::writeConfigWithKey(QString::fromLatin1(key), v); }
QString read(const QString& key) { return AxConfigration::readConfigWithKey(key).toString(); }

// The account of one entry, or nothing when the entry does not count.
std::optional<QString> accountOfEntry(const QString& entry)
{
    const QStringList parts = entry.trimmed().split(QLatin1Char('-'));
    if (parts.size() < 2 || parts[0].trimmed().isEmpty() || parts[1].trimmed().isEmpty())
        return std::nullopt;
    return parts[1].trimmed();
}
} // namespace

QString AxTradeRememberedAccounts::listKeyForTradeType(int t)
{
    switch (t) {
    case 0: return QStringLiteral("trade_account_secu");
    case 1: return QStringLiteral("trade_account_futs");
    case 2: return QStringLiteral("trade_account_margin");
    case 3: return QStringLiteral("trade_account_option");
    default: return QString();
    }
}

QStringList AxTradeRememberedAccounts::accountsOfList(const QString& listText)
{
    QStringList out;
    for (const QString& e : listText.split(QLatin1Char(',')))
        if (const auto a = accountOfEntry(e))
            out << *a;
    return out;
}

QString AxTradeRememberedAccounts::changeSaveAccountInfo(const QString& listText, const QString& name,
                                                         const QString& account, bool remember)
{
    QStringList entries;
    bool present = false;
    for (const QString& e : listText.split(QLatin1Char(','))) {
        const auto a = accountOfEntry(e);
        if (!a)
            continue;
        if (*a == account)
            present = true;
        entries << e.trimmed();
    }
    if (present) {
        if (remember)
            return listText;
        QStringList kept;
        for (const QString& e : entries)
            if (accountOfEntry(e) != account)
                kept << e;
        return kept.join(QLatin1Char(','));
    }
    if (!remember)
        return listText;
    const QString entry = name + QLatin1Char('-') + account;
    return listText.isEmpty() ? entry : listText + QLatin1Char(',') + entry;
}

void AxTradeRememberedAccounts::saveUserInformation(const Login& l)
{
    write("account_type", l.accountTypeName);
    if (l.tradeTypeName == QStringLiteral("普通交易"))
        write("stock_account_select", l.account);
    else if (l.tradeTypeName == QStringLiteral("股票期权"))
        write("option_account_select", l.account);
    else
        write("margin_account_select", l.account);
    if (l.remember) {
        write("remember_account", QStringLiteral("1"));
        write("trade_select_type", l.tradeTypeName);
        if (!l.branchHidden && !l.branchName.isEmpty())
            write("brach_select", l.branchName);
    } else {
        write("remember_account", QStringLiteral("0"));
    }
    const QString key = listKeyForTradeType(l.tradeType);
    if (!key.isEmpty() && l.writeAccountList)
        AxConfigration::writeConfigWithKey(key, changeSaveAccountInfo(read(key), l.tradeTypeName, l.account, l.remember));
    write("trade_select_safety", QString::fromLatin1(std::to_string(l.safetyType).c_str()));
    // Written to the file at once: a remembered account must survive a process that
    // is killed or crashes before it goes to the background.
    AxConfigration::sharedManager().saveFileDic();
}

} // namespace ax
