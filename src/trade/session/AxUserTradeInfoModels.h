#pragma once
// The session record of one trading account (what was typed at login, what the login
// answer returned, what the session fetched later) and its stockholder accounts, one per
// exchange. The record's second job is the session stamp: the columns that the counters
// authenticate and route every trade request by.
//
// The trade password lives here in memory only, from login to logout; clearData wipes
// it. Records are created, stamped and read on the main thread only.
#include <QList>
#include <QMap>
#include <QVariantMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ax {

class AxTablePacket;

// One stockholder account at one exchange.
class AxStockAccountModel {
public:
    int index() const { return index_; }
    QString exchangeType;
    QString stockAccount;
    QString seatNo;
    QString exchangeName;
    QString fundAccount;
    QString delistAgrStatus;
    QString riskAgrStatus;
    QString holderRights;
    QString mainFlag;
    QString holderkind;
    double enableAmout = 0;

    // "沪A", "深A", … for the exchange codes the counters use; empty for others.
    static QString exchangeTypeToName(const QString& exchangeType);
    // The text the account pickers show: exchange name "-" account, or the bare
    // account. Fills exchangeName from the exchange type when it had none.
    QString accountKey();
    static bool isSHOption(const QString& exchangeType);
    static bool isSZOption(const QString& exchangeType);

private:
    friend class AxUserTradeInfoModels;
    int index_ = 0;
};

class AxUserTradeInfoModels {
public:
    AxUserTradeInfoModels() = default;
    ~AxUserTradeInfoModels();
    AxUserTradeInfoModels(const AxUserTradeInfoModels&) = delete;
    AxUserTradeInfoModels& operator=(const AxUserTradeInfoModels&) = delete;

    // --- fields --------------------------------------------------------------------
    QString account;
    QString password;      // in memory only; wiped by clearData
    QString telphone;
    QString tradeType;     // trade-type name ("普通交易", …)
    QString systemNo;
    QString branchNo;
    QString exchangeType;
    QString lastLoginTime;
    QString clientID;
    QString userCode;
    QString sessionNo;
    QString userParam1, userParam2, userParam3;
    int safetyType = 0;
    QString userReserveMsg;
    QString lastOpIP;
    QString lastMacAddr;
    QString lastLoginRegion;
    QString inputContent;
    QString contentType;
    QString accountType;
    QString accountValue;
    QString corpRiskLevel;
    QString corpRiskLevelNormal;
    QString corpRiskLevelName;
    QString corpEndDate;
    bool corpNormalValid = false;
    bool corpMarketValid = false;
    bool corpTested = false;
    bool defaultRiskTested = false;
    QString clientRights;
    QString clientGroup;
    QString authorityStatus;
    QString clientName;
    QString optionFundAccountComm;
    QString optionFundAccountOpt;
    bool loginstatus = false;
    bool remberAccount = true;
    bool bingAccount = false;
    bool allStockAccountReq = false;
    bool stockAccountReqing = false;
    // The session token ("vtk") the counter issued to this account: each account's
    // requests carry its own, the transport's token is switched with the account.
    QString sessionToken;
    QList<QVariantMap> bankInfoArray, currencyInfoArray, bankPasswordRequireArray, multibankInfoArray;
    QList<QVariantMap> multibankBalanceInfoArray, fundAccountArray;

    bool isBinged() const { return bingAccount; }
    void setCorpValid(bool v) { corpNormalValid = corpMarketValid = v; }
    void setCorpValidNormal(bool v) { setCorpValid(v); }
    bool corpValid() const { return corpNormalValid && corpMarketValid; }
    bool corpValidNormal() const { return corpValid(); }

    // Back to the state of a new record, keeping the stockholder containers (emptied),
    // the client rights, authority status, safety type and risk flags. The password is
    // overwritten before it is dropped.
    void clearData();

    // --- session stamp ---------------------------------------------------------------
    // The 18 session columns in order (account columns from this record, the five
    // session numbers from the session's current record). A packet of the product
    // server (system 115) gets the client id alone.
    void setLoginInfoToPacket(AxTablePacket& packet) const;
    static constexpr int kProductServerSystemNo = 115;
    // The same with an empty fund_account (the option fund-account query).
    void setLoginInfoToOptionPacket(AxTablePacket& packet) const;
    // The generic query's writer (setValue:forColumn:), which skips missing values.
    using QueryWriter = std::function<void(const QString& value, const QString& column)>;
    void setLoginInfoToQuery(const QueryWriter& setValueForColumn) const;
    // Adds terminal_way when the setting is not empty.
    static void setTerminalWay(AxTablePacket& packet);

    // --- stockholder accounts --------------------------------------------------------
    // Adds a model (the first model of an account key wins); takes ownership.
    void addAccountModel(std::unique_ptr<AxStockAccountModel> model);
    // All exchange look-ups use one preferred-model rule: the last main account of the
    // exchange, else its first model.
    std::optional<QString> stockAccountWithExchangeType(const QString& exchangeType) const;
    std::optional<QString> seatNoWithExchangeType(const QString& exchangeType) const;
    AxStockAccountModel* accountModelWithExchangeType(const QString& exchangeType) const;
    AxStockAccountModel* accountModelWithStockAccount(const QString& key) const;
    QStringList allExchangeTypes() const;
    QStringList allStockAccounts() const;
    std::vector<AxStockAccountModel*> allStockAccountModels() const;
    std::vector<AxStockAccountModel*> getAllStockAccountModelsWithType(const QString& exchangeType) const;

private:
    void stamp(AxTablePacket& packet, bool withFundAccount) const;

    std::vector<std::unique_ptr<AxStockAccountModel>> stockAccountModels_;
    QMap<QString, AxStockAccountModel*> stockAccountDict_;
    QMap<QString, AxStockAccountModel*> exchangeTypeDict_;
};

} // namespace ax
