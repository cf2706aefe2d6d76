// The order, position and amount packets: what goes on the wire and how answers read.
#include "network/AxBusinessTable.h"
#include "support/TestSandbox.h"
#include "trade/entrust/AxEntrustPackets.h"
#include "trade/session/AxUserTradeInfoModels.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

QStringList columnsOf(AxTablePacket& p)
{
    auto body = p.pack();
    if (!body)
        return {};
    return AxTablePacket::initWithStream(*body)->getTableHeadNames();
}

// An answer dataset of text columns and rows.
std::unique_ptr<AxTablePacket> answer(const AxPacketSpec& spec, const QStringList& columns,
                                      const QList<QStringList>& rows)
{
    AxTablePacket a(spec.subSystemNo, spec.functionId);
    a.initTableColumn(columns);
    for (const QStringList& r : rows)
        a.addRowData(r);
    auto body = a.pack();
    return spec.decode(*body);
}

} // namespace

// Every class: after the session stamp, each setter writes its column once, in the
// order first written; a setter of a stamped column replaces the value in place.
TEST(EntrustPackets, EveryRequestCarriesExactlyTheColumnsWrittenInFirstWrittenOrder)
{
    axtest::TestSandbox sandbox;
    AxUserTradeInfoModels record;
    record.account = QStringLiteral("1001");
    record.password = QStringLiteral("111111");
    for (const AxPacketSpec* spec : entrustPacketSpecs()) {
        std::unique_ptr<AxTablePacket> p = spec->make();
        EXPECT_EQ(p->getSubSystemNo(), 103) << spec->className;
        EXPECT_EQ(p->getFunctionId(), spec->functionId) << spec->className;
        if (spec->kind == 'D') {
            // The legacy forms: every column from the start, in table order.
            QStringList declared;
            for (const AxPacketColumnSpec& c : spec->request)
                declared << QString::fromLatin1(c.column);
            EXPECT_EQ(columnsOf(*p), declared) << spec->className;
            EXPECT_EQ(p->getStringValue(QStringLiteral("version")).value_or(QString()),
                      declared.contains(QStringLiteral("version")) ? QStringLiteral("1.0") : QString())
                << spec->className;
            continue;
        }
        record.setLoginInfoToPacket(*p);
        QStringList expected = p->getTableHeadNames();
        for (const AxPacketColumnSpec& c : spec->request) {
            const QString column = QString::fromLatin1(c.column);
            c.set(*p, QStringLiteral("v-") + column);
            c.set(*p, QStringLiteral("w-") + column); // the last value wins
            if (!expected.contains(column))
                expected << column;
        }
        EXPECT_EQ(columnsOf(*p), expected) << spec->className;
        auto body = p->pack();
        std::unique_ptr<AxTablePacket> back = spec->decode(*body);
        for (const AxPacketColumnSpec& c : spec->request)
            EXPECT_EQ(back->getStringValue(QString::fromLatin1(c.column)),
                      QStringLiteral("w-") + QString::fromLatin1(c.column))
                << spec->className << "." << c.accessor;
        // The answer getters read their own columns.
        QStringList names;
        QStringList values;
        for (const AxPacketColumnSpec& c : spec->answer) {
            if (names.contains(QString::fromLatin1(c.column)))
                continue;
            names << QString::fromLatin1(c.column);
            values << QStringLiteral("a-") + QString::fromLatin1(c.column);
        }
        std::unique_ptr<AxTablePacket> a = answer(*spec, names, {values});
        for (const AxPacketColumnSpec& c : spec->answer)
            EXPECT_EQ(c.get(*a).toString(), QStringLiteral("a-") + QString::fromLatin1(c.column))
                << spec->className << "." << c.accessor;
    }
}

TEST(EntrustPackets, OnlyWrittenColumnsGoOutAndANullValueStillSendsItsColumn)
{
    AxEntrustConfirmPacket p;
    EXPECT_TRUE(columnsOf(p).isEmpty());
    p.setStockCode(QStringLiteral("600000"));
    p.setEntrustAmount(QString());
    p.setStockCode(QStringLiteral("600036"));
    EXPECT_EQ(columnsOf(p), (QStringList{"stock_code", "entrust_amount"}));
    EXPECT_EQ(p.getStringValue(QStringLiteral("stock_code")), QStringLiteral("600036"));
    EXPECT_EQ(p.getStringValue(QStringLiteral("entrust_amount")).value_or(QString()), QString());

    // The positions query of an order page: entrust_bs by name, as the pages write it.
    AxStockPositionQuery q;
    q.setExchangeType(QStringLiteral("1"));
    q.insertValue(QStringLiteral("2"), QStringLiteral("entrust_bs"));
    EXPECT_EQ(columnsOf(q), (QStringList{"exchange_type", "entrust_bs"}));
}

TEST(EntrustPackets, AnswersReadTheFirstRowOrEveryRow)
{
    // 403: three rows of one stock account, two with a seat: every row walks.
    const AxPacketSpec& s403 = AxStockPositionQuery::packetSpec();
    auto a = answer(s403, {"stock_account", "seat", "enable_amount"},
                    {{"A1", "S01", "100"}, {"A1", "S02", "200"}, {"A1", "", "50"}});
    auto* positions = static_cast<AxStockPositionQuery*>(a.get());
    double total = 0;
    QStringList seats;
    positions->locateRow(0);
    while (positions->nextRow()) {
        total += positions->getEnableAmount().value_or(QString()).toDouble();
        if (!positions->getSeat().value_or(QString()).isEmpty())
            seats << *positions->getSeat();
    }
    EXPECT_EQ(total, 350);
    EXPECT_EQ(seats, (QStringList{"S01", "S02"}));

    // 409 without bond_fin_amount: no value (an amount of 0 for its reader).
    auto b = answer(AxBondEnableQuery::packetSpec(), {"bond_code"}, {{"204001"}});
    EXPECT_FALSE(static_cast<AxBondEnableQuery*>(b.get())->getBondFinAmount());

    // Legacy forms: one list per column over every row, empty cells included.
    auto c = answer(AxEntrustPacket::packetSpec(), {"entrust_no"}, {{"11"}, {""}});
    auto* legacy = static_cast<AxEntrustPacket*>(c.get());
    EXPECT_EQ(legacy->entrustNo(), (QStringList{"11", ""}));
    EXPECT_TRUE(legacy->reportNo().isEmpty());
}
