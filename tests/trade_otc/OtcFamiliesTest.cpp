// The seven packet families of the OTC product channels against the peer: every member
// goes out on its system and function with the stamp (where its senders stamp) followed
// by its own columns in table order, over the link its system and secrets call for, is
// accepted, and its answer reads back through every getter. The families hold the
// members and the column counts of their wire formats.
#include "MainFrame/registration/AxOPWARegPackets.h"
#include "OtcFixture.h"
#include "trade/otc/AxOPWAOtcPackets.h"
#include "trade/otc/AxOtcAccountPackets.h"
#include "trade/otc/AxOtcCounterPackets.h"
#include "trade/otc/AxOtcReservedPackets.h"
#include "trade/otc/AxOtcServicePackets.h"
#include "trade/otc/AxProductServerPackets.h"

#include <functional>
#include <map>

namespace axtest {
namespace {

using ax::AxPacketSpec;

constexpr const char* kPhone = "13900139000";

struct Family {
    const char* name;
    ax::AxPacketFamilySpecs (*specs)();
    int system;
    int members; // as the servers define them
    bool stamped; // its senders stamp the logged-in account
};

const Family kFamilies[] = {
    {"counter products", ax::otcCounterPacketSpecs, 103, 16, true},
    {"reserved products", ax::otcReservedPacketSpecs, 103, 7, true},
    {"service products", ax::otcServicePacketSpecs, 103, 7, true},
    {"transfers and accounts", ax::otcAccountPacketSpecs, 103, 10, true},
    {"product server", ax::productServerPacketSpecs, 115, 7, true},
    {"OPWA products", ax::opwaOtcPacketSpecs, 14, 30, true},
    {"OPWA users", ax::opwaRegPacketSpecs, 14, 6, false},
};

// Column counts of the wire formats (function, request columns, answer columns).
struct Count {
    int function, request, answer;
};
const Count kCounts[] = {
    {10070, 12, 59},  {10076, 13, 29},  {10077, 8, 16},   {10050, 4, 15},   {10051, 6, 20},   {10910, 5, 13},
    {834005, 2, 31},  {834006, 4, 17},  {834007, 13, 59}, {834008, 9, 77},  {834018, 10, 36}, {834019, 13, 24},
    {834020, 12, 25}, {834021, 11, 18}, {834022, 7, 20},  {834031, 11, 18}, {834032, 10, 29}, {834033, 11, 17},
    {834034, 10, 25}, {831000, 8, 7},   {831002, 12, 0},  {830005, 3, 0},
};

class OtcFamiliesTest : public OtcTest {
protected:
    // The value a member's column takes: where the book decides the outcome, a value it
    // accepts (the codes, numbers and order numbers of its fixture).
    std::optional<QString> valueOf(const char* cls, const char* column) const
    {
        static const std::map<std::string, QString> byClass = {
            {"AxFinanceSecuCodeQuery.prod_code", "SP0001"},
            {"AxFinanceBankCodeQuery.prod_code", "BK0001"},
            {"AxTrustCodeInfoQuery.prod_code", "TR0001"},
            {"AxFinanceSecuSubscription.prod_code", "SP0001"},
            {"AxFinanceSecuSubscription.entrust_balance", "20000"},
            {"AxFinanceSecuPurchase.prod_code", "SP0002"},
            {"AxFinanceSecuPurchase.entrust_balance", "2000"},
            {"AxFinanceSecuRedeem.prod_code", "SP0002"},
            {"AxFinanceSecuRedeem.allot_no", "H0001"},
            {"AxFinanceSecuWithdraw.prod_code", "SP0001"},
            {"AxFinanceSecuWithdraw.allot_no", "O0001"},
            {"AxFinanceSecuLotQuery.prod_code", "SP0002"},
            {"AxFinanceBankSubscription.prod_code", "BK0001"},
            {"AxFinanceBankSubscription.entrust_balance", "60000"},
            {"AxFinanceBankPurchase.prod_code", "BK0002"},
            {"AxFinanceBankPurchase.entrust_balance", "20000"},
            {"AxFinanceBankRedeem.prod_code", "BK0002"},
            {"AxFinanceBankRedeem.allot_no", "BH0001"},
            {"AxFinanceBankWithdraw.prod_code", "BK0001"},
            {"AxFinanceBankWithdraw.allot_no", "B0001"},
            {"AxFinanceBankLotQuery.prod_code", "BK0002"},
            {"AxTrustReservedPurchase.prod_code", "TR0001"},
            {"AxTrustReservedPurchase.entrust_balance", "1000000"},
            {"AxTrustReservedPurchaseCancel.prod_code", "TR0001"},
            {"AxTrustReservedPurchaseCancel.allot_no", "T0001"},
            {"AxFinanceSecuCodeTradeQuery.prod_code", "SP0002"},
            {"AxFinanceSecuSubCodeQuery.prod_code", "RS0001"},
            {"AxFinanceSecuSubSubscription.prod_code", "RS0001"},
            {"AxFinanceSecuSubSubscription.entrust_balance", "20000"},
            {"AxFinanceSecuSubPurchase.prod_code", "RS0001"},
            {"AxFinanceSecuSubPurchase.entrust_balance", "2000"},
            {"AxFinanceSecuSubRedeem.prod_code", "RS0001"},
            {"AxFinanceSecuSubRedeem.allot_no", "RH0001"},
            {"AxFinanceSecuSubWithdraw.allot_no", "R0001"},
            {"AxFinanceSecuSubPositionQuery.prod_code", "RS0001"},
            {"AxFinanceServiceCodeQuery.prod_code", "tg0001"},
            {"AxServicePREntrust.prod_code", "tg0001"},
            {"AxServicePREntrust.consume_balance", "60"},
            {"AxServicePRUnsubscribe.original_appno", "SA0001"},
            {"AxServicePRCancel.allot_no", "S0001"},
            {"AxServicePRHoldQuery.prod_code", "tg0002"},
            {"AxServicePRBuyFlowQuery.prod_code", "tg0001"},
            {"AxServicePRHisFlowQuery.prod_code", "tg0001"},
            {"AxFinanceSecuTradeConfirm.prod_code", "SP0003"},
            {"AxFinanceSecuBuyable.prod_code", "SP0003"},
            {"AxFinanceSecuPriceConfirm.prod_code", "SP0003"},
            {"AxFinanceSecuPriceConfirm.prod_prop", "OS0"},
            {"AxFinanceSecuPriceConfirm.entrust_amount", "100"},
            {"AxFinanceSecuPriceWithdraw.entrust_no", "Z0001"},
            {"AxFinanceSecuAccountOpen.prodta_no", "TA02"},
            {"AxTrustAccountSubscribe.prodta_no", "SV01"},
            {"AxFinanceBankAccountOpen.prodta_no", "TR01"},
            {"AxFinanceSecuAccountQuery.prodta_no", ""},
            {"AxFinanceBankAccountQuery.prodta_no", ""},
            {"AxFundCompanyQueryPacket.prodta_no", ""},
            {"AxFundCenterProductPacket.prod_type", "3"},
            {"AxFundCenterProductPacket.order_column", "prod_nav"},
            {"AxFundCenterProductPacket.prod_kind", "1"},
            {"AxFundDetailProductPacket.prod_code", "000001"},
            {"AxFundDetailProductPacket.prod_kind", "1"},
            {"AxFinancialProductPacket.order_column", "gain"},
            {"AxDetailProductPacket.prod_code", "W00001"},
            {"AxMultiFinanceProductQuery.prod_kind", "'6'"},
            {"AxMultiFinanceProductQuery.order_column", "prod_year_yield_rate"},
            {"AxMultiFinanceProductDetail.prod_code", "BK0001"},
            {"AxMultiFinanceProductDetail.prod_kind", "6"},
            {"AxOPWAOtcSecuQuoteQuery.prod_code", "SP0001"},
            {"AxOPWAOtcSecuIntentQuoteQuery.prod_code", "SP0003"},
            {"AxOPWAOtcSecuCodeInfoQuery.prod_code", "SP0001"},
            {"AxOPWAOtcSecuCodeTradeQuery.prod_code", "SP0001"},
            {"AxOPWAOtcSecuEnableAmount.prod_code", "SP0002"},
            {"AxOPWAOtcSecuRengou.prod_code", "SP0001"},
            {"AxOPWAOtcSecuRengou.entrust_balance", "20000"},
            {"AxOPWAOtcSecuShengou.prod_code", "SP0002"},
            {"AxOPWAOtcSecuShengou.entrust_balance", "2000"},
            {"AxOPWAOtcSecuShuhui.prod_code", "SP0002"},
            {"AxOPWAOtcSecuShuhui.allot_no", "H0001"},
            {"AxOPWAOtcSecuWithdraw.prod_code", "SP0002"},
            {"AxOPWAOtcSecuWithdraw.allot_no", "O0002"},
            {"AxOPWAOtcSecuFeneQuery.prod_code", "SP0002"},
            {"AxOPWAOtcSecuEntrustConfirm.prod_code", "SP0003"},
            {"AxOPWAOtcSecuEnableBuy.prod_code", "SP0003"},
            {"AxOPWAOtcSecuZhuanRangConfirm.prod_code", "SP0003"},
            {"AxOPWAOtcSecuZhuanRangConfirm.prod_prop", "OS0"},
            {"AxOPWAOtcSecuZhuanRangConfirm.entrust_amount", "100"},
            {"AxOPWAOtcSecuZhuanRangWithdraw.entrust_no", "Z0002"},
            {"AxOPWAOtcSecuCombinFenEQuery.prod_code", "SP0002"},
            {"AxOPWAOtcSecuJieDuanQuery.prod_code", "SP0001"},
            {"AxOPWAMsgCodeSendPacket.mobile_tel", kPhone},
            {"AxOPWAMsgCodeCheck.mobile_tel", kPhone},
            {"AxOPWAIsRegisterCheck.mobile_tel", "13900139001"},
            {"AxOPWARegister.mobile_tel", "13900139002"},
            {"AxOPWALoginPacket.account_content", "13900139002"},
            {"AxOPWARegisterInfoQuery.mobile_tel", kPhone},
        };
        // Columns whose fixture value serves every class.
        static const std::map<std::string, QString> anyClass = {
            {"hope_date", "20261231"}, {"entrust_price", "1.01"}, {"start", "1"}, {"limit", "10"},
            {"order_direction", "asc"}, {"password", "p-1"}, {"prod_prop", "OS0"}, {"prod_type", ""},
            {"prod_kind", ""}, {"prod_risk_level", ""}, {"prod_status", ""}, {"advisor_id", ""},
            {"prod_code", ""}, {"query_mode", ""}, {"action_in", ""}, {"nav_low", ""}, {"nav_high", ""},
        };
        if (auto it = byClass.find(std::string(cls) + "." + column); it != byClass.end())
            return it->second;
        // The SMS code the peer sent to the phone (830007 and 831002 come after 830005).
        if (std::string(column) == "mobile_code")
            return registration->codeFor(QString::fromLatin1(kPhone));
        if (auto it = anyClass.find(column); it != anyClass.end())
            return it->second;
        return std::nullopt;
    }

