// The full code table with a type of more securities than a 16-bit count of bytes per
// record can describe: every security is read, none is invented.
#include "QuoteBytes.h"

#include "quote/protocol/answers/AxQuoteCodeTable.h"

#include <gtest/gtest.h>

using namespace ax;
using namespace quotetest;

namespace {

// One market, one type of `count` securities of `codeLength` bytes and no name, and
// `spare` bytes after them.
Bytes codeTable(int count, int codeLength, int spare)
{
    Bytes b;
    b.head(0x13EC).le(std::int16_t{1}).le(std::int16_t{0});
    b.le(std::int16_t(0x1100)).le(std::int32_t{7}).text("SH", 20).le(std::int16_t{0}).le(std::int16_t{0}).le(std::int32_t{1});
    b.text("A", 20).le(std::int16_t(0x1101)).le(std::int16_t(count)).le(std::int16_t{0}).le(std::int16_t{1000})
        .le(std::int16_t{240}).le(std::uint8_t(codeLength)).le(std::uint8_t{0}).le(std::int16_t{0});
    b.le(std::int16_t{1}).le(std::int16_t{570}).le(std::int16_t{900});
    b.le(std::int16_t(count));
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < codeLength; ++k)
            b.b.push_back(std::uint8_t('0' + (i + k) % 10));
    b.zeros(spare);
    return b;
}

} // namespace

TEST(CodeTable, LargeTypesReadEverySecurity)
{
    // Rows: securities, bytes each, bytes after them, bytes cut off the end. The first
    // two leave more than 32,767 records' worth of bytes after the count.
    const struct { int count, codeLength, spare, cut; bool complete; } rows[] = {
        {32767, 1, 8000, 0, true},
        {20000, 2, 30000, 0, true},
        {32767, 1, 0, 0, true},
        {32767, 1, 0, 100, false}, // cut inside the securities
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.count << " x " << r.codeLength << " + " << r.spare << " - " << r.cut);
        Bytes b = codeTable(r.count, r.codeLength, r.spare);
        b.b.erase(b.b.end() - r.cut, b.b.end());
        AxQuoteInitData p(AxFromStream{}, b.data());
        ASSERT_TRUE(p.getAns());
        EXPECT_EQ(p.getAns()->isComplete(), r.complete);
        if (!r.complete) {
            EXPECT_TRUE(p.getAnsInitData().empty()) << "the market cut short is not delivered";
            continue;
        }
        ASSERT_EQ(p.getAnsInitData().size(), 1u);
        const SecuType& t = p.getAnsInitData()[0].secuTypeList.at(0);
        ASSERT_EQ(t.secuInfoList.size(), std::size_t(r.count));
        EXPECT_EQ(t.secuInfoList.back().stockCode.size(), r.codeLength);
    }
}
