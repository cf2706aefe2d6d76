// The generic query record on both sides: the request table (system as given, null values
// left out, a column set twice sent once, built once however often it is taken) and the
// titled answer's accessors over answers of 0, 1, 2, 3 and n records; the data model's
// tables and the position model's filters and reservation lists on the same answers.
#include "network/AxByteData.h"
#include "network/AxTablePacket.h"
#include "trade/query/AxStockQueryDataModel.h"
#include "trade/query/AxTradeQueryOperation.h"
#include "trade/query/AxTradeQueryPacket.h"
#include "trade/query/AxTradeQueryRecords.h"
#include "trade/session/AxTradeConfigration.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

// A dataset of text columns whose records are `records`, decoded as an answer record.
std::shared_ptr<AxTradeQueryPacket> answerOf(const QStringList& columns, const QList<QStringList>& records)
{
    AxTablePacket p(103, 401);
    p.initTableColumn(columns);
    for (const QStringList& r : records)
        p.addRowData(r);
    const std::unique_ptr<AxByteData> body = p.pack();
    return std::shared_ptr<AxTradeQueryPacket>(AxTradeQueryPacket::initWithStream(body.get()).release());
}

const QStringList kColumns{"entrust_no", "remark", "stock_code", "stock_name"};
const QStringList kFull{"委托编号", "备注", "证券代码", ""};
const QStringList kShort{"编号", "", "代码", "名称"};

QList<QStringList> recordsOf(int n)
{
    QList<QStringList> all{kFull, kShort};
    for (int i = 0; all.size() < n; ++i)
        all << QStringList{QString::number(100 + i), QStringLiteral("  note  "), QStringLiteral("60000%1").arg(i),
                           QStringLiteral("名%1").arg(i)};
    return all.mid(0, n);
}

std::optional<QString> opt(const char* s) { return s ? std::optional<QString>(QString::fromUtf8(s)) : std::nullopt; }

} // namespace

