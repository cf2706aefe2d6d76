// The sixteen refinancing requests as the family table makes them: function and system of
// each row, a column only once its setter ran, in the order of the first calls, every value
// text; the two rate queries share 9003 and differ by system alone.
#include "trade/pledge/refinancing/AxRefinancePackets.h"

#include <gtest/gtest.h>

namespace {

using ax::AxPacketSpec;

const AxPacketSpec* refSpecOf(const char* className)
{
    for (const AxPacketSpec* s : ax::refinancePacketSpecs())
        if (QLatin1String(s->className) == QLatin1String(className))
            return s;
    return nullptr;
}

TEST(RefinanceFamily, EveryRowItsFunctionSystemAndColumnsInFirstSetOrder)
{
    const struct {
        const char* className;
        int system, function;
        int requestColumns;
    } rows[] = {
        {"AxRefinanceConventionAmountQuery", 112, 9010, 4}, {"AxRefinanceConventionMoneyQuery", 112, 9011, 1},
        {"AxRefinanceConventionRateQuery", 112, 9003, 7},   {"AxRefinanceConventionRz", 112, 9013, 9},
        {"AxRefinanceConventionRq", 112, 9014, 11},         {"AxRefinanceConventionRefer", 112, 9015, 5},
        {"AxRefinanceConventionReturn", 112, 9016, 2},      {"AxRefinanceConventionWithdraw", 112, 9017, 1},
        {"AxRefinanceLoanRateQuery", 103, 9003, 7},         {"AxRefinanceLoanAmountQuery", 103, 9050, 3},
        {"AxRefinanceLoanTrade", 103, 9051, 8},             {"AxRefinanceLoanWithdraw", 103, 9052, 2},
        {"AxRefinanceLoanAheadReturn", 103, 9053, 7},       {"AxRefinanceLoanAgreeRefer", 103, 9054, 7},
        {"AxRefinanceLoanContractQuery", 103, 9056, 13},    {"AxRefinanceLoanTodayDealQuery", 103, 28364, 5},
    };
    ASSERT_EQ(ax::refinancePacketSpecs().size(), std::size(rows));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        const AxPacketSpec* spec = refSpecOf(row.className);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->subSystemNo, row.system);
        EXPECT_EQ(spec->functionId, row.function);
        EXPECT_EQ(spec->kind, 'S');
        ASSERT_EQ(int(spec->request.size()), row.requestColumns);
        std::unique_ptr<ax::AxTablePacket> p = spec->make();
        ASSERT_TRUE(p);
        // Nothing set: no column at all, not an empty one.
        EXPECT_TRUE(p->getTableHeadNames().isEmpty());
        // Set in reverse table order, the last column left out: the wire order is the
        // order of the calls, and the column never set is absent.
        QStringList expected;
        for (int i = int(spec->request.size()) - 1; i >= 1; --i) {
            const ax::AxPacketColumnSpec& c = spec->request[i];
            EXPECT_EQ(c.type, 'S') << c.column; // every value travels as text
            c.set(*p, QStringLiteral("20261228"));
            expected << QString::fromLatin1(c.column);
        }
        EXPECT_EQ(p->getTableHeadNames(), expected);
        EXPECT_FALSE(p->getTableHeadNames().contains(QString::fromLatin1(spec->request[0].column)));
        // A setter called again writes its column once.
        if (spec->request.size() > 1) {
            spec->request[1].set(*p, QStringLiteral("x"));
            EXPECT_EQ(p->getTableHeadNames(), expected);
        }
    }
}

TEST(RefinanceFamily, TheTwoRateQueriesDifferBySystemOnly)
{
    const AxPacketSpec* credit = refSpecOf("AxRefinanceConventionRateQuery");
    const AxPacketSpec* lending = refSpecOf("AxRefinanceLoanRateQuery");
    ASSERT_TRUE(credit && lending);
    EXPECT_EQ(credit->functionId, lending->functionId);
    EXPECT_NE(credit->subSystemNo, lending->subSystemNo);
    ax::AxRefinanceConventionRateQuery a;
    ax::AxRefinanceLoanRateQuery b;
    EXPECT_EQ(a.getSubSystemNo(), 112);
    EXPECT_EQ(b.getSubSystemNo(), 103);
    ASSERT_EQ(credit->request.size(), lending->request.size());
    for (std::size_t i = 0; i < credit->request.size(); ++i)
        EXPECT_STREQ(credit->request[i].column, lending->request[i].column);
    ASSERT_EQ(credit->answer.size(), lending->answer.size());
    EXPECT_EQ(credit->answer.size(), 13u);
}

} // namespace

#include "trade/query/AxQueryRowActions.h"
#include "trade/session/AxMoneyRequest.h"

namespace {

// The withdrawals the promise and lending lists send as row actions are built by this
// family's records, their columns in the actions' order.
TEST(RefinanceFamily, TheListsWithdrawalsAreTheFamilysRecords)
{
    std::unique_ptr<ax::AxMoneyRequest> promise = ax::AxQueryRowActions::request(
        QStringLiteral("sendREFPromiseWithdrawRequest"), QVariantMap{{QStringLiteral("refpreapply_id"), QStringLiteral("P1")}});
    ASSERT_TRUE(promise);
    EXPECT_NE(dynamic_cast<ax::AxRefinanceConventionWithdraw*>(&promise->packet()), nullptr);
    EXPECT_EQ(promise->packet().getSubSystemNo(), 112);
    EXPECT_EQ(promise->value(QStringLiteral("refpreapply_id")), QStringLiteral("P1"));
    std::unique_ptr<ax::AxMoneyRequest> lending = ax::AxQueryRowActions::request(
        QStringLiteral("sendREFLoanEntrustWithdrawRequest"),
        QVariantMap{{QStringLiteral("entrust_no"), QStringLiteral("77")}, {QStringLiteral("allot_no"), QStringLiteral("A77")}});
    ASSERT_TRUE(lending);
    EXPECT_NE(dynamic_cast<ax::AxRefinanceLoanWithdraw*>(&lending->packet()), nullptr);
    EXPECT_EQ(lending->packet().getSubSystemNo(), 103);
    EXPECT_EQ(lending->packet().getTableHeadNames(), (QStringList{"entrust_no", "allot_no"}));
}

} // namespace
