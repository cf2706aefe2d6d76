// The market entry through the shell against the peer: the market list's rankings,
// paging, a tap into the stock page and a block into its member page.
#include "ShellPeer.h"
#include "quote/market/AxBlockClassificationPage.h"
#include "quote/market/AxMarketListPage.h"
#include "quote/market/AxMarketServices.h"

#include <algorithm>

using namespace ax;
using shelltest::ShellPeerTest;
using shelltest::StockPageProbe;

AX_REGISTER_FACTORY(StockPageProbe, "create:", &StockPageProbe::create);

namespace {

class MarketList : public ShellPeerTest {};

} // namespace

TEST_F(MarketList, RankingsOfThePeerPageAndOpenTheStockPage)
{
    installMarketServices();
    launch();
    root().menuBarClickedWithMenuID(nullptr, 23); // the market entry of the bottom menu
    auto* page = presented<AxMarketListPage>();
    ASSERT_NE(page, nullptr);
    AxHorverQuoteView* table = page->quoteView();
    ASSERT_TRUE(pump([&] { return table->contentDataArray().size() == 20; }));
    // The peer's ranking by change, largest first, is what the table shows.
    const auto expected = lists->rank(0x1101, {}, axpeer::QuoteListServer::kColChangePercent, true, 0, 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(table->contentDataArray()[i].codeInfo, expected[std::size_t(i)]->code) << i;
    EXPECT_EQ(table->headStringArray(), (QStringList{"现价", "涨跌", "涨幅", "成交量", "成交额"}));
    driver->settle();
    driver->screenshot(QStringLiteral("market_list"));

    // The next page, then back.
    page->quoteView()->pullNextPage();
    ASSERT_TRUE(pump([&] { return !table->contentDataArray().isEmpty() &&
                                  table->contentDataArray()[0].codeInfo == lists->rank(0x1101, {}, 10057, true, 20, 1)[0]->code; }));
    page->quoteView()->pullPrePage();
    ASSERT_TRUE(pump([&] { return table->contentDataArray()[0].codeInfo == expected[0]->code; }));

    // A tap on the third row opens the stock page with the table's codes.
    driver->settle();
    const QString name = table->contentDataArray()[2].name;
    ASSERT_TRUE(driver->tap(rowOf(name)));
    auto* stock = presented<StockPageProbe>();
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->params.value(QStringLiteral("codeIndex")).toString(), QStringLiteral("2"));
    const QVariantList codes = stock->params.value(QStringLiteral("codeList")).toList();
    ASSERT_EQ(codes.size(), 20);
    EXPECT_EQ(codes[2].value<AxCodeInfo>(), expected[2]->code);
}

TEST_F(MarketList, BlocksOpenTheirMemberPage)
{
    launch();
    root().menuBarClickedWithMenuID(nullptr, 23); // the market entry of the bottom menu
    auto* page = presented<AxMarketListPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->tap(QStringLiteral("板块")));
    ASSERT_TRUE(pump([&] { return !page->quoteView()->blockIndexBusinessArray().isEmpty(); }));
    EXPECT_TRUE(page->quoteView()->isLastPage());
    driver->settle();
    const QString block = page->quoteView()->blockIndexBusinessArray()[0].blockName;
    ASSERT_TRUE(driver->tap(rowOf(block)));
    auto* members = presented<AxBlockClassificationPage>();
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->blockInfo().blockName, block);
    ASSERT_TRUE(pump([&] { return !members->quoteView()->contentDataArray().isEmpty(); }));
    // The block's member securities, every one of them and nothing else.
    const auto* row = lists->find(AxCodeInfo(members->blockInfo().blockCode, members->blockInfo().marketType));
    ASSERT_NE(row, nullptr);
    std::vector<AxCodeInfo> listed;
    for (const AxCodeInfo& c : members->quoteView()->codeInfoArray()) listed.push_back(c);
    std::vector<AxCodeInfo> expected = row->members;
    auto byCode = [](const AxCodeInfo& a, const AxCodeInfo& b) { return a.getCode() < b.getCode(); };
    std::sort(listed.begin(), listed.end(), byCode);
    std::sort(expected.begin(), expected.end(), byCode);
    EXPECT_EQ(listed, expected);
}

