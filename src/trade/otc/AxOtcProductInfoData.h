#pragma once
// One OTC product as a code query answered it (the order, reservation and transfer pages
// keep one record per answer row), the rule that finds the customer's account at the
// product's registrar, and the few rules of the product pages that are pure logic: the
// risk comparison, the e-signature / e-contract / risk gate, the service product's amount
// and its dates.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace ax {

struct AxOtcProductInfoData {
    QString prodRiskLevelStr;  // prodrisk_level
    QString productTaNoStr;    // prodta_no
    QString productCodeStr;    // prod_code
    QString productNameStr;    // prod_name
    QString expireDateStr;     // prod_end_date
    QString expireProfitStr;   // prodpre_ratio (edition "vbak": prodpay_ctrlstr)
    QString enableMoneyStr;    // filled by no page
    QString startMoney;        // the order page's minimum amount
    QString taCode;            // ta_code: the key of the account lookup
    QString eContractFlag;     // econtract_flag: "0" none, "1" once, "2" every order
    QString eContractContent;  // econtract_content: the contract's address

    // The record of one answer row (`column` reads the row's cell, empty when missing);
    // `editionYield`: the yield from prodpay_ctrlstr.
    static AxOtcProductInfoData fromRow(const std::function<QString(const char*)>& column, bool editionYield);
};

// The customer's account at a registrar: the last entry of `accounts` (the session's OTC
// accounts: "secum_account", "trade_account", "ta_code", "stock_account") whose "ta_code"
// is `taCode`; nothing for an empty code or no match. A page asks again on every lookup,
// so an account found for an earlier product never goes with a later one.
std::optional<QVariantMap> axOtcAccountByTaCode(const QList<QVariantMap>& accounts, const QString& taCode);

// Whether a product of risk level `product` asks the customer of level `client` to
// confirm the risk: levels are whole numbers compared as numbers ("10" is above "9"); a
// product without a level asks nothing; a level that is no number (or a client without
// one) asks.
bool axOtcRiskNeedsConfirmation(const QString& product, const QString& client);
// The name of a customer's risk level ("0" 默认型 … "6" 激进型), empty for others.
QString axOtcRiskLevelName(const QString& level);

// The gate before an OTC subscription or purchase is confirmed.
enum class AxOtcGateStep {
    Agreement,     // the e-signature agreement ("电子签名约定书"); accepted: the right is added (207)
    ContractQuery, // the product's e-contract records of this customer (28385), for the code ordered
    ContractView,  // the product's contract pop-up; accepted: signed (28384) unless signed already
    RiskConfirm,   // "风险确认": the product is above the customer's level
    Confirm,       // "交易确认"
};
struct AxOtcGateFacts {
    bool rightHeld = false;          // the customer holds the right "e"
    QString flag;                    // the product's econtract_flag ("" on the OPWA channel: none)
    std::optional<bool> signedKnown; // the e-contract query's answer, once asked
    bool contractAccepted = false;   // the pop-up was accepted (and signed when needed)
    QString productLevel, clientLevel;
    bool riskAccepted = false;
};
// The next step for `facts` (every step before it passed).
AxOtcGateStep axOtcGateNext(const AxOtcGateFacts& facts);
// The whole road of a customer who accepts every step, for `facts` as they stand before
// "提交" (`signedNow`: what the e-contract query will answer).
QList<AxOtcGateStep> axOtcGateRoad(AxOtcGateFacts facts, bool signedNow);

// The service product's amount: a whole number of months of `price`, at least
// `minMonths`; the number of months, or nothing when the amount is refused. The amount
// must be a whole number above zero; the price is read by its leading whole number.
std::optional<int> axOtcServiceMonths(const QString& amount, const QString& price, int minMonths);
// The service's dates for an order placed on `today`: it begins tomorrow and ends
// `months` months and one day after it begins (yyyyMMdd).
struct AxOtcServiceDates {
    QString begin, end;
};
AxOtcServiceDates axOtcServiceDates(const QDate& today, int months);
// A date typed or picked for a reservation: a real calendar date written yyyyMMdd.
bool axOtcIsDate(const QString& text);

} // namespace ax
