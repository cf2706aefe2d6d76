// The main edition home against the peer: tiles with the peer's prices, the marquee
// rolling on the clock, the carousel with every advertisement, and the menu dispatch.
#include "HomeFixture.h"

#include "config/AxConfigrationHelpers.h"
#include "home/AxHomePageForNARV.h"
#include "platform/ui/Label.h"
#include "quote/protocol/frame/AxQuoteTypes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ax;

namespace hometest {
AX_REGISTER_FACTORY(ProbePage, "create:", &ProbePage::create);
}

namespace {

using hometest::HomeFixture;
using hometest::ProbePage;

QColor colour(const char* c) { return AxConfigrationHelpers::uiColorFromString(QString::fromLatin1(c)); }

struct HomePage : HomeFixture {
    void SetUp() override
    {
        HomeFixture::SetUp();
        auto& f = AxComponentFactory::sharedManager();
        f.registerComponent(QStringLiteral("probe"), QStringLiteral("ProbePage"), QStringLiteral("create:"));
    }
    void TearDown() override
    {
        page.reset();
        HomeFixture::TearDown();
    }
    void open()
    {
        page.reset(static_cast<AxHomePageForNARV*>(AxHomePageForNARV::createPage(QVariant())));
        ASSERT_TRUE(page);
        // The root controller the page made takes the bus at creation; the recorder
        // stands in for it.
        AxMessageCenter::setDefaultHandler(&bus);
        window.addSubview(page.get());
        page->componentDidDisplay();
        ui.settle();
    }
    AxExponentScrollWidgets* tile(int i) const
    {
        return qobject_cast<AxExponentScrollWidgets*>(page->exponentScorll()->views().value(i).data());
    }
    std::unique_ptr<AxHomePageForNARV> page;
};

TEST_F(HomePage, TilesMarqueeAndCarouselShowThePeersData)
{
    home->setAdvertisementCount(5); // more than three: all are shown
    open();
    ASSERT_TRUE(pump([&] {
        return tile(0) && tile(0)->priceLabel()->text() != QLatin1String("--") && page->marqueeView()->items().size() == 5 &&
               page->adsView() && page->adsView()->getItemCount() == 5;
    }));
    ui.settle();

    // Tiles: the peer's names and prices, red up and green down.
    ASSERT_EQ(page->exponentScorll()->views().size(), 6);
    const auto* sh = quotes->fixture().find(AxCodeInfo(QStringLiteral("1A0001"), 0x1100));
    ASSERT_TRUE(sh);
    EXPECT_EQ(tile(0)->exponentName()->text(), "上证指数");
    EXPECT_EQ(tile(0)->price(), sh->price);
    EXPECT_EQ(tile(0)->preClose(), sh->prevClose);
    EXPECT_TRUE(tile(0)->priceLabel()->text().startsWith(QLatin1String("32")));
    EXPECT_EQ(tile(0)->priceLabel()->textColor(), colour("#C23640"));
    EXPECT_TRUE(tile(0)->changeLabel()->text().startsWith(QLatin1Char('+')));
    EXPECT_EQ(tile(1)->exponentName()->text(), "深证成指");
    EXPECT_EQ(tile(1)->priceLabel()->textColor(), colour("#0b9a00"));
    EXPECT_TRUE(tile(1)->changeLabel()->text().startsWith(QLatin1Char('-'))) << tile(1)->changeLabel()->text().toStdString();
    EXPECT_EQ(page->exponentScorll()->pageControl()->numberOfPages(), 2) << "six tiles at three a screen";
    // Only the three tiles from the left edge were asked for.
    const auto asked = peer.requestsFor(109, 0x040F);
    ASSERT_FALSE(asked.isEmpty());
    EXPECT_EQ(axpeer::QuoteFixture::codesOfAsk(asked.last().body.value_or(QByteArray())).size(), 3u);
    // After the answer the tiles are subscribed to pushes.
    EXPECT_TRUE(page->exponentScorll()->isSubscribed());

    // Marquee: titles of the configured column roll on the clock.
    AxMarqueeView* marquee = page->marqueeView();
    EXPECT_EQ(marquee->focusIndex(), 0);
    EXPECT_NE(ui.find(QStringLiteral("公司公告：本周六凌晨系统维护，暂停行情服务两小时")), nullptr);
    ui.advance(5000);
    EXPECT_EQ(marquee->focusIndex(), 1);
    EXPECT_NE(ui.find(QStringLiteral("新股申购提示：今日可申购新股两只")), nullptr);

    // Carousel: every advertisement, in document order, with its link; it advances
    // while in the window and stops outside it.
    AxAdvertisementWidgets* ads = page->adsView();
    QStringList links;
    for (int i = 0; i < 5; ++i)
        links << QStringLiteral("http://127.0.0.1:%1/ad/%2.html").arg(startup->httpPort()).arg(i);
    EXPECT_EQ(ads->showImageTabUrls(), links);
    EXPECT_EQ(ads->pageControl()->numberOfPages(), 5);
    const int before = ads->index();
    ui.record(QStringLiteral("home_page"), page.get());
    ui.advance(5000);
    EXPECT_EQ(ads->index(), (before + 1) % 5);
    page->removeFromSuperview();
    EXPECT_FALSE(ads->isTimerRunning());
    ui.advance(15000);
    EXPECT_EQ(ads->index(), (before + 1) % 5) << "no change outside the window";

    // Leaving the page stops the strip and the pushes.
    page->componentDidDisappear();
    EXPECT_FALSE(marquee->isRolling());
    EXPECT_FALSE(page->exponentScorll()->isSubscribed());
}

TEST_F(HomePage, UnreachableAdvertisementDocumentLeavesAnEmptyCarousel)
{
    home->setAdvertisementCount(0);
    open();
    pump([&] { return home->httpTargets().size() >= 1; });
    pump(nullptr, 100);
    ASSERT_TRUE(page->adsView());
    EXPECT_EQ(page->adsView()->getItemCount(), 0);
}

TEST_F(HomePage, StoredPicturesAreDownloadedOneByOneAndAllShown)
{
    // Four pictures on the access server (more than three: all are shown).
    QTemporaryDir files;
    QStringList entries{QStringLiteral("0")};
    for (int i = 0; i < 4; ++i) {
        axpeer::HomeServer::advertisementPicture(i).save(files.filePath(QStringLiteral("ad%1.png").arg(i)), "PNG");
        entries << QStringLiteral("a|qurn://ad%1.png|http://link/%1|标题%1").arg(i);
    }
    startup->setFileFolder(files.path());
    set("advertisement", entries.join(QLatin1Char(',')));
    set("is_save", QStringLiteral("NO"));
    open();
    ASSERT_TRUE(pump([&] { return page->adsView() && page->adsView()->getItemCount() == 4; }));
    const auto asked = peer.requestsFor(104, 303);
    ASSERT_EQ(asked.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(asked[i].senderId, 303 + i);
        EXPECT_EQ(asked[i].value(QStringLiteral("vc_file_name")), QStringLiteral("ad%1.png").arg(i));
        EXPECT_FALSE(QFile::exists(sandbox->documents() + QStringLiteral("/ad%1.png").arg(i))) << "not under the server's name";
    }
    EXPECT_EQ(QDir(sandbox->documents() + QStringLiteral("/advertisements")).entryList(QDir::Files).size(), 4);
    EXPECT_EQ(get("is_save").toString(), "YES");

    // The next start shows the stored pictures without asking again.
    page.reset();
    peer.clearRecords();
    open();
    ASSERT_TRUE(page->adsView());
    EXPECT_EQ(page->adsView()->getItemCount(), 4);
    EXPECT_TRUE(peer.requestsFor(104, 303).isEmpty());
}

// The server names the pictures: a name with a folder part chooses no file. The
// pictures are kept in the carousel's own folder under names the client makes, so
// "png/data.plist" leaves the settings file as it was and "png/index.html" plants no
// page in the Documents folder; the next start shows them all the same.
TEST_F(HomePage, APictureNameWithAFolderChoosesNoFile)
{
    set("homepage_probe", QStringLiteral("kept"));
    ASSERT_TRUE(AxConfigration::sharedManager().saveFileDic());
    const QString settingsFile = sandbox->documents() + QStringLiteral("/data.plist");
    ASSERT_TRUE(QFile::exists(settingsFile));

    const char* const names[] = {"png/data.plist", "png/index.html", "jpg/../../escaped.jpg"};
    QStringList entries{QStringLiteral("0")};
    for (int i = 0; i < 3; ++i) {
        QByteArray picture;
        QBuffer buffer(&picture);
        buffer.open(QIODevice::WriteOnly);
        axpeer::HomeServer::advertisementPicture(i).save(&buffer, "PNG");
        startup->serveFileAs(QString::fromLatin1(names[i]), picture);
        entries << QStringLiteral("a|qurn://%1|http://link/%2|标题%2").arg(QString::fromLatin1(names[i])).arg(i);
    }
    set("advertisement", entries.join(QLatin1Char(',')));
    set("is_save", QStringLiteral("NO"));
    open();
    ASSERT_TRUE(pump([&] { return page->adsView() && page->adsView()->getItemCount() == 3; }));
    EXPECT_EQ(peer.requestsFor(104, 303).size(), 3);
    ASSERT_TRUE(AxConfigration::sharedManager().saveFileDic());

    QFile after(settingsFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    const QByteArray now = after.readAll();
    EXPECT_FALSE(now.startsWith("\x89PNG")) << "the settings file is no picture";
    EXPECT_TRUE(now.contains("homepage-probe"));
    EXPECT_FALSE(QFile::exists(sandbox->documents() + QStringLiteral("/index.html")));
    EXPECT_FALSE(QFile::exists(sandbox->documents() + QStringLiteral("/png")));
    EXPECT_FALSE(QFile::exists(sandbox->documents() + QStringLiteral("/escaped.jpg")));
    EXPECT_FALSE(QFile::exists(sandbox->root() + QStringLiteral("/escaped.jpg")));
    EXPECT_EQ(QDir(sandbox->documents() + QStringLiteral("/advertisements")).entryList(QDir::Files).size(), 3);

    // The next start shows the kept pictures without asking.
    page.reset();
    peer.clearRecords();
    open();
    ASSERT_TRUE(page->adsView());
    EXPECT_EQ(page->adsView()->getItemCount(), 3);
    EXPECT_TRUE(peer.requestsFor(104, 303).isEmpty());
}

TEST_F(HomePage, MenuCellOpensItsPageThroughTheDispatch)
{
    AxComponentFactory::sharedManager().registerRequirement(QStringLiteral("1-20"), QStringLiteral("probe"));
    open();
    QStringList titles;
    for (AxMenuItemView* cell : page->menuCells()) titles << cell->menuItem().title;
    EXPECT_TRUE(titles.contains(QStringLiteral("消息中心"))) << "the package's edition offers the message centre";
    EXPECT_TRUE(titles.contains(QStringLiteral("系统设置")));
    page.reset();
    set("support_message_center", QStringLiteral("false"));
    open();
    titles.clear();
    for (AxMenuItemView* cell : page->menuCells()) titles << cell->menuItem().title;
    EXPECT_FALSE(titles.contains(QStringLiteral("消息中心"))) << "hidden without the message centre";

    AxMenuItemView* settings = nullptr;
    for (AxMenuItemView* cell : page->menuCells())
        if (cell->menuItem().itemId == QLatin1String("1-20")) settings = cell;
    ASSERT_TRUE(settings);
    ASSERT_TRUE(ui.tap(settings->button()));
    ASSERT_EQ(bus.numbers, QList<int>{2003});
    auto* opened = qobject_cast<ProbePage*>(bus.targets.value(0));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->params.value(QStringLiteral("pagetitle")).toString(), "1-20");

    // An id that the registry cannot map opens nothing and sends nothing.
    bus.numbers.clear();
    page->touchInName(QStringLiteral("9-99"), QStringLiteral("无"));
    EXPECT_TRUE(bus.numbers.isEmpty());
}

// A tile opens the stock page with the strip's list at its own position.
TEST_F(HomePage, IndexTilesOpenTheStockPage)
{
    AxComponentFactory::sharedManager().registerComponent(QStringLiteral("compositepage"), QStringLiteral("ProbePage"),
                                                          QStringLiteral("create:"));
    set("home_indexs", QStringLiteral("20736-DJI,4352-1A0001,4608-2A01"));
    open();
    ASSERT_TRUE(pump([&] { return tile(0) && tile(0)->turnover()->text() != QLatin1String("--"); }));
    bus.numbers.clear();
    bus.targets.clear();
    ASSERT_TRUE(ui.tap(tile(1)));
    ASSERT_EQ(bus.numbers, QList<int>{2003});
    auto* opened = qobject_cast<ProbePage*>(bus.targets.value(0));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->params.value(QStringLiteral("codeIndex")).toString(), "1");
    const QVariantList list = opened->params.value(QStringLiteral("codeList")).toList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[1].toMap().value(QStringLiteral("code")).toString(), "1A0001");
}

