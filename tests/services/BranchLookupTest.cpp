// The branch lookup from the main home's marquee button: the cascade with provinces, the
// area sheet, the branches of a city, the card with its call and map buttons and the
// switch that stores the user's branch (read back whole, "," and "=" included), "我的营业部",
// and the map page with its one pin; the records' text form of older versions.
#include "ClubRoadFixture.h"

#include "config/AxConfigration.h"
#include "home/AxHomePageForNARV.h"
#include "info/centre/AxMarqueeView.h"
#include "platform/ui/Application.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Switch.h"
#include "services/AxBranchDetailView.h"
#include "services/AxBranchPage.h"
#include "widgets/pickers/AxPickerViewSheet.h"

using namespace clubtest;

namespace {
struct BranchLookup : ClubRoadFixture {
    ax::AxBranchPage* page() { return presented<ax::AxBranchPage>(); }
    ax::BranchDetailView* card()
    {
        const auto all = driver->views([](axp::View* v) { return dynamic_cast<ax::BranchDetailView*>(v) != nullptr; });
        return all.isEmpty() ? nullptr : dynamic_cast<ax::BranchDetailView*>(all.last());
    }
    ax::AxPickerViewSheet* sheet()
    {
        const auto all = driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; });
        return all.isEmpty() ? nullptr : dynamic_cast<ax::AxPickerViewSheet*>(all.last());
    }
    void passTime(int ms)
    {
        driver->advance(ms);
        driver->settle();
    }
    // From the main home's marquee button to the loaded branch page.
    bool reachBranchPage()
    {
        launch(true, {});
        driver->settle();
        auto* home = presented<ax::AxHomePageForNARV>();
        if (!home || !home->marqueeView() || !home->marqueeView()->button())
            return false;
        if (!driver->tap(home->marqueeView()->button()))
            return false;
        return until([&] { return page() && !page()->lookupView()->cascade()->provs().isEmpty(); });
    }
    axp::TableView* table() { return page()->lookupView()->table(); }
    // A tap on a table row's text (the label itself takes no touch: its cell does).
    bool tapRow(const QString& text)
    {
        driver->settle();
        axp::View* label = driver->find(text);
        if (!label)
            return false;
        driver->tapAt(label->convertToWindow(label->bounds().center()));
        driver->settle();
        return true;
    }
    // Chooses province `p` and city `c` in the area sheet.
    bool chooseArea(int p, int c)
    {
        if (!tapRow(page()->lookupView()->cascade()->getSelectArea()))
            return ADD_FAILURE() << "no area row", false;
        driver->settle();
        auto* picker = sheet() ? dynamic_cast<axp::PickerView*>(sheet()->currentView()) : nullptr;
        if (!picker)
            return ADD_FAILURE() << "no sheet", false;
        if (!driver->spin(picker, 0, p) || (c >= 0 && !driver->spin(picker, 1, c)))
            return ADD_FAILURE() << "no such row", false;
        sheet()->doOK();
        passTime(500);
        return true;
    }
};
} // namespace

