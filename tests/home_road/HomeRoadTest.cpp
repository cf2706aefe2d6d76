// What a customer meets on the home page, the settings and the shell, walked through
// the client's own wiring (the services the program installs, the application
// delegate's launch with the real start-up screen, the built bundle's registry,
// configuration and pictures) against the in-process peer on the virtual clock:
//  - the home: the second page of index tiles, a banner's own page, the announcement
//    strip's long title read whole beside its button, an announcement's date, the
//    self-stock row's signed change, 大盘指数 with the market's indexes;
//  - the shell: the status strip in the exchanges' time, the fifth bottom tab;
//  - the settings: headings, a long page title, the site choice below the bar, the push
//    switch that cannot be turned on, and a lock time and the traffic history that
//    outlive a killed process.
#include "support/RoadFixture.h"

#include "MainFrame/splash/AxSplashPage.h"
#include "home/AxHomePageForNARV.h"
#include "home/settings/AxServerChoiceView.h"
#include "home/settings/AxSettingPage.h"
#include "hybrid/pages/AxWebPages.h"
#include "info/centre/AxInformationDetailPage.h"
#include "info/centre/AxInformationPage.h"
#include "info/messages/AxAPNsSettingPage.h"
#include "platform/Misc.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "platform/ui/ImageTesting.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Window.h"
#include "quote/market/AxMarketIndexPage.h"
#include "quote/market/AxTableStockCell.h"
#include "config/AxConfigrationHelpers.h"
#include "quote/selfstock/AxNewSelfStockPage.h"
#include "quote/selfstock/AxSelfStockCell.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "home/AxPageSwitchWidgets.h"
#include "network/AxNetworkController.h"
#include "trade/login/AxTradeintervalSettingPage.h"

#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// As in the program: the placeholder page's object file carries registrations.
[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

const char* const kLongTitle = "公司公告：本周六凌晨系统维护，暂停行情服务两小时";

// Whether a one-line label shows its whole text: the line at the size it is drawn in
// fits the label's width and height.
bool showsWhole(const axp::Label* l)
{
    const QFont f = axp::Font::withPointSize(l->font(), l->actualFontSize());
    return axp::sizeOfText(l->text(), f).width() <= l->width() + 0.5 && axp::Font::lineHeight(f) <= l->height() + 0.5;
}

class HomeRoad : public axtest::RoadFixture {
protected:
    ax::AxHomePageForNARV* homePage() { return presented<ax::AxHomePageForNARV>(); }
    void launchHome()
    {
        launch();
        ASSERT_TRUE(waitFor([&] { return homePage() != nullptr; })) << presentedClass().toStdString();
    }
    // The home with 600000 as its one self stock.
    void launchHomeWithASelfStock()
    {
        ASSERT_NO_FATAL_FAILURE(launchHome());
        ASSERT_TRUE(tapText(QStringLiteral("行情")));
        ax::AxSelfStockStore::setMyStock({ax::AxCodeInfo(QStringLiteral("600000"), 0x1101)});
        ASSERT_TRUE(tapText(QStringLiteral("首页")));
        ASSERT_TRUE(waitFor([&] { return homePage() != nullptr; }));
    }
    // The home's self-stock row once it has a price, else null.
    ax::AxTableStockCell* pricedSelfStockRow()
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxTableStockCell*>(v) != nullptr; }))
            if (auto* c = dynamic_cast<ax::AxTableStockCell*>(v); c->data() && c->data()->newPrice > 0 && c->window())
                return c;
        return nullptr;
    }
    // The peer started again on the ports it had.
    bool restartPeerOnItsPorts(quint16 tcp, quint16 tls)
    {
        axpeer::Peer::Config again = axpeer::TestCerts::shared().peerConfig();
        again.tcpPort = tcp;
        again.tlsPort = tls;
        return peer.start(again);
    }
    // The page of the settings the home's bar opens.
    void openSettings()
    {
        axp::View* button = driver->findByName(QStringLiteral("top_icon_setting"));
        ASSERT_TRUE(button);
        ASSERT_TRUE(driver->tap(button));
        ASSERT_TRUE(waitFor([&] { return presented<ax::AxSettingPage>() != nullptr; })) << presentedClass().toStdString();
    }
    // A section heading of a table: a label showing `text` outside the table's cells.
    axp::Label* headingShowing(const QString& text)
    {
        for (axp::View* v : driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text; })) {
            auto* l = dynamic_cast<axp::Label*>(v);
            bool inCell = false;
            for (axp::View* up = v; up && !inCell; up = up->superview())
                inCell = dynamic_cast<axp::TableViewCell*>(up) != nullptr;
            if (l && !inCell)
                return l;
        }
        return nullptr;
    }
    // The page's own back button in its bar (the pages that build their bar themselves).
    bool tapOwnBack(ax::AxPage* page)
    {
        axp::NavigationItem* item = page ? page->navigationItem() : nullptr;
        if (!item || item->leftBarButtonItems().empty())
            return false;
        axp::View* button = item->leftBarButtonItems().front()->customView();
        return button && driver->tap(button);
    }
};

} // namespace

