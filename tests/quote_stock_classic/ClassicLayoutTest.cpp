// The classic page laid out for each kind of security: the three paged panes side by
// side under their dots, the charts in their frames, the value panes clear of the
// right column, the rise/fall counts only where the kind has them; the pane reached
// by a swipe, the small trend and "IndexOfPage"; the title view and its neighbours.
#include "ClassicFixture.h"

#include "config/AxConfigrationHelpers.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"

#include <QFontMetricsF>

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

// A futures contract, a Hong Kong stock and an option of the peer.
const AxCodeInfo kFutures(QStringLiteral("IF2406"), 0x4501), kHk(QStringLiteral("00700"), 0x2100),
    kOpt(QStringLiteral("10000001"), 0x7100);

bool overlaps(const axp::Rect& a, const axp::Rect& b)
{
    return a.x() < b.x() + b.width() && b.x() < a.x() + a.width() && a.y() < b.y() + b.height() && b.y() < a.y() + a.height();
}

struct ClassicLayoutTest : ClassicFixture {};

} // namespace

TEST_F(ClassicLayoutTest, EachKindIsLaidOutInItsFramesClearOfOneAnother)
{
    struct Case {
        const char* what;
        AxCodeInfo code;
        bool counts;
        bool book;
    } cases[] = {{"stock", kPf, true, true}, {"index", kSzIndex, false, false}, {"futures", kFutures, false, false},
                 {"hongkong", kHk, false, true}};
    for (const Case& c : cases) {
        open(c.code);
        ASSERT_TRUE(pump([&] { return !page->staticInfo().basicInfo().name().isEmpty(); })) << c.what;
        ASSERT_TRUE(pump([&] { return page->trendDataPack().pointNum() > 0; })) << c.what;
        ui.settle();
        // The paged area holds the three panes a page each, the dots under it.
        auto* paged = static_cast<axp::ScrollView*>(page->pageContentView());
        EXPECT_EQ(paged->frame(), axp::Rect(0, 47, 320, 548 - 167)) << c.what;
        EXPECT_EQ(paged->contentSize(), axp::Size(3 * 320, 548 - 167)) << c.what;
        EXPECT_EQ(page->pageControl()->frame(), axp::Rect(0, 548 - 69, 320, 10)) << c.what;
        EXPECT_EQ(page->pageControl()->numberOfPages(), 3);
        EXPECT_FALSE(page->pageControl()->isHidden());
        // The big trend fills its page, inside the paged area.
        EXPECT_EQ(page->trendView()->frame(), axp::Rect(323, 3, 314, 548 - 173)) << c.what;
        EXPECT_LE(page->trendView()->frame().y() + page->trendView()->frame().height(), paged->height()) << c.what;
        EXPECT_EQ(page->klineView()->frame(), axp::Rect(643, 25, 314, 548 - 195)) << c.what;
        EXPECT_EQ(page->simpleTrendView()->superview(), page->vScrollView()) << c.what;
        // The value table beside the right column, never under it.
        axp::View* right = c.book ? static_cast<axp::View*>(page->tradePaneView()) : page->rightInfoPaneView();
        ASSERT_TRUE(right) << c.what;
        EXPECT_FALSE(right->isHidden()) << c.what;
        EXPECT_EQ(right->frame().x(), 200) << c.what;
        EXPECT_FALSE(overlaps(page->leftInfoPaneView()->frame(), right->frame())) << c.what;
        EXPECT_FALSE(page->leftInfoPaneView()->isHidden()) << c.what;
        // The rise/fall counts line only for the kinds that have it.
        EXPECT_EQ(!page->riseAndFallInfoView()->isHidden(), c.counts) << c.what;
        EXPECT_EQ(page->simpleTrendView()->frame().y(), c.counts ? 20 : 0) << c.what;
        ui.record(QStringLiteral("classic_overview_%1").arg(QString::fromLatin1(c.what)), page);
        page->switchPage(AxCompositePage::kTrend);
        ui.settle();
        ui.record(QStringLiteral("classic_trend_%1").arg(QString::fromLatin1(c.what)), page);
    }
}

