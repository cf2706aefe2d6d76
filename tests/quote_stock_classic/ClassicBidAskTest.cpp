// The classic page's overview right column against the peer: the five-level bid/ask
// column of the kinds with a book (fed by the trend answer, an option's extended
// realtime answer and the pushes), the segment that swaps in the tick column or an
// option's value pane, and the value pane alone for the kinds without a book.
#include "ClassicFixture.h"

#include "platform/NumberText.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "quote/protocol/records/AxRealtimeRecords.h"

#include <cmath>

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

const AxCodeInfo kIf(QStringLiteral("IF2406"), 0x4501);
const AxCodeInfo kHsi(QStringLiteral("HSI"), 0x2300);
const AxCodeInfo kTencent(QStringLiteral("00700"), 0x2100);
const AxCodeInfo kOption(QStringLiteral("10000001"), 0x7100);

struct ClassicBidAskTest : ClassicFixture {
    bool bookArrived()
    {
        return pump([&] { return page->tradePaneView() && page->tradePaneView()->record(); });
    }
    // The peer quotes level n at n price steps off the last price.
    void expectFiveLevels(const AxCodeInfo& c)
    {
        const AxBaseRealtimeData* r = page->tradePaneView()->record();
        ASSERT_TRUE(r);
        const std::int64_t step = server->fixture().find(c)->tick;
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(r->getBuyPrice(n), r->getNewPrice() - n * step) << n;
            EXPECT_EQ(r->getSellPrice(n), r->getNewPrice() + n * step) << n;
            EXPECT_GT(r->getBuyCount(n), 0) << n;
            EXPECT_GT(r->getSellCount(n), 0) << n;
        }
    }
    QStringList segmentTitles() const
    {
        QStringList t;
        for (axp::Button* b : page->segment()->segments())
            t << b->titleForState(axp::ControlStateNormal);
        return t;
    }
    static bool shown(const axp::View* v) { return v && !v->isHidden(); }
};

} // namespace

TEST_F(ClassicBidAskTest, EachKindShowsItsRightColumn)
{
    struct Case {
        const char* what;
        AxCodeInfo code;
        bool book;
        QString behind; // the second segment; "" without a book
        bool extended;  // the book comes with the extended realtime answer
    };
    const Case cases[] = {
        {"stock", kPf, true, QStringLiteral("明细"), false},
        {"Hong Kong stock", kTencent, true, QStringLiteral("明细"), false},
        {"option", kOption, true, QStringLiteral("实时"), true},
        {"index", kSzIndex, false, QString(), false},
        {"futures", kIf, false, QString(), false},
        {"Hong Kong index", kHsi, false, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.code);
        ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::Field) > 0; }));
        if (!c.book) {
            EXPECT_EQ(page->tradePaneView(), nullptr);
            EXPECT_EQ(page->segment(), nullptr);
            ASSERT_TRUE(page->rightInfoPaneView());
            EXPECT_TRUE(shown(page->rightInfoPaneView()));
        } else {
            ASSERT_TRUE(page->tradePaneView());
            ASSERT_TRUE(page->segment());
            EXPECT_TRUE(shown(page->tradePaneView()));
            EXPECT_TRUE(shown(page->segment()));
            EXPECT_EQ(page->segment()->focusIndex(), 0);
            EXPECT_EQ(segmentTitles(), (QStringList{QStringLiteral("盘口"), c.behind}));
            // What stands behind the segment waits for its second side.
            EXPECT_FALSE(shown(page->rightInfoPaneView()));
            EXPECT_FALSE(shown(page->simpleDetailView()));
            EXPECT_TRUE(bookArrived());
            expectFiveLevels(c.code);
            EXPECT_EQ(count(AxQuoteReqType::RealTimeExt) > 0, c.extended);
        }
        // Everything of the column within the screen's width.
        for (const axp::View* v : {static_cast<const axp::View*>(page->tradePaneView()),
                                   static_cast<const axp::View*>(page->segment())}) {
            if (v) {
                EXPECT_LE(v->frame().x() + v->frame().width(), 320);
            }
        }
        delete page;
        page = nullptr;
        peer.clearRecords();
    }
}

TEST_F(ClassicBidAskTest, TheSegmentSwapsTheBookAndTheTicksAndKeepsItsSideAcrossPanes)
{
    open(kPf);
    ASSERT_TRUE(bookArrived());
    ASSERT_TRUE(pump([&] { return page->staticInfo().basicInfo().previousPrice() > 0; }));
    ui.record(QStringLiteral("classic-bidask"), page);
    const int ticks = count(AxQuoteReqType::LimitTick);

    ASSERT_TRUE(ui.tap(QStringLiteral("明细")));
    EXPECT_EQ(page->segment()->focusIndex(), 1);
    EXPECT_FALSE(shown(page->tradePaneView()));
    EXPECT_TRUE(shown(page->simpleDetailView()));
    ASSERT_TRUE(pump([&] { return count(AxQuoteReqType::LimitTick) == ticks + 1; }));
    EXPECT_TRUE(pump([&] { return page->simpleDetailView()->count() > 0; }));

    // Away from the overview (its page scrolled out of view) and back: still the ticks.
    page->switchPage(AxCompositePage::kTrend);
    EXPECT_EQ(page->pageContentView()->bounds().x(), 320);
    EXPECT_EQ(page->segment()->superview(), page->vScrollView());
    page->switchPage(AxCompositePage::kOverview);
    EXPECT_EQ(page->pageContentView()->bounds().x(), 0);
    EXPECT_TRUE(shown(page->segment()));
    EXPECT_TRUE(shown(page->simpleDetailView()));
    EXPECT_FALSE(shown(page->tradePaneView()));

    ASSERT_TRUE(ui.tap(QStringLiteral("盘口")));
    EXPECT_EQ(page->segment()->focusIndex(), 0);
    EXPECT_TRUE(shown(page->tradePaneView()));
    EXPECT_FALSE(shown(page->simpleDetailView()));
    pump(nullptr, 100);
    EXPECT_EQ(count(AxQuoteReqType::LimitTick), ticks + 1);
}

