#include "trade/bank/AxBankAccountList.h"

#include "config/AxConfigrationHelpers.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "network/AxTablePacket.h"
#include "network/AxTradeAnswer.h"
#include "trade/bank/AxBankPasswordFlags.h"
#include "trade/home/AxTradeMenus.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"

namespace ax {

QString AxBankAccountList::moneyName(const QString& code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("人民币");
    if (code == QLatin1String("1"))
        return QStringLiteral("美元");
    if (code == QLatin1String("2"))
        return QStringLiteral("港币");
    return QString();
}

void AxBankAccountList::store(const QList<QMap<QString, QString>>& rows, const QString& accountKey, const QString& notification)
{
    AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().recordForKey(accountKey);
    if (!r)
        return; // the account that asked has gone
    QList<QVariantMap> banks, currencies, flags;
    for (const QMap<QString, QString>& row : rows) {
        QString money = row.value(QStringLiteral("money_type"));
        if (money.isEmpty())
            money = QStringLiteral("0");
        const QString name = moneyName(money);
        const QString flag =
            AxBankPasswordFlags::flagsOf(row.value(QStringLiteral("bank_password_require")), row.value(QStringLiteral("showpassword")));
        const QVariantMap bank{{QStringLiteral("name"), row.value(QStringLiteral("bank_name"))},
                               {QStringLiteral("bankNo"), row.value(QStringLiteral("bank_no"))},
                               {QStringLiteral("keyId"), row.value(QStringLiteral("bank_account"))}};
        const QVariantMap currency = name.isEmpty() ? QVariantMap()
                                                    : QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("keyId"), money}};
        const QVariantMap f{{QStringLiteral("keyBankPasswordRequire"), flag}};
        if (row.value(QStringLiteral("main_flag")) == QLatin1String("1")) {
            banks.prepend(bank);
            currencies.prepend(currency);
            flags.prepend(f);
        } else {
            banks.append(bank);
            currencies.append(currency);
            flags.append(f);
        }
    }
    if (!rows.isEmpty()) {
        r->bankInfoArray = banks;
        r->currencyInfoArray = currencies;
    } else {
        flags = {QVariantMap{{QStringLiteral("keyBankPasswordRequire"), AxBankPasswordFlags::kDefault}}};
    }
    r->bankPasswordRequireArray = flags;
    AxTradeNotificationCenter::defaultCenter().postNotification(notification, {});
}

void AxBankListAsk::send(const std::shared_ptr<AxTablePacket>& request, AxNetworkListener* listener)
{
    if (!request)
        return;
    AxNetEvent ev(request);
    const QString account = AxTradeConfigration::sharedManager().currentAccount().value_or(QString());
    auto kind = kinds_.find(account);
    if (kind == kinds_.end()) {
        kind = kinds_.emplace(account, int(kinds_.size()) + 1).first;
        answers_.declare(kind->second, [account] { return AxFormKey{{AxFormKey::Account, account}}; });
    }
    asked_[ev.getEventID()] = account;
    answers_.asked(ev, kind->second);
    AxNetworkController::sendRequest(ev, listener);
}

bool AxBankListAsk::answer(const AxNetEvent& event, const Take& take)
{
    const auto it = asked_.find(event.getEventID());
    if (it == asked_.end())
        return false;
    const QString account = it->second;
    asked_.erase(it);
    // A list asked again for the same account since: only the latest is taken.
    if (!answers_.take(event))
        return true;
    if (const std::optional<QString> failure = take(event, account))
        AxConfigrationHelpers::MessageBox(*failure);
    return true;
}

std::optional<QString> AxBankAccountList::take(const AxNetEvent& event, const QString& accountKey, const QString& notification)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (verdict.transportFailure || !body)
        return verdict.errorInfo.isEmpty() ? QStringLiteral("获取银行数据失败") : verdict.errorInfo;
    AxTablePacket answer(AxFromStream{}, *body);
    // A success may carry an empty error_info: only a number or a text refuses.
    const QString info = answer.getStringValue(QStringLiteral("error_info")).value_or(QString());
    if (!verdict.success || !info.isEmpty()) {
        const QString text = info.isEmpty() ? verdict.errorInfo : info;
        return text.isEmpty() ? QStringLiteral("获取银行数据失败") : text;
    }
    QList<QMap<QString, QString>> rows;
    const QStringList names = answer.getTableHeadNames();
    answer.beforeFirst();
    while (answer.nextRow()) {
        QMap<QString, QString> row;
        for (const QString& n : names)
            row[n] = answer.getStringValue(n).value_or(QString());
        if (!row.value(QStringLiteral("bank_no")).isEmpty() || !row.value(QStringLiteral("bank_name")).isEmpty())
            rows << row;
    }
    store(rows, accountKey, notification);
    return std::nullopt;
}

} // namespace ax

namespace ax {

const QString AxMultiBankList::kNotification = QStringLiteral("multiBankGetInfo");

std::optional<QString> AxMultiBankList::take(const AxNetEvent& event, const QString& accountKey)
{
    const AxTradeAnswerVerdict verdict = AxTradeAnswer::judge(event);
    const AxByteData* body = event.getMessageBody();
    if (!verdict.success || !body)
        return verdict.errorInfo.isEmpty() ? QStringLiteral("获取银行数据失败") : verdict.errorInfo;
    AxUserTradeInfoModels* r = AxTradeConfigration::sharedManager().recordForKey(accountKey);
    if (!r)
        return std::nullopt; // the account that asked has gone
    AxTablePacket answer(AxFromStream{}, *body);
    auto text = [&](const char* column) { return answer.getStringValue(QString::fromLatin1(column)).value_or(QString()); };
    QList<QVariantMap> list;
    answer.beforeFirst();
    while (answer.nextRow()) {
        const QString money = text("money_type");
        const QVariantMap entry{{QStringLiteral("moneyType"), money},
                                {QStringLiteral("bankName"), text("bank_name")},
                                {QStringLiteral("bankNo"), text("bank_no")},
                                {QStringLiteral("bankAccount"), text("bank_account")},
                                {QStringLiteral("fundAccount"), text("fund_account")},
                                {QStringLiteral("needpwdflag"), AxBankPasswordFlags::flagsOf(text("bank_password_require"))},
                                {QStringLiteral("moneyName"), AxBankAccountList::moneyName(QString::number(money.toInt()))}};
        if (text("main_flag") == QLatin1String("1"))
            list.prepend(entry);
        else
            list.append(entry);
    }
    r->multibankInfoArray = list;
    AxTradeNotificationCenter::defaultCenter().postNotification(kNotification, {});
    return std::nullopt;
}

} // namespace ax
