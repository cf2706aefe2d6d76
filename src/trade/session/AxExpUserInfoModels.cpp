#include "trade/session/AxExpUserInfoModels.h"

#include "config/AxConfigration.h"
#include "network/AxTablePacket.h"

namespace ax {

std::optional<QString> AxExpUserInfoModels::getExpServiceName(const QString& no) const
{
    const auto it = experienceDic.find(no);
    return it == experienceDic.end() ? std::nullopt : std::optional<QString>(it->serviceName);
}

std::optional<QString> AxExpUserInfoModels::getExpInfoLocked(const QString& no) const
{
    const auto it = experienceDic.find(no);
    return it == experienceDic.end() ? std::nullopt : std::optional<QString>(it->infoLocked);
}

std::optional<QString> AxExpUserInfoModels::getExpSendBranchId(const QString& no) const
{
    const auto it = experienceDic.find(no);
    return it == experienceDic.end() ? std::nullopt : std::optional<QString>(it->needBranchId);
}

QStringList AxExpUserInfoModels::getExpAllServiceName() const
{
    QStringList out;
    for (const AxExpServiceRecord& r : experienceDic)
        out.append(r.serviceName);
    return out;
}

bool AxExpUserInfoModels::isPermitted(const QString& serviceNo) const
{
    const std::optional<QString> lock = getExpInfoLocked(serviceNo);
    if (!lock)
        return false;
    bool number = false;
    const int v = lock->trimmed().toInt(&number);
    return number && v != 0 && v != -1;
}

QList<AxExpMarketType> AxExpUserInfoModels::marketTypes(const QString& setting)
{
    QList<AxExpMarketType> out;
    for (const QString& raw : setting.split(QLatin1Char(','))) {
        const QString entry = raw.trimmed();
        if (entry.isEmpty())
            continue;
        const QStringList parts = entry.split(QLatin1Char('-'));
        if (parts.size() <= 2)
            continue;
        out.append({parts[0].trimmed(), parts[1].trimmed(), parts[2].trimmed()});
    }
    return out;
}

QList<AxExpMarketType> AxExpUserInfoModels::marketTypes()
{
    return marketTypes(AxConfigration::readConfigWithKey(QStringLiteral("qelvinfo_market_type")).toString());
}

bool AxExpUserInfoModels::applyVerifyAnswer(AxTablePacket& answer, bool byExpWay)
{
    isLogin = true;
    isByExpWay = byExpWay;
    const QList<AxExpMarketType> types = marketTypes();
    answer.beforeFirst();
    while (answer.nextRow()) {
        const QString no = answer.getStringValue(QStringLiteral("service_no")).value_or(QString());
        for (const AxExpMarketType& t : types)
            if (t.serviceNo == no)
                experienceDic.insert(no, {no, answer.getStringValue(QStringLiteral("service_name")).value_or(QString()),
                                          answer.getStringValue(QStringLiteral("lock_flag")).value_or(QString()),
                                          t.needBranch});
    }
    return !experienceDic.isEmpty();
}

void AxExpUserInfoModels::tradeLoggedOut()
{
    tables_.clear();
    tableClient_.clear();
    if (!isLogin || isByExpWay)
        return;
    isLogin = false;
    experienceDic.clear();
    expSignProductIdArray.clear();
}

void AxExpUserInfoModels::followClient(const QString& clientId)
{
    if (clientId == tableClient_)
        return;
    // The first client of the run takes the table as it is (a card's, the setting's).
    if (!tableClient_.isEmpty()) {
        tables_.insert(tableClient_, experienceDic);
        experienceDic = tables_.take(clientId);
    }
    tableClient_ = clientId;
}

void AxExpUserInfoModels::observe(const QString& name, QObject* owner, std::function<void()> handler)
{
    observers_.append({name, owner, std::move(handler)});
}

void AxExpUserInfoModels::stopObserving(QObject* owner)
{
    observers_.removeIf([owner](const Observer& o) { return !o.owner || o.owner == owner; });
}

int AxExpUserInfoModels::post(const QString& name)
{
    observers_.removeIf([](const Observer& o) { return !o.owner; });
    // A handler may add or remove observers: call a copy.
    const QList<Observer> now = observers_;
    int n = 0;
    for (const Observer& o : now)
        if (o.name == name && o.owner) {
            ++n;
            o.handler();
        }
    return n;
}

} // namespace ax
