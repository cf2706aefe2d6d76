// The home widgets on their own, on the virtual clock: the marquee's rolling and taps,
// the carousel's timer, skip rule and tap links, and the tile strip's dots and snap.
#include "home/AxAdvertisementWidgets.h"
#include "home/AxHomeSettings.h"
#include "info/centre/AxMarqueeView.h"
#include "home/AxPageSwitchWidgets.h"
#include "config/AxConfigration.h"
#include "platform/Clock.h"
#include "platform/ui/Window.h"
#include "support/Pump.h"
#include "support/TestSandbox.h"
#include "uidriver/UiDriver.h"

#include <gtest/gtest.h>

using namespace ax;

namespace {

struct Widgets : ::testing::Test {
    void SetUp() override
    {
        AxConfigration::resetForTesting();
        AxConfigration::sharedManager().loadConfigData();
        window.makeKeyAndVisible();
    }
    void TearDown() override { AxConfigration::resetForTesting(); }
    axtest::TestSandbox sandbox;
    axp::ScopedVirtualClock clock;
    axp::Window window;
    axtest::UiDriver ui{&window};
};

struct MarqueeTaps : QObject, AxMarqueeViewDelegate {
    void marqueeDidSelectWithItem(AxMarqueeView*, const QVariant& item) override { taps.append(item.toMap().value("title").toString()); }
    QStringList taps;
};

QVariantList titles(int n)
{
    QVariantList out;
    for (int i = 0; i < n; ++i) out.append(QVariantMap{{"title", QStringLiteral("标题%1").arg(i)}});
    return out;
}

TEST_F(Widgets, MarqueeRollsItemsThroughItsViewsAndReportsTheShownOne)
{
    AxMarqueeView m(axp::Rect(0, 0, 320, 27));
    window.addSubview(&m);
    MarqueeTaps taps;
    m.setDelegate(&taps, &taps);
    // Items without roll views, or views without items: nothing starts.
    m.loadItemsWithArray(titles(3));
    m.beginRoll();
    EXPECT_FALSE(m.isRolling());
    m.touchesEnded({});
    EXPECT_TRUE(taps.taps.isEmpty()) << "nothing shown yet";

    auto* a = new AxInfoMarqueeItemView();
    auto* b = new AxInfoMarqueeItemView();
    a->setParent(&m);
    b->setParent(&m);
    m.addRollView(a);
    m.addRollView(b);
    m.beginRoll();
    ASSERT_TRUE(m.isRolling());
    QList<int> focus{m.focusIndex()}, views{m.viewIndex()};
    for (int i = 0; i < 3; ++i) {
        ui.advance(5000);
        focus << m.focusIndex();
        views << m.viewIndex();
    }
    EXPECT_EQ(focus, (QList<int>{0, 1, 2, 0}));
    EXPECT_EQ(views, (QList<int>{0, 1, 0, 1}));
    EXPECT_EQ(b->label()->text(), "标题0");
    m.touchesEnded({});
    EXPECT_EQ(taps.taps, QStringList{"标题0"});
    EXPECT_EQ(b->width(), 320 - AxMarqueeView::kButtonSize) << "the right end stays free for the button";

    // A stopped strip stays stopped when its interval changes.
    m.endRoll();
    m.setDuration(3);
    EXPECT_FALSE(m.isRolling());
    m.beginRoll();
    ui.advance(3000);
    EXPECT_EQ(m.focusIndex(), 1);
}

TEST_F(Widgets, CarouselAdvancesOnlyInTheWindowAndAManualChangeSkipsOneTick)
{
    AxAdvertisementWidgets ads(axp::Rect(0, 0, 320, 110));
    ads.setShowIamges({axp::Image::withColor(Qt::red, {320, 110}), axp::Image::withColor(Qt::green, {320, 110}),
                       axp::Image::withColor(Qt::blue, {320, 110})});
    ads.scheduledTimerWithTimeInterval(5);
    ads.setIsShowPageControl(true);
    ui.advance(10000);
    EXPECT_EQ(ads.index(), 0) << "no timer outside a window";
    window.addSubview(&ads);
    QList<int> seen;
    for (int i = 0; i < 3; ++i) {
        ui.advance(5000);
        seen << ads.index();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 0}));
    // Dragged to picture 2: it stays for the next tick, the change after goes to 0.
    ads.pagingArea()->setContentOffset(axp::Point(640, 0));
    ads.scrollViewDidEndDraggingWillDecelerate(ads.pagingArea(), false);
    EXPECT_EQ(ads.index(), 2);
    ui.advance(5000);
    EXPECT_EQ(ads.index(), 2);
    ui.advance(5000);
    EXPECT_EQ(ads.index(), 0);
    EXPECT_EQ(ads.pageControl()->currentPage(), 0);
    // Dots off and on again: recreated with the current count and index.
    ads.setIsShowPageControl(false);
    EXPECT_FALSE(ads.pageControl());
    ads.setIsShowPageControl(true);
    ASSERT_TRUE(ads.pageControl());
    EXPECT_EQ(ads.pageControl()->numberOfPages(), 3);
    ads.removeFromSuperview();
    EXPECT_FALSE(ads.isTimerRunning());
}

