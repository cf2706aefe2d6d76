#include "trade/session/AxUserTradeInfoModels.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"
#include "network/AxTablePacket.h"
#include "platform/Secret.h"
#include "trade/session/AxTradeConfigration.h"

namespace ax {

namespace {

QString deviceId()
{
    return AxConfigration::readUserDefaultWithKey(QStringLiteral("deviceId")).toString();
}

void wipe(QString& secret) { axp::wipeSecret(secret); }

} // namespace

// --- stockholder model ------------------------------------------------------------------

QString AxStockAccountModel::exchangeTypeToName(const QString& t)
{
    static const QMap<QString, QString> names{
        {QStringLiteral("1"), QStringLiteral("沪A")}, {QStringLiteral("2"), QStringLiteral("深A")},
        {QStringLiteral("D"), QStringLiteral("沪B")}, {QStringLiteral("H"), QStringLiteral("深B")},
        {QStringLiteral("9"), QStringLiteral("三A")}, {QStringLiteral("A"), QStringLiteral("三B")},
        {QStringLiteral("8"), QStringLiteral("创业板")}};
    return names.value(t);
}

QString AxStockAccountModel::accountKey()
{
    if (!exchangeName.isEmpty())
        return exchangeName + QLatin1Char('-') + stockAccount;
    if (exchangeType.isEmpty())
        return stockAccount;
    const QString name = exchangeTypeToName(exchangeType);
    if (name.isEmpty())
        return stockAccount;
    exchangeName = name;
    return exchangeName + QLatin1Char('-') + stockAccount;
}

bool AxStockAccountModel::isSHOption(const QString& t) { return t == QLatin1String("1") || t == QLatin1String("D"); }
bool AxStockAccountModel::isSZOption(const QString& t) { return t == QLatin1String("2") || t == QLatin1String("H"); }

// --- record -----------------------------------------------------------------------------

AxUserTradeInfoModels::~AxUserTradeInfoModels() { wipe(password); }

void AxUserTradeInfoModels::clearData()
{
    allStockAccountReq = loginstatus = bingAccount = defaultRiskTested = stockAccountReqing = false;
    remberAccount = true;
    wipe(password);
    wipe(sessionToken);
    for (QString* s : {&account, &telphone, &tradeType, &systemNo, &branchNo, &exchangeType, &lastLoginTime,
                       &clientID, &userCode, &sessionNo, &userParam1, &userParam2, &userParam3, &corpRiskLevel,
                       &corpRiskLevelNormal, &corpRiskLevelName, &corpEndDate, &userReserveMsg, &lastOpIP,
                       &lastMacAddr, &lastLoginRegion, &inputContent, &contentType, &clientGroup,
                       &optionFundAccountComm, &optionFundAccountOpt, &accountType, &accountValue, &clientName})
        s->clear();
    bankInfoArray.clear();
    currencyInfoArray.clear();
    bankPasswordRequireArray.clear();
    multibankInfoArray.clear();
    multibankBalanceInfoArray.clear();
    stockAccountModels_.clear();
    stockAccountDict_.clear();
    exchangeTypeDict_.clear();
}

void AxUserTradeInfoModels::stamp(AxTablePacket& p, bool withFundAccount) const
{
    const QString way = AxTradeConfigration::sharedManager().entrustWayForTradeType();
    const AxUserTradeInfoModels* current = AxTradeConfigration::sharedManager().usermodels();
    QString os = configText("terminal_os");
    if (os.isEmpty())
        os = QStringLiteral("MI;UUID");
    // A bare table packet has no request row yet; the stamp's values need one.
    if (p.getRowCount() < 2)
        p.appendRow();
    // The product server (115) is no trade system and is reached over the plain link: it
    // learns the investor by the client number alone, never the password or the session.
    if (p.getSubSystemNo() == kProductServerSystemNo) {
        p.insertValue(clientID, QStringLiteral("client_id"));
        return;
    }
    p.insertValue(way, QStringLiteral("entrust_way"));
    p.insertValue(way, QStringLiteral("op_entrust_way"));
    p.insertValue(telphone, QStringLiteral("op_station"));
    p.insertValue(withFundAccount ? account : QString(), QStringLiteral("fund_account"));
    p.insertValue(password, QStringLiteral("password"));
    p.insertValue(branchNo, QStringLiteral("branch_no"));
    p.insertValue(clientID, QStringLiteral("client_id"));
    p.insertValue(QStringLiteral("000000000000"), QStringLiteral("internal_ip"));
    p.insertValue(configText("sys-clientver"), QStringLiteral("client_ver"));
    p.insertValue(QString(), QStringLiteral("version"));
    p.insertValue(deviceId(), QStringLiteral("mobile_uuid"));
    p.insertValue(os, QStringLiteral("terminal_os"));
    if (current) {
        const std::pair<const QString*, const char*> session[] = {
            {&current->userCode, "UserCode"},     {&current->sessionNo, "SessionNo"},
            {&current->userParam1, "UserParam1"}, {&current->userParam2, "UserParam2"},
            {&current->userParam3, "UserParam3"}};
        for (const auto& [value, column] : session)
            if (!value->isEmpty())
                p.insertValue(*value, QString::fromLatin1(column));
    }
    setTerminalWay(p);
}

void AxUserTradeInfoModels::setLoginInfoToPacket(AxTablePacket& packet) const { stamp(packet, true); }
void AxUserTradeInfoModels::setLoginInfoToOptionPacket(AxTablePacket& packet) const { stamp(packet, false); }

void AxUserTradeInfoModels::setTerminalWay(AxTablePacket& packet)
{
    const QString way = configText("terminal_way");
    if (!way.isEmpty())
        packet.insertValue(way, QStringLiteral("terminal_way"));
}

void AxUserTradeInfoModels::setLoginInfoToQuery(const QueryWriter& w) const
{
    const AxTradeConfigration& s = AxTradeConfigration::sharedManager();
    const AxUserTradeInfoModels* current = s.usermodels();
    auto put = [&](const QString& v, const char* column) {
        if (!v.isNull())
            w(v, QString::fromLatin1(column));
    };
    put(s.entrustWayForTradeType(), "op_entrust_way");
    put(telphone, "op_station");
    put(account, "fund_account");
    put(password, "password");
    put(branchNo, "branch_no");
    put(clientID, "client_id");
    w(QStringLiteral("000000000000"), QStringLiteral("internal_ip"));
    w(configText("sys-clientver"), QStringLiteral("client_ver"));
    w(deviceId(), QStringLiteral("mobile_uuid"));
    QString os = configText("terminal_os");
    w(os.isEmpty() ? QStringLiteral("MI;UUID") : os, QStringLiteral("terminal_os"));
    if (current)
        for (const auto& [v, c] : {std::pair{&current->userCode, "UserCode"}, {&current->sessionNo, "SessionNo"},
                                   {&current->userParam1, "UserParam1"}, {&current->userParam2, "UserParam2"},
                                   {&current->userParam3, "UserParam3"}})
            if (!v->isEmpty())
                w(*v, QString::fromLatin1(c));
    const QString way = configText("terminal_way");
    if (!way.isEmpty())
        w(way, QStringLiteral("terminal_way"));
}

// --- stockholder accounts ------------------------------------------------------------------

void AxUserTradeInfoModels::addAccountModel(std::unique_ptr<AxStockAccountModel> model)
{
    if (!model)
        return;
    const QString key = model->accountKey();
    if (stockAccountDict_.contains(key))
        return;
    model->index_ = static_cast<int>(stockAccountModels_.size());
    AxStockAccountModel* m = model.get();
    stockAccountModels_.push_back(std::move(model));
    if (!m->exchangeType.isEmpty())
        exchangeTypeDict_.insert(m->exchangeType, m);
    if (!key.isEmpty())
        stockAccountDict_.insert(key, m);
}

AxStockAccountModel* AxUserTradeInfoModels::accountModelWithExchangeType(const QString& t) const
{
    if (t.isEmpty())
        return nullptr;
    AxStockAccountModel* first = nullptr;
    AxStockAccountModel* main = nullptr;
    for (const auto& m : stockAccountModels_) {
        if (m->exchangeType != t)
            continue;
        if (!first)
            first = m.get();
        if (m->mainFlag == QLatin1String("1"))
            main = m.get();
    }
    return main ? main : first;
}

std::optional<QString> AxUserTradeInfoModels::stockAccountWithExchangeType(const QString& t) const
{
    if (t.isEmpty())
        return QString();
    const AxStockAccountModel* m = accountModelWithExchangeType(t);
    return m ? std::optional<QString>(m->stockAccount) : std::nullopt;
}

std::optional<QString> AxUserTradeInfoModels::seatNoWithExchangeType(const QString& t) const
{
    if (t.isEmpty())
        return QString();
    const AxStockAccountModel* m = accountModelWithExchangeType(t);
    return m ? std::optional<QString>(m->seatNo) : std::nullopt;
}

AxStockAccountModel* AxUserTradeInfoModels::accountModelWithStockAccount(const QString& key) const
{
    return key.isEmpty() ? nullptr : stockAccountDict_.value(key, nullptr);
}

QStringList AxUserTradeInfoModels::allExchangeTypes() const { return exchangeTypeDict_.keys(); }
QStringList AxUserTradeInfoModels::allStockAccounts() const { return stockAccountDict_.keys(); }

std::vector<AxStockAccountModel*> AxUserTradeInfoModels::allStockAccountModels() const
{
    std::vector<AxStockAccountModel*> out;
    for (const auto& m : stockAccountModels_)
        out.push_back(m.get());
    return out;
}

std::vector<AxStockAccountModel*> AxUserTradeInfoModels::getAllStockAccountModelsWithType(const QString& t) const
{
    std::vector<AxStockAccountModel*> out;
    for (const auto& m : stockAccountModels_)
        if (m->exchangeType == t)
            out.push_back(m.get());
    return out;
}

} // namespace ax
