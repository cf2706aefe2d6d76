// Field answers: widths by id, bounded values, truncation, and the rows built from
// sort answer rows.
#include "QuoteBytes.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/quote/QuoteWire.h"
#include "quote/protocol/answers/AxQuoteField.h"
#include "quote/protocol/model/AxStockBusinessData.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "support/AddressSanitizer.h"

#include <gtest/gtest.h>

#include <optional>
// The address sanitizer's runtime replaces the allocator and counts for itself.
#if AX_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#elif defined(__GLIBC__)
#include <malloc.h>
#endif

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

// Bytes the process holds from the heap (every arena and the mapped chunks); under the
// address sanitizer, whose runtime replaces the allocator, the bytes it has handed out.
std::optional<long long> heapInUse()
{
#if AX_ADDRESS_SANITIZER
    return static_cast<long long>(__sanitizer_get_current_allocated_bytes());
#elif defined(__GLIBC__)
    struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
#else
    return std::nullopt;
#endif
}

// One sort answer row read from `row` with `ids`.
AxFieldBean beanOf(const Bytes& row, const std::vector<int>& ids)
{
    AxFieldBean bean;
    AxByteData d = row.data();
    EXPECT_TRUE(bean.resolveDataStream(d, ids));
    return bean;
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
    b.code(0x1101, "600000").raw({6}).text("鹏丰", 6).le<std::int32_t>(10125).f32(1234.9f);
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
    EXPECT_EQ(a->getStockNameWidthEx(pf).value_or(QString()), QString::fromUtf8("鹏丰"));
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
    axpeer::quotewire::OptionTerms o;
    o.expireDate = 20240626;
    o.callPut = QByteArrayLiteral("C");
    o.securityName = QString(280, QLatin1Char('N')).left(255);
    o.securityCode = QStringLiteral("510050");
    o.exercisePrice = 25000;
    o.hand = 10000;
    QByteArray rec = axpeer::quotewire::optionRecord(o);
    rec.append(300 - rec.size(), '\0');
    ASSERT_EQ(rec.size(), 300);

    Bytes b = fieldHead({117, 49});
    b.raw({0x00, 0x71, 0x81, 0x96, 0x98, 0x00, 0x00, 0x00}).le<std::uint16_t>(300); // option code 10000001
    b.b.insert(b.b.end(), rec.begin(), rec.end());
    b.le<std::int32_t>(1550);
    AxByteData body = b.data();
    AxQuoteFieldAnsData a(body);
    AxCodeInfo code(QStringLiteral("10000001"), 0x7100);
    std::shared_ptr<const AxOptionInfo> info = a.getOptionInfoEx(code);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->expireDate, 20240626);
    EXPECT_EQ(info->getCallPut(), QStringLiteral("C"));
    EXPECT_EQ(info->securityCode, QStringLiteral("510050"));
    EXPECT_EQ(info->hand, 10000);
    EXPECT_EQ(a.getNewPriceWithCodeEx(code), 1550); // the id after the record is still read

    // A name length that runs past the field's own bytes ends the record there.
    QByteArray lying = axpeer::quotewire::optionRecord(o).left(21);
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
    EXPECT_EQ(model.basicInfo().name(), QString::fromUtf8("鹏丰银行"));
    EXPECT_EQ(model.basicInfo().previousPrice(), 10000);
    EXPECT_EQ(model.basicInfo().hand(), 100);
    EXPECT_EQ(model.currentPrice, 10000);
    EXPECT_EQ(model.zhangting(), QStringLiteral("11.00"));
    EXPECT_EQ(model.fundInfo().quarter, 4);
}

