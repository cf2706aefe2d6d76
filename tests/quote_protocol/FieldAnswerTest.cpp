// Field answers: widths by id, bounded values, truncation, and the rows built from
// sort answer rows.
#include "QuoteBytes.h"

#include "peer/quote/QuoteFixture.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockBusinessData.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"

#include <gtest/gtest.h>

using namespace ax;
using quotetest::Bytes;

namespace {

Bytes fieldHead(std::initializer_list<int> ids)
{
    Bytes b;
    b.head(0x040F).le(static_cast<std::int16_t>(ids.size()));
    for (int id : ids)
        b.le(static_cast<std::int8_t>(id));
    return b;
}

} // namespace

TEST(FieldAnswer, WidthsOfTheIds)
{
    struct Case {
        int id;
        int normal;
        int wide;
    } cases[] = {{1, -1, -1},  {-17, -1, -1}, {2, 4, 4},    {4, 4, 4},   {50, 4, 8},   {51, 4, 8},
                 {53, 4, 8},   {52, 4, 4},    {93, 2, 2},   {-16, 1, 1}, {-1, 8, 8},   {108, 8, 8},
                 {117, -2, -2}, {30, -1, -1},  {122, -1, -1}, {-31, -1, -1}, {-15, 4, 4}, {113, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(axFieldForm(c.id, false).size, c.normal) << c.id;
        EXPECT_EQ(axFieldForm(c.id, true).size, c.wide) << c.id;
    }
    EXPECT_EQ(axFieldForm(51, true).kind, AxFieldKind::I64);
    EXPECT_EQ(axFieldForm(51, false).kind, AxFieldKind::F32);
}

TEST(FieldAnswer, ValuesCodesAndLookups)
{
    Bytes b = fieldHead({1, 49, 51, 30, 93, 113});
    b.code(0x1101, "600000").raw({6}).text("浦发", 6).le<std::int32_t>(10125).f32(1234.9f);
    b.raw({5}).zeros(5);                       // id 30: skipped, 6 bytes
    b.le<std::int16_t>(-3).raw({3}).text("42x", 3);
    b.code(0x1201, "000001").raw({0}).le<std::int32_t>(12000).f32(-7.5f).raw({0}).le<std::int16_t>(5).raw({0});
    b.raw({0}); // a length prefix needs two bytes left, even for an empty value
    AxByteData body = b.data();
    AxQuoteFieldPacket p(AxFromStream{}, body);
    const AxQuoteFieldAnsData* a = p.getAnsFieldData();
    ASSERT_TRUE(a);
    AxCodeInfo pf(QStringLiteral("600000"), 0x1101), pa(QStringLiteral("000001"), 0x1201);
    EXPECT_EQ(a->arrFieldBeans().size(), 2u);
    EXPECT_EQ(a->getStockNameWidthEx(pf).value_or(QString()), QString::fromUtf8("浦发"));
    EXPECT_EQ(a->getNewPriceWithCodeEx(pf), 10125);
    EXPECT_EQ(a->getMoneyWithCodeEx(pf), 1234);
    EXPECT_EQ(a->getMoneyWithCodeEx(pa), -7);
    EXPECT_EQ(a->getIntValueByCodeInfo(pf, 30), 0);
    EXPECT_EQ(a->getTimeWidthEx(pf), -3);
    EXPECT_EQ(a->getLongValueByCodeInfo(pf, 113), 42); // a number text's leading integer
    EXPECT_FALSE(a->getStockNameWidthEx(pa)); // length 0 stores nothing
    AxCodeInfo absent(QStringLiteral("999999"), 0x1101);
    EXPECT_EQ(a->getNewPriceWithCodeEx(absent), 0);
    EXPECT_FALSE(a->getStockNameWidthEx(absent));
}

TEST(FieldAnswer, BrokenAnswersKeepOnlyCompleteCodes)
{
    // No ids: two codes with nothing but their code record.
    Bytes none = fieldHead({});
    none.code(0x1101, "600000").code(0x1101, "600036");
    AxByteData n = none.data();
    AxQuoteFieldAnsData a(n);
    EXPECT_EQ(a.arrFieldBeans().size(), 2u);

    // Fewer than 8 bytes after the ids: no code.
    Bytes few = fieldHead({49});
    few.zeros(7);
    AxByteData f = few.data();
    EXPECT_TRUE(AxQuoteFieldAnsData(f).arrFieldBeans().empty());

    // The second block cut inside its value: dropped.
    Bytes cut = fieldHead({49});
    cut.code(0x1101, "600000").le<std::int32_t>(1).code(0x1101, "600036").raw({1, 2});
    AxByteData c = cut.data();
    AxQuoteFieldAnsData ca(c);
    EXPECT_EQ(ca.arrFieldBeans().size(), 1u);

    // An id count the body cannot hold, and a negative one.
    Bytes big;
    big.head(0x040F).le<std::int16_t>(30000).code(0x1101, "600000");
    AxByteData bg = big.data();
    EXPECT_TRUE(AxQuoteFieldAnsData(bg).arrFieldBeans().empty());
    Bytes neg;
    neg.head(0x040F).le<std::int16_t>(-5).code(0x1101, "600000");
    AxByteData ng = neg.data();
    EXPECT_EQ(AxQuoteFieldAnsData(ng).arrFieldBeans().size(), 1u);
}

TEST(FieldAnswer, OptionRecordStaysInsideItsField)
{
    AxOptionInfo o;
    o.expireDate = 20240626;
    o.callPut = QStringLiteral("C");
    o.securityName = QString(280, QLatin1Char('N')).left(255);
    o.securityCode = QStringLiteral("510050");
    o.exercisePrice = 2500;
    o.hand = 10000;
    QByteArray rec = o.toBytes();
    rec.append(300 - rec.size(), '\0');
    ASSERT_EQ(rec.size(), 300);

    Bytes b = fieldHead({117, 49});
    b.raw({0x00, 0x71, 0x81, 0x96, 0x98, 0x00, 0x00, 0x00}).le<std::uint16_t>(300); // option code 10000001
    b.b.insert(b.b.end(), rec.begin(), rec.end());
    b.le<std::int32_t>(1550);
    AxByteData body = b.data();
    AxQuoteFieldAnsData a(body);
    AxCodeInfo code(QStringLiteral("10000001"), 0x7100);
    const AxOptionInfo* info = a.getOptionInfoEx(code);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->expireDate, 20240626);
    EXPECT_EQ(info->getCallPut(), QStringLiteral("C"));
    EXPECT_EQ(info->securityCode, QStringLiteral("510050"));
    EXPECT_EQ(info->hand, 10000);
    EXPECT_EQ(a.getNewPriceWithCodeEx(code), 1550); // the id after the record is still read

    // A name length that runs past the field's own bytes ends the record there.
    QByteArray lying = o.toBytes().left(21);
    lying[20] = static_cast<char>(200);
    AxOptionInfo cut = AxOptionInfo::fromBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(lying.constData()), static_cast<std::size_t>(lying.size())));
    EXPECT_EQ(cut.expireDate, 20240626);
    EXPECT_TRUE(cut.securityName.isEmpty());
    EXPECT_EQ(cut.hand, 0);
}