TEST_F(ClassicBidAskTest, AnOptionPutsItsValuePaneBehindTheSegment)
{
    open(kOption);
    ASSERT_TRUE(bookArrived());
    ASSERT_TRUE(ui.tap(QStringLiteral("实时")));
    EXPECT_FALSE(shown(page->tradePaneView()));
    EXPECT_TRUE(shown(page->rightInfoPaneView()));
    EXPECT_FALSE(shown(page->simpleDetailView()));
    ASSERT_TRUE(ui.tap(QStringLiteral("盘口")));
    EXPECT_TRUE(shown(page->tradePaneView()));
    EXPECT_FALSE(shown(page->rightInfoPaneView()));
}

TEST_F(ClassicBidAskTest, PushesFollowTheBookAndANewSecurityStartsAnEmptyOne)
{
    open(QVariantMap{{QStringLiteral("codeList"), QVariantList{QVariant::fromValue(kPf), QVariant::fromValue(kIf),
                                                                QVariant::fromValue(kZs)}},
                     {QStringLiteral("codeIndex"), 0}});
    ASSERT_TRUE(bookArrived());
    const std::int64_t total = page->tradePaneView()->record()->getTotal();
    subscribe();
    market->step(1);
    ASSERT_TRUE(pump([&] { return page->tradePaneView()->record()->getTotal() > total; }));
    expectFiveLevels(kPf);
    EXPECT_EQ(page->tradePaneView()->record()->getNewPrice(), server->fixture().find(kPf)->price);

    ASSERT_TRUE(ui.tap(QStringLiteral("明细")));
    // Futures: no book, no segment.
    page->nextCodePress();
    EXPECT_FALSE(shown(page->tradePaneView()));
    EXPECT_FALSE(shown(page->segment()));
    EXPECT_FALSE(shown(page->simpleDetailView()));
    EXPECT_TRUE(shown(page->rightInfoPaneView()));
    // A stock again: the book side, empty until its own answer.
    page->nextCodePress();
    EXPECT_EQ(page->tradePaneView()->record(), nullptr);
    EXPECT_EQ(page->segment()->focusIndex(), 0);
    EXPECT_TRUE(shown(page->tradePaneView()));
    EXPECT_FALSE(shown(page->simpleDetailView()));
    EXPECT_FALSE(shown(page->rightInfoPaneView()));
    ASSERT_TRUE(bookArrived());
    expectFiveLevels(kZs);
    EXPECT_EQ(page->tradePaneView()->record()->getNewPrice(), server->fixture().find(kZs)->price);
}

// A tap on a price of the book orders at that price: the sell levels sell, the buy
// levels buy, the price in the security's integer unit; a Hong Kong stock outside the
// connect orders nothing, and neither does the separator row.
TEST_F(ClassicBidAskTest, TappedPricesOrderInTheirDirection)
{
    struct Order { QString action; QString price; };
    std::vector<Order> orders;
    AxCompositePage::setTradeRoute([&](const QString& action, const QVariantMap& p) {
        orders.push_back({action, p.value(QStringLiteral("EntrustPrice")).toString()});
    });
    open(kPf);
    ASSERT_TRUE(bookArrived());
    AxHeadTradePaneView* book = page->tradePaneView();
    const AxBaseRealtimeData* r = book->record();
    const double rowH = book->height() / 11.0;
    const auto tapRow = [&](int row) {
        ui.tapAt(book->convertPointToView(axp::Point(book->width() / 2, (row + 0.5) * rowH), nullptr));
    };
    const int unit = AxStockInfoDataImpl::sharedManager().getPriceUnit(std::int16_t(kPf.getCodeType()));
    struct Case { int row; const char* action; std::int64_t price; };
    const Case cases[] = {
        {4, "fastSell", r->getSellPrice(1)}, // 卖1
        {0, "fastSell", r->getSellPrice(5)}, // 卖5
        {6, "fastBuy", r->getBuyPrice(1)},   // 买1
        {10, "fastBuy", r->getBuyPrice(5)},  // 买5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        orders.clear();
        tapRow(c.row);
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0].action, QLatin1String(c.action));
        // The shown text read back in the integer unit, as the order page takes it.
        const double shown = axp::leadingDouble(page->staticInfo().basicInfo().stringOfPrice(c.price));
        EXPECT_EQ(orders[0].price, axp::fixedText(std::trunc(shown * unit), 0));
    }
    orders.clear();
    tapRow(5); // the separator between the halves
    EXPECT_TRUE(orders.empty());

    open(kTencent);
    ASSERT_TRUE(bookArrived());
    book = page->tradePaneView();
    tapRow(4);
    EXPECT_TRUE(orders.empty()); // no order route for it: the notice says so
    AxCompositePage::setTradeRoute(nullptr);
}