TEST_F(ClassicLayoutTest, ASwipeOrATapOnTheSmallTrendReachesTheTrendPane)
{
    open(kPf);
    ASSERT_TRUE(pump([&] { return page->trendDataPack().pointNum() > 0; }));
    ui.settle();
    const int fields = count(AxQuoteReqType::Field);
    ui.fling(axp::Point(300, 200), axp::Point(60, 200));
    ui.advance(1000);
    ui.settle();
    EXPECT_EQ(page->currentPage(), AxCompositePage::kTrend);
    EXPECT_EQ(page->pageControl()->currentPage(), 1);
    EXPECT_NEAR(page->pageContentView()->bounds().x(), 320, 0.5);
    EXPECT_TRUE(page->topPane()->switchBtn()->isEnabled());
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) > fields; })) << "the pane asks its fields again";

    // Back on the overview, a tap on the small trend opens the trend pane.
    page->switchPage(AxCompositePage::kOverview);
    EXPECT_EQ(page->pageControl()->currentPage(), 0);
    ASSERT_TRUE(ui.tap(page->simpleTrendView()));
    EXPECT_EQ(page->currentPage(), AxCompositePage::kTrend);
    // A full pane hides the dots.
    page->switchPage(AxCompositePage::kTicks);
    EXPECT_TRUE(page->pageControl()->isHidden());
    EXPECT_TRUE(page->pageContentView()->isHidden());
}

TEST_F(ClassicLayoutTest, IndexOfPageAndNewPriceOpenThePageWhereTheCallerWants)
{
    struct Case {
        AxCodeInfo code;
        int index;
        double offset;
    } cases[] = {{kSzIndex, 2, 640}, {kSzIndex, 3, 0}, {kPf, 3, 640}, {kPf, 1, 320}};
    for (const Case& c : cases) {
        open(QVariantMap{{QStringLiteral("basicInfo"), QVariant::fromValue(c.code)},
                         {QStringLiteral("IndexOfPage"), c.index},
                         {QStringLiteral("newprice"), 12340}});
        EXPECT_EQ(page->pageContentView()->bounds().x(), c.offset) << c.code.getCode().toStdString() << " " << c.index;
        EXPECT_EQ(page->currentPage(), AxCompositePage::kOverview);
    }
    EXPECT_EQ(page->topPane()->newPrice(), 12340);
    // The shown chart loads with the display.
    ASSERT_TRUE(pump([&] { return page->trendDataPack().pointNum() > 0; }));
}

TEST_F(ClassicLayoutTest, TheTitleViewWalksTheNeighboursTheServerGives)
{
    open(QVariantMap{{QStringLiteral("basicInfo"), QVariant::fromValue(kPf)}});
    AxStockTitleView* title = page->titleView();
    ASSERT_TRUE(title);
    EXPECT_EQ(page->navigationItem()->titleView(), title);
    ASSERT_TRUE(pump([&] { return title->name() == QStringLiteral("鹏丰银行"); }));
    EXPECT_EQ(title->code(), QStringLiteral("600000"));
    // No list was given: the neighbours are asked and walked.
    ASSERT_TRUE(pump([&] { return title->rightButton()->isEnabled() || title->leftButton()->isEnabled(); }));
    const QString before = page->staticInfo().basicInfo().code();
    axp::Button* arrow = title->rightButton()->isEnabled() ? title->rightButton() : title->leftButton();
    arrow->sendActionsForControlEvents(axp::ControlEventTouchUpInside);
    EXPECT_NE(page->staticInfo().basicInfo().code(), before);
    ASSERT_TRUE(pump([&] { return title->code() == page->staticInfo().basicInfo().code() && !title->name().isEmpty(); }));
}

TEST_F(ClassicLayoutTest, AnOptionAsksItsExtendedTrend)
{
    open(kOpt);
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::TrendExt) == 1 && page->trendDataPack().pointNum() > 0; }));
    EXPECT_EQ(count(AxQuoteReqType::Trend), 0);
}