// The pictures the main interface and the home show in their first frame are drawn during the
// start-up's last wait (the home pages' list), none on the way from the wait's end to the home.
TEST_F(HomeRoad, TheHomesFirstFrameFindsItsPicturesDrawnDuringTheLastWait)
{
    struct Decode {
        QString file;
        axp::Millis waitsBefore; // the fixed waits sat out when it was decoded
    };
    std::mutex m;
    std::vector<Decode> decodes;
    axp::ImageTesting::forgetDecoded();
    // The bundle's drawings only: a picture the peer serves (a banner's) comes when its answer
    // does, which may be within the loop's turn that makes the home.
    axp::ImageTesting::setDecodeObserver([&](const QString& file) {
        if (!file.endsWith(QLatin1String(".svg")))
            return;
        std::lock_guard<std::mutex> lk(m);
        decodes.push_back({QFileInfo(file).completeBaseName(), axp::fixedWaitsTotal()});
    });
    launch();
    const bool home = waitFor([&] { return homePage() != nullptr; });
    axp::ImageTesting::setDecodeObserver({});
    ASSERT_TRUE(home) << presentedClass().toStdString();
    // Both waits are sat out once the home is entered: what was decoded with their whole
    // sum counted came after the last one.
    const axp::Millis waits = axp::fixedWaitsTotal();
    std::lock_guard<std::mutex> lk(m);
    QStringList afterTheWait, duringIt;
    for (const Decode& d : decodes)
        (d.waitsBefore == waits ? afterTheWait : duringIt) << d.file;
    EXPECT_TRUE(afterTheWait.isEmpty()) << afterTheWait.join(QLatin1Char(' ')).toStdString();
    for (const char* drawn : {"mi_home", "mi_price_h", "top_icon_setting", "home_mystock", "home_marqueeinfobg"})
        EXPECT_TRUE(duringIt.contains(QLatin1String(drawn))) << drawn;
}

