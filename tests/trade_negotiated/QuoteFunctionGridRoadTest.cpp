// The quote-function grid page ("thirdMarketSubPage") as the component factory makes it and the
// root shows it: the functions of the setting "quote_function" four to a row on the market stack,
// a search button as the bar's only control, and a tapped function's page opened.
#include "support/RoadFixture.h"

#include "MainFrame/menubar/AxMenuBar.h"
#include "hybrid/pages/HybridViewCtl.h"
#include "platform/ui/NavigationBar.h"
#include "quote/market/AxMarketIndexPage.h"
#include "trade/negotiated/AxThirdMarketSubPag.h"

namespace {

using ax::AxThirdMarketSubPag;

class QuoteFunctionGrid : public axtest::RoadFixture {
public:
    // The grid page made by its component name and shown by the root.
    AxThirdMarketSubPag* openGrid(const QString& functions)
    {
        launch({QStringLiteral("quote_function=") + functions});
        if (!waitFor([&] { return presentedClass().startsWith(QLatin1String("ax::AxHomePage")); }))
            return nullptr;
        QObject* made = ax::AxComponentFactory::createAndRegComponent(QStringLiteral("thirdMarketSubPage"), QVariant());
        auto* page = dynamic_cast<AxThirdMarketSubPag*>(made);
        if (!page)
            return nullptr;
        root().addPageToTop(page);
        return waitFor([&] { return presented<AxThirdMarketSubPag>() == page; }) ? page : nullptr;
    }
    axp::View* cell(AxThirdMarketSubPag* page, const char* id) const
    {
        return page->subviewMore()->findChild<axp::View*>(QString::fromLatin1(id));
    }
};

TEST_F(QuoteFunctionGrid, ShowsTheSettingsFunctionsFourToARowOnTheMarketStackUnderASearchButton)
{
    // Blanks trimmed; an entry without a name or without ":" is no function.
    AxThirdMarketSubPag* page =
        openGrid(QStringLiteral(" 1-8 : 指数行情 ,1-9:综合排名,1-24:每日操盘,1-25:,junk,1-93:数据中心,1-3:最近浏览,,"));
    ASSERT_NE(page, nullptr);
    const auto& items = page->subviewMore()->items();
    QStringList ids;
    for (const auto& item : items)
        ids << item.itemId;
    EXPECT_EQ(ids, (QStringList{"1-8", "1-9", "1-24", "1-93", "1-3"}));
    EXPECT_EQ(page->subviewMore()->row(), 2);
    for (const char* name : {"指数行情", "综合排名", "每日操盘", "数据中心", "最近浏览"})
        EXPECT_TRUE(showsText(QString::fromUtf8(name))) << name;
    // Four columns: the fifth function opens the second row under the first.
    axp::View* first = cell(page, "1-8");
    axp::View* fourth = cell(page, "1-93");
    axp::View* fifth = cell(page, "1-3");
    ASSERT_TRUE(first && fourth && fifth);
    EXPECT_EQ(fifth->frame().x(), first->frame().x());
    EXPECT_GT(fifth->frame().y(), first->frame().y());
    EXPECT_EQ(fourth->frame().y(), first->frame().y());
    EXPECT_NEAR(fourth->frame().right(), page->width(), 1);

    // The market stack, with the bottom menu; the grid fills the page under the bar.
    const ax::AxPageStack* market = root().stackForMenuID(23);
    ASSERT_TRUE(market);
    EXPECT_FALSE(market->isEmpty());
    EXPECT_EQ(market->last().get(), page);
    EXPECT_TRUE(root().menuBar()->window() && !root().menuBar()->isHidden());
    EXPECT_EQ(page->subviewMore()->frame().size(), page->bounds().size());
    EXPECT_EQ(page->subviewMore()->backgroundColor(), QColor(Qt::white));
    EXPECT_LE(page->frame().bottom(), root().menuBar()->frame().y());

    // The bar holds the search button and nothing on the left.
    axp::NavigationItem* item = page->navigationItem();
    ASSERT_TRUE(item->rightBarButtonItem());
    EXPECT_EQ(item->rightBarButtonItem()->customView(), page->searchButton());
    EXPECT_EQ(page->searchButton()->frame().size(), axp::Size(49, 31));
    EXPECT_EQ(item->leftBarButtonItem(), nullptr);
    driver->record(QStringLiteral("quote_function_grid"));

    ASSERT_TRUE(driver->tap(page->searchButton()));
    EXPECT_TRUE(waitFor([&] { return root().searchView() && root().searchView()->window(); }));
}

// "1-24", "1-25" and "1-93" push their web page by name; any other id opens the page the
// registry maps it to.
TEST_F(QuoteFunctionGrid, ATappedFunctionOpensItsPage)
{
    AxThirdMarketSubPag* page = openGrid(QStringLiteral("1-8:指数行情,1-24:每日操盘"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(tapText(QStringLiteral("指数行情")));
    ASSERT_TRUE(waitFor([&] { return presented<ax::AxMarketIndexPage>() != nullptr; })) << presentedClass().toStdString();

    root().addPageToTop(page);
    ASSERT_TRUE(waitFor([&] { return presented<AxThirdMarketSubPag>() == page; })) << presentedClass().toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("每日操盘")));
    ASSERT_TRUE(waitFor([&] { return presented<ax::HybridViewCtl>() != nullptr; })) << presentedClass().toStdString();
    EXPECT_EQ(root().componentsDic().value(QStringLiteral("hybridCaoPan")), root().presentedPage());
}

} // namespace