TEST_F(BranchLookup, TheMarqueeOpensTheBranchesOfACityWhoseCardStoresMyBranchAndShowsTheMap)
{
    ASSERT_TRUE(reachBranchPage()) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxBranchCascade* cascade = page()->lookupView()->cascade();
    // Provinces whose cities have a region: both; the city without a region is not offered.
    ASSERT_EQ(cascade->provs().size(), 2);
    EXPECT_EQ(cascade->provs()[1].citys.size(), 1);
    EXPECT_EQ(cascade->getSelectArea(), QStringLiteral("上海市 -- 上海"));
    EXPECT_EQ(table()->numberOfSections(), 3) << "the area and the city's two branches";
    EXPECT_NE(driver->find(QStringLiteral("上海世纪大道营业部")), nullptr);
    driver->record(QStringLiteral("branch_search"));

    // Another area: Shenzhen's branch, whose address holds "," and "=".
    ASSERT_TRUE(chooseArea(1, 0));
    EXPECT_EQ(cascade->getSelectArea(), QStringLiteral("广东省 -- 深圳"));
    ASSERT_EQ(table()->numberOfSections(), 2);
    ASSERT_TRUE(tapRow(QStringLiteral("深圳市福田区福华一路1号,大厦3楼(门牌=B3)"))) << "the address row opens the card too";
    ax::BranchDetailView* c = card();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->showMode(), ax::BranchDetailView::PopUp);
    passTime(600);
    driver->record(QStringLiteral("branch_card"));
    // A touch inside the card keeps it; the call button opens the telephone only.
    driver->tapAt(c->cardRect().center() + axp::Point(-60, 40));
    passTime(600);
    ASSERT_EQ(card(), c);
    axp::Application::sharedApplication().clearOpenedURLs();
    ASSERT_TRUE(driver->tap(c->control(ax::BranchDetailView::kCallTag)));
    EXPECT_EQ(axp::Application::sharedApplication().openedURLs(), QStringList{QStringLiteral("tel://0755-82001000")});

    // The switch stores the branch; switched off, only the number goes.
    auto* sw = dynamic_cast<axp::Switch*>(c->control(ax::BranchDetailView::kSwitchTag));
    ASSERT_TRUE(sw && !sw->isOn());
    ASSERT_TRUE(driver->tap(sw));
    EXPECT_EQ(ax::AxMyBranch::departNo(), std::optional<qint64>(7551));
    EXPECT_EQ(ax::AxMyBranch::detail().branchAddr, QStringLiteral("深圳市福田区福华一路1号,大厦3楼(门牌=B3)"));
    ASSERT_TRUE(driver->tap(sw));
    EXPECT_FALSE(ax::AxMyBranch::departNo());
    EXPECT_EQ(ax::AxMyBranch::detail().branchName, QStringLiteral("深圳福华一路营业部"));
    ASSERT_TRUE(driver->tap(sw));
    // A touch on the dark area closes the card.
    driver->tapAt(axp::Point(5, 60));
    passTime(600);
    EXPECT_EQ(card(), nullptr);

    // "我的营业部" shows the stored branch embedded, whole.
    ASSERT_TRUE(tap("我的营业部"));
    passTime(600);
    ax::BranchDetailView* mine = card();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->showMode(), ax::BranchDetailView::Embedded);
    EXPECT_EQ(mine->branchData().branchAddr, QStringLiteral("深圳市福田区福华一路1号,大厦3楼(门牌=B3)"));
    EXPECT_EQ(mine->control(ax::BranchDetailView::kSwitchTag), nullptr);
    driver->record(QStringLiteral("branch_mine"));

    // The map: one pin at the branch's latitude and longitude, its region around it.
    ASSERT_TRUE(driver->tap(mine->control(ax::BranchDetailView::kMapTag)));
    ASSERT_TRUE(until([&] { return presented<ax::BranchMapPage>() != nullptr; }));
    auto* map = presented<ax::BranchMapPage>()->mapView();
    ASSERT_EQ(map->annotations().size(), 1u);
    const axp::Coordinate at = map->annotations()[0]->coordinate();
    EXPECT_DOUBLE_EQ(at.latitude, 22.5405);
    EXPECT_DOUBLE_EQ(at.longitude, 114.0579);
    EXPECT_DOUBLE_EQ(map->region().center.latitude, 22.5405);
    EXPECT_DOUBLE_EQ(map->region().span.latitudeDelta, 0.0034);
    axp::PinAnnotationView* pin = map->viewForAnnotation(map->annotations()[0]);
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(pin->canShowCallout());
    EXPECT_EQ(presented<ax::BranchMapPage>()->title(), QStringLiteral("地图信息"));
    ASSERT_TRUE(driver->tap(pin));
    EXPECT_TRUE(pin->isSelected()) << "a tap on the pin shows its callout";
    driver->record(QStringLiteral("branch_map"));
    // Back on the branch page, the embedded card is shown again.
    root().back();
    driver->settle();
    ASSERT_NE(page(), nullptr);
    EXPECT_NE(card(), nullptr);
}

// "我的营业部" without a stored branch: the alert, and the search segment again.
TEST_F(BranchLookup, MyBranchWithoutAStoredBranchReturnsToTheSearch)
{
    ASSERT_TRUE(reachBranchPage());
    ASSERT_TRUE(tap("我的营业部"));
    driver->settle();
    EXPECT_TRUE(alertSays("您还未选择自己的营业部"));
    EXPECT_EQ(page()->segment()->focusIndex(), 0);
}