TEST_F(HomeRoad, TheHomesTilesBannerAndAnnouncementsShowWhole)
{
    ASSERT_NO_FATAL_FAILURE(launchHome());
    ax::AxHomePageForNARV* page = homePage();

    // Index tiles: dragged to the end, the strip shows tiles the first page did not.
    ax::AxPageSwitchWidgets* strip = page->exponentScorll();
    ASSERT_TRUE(strip);
    auto tileCode = [&](int i) {
        auto* t = qobject_cast<ax::AxExponentScrollWidgets*>(strip->views().value(i).data());
        return t ? t->code() : QString();
    };
    ASSERT_TRUE(waitFor([&] {
        auto* t = qobject_cast<ax::AxExponentScrollWidgets*>(strip->views().value(0).data());
        return t && t->price() > 0;
    }));
    const axp::Point right = strip->convertToWindow(axp::Point(strip->width() - 10, 44));
    const axp::Point left = strip->convertToWindow(axp::Point(10, 44));
    driver->drag(right, left);
    driver->drag(right, left);
    ASSERT_TRUE(waitFor([&] { return strip->count() > 0; }));
    const int first = strip->count();
    QStringList firstPage, lastPage;
    for (int i = 0; i < 3; ++i) {
        firstPage << tileCode(i);
        lastPage << tileCode(first + i);
    }
    for (const QString& code : lastPage) {
        EXPECT_FALSE(code.isEmpty());
        EXPECT_FALSE(firstPage.contains(code)) << code.toStdString() << " again on the last page";
    }
    // The tiles come to rest there with their own figures.
    EXPECT_TRUE(waitFor([&] {
        auto* t = qobject_cast<ax::AxExponentScrollWidgets*>(strip->views().value(first).data());
        return t && t->price() > 0 && std::abs(strip->contentView()->contentOffset().x() - t->frame().x()) < 1;
    }));
    driver->record(QStringLiteral("home_tiles_last_page"));

    // A banner leads to its own page: the link the advertisement document gives it.
    ax::AxAdvertisementWidgets* ads = page->adsView();
    ASSERT_TRUE(ads);
    ASSERT_TRUE(waitFor([&] { return ads->getItemCount() == home->advertisementCount() && ads->getItemCount() > 0; }));
    const int shown = ads->index();
    const QString link = ads->showImageTabUrls().value(shown);
    ASSERT_FALSE(link.isEmpty());
    ASSERT_TRUE(driver->tap(ads));
    auto web = [this] { return presented<ax::AxWebPage>(); };
    ASSERT_TRUE(waitFor([&] { return web() != nullptr; })) << presentedClass().toStdString();
    EXPECT_EQ(web()->requestURL(), link);
    EXPECT_TRUE(waitFor([&] { return web()->contentLoaded(); }));
    EXPECT_TRUE(scriptHolds(web()->webView(), QStringLiteral("document.title == '%1'").arg(axpeer::HomeServer::advertisementTitle(shown))));
    driver->record(QStringLiteral("home_banner_page"));
    ASSERT_TRUE(tapOwnBack(web()));
    ASSERT_TRUE(waitFor([&] { return homePage() != nullptr; }));

    // The announcement strip: the long title is read whole, beside (not under) the
    // strip's button, while it is shown.
    ax::AxMarqueeView* marquee = page->marqueeView();
    ASSERT_TRUE(marquee && marquee->button());
    auto rollShowing = [&](const QString& title) -> ax::AxInfoMarqueeItemView* {
        for (const auto& v : marquee->rollViews())
            if (auto* item = qobject_cast<ax::AxInfoMarqueeItemView*>(v.data()))
                if (item->superview() == marquee && item->label()->text() == title)
                    return item;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return marquee->items().size() == 5 && marquee->isRolling(); }));
    // From the moment the long title rolls in.
    const QString longTitle = QString::fromUtf8(kLongTitle);
    const int longAt = int(std::find_if(marquee->items().begin(), marquee->items().end(),
                                        [&](const QVariant& v) { return v.toMap().value("title").toString() == longTitle; }) -
                           marquee->items().begin());
    ASSERT_LT(longAt, 5);
    bool away = false;
    for (int i = 0; i < 400 && !(away && marquee->focusIndex() == longAt); ++i) {
        away = away || marquee->focusIndex() != longAt;
        driver->advance(100);
    }
    ASSERT_EQ(marquee->focusIndex(), longAt);
    ax::AxInfoMarqueeItemView* item = rollShowing(longTitle);
    ASSERT_TRUE(item);
    driver->advance(ax::AxMarqueeView::kSlideMs);
    const axp::Rect seen = item->track()->convertRectToView(item->track()->bounds(), marquee);
    EXPECT_LE(seen.right(), marquee->button()->frame().left()) << "the title runs under the button";
    EXPECT_GE(seen.left(), 0);
    EXPECT_TRUE(item->track()->clipsToBounds());
    ASSERT_GT(item->label()->width(), item->track()->width()) << "a title longer than its room";
    EXPECT_EQ(item->label()->frame().left(), 0) << "shown from its start";
    driver->advance(3500); // within the strip's period
    EXPECT_EQ(marquee->focusIndex(), longAt) << "still the same title";
    EXPECT_EQ(item->label()->frame().right(), item->track()->width()) << "moved on to its end";
    driver->record(QStringLiteral("home_marquee_long_title"));

    // An announcement opens with its date as the lists show dates.
    ASSERT_TRUE(driver->tap(marquee));
    auto detail = [this] { return presented<ax::AxInformationDetailPage>(); };
    ASSERT_TRUE(waitFor([&] { return detail() != nullptr; })) << presentedClass().toStdString();
    EXPECT_TRUE(waitFor([&] { return showsText(QStringLiteral("2026/12/17")); })) << screen().toStdString();
    EXPECT_FALSE(showsText(QStringLiteral("20261217")));
    driver->record(QStringLiteral("home_announcement_detail"));
}

