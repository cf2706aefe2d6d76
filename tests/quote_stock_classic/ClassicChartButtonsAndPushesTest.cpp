// The classic page's small buttons on the trend chart (DDX and related blocks), which
// open their full panes for a stock and are gone for an index; the reload once the
// market opens, after pushes without opening prices; and the section turnovers of an
// index, which its companion codes bring in the snapshot and then in every push.
#include "ClassicFixture.h"

#include "config/AxRequirementsConfig.h"
#include "peer/quote/QuoteRelatedBlocks.h"
#include "quote/protocol/model/AxNumberFormat.h"

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

struct ClassicChartButtonsTest : ClassicFixture {
    void SetUp() override
    {
        ClassicFixture::SetUp();
        blocks = std::make_unique<axpeer::QuoteRelatedBlocks>(peer);
    }
    void TearDown() override
    {
        close();
        blocks.reset();
        ClassicFixture::TearDown();
        AxRequirementsConfig::resetForTesting();
    }
    // A feature switched on as the server's feature records do.
    static void enable(const char* id)
    {
        AxRequirementsConfig::sharedManager().enableRequireItem(
            {{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("name"), QStringLiteral("资金流")},
             {QStringLiteral("enable"), QStringLiteral("true")}, {QStringLiteral("type"), QStringLiteral("a")}});
    }
    void showTrend()
    {
        page->switchPage(AxCompositePage::kTrend);
        ui.settle();
    }
    std::unique_ptr<axpeer::QuoteRelatedBlocks> blocks;
};

using ClassicPushTest = ClassicFixture;

} // namespace

TEST_F(ClassicChartButtonsTest, DdxAndBlockButtonsOpenTheirPanesForAStockAndAreGoneForAnIndex)
{
    // Without the capital-flow feature a stock has the blocks button alone.
    AxRequirementsConfig::resetForTesting();
    open(kPf);
    showTrend();
    ASSERT_TRUE(page->ddxButton() && page->relativeBlockButton());
    EXPECT_TRUE(page->ddxButton()->isHidden());
    EXPECT_FALSE(page->relativeBlockButton()->isHidden());

    enable("1-23");
    enable("1-23-1");
    open(QVariantMap{{QStringLiteral("codeList"), QVariantList{QVariant::fromValue(kPf), QVariant::fromValue(kSzIndex)}},
                     {QStringLiteral("codeIndex"), 0}});
    showTrend();
    for (axp::Button* b : {page->ddxButton(), page->relativeBlockButton()}) {
        EXPECT_FALSE(b->isHidden());
        EXPECT_EQ(b->superview(), page->trendView());
    }
    ui.record(QStringLiteral("classic_trend_buttons"), page);

    // DDX: the capital-flow pane over the paged area, with the figures it asks.
    const int ddxAsks = count(AxQuoteReqType::DDX);
    ASSERT_TRUE(ui.tap(page->ddxButton()));
    EXPECT_EQ(page->currentPage(), AxCompositePage::kCapitalFlow);
    ASSERT_TRUE(page->ddeView());
    EXPECT_FALSE(page->ddeView()->isHidden());
    EXPECT_TRUE(page->pageContentView()->isHidden());
    ASSERT_TRUE(pump([&] { return page->ddeView()->label(19)->text() == QStringLiteral("0.5000"); }));
    EXPECT_EQ(page->ddeView()->label(21)->text(), QStringLiteral("3.0000"));
    EXPECT_EQ(count(AxQuoteReqType::DDX), ddxAsks + 1);

    // Blocks: the related-blocks pane, filled from its own request.
    showTrend();
    EXPECT_TRUE(page->ddeView()->isHidden());
    const int blockAsks = count(AxRelativeBlockView::kFunction);
    ASSERT_TRUE(ui.tap(page->relativeBlockButton()));
    EXPECT_EQ(page->currentPage(), AxCompositePage::kRelatedBlocks);
    ASSERT_TRUE(page->relativeBlockView());
    EXPECT_FALSE(page->relativeBlockView()->isHidden());
    ASSERT_TRUE(pump([&] { return !page->relativeBlockView()->rows().empty(); }));
    EXPECT_EQ(count(AxRelativeBlockView::kFunction), blockAsks + 1);

    // The index next: no blocks pane for it, so back to the overview, and neither button.
    page->nextCodePress();
    EXPECT_EQ(page->currentPage(), AxCompositePage::kOverview);
    EXPECT_TRUE(page->relativeBlockView()->isHidden());
    EXPECT_TRUE(page->ddxButton()->isHidden());
    EXPECT_TRUE(page->relativeBlockButton()->isHidden());
    // And the stock again: both back.
    page->preCodePress();
    EXPECT_FALSE(page->ddxButton()->isHidden());
    EXPECT_FALSE(page->relativeBlockButton()->isHidden());
}

