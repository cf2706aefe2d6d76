// Every packet class made from the family tables: its request columns (names, types,
// defaults, order) with and without setters, and its answer getters on a canned answer.
// The tables are walked generically; the hand-written cases below pin the tables
// themselves, so that a wrong entry is caught and not just reproduced.
#include "DatasetBytes.h"

#include "MainFrame/packets/AxManagementPackets.h"
#include "MainFrame/packets/AxQurnPackets.h"
#include "MainFrame/startup/AxQurnOPRecord.h"
#include "network/AxAddressListDataPacket.h"
#include "network/AxBusinessTable.h"
#include "network/AxNetEvent.h"
#include "network/AxQurnTokenAuthenPacket.h"
#include "network/AxServerTimePacket.h"

#include <gtest/gtest.h>

#include <set>

using namespace ax;
using axtest::CannedColumn;

namespace ax {
// Names each case by its class in test listings.
void PrintTo(const AxPacketSpec* spec, std::ostream* os) { *os << spec->className; }
} // namespace ax

using axtest::cannedDataset;

namespace {

std::vector<const AxPacketSpec*> allSpecs()
{
    std::vector<const AxPacketSpec*> out;
    for (AxPacketFamilySpecs family : {qurnPacketSpecs(), managementPacketSpecs(),
                                       serverTimePacketSpecs(), tokenAuthenPacketSpecs(),
                                       addressListPacketSpecs(), opRecordPacketSpecs()})
        out.insert(out.end(), family.begin(), family.end());
    return out;
}

// The request body of `packet` read back as a dataset (empty table when there is none).
struct Request {
    bool hasBody = false;
    AxBusinessTable table{0, 0};
};
// `asWritten` packs the table as the setters left it, without a class's own pack step
// (the self-stock upload rewrites vc_code from its list there).
Request decodeRequest(AxTablePacket& packet, bool asWritten = false)
{
    Request r;
    const std::unique_ptr<AxByteData> body = asWritten ? packet.AxTablePacket::pack() : packet.pack();
    r.hasBody = body != nullptr;
    if (body) {
        EXPECT_TRUE(r.table.unpack(0, body.get()));
    }
    return r;
}

// A distinct value for the i-th column of a type, as the setter takes it.
QVariant sampleValue(char type, int i)
{
    switch (type) {
    case 'I': return 700 + i;
    case 'L': return QVariant::fromValue<qlonglong>(5'000'000'000LL + i);
    default: return QStringLiteral("值%1").arg(i); // non-ASCII on purpose
    }
}

QVariant initialValue(char type)
{
    return type == 'S' ? QVariant(QString()) : QVariant(0);
}

bool sameCell(const QVariant& got, const QVariant& want, char type)
{
    switch (type) {
    case 'I':
    case 'L': return got.toLongLong() == want.toLongLong();
    case 'R': return got.toByteArray() == want.toByteArray();
    default: return got.toString() == want.toString();
    }
}

class PacketFamily : public ::testing::TestWithParam<const AxPacketSpec*> {};

TEST_P(PacketFamily, RequestWithoutSettersCarriesDeclaredColumnsAndDefaults)
{
    const AxPacketSpec& spec = *GetParam();
    auto packet = spec.make();
    EXPECT_EQ(packet->getSubSystemNo(), spec.subSystemNo);
    EXPECT_EQ(packet->getFunctionId(), spec.functionId);
    EXPECT_EQ(packet->getRowCount(), 2) << "one request row";

    Request req = decodeRequest(*packet);
    if (spec.kind == 'S' || spec.request.empty()) {
        EXPECT_FALSE(req.hasBody) << "no column set, so no body";
        return;
    }
    ASSERT_TRUE(req.hasBody);
    ASSERT_EQ(req.table.getColumnCount(), int(spec.request.size()));
    ASSERT_TRUE(req.table.nextRow());
    for (int i = 0; i < int(spec.request.size()); ++i) {
        const AxPacketColumnSpec& c = spec.request[i];
        SCOPED_TRACE(c.column);
        EXPECT_EQ(req.table.getColumnName(i), QString::fromLatin1(c.column));
        EXPECT_EQ(req.table.getColumnType(i), c.type);
        const QVariant want = c.defaultValue ? c.defaultValue() : initialValue(c.type);
        EXPECT_TRUE(sameCell(req.table.getObjectWithIndex(i), want, c.type))
            << req.table.getObjectWithIndex(i).toString().toStdString();
    }
    EXPECT_FALSE(req.table.nextRow());
}

TEST_P(PacketFamily, SettersWriteTheirColumnsInTheRequestRow)
{
    const AxPacketSpec& spec = *GetParam();
    if (spec.request.empty())
        GTEST_SKIP() << "no request columns";
    auto packet = spec.make();
    // On-set packets send columns in the order of the first calls: call them backwards.
    std::vector<int> order(spec.request.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = spec.kind == 'S' ? int(order.size()) - 1 - i : i;
    for (int i : order)
        spec.request[i].set(*packet, sampleValue(spec.request[i].type, i + 100));
    // A second call replaces the value and keeps the column's place.
    for (int i : order)
        spec.request[i].set(*packet, sampleValue(spec.request[i].type, i));

    Request req = decodeRequest(*packet, true);
    ASSERT_TRUE(req.hasBody);
    ASSERT_EQ(req.table.getColumnCount(), int(spec.request.size()));
    ASSERT_TRUE(req.table.nextRow());
    for (int pos = 0; pos < int(order.size()); ++pos) {
        const AxPacketColumnSpec& c = spec.request[order[pos]];
        SCOPED_TRACE(c.accessor);
        EXPECT_EQ(req.table.getColumnName(pos), QString::fromLatin1(c.column));
        EXPECT_EQ(req.table.getColumnType(pos), c.type);
        EXPECT_TRUE(sameCell(req.table.getObjectWithIndex(pos), sampleValue(c.type, order[pos]),
                             c.type));
    }
    EXPECT_FALSE(req.table.nextRow()) << "exactly one request row";

    // The event made from the packet is addressed by the packet.
    AxNetEvent event{std::shared_ptr<AxTablePacket>(std::move(packet))};
    EXPECT_EQ(event.getSubSystemNo(), spec.subSystemNo);
    EXPECT_EQ(event.getFunctionId(), spec.functionId);
    EXPECT_NE(event.getMessageBody(), nullptr);
}

TEST_P(PacketFamily, GettersReadEveryAnswerRow)
{
    const AxPacketSpec& spec = *GetParam();
    std::vector<CannedColumn> columns;
    std::vector<const AxPacketColumnSpec*> byColumn;
    std::set<QString> seen;
    for (const AxPacketColumnSpec& c : spec.answer) {
        if (seen.insert(QString::fromLatin1(c.column)).second) {
            columns.push_back({QString::fromLatin1(c.column), c.type});
            byColumn.push_back(&c);
        }
    }
    // An unrelated leading column shows that getters find theirs by name.
    columns.insert(columns.begin(), {QStringLiteral("unrelated"), 'S'});
    auto valueFor = [](const CannedColumn& c, int row, int i) -> QVariant {
        switch (c.type) {
        case 'I': return row * 1000 + i;
        case 'L': return QVariant::fromValue<qlonglong>(9'000'000'000LL * row + i);
        case 'R': return QByteArray("\x00\xFFraw", 5) + QByteArray::number(row * 100 + i);
        default: return QStringLiteral("答%1-%2").arg(row).arg(i);
        }
    };
    std::vector<QVariantList> rows(2);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < int(columns.size()); ++i)
            rows[r].append(valueFor(columns[i], r + 1, i));

    auto answer = spec.decode(cannedDataset(columns, rows));
    for (int r = 0; r < 2; ++r) {
        if (r > 0) {
            ASSERT_TRUE(answer->nextRow());
        }
        for (const AxPacketColumnSpec& c : spec.answer) {
            SCOPED_TRACE(std::string(c.accessor) + " row " + std::to_string(r + 1));
            int i = 1;
            while (columns[i].name != QString::fromLatin1(c.column))
                ++i;
            // The first getter call steps from the name row to row 1 by itself.
            EXPECT_TRUE(sameCell(c.get(*answer), valueFor(columns[i], r + 1, i), c.type));
        }
    }

    // An answer without the columns reads nothing / 0.
    auto empty = spec.decode(cannedDataset({{QStringLiteral("other"), 'S'}}, {{QStringLiteral("x")}}));
    for (const AxPacketColumnSpec& c : spec.answer) {
        SCOPED_TRACE(c.accessor);
        const QVariant v = c.get(*empty);
        if (c.type == 'S' || c.type == 'R')
            EXPECT_FALSE(v.isValid());
        else
            EXPECT_EQ(v.toLongLong(), 0);
    }
}

TEST_P(PacketFamily, CutShortAnswerReportsBrokenDataThroughItsErrorGetters)
{
    const AxPacketSpec& spec = *GetParam();
    std::vector<CannedColumn> columns = {{QStringLiteral("unrelated"), 'S'}};
    QVariantList row = {QStringLiteral("u")};
    for (const AxPacketColumnSpec& c : spec.answer) {
        columns.push_back({QString::fromLatin1(c.column), c.type});
        row.append(c.type == 'S' ? QVariant(QStringLiteral("v")) : QVariant(1));
    }
    const AxByteData whole = cannedDataset(columns, {row});
    const AxByteData cut = AxByteData::initWith(whole.data(), whole.getDatalen() - 1);

    auto answer = spec.decode(cut);
    EXPECT_TRUE(answer->isBrokenAnswer());
    EXPECT_EQ(answer->getRowCount(), 1);
    for (const AxPacketColumnSpec& c : spec.answer) {
        SCOPED_TRACE(c.accessor);
        const QVariant v = c.get(*answer);
        const QLatin1String column(c.column);
        if (column == QLatin1String("error_no"))
            EXPECT_TRUE(sameCell(v, AxTablePacket::kErrBrokenData, c.type)) << v.toString().toStdString();
        else if (column == QLatin1String("error_info"))
            EXPECT_EQ(v.toString(), AxTablePacket::textBrokenData());
        else if (c.type == 'S' || c.type == 'R')
            EXPECT_FALSE(v.isValid());
        else
            EXPECT_EQ(v.toLongLong(), 0);
    }
    EXPECT_FALSE(spec.decode(whole)->isBrokenAnswer());
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, PacketFamily, ::testing::ValuesIn(allSpecs()));

// ---- Hand-written checks of the tables ----

TEST(PacketTables, FamiliesHoldExactlyTheseClassesAndFunctions)
{
    const std::vector<std::pair<std::string, int>> qurn = {
        {"AxQurnCodeQuery", 200},          {"AxQurnBranchPacket", 202},
        {"AxQurnQueryVersionPacket", 204}, {"AxQurnStockInfoIndexPacket", 207},
        {"AxQurnStockInfoContentPacket", 208}, {"AxQurnRegOrActivePacket", 210},
        {"AxQurnStockExQuery", 217},       {"AxQurnStockNeighborQuery", 218},
        {"AxQuerySelfBlock", 220},         {"AxOptionalStockUpload", 226},
        {"AxOptionalStockDown", 227},      {"AxQurnSpecialBlockQuery", 228},
        {"AxQurnSiteInfoePacket", 232},    {"AxQurnParamUpdatePacket", 300},
        {"AxQurnFileDownPacket", 303},     {"AxQurnInfoF10IndexPacket", 501},
        {"AxQurnInfoF10ContentPacket", 502}, {"AxQurnFundCompanyQuery", 650},
        {"AxQurnFundInCompanyQuery", 651}, {"AxAddSelfBlock", 221},
        {"AxDelSelfBlock", 222},           {"AxQurnUploadMyStockPacket", 226},
        {"AxQurnBlockPacket", 230},        {"AxPushUserInfoInit", 301},
        {"AxPushFeedback", 302},           {"AxQurnMineInfoQuery", 401},
        {"AxUserAuthorizationPacket", 601}, {"AxQurnEContractFundCodeQuery", 653},
        {"AxQurnBondValueQuery", 800}};
    const std::vector<std::pair<std::string, int>> management = {
        {"AxCustomerBranchInfoQuery", 20027},     {"AxCustomerUserLoginPacket", 20056},
        {"AxCustomerRecommendPacket", 20453},     {"AxCustomerProvinceQuery", 50202},
        {"AxCustomerCityQuery", 50203},           {"AxCustomerPhoneActivationPacket", 51205},
        {"AxUserInfoAccomplishingPacket", 51206}, {"AxCustomerPhoneValidationPacket", 51207},
        {"AxPushMessageContentQuery", 52811},     {"AxCustomerUserInfoAccomplishPacket", 51206}};
    auto listOf = [](AxPacketFamilySpecs specs, int system) {
        std::vector<std::pair<std::string, int>> out;
        for (const AxPacketSpec* s : specs) {
            EXPECT_EQ(s->subSystemNo, system) << s->className;
            out.emplace_back(s->className, s->functionId);
        }
        return out;
    };
    EXPECT_EQ(listOf(qurnPacketSpecs(), 104), qurn);
    EXPECT_EQ(listOf(managementPacketSpecs(), 101), management);
    EXPECT_EQ(AxUserInfoAccomplishingPacket::packetSpec().kind, 'D');
    for (const AxPacketSpec* s : managementPacketSpecs()) {
        if (s->functionId != 51206) {
            EXPECT_EQ(s->kind, 'S') << s->className;
        }
    }
}

// Columns of a request as (name, type, value text).
using Cols = std::vector<std::tuple<QString, char, QString>>;
Cols columnsOf(AxTablePacket& p)
{
    Cols out;
    Request req = decodeRequest(p);
    if (!req.hasBody || !req.table.nextRow())
        return out;
    for (int i = 0; i < req.table.getColumnCount(); ++i)
        out.emplace_back(req.table.getColumnName(i), req.table.getColumnType(i),
                         req.table.getObjectWithIndex(i).toString());
    return out;
}

TEST(PacketTables, DeclaredQueriesSendTheirDefaults)
{
    AxQurnCodeQuery code;
    EXPECT_EQ(columnsOf(code), (Cols{{"type", 'L', "0"}, {"code", 'S', ""}, {"page_no", 'I', "1"},
                                     {"start_index", 'I', "1"}, {"count", 'I', "10"}}));
    AxQurnStockExQuery ex;
    EXPECT_EQ(columnsOf(ex), (Cols{{"code", 'S', ""}, {"page_no", 'L', "0"}, {"start_index", 'L', "0"},
                                   {"count", 'L', "0"}, {"type", 'L', "0"}}));
    AxQurnStockNeighborQuery neighbour; // request_num is the text "10", not a number
    EXPECT_EQ(columnsOf(neighbour), (Cols{{"input_code", 'S', ""}, {"input_code_type", 'L', "0"},
                                          {"request_num", 'S', "10"}}));
    AxQurnInfoF10ContentPacket f10;
    f10.setFilePath(QStringLiteral("f10/a.txt"));
    f10.setOffset(12);
    EXPECT_EQ(columnsOf(f10), (Cols{{"vc_code", 'S', ""}, {"vc_filepath", 'S', "f10/a.txt"},
                                    {"l_offset", 'L', "12"}, {"l_length", 'L', "0"}}));
    AxUserInfoAccomplishingPacket info;
    info.setImei(QStringLiteral("IMEI"));
    EXPECT_EQ(columnsOf(info), (Cols{{"vc_mobile_tel", 'S', ""}, {"vc_sales_mobile", 'S', ""},
                                     {"vc_imei", 'S', "IMEI"}}));
}

TEST(PacketTables, OnSetPacketsSendOnlyWhatWasSetWithTheTypeOfTheirOwnTable)
{
    AxQurnParamUpdatePacket params;
    EXPECT_TRUE(columnsOf(params).empty());
    params.setClientVersion(5);
    params.setClientAppVersion(QStringLiteral("5.6.1.5"));
    params.setClientVersion(6);
    EXPECT_EQ(columnsOf(params), (Cols{{"clientVersion", 'L', "6"}, {"clientAppVersion", 'S', "5.6.1.5"}}));

    AxCustomerUserLoginPacket login; // l_depart_no is text here ...
    login.setUserNo(QStringLiteral("u1"));
    login.setDepartNo(QStringLiteral("10000"));
    login.insertValue(QStringLiteral("iOS"), QStringLiteral("terminal_os"));
    EXPECT_EQ(columnsOf(login), (Cols{{"vc_user_no", 'S', "u1"}, {"l_depart_no", 'S', "10000"},
                                      {"terminal_os", 'S', "iOS"}}));
    AxCustomerBranchInfoQuery branch; // ... and a long here
    branch.setDepartNo(10000);
    EXPECT_EQ(columnsOf(branch), (Cols{{"l_depart_no", 'L', "10000"}}));

    AxQurnRegOrActivePacket reg;
    reg.setActionIn(3);
    reg.setIsmi(QStringLiteral("imsi"));
    EXPECT_EQ(columnsOf(reg), (Cols{{"l_action_in", 'L', "3"}, {"vc_imsi", 'S', "imsi"}}));
}

TEST(PacketTables, GettersReadTheColumnsTheirTableNames)
{
    auto body = cannedDataset({{"expire_date", 'S'}, {"dataType", 'S'}, {"error_no", 'L'},
                               {"error_info", 'S'}, {"vc_file_content", 'R'}},
                              {{"20261231", "2", 20215008LL, QStringLiteral("证书不存在"),
                                QByteArray("a\0b", 3)}});
    EXPECT_EQ(AxQurnSpecialBlockQuery::initWithStream(body)->getExchange(), QStringLiteral("20261231"));
    EXPECT_EQ(AxQurnParamUpdatePacket::initWithStream(body)->getDateType(), QStringLiteral("2"));
    auto reg = AxQurnRegOrActivePacket::initWithStream(body);
    EXPECT_EQ(reg->getErrorNo(), 20215008LL);
    EXPECT_EQ(reg->getErrorInfo(), QStringLiteral("证书不存在"));
    EXPECT_EQ(AxPushMessageContentQuery::initWithStream(body)->getErrorNo(), QStringLiteral("20215008"));
    EXPECT_EQ(AxCustomerPhoneValidationPacket::initWithStream(body)->getErrorNo(), 20215008LL);
    EXPECT_EQ(AxQurnFileDownPacket::initWithStream(body)->getFileContent(), QByteArray("a\0b", 3));
}

TEST(PacketTables, SelfStockUploadJoinsItsPairs)
{
    struct Case {
        std::vector<std::pair<QString, QString>> pairs; // code, market
        QString codes;
    };
    const Case cases[] = {
        {{}, ""},
        {{{"600000", "1"}}, "1-600000"},
        {{{"600000", "1"}, {"000001", "2"}}, "1-600000,2-000001"},
    };
    for (const Case& c : cases) {
        AxOptionalStockUpload upload;
        upload.setCustomerNO(QStringLiteral("c9"));
        upload.setUpoadCodes(QStringLiteral("replaced"));
        for (const auto& [code, market] : c.pairs)
            upload.addStockCode(code, market);
        EXPECT_EQ(columnsOf(upload), (Cols{{"vc_customer_no", 'S', "c9"}, {"vc_code", 'S', c.codes}}));
    }
}

TEST(PacketTables, PlainQurnPacketOf654SendsNeitherRowNorColumn)
{
    auto plain = std::make_shared<AxQurnCommBiz>(654);
    EXPECT_EQ(plain->getRowCount(), 1);
    AxNetEvent event(plain);
    EXPECT_EQ(event.getSubSystemNo(), 104);
    EXPECT_EQ(event.getFunctionId(), 654);
    EXPECT_EQ(event.getMessageBody(), nullptr);

    auto answer = AxQurnCommBiz::initWithStream(cannedDataset(
        {{"marker", 'S'}, {"marker_name", 'S'}}, {{"1", "基础层"}, {"2", "创新层"}}));
    const auto names = answer->tableDataWithProcess(
        [](AxTablePacket& p) { return p.getStringValue(QStringLiteral("marker_name")); });
    EXPECT_EQ(names, (std::vector<QString>{QStringLiteral("基础层"), QStringLiteral("创新层")}));
}

} // namespace
