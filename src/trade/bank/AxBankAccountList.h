#pragma once
// The depository bank accounts of a 452 answer as the session keeps them (bankInfoArray,
// currencyInfoArray, bankPasswordRequireArray, one entry per bank row, main accounts
// first), stored in the record of the account that asked and announced with a
// notification ("stockGetPassword" for the securities and option accounts,
// "MarginGetPassword" for the credit account), on which open transfer forms reload.
#include <QMap>
#include <QString>
#include <optional>

namespace ax {

class AxNetEvent;

class AxBankAccountList {
public:
    // "0" 人民币, "1" 美元, "2" 港币; any other code has no name.
    static QString moneyName(const QString& code);
    // Stores the rows in the record of `accountKey` (the account that asked, not whichever
    // is current by then): main accounts first, a later main one before an earlier. No
    // row keeps the lists and records the default flags alone. Posts `notification`.
    static void store(const QList<QMap<QString, QString>>& rows, const QString& accountKey, const QString& notification);
    // Reads a 452 answer asked for `accountKey`: an accepted list is stored and nothing
    // returned; else the failure's text (a refusal's or the transport's).
    static std::optional<QString> take(const AxNetEvent& event, const QString& accountKey, const QString& notification);
};

} // namespace ax

namespace ax {

// The multi-bank fund accounts of a 9601 answer as the session keeps them
// (multibankInfoArray: "moneyType", "bankName", "bankNo", "bankAccount", "fundAccount",
// "needpwdflag", "moneyName"), the main bank first.
class AxMultiBankList {
public:
    static const QString kNotification; // "multiBankGetInfo"
    // Reads a 9601 answer asked for `accountKey`: stored and nothing returned, or the
    // failure's text.
    static std::optional<QString> take(const AxNetEvent& event, const QString& accountKey);
};

} // namespace ax