TEST_F(Widgets, CarouselTapLinksFollowTheSetting)
{
    AxAdvertisementWidgets ads(axp::Rect(0, 0, 320, 110));
    ads.setShowIamges({axp::Image::withColor(Qt::red, {320, 110}), axp::Image::withColor(Qt::green, {320, 110}),
                       axp::Image::withColor(Qt::blue, {320, 110}), axp::Image::withColor(Qt::gray, {320, 110})});
    auto at = [&](int index) {
        while (ads.index() != index) {
            ads.pageControl() ? void() : ads.setIsShowPageControl(true);
            ads.pageControl()->setCurrentPage(index);
            ads.pageControlValueChanged();
        }
        return ads.linkForCurrentIndex();
    };
    struct Case {
        const char* setting;
        QStringList webLinks;
        int index;
        const char* link;
        const char* title;
    } cases[] = {
        {"2,www.example.com/a,广告", {"http://x/0", "x/1"}, 1, "http://x/1", "广告"},
        {"2,www.example.com/a,广告", {}, 1, "http://www.example.com/a", "广告"},
        {"2,,广告", {}, 0, "", ""},
        {"0,a|qurn://1.png|http://one|一,b|qurn://2.png|http://two|二", {}, 3, "http://one", "一"},
        {"0,a|qurn://1.png|http://one|一,b|qurn://2.png|http://two|二", {}, 1, "http://two", "二"},
        {"0,a|qurn://1.png|http://one", {}, 0, "", ""},
        {"5,a,b", {}, 0, "", ""},
        {"2,a", {}, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        AxConfigration::writeConfigWithKey(QStringLiteral("advertisement"), QString::fromUtf8(c.setting));
        ads.setShowImageTabUrls(c.webLinks);
        const auto [link, title] = at(c.index);
        EXPECT_EQ(link, QString::fromUtf8(c.link));
        if (!link.isEmpty()) {
            EXPECT_EQ(title, QString::fromUtf8(c.title));
        }
    }
}

TEST_F(Widgets, TileStripDotsAndSnap)
{
    struct Dots {
        int perScreen, tiles, dots;
    } dots[] = {{3, 6, 2}, {3, 9, 3}, {3, 4, 1}, {3, 0, 1}, {3, 1, 1}};
    for (const Dots& d : dots) {
        AxPageSwitchWidgets strip(axp::Rect(0, 0, 320, 88), d.perScreen);
        for (int i = 0; i < d.tiles; ++i) strip.addUIView(new axp::View(axp::Rect(0, 0, 10, 88)));
        strip.showView();
        EXPECT_EQ(strip.pageControl()->numberOfPages(), d.dots) << d.tiles << " tiles";
    }
    // Two per screen, four tiles: 0.6 of a tile snaps on, 0.4 snaps back, past the end is clamped.
    AxPageSwitchWidgets strip(axp::Rect(0, 0, 320, 88), 2);
    for (int i = 0; i < 4; ++i) strip.addUIView(new AxExponentScrollWidgets(axp::Rect(0, 0, 160, 88), QStringLiteral("C%1").arg(i), 0x1100, 2));
    strip.showView();
    struct Snap {
        qreal offset;
        int count;
        qreal target;
    } snaps[] = {{0.6 * 160, 1, 160}, {0.4 * 160, 0, 0}, {5 * 160, 2, 320}};
    for (const Snap& s : snaps) {
        strip.contentView()->setContentOffset(axp::Point(s.offset, 0));
        strip.endAutoAdjust(strip.contentView());
        ui.settle();
        EXPECT_EQ(strip.count(), s.count) << s.offset;
        EXPECT_EQ(strip.contentView()->contentOffset().x(), s.target) << s.offset;
    }
}

TEST(HomeSettings, ListFormsOfTheSettings)
{
    using namespace homesettings;
    const auto tab = infoTab(QStringLiteral("Alpha-1,Beta-2,Gamma-3"));
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->name, "Beta");
    EXPECT_EQ(tab->type, "2");
    EXPECT_EQ(infoTab(QStringLiteral("Alpha-1"))->name, "Alpha");
    EXPECT_FALSE(infoTab(QStringLiteral("Alpha,Beta-")));
    EXPECT_EQ(AxMarqueeView::marqueeRequest(QStringLiteral("4030-5")), (std::pair<QString, QString>{"4030", "5"}));
    EXPECT_EQ(AxMarqueeView::marqueeRequest(QStringLiteral("4030")).first, "1013");
    EXPECT_EQ(AxMarqueeView::marqueeRequest(QStringLiteral("4030-5-1")).first, "1013");
    EXPECT_EQ(advertisementFilesFromQurn(QStringLiteral("0,a|qurn://x.png|l|t,b|qurn://y.jpg|l|t").split(',')),
              (QStringList{"x.png", "y.jpg"}));
    EXPECT_TRUE(advertisementFilesFromQurn(QStringLiteral("0,a|qurn://x.png|l|t,b|http://y.jpg|l|t").split(',')).isEmpty());
    const auto idx = indexEntries(QStringLiteral(" 4352-1A0001 ,,8960- ,x-,4608-2A01"));
    ASSERT_EQ(idx.size(), 2);
    EXPECT_EQ(idx[0].code, "1A0001");
    EXPECT_EQ(idx[1].type, 4608);
    EXPECT_EQ(indexEntriesText(idx), "4352-1A0001,4608-2A01");
}

} // namespace