TEST(QueryRecord, AnswerAccessorsByRecordCount)
{
    struct Case {
        int records;
        int contentRows;
        bool full, shortT;
        const char* row0Code;      // contentAtRow(0, "stock_code")
        const char* row1Name;      // contentAtRow(1, 3)
        int row0ShortValues;       // -1: nothing
    } cases[] = {
        {0, -2, false, false, nullptr, nullptr, -1},
        {1, -1, true, false, nullptr, nullptr, -1},
        {2, 0, true, true, nullptr, nullptr, -1},
        {3, 1, true, true, "600000", nullptr, 3},
        {6, 4, true, true, "600000", "名1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        auto a = answerOf(kColumns, recordsOf(c.records));
        EXPECT_EQ(a->contentRowCount(), c.contentRows);
        EXPECT_EQ(a->fullTitles().has_value(), c.full);
        EXPECT_EQ(a->shortTitles().has_value(), c.shortT);
        if (c.full)
            EXPECT_EQ(*a->fullTitles(), kFull);
        if (c.shortT)
            EXPECT_EQ(a->shortTitleWithColumn("stock_name"), opt("名称"));
        EXPECT_EQ(a->fullTitleWithColumn("stock_code"), c.full ? opt("证券代码") : std::nullopt);
        EXPECT_EQ(a->fullTitleWithColumn("no_such"), std::nullopt);
        EXPECT_EQ(a->contentAtRow(0, QStringLiteral("stock_code")), opt(c.row0Code));
        EXPECT_EQ(a->contentAtRow(1, 3), opt(c.row1Name));
        EXPECT_EQ(a->contentAtRow(0, QStringLiteral("no_such")), std::nullopt);
        EXPECT_EQ(a->contentAtRow(0, 4), std::nullopt);
        EXPECT_EQ(a->contentAtRow(-1, 0), std::nullopt);
        const auto shortValues = a->shortContentsAtRow(0);
        EXPECT_EQ(shortValues ? int(shortValues->size()) : -1, c.row0ShortValues);
        if (shortValues) {
            // The remark has no short title: out of the list, still in the full row.
            EXPECT_EQ(*shortValues, (QStringList{"100", "600000", "名0"}));
            EXPECT_EQ(a->fullContentsAtRow(0)->at(1), QStringLiteral("  note  "));
        }
        EXPECT_EQ(a->contentAtRow(c.contentRows < 0 ? 0 : c.contentRows, 0), std::nullopt);
    }
    // No body: nothing at all.
    auto none = AxTradeQueryPacket::initWithStream(nullptr);
    EXPECT_LT(none->contentRowCount(), 1);
    EXPECT_FALSE(none->fullTitles());
    EXPECT_FALSE(none->contentAtRow(0, 0));
}

TEST(QueryRecord, RequestTableIsBuiltOnceOnTheCallersSystem)
{
    AxTradeQueryPacket q(112, 401);
    q.setValue(QStringLiteral("1"), QStringLiteral("exchange_type"));
    q.setValue(std::nullopt, QStringLiteral("stock_code"));
    q.setValue(QStringLiteral("20"), QStringLiteral("request_num"));
    q.setValue(QStringLiteral("50"), QStringLiteral("request_num"));
    auto p = q.tablePacket();
    auto again = q.tablePacket();
    EXPECT_EQ(p, again);
    EXPECT_EQ(p->getSubSystemNo(), 112);
    EXPECT_EQ(p->getFunctionId(), 401);
    EXPECT_EQ(p->getTableHeadNames(), (QStringList{"exchange_type", "request_num"}));
    EXPECT_EQ(p->getRowCount(), 2); // the name row and one data row
    p->locateRow(1);
    EXPECT_EQ(p->getStringValue(QStringLiteral("request_num")), opt("50"));
}

TEST(QueryRecord, IndexLookupKeepsTheCursor)
{
    auto a = answerOf(kColumns, recordsOf(5));
    ASSERT_EQ(a->contentAtRow(2, QStringLiteral("stock_code")), opt("600002"));
    const int before = a->tablePacket()->getCurrentRow();
    EXPECT_EQ(a->contentAtRow(0, 2), opt("600000"));
    EXPECT_EQ(a->tablePacket()->getCurrentRow(), before);
}

TEST(QueryRecord, DataModelTables)
{
    auto a = answerOf(kColumns, recordsOf(4));
    AxTradeQueryDataModel all(a);
    ASSERT_EQ(all.dataTable().size(), 2);
    const auto shortTable = all.shortDataTable();
    ASSERT_EQ(shortTable.size(), 3);
    EXPECT_EQ(shortTable[0], (QStringList{"编号", "代码", "名称"}));
    EXPECT_EQ(shortTable[2], (QStringList{"101", "600001", "名1"}));
    EXPECT_EQ(all.fullDataTable()[1], (QStringList{"100", "  note  ", "600000"}));

    auto bare = AxTradeQueryDataModel::initWithPacketContentNotCopy(a);
    EXPECT_EQ(bare->shortDataTable().size(), 1);
    bare->addContentAtRow(1);
    bare->addContentAtRow(7); // no such row
    ASSERT_EQ(bare->dataTable().size(), 1);
    EXPECT_EQ(bare->dataTable()[0][0], QStringLiteral("101"));
}

TEST(PositionModel, FiltersAndReservationLists)
{
    AxTradeConfigration::resetForTesting();
    const QStringList cols{"prod_code", "prod_name", "en_allow_busin", "exchange_type", "remark"};
    const QStringList full{"产品代码", "产品名称", "", "市场", "备注"};
    const QStringList shortT{"代码", "名称", "", "", ""};
    auto a = answerOf(cols, {full, shortT,
                             {"P1", " 产品一 ", "49021,49020", "1", "x"},
                             {"P2", "产品二", "", "2", ""},
                             {"P3", "产品三", "49021", "1", ""}});
    AxStockQueryDataModel m;
    m.loadDataFromPacket(*a, 10070);
    // No business chosen: every row, titles with the remark kept in the full list only.
    EXPECT_EQ(m.count(), 3);
    EXPECT_EQ(*m.fullTitleArray(), (QStringList{"产品代码", "产品名称", "市场", "备注"}));
    EXPECT_EQ(*m.shortTitleArray(), (QStringList{"代码", "名称"}));
    EXPECT_EQ(*m.shortIdxArray(), (QList<int>{0, 1}));
    EXPECT_EQ(m.rowDataOfRow(0)->codeValue, QStringLiteral("P1"));
    EXPECT_EQ(m.rowDataOfRow(0)->valueOfColumn(1), QStringLiteral("产品一"));
    EXPECT_EQ(m.rowDataOfRow(0)->valueOfColumn(-1), QString());
    EXPECT_EQ(m.rowDataOfRow(0)->valueOfColumn(4), QString());

    struct Case {
        const char* business;
        int function;
        QStringList codes;
    } cases[] = {
        {"subscribe", 10070, {"P1", "P2"}},
        {"purchase", 10070, {"P1", "P2", "P3"}},
        {"redeem", 10077, {"P2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.business);
        AxTradeConfigration::sharedManager().setYuYueType(QString::fromLatin1(c.business));
        m.loadDataFromPacket(*a, c.function);
        QStringList codes;
        for (int i = 0; i < m.count(); ++i)
            codes << m.rowDataOfRow(i)->codeValue;
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(m.rowDataOfRow(m.count()), nullptr);
    }

    AxTradeConfigration::sharedManager().setYuYueType(QString());
    m.setFilterDict({{"exchange_type", "1"}});
    m.loadDataFromPacket(*a, 403);
    ASSERT_EQ(m.count(), 2);
    EXPECT_EQ(m.rowDataOfRow(1)->dataArray[0], QStringLiteral("P3"));

    // Only the full-title record: no titles, no rows.
    auto onlyFull = answerOf(cols, {full});
    m.loadDataFromPacket(*onlyFull, 403);
    EXPECT_FALSE(m.fullTitleArray());
    EXPECT_EQ(m.count(), 0);
    AxTradeConfigration::resetForTesting();
}

// The futures counter's terminal record: its three columns and no data row until the
// caller appends one; the default texts only go into a row that exists.
TEST(QueryRecord, TheFuturesTerminalRecordWritesOnlyARowTheCallerAppended)
{
    auto p = AxTradeSearchPacket::initWithFunId(1500);
    EXPECT_EQ(p->getSubSystemNo(), 111);
    EXPECT_EQ(p->getFunctionId(), 1500);
    EXPECT_EQ(p->getTableHeadNames(), (QStringList{"op_station", "mac_addr", "disk_serial_id"}));
    p->setTradeDefault();
    p->setStation(QStringLiteral("lost"));
    EXPECT_EQ(p->getRowCount(), 1) << "no data row is made by the record itself";

    p->appendRow();
    p->setTradeDefault();
    p->setStation(QStringLiteral("13800138000"));
    const std::unique_ptr<AxByteData> body = p->pack();
    ASSERT_TRUE(body);
    AxTradeSearchPacket back(AxFromStream{}, *body);
    EXPECT_EQ(back.getRowCount(), 2);
    EXPECT_EQ(back.getStringValue(QStringLiteral("op_station")), QStringLiteral("13800138000"));
    EXPECT_TRUE(back.getStringValue(QStringLiteral("mac_addr")).value_or(QString()).isEmpty());
    EXPECT_EQ(back.getErrorNO(), 0);
    EXPECT_EQ(AxTradeSearchPacket().getColumnCount(), 0);
}
