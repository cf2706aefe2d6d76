// The information, product-information and price-alert families: every class's request
// columns and answer getters walked from the tables, then the cases that pin the
// tables themselves and the 50-byte tactic record.
#include "network_packets/DatasetBytes.h"

#include "info/requests/AxClubPackets.h"
#include "info/requests/AxInfoPackets.h"
#include "info/requests/AxProductInfoPackets.h"
#include "info/requests/AxTradeTactic.h"
#include "network/AxBusinessTable.h"
#include "network/AxNetEvent.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace ax;
using axtest::CannedColumn;
using axtest::cannedDataset;

namespace ax {
void PrintTo(const AxPacketSpec* spec, std::ostream* os) { *os << spec->className; }
} // namespace ax

namespace {

std::vector<const AxPacketSpec*> allSpecs()
{
    std::vector<const AxPacketSpec*> out;
    for (AxPacketFamilySpecs family : {infoPacketSpecs(), productInfoPacketSpecs(), clubPacketSpecs()})
        out.insert(out.end(), family.begin(), family.end());
    return out;
}

AxBusinessTable requestTable(AxTablePacket& packet, bool* hasBody = nullptr)
{
    AxBusinessTable t(0, 0);
    const std::unique_ptr<AxByteData> body = packet.pack();
    if (hasBody)
        *hasBody = body != nullptr;
    if (body) {
        EXPECT_TRUE(t.unpack(0, body.get()));
    }
    return t;
}

QVariant sample(char type, int i)
{
    switch (type) {
    case 'I': return 700 + i;
    case 'L': return QVariant::fromValue<qlonglong>(5'000'000'000LL + i);
    case 'D': return 1.5 + i;
    default: return QStringLiteral("值%1").arg(i);
    }
}

bool same(const QVariant& got, const QVariant& want, char type)
{
    switch (type) {
    case 'I':
    case 'L': return got.toLongLong() == want.toLongLong();
    case 'D': return got.toDouble() == want.toDouble();
    default: return got.toString() == want.toString();
    }
}

// The first setter of each request column (one column may have two setters).
std::vector<const AxPacketColumnSpec*> columnSetters(const AxPacketSpec& spec)
{
    std::vector<const AxPacketColumnSpec*> out;
    std::set<QString> seen;
    for (const AxPacketColumnSpec& c : spec.request)
        if (seen.insert(QString::fromLatin1(c.column)).second)
            out.push_back(&c);
    return out;
}

class InfoFamily : public ::testing::TestWithParam<const AxPacketSpec*> {};

TEST_P(InfoFamily, RequestColumnsDefaultsAndSetterOrder)
{
    const AxPacketSpec& spec = *GetParam();
    const std::vector<const AxPacketColumnSpec*> cols = columnSetters(spec);
    {
        auto packet = spec.make();
        EXPECT_EQ(packet->getSubSystemNo(), spec.subSystemNo);
        EXPECT_EQ(packet->getFunctionId(), spec.functionId);
        bool hasBody = false;
        AxBusinessTable t = requestTable(*packet, &hasBody);
        if (spec.kind == 'S' || cols.empty()) {
            EXPECT_FALSE(hasBody) << "nothing set, nothing sent";
        } else {
            ASSERT_EQ(t.getColumnCount(), int(cols.size()));
            ASSERT_TRUE(t.nextRow());
            for (int i = 0; i < int(cols.size()); ++i) {
                SCOPED_TRACE(cols[i]->column);
                EXPECT_EQ(t.getColumnName(i), QString::fromLatin1(cols[i]->column));
                EXPECT_EQ(t.getColumnType(i), cols[i]->type);
                const QVariant want = cols[i]->defaultValue ? cols[i]->defaultValue()
                                                            : (cols[i]->type == 'S' ? QVariant(QString()) : QVariant(0));
                EXPECT_TRUE(same(t.getObjectWithIndex(i), want, cols[i]->type));
            }
        }
    }
    if (cols.empty())
        return;
    // Set backwards, twice: appended columns follow the first calls, values the last.
    auto packet = spec.make();
    for (int round = 0; round < 2; ++round)
        for (int i = int(cols.size()) - 1; i >= 0; --i)
            cols[i]->set(*packet, sample(cols[i]->type, i + (round == 0 ? 100 : 0)));
    AxBusinessTable t = requestTable(*packet);
    ASSERT_EQ(t.getColumnCount(), int(cols.size()));
    ASSERT_TRUE(t.nextRow());
    for (int pos = 0; pos < int(cols.size()); ++pos) {
        const int i = spec.kind == 'S' ? int(cols.size()) - 1 - pos : pos;
        SCOPED_TRACE(cols[i]->column);
        EXPECT_EQ(t.getColumnName(pos), QString::fromLatin1(cols[i]->column));
        EXPECT_TRUE(same(t.getObjectWithIndex(pos), sample(cols[i]->type, i), cols[i]->type));
    }
    EXPECT_FALSE(t.nextRow());
}

TEST_P(InfoFamily, GettersReadTheirColumnsOfEachRowAndNothingWhenAbsent)
{
    const AxPacketSpec& spec = *GetParam();
    if (spec.answer.empty())
        GTEST_SKIP() << "no answer getters";
    std::vector<CannedColumn> columns{{QStringLiteral("unrelated"), 'S'}};
    std::set<QString> seen;
    for (const AxPacketColumnSpec& c : spec.answer)
        if (seen.insert(QString::fromLatin1(c.column)).second)
            columns.push_back({QString::fromLatin1(c.column), c.type == 'D' ? 'S' : c.type});
    std::vector<QVariantList> rows(2);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < int(columns.size()); ++i)
            rows[r].append(columns[i].type == 'S' ? QVariant(QString::number(r * 100 + i)) : QVariant(r * 100 + i));
    auto answer = spec.decode(cannedDataset(columns, rows));
    for (int r = 0; r < 2; ++r) {
        if (r > 0) {
            ASSERT_TRUE(answer->nextRow());
        }
        for (const AxPacketColumnSpec& c : spec.answer) {
            SCOPED_TRACE(c.accessor);
            int i = 1;
            while (columns[i].name != QString::fromLatin1(c.column))
                ++i;
            EXPECT_EQ(c.get(*answer).toString(), QString::number(r * 100 + i));
        }
    }
    auto empty = spec.decode(cannedDataset({{QStringLiteral("other"), 'S'}}, {{QStringLiteral("x")}}));
    for (const AxPacketColumnSpec& c : spec.answer) {
        SCOPED_TRACE(c.accessor);
        const QVariant v = c.get(*empty);
        if (c.type == 'S')
            EXPECT_FALSE(v.isValid());
        else
            EXPECT_EQ(v.toDouble(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Info, InfoFamily, ::testing::ValuesIn(allSpecs()));

TEST(InfoTables, SystemsFunctionsAndKindsOfEveryMember)
{
    struct Want { const char* cls; int sys, fn; char kind; };
    const std::vector<Want> want = {
        {"AxInfoCategory", 100, 20018, 'D'}, {"AxInfoTitle", 100, 20526, 'D'},
        {"AxInfoServiceNoContent", 100, 20527, 'D'}, {"AxInfoSerialNoContent", 100, 20524, 'S'},
        {"AxInfoSerialsNoContentPacket", 100, 20524, 'S'}, {"AxInfoIndexQuery", 100, 730011, 'S'},
        {"AxInfoSimpleIndexQuery", 100, 730010, 'S'}, {"AxInfoAttachmentQuery", 100, 730012, 'S'},
        {"AxMsgBinding", 100, 731001, 'S'}, {"AxMsgCancelBinding", 100, 731002, 'S'},
        {"AxMsgContentQuery", 100, 731004, 'S'}, {"AxMsgListQuery", 100, 730003, 'S'},
        {"AxMsgReceipt", 100, 731009, 'S'}, {"AxInfoGlobalStockIndexQuery", 100, 20296, 'D'},
        {"AxInfoHoldfundQuery", 100, 50831, 'D'}, {"AxCompStockSet", 100, 50816, 'D'},
        {"AxCompStockQuery", 100, 50815, 'D'}, {"AxInfoFeedbackSet", 100, 50842, 'D'},
        {"AxInfoFeedbackQuery", 100, 50843, 'D'}, {"AxInfoGlobalIndexQuery", 100, 20296, 'D'},
        {"AxInfoExchangeQuotationQuery", 100, 20298, 'D'}, {"AxInfoFundQuotationQuery", 100, 20450, 'D'},
        {"AxInfoIndexExQueryPacket", 100, 20515, 'D'}, {"AxInfoAttachPushQueryPacket", 100, 20517, 'D'},
        {"AxInfoCityQuery", 100, 50203, 'D'},
        {"AxInfoProductPacket", 115, 730010, 'S'}, {"AxGetInfoContent", 115, 730015, 'S'},
        {"AxQueryProdDesc", 115, 720016, 'S'}, {"AxGetProdDesc", 115, 720017, 'S'},
        {"AxQueryProdCalendar", 115, 720018, 'S'}, {"AxQueryProdContract", 115, 729004, 'S'},
        {"AxPolitictradeQuery", 115, 211, 'D'}, {"AxPolitictradeAdd", 115, 212, 'D'},
        {"AxPolitictradeDel", 115, 213, 'D'}, {"AxCompanySearchPacket", 104, 201, 'D'},
        {"AxInfoUserVerifyPacket", 100, 710106, 'S'}, {"AxInfoCheckJoinClubPacket", 100, 710107, 'S'},
        {"AxInfoGetClientInfoPacket", 100, 710108, 'S'}, {"AxInfoDoOrderPacket", 100, 710109, 'S'},
        {"AxInfoApplyPacket", 100, 710111, 'S'}, {"AxApplyTrialPacket", 100, 710112, 'S'},
        {"AxInfoTrialActivePacket", 100, 710113, 'S'}, {"AxInfoGetMyClubPacket", 100, 710114, 'S'},
        {"AxInfoQueryProdRatePacket", 100, 710115, 'S'}, {"AxInfoCheckClientAsset", 100, 710116, 'S'},
        {"AxInfoCheckClientTrialPacket", 100, 710117, 'S'}, {"AxQueryPhoneAuthCheckCodePacket", 115, 710002, 'S'}};
    const std::vector<const AxPacketSpec*> got = allSpecs();
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].cls);
        EXPECT_STREQ(got[i]->className, want[i].cls);
        EXPECT_EQ(got[i]->subSystemNo, want[i].sys);
        EXPECT_EQ(got[i]->functionId, want[i].fn);
        EXPECT_EQ(got[i]->kind, want[i].kind);
    }
}

TEST(InfoTables, SerialNumberColumnTypeIsFixedByTheFirstSetter)
{
    AxInfoSerialNoContent text;
    text.setSerialNOWithString(QStringLiteral("00123"));
    AxBusinessTable t = requestTable(text);
    EXPECT_EQ(t.getColumnType(0), 'S');

    AxInfoSerialNoContent number;
    number.setSerialNO(42);
    number.setSerialNOWithString(QStringLiteral("77"));
    t = requestTable(number);
    ASSERT_EQ(t.getColumnCount(), 1);
    EXPECT_EQ(t.getColumnType(0), 'I');
    ASSERT_TRUE(t.nextRow());
    EXPECT_EQ(t.getObjectWithIndex(0).toLongLong(), 77);
}

TEST(InfoTables, DeclaredMembersSendEveryColumnWithTheirDefaults)
{
    AxInfoTitle title;
    title.setLServiceNO(QStringLiteral("1013"));
    title.setRequestNum(QStringLiteral("21"));
    AxBusinessTable t = requestTable(title);
    EXPECT_EQ(t.getColumnCount(), 9);
    ASSERT_TRUE(t.nextRow());
    EXPECT_EQ(t.getString(QStringLiteral("l_service_no")), "1013");
    EXPECT_EQ(t.getString(QStringLiteral("vc_codes")), "");

    AxInfoCityQuery city;
    t = requestTable(city);
    ASSERT_TRUE(t.nextRow());
    EXPECT_EQ(t.getObjectWithIndex(0).toInt(), 1);
    AxPolitictradeAdd add;
    t = requestTable(add);
    EXPECT_EQ(t.getColumnCount(), 12);
}

TEST(InfoTables, InsertedPagingColumnsAreTheOnesTheSettersWriteLater)
{
    AxQueryProdCalendar cal;
    cal.insertValue(QStringLiteral("1"), QStringLiteral("start"));
    cal.insertValue(QStringLiteral("10"), QStringLiteral("limit"));
    cal.setStart(QStringLiteral("11"));
    AxBusinessTable t = requestTable(cal);
    ASSERT_EQ(t.getColumnCount(), 2);
    EXPECT_EQ(t.getColumnName(0), "start");
    ASSERT_TRUE(t.nextRow());
    EXPECT_EQ(t.getObjectWithIndex(0).toString(), "11");

    // The 64-bit service number of the edition list after stamped session columns.
    AxInfoProductPacket list;
    list.setBaseFundAccount(QStringLiteral("F1"));
    list.setServiceNo(5'000'000'001LL);
    list.insertValue(QStringLiteral("1"), QStringLiteral("start"));
    t = requestTable(list);
    EXPECT_EQ(t.getColumnName(0), "fund_account");
    EXPECT_EQ(t.getColumnName(1), "service_no");
    EXPECT_EQ(t.getColumnType(1), 'L');
    EXPECT_EQ(t.getColumnName(2), "start");
}

TEST(InfoTables, WorldIndexVolumeNeedsTheTrailingBlank)
{
    auto withBlank = AxInfoGlobalStockIndexQuery::initWithStream(
        cannedDataset({{QStringLiteral("en_volume "), 'S'}}, {{QStringLiteral("123")}}));
    EXPECT_EQ(withBlank->getEnVolume(), "123");
    auto without = AxInfoGlobalStockIndexQuery::initWithStream(
        cannedDataset({{QStringLiteral("en_volume"), 'S'}}, {{QStringLiteral("123")}}));
    EXPECT_FALSE(without->getEnVolume().has_value());
}

TEST(InfoTables, CompanySearchListsMayDifferInLength)
{
    auto answer = AxCompanySearchPacket::initWithStream(cannedDataset(
        {{QStringLiteral("company_id"), 'S'}, {QStringLiteral("name"), 'S'}},
        {{QStringLiteral("C1"), QStringLiteral("甲公司")}, {QVariant(), QStringLiteral("乙公司")}}));
    EXPECT_EQ(answer->companyId(), QStringList{"C1"});
    EXPECT_EQ(answer->name(), (QStringList{"甲公司", "乙公司"}));
}

// ---- the tactic record ----

QByteArray tacticBytes(const QByteArray& code, const QByteArray& name)
{
    QByteArray b(50, '\0');
    std::memcpy(b.data(), code.constData(), std::size_t(std::min<qsizetype>(code.size(), 6)));
    std::memcpy(b.data() + 6, name.constData(), std::size_t(std::min<qsizetype>(name.size(), 20)));
    auto put = [&](int at, qint64 v, int n) {
        for (int i = 0; i < n; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xff);
    };
    put(26, 4353, 2);
    put(28, 10500, 4);
    put(32, 9800, 4);
    put(36, 9900, 4);
    put(40, 1, 2);
    put(42, -250, 2);
    put(44, 10510, 4);
    put(48, 615, 2);
    return b;
}

TEST(TradeTactic, DecodesTheLittleEndianRecord)
{
    const QByteArray name = QStringLiteral("鹏丰银行ABCDEFGH").toUtf8(); // exactly 20 bytes
    ASSERT_EQ(name.size(), 20);
    QByteArray bytes = tacticBytes("60000", name) + "tail";
    AxByteData data = AxByteData::initWith(bytes.constData(), int(bytes.size()));
    const AxPolitictradeAutoPush push = AxPolitictradeAutoPush::initWithStream(data);
    EXPECT_EQ(push.getStockCode(), "60000");
    EXPECT_EQ(push.getStockName(), QString::fromUtf8(name));
    EXPECT_EQ(push.getCodeType(), 4353);
    EXPECT_EQ(push.getTargetPrice(), 10500);
    EXPECT_EQ(push.getCreatePrice(), 9800);
    EXPECT_EQ(push.getPrevClose(), 9900);
    EXPECT_EQ(push.getTradeType(), 1);
    EXPECT_EQ(push.getRate(), -250);
    EXPECT_EQ(push.getNewPrice(), 10510);
    EXPECT_EQ(push.getNewRate(), 615);
    EXPECT_EQ(data.getReadCount(), 50);
}

TEST(TradeTactic, ShortBuffersGiveAnEmptyTacticAndReadNothing)
{
    const QByteArray bytes = tacticBytes("600000", "X").left(49);
    AxByteData data = AxByteData::initWith(bytes.constData(), int(bytes.size()));
    const AxTradeTactic t = AxTradeTactic::initWithStream(data);
    EXPECT_TRUE(t.stockCode.isEmpty());
    EXPECT_EQ(t.targetPrice, 0);
    EXPECT_EQ(data.getReadCount(), 0);

    // The offset check, and a read position too near the end even when the check passes.
    const QByteArray full = tacticBytes("600000", "X") + QByteArray(10, 'z');
    AxByteData d2 = AxByteData::initWith(full.constData(), int(full.size()));
    EXPECT_TRUE(AxTradeTactic::initWithStream(d2, 11).stockCode.isEmpty());
    EXPECT_EQ(AxTradeTactic::initWithStream(d2, 10).stockCode, "600000");
    EXPECT_TRUE(AxTradeTactic::initWithStream(d2, 0).stockCode.isEmpty()) << "only 10 bytes left to read";
}

} // namespace
