// The market entry through the shell against the peer: the market list's rankings,
// paging, a tap into the stock page and a block into its member page.
#include "ShellPeer.h"
#include "quote/market/AxBlockClassificationPage.h"
#include "quote/market/AxFutureListPage.h"
#include "quote/market/AxMarketIndexPage.h"
#include "config/AxConfigrationHelpers.h"
#include "quote/market/AxMarketListPage.h"
#include "quote/market/AxMarketServices.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/protocol/model/AxStockModel.h"

#include <algorithm>
#include <functional>

using namespace ax;
using shelltest::ShellPeerTest;
using shelltest::StockPageProbe;

AX_REGISTER_FACTORY(StockPageProbe, "create:", &StockPageProbe::create);

namespace {

class MarketList : public ShellPeerTest {
protected:
    // The lists' requests: rankings by default, the field answers of a fixed list of codes.
    std::uint16_t listRequest = AxQuoteReqType::CustomSort;
    int asked() const { return int(peer.requestsFor(kAxQuoteSubSystemNo, listRequest).size()); }
    // A price as every screen writes it.
    QString priceOf(const AxCodeInfo& c) const
    {
        return AxStockBasicInfo(QString(), c.getCode(), c.getCodeType()).stringOfPrice(quotes->fixture().find(c)->price);
    }
    // The table shows what the market trades at now, row by row.
    bool showsTheMarket(AxHorverQuoteView* table) const
    {
        const auto& rows = table->contentDataArray();
        if (rows.isEmpty())
            return false;
        for (const auto& r : rows)
            if (r.values.isEmpty() || r.values.first() != priceOf(r.codeInfo))
                return false;
        return true;
    }
    // Serves the loop while the virtual clock moves (the pages' transitions).
    bool settleOnClock(const std::function<bool()>& done)
    {
        for (int i = 0; i < 40 && !done(); ++i) {
            clock->clock.advance(50);
            pump(nullptr, 20);
        }
        return done();
    }
    // Two periods of a shown list: the market moves, nothing is asked before the period
    // is up, then the page is asked again and shows the market as it stands.
    void refreshesOnItsPeriod(AxHorverQuoteView* table, axp::Millis period)
    {
        ASSERT_TRUE(pump([&] { return showsTheMarket(table); }));
        const int shown = asked();
        for (int round = 0; round < 2; ++round) {
            for (int i = 0; i < 3; ++i)
                quotes->step();
            clock->clock.advance(period - 100);
            pump(nullptr, 50);
            EXPECT_EQ(asked(), shown + round);
            EXPECT_FALSE(showsTheMarket(table)) << "the rows wait for the refresh";
            clock->clock.advance(100);
            ASSERT_TRUE(pump([&] { return asked() == shown + round + 1 && showsTheMarket(table); }))
                << "round " << round << ": " << asked() << " asked";
        }
    }
    // A hidden list asks nothing for a few periods.
    void asksNothingFor(axp::Millis time)
    {
        const int hidden = asked();
        clock->clock.advance(time);
        pump(nullptr, 50);
        EXPECT_EQ(asked(), hidden) << "a hidden list asks nothing";
    }
};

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
    driver->record(QStringLiteral("market_list"));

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

// A block's change is coloured by its sign as shown: one that reads 0.00% is flat, not a
// rise; a fall is green and a rise red. A fall too small to show reads 0.00%, not -0.00%.
TEST_F(MarketList, TheBlockTabColoursAChangeThatReadsZeroFlat)
{
    std::vector<const axpeer::QuoteListServer::Row*> blocks;
    for (const auto& r : lists->rows())
        if (!r.members.empty())
            blocks.push_back(&r);
    ASSERT_GE(blocks.size(), 4u);
    // A block moves as its members do together: its members moved by ticks, or all flat but
    // one that falls by one price unit (a fall of the block far below a hundredth of a per cent).
    const struct { int ticks; int units; const char* colour; const char* text; } cases[] = {
        {0, 0, "#9b9b9c", "0.00%"}, {-30, 0, "#07ae4c", nullptr}, {+30, 0, "#f24957", nullptr}, {0, -1, "#9b9b9c", "0.00%"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        auto* b = quotes->fixture().find(blocks[i]->code);
        ASSERT_NE(b, nullptr);
        if (cases[i].units != 0)
            b->prevClose = 1000000; // the block's price is then read to a ten-thousandth of a per cent
        bool first = true;
        for (const AxCodeInfo& m : blocks[i]->members) {
            auto* s = quotes->fixture().find(m);
            ASSERT_NE(s, nullptr);
            s->price = s->prevClose + cases[i].ticks * std::max<std::int64_t>(1, s->tick) + (first ? cases[i].units : 0);
            first = false;
        }
    }
    launch();
    root().menuBarClickedWithMenuID(nullptr, 23);
    auto* page = presented<AxMarketListPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->tap(QStringLiteral("板块")));
    ASSERT_TRUE(pump([&] { return !page->quoteView()->blockIndexBusinessArray().isEmpty(); }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString name = blocks[i]->name;
        bool seen = false;
        for (const AxHorverQuoteRow& r : page->quoteView()->contentDataArray()) {
            if (r.name != name)
                continue;
            seen = true;
            EXPECT_EQ(r.colors.value(0), uiColor(cases[i].colour)) << name.toStdString() << " " << r.values.value(0).toStdString();
            if (cases[i].text)
                EXPECT_EQ(r.values.value(0), QString::fromLatin1(cases[i].text)) << name.toStdString();
        }
        EXPECT_TRUE(seen) << name.toStdString();
    }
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
        // One row's changes in the same two decimals.
        const QString change = QString::number(double(block->price - block->prevClose) * 100 / double(block->prevClose), 'f', 2);
        EXPECT_EQ(row.values[0], change + QLatin1Char('%'));
        EXPECT_EQ(row.values[1], block->riserName);
        EXPECT_EQ(row.values[2], QString::number(block->riserRange / 10.0, 'f', 2) + QLatin1Char('%'));
        EXPECT_EQ(row.values[3], block->fallerName);
        EXPECT_EQ(row.values[4], QString::number(block->fallerRange / 10.0, 'f', 2) + QLatin1Char('%'));
    }
    // The leading riser is the member that rose most.
    const AxBlockIndexBusinessData first = table->blockIndexBusinessArray()[0];
    const auto* block = lists->find(AxCodeInfo(first.blockCode, first.marketType));
    ASSERT_NE(block, nullptr);
    for (const AxCodeInfo& m : block->members)
        if (const auto* r = lists->find(m))
            EXPECT_LE((r->price - r->prevClose) * 1000 / r->prevClose, block->riserRange + 1) << m.getCode().toStdString();
    driver->settle();
    driver->record(QStringLiteral("market_block_tab"));

    ASSERT_TRUE(driver->tap(rowOf(first.blockName)));
    auto* members = presented<AxBlockClassificationPage>();
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->blockInfo().riseStockName, first.riseStockName);
    EXPECT_EQ(members->blockInfo().fallRange, first.fallRange);
}