// The block tab pages like the others: a pull past the end of 20 blocks asks from 20
// and shows the blocks that follow, a pull back shows the first page again.
TEST_F(MarketList, TheBlockTabTurnsItsPages)
{
    lists->addBlocks(26);
    launch();
    root().menuBarClickedWithMenuID(nullptr, 23);
    auto* page = presented<AxMarketListPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->tap(QStringLiteral("板块")));
    AxHorverQuoteView* table = page->quoteView();
    ASSERT_TRUE(pump([&] { return table->blockIndexBusinessArray().size() == 20; }));
    const auto first = lists->rank(0x1E01, {}, axpeer::QuoteListServer::kColChangePercent, true, 0, 20);
    EXPECT_EQ(table->blockIndexBusinessArray()[0].blockName, first[0]->name);
    table->pullNextPage();
    const auto second = lists->rank(0x1E01, {}, axpeer::QuoteListServer::kColChangePercent, true, 20, 20);
    ASSERT_EQ(second.size(), 10u);
    ASSERT_TRUE(pump([&] { return table->blockIndexBusinessArray().size() == 10; }));
    EXPECT_EQ(page->beginPosition(), 20);
    EXPECT_EQ(table->blockIndexBusinessArray()[0].blockName, second[0]->name);
    table->pullPrePage();
    ASSERT_TRUE(pump([&] { return table->blockIndexBusinessArray().size() == 20; }));
    EXPECT_EQ(table->blockIndexBusinessArray()[0].blockName, first[0]->name);
}

// The block tab names its columns for blocks and fills every one of them: the weighted
// change, the leading riser and faller and their changes, as the peer's members give
// them; the block's page shows the same figures over its members.
TEST_F(MarketList, TheBlockTabFillsEveryColumn)
{
    launch();
    root().menuBarClickedWithMenuID(nullptr, 23);
    auto* page = presented<AxMarketListPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->tap(QStringLiteral("板块")));
    AxHorverQuoteView* table = page->quoteView();
    ASSERT_TRUE(pump([&] { return !table->blockIndexBusinessArray().isEmpty(); }));
    const QStringList heads{"加权涨跌", "领涨股", "领涨幅", "领跌股", "领跌幅"};
    EXPECT_EQ(table->headStringArray(), heads);
    ASSERT_EQ(table->contentDataArray().size(), table->blockIndexBusinessArray().size());
    for (const AxHorverQuoteRow& row : table->contentDataArray()) {
        SCOPED_TRACE(row.name.toStdString());
        ASSERT_EQ(row.values.size(), heads.size());
        for (const QString& v : row.values)
            EXPECT_FALSE(v.isEmpty() || v == QLatin1String("--")) << "an empty column";
        const auto* block = lists->find(row.codeInfo);
        ASSERT_NE(block, nullptr);
        const QString change = QString::number(double(block->price - block->prevClose) * 100 / double(block->prevClose), 'f', 2);
        EXPECT_EQ(row.values[0], change + QLatin1Char('%'));
        EXPECT_EQ(row.values[1], block->riserName);
        EXPECT_EQ(row.values[2], QString::number(block->riserRange / 10.0, 'f', 1) + QLatin1Char('%'));
        EXPECT_EQ(row.values[3], block->fallerName);
        EXPECT_EQ(row.values[4], QString::number(block->fallerRange / 10.0, 'f', 1) + QLatin1Char('%'));
    }
    // The leading riser is the member that rose most.
    const AxBlockIndexBusinessData first = table->blockIndexBusinessArray()[0];
    const auto* block = lists->find(AxCodeInfo(first.blockCode, first.marketType));
    ASSERT_NE(block, nullptr);
    for (const AxCodeInfo& m : block->members)
        if (const auto* r = lists->find(m))
            EXPECT_LE((r->price - r->prevClose) * 1000 / r->prevClose, block->riserRange + 1) << m.getCode().toStdString();
    driver->settle();
    driver->screenshot(QStringLiteral("market_block_tab"));

    ASSERT_TRUE(driver->tap(rowOf(first.blockName)));
    auto* members = presented<AxBlockClassificationPage>();
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->blockInfo().riseStockName, first.riseStockName);
    EXPECT_EQ(members->blockInfo().fallRange, first.fallRange);
}