TEST(FieldAnswer, PeerFieldAnswerFillsTheStockModel)
{
    AxStockInfoDataImpl::sharedManager().resetForTesting();
    axpeer::QuoteFixture market;
    AxQuoteFieldPacket ask;
    AxCodeInfo code(QStringLiteral("600000"), 0x1101);
    ask.addReqData(code);
    for (int id : {1, 2, 3, 4, 5, 7, 8, 14, 40, 41, 46, 49, 50, 72})
        ask.addReqField(id);
    auto bytes = ask.pack();
    QByteArray answer = market.fieldAnswer(QByteArray(reinterpret_cast<const char*>(bytes->data()), bytes->getDatalen()));
    AxByteData body = AxByteData::initWith(answer.constData(), static_cast<int>(answer.size()));
    AxQuoteFieldPacket p(AxFromStream{}, body);
    ASSERT_TRUE(p.getAnsFieldData());

    AxStockStaticInfo model(AxStockBasicInfo::initWithCode(code.getCode(), code.getCodeType()), nullptr);
    model.fillFromFieldAnswer(*p.getAnsFieldData(), code);
    EXPECT_EQ(model.basicInfo().name(), QString::fromUtf8("浦发银行"));
    EXPECT_EQ(model.basicInfo().previousPrice(), 10000);
    EXPECT_EQ(model.basicInfo().hand(), 100);
    EXPECT_EQ(model.currentPrice, 10000);
    EXPECT_EQ(model.zhangting(), QStringLiteral("11.00"));
    EXPECT_EQ(model.fundInfo().quarter, 4);
}

TEST(FieldAnswer, RowsFromSortAnswerRows)
{
    auto rowOf = [](std::uint16_t type, std::vector<std::pair<int, AxQuoteFieldBean::Number>> values) {
        AxFieldBean bean;
        Bytes b;
        b.code(type, "X00001");
        AxByteData d = b.data();
        bean.resolveDataStream(d, {});
        for (auto& [id, v] : values)
            bean.mutableRow().cells.emplace_back(id, AxQuoteFieldBean::ofNumber(v));
        return bean;
    };
    // An index: volume and money scaled by 100, and so is the trading unit.
    AxFieldBean index = rowOf(0x1100, {{50, 12345.0f}, {51, 678.5f}, {72, std::int64_t{1}}});
    AxStockBusinessData2 r = AxStockBusinessData2::fromFieldRow(index, 0);
    EXPECT_EQ(r.volume, 1234500);
    EXPECT_EQ(r.money, 67850);
    EXPECT_EQ(r.staticInfo->basicInfo().hand(), 100);
    EXPECT_EQ(r.weiBi, 0);
    // A Hong Kong index keeps its volume.
    EXPECT_EQ(AxStockBusinessData2::fromFieldRow(rowOf(0x2000, {{50, 12345.0f}}), 0).volume, 12345);
    // Futures: open interest change and the settlement as reference price.
    AxFieldBean fut = rowOf(0x4101, {{98, std::int64_t{1000}}, {84, std::int64_t{1200}}, {77, std::int64_t{3590}},
                                     {2, std::int64_t{3600}}, {53, std::int64_t{30}}, {63, std::int64_t{10}}});
    AxStockBusinessData2 f = AxStockBusinessData2::fromFieldRow(fut, 0);
    EXPECT_EQ(f.riZeng, -200);
    EXPECT_EQ(f.staticInfo->basicInfo().previousPrice(), 3590);
    EXPECT_EQ(f.staticInfo->basicInfo().zuoshouPrice(), 3600);
    EXPECT_EQ(f.weiBi, 50);
    EXPECT_EQ(f.dbNewPrice, 0);
    AxFieldBean bid = rowOf(0x3203, {{-1, std::int64_t{777}}});
    EXPECT_EQ(AxStockBusinessData2::fromFieldRow(bid, 0x3203).dbNewPrice, 777);
}