// Before the open the pushes carry no open price and an empty book; the first push with
// either, after four or more without, reloads everything (new stores, a new snapshot
// and trend); after fewer it only starts the count again.
TEST_F(ClassicPushTest, TheFirstPushWithOpeningPricesAfterFourWithoutReloadsThePage)
{
    struct Case {
        int without;
        bool reloads;
    } cases[] = {{3, false}, {4, true}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.without);
        axpeer::QuoteFixture::Security* s = server->fixture().find(kPf);
        ASSERT_TRUE(s);
        s->beforeOpen = true;
        open(kPf);
        ASSERT_TRUE(pump([&] { return page->leftInfoPaneView()->realtimeData() != nullptr; }));
        subscribe();
        for (int i = 1; i <= c.without; ++i) {
            market->step(1);
            ASSERT_TRUE(pump([&] { return page->openCheckNum() == i; })) << i << " " << page->openCheckNum();
        }
        pump(nullptr, 100);
        const int fields = count(AxQuoteReqType::Field), trends = count(AxQuoteReqType::Trend);
        const AxTrendDataPackHD* held = &page->trendDataPack();

        s->beforeOpen = false; // the market opens
        market->step(1);
        ASSERT_TRUE(pump([&] { return page->openCheckNum() == 0; }));
        if (c.reloads) {
            ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) == fields + 1 && page->trendDataPack().pointNum() > 0; }));
            EXPECT_NE(&page->trendDataPack(), held);
            EXPECT_EQ(count(AxQuoteReqType::Trend), trends + 1);
        } else {
            pump(nullptr, 200);
            EXPECT_EQ(count(AxQuoteReqType::Field), fields);
            EXPECT_EQ(&page->trendDataPack(), held);
        }
    }
}

// The four section turnovers of an index (A shares, B shares, bonds or the SME board,
// funds or ChiNext) read the total volume of its companion codes, from the snapshot and
// then from each push, in the same unit.
TEST_F(ClassicPushTest, AnIndexsSectionTurnoversFollowItsCompanionsFromTheSnapshotAndThePushes)
{
    server->fixture().addIndexSections();
    struct Case {
        AxCodeInfo index;
        std::uint16_t type;
        QStringList codes, hints;
    } cases[] = {
        {kSzIndex, 0x1200, {"2C02", "2C03", "399005", "399006"}, {"A股成交", "B股成交", "中小板成交", "创业板成交"}},
        {AxCodeInfo(QStringLiteral("1A0001"), 0x1100), 0x1100, {"1A0002", "1A0003", "1B0012", "1B0011"},
         {"A股成交", "B股成交", "国债成交", "基金成交"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index.getCode().toStdString());
        open(c.index);
        const auto shown = [&] {
            QStringList hints, values;
            const auto rows = page->leftInfoPaneView()->rows();
            for (std::size_t i = 0; i < rows.size() && i < 4; ++i) {
                hints << rows[i].hint;
                values << rows[i].value;
            }
            return std::pair{hints, values};
        };
        const auto volumes = [&] {
            QStringList v;
            for (const QString& code : c.codes)
                v << stringWithAmountUnitOrDash(server->fixture().find(AxCodeInfo(code, std::int16_t(c.type)))->volume);
            return v;
        };
        ASSERT_TRUE(pump([&] { return shown().second == volumes(); })) << shown().second.join(' ').toStdString();
        EXPECT_EQ(shown().first, c.hints);

        // Pushed with the index, the companions carry the figures on; no new snapshot.
        subscribe();
        QStringList wanted = QStringList{c.index.getCode()} + c.codes;
        wanted.sort();
        ASSERT_TRUE(pump([&] {
            QStringList subscribed;
            for (const AxCodeInfo& code : server->realtimeCodes())
                subscribed << code.getCode();
            subscribed.sort();
            return subscribed == wanted;
        }));
        const QStringList answered = shown().second;
        const int fields = count(AxQuoteReqType::Field);
        market->step(1);
        ASSERT_TRUE(pump([&] { return shown().second == volumes(); }));
        EXPECT_NE(shown().second, answered);
        EXPECT_EQ(count(AxQuoteReqType::Field), fields);
        ui.record(QStringLiteral("classic_index_sections_%1").arg(c.index.getCode()), page);
    }
}
