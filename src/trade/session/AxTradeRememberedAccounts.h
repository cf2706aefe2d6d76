#pragma once
// The remembered accounts and last login choices in the settings store: lists of
// "trade-type name-account" entries joined by ",", one list per trade type, and the
// choices of the last login. Only accounts and names are kept, never a password.
#include <QString>
#include <QStringList>
#include <optional>

namespace ax {

class AxTradeRememberedAccounts {
public:
    // "trade_account_secu", "trade_account_futs", "trade_account_margin",
    // "trade_account_option"; empty for other types.
    static QString listKeyForTradeType(int tradeType);
    // The accounts of a list text, in list order (entries need a non-empty name and
    // account; the account is the part between the first and the second "-").
    static QStringList accountsOfList(const QString& listText);
    // The list after a login of `account`: added once with remember, taken out without.
    static QString changeSaveAccountInfo(const QString& listText, const QString& tradeTypeName,
                                         const QString& account, bool remember);

    struct Login {
        int tradeType = 0;
        QString tradeTypeName;
        QString account;
        QString accountTypeName;
        QString branchName;
        bool branchHidden = true;
        bool remember = true;
        int safetyType = 0;
        bool writeAccountList = true; // false: the lumKT client group is not "17"
    };
    // Writes the keys after a successful login (persistent layer) and the settings file.
    static void saveUserInformation(const Login& login);
};

} // namespace ax
