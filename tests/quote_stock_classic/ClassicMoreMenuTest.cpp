// The classic page's more-menu: the more button raises the grid of the entries for
// the shown security inside a holder over the page, an entry tapped there reaches
// the page through the root, and the holder fades out on a second tap.
#include "ClassicFixture.h"

#include "MainFrame/menubar/AxMenuBar.h"
#include "MainFrame/menubar/AxMenuItem.h"
#include "config/AxRequirementsConfig.h"

using namespace ax;
using namespace classictest;
using namespace stocktest;

namespace {

// Stands in for the root controller: custom entries go to the shown page.
struct FakeRoot : AxMenuBarHost {
    void menuBarClickedWithMenuID(AxMenuBar*, std::uint64_t id) override { systemIds << id; }
    void dismissMoreMenu() override { ++rootDismissed; }
    AxMenuBarDelegate* presentedMenuReceiver() override { return page; }
    AxMenuBarDelegate* page = nullptr;
    QList<std::uint64_t> systemIds;
    int rootDismissed = 0;
};

struct ClassicMoreMenuTest : ClassicFixture {
    // The root is the menu's host before the page shows; only a tapped entry asks it for the page.
    void open(const AxCodeInfo& c)
    {
        AxMenuBar::setHost(&root);
        ClassicFixture::open(c);
        root.page = page;
    }
    void TearDown() override
    {
        AxMenuBar::setHost(nullptr);
        ClassicFixture::TearDown();
    }
    void settle() { ui.advance(1000); }
    FakeRoot root;
};

bool inside(const axp::View* v, const axp::View* holder)
{
    for (; v; v = v->superview())
        if (v == holder)
            return true;
    return false;
}

// The overview shows some entry titles too ("明细" on its segment): the holder's own.
axp::View* findIn(axp::View* holder, const QString& text)
{
    for (axp::View* v : holder->subviews()) {
        if (v->isHidden())
            continue;
        if (axtest::UiDriver::textOf(v) == text)
            return v;
        if (axp::View* inner = findIn(v, text))
            return inner;
    }
    return nullptr;
}

} // namespace

TEST_F(ClassicMoreMenuTest, MoreButtonRaisesTheEntriesAndAnEntryReachesThePage)
{
    open(kPf);
    ASSERT_TRUE(pump([&] { return !page->staticInfo().basicInfo().name().isEmpty(); }));
    const AxMenuItemList entries = page->moreMenuEntries();
    ASSERT_FALSE(entries.isEmpty()) << "app type " << AxRequirementsConfig::sharedManager().getAppType();
    ASSERT_FALSE(page->menuMore()->isHidden());

    ASSERT_TRUE(ui.tap(page->menuMore()));
    settle();
    axp::Button* holder = page->moreMenuView();
    ASSERT_EQ(holder->superview(), page);
    EXPECT_EQ(holder->frame(), axp::Rect(0, 0, 320, 548 - 49));
    EXPECT_DOUBLE_EQ(holder->alpha(), 1.0);
    // Every entry is a button in the grid, inside the holder and on screen.
    for (const auto& e : entries) {
        axp::View* b = findIn(holder, e->title());
        ASSERT_TRUE(b) << e->title().toStdString();
        EXPECT_TRUE(inside(b, holder)) << e->title().toStdString();
    }
    const AxMoreMenuContentView* grid = page->customMenuBar()->moreContentView();
    ASSERT_TRUE(grid);
    EXPECT_NEAR(grid->frame().y() + grid->frame().height(), holder->height() + 1, 1.0);
    ui.record(QStringLiteral("classic_more_menu"), page);

    // "明细" is offered for a stock and opens the tick pane; the switch closes the menu at once.
    ASSERT_TRUE(ui.tap(findIn(holder, QStringLiteral("明细"))));
    EXPECT_EQ(page->currentPage(), AxCompositePage::kTicks);
    EXPECT_EQ(holder->superview(), nullptr);
    EXPECT_GE(root.rootDismissed, 1);

    // Open and close again: the second tap fades the holder out and takes it away.
    ASSERT_TRUE(ui.tap(page->menuMore()));
    settle();
    ASSERT_EQ(holder->superview(), page);
    ASSERT_TRUE(ui.tap(page->menuMore()));
    EXPECT_EQ(holder->superview(), page); // still fading
    settle();
    EXPECT_EQ(holder->superview(), nullptr);

    // A tap on the holder outside the grid closes it too; leaving the page clears it.
    ASSERT_TRUE(ui.tap(page->menuMore()));
    settle();
    ui.tapAt(page->convertPointToView(axp::Point(160, 40), nullptr));
    settle();
    EXPECT_EQ(holder->superview(), nullptr);
    ASSERT_TRUE(ui.tap(page->menuMore()));
    settle();
    page->componentDidDisappear();
    EXPECT_EQ(holder->superview(), nullptr);
    EXPECT_TRUE(holder->subviews().isEmpty());
}

TEST_F(ClassicMoreMenuTest, EntriesFollowTheKindOfSecurity)
{
    open(kSzIndex);
    ASSERT_TRUE(pump([&] { return !page->staticInfo().basicInfo().name().isEmpty(); }));
    QStringList titles;
    for (const auto& e : page->moreMenuEntries())
        titles << e->title();
    const int app = AxRequirementsConfig::sharedManager().getAppType();
    if (app == 1 || app == 3) {
        // An index has no ticks of its own, no related blocks and no F10.
        for (const char* t : {"明细", "关联板块", "F10", "关联资讯"})
            EXPECT_FALSE(titles.contains(QString::fromUtf8(t))) << t;
        EXPECT_EQ(page->menuMore()->isHidden(), titles.isEmpty());
    }
    EXPECT_FALSE(AxCompositePage::hasDetailView(page->staticInfo().basicInfo()));
}