TEST_F(HomeRoad, TheSelfStockRowSignsItsRiseAndTheMarketIndexesOpenFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(launchHome());

    // A self stock that rose, added elsewhere: back home, its row carries the signs the
    // stock page and the tiles show.
    axpeer::QuoteFixture::Security* pf = quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("600000"), 0x1101));
    ASSERT_TRUE(pf);
    pf->price = pf->prevClose + 28 * pf->tick;
    ASSERT_TRUE(tapText(QStringLiteral("行情")));
    ASSERT_TRUE(ax::AxSelfStockStore::addMyStockWithCode(QStringLiteral("600000"), 0x1101));
    ASSERT_TRUE(tapText(QStringLiteral("首页")));
    ASSERT_TRUE(waitFor([&] { return homePage() != nullptr; }));
    auto row = [&]() -> ax::AxTableStockCell* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxTableStockCell*>(v) != nullptr; }))
            if (auto* c = dynamic_cast<ax::AxTableStockCell*>(v); c->data() && c->data()->newPrice > 0)
                return c;
        return nullptr;
    };
    ASSERT_TRUE(waitFor([&] { return row() != nullptr; }));
    // A drag that starts on a cell of the menu grid brings the row up from under the
    // announcement strip; one that starts on the row takes the page back down.
    ax::AxHomePageForNARV* page = homePage();
    const auto bottomOf = [](axp::View* v) { return v->convertToWindow(axp::Point(0, v->height())).y(); };
    const qreal stripTop = page->marqueeView()->convertToWindow(axp::Point(0, 0)).y();
    ASSERT_FALSE(page->menuCells().isEmpty());
    axp::View* cell = page->menuCells().last()->button();
    const axp::Point onCell = cell->convertToWindow(cell->bounds().center());
    driver->drag(onCell, onCell - axp::Point(0, 150));
    driver->settle();
    EXPECT_LE(bottomOf(row()), stripTop) << "the row stays cut by the announcement strip";
    EXPECT_GT(page->pageScrollView()->contentOffset().y(), 0);
    const axp::Point onRow = row()->convertToWindow(row()->bounds().center());
    driver->drag(onRow, onRow + axp::Point(0, 150));
    driver->settle();
    EXPECT_EQ(page->pageScrollView()->contentOffset().y(), 0) << "the row's list took the drag";
    ASSERT_GT(row()->data()->newPrice, row()->data()->preClose);
    EXPECT_TRUE(row()->changeText().startsWith(QLatin1Char('+'))) << row()->changeText().toStdString();
    EXPECT_TRUE(row()->rateText().startsWith(QLatin1Char('+'))) << row()->rateText().toStdString();
    driver->record(QStringLiteral("home_self_stock_row"));

    // 大盘指数: the market tab with its index list, the peer's names and prices.
    axpeer::QuoteFixture::Security* shIndex = quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("1A0001"), 0x1100));
    ASSERT_TRUE(shIndex);
    shIndex->price = shIndex->prevClose + 60 * shIndex->tick;
    ASSERT_TRUE(tapText(QStringLiteral("大盘指数")));
    auto indexes = [this] { return presented<ax::AxMarketIndexPage>(); };
    ASSERT_TRUE(waitFor([&] { return indexes() && !indexes()->quoteView()->contentDataArray().isEmpty(); }))
        << presentedClass().toStdString() << ": " << screen().toStdString();
    EXPECT_EQ(root().currentMenuID(), 23);
    EXPECT_FALSE(showsText(ax::AxComponentFactory::underConstructionText()));
    const auto rows = indexes()->quoteView()->contentDataArray();
    QStringList names;
    for (const auto& r : rows)
        names << r.name;
    EXPECT_EQ(names.size(), int(ax::AxMarketIndexPage::indexes().size()));
    for (const char* name : {"上证指数", "深证成指", "创业板指"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
    const auto* sh = quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("1A0001"), 0x1100));
    ASSERT_TRUE(sh);
    EXPECT_EQ(rows.first().name, sh->name);
    EXPECT_NE(rows.first().values.value(0), QStringLiteral("--"));
    // The index that rose reads as on its tile: signed.
    EXPECT_TRUE(rows.first().values.value(1).startsWith(QLatin1Char('+'))) << rows.first().values.value(1).toStdString();
    EXPECT_TRUE(rows.first().values.value(2).startsWith(QLatin1Char('+'))) << rows.first().values.value(2).toStdString();
    // Five-digit values and amounts keep the cells' own size: the columns move sideways
    // rather than shrink what they show.
    driver->settle();
    int figures = 0;
    for (axp::View* v : driver->views([&](axp::View* v) {
             const QString t = axtest::UiDriver::textOf(v);
             return dynamic_cast<axp::Label*>(v) && v->isDescendantOfView(indexes()->quoteView()) && !t.isEmpty() &&
                    (t.at(0).isDigit() || t.at(0) == QLatin1Char('+') || t.at(0) == QLatin1Char('-'));
         })) {
        auto* l = static_cast<axp::Label*>(v);
        ++figures;
        EXPECT_GE(l->actualFontSize(), l->font().pointSizeF() - 0.01) << l->text().toStdString() << " drawn at " << l->actualFontSize();
    }
    EXPECT_GT(figures, 10);
    driver->record(QStringLiteral("market_index_list"));
}

