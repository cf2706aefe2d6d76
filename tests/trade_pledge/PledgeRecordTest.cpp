// Pledge records built from answer rows: every key of the record kind present, a missing
// or empty column stored as the kind's placeholder, the counts and prices in their forms,
// a column kept under its own name only when the row has it, keys of other kinds absent;
// and the class-level names and odd spellings of the families' members.
#include "network/AxTablePacket.h"
#include "trade/negotiated/AxCarbonCulturalPackets.h"
#include "trade/pledge/AxPledgeRequestPackets.h"
#include "trade/pledge/AxRepurchasePackets.h"
#include "trade/pledge/AxRzdxNewStockPackets.h"
#include "trade/query/AxPledgeRecord.h"

#include <gtest/gtest.h>

namespace {

using ax::AxPledgeRecord;
using Kind = ax::AxPledgeRecordKind;

QVariantMap row(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    QVariantMap r;
    for (const auto& [column, value] : cells)
        r.insert(QString::fromLatin1(column), QString::fromUtf8(value));
    return r;
}

TEST(PledgeRecord, AnswerRowsBecomeRecordsWithTheirKindsPlaceholders)
{
    struct Case {
        const char* name;
        Kind kind;
        QVariantMap row;
        std::vector<std::pair<const char*, const char*>> expected; // key, value
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"a contract without a code", Kind::RepayableContract,
         row({{"contract_id", "P1"}, {"back_balance", "5088.00"}, {"stock_name", ""}}),
         {{"AxStockCodeKey", "--"}, {"AxContractIdKey", "P1"}, {"AxBackBalanceKey", "5088.00"}, {"AxStockNameKey", "--"},
          {"AxDateBackKey", "--"}, {"AxStockReturnMoneyKey", ""}},
         {"AxJoinContractIdKey", "AxStockApplyMoneyKey"}},
        {"a cover-list row without its date, with its risk type", Kind::ContractToCover,
         row({{"contract_id", "P2"}, {"risk_type", "1"}}),
         {{"AxDateBackKey", "0.00"}, {"AxStockCodeKey", "--"}, {"AxExchangeTypeKey", ""}, {"AxReMarketValueKey", "0.00"},
          {"risk_type", "1"}},
         {}},
        {"a cover-list row without a risk type", Kind::ContractToCover, row({{"contract_id", "P3"}}), {}, {"risk_type"}},
        {"an extension row without its date", Kind::ExtendableContract, row({{"contract_id", "P4"}}),
         {{"AxDateBackKey", ""}, {"AxEntrustDateKey", "0.00"}, {"AxStockNameKey", "--"}}, {}},
        {"a cover stock's count and price", Kind::CoverStock,
         row({{"stock_code", "600000"}, {"enable_amount", "1200.00"}, {"last_price", "10.5"}}),
         {{"AxStorageNumberKey", "1200"}, {"AxLastPriceKey", "10.500000"}, {"AxStockSupplyNumberKey", ""}}, {}},
        {"a cover stock's price with all its places", Kind::CoverStock,
         row({{"stock_code", "510990"}, {"enable_amount", "30000"}, {"last_price", "1234.567"}}),
         {{"AxLastPriceKey", "1234.567000"}}, {}},
        {"a cover stock without count and price", Kind::CoverStock, row({{"stock_code", "600000"}}),
         {{"AxStorageNumberKey", "0"}, {"AxLastPriceKey", "0.00"}, {"AxStockNameKey", "--"}}, {}},
        {"a product term without its steps", Kind::ProductTerms, row({{"srp_kind_code", "ZY180"}}),
         {{"AxSrpKindCodeKey", "ZY180"}, {"AxInitialBalanceKey", "--"}, {"AxPriDelayRateKey", "--"}, {"AxFunderNoKey", ""}},
         {"AxStockCodeKey"}},
        {"a pledgeable stock", Kind::PledgeableStock, row({{"stock_code", "600000"}, {"enable_finance_quota", ""}}),
         {{"AxStockCodeKey", "600000"}, {"AxEnableFinanceQuotaKey", "0.00"}, {"AxExchangeTypeKey", ""},
          {"AxStockApplyMoneyKey", ""}},
         {}},
        {"a repayment-calendar line", Kind::RepaymentCalendarLine, row({{"out_balance", "88.00"}}),
         {{"AxOutBalanceKey", "88.00"}, {"AxReasonKey", "--"}, {"AxDateBackKey", "--"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap record = AxPledgeRecord::fromRow(c.kind, c.row);
        for (const QString& k : AxPledgeRecord::keysOf(c.kind))
            EXPECT_TRUE(record.contains(k)) << k.toStdString(); // no listed key is left out
        for (const auto& [k, v] : c.expected)
            EXPECT_EQ(record.value(QString::fromLatin1(k)).toString(), QString::fromUtf8(v)) << k;
        for (const char* k : c.absent)
            EXPECT_FALSE(record.contains(QString::fromLatin1(k))) << k;
    }
    // A key's text is its name; the typed amounts come from no column.
    EXPECT_EQ(ax::pledge::AxStockCodeKey, QStringLiteral("AxStockCodeKey"));
    EXPECT_EQ(ax::pledge::AxParamInitEntrustSuccessIndexs, QStringLiteral("AxParamInitEntrustSuccessIndexs"));
}

// A typed answer's current record reads the same way (the product list's 7785 rows).
TEST(PledgeRecord, ATypedAnswersRecordReadsAsARow)
{
    ax::AxTablePacket answer(103, 7785);
    answer.appendRow();
    answer.insertValue(QStringLiteral("ZY180"), QStringLiteral("srp_kind_code"));
    answer.insertValue(QStringLiteral("180"), QStringLiteral("srp_kind_days"));
    const std::unique_ptr<ax::AxByteData> body = answer.pack();
    ASSERT_TRUE(body);
    ax::AxRepurchaseQixianlilvQuery typed(ax::AxFromStream{}, *body);
    const QVariantMap record = AxPledgeRecord::fromPacket(Kind::Product, typed);
    EXPECT_EQ(record.value(ax::pledge::AxSrpKindCodeKey).toString(), QStringLiteral("ZY180"));
    EXPECT_EQ(record.value(ax::pledge::AxSrpKindDaysKey).toString(), QStringLiteral("180"));
    EXPECT_EQ(record.value(ax::pledge::AxFunderNoKey).toString(), QString());
    EXPECT_TRUE(record.contains(ax::pledge::AxFunderNoKey));
}

// Names the pages call without an instance and the spellings the counter's callers use.
TEST(PledgeFamilies, ClassLevelNamesAndOddSpellingsStandAsTheCallersUseThem)
{
    static_assert(ax::AxRepurchaseCalendarQuery::kFunctionId == 28539);
    static_assert(ax::AxRepurchaseDebtQuery::kFunctionId == 28540);
    static_assert(ax::AxRepurchasePartReturnEntrust::kFunctionId == 28541);
    static_assert(ax::AxRzdxNewStockEntrustPacket::kFunctionId == 28761);
    static_assert(ax::AxRzdxInititalCodeConfirmPacket::kFunctionId == 28762);
    static_assert(ax::AxRzdxNewStockCodeConfirmPacket::kFunctionId == 28763);
    static_assert(ax::AxCulturalLendSellEntrustPacket::kFunctionId == 307);

    ax::AxRepurchasePartReturnEntrust ret;
    ret.setContractId(QStringLiteral("P1"));
    EXPECT_EQ(ret.getTableHeadNames(), QStringList{QStringLiteral("contract_Id")});
    ax::AxRepurchaseStockQuery stocks;
    stocks.setSrpKIndCode(QStringLiteral("ZY180"));
    EXPECT_EQ(stocks.getTableHeadNames(), QStringList{QStringLiteral("srp_kind_code")});
    ax::AxRzdxInititalCodeConfirmPacket trial;
    trial.setActionIn(QStringLiteral("1"));
    trial.setActionIn(QStringLiteral("0"));
    EXPECT_EQ(trial.getTableHeadNames(), QStringList{QStringLiteral("action_in")});
    EXPECT_EQ(trial.getStringValue(QStringLiteral("action_in")), QStringLiteral("0"));

    // getMyAmout and getCUsedQuota both read c_used_quota; 7790 reads its share count.
    ax::AxTablePacket answer(103, 7785);
    answer.appendRow();
    answer.insertValue(QStringLiteral("88.00"), QStringLiteral("c_used_quota"));
    answer.insertValue(QStringLiteral("1000"), QStringLiteral("entrust_amount"));
    const std::unique_ptr<ax::AxByteData> body = answer.pack();
    ASSERT_TRUE(body);
    EXPECT_EQ(ax::AxRepurchaseQixianlilvQuery(ax::AxFromStream{}, *body).getMyAmout(), QStringLiteral("88.00"));
    EXPECT_EQ(ax::AxRepurchaseDebtQuery(ax::AxFromStream{}, *body).getCUsedQuota(), QStringLiteral("88.00"));
    EXPECT_EQ(ax::AxRepurchasedaimaCheck(ax::AxFromStream{}, *body).getEntrustAmount(), QStringLiteral("1000"));
    EXPECT_EQ(ax::AxRepurchasedaimaCheck(ax::AxFromStream{}, *body).getSdcFare(), std::nullopt);
}

} // namespace
