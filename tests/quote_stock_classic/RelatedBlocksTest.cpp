// The related-blocks list and page against the peer: pages of 20 rows, paging
// forward and back, the field request of an index, and the 10-s refresh that runs
// only while the list is shown.
#include "support/PageDisplay.h"
#include "support/StockFixture.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/quote/QuoteRelatedBlocks.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/blocks/AxRelativeBlockView.h"

using namespace ax;
using namespace stocktest;

namespace {

struct RelatedBlocksTest : StockFixture {
    void SetUp() override
    {
        StockFixture::SetUp();
        blocks = std::make_unique<axpeer::QuoteRelatedBlocks>(peer);
    }
    void TearDown() override
    {
        page.reset();
        blocks.reset();
        StockFixture::TearDown();
    }
    static QVariantMap entry(const AxCodeInfo& c)
    {
        return {{QStringLiteral("code"), c.getCode()}, {QStringLiteral("codeType"), c.getCodeType()}};
    }
    int blockAsks() const { return count(AxRelativeBlockView::kFunction); }
    void tenSeconds()
    {
        vclock.clock.advance(10000);
        pump(nullptr, 50);
    }
    std::unique_ptr<axpeer::QuoteRelatedBlocks> blocks;
    std::unique_ptr<AxRelativeBlockPage> page;
};

} // namespace

TEST_F(RelatedBlocksTest, PagesOfTwentyRowsRefreshEveryTenSecondsOnlyWhileShown)
{
    EXPECT_EQ(AxRelativeBlockPage::createRelativeBlockPage(QVariantMap{}), nullptr);
    page.reset(AxRelativeBlockPage::createRelativeBlockPage(QVariantMap{{QStringLiteral("codeInfo"), entry(kPf)}}));
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->previousEnabled());
    EXPECT_FALSE(page->nextEnabled());
    AxRelativeBlockView* list = page->relativeBlockView();
    EXPECT_FALSE(list->refreshing()); // nothing runs before the list is shown
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return list->rows().size() == 20; }));
    EXPECT_EQ(list->table()->rowCount(), 20);
    EXPECT_TRUE(list->table()->mayHaveMorePages());
    EXPECT_EQ(list->rows()[0].blockName, QStringLiteral("板块1"));
    EXPECT_EQ(list->rows()[0].zhangfu, QStringLiteral("1.23%"));
    EXPECT_EQ(list->rows()[0].riseStockCode, QStringLiteral("600100"));
    EXPECT_EQ(list->rows()[0].riseRange, QStringLiteral("10.0%"));
    EXPECT_EQ(list->rows()[0].fallRange, QStringLiteral("-5.0%"));
    ASSERT_TRUE(pump([&] { return page->staticInfo().basicInfo().name() == QStringLiteral("浦发银行"); }));

    // Paging forward appends the five rows of the second page; back starts again.
    list->scrollToNextPage();
    ASSERT_TRUE(pump([&] { return list->rows().size() == 25; }));
    list->scrollToPrePage();
    EXPECT_TRUE(list->rows().empty());
    ASSERT_TRUE(pump([&] { return list->rows().size() == 20; }));

    const int before = blockAsks();
    tenSeconds();
    ASSERT_TRUE(pump([&] { return blockAsks() == before + 1; }));
    tenSeconds();
    ASSERT_TRUE(pump([&] { return blockAsks() == before + 2; }));

    // Hidden: no more refreshes.
    page->componentDidDisappear();
    EXPECT_FALSE(list->refreshing());
    tenSeconds();
    tenSeconds();
    pump(nullptr, 100);
    EXPECT_EQ(blockAsks(), before + 2);

    // Shown again, then the page goes: nothing keeps asking.
    axtest::displayLikeTheRoot(page);
    ASSERT_TRUE(pump([&] { return blockAsks() == before + 3; }));
    page.reset();
    tenSeconds();
    tenSeconds();
    pump(nullptr, 100);
    EXPECT_EQ(blockAsks(), before + 3);
}

TEST_F(RelatedBlocksTest, AnIndexAsksItsFourCompanionCodes)
{
    // As the new composite page opens it: a code info.
    page.reset(AxRelativeBlockPage::createRelativeBlockPage(QVariantMap{{QStringLiteral("codeInfo"), QVariant::fromValue(kSzIndex)}}));
    ASSERT_TRUE(page);
    page->sendRequest();
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) == 1; }));
    const auto fields = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field);
    const auto codes = axpeer::QuoteFixture::codesOfAsk(fields[0].body.value_or(QByteArray()));
    QStringList texts;
    for (const AxCodeInfo& c : codes)
        texts << c.getCode();
    EXPECT_EQ(texts, (QStringList{"2A01", "2C02", "2C03", "399005", "399006"}));
    // A tap beyond the rows does nothing.
    page->relativeBlockView()->selectRowIndex(40);
}