// While the quote servers are gone the prices on the home (its self-stock row and its
// index tiles) and on the self-stock page are drawn greyed, not as live figures; once
// the servers are back on the same ports, the market's next prices bring the colours back.
TEST_F(HomeRoad, PricesShownWhileTheQuoteLinkIsDownAreGreyedUntilTheMarketMovesThemAgain)
{
    ASSERT_NO_FATAL_FAILURE(launchHomeWithASelfStock());
    const QColor stale = ax::uiColor(ax::AxTableStockCell::kStaleColour);
    auto row = [&] { return pricedSelfStockRow(); };
    auto tile = [&]() -> ax::AxExponentScrollWidgets* {
        ax::AxPageSwitchWidgets* strip = homePage() ? homePage()->exponentScorll() : nullptr;
        for (const auto& v : strip ? strip->views() : QList<QPointer<axp::View>>())
            if (auto* t = qobject_cast<ax::AxExponentScrollWidgets*>(v.data()); t && t->price() > 0)
                return t;
        return nullptr;
    };
    auto selfRow = [&]() -> ax::AxSelfStockCell* {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxSelfStockCell*>(v) != nullptr; }))
            if (auto* c = dynamic_cast<ax::AxSelfStockCell*>(v); c->window() && !c->isHidden())
                return c;
        return nullptr;
    };
    auto homeGreyed = [&] {
        return row() && tile() && row()->priceColour() == stale && tile()->priceLabel()->textColor() == stale;
    };
    auto homeLive = [&] {
        return row() && tile() && row()->priceColour() != stale && tile()->priceLabel()->textColor() != stale;
    };
    ASSERT_TRUE(waitFor(homeLive)) << screen().toStdString();
    // The self-stock page, live.
    ASSERT_TRUE(tapText(QStringLiteral("自选")));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxNewSelfStockPage>() && selfRow() && !selfRow()->stale(); }))
        << presentedClass().toStdString();
    EXPECT_NE(selfRow()->priceColour(), stale);

    const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
    peer.stop();
    // The page shown greys its prices when the link goes; the home, shown again, greys
    // what it showed when its refresh cannot go out.
    ASSERT_TRUE(waitFor([&] { return selfRow() && selfRow()->stale(); }, 600));
    EXPECT_EQ(selfRow()->priceColour(), stale);
    EXPECT_EQ(selfRow()->changeColour(), stale);
    driver->record(QStringLiteral("self_stocks_link_lost"));
    ASSERT_TRUE(tapText(QStringLiteral("首页")));
    ASSERT_TRUE(waitFor(homeGreyed, 600)) << screen().toStdString();
    EXPECT_EQ(row()->changeText().isEmpty(), false);
    driver->record(QStringLiteral("home_link_lost"));

    // Back on the same ports: the pages' next asks (the link comes back with the first
    // request) and the market's pushes make the figures live again.
    ASSERT_TRUE(restartPeerOnItsPorts(tcp, tls));
    ASSERT_TRUE(tapText(QStringLiteral("自选")));
    EXPECT_TRUE(waitFor([&] { return selfRow() && !selfRow()->stale() && selfRow()->priceColour() != stale; }, 900));
    ASSERT_TRUE(tapText(QStringLiteral("首页")));
    EXPECT_TRUE(waitFor(homeLive, 900)) << "row " << (row() ? int(row()->data()->stale) : -1) << " tile "
                                        << (tile() ? int(tile()->stale()) : -1) << ": " << screen().toStdString();
    driver->record(QStringLiteral("home_link_back"));
}