TEST(FieldAnswer, RowsFromSortAnswerRows)
{
    // An index: volume and money scaled by 100, and so is the trading unit.
    Bytes index;
    index.code(0x1100, "1A0001").le<std::uint32_t>(12345).f32(678.5f).le<std::int32_t>(1);
    AxStockBusinessData2 r = AxStockBusinessData2::fromFieldRow(beanOf(index, {50, 51, 72}), 0);
    EXPECT_EQ(r.volume, 1234500);
    EXPECT_EQ(r.money, 67850);
    EXPECT_EQ(r.staticInfo->basicInfo().hand(), 100);
    EXPECT_EQ(r.weiBi, 0);
    // A Hong Kong index keeps its volume.
    Bytes hk;
    hk.code(0x2000, "HSI").le<std::uint32_t>(12345);
    EXPECT_EQ(AxStockBusinessData2::fromFieldRow(beanOf(hk, {50}), 0).volume, 12345);
    // Futures: open interest change and the settlement as reference price (IF2406 at
    // 3590.0 and 3600.0, unit 1000).
    Bytes fut;
    fut.code(0x4501, "IF2406").le<std::int32_t>(1000).le<std::int32_t>(1200).le<std::int32_t>(3'590'000);
    fut.le<std::int32_t>(3'600'000).le<std::uint32_t>(30).le<std::uint32_t>(10);
    AxStockBusinessData2 f = AxStockBusinessData2::fromFieldRow(beanOf(fut, {98, 84, 77, 2, 53, 63}), 0);
    EXPECT_EQ(f.riZeng, -200);
    EXPECT_EQ(f.staticInfo->basicInfo().previousPrice(), 3'590'000);
    EXPECT_EQ(f.staticInfo->basicInfo().zuoshouPrice(), 3'600'000);
    EXPECT_EQ(f.weiBi, 50);
    EXPECT_EQ(f.dbNewPrice, 0);
    Bytes bid;
    bid.code(0x3203, "X00001").le<std::int64_t>(777);
    EXPECT_EQ(AxStockBusinessData2::fromFieldRow(beanOf(bid, {-1}), 0x3203).dbNewPrice, 777);
    // An option row carries its terms.
    axpeer::quotewire::OptionTerms optionTerms;
    optionTerms.expireDate = 20240626;
    optionTerms.hand = 10000;
    const QByteArray terms = axpeer::quotewire::optionRecord(optionTerms);
    Bytes opt;
    opt.raw({0x00, 0x71, 0x81, 0x96, 0x98, 0x00, 0x00, 0x00}).le<std::uint16_t>(static_cast<std::uint16_t>(terms.size()));
    opt.b.insert(opt.b.end(), terms.begin(), terms.end());
    AxStockBusinessData2 o = AxStockBusinessData2::fromFieldRow(beanOf(opt, {117}), 0);
    ASSERT_TRUE(o.optionInfo);
    EXPECT_EQ(o.optionInfo->expireDate, 20240626);
    EXPECT_EQ(o.optionInfo->hand, 10000);
    EXPECT_EQ(o.codeInfo, AxCodeInfo(QStringLiteral("10000001"), 0x7100));
}