// Without any city that has a region number nothing is chosen: the area row reads " -- "
// and the sheet has no data.
TEST_F(BranchLookup, NoCityWithARegionLeavesTheAreaEmpty)
{
    desk->setCitiesForTesting({{4404, 44, QStringLiteral("珠海"), QString()}});
    ASSERT_TRUE(reachBranchPage());
    EXPECT_EQ(page()->lookupView()->cascade()->getSelectArea(), QStringLiteral(" -- "));
    EXPECT_EQ(table()->numberOfSections(), 1);
    // The sheet still offers the provinces, without cities: a province and " -- " after it.
    ASSERT_TRUE(chooseArea(1, -1));
    EXPECT_EQ(page()->lookupView()->cascade()->getSelectArea(), QStringLiteral("广东省 -- "));
    EXPECT_EQ(table()->numberOfSections(), 1);
}

// The user's branch stored by an older version as text is read once and kept as a
// dictionary; the text form cut an address at its ",".
TEST(BranchRecords, AnOldTextFormIsReadOnceAndTheLocationParsed)
{
    ax::BranchData b;
    b.regionNo = QStringLiteral("021");
    b.lDepartNo = 3101;
    b.branchName = QStringLiteral("上海世纪大道营业部");
    b.branchAddr = QStringLiteral("世纪大道100号,A座");
    b.branchLocation = QStringLiteral("31.2354|121.5058");
    const ax::BranchData old = ax::BranchData::initWithBranchDataString(b.getStringWithBranchData());
    EXPECT_EQ(old.lDepartNo, 3101);
    EXPECT_EQ(old.branchName, b.branchName);
    EXPECT_TRUE(old.branchWebSite.isEmpty()) << "(null) reads back empty";
    const ax::BranchData whole = ax::BranchData::fromDictionary(b.toDictionary());
    EXPECT_EQ(whole.branchAddr, b.branchAddr);
    const struct {
        const char* location;
        double lat, lon;
    } locations[] = {{"31.2354|121.5058", 31.2354, 121.5058}, {"31.5", 0, 0}, {"31.5|", 31.5, 0}, {"x|12", 0, 12}, {"", 0, 0}};
    for (const auto& l : locations) {
        ax::BranchData d;
        d.branchLocation = QString::fromLatin1(l.location);
        EXPECT_DOUBLE_EQ(d.latitude(), l.lat) << l.location;
        EXPECT_DOUBLE_EQ(d.longtitude(), l.lon) << l.location;
    }
}

// A branch an older version stored as text: "我的营业部" shows it (its address cut where the old
// form cut it) and the setting is kept as a dictionary from then on.
TEST_F(BranchLookup, AnOldStoredBranchIsShownAndKeptAsADictionary)
{
    ASSERT_TRUE(reachBranchPage());
    ax::BranchData old;
    old.lDepartNo = 3102;
    old.regionNo = QStringLiteral("021");
    old.branchName = QStringLiteral("上海南京西路营业部");
    old.branchAddr = QStringLiteral("上海市静安区南京西路1266号");
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("MyBranch"), QVariant::fromValue<qlonglong>(3102));
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("myBranch_detail"), old.getStringWithBranchData());
    ASSERT_TRUE(tap("我的营业部"));
    passTime(600);
    ax::BranchDetailView* mine = card();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->branchData().branchName, old.branchName);
    EXPECT_EQ(mine->branchData().lDepartNo, 3102);
    EXPECT_EQ(ax::AxConfigration::readConfigWithKey(QStringLiteral("myBranch_detail")).typeId(), QMetaType::QVariantMap);
    EXPECT_EQ(ax::AxMyBranch::detail().branchAddr, old.branchAddr);
}

// A pop-up card lives on the window: when its branch page goes (the root returns home), the
// card goes with it instead of covering the home.
TEST_F(BranchLookup, APopUpCardGoesWithItsPage)
{
    ASSERT_TRUE(reachBranchPage());
    ASSERT_TRUE(tapRow(QStringLiteral("上海世纪大道营业部")));
    ASSERT_NE(card(), nullptr);
    root().home();
    driver->settle();
    ASSERT_TRUE(until([&] { return page() == nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    driver->settle();
    EXPECT_EQ(card(), nullptr);
}