// A shown ranking asks its page again every refresh period (the setting "refresh_time"
// in seconds, 10 by default) and shows the market as it has moved; hidden under the
// stock page a row opened it asks nothing, and shown again it refreshes on the period
// then in force.
TEST_F(MarketList, AShownRankingRefreshesOnItsPeriodAndStopsWhenHidden)
{
    launch();
    root().menuBarClickedWithMenuID(nullptr, 23);
    auto* page = presented<AxMarketListPage>();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* name;
        const char* setting; // "refresh_time", or none
        axp::Millis period;
    } cases[] = {{"by default", nullptr, 10000}, {"set to 3 s", "3", 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting) {
            // Takes effect when the ranking is shown again: from the stock page back.
            AxConfigration::writeConfigWithKey(QStringLiteral("refresh_time"), QString::fromLatin1(c.setting));
            root().back();
            ASSERT_TRUE(settleOnClock([&] { return presented<AxMarketListPage>() == page; }));
        }
        ASSERT_NO_FATAL_FAILURE(refreshesOnItsPeriod(page->quoteView(), c.period));
        EXPECT_EQ(page->quoteView()->contentDataArray().size(), 20);
        // Hidden under the stock page of its first row.
        driver->settle();
        ASSERT_TRUE(driver->tap(rowOf(page->quoteView()->contentDataArray()[0].name)));
        ASSERT_TRUE(settleOnClock([&] { return presented<StockPageProbe>() != nullptr; }));
        asksNothingFor(3 * c.period);
    }
}

// The futures list of an exchange refreshes the same way while shown.
TEST_F(MarketList, AShownFuturesListRefreshesOnItsPeriodAndStopsWhenHidden)
{
    launch();
    root().menuBarClickedWithMenuID(nullptr, 23);
    ASSERT_TRUE(settleOnClock([&] { return presented<AxMarketListPage>() != nullptr; }));
    const QString name = QStringLiteral("futurelistpage");
    auto* page = dynamic_cast<AxFutureListPage*>(AxComponentFactory::createAndRegComponent(
        name, QVariantMap{{QStringLiteral("marketName"), QStringLiteral("上海期货")}}, name));
    ASSERT_NE(page, nullptr);
    root().addPageToTop(page);
    ASSERT_TRUE(settleOnClock([&] { return presented<AxFutureListPage>() == page; }));
    ASSERT_NO_FATAL_FAILURE(refreshesOnItsPeriod(page->quoteView(), 10000));
    root().back();
    ASSERT_TRUE(settleOnClock([&] { return presented<AxMarketListPage>() != nullptr; }));
    // The ranking below shows again (and asks its page) and refreshes; the list that
    // went asks nothing more.
    auto* ranking = presented<AxMarketListPage>();
    ASSERT_TRUE(pump([&] { return showsTheMarket(ranking->quoteView()); }));
    const int before = asked();
    clock->clock.advance(10000);
    ASSERT_TRUE(pump([&] { return asked() == before + 1; }));
    pump(nullptr, 50);
    EXPECT_EQ(asked(), before + 1);
}

// The market's index list (大盘指数) refreshes on the lists' period while shown and asks
// nothing under the stock page one of its rows opened.
TEST_F(MarketList, TheIndexListRefreshesOnTheListsPeriodAndStopsWhenHidden)
{
    launch(false, [] { AxConfigration::writeConfigWithKey(QStringLiteral("refresh_time"), QStringLiteral("3")); });
    root().menuBarClickedWithMenuID(nullptr, 23);
    ASSERT_TRUE(settleOnClock([&] { return presented<AxMarketListPage>() != nullptr; }));
    listRequest = AxQuoteReqType::Field;
    root().addNormalPage(QStringLiteral("marketIndexPage"));
    ASSERT_TRUE(settleOnClock([&] { return presented<AxMarketIndexPage>() != nullptr; }));
    auto* page = presented<AxMarketIndexPage>();
    ASSERT_NO_FATAL_FAILURE(refreshesOnItsPeriod(page->quoteView(), 3000));
    driver->settle();
    ASSERT_TRUE(driver->tap(rowOf(page->quoteView()->contentDataArray()[0].name)));
    ASSERT_TRUE(settleOnClock([&] { return presented<StockPageProbe>() != nullptr; }));
    asksNothingFor(3 * 3000);
}