// The servers gone and back while the home sits idle: nothing is tapped, yet the quote
// link comes back by itself within the heartbeat's period and the prices go live again.
TEST_F(HomeRoad, AnIdleHomeGoesLiveAgainWhenTheServersComeBackWithoutATap)
{
    ASSERT_NO_FATAL_FAILURE(launchHomeWithASelfStock());
    const QColor stale = ax::uiColor(ax::AxTableStockCell::kStaleColour);
    auto row = [&] { return pricedSelfStockRow(); };
    auto rowIs = [&](bool greyed) { return row() && (row()->priceColour() == stale) == greyed; };
    ASSERT_TRUE(waitFor([&] { return rowIs(false); })) << screen().toStdString();

    const quint16 tcp = peer.tcpPort(), tls = peer.tlsPort();
    peer.stop();
    ASSERT_TRUE(waitFor([&] { return rowIs(true); }, 600)) << screen().toStdString();
    // Gone for longer than one heartbeat period: the retries meanwhile find no server.
    waitFor([] { return false; }, 225); // 45 s
    ASSERT_TRUE(rowIs(true));
    EXPECT_FALSE(ax::AxNetworkController::isNetWorkAvailable());

    ASSERT_TRUE(restartPeerOnItsPorts(tcp, tls));
    // No tap: two heartbeat periods (30 s each) at most.
    EXPECT_TRUE(waitFor([&] { return rowIs(false) && ax::AxNetworkController::isNetWorkAvailable(); }, 350))
        << "link " << ax::AxNetworkController::isNetWorkAvailable() << ": " << screen().toStdString();
    EXPECT_TRUE(homePage() != nullptr);
}

