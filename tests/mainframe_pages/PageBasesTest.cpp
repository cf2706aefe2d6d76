// Page bases: the title label, the bar item margin, the navigation snapshot, and
// a screenshot of the placeholder page with its centred label.
#include "PagesFixture.h"

#include "MainFrame/AxNavigationBar.h"
#include "MainFrame/framework/AxNavInfoModel.h"
#include "MainFrame/framework/AxNavigationItemMargin.h"
#include "MainFrame/framework/AxTestPage.h"
#include "MainFrame/framework/AxViewPage.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "uidriver/UiDriver.h"

#include <QImage>

using namespace ax;
using pagestest::PagesFixture;

namespace {
using PageBasesTest = PagesFixture;
} // namespace

TEST_F(PageBasesTest, TitleLabelIsHalfTheScreenWide) {
    axp::Screen::main().configure(axp::Size(375, 667));
    AxViewPage page;
    page.setTitle("自选股");
    auto* label = dynamic_cast<axp::Label*>(page.navigationItem()->titleView());
    ASSERT_NE(label, nullptr);
    EXPECT_DOUBLE_EQ(label->width(), 187.5);
    EXPECT_EQ(label->height(), 44);
    EXPECT_EQ(label->textAlignment(), axp::TextAlignment::Center);
    EXPECT_EQ(label->textColor(), QColor(Qt::white));
    EXPECT_EQ(page.title(), "自选股");
    axp::Screen::main().configure(axp::Size(320, 568));

    AxTestPage controllerPage;
    controllerPage.setTitle("温馨提示");
    EXPECT_EQ(controllerPage.title(), "温馨提示");
    EXPECT_EQ(page.pageCacheType(), 0);
    EXPECT_EQ(page.navigationStatus(), 0);
    EXPECT_EQ(page.menuStatus(), 0);
    EXPECT_FALSE(page.defaultBackEvent()) << "the base does not answer";
}

TEST_F(PageBasesTest, BarItemsGetTheMarginSpacerAndTheSnapshotTakesThePageViews) {
    AxViewPage page;
    axp::NavigationItem* item = page.navigationItem();
    setRightBarButtonItem(item, nullptr);
    ASSERT_EQ(item->rightBarButtonItems().size(), 1u);
    EXPECT_TRUE(item->rightBarButtonItems()[0]->isFixedSpace());
    EXPECT_EQ(item->rightBarButtonItems()[0]->width(), -12);

    auto* back = new axp::View(axp::Rect(0, 0, 44, 44));
    setLeftBarButtonItem(item, axp::BarButtonItem::withCustomView(back));
    ASSERT_EQ(item->leftBarButtonItems().size(), 2u);
    EXPECT_TRUE(item->leftBarButtonItems()[0]->isFixedSpace());
    EXPECT_EQ(item->leftBarButtonItems()[1]->customView(), back);

    page.setRepraceLeftView(back);
    page.setTitle("行情");
    const AxNavInfoModel model = AxNavInfoModel::fromPage(&page);
    EXPECT_EQ(model.leftView(), back);
    EXPECT_EQ(model.titleView(), item->titleView());
    EXPECT_EQ(model.rightView(), nullptr);
}

TEST_F(PageBasesTest, ScreenshotOfThePlaceholderShowsItsCentredLabel) {
    axp::Window window;
    window.makeKeyAndVisible();
    auto* bar = new AxNavigationBar(axp::Rect(0, 20, 320, 44), &window);
    EXPECT_EQ(bar->backgroundColor(), QColor("#C8161D")) << "style sheet navbarbg/fc";
    std::unique_ptr<AxTestPage> page(qobject_cast<AxTestPage*>(AxTestPage::createTestPage(QVariant())));
    bar->pushNavigationItem(page->navigationItem());
    axp::View* view = AxViewOfComponent(page.get());
    view->setFrame(axp::Rect(0, 64, 320, 504));
    window.addSubview(view);

    axtest::UiDriver driver(&window);
    driver.settle();
    EXPECT_TRUE(driver.find("当前链接页面正在建设中，敬请期待"));
    const QString path = driver.screenshot("mainframe_placeholder_page");
    const QImage shot(path);
    ASSERT_FALSE(shot.isNull()) << path.toStdString();

    // Dark text pixels of the label band (page y 100-200, window y 164-264).
    const qreal s = shot.width() / 320.0;
    int minX = shot.width(), maxX = -1;
    for (int y = int(164 * s); y < int(264 * s); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0) << "the label draws its text";
    const qreal centre = (minX + maxX) / 2.0 / s;
    EXPECT_NEAR(centre, 160, 4);
    EXPECT_GT((maxX - minX) / s, 200) << "sixteen characters across";
    view->removeFromSuperview();
}

namespace {
// A page with its own display operations, one whose base supplies them, and one that
// adds a different operation to such a base.
class ShowingPage : public AxViewPage {
public:
    void componentDidDisplay() override {}
    void componentDidDisappear() override {}
    void sendRequest() override {}
};
class InheritingPage : public ShowingPage {};
class ResizingPage : public ShowingPage {
public:
    void adjustForContentSize(const axp::Size&) override {}
};
} // namespace

// The root controller calls an optional operation only when the page answers for it,
// so an operation answered for must be one the class really has, and the other way
// round.
TEST_F(PageBasesTest, OverriddenOperationsAreReadOffTheClass) {
    struct Row { AxSel sel; bool plain, showing, inheriting, resizing; };
    const Row rows[] = {
        {AxSel::ComponentWillDisplay, false, false, false, false},
        {AxSel::ComponentDidDisplay, false, true, true, true},
        {AxSel::ComponentWillDisappear, false, false, false, false},
        {AxSel::ComponentDidDisappear, false, true, true, true},
        {AxSel::AdjustForContentSize, false, false, false, true},
        {AxSel::UpdateWithParams, false, false, false, false},
        {AxSel::SendRequest, false, true, true, true},
        {AxSel::StartPageScrollEvent, false, false, false, false},
        {AxSel::TouchIn, false, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.sel));
        EXPECT_EQ(axOverriddenOperation<AxViewPage>(r.sel), r.plain);
        EXPECT_EQ(axOverriddenOperation<ShowingPage>(r.sel), r.showing);
        EXPECT_EQ(axOverriddenOperation<InheritingPage>(r.sel), r.inheriting);
        EXPECT_EQ(axOverriddenOperation<ResizingPage>(r.sel), r.resizing);
    }
    static_assert(axOverriddenOperation<ResizingPage>(AxSel::AdjustForContentSize));
}
