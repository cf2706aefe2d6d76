// The packet bases: addressing, the setter shape of trade packets, insertValue, error
// reading of trade and mobile-access answers, cursor helpers and the transport packets.
#include "DatasetBytes.h"

#include "network/AxAddressListDataPacket.h"
#include "network/AxNetEvent.h"
#include "network/AxQurnTokenAuthenPacket.h"
#include "network/AxServerTimePacket.h"
#include "network/AxTradePacket.h"

#include <gtest/gtest.h>

using namespace ax;
using axtest::cannedDataset;

namespace {

AxBusinessTable requestOf(AxTablePacket& p)
{
    AxBusinessTable t(0, 0);
    auto body = p.pack();
    if (body)
        t.unpack(0, body.get());
    t.nextRow();
    return t;
}

TEST(PacketBases, TradePacketIsAddressedToTheTradingCounterUnlessReaddressed)
{
    auto trade = std::make_shared<AxTradePacket>(333002);
    trade->appendRow();
    AxNetEvent event(trade);
    EXPECT_EQ(event.getSubSystemNo(), 103);
    EXPECT_EQ(event.getFunctionId(), 333002);

    trade->setSubSystemNo(18);
    AxNetEvent option(trade);
    EXPECT_EQ(option.getSubSystemNo(), 18);
}

TEST(PacketBases, BaseSettersAddTextColumnsInCallOrder)
{
    AxTradePacket trade(200);
    trade.appendRow();
    trade.setBaseFundAccount(QStringLiteral("1001"));
    trade.setBasePassword(QStringLiteral("pw"));
    trade.setBaseFundAccount(QStringLiteral("1002"));
    trade.setBaseStation(QStringLiteral("st"));
    trade.setBaseOpStation(QStringLiteral("op")); // the same column as setBaseStation
    AxBusinessTable t = requestOf(trade);
    ASSERT_EQ(t.getColumnCount(), 3);
    EXPECT_EQ(t.getColumnName(0), QStringLiteral("fund_account"));
    EXPECT_EQ(t.getColumnName(1), QStringLiteral("password"));
    EXPECT_EQ(t.getColumnName(2), QStringLiteral("op_station"));
    EXPECT_EQ(t.getColumnType(1), 'S');
    EXPECT_EQ(t.getString(QStringLiteral("fund_account")), QStringLiteral("1002"));
    EXPECT_EQ(t.getString(QStringLiteral("password")), QStringLiteral("pw"));
    EXPECT_EQ(t.getString(QStringLiteral("op_station")), QStringLiteral("op"));

    // Without a request row the column is added and no value is written.
    AxTradePacket rowless(200);
    rowless.setBaseBranchNo(QStringLiteral("8"));
    EXPECT_TRUE(rowless.isExistsColumn(QStringLiteral("branch_no")));
    EXPECT_EQ(rowless.getRowCount(), 1);
}

TEST(PacketBases, InsertValueNeedsANameAndSendsEmptyValuesAsEmptyCells)
{
    AxTradePacket trade(200);
    trade.appendRow();
    trade.insertValue(QString(), QStringLiteral("client_id"));
    trade.insertValue(QStringLiteral(""), QStringLiteral("op_entrust_way"));
    trade.insertValue(QStringLiteral("x"), QString());
    trade.insertValue(QStringLiteral("7"), QStringLiteral("branch_no"));
    AxBusinessTable t = requestOf(trade);
    ASSERT_EQ(t.getColumnCount(), 3);
    EXPECT_EQ(t.getColumnName(0), QStringLiteral("client_id"));
    EXPECT_EQ(t.getString(QStringLiteral("client_id")).value_or(QStringLiteral("?")), QString());
    EXPECT_EQ(t.getString(QStringLiteral("op_entrust_way")).value_or(QStringLiteral("?")), QString());
    EXPECT_EQ(t.getString(QStringLiteral("branch_no")), QStringLiteral("7"));
}

TEST(PacketBases, TradeAndMobileAccessAnswersReportTheirError)
{
    struct Case {
        QVariant errorNo;
        QVariant errorInfo;
        int wantNo;
        std::optional<QString> wantInfo;
    };
    const Case cases[] = {
        {0, QVariant(), 0, std::nullopt},
        {-51, QStringLiteral("资金账号不存在"), -51, QStringLiteral("资金账号不存在")},
        {QVariant(), QVariant(), 0, std::nullopt}, // columns present, cells empty
    };
    for (const Case& c : cases) {
        auto body = cannedDataset({{"error_no", 'I'}, {"error_info", 'S'}},
                                  {{c.errorNo, c.errorInfo}});
        auto trade = AxTradePacket::initWithStream(body);
        EXPECT_EQ(trade->getErrorNO(), c.wantNo); // no nextRow needed
        auto qurn = AxQurnCommBiz::initWithStream(body);
        EXPECT_EQ(qurn->getErrorNO(), c.wantNo);
        if (c.wantInfo) {
            EXPECT_EQ(trade->getErrorInfo(), c.wantInfo);
            EXPECT_EQ(qurn->getErrorInfo(), c.wantInfo);
        } else {
            EXPECT_TRUE(trade->getErrorInfo().value_or(QString()).isEmpty());
        }
    }
    // An answer without the error columns is a success.
    auto bare = AxTradePacket::initWithStream(cannedDataset({{"x", 'S'}}, {{"1"}}));
    EXPECT_EQ(bare->getErrorNO(), 0);
    EXPECT_EQ(bare->getErrorInfo(), std::nullopt);
}

// Exposes the per-row error lists of multi-row trade answers.
struct MultiRowTradeAnswer : AxTradePacket {
    using AxTradePacket::AxTradePacket;
    using AxTradePacket::collectRowErrors;
};

TEST(PacketBases, AnswersThatCannotBeDecodedReportBrokenData)
{
    const QByteArray good = axtest::bytesOf(cannedDataset(
        {{"error_no", 'I'}, {"error_info", 'S'}, {"x", 'S'}}, {{0, QString(), "v"}}));
    QByteArray moreRows = good;
    moreRows[11] = char(100); // 100 rows announced, one there
    struct Case {
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {
        {"cut in the head", good.left(12)},
        {"cut in a column descriptor", good.left(30)},
        {"last cell cut", good.chopped(1)},
        {"more rows announced than sent", moreRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AxByteData body = AxByteData::initWith(c.body.constData(), int(c.body.size()));
        auto trade = AxTradePacket::initWithStream(body);
        EXPECT_TRUE(trade->isBrokenAnswer());
        EXPECT_EQ(trade->getErrorNO(), AxTablePacket::kErrBrokenData);
        EXPECT_EQ(trade->getErrorInfo(), AxTablePacket::textBrokenData());
        EXPECT_EQ(trade->getRowCount(), 1) << "no rows";
        EXPECT_EQ(trade->getStringValue(QStringLiteral("x")), std::nullopt);

        auto qurn = AxQurnCommBiz::initWithStream(body);
        EXPECT_EQ(qurn->getErrorNO(), -102);
        EXPECT_EQ(qurn->getErrorInfo(), AxTablePacket::textBrokenData());

        auto table = AxTablePacket::initWithStream(body);
        EXPECT_EQ(table->getLongValue(QStringLiteral("error_no")), -102);
        EXPECT_EQ(table->getValue(QStringLiteral("error_no")).toInt(), -102);
        EXPECT_TRUE(table->tableDataWithProcess([](AxTablePacket& p) { return p.getStringValue("x"); }).empty());

        MultiRowTradeAnswer rows(AxFromStream{}, body);
        rows.collectRowErrors();
        EXPECT_EQ(rows.errorNo(), QStringList{QStringLiteral("-102")});
        EXPECT_EQ(rows.errorInfo(), QStringList{AxTablePacket::textBrokenData()});

        // unpack reports it too, and a sound dataset afterwards clears it.
        AxTradePacket reused(AxFromStream{}, AxByteData::initWith(good.constData(), int(good.size())));
        EXPECT_FALSE(reused.isBrokenAnswer());
        EXPECT_FALSE(reused.unpack(body));
        EXPECT_EQ(reused.getErrorNO(), -102);
        EXPECT_TRUE(reused.unpack(AxByteData::initWith(good.constData(), int(good.size()))));
        EXPECT_FALSE(reused.isBrokenAnswer());
        EXPECT_EQ(reused.getErrorNO(), 0);
        EXPECT_EQ(reused.getStringValue(QStringLiteral("x")), QStringLiteral("v"));
    }
}

TEST(PacketBases, RowHelpers)
{
    auto p = AxTablePacket::initWithStream(cannedDataset(
        {{"a", 'S'}, {"n", 'I'}}, {{"x", 1}, {QVariant(), 2}, {"z", 3}}));
    EXPECT_EQ(p->getRowCount(), 4);
    EXPECT_EQ(p->getTableHeadNames(), (QStringList{"a", "n"}));
    EXPECT_EQ(p->getColumnNameWithIndex(1), QStringLiteral("n"));
    EXPECT_TRUE(p->isExistsColumn(QStringLiteral("a")));
    EXPECT_FALSE(p->isExistsColumn(QStringLiteral("A")));

    const auto sums = p->tableDataWithProcess([](AxTablePacket& row) -> std::optional<int> {
        const int n = row.getIntValue(QStringLiteral("n"));
        return n == 2 ? std::nullopt : std::optional<int>(n * 10);
    });
    EXPECT_EQ(sums, (std::vector<int>{10, 30}));

    auto none = AxTablePacket::initWithStream(cannedDataset({{"a", 'S'}}, {}));
    EXPECT_TRUE(none->tableDataWithProcess([](AxTablePacket& r) { return r.getStringValue("a"); }).empty());
    EXPECT_EQ(none->getStringValue(QStringLiteral("a")), std::nullopt);

    AxTablePacket built(104, 1);
    built.initTableColumn({"k", "v"});
    built.addRowData({"k1", "v1"});
    built.addRowData({"k2"});
    const QVariantList row = built.getRowData();
    ASSERT_EQ(row.size(), 2);
    EXPECT_EQ(row.at(0).toString(), QStringLiteral("k2"));
    EXPECT_EQ(row.at(1).toString(), QString()); // a fresh row holds the empty text
    built.locateRow(1);
    EXPECT_EQ(built.getStringValue(QStringLiteral("v")), QStringLiteral("v1"));
}

TEST(PacketBases, QuoteSystems)
{
    for (int s : {107, 108, 109})
        EXPECT_TRUE(AxCommonBizPacket::isQuotePacket(s)) << s;
    for (int s : {106, 110, 103, 0})
        EXPECT_FALSE(AxCommonBizPacket::isQuotePacket(s)) << s;
}

TEST(PacketBases, RootAndStreamPacketsCarryNoAddress)
{
    AxCommonBizPacket root(104, 203);
    EXPECT_EQ(root.pack(), nullptr);
    EXPECT_FALSE(root.unpack(AxByteData()));
    EXPECT_EQ(root.getTradeNvDic(), nullptr);
    root.addTradeNvData(QStringLiteral("v"), QStringLiteral("k"));
    EXPECT_EQ(root.getTradeNvDic(), nullptr);
    EXPECT_EQ(root.getSystemNo(), 0);
    EXPECT_EQ(root.getRawContent(), nullptr);

    auto body = cannedDataset({{"time_stamp", 'S'}}, {{"1767225600123"}});
    auto answer = AxServerTimePacket::initWithStream(body);
    EXPECT_EQ(answer->getSubSystemNo(), 0);
    EXPECT_EQ(answer->getFunctionId(), 0);
    ASSERT_NE(answer->getRawContent(), nullptr);
    EXPECT_EQ(axtest::bytesOf(*answer->getRawContent()), axtest::bytesOf(body));
    EXPECT_EQ(answer->getTimeStamp(), QStringLiteral("1767225600123"));
}

TEST(PacketBases, TransportRequestsWithoutColumnsHaveNoBody)
{
    auto time = std::make_shared<AxServerTimePacket>();
    auto token = std::make_shared<AxQurnTokenAuthenPacket>();
    auto addresses = std::make_shared<AxAddressListDataPacket>();
    const std::vector<std::tuple<std::shared_ptr<AxTablePacket>, int, int>> cases = {
        {time, 104, 203}, {token, 104, 233}, {addresses, 518, 1008}};
    for (const auto& [packet, system, function] : cases) {
        EXPECT_EQ(packet->getRowCount(), 2);
        AxNetEvent event(packet);
        EXPECT_EQ(event.getSubSystemNo(), system);
        EXPECT_EQ(event.getFunctionId(), function);
        EXPECT_EQ(event.getMessageBody(), nullptr);
    }
}

TEST(PacketBases, AddressListColumnsHoldJsonEntries)
{
    struct Case {
        const char* json;
        std::optional<std::tuple<QString, QString, QString, bool>> want;
    };
    const Case cases[] = {
        {R"({"ip":"10.0.0.1","port":"8002","server_name":"行情一","is_connected":true})",
         std::tuple{QStringLiteral("10.0.0.1"), QStringLiteral("8002"), QStringLiteral("行情一"), true}},
        {R"({"ip":"10.0.0.2","port":8003,"server_name":"b","is_connected":false})",
         std::tuple{QStringLiteral("10.0.0.2"), QStringLiteral("8003"), QStringLiteral("b"), false}},
        {R"({"ip":"10.0.0.3","port":"1","is_connected":"1"})",
         std::tuple{QStringLiteral("10.0.0.3"), QStringLiteral("1"), QString(), true}},
        {R"({"ip":"","port":"8002"})", std::nullopt},
        {R"({"port":"8002"})", std::nullopt},
        {R"(["10.0.0.1"])", std::nullopt},
        {"10.0.0.1:8002", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        auto p = AxAddressListDataPacket::initWithStream(cannedDataset(
            {{"qurn_tcp_market", 'S'}, {"qurn_ssl_trade", 'S'}},
            {{QString::fromUtf8(c.json), R"({"ip":"ssl","port":"9"})"}}));
        const auto got = p->getAddressForTcp();
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            const auto& [ip, port, name, connected] = *c.want;
            EXPECT_EQ(got->addressIp(), ip);
            EXPECT_EQ(got->addressPort(), port);
            EXPECT_EQ(got->addressName(), name);
            EXPECT_EQ(got->isConnected(), connected);
        }
        ASSERT_TRUE(p->getAddressForSsl().has_value());
        EXPECT_EQ(p->getAddressForSsl()->addressIp(), QStringLiteral("ssl"));
        EXPECT_FALSE(p->getAddressForTcpPush().has_value()) << "missing column";
    }
}

} // namespace
