// The related-blocks list and page against the peer: pages of 20 rows, paging
// forward and back, the field request of an index, and the 10-s refresh that runs
// only while the list is shown.
#include "support/PageDisplay.h"
#include "support/StockFixture.h"

#include "MainFrame/framework/AxClassRegistry.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "platform/ui/Window.h"
#include "uidriver/UiDriver.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/quote/QuoteRelatedBlocks.h"
#include "quote/stock/AxNewCompositePage.h"
#include "quote/stock/blocks/AxRelativeBlockView.h"

using namespace ax;
using namespace stocktest;

namespace {

// What a tapped row opens: the block's member list, with the block it was given.
QVariantMap openedBlock;
QObject* makeBlockPage(const QVariant& params)
{
    openedBlock = params.toMap().value(QStringLiteral("blockinfo")).toMap();
    return nullptr;
}
AX_REGISTER_FACTORY(BlockMembersProbe, "create:", &makeBlockPage);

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
    ASSERT_TRUE(pump([&] { return page->staticInfo().basicInfo().name() == QStringLiteral("鹏丰银行"); }));

    // Paging forward appends the five rows of the second page; its refresh re-reads
    // them in their place; back starts again.
    list->scrollToNextPage();
    ASSERT_TRUE(pump([&] { return list->rows().size() == 25; }));
    const int asked = blockAsks();
    tenSeconds();
    ASSERT_TRUE(pump([&] { return blockAsks() == asked + 1; }));
    pump(nullptr, 200);
    EXPECT_EQ(list->rows().size(), 25u);
    EXPECT_EQ(list->table()->rowCount(), 25);
    EXPECT_EQ(list->rows()[20].blockName, QStringLiteral("板块21"));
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

TEST_F(RelatedBlocksTest, RowsScrollOpenTheirBlockAndPullTheNextPage)
{
    axp::Window window;
    window.makeKeyAndVisible();
    axtest::UiDriver ui{&window};
    AxComponentFactory::sharedManager().registerComponent(QStringLiteral("blockClassificationPage"),
                                                          QStringLiteral("BlockMembersProbe"), QStringLiteral("create:"));
    // The page goes before its window.
    struct Closer {
        std::unique_ptr<AxRelativeBlockPage>& p;
        ~Closer() { p.reset(); }
    } closer{page};
    page.reset(AxRelativeBlockPage::createRelativeBlockPage(QVariantMap{{QStringLiteral("codeInfo"), entry(kPf)}}));
    page->setFrame(axp::Rect(0, 64, 320, 504));
    window.addSubview(page.get());
    axtest::displayLikeTheRoot(page);
    AxRelativeBlockView* list = page->relativeBlockView();
    ASSERT_TRUE(pump([&] { return list->table()->rowCount() == 20; }));
    ui.settle();

    // A tap on a shown row opens that block.
    openedBlock.clear();
    axp::View* row = ui.find(QStringLiteral("板块3"));
    while (row && !qobject_cast<axp::TableViewCell*>(row))
        row = row->superview();
    ASSERT_TRUE(row);
    ASSERT_TRUE(ui.tap(row));
    EXPECT_EQ(openedBlock.value(QStringLiteral("blockName")).toString(), QStringLiteral("板块3"));

    // The rows below the fold scroll into view.
    axp::TableView* t = list->table()->tableView();
    EXPECT_GT(t->contentSize().height(), t->frame().height());
    ui.drag(axp::Point(160, 400), axp::Point(160, 300));
    ui.settle();
    EXPECT_GT(t->contentOffset().y(), 0);
    EXPECT_EQ(list->table()->rowCount(), 20);

    // Pulled past the end of a full page: the next page joins it.
    const int asked = blockAsks();
    for (int i = 0; i < 3 && blockAsks() == asked; ++i) {
        ui.drag(axp::Point(160, 500), axp::Point(160, 100), 10, 200);
        ui.settle();
    }
    ASSERT_TRUE(pump([&] { return list->table()->rowCount() == 25; }));
    EXPECT_EQ(list->beginPosition(), 20);
    AxComponentFactory::sharedManager().resetForTesting();
}
