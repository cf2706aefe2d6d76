#pragma once
// The depository bank accounts of a 452 answer as the session keeps them (bankInfoArray,
// currencyInfoArray, bankPasswordRequireArray, one entry per bank row, main accounts
// first), stored in the record of the account that asked and announced with a
// notification ("stockGetPassword" for the securities and option accounts,
// "MarginGetPassword" for the credit account), on which open transfer forms reload.
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/form/AxFormAnswers.h"

#include <QMap>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace ax {

class AxNetEvent;
class AxNetworkListener;
class AxTablePacket;

// The bank account request (452 of any counter) of the logged-in account: on `system`
// when not 0 (a stock option account's goes to 18), stamped, then its fund account and
// password and every bank and currency. Null without a logged-in account.
template <class P>
std::shared_ptr<P> axBankListRequest(int system = 0)
{
    const AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().usermodels();
    if (!r)
        return nullptr;
    auto p = std::make_shared<P>();
    if (system)
        p->setSubSystemNo(system);
    r->setLoginInfoToPacket(*p);
    p->setFundAccount(r->account);
    p->setPassword(r->password);
    p->setMoneyType(QString());
    p->setBankNo(QString());
    return p;
}

// A bank list a menu page asks as it is made: each answer is taken for the account that
// asked, whichever page shows by then; a failure is shown. Of the lists asked for one
// account only the latest is taken (widgets/form/AxFormAnswers, a query per account).
class AxBankListAsk {
public:
    AxBankListAsk() = default;
    AxBankListAsk(const AxBankListAsk&) = delete;
    AxBankListAsk& operator=(const AxBankListAsk&) = delete;
    using Take = std::function<std::optional<QString>(const AxNetEvent& event, const QString& account)>;
    // Sends `request` for the current account with `listener` as the delegate.
    void send(const std::shared_ptr<AxTablePacket>& request, AxNetworkListener* listener);
    // Takes `event` when it answers one of these requests (true), else nothing (false).
    bool answer(const AxNetEvent& event, const Take& take);

private:
    std::map<int, QString> asked_;  // event id -> the account the list was asked for
    std::map<QString, int> kinds_;  // account -> its query of the form
    AxFormAnswers answers_;
};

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