TEST_F(HomeRoad, TheShellsClockAndFifthTabAndTheSettingsShowWhole)
{
    ASSERT_NO_FATAL_FAILURE(launchHome());

    // The status strip tells the exchanges' time, the time every page shows.
    const QString beijing = clock->clock.wallNow().toUTC().addSecs(8 * 3600).toString(QStringLiteral("HH:mm"));
    EXPECT_EQ(axp::Window::statusBarText(), beijing);
    EXPECT_EQ(axp::formatDate(clock->clock.wallNow(), QStringLiteral("HH:mm")), beijing);

    // The fifth bottom tab opens a page of its own, not the placeholder: the product mall,
    // whose title's second segment is the information centre.
    ASSERT_TRUE(driver->tap(driver->findByTag(946)));
    ASSERT_TRUE(waitFor([&] { return presentedClass() == QLatin1String("ax::AxFinanceSupermarketPage"); }))
        << presentedClass().toStdString();
    EXPECT_FALSE(showsText(ax::AxComponentFactory::underConstructionText()));
    ASSERT_TRUE(tapText(QStringLiteral("资讯中心"))) << screen().toStdString();
    ASSERT_TRUE(waitFor([&] {
        return !driver->views([](axp::View* v) { return dynamic_cast<ax::AxInformationPage*>(v) != nullptr; }).isEmpty();
    }));
    EXPECT_FALSE(showsText(ax::AxComponentFactory::underConstructionText()));
    driver->record(QStringLiteral("shell_fifth_tab"));
    for (axp::AlertView* a : driver->alerts())
        a->pressButtonAtIndex(0);
    ASSERT_TRUE(tapText(QStringLiteral("首页")));
    ASSERT_TRUE(waitFor([&] { return homePage() != nullptr; }));

    // The settings: every heading whole.
    ASSERT_NO_FATAL_FAILURE(openSettings());
    for (const char* heading : {"系统设置", "流量统计"}) {
        axp::Label* l = headingShowing(QString::fromUtf8(heading));
        ASSERT_TRUE(l) << heading;
        EXPECT_TRUE(showsWhole(l)) << heading << " is cut";
    }
    driver->record(QStringLiteral("settings_page"));

    // The push switch cannot be turned on here: the installation has its push token, but
    // this run has no message server to bind it with, and the switch says so and stays off.
    ASSERT_TRUE(tapText(QStringLiteral("系统推送消息")));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxAPNsSettingPage>() != nullptr; }));
    auto* push = presented<ax::AxAPNsSettingPage>();
    ASSERT_TRUE(driver->tap(push->switchControl()));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_EQ(driver->alerts().last()->message(), QStringLiteral("无法连接到服务器，请稍后重试一下"));
    EXPECT_FALSE(push->model().switchOn());
    driver->record(QStringLiteral("settings_push_refused"));
    // The launch's own binding and list asks failed too: each alert is closed.
    while (!driver->alerts().isEmpty())
        ASSERT_TRUE(driver->pressAlertButton(0));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxSettingPage>() != nullptr; }));

    // A long page title gets smaller, not cut.
    ASSERT_TRUE(tapText(QStringLiteral("交易账号锁定时间设置")));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxTradeintervalSettingPage>() != nullptr; }));
    auto* title = dynamic_cast<axp::Label*>(presented<ax::AxTradeintervalSettingPage>()->navigationItem()->titleView());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QStringLiteral("交易账号锁定时间设置"));
    EXPECT_TRUE(showsWhole(title));
    // Its help line says what the lock counts: the time away from the app.
    EXPECT_TRUE(driver->visibleTexts().contains(ax::AxTradeintervalSettingPage::helpText()));
    EXPECT_TRUE(ax::AxTradeintervalSettingPage::helpText().contains(QStringLiteral("离开应用")));
    driver->record(QStringLiteral("settings_lock_time"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxSettingPage>() != nullptr; }));

    // 站点选择: the first site lies below the navigation bar.
    ASSERT_TRUE(tapText(QStringLiteral("站点选择")));
    ax::AxServerChoiceView* choice = nullptr;
    ASSERT_TRUE(waitFor([&] {
        choice = dynamic_cast<ax::AxServerChoiceView*>(driver->findByType<ax::AxServerChoiceView>());
        return choice && !choice->isHidden() && !choice->cells().isEmpty();
    }));
    const axp::NavigationBar* bar = root().navigationBar();
    ASSERT_TRUE(bar);
    const qreal barBottom = bar->convertToWindow(axp::Point(0, bar->height())).y();
    axp::View* firstSite = choice->cells().first();
    EXPECT_GE(firstSite->convertToWindow(axp::Point(0, 0)).y(), barBottom);
    driver->record(QStringLiteral("settings_site_choice"));
}

