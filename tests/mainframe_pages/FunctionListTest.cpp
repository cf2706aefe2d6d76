// The function list: a tap opens the function's page under its component id and
// sends 2003; a host may take the tap or check it first. The left panel moves
// the root's views once per opening.
#include "PagesFixture.h"

#include "MainFrame/AxFuncitonListView.h"
#include "MainFrame/AxLeftPanel.h"
#include "MainFrame/framework/AxTestPage.h"
#include "platform/ui/Window.h"
#include "uidriver/UiDriver.h"

using namespace ax;
using pagestest::PagesFixture;

namespace {

struct Host : AxFuncitonListViewDelegate {
    bool takesTouch = false, checks = false;
    bool respondsTo(AxSel s) const override {
        return (s == AxSel::TouchIn && takesTouch) || (s == AxSel::PremisCheckForward && checks);
    }
    void touchIn(const QString& id) override { touched << id; }
    void premisCheck(const AxFuncObject::Ptr& f, std::function<bool()> forward) override {
        checked << f->title;
        pending = std::move(forward);
    }
    QStringList touched, checked;
    std::function<bool()> pending;
};

struct FunctionListTest : PagesFixture {
    void SetUp() override {
        PagesFixture::SetUp();
        AxComponentFactory::sharedManager().registerComponent("tradeholdingpage", "AxTestPage", "createFillPage:");
        window = std::make_unique<axp::Window>();
        window->makeKeyAndVisible();
        list = new AxFuncitonListView(axp::Rect(0, 20, 320, 300), window.get());
        list->setObjectArray({std::make_shared<AxFuncObject>("持仓查询", "tradeholdingpage", "holding-1"),
                              std::make_shared<AxFuncObject>("我的持仓", "tradeholdingpage", "")});
        list->reloadData();
        driver = std::make_unique<axtest::UiDriver>(window.get());
        driver->settle();
    }
    void TearDown() override {
        window.reset();
        PagesFixture::TearDown();
    }
    // Taps the row's cell (labels take no touches of their own).
    bool tapRow(int row) {
        axp::TableViewCell* cell = list->contentTable()->cellForRowAtIndexPath({0, row});
        return cell && driver->tap(cell);
    }
    std::unique_ptr<axp::Window> window;
    AxFuncitonListView* list = nullptr;
    std::unique_ptr<axtest::UiDriver> driver;
};

} // namespace

TEST_F(FunctionListTest, TapCreatesTheTargetUnderItsComponentIdAndSends2003) {
    ASSERT_NE(driver->find("持仓查询"), nullptr);
    ASSERT_TRUE(tapRow(0));
    ASSERT_EQ(root->messages, QList<quint64>{2003});
    auto* page = qobject_cast<AxTestPage*>(root->targets.value(0).data());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->componentID(), "holding-1");
    EXPECT_EQ(root->children.value("holding-1"), page);
    EXPECT_EQ(page->title(), "持仓查询");
    EXPECT_FALSE(list->contentTable()->indexPathForSelectedRow()) << "the row is never left selected";

    // An empty component id registers the page under its component name.
    ASSERT_TRUE(tapRow(1));
    ASSERT_EQ(root->targets.size(), 2);
    EXPECT_EQ(root->children.value("tradeholdingpage"), root->targets[1].data());
}

TEST_F(FunctionListTest, HostTakesTheTapOrChecksItFirst) {
    Host host;
    host.takesTouch = host.checks = true;
    list->setDelegate(&host);
    ASSERT_TRUE(tapRow(0));
    EXPECT_EQ(host.touched, QStringList{"holding-1"});
    EXPECT_TRUE(host.checked.isEmpty()) << "touchIn: wins over premisCheck:forward:";
    EXPECT_TRUE(root->messages.isEmpty());

    host.takesTouch = false;
    ASSERT_TRUE(tapRow(0));
    EXPECT_EQ(host.checked, QStringList{"持仓查询"});
    EXPECT_TRUE(root->messages.isEmpty()) << "nothing opens before the host forwards";
    ASSERT_TRUE(host.pending);
    EXPECT_TRUE(host.pending());
    EXPECT_EQ(root->messages, QList<quint64>{2003});
    EXPECT_TRUE(root->children.contains("holding-1"));

    // A row beyond the list (it changed under the touch) does nothing.
    list->setObjectArray({});
    EXPECT_FALSE(list->tableViewWillSelectRowAtIndexPath(list->contentTable(), {0, 1}));
    EXPECT_EQ(root->messages.size(), 1);
}

TEST_F(FunctionListTest, LeftPanelOpensOnceAndCloses) {
    auto* page = new axp::View(axp::Rect(0, 20, 320, 548), window.get());
    list->removeFromSuperview();
    AxLeftPanel panel(window.get(), list);
    panel.onExpandLeftView(true, true);
    panel.onExpandLeftView(true, true);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_EQ(page->left(), 260);
    EXPECT_EQ(list->frame(), axp::Rect(0, 20, 260, 548));
    EXPECT_EQ(window->lastTransitionKey(), "expand");
    EXPECT_EQ(window->statusBar()->left(), 0) << "the status strip stays";

    panel.onExpandLeftView(false, false);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_EQ(page->left(), 0);
    panel.onExpandLeftViewAnimated();
    panel.onExpandLeftViewAnimated();
    EXPECT_EQ(window->lastTransitionKey(), "restore");
    panel.restoreViewRemoveLeftPanel(false);
    EXPECT_EQ(page->left(), 0);
    delete list;
}