TEST_F(ClassicLayoutTest, FuturesEntriesOpenTheOrderAndTheContractPages)
{
    open(kFutures);
    ASSERT_TRUE(pump([&] { return page->topPane()->newPrice() > 0; }));
    std::vector<std::pair<QString, QVariantMap>> routed;
    AxCompositePage::setTradeRoute([&](const QString& a, const QVariantMap& p) { routed.push_back({a, p}); });
    page->menuBarClickedWithMenuID(4106);
    page->menuBarClickedWithMenuID(4107);
    ASSERT_EQ(routed.size(), 2u);
    for (const auto& [action, params] : routed) {
        EXPECT_EQ(action, QStringLiteral("futsentrustpage"));
        EXPECT_EQ(params.value(QStringLiteral("EntrustPrice")).toString().toLongLong(), page->topPane()->newPrice());
    }
    AxCompositePage::setTradeRoute({});

    struct Probe : QObject, AxMessageHandleDelegate {
        bool handleMessage(AxMessage& m) override
        {
            names << m.name();
            prices << m.params().value(QStringLiteral("newprice")).toString();
            return false;
        }
        QStringList names, prices;
    } root;
    AxMessageCenter::setDefaultHandler(&root);
    page->menuBarClickedWithMenuID(4108);
    AxMessageCenter::setDefaultHandler(nullptr);
    ASSERT_EQ(root.names, QStringList{QStringLiteral("futscontractbailpage")});
    EXPECT_EQ(root.prices.front().toLongLong(), page->topPane()->newPrice());
}

// Every value of the overview's value tables is drawn whole inside its pane, clear of
// its hint, and nothing lies over the small trend or over the bid/ask rows.
TEST_F(ClassicLayoutTest, EachKindsValuesAreDrawnWholeAndNothingCoversTheSmallTrend)
{
    struct Case {
        const char* what;
        AxCodeInfo code;
    } cases[] = {{"stock", kPf}, {"index", kSzIndex}, {"futures", kFutures}, {"hongkong", kHk}};
    for (const Case& c : cases) {
        open(c.code);
        ASSERT_TRUE(pump([&] { return page->leftInfoPaneView()->realtimeData() != nullptr; })) << c.what;
        ui.settle();
        for (AxInfoPaneView* pane : {page->leftInfoPaneView(), page->rightInfoPaneView()}) {
            if (!pane || pane->isHidden() || !pane->superview())
                continue;
            const auto rows = pane->rows();
            ASSERT_FALSE(rows.empty()) << c.what;
            const QFont hintFont = AxConfigrationHelpers::systemFontOfSize(pane->type() == 1 ? 12 : 14);
            for (const AxInfoPaneView::Row& r : rows) {
                const std::string at = std::string(c.what) + " " + std::to_string(pane->type()) + " " + r.hint.toStdString();
                const QRectF box = r.valueRect;
                EXPECT_GE(box.x(), 0) << at;
                EXPECT_LE(box.right(), pane->width() + 0.01) << at;
                EXPECT_LE(box.bottom(), pane->height() + 0.01) << at << " (row cut at the foot)";
                const QFontMetricsF value(pane->valueFont(r));
                EXPECT_LE(value.horizontalAdvance(r.value), box.width() + 0.01) << at << " " << r.value.toStdString();
                EXPECT_LE(value.height(), box.height() + 0.01) << at << " (glyphs cut in half)";
                const double hintRight = r.hintAt.x() + QFontMetricsF(hintFont).horizontalAdvance(r.hint);
                EXPECT_LE(hintRight, box.right() - value.horizontalAdvance(r.value)) << at << " (value over its hint)";
            }
        }
        if (!page->riseAndFallInfoView()->isHidden()) {
            EXPECT_FALSE(overlaps(page->riseAndFallInfoView()->frame(), page->simpleTrendView()->frame())) << c.what;
        }
        if (page->tradePaneView() && !page->tradePaneView()->isHidden() && page->segment() && !page->segment()->isHidden()) {
            EXPECT_FALSE(overlaps(page->tradePaneView()->frame(), page->segment()->frame())) << c.what;
        }
        ui.record(QStringLiteral("classic_values_%1").arg(QString::fromLatin1(c.what)), page);
    }
}