TEST(FieldAnswer, LargeAnswerTakesAboutItsBodyInMemory)
{
    // About 2 MB: per code a name, prices, volumes, a time, a 64-bit value and two
    // skipped ids (one with ten bytes, one empty).
    const std::initializer_list<int> ids = {1, 2, 46, 47, 48, 49, 50, 51, 52, 53, 62, 63, 72, 93, 30, 0, -1};
    Bytes b = fieldHead(ids);
    const int codes = 22000;
    for (int i = 0; i < codes; ++i) {
        const std::string code = std::to_string(100000 + i);
        b.code(0x1101, code.c_str()).raw({12}).text("ABCDEFGHIJKL", 12);
        for (int p = 0; p < 5; ++p)
            b.le<std::int32_t>(10000 + i);
        b.le<std::uint32_t>(500000u + i).f32(1.5e7f).le<std::int32_t>(9990).le<std::uint32_t>(300);
        b.le<std::int32_t>(10010).le<std::uint32_t>(200).le<std::int32_t>(100).le<std::int16_t>(570);
        b.raw({10}).zeros(10).raw({0}).le<std::int64_t>(i);
    }
    ASSERT_GT(b.size(), 2'000'000);
    AxByteData body = b.data();

    const std::optional<long long> before = heapInUse();
    auto answer = std::make_unique<AxQuoteFieldAnsData>(body);
    const std::optional<long long> after = heapInUse();

    ASSERT_EQ(answer->arrFieldBeans().size(), static_cast<size_t>(codes));
    const AxCodeInfo last(QString::number(100000 + codes - 1), 0x1101);
    EXPECT_EQ(answer->getNewPriceWithCodeEx(last), 10000 + codes - 1);
    EXPECT_EQ(answer->getAmountWidthEx(last), 500000 + codes - 1);
    EXPECT_EQ(answer->getStockNameWidthEx(last).value_or(QString()), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(answer->getDbNewPriceWithCodeEX(last), codes - 1);
    EXPECT_EQ(answer->getTimeWidthEx(last), 570);
    if (!before || !after)
        GTEST_SKIP() << "the heap in use cannot be seen under this allocator";
    // The values, their row index and the text bytes: at most twice the body.
    EXPECT_LT(*after - *before, 2LL * b.size()) << "body " << b.size() << " bytes";
}

TEST(FieldAnswer, RowCodeTypesAreSixteenBitPatterns)
{
    // Code types of 0x8000 and above are negative as signed 16-bit numbers; the rows
    // must still equal the same security built from its type elsewhere.
    for (std::uint16_t type : {0x9101, 0x8100, 0xA001, 0x1101}) {
        SCOPED_TRACE(type);
        Bytes row;
        row.code(type, "AAPL").le<std::int32_t>(190000);
        AxFieldBean bean = beanOf(row, {49});
        AxStockBusinessData2 r2 = AxStockBusinessData2::fromFieldRow(bean, 0);
        AxStockBusinessData r1 = AxStockBusinessData::fromFieldRow(bean);
        for (const AxStockStaticInfo* info : {r2.staticInfo.get(), r1.staticInfo.get()}) {
            EXPECT_EQ(info->basicInfo().type(), type);
            AxStockStaticInfo byPattern(AxStockBasicInfo::initWithCode(QStringLiteral("AAPL"), type), nullptr);
            AxStockStaticInfo bySigned(
                AxStockBasicInfo::initWithCode(QStringLiteral("AAPL"), static_cast<std::int16_t>(type)), nullptr);
            EXPECT_TRUE(info->isEqualTo(byPattern));
            EXPECT_TRUE(byPattern.isEqualTo(*info));
            EXPECT_TRUE(bySigned.isEqualTo(byPattern));
        }
        EXPECT_EQ(r2.codeInfo, AxCodeInfo(QStringLiteral("AAPL"), static_cast<std::int16_t>(type)));
    }
}

TEST(FieldAnswer, RowVolumeSumsAndTradingUnitKeepLargeValues)
{
    // Five bid volumes of 1,000,000,000 and five ask volumes of 600,000,000: the sums
    // (5e9, 3e9) do not fit 32 bits.
    Bytes levels;
    levels.code(0x1101, "600000");
    for (int i = 0; i < 5; ++i)
        levels.le<std::uint32_t>(1'000'000'000u);
    for (int i = 0; i < 5; ++i)
        levels.le<std::uint32_t>(600'000'000u);
    AxStockBusinessData2 stock =
        AxStockBusinessData2::fromFieldRow(beanOf(levels, {53, 55, 57, 59, 61, 63, 65, 67, 69, 71}), 0);
    EXPECT_DOUBLE_EQ(stock.weiBi, 25.0);

    // An index weighs its best levels only; a volume above 2^31 stays positive.
    Bytes best;
    best.code(0x1100, "1A0001").le<std::uint32_t>(3'000'000'000u).le<std::uint32_t>(1'000'000'000u);
    best.le<std::int32_t>(30'000'000);
    AxStockBusinessData2 index = AxStockBusinessData2::fromFieldRow(beanOf(best, {53, 63, 72}), 0);
    EXPECT_DOUBLE_EQ(index.weiBi, 50.0);
    EXPECT_DOUBLE_EQ(index.buyCount, 3'000'000'000.0);
    // The index's trading unit is 100 times the answer's: 3,000,000,000.
    EXPECT_EQ(index.staticInfo->basicInfo().hand(), 3'000'000'000LL);
    AxStockBusinessData older = AxStockBusinessData::fromFieldRow(beanOf(best, {53, 63, 72}));
    EXPECT_EQ(older.staticInfo->basicInfo().hand(), 3'000'000'000LL);
    EXPECT_DOUBLE_EQ(older.buyCount, 3'000'000'000.0);
}