    // Every member of `f`: the request as the table says, and its answer read back.
    void walk(const Family& f)
    {
        SCOPED_TRACE(f.name);
        const ax::AxPacketFamilySpecs family = f.specs();
        ASSERT_EQ(int(family.size()), f.members);
        for (const AxPacketSpec* spec : family) {
            SCOPED_TRACE(spec->className);
            std::shared_ptr<ax::AxTablePacket> p = spec->make();
            EXPECT_EQ(p->getSubSystemNo(), f.system);
            EXPECT_EQ(spec->subSystemNo, f.system);
            EXPECT_EQ(p->getFunctionId(), spec->functionId);
            EXPECT_EQ(p->getRowCount(), 2); // the name row and the one request row
            if (f.stamped)
                session().setLoginInfoToPacket(*p);
            QStringList expected = p->getTableHeadNames();
            std::map<QString, QString> sent;
            for (const QString& c : expected)
                sent[c] = p->getStringValue(c).value_or(QString());
            for (const ax::AxPacketColumnSpec& c : spec->request) {
                const QString column = QString::fromLatin1(c.column);
                QString value = QStringLiteral("v-") + column;
                if (std::optional<QString> v = valueOf(spec->className, c.column))
                    value = *v;
                else if (sent.count(column))
                    value = sent[column]; // the session's own value stays
                else if (column.endsWith(QLatin1String("price")) || column.endsWith(QLatin1String("amount")) ||
                         column.endsWith(QLatin1String("balance")))
                    value = QStringLiteral("7"); // the counters read numbers only as exact decimals
                c.set(*p, value);
                sent[column] = value;
                if (!expected.contains(column))
                    expected << column;
            }
            peer.clearRecords();
            std::unique_ptr<OtcCaller> answer = send(p);
            ASSERT_TRUE(answer->answered);
            const QList<axpeer::Request> got = peer.requestsFor(f.system, spec->functionId);
            ASSERT_EQ(got.size(), 1);
            EXPECT_EQ(got[0].columns, expected);
            EXPECT_EQ(got[0].rows.size(), 1);
            for (const QString& column : expected)
                EXPECT_EQ(got[0].value(column), sent[column]) << column.toStdString();
            // The trade systems and the OPWA back office over the trade link; the product
            // server over the plain one, carrying no password.
            EXPECT_EQ(got[0].tls, f.system != 115);
            if (f.system == 115)
                EXPECT_FALSE(got[0].columns.contains(QStringLiteral("password")));
            EXPECT_TRUE(answer->verdict.success) << answer->verdict.errorInfo.toStdString();
            ASSERT_TRUE(answer->body);
            std::unique_ptr<ax::AxTablePacket> back = spec->decode(*answer->body);
            // The back office's answers name their member; the transport's carry no address.
            EXPECT_EQ(back->getFunctionId(), f.system == 14 ? spec->functionId : 0);
            EXPECT_EQ(back->getSubSystemNo(), f.system == 14 ? 14 : 0);
            for (const ax::AxPacketColumnSpec& c : spec->answer) {
                SCOPED_TRACE(c.accessor);
                const QString column = QString::fromLatin1(c.column);
                const QVariant v = c.get(*back);
                const std::optional<QString> cell = back->getStringValue(column);
                // A record's answer carries every column its class reads.
                if (back->getRowCount() > 1 && spec->functionId != 720011) // 720011 is the hybrid pages' list
                    EXPECT_TRUE(back->isExistsColumn(column));
                if (c.type == 'S' && cell)
                    EXPECT_EQ(v.toString(), *cell);
                else if (c.type == 'S')
                    EXPECT_FALSE(v.isValid());
                else if (c.type == 'E')
                    EXPECT_EQ(v.toString(), cell.value_or(QString()));
                else if (c.type == 'L')
                    EXPECT_EQ(v.toLongLong(), cell ? cell->toLongLong() : 0);
                else
                    EXPECT_DOUBLE_EQ(v.toDouble(), cell ? cell->toDouble() : 0.0);
            }
        }
    }
};

TEST_F(OtcFamiliesTest, EveryMemberGoesOutAsItsTableSaysAndReadsItsAnswer)
{
    // Every order the walk places holds its money: the customer has enough for all of them.
    counter->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("5000000.00"), QStringLiteral("5000000.00"),
                        QStringLiteral("5000000.00"), QStringLiteral("0.00"));
    for (const Family& f : kFamilies)
        walk(f);
    // The walk moved the book: the orders it placed are listed, the cancels it sent ended
    // theirs, the accounts it opened are held.
    auto status = [&](const char* allot) {
        for (const axpeer::QueryRow& o : book->orders)
            if (o.at(QStringLiteral("allot_no")) == QLatin1String(allot))
                return o.at(QStringLiteral("entrust_status"));
        return QString();
    };
    for (const char* cancelled : {"O0001", "O0002", "B0001", "T0001", "R0001"})
        EXPECT_EQ(status(cancelled), QStringLiteral("6")) << cancelled;
    EXPECT_EQ(axpeer::OtcBook::select(book->taAccounts, QStringLiteral("1001"), "prodta_no", QStringLiteral("TA02")).size(), 1);
    EXPECT_EQ(registration->opwaPassword(QStringLiteral("13900139002")), QStringLiteral("p-1"));
}

TEST_F(OtcFamiliesTest, TheFamiliesHoldTheColumnsOfTheirWireFormats)
{
    std::map<int, const AxPacketSpec*> byFunction;
    for (const Family& f : kFamilies)
        for (const AxPacketSpec* s : f.specs())
            EXPECT_TRUE(byFunction.emplace(s->functionId, s).second) << s->functionId; // one member a function
    for (const Count& c : kCounts) {
        SCOPED_TRACE(c.function);
        ASSERT_TRUE(byFunction.count(c.function));
        EXPECT_EQ(int(byFunction[c.function]->request.size()), c.request);
        EXPECT_EQ(int(byFunction[c.function]->answer.size()), c.answer);
    }
    // No packet for 10074; 10401, 10450 and 10601 read the empty text for what they lack,
    // every other getter nothing; 834005's amounts are integers and its prices decimals.
    EXPECT_FALSE(byFunction.count(10074));
    ax::AxTablePacket empty(103, 0);
    empty.initTableColumn({QStringLiteral("unrelated")});
    empty.addRowData({QStringLiteral("x")});
    const std::unique_ptr<ax::AxByteData> body = empty.pack();
    for (const auto& [fn, spec] : byFunction) {
        SCOPED_TRACE(spec->className);
        const bool emptyText = fn == 10401 || fn == 10450 || fn == 10601;
        std::unique_ptr<ax::AxTablePacket> p = spec->decode(*body);
        for (const ax::AxPacketColumnSpec& c : spec->answer) {
            const QVariant v = c.get(*p);
            if (c.type == 'E') {
                EXPECT_TRUE(emptyText);
                EXPECT_TRUE(v.isValid() && v.toString().isEmpty()) << c.accessor;
            } else if (c.type == 'S') {
                EXPECT_FALSE(emptyText) << c.accessor;
                EXPECT_FALSE(v.isValid()) << c.accessor;
            } else {
                EXPECT_EQ(fn, 834005) << c.accessor;
                EXPECT_EQ(v.toDouble(), 0.0) << c.accessor;
            }
        }
    }
}

} // namespace
} // namespace axtest