TEST_F(HomePage, SectionsFollowTheHomeModel)
{
    set("home_model", QStringLiteral("7,5"));
    set("support_message_center", QStringLiteral("false"));
    open();
    EXPECT_FALSE(page->adsView());
    EXPECT_FALSE(page->exponentScorll());
    ASSERT_TRUE(page->marqueeView());
    EXPECT_EQ(page->pageScrollView()->height(), page->height() - 49 - 44 - 27);
    // Seven enabled items of the package's desktop (the message centre left out):
    // one full row and one partial row.
    EXPECT_EQ(page->menuCells().size(), 7);
    EXPECT_EQ(page->mainMenuScrollView()->height(), 170);
}

} // namespace

// Turnover reads one way from the field answer and from the pushes: a mainland index's
// pushed record and the field answer of the same moment give the same text. A world
// index (0x5100) has no subscription text and its pushed record (the futures record of
// its market) carries no turnover; one a server sends anyway moves the price and leaves
// the field answer's turnover standing, never "--".
TEST_F(HomePage, TurnoverReadsAlikeFromThePushesAndTheFieldAnswer)
{
    const AxCodeInfo dji(QStringLiteral("DJI"), 0x5100);
    set("home_indexs", QStringLiteral("20736-DJI,4352-1A0001,4608-2A01"));
    open();
    ASSERT_TRUE(pump([&] { return tile(1) && tile(0)->turnover()->text() != QLatin1String("--"); }));
    ASSERT_EQ(tile(0)->code(), dji.getCode());
    ASSERT_EQ(tile(1)->code(), QStringLiteral("1A0001"));
    const QString worldFromField = tile(0)->turnover()->text(), shFromField = tile(1)->turnover()->text();
    const std::int64_t worldPrice = tile(0)->price();
    clock.clock.advance(3100);
    ASSERT_TRUE(pump([&] { return !quotes->realtimeCodes().empty(); }));
    for (int i = 0; i < 3; ++i)
        quotes->step();
    axpeer::Answer a;
    a.rawBody = quotes->fixture().realtimePush({dji});
    peer.push(kAxQuoteSubSystemNo, AxQuotePushFunction::RealTime, a);
    ASSERT_TRUE(pump([&] { return tile(0)->price() != worldPrice && tile(1)->turnover()->text() != shFromField; }));
    pump(nullptr, 100);
    EXPECT_EQ(tile(0)->turnover()->text(), worldFromField);
    const QString shFromPush = tile(1)->turnover()->text();

    const int asked = peer.requestsFor(109, 0x040F).size();
    page->componentDidDisappear();
    page->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return peer.requestsFor(109, 0x040F).size() > asked; }));
    ASSERT_TRUE(pump([&] { return tile(0)->turnover()->text() != worldFromField; }));
    EXPECT_EQ(tile(1)->turnover()->text(), shFromPush);
    EXPECT_NE(tile(0)->turnover()->text(), QStringLiteral("--"));
}