// --- settings that outlive a killed process ---------------------------------------------

namespace {
const char* const kChildRootVar = "AX_TEST_CHILD_DATA_ROOT";
const char* const kChildReady = "AX-CHILD-SETTINGS-SAVED";
} // namespace

// Run only as the child of the test below: sets the lock time, then waits to be killed.
TEST_F(HomeRoad, DISABLED_SetsTheLockTimeAndWaitsToBeKilled)
{
    if (qEnvironmentVariableIsEmpty(kChildRootVar))
        GTEST_SKIP();
    // The data root the parent reads afterwards.
    axp::Sandbox::setup(QString(AX_BUNDLE_BUILD_DIR), qEnvironmentVariable(kChildRootVar));
    axp::UserDefaults::standard().reload();
    ASSERT_NO_FATAL_FAILURE(launchHome());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    ASSERT_TRUE(tapText(QStringLiteral("交易账号锁定时间设置")));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxTradeintervalSettingPage>() != nullptr; }));
    auto* page = presented<ax::AxTradeintervalSettingPage>();
    ASSERT_TRUE(driver->typeText(page->field(), QStringLiteral("300")));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    ASSERT_EQ(driver->alerts().last()->message(), QStringLiteral("修改成功！"));
    driver->settle();
    // The start-up's answers have counted traffic; a little time passes.
    ASSERT_GT(ax::AxNetworkController::getNetWorkTraffic(), 0u);
    waitFor([] { return false; }, 20);
    std::printf("%s\n", kChildReady);
    std::fflush(stdout);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

TEST_F(HomeRoad, ALockTimeAndTheTrafficHistorySurviveAKilledProcess)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildRootVar), root.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=HomeRoad.DISABLED_SetsTheLockTimeAndWaitsToBeKilled"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    while (!out.contains(kChildReady) && child.state() == QProcess::Running && child.waitForReadyRead(120000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains(kChildReady)) << out.toStdString() << child.readAllStandardError().toStdString();
    // No background, no terminate: the process just ends.
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    // The next launch on that data reads the lock time saved and the traffic of the run
    // that was killed.
    axp::Sandbox::setup(QString(AX_BUNDLE_BUILD_DIR), root.path());
    axp::UserDefaults::standard().reload();
    ASSERT_NO_FATAL_FAILURE(launchHome());
    ASSERT_NO_FATAL_FAILURE(openSettings());
    EXPECT_TRUE(showsText(QStringLiteral("300 秒"))) << screen().toStdString();
    const std::uint64_t history =
        ax::AxConfigration::readUserDefaultWithKey(QStringLiteral("traffic_history")).toString().toULongLong();
    EXPECT_GT(history, 0u) << "the killed run's traffic was kept";
    // The traffic row counts it in the history it shows.
    std::optional<std::uint64_t> shown;
    const QString mark = QStringLiteral("历史总流量: ");
    for (const QString& t : driver->visibleTexts())
        if (const qsizetype at = t.indexOf(mark); at >= 0)
            shown = t.mid(at + mark.size()).section(QStringLiteral("KB"), 0, 0).toULongLong();
    ASSERT_TRUE(shown) << screen().toStdString();
    EXPECT_GE(*shown, history);
    driver->record(QStringLiteral("settings_after_a_killed_process"));
}
