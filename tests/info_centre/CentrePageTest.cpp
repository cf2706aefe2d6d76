// The information centre as a customer reaches it: "informationPage" shown by the root,
// its strip of columns, a column's paged titles, a sub-column, a title's detail page; a
// failed page turn, and answers that come after the customer has moved on.
#include "CentreFixture.h"

#include "info/centre/AxInformationDetailPage.h"
#include "info/centre/AxInformationPage.h"
#include "platform/ui/Label.h"

using namespace ax;

namespace {

struct Centre : centretest::CentreFixture {
    // Waits for the n-th title request of the centre and its answer.
    bool waitCentreTitles(int n)
    {
        const bool ok = pump([&] { return centreTitleAsks().size() >= n; });
        pump(nullptr, 30);
        driver->settle();
        return ok;
    }
    QStringList shownSerials(AxInformationTableView* t) const
    {
        QStringList out;
        for (const AxInformationTitleCellData& d : t->titles())
            out << d.serialNO;
        return out;
    }
};

} // namespace

TEST_F(Centre, TheStripShowsTheColumnsAndAColumnPagesItsTitles)
{
    auto* page = open<AxInformationPage>("informationPage");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitRequests(100, 20018, 1));
    EXPECT_EQ(sent(100, 20018).first().value("vc_service_site"), "HA");
    EXPECT_EQ(page->title(), "资讯中心");

    // Nine three-character columns: two strip pages with two dots, the first red.
    AxInformationSecondMenu* strip = page->secondMenu();
    ASSERT_EQ(strip->menuItems().size(), 9);
    EXPECT_EQ(strip->pageCount(), 2);
    EXPECT_EQ(strip->menuItems()[8]->frame().x(), 0) << "the ninth column opens the second page";
    ASSERT_EQ(strip->pageDots().size(), 2);
    EXPECT_FALSE(strip->pageDots()[0]->isHidden());
    EXPECT_EQ(strip->pageDots()[0]->image().pixels(), axp::Image::named(QStringLiteral("RedPoint")).pixels());
    EXPECT_EQ(strip->pageDots()[1]->image().pixels(), axp::Image::named(QStringLiteral("BluePoint")).pixels());
    EXPECT_EQ(strip->selectedItemIndex(), 0);

    // The first column asks 21 titles from position 0 and shows 20.
    ASSERT_TRUE(waitCentreTitles(1));
    const axpeer::Request first = centreTitleAsks().first();
    EXPECT_EQ(first.value("l_service_no"), "2001");
    EXPECT_EQ(first.value("vc_service_no"), "2001");
    EXPECT_EQ(first.value("vc_position_str"), "0");
    EXPECT_EQ(first.value("l_request_num"), "21");
    AxInformationTableView* table = page->tableView();
    ASSERT_TRUE(pump([&] { return table->titles().size() == 20; }));
    driver->settle();
    EXPECT_TRUE(table->willScrollToNextPage().value_or(false));
    EXPECT_FALSE(table->willScrollToPrePage().value_or(true)) << "the first page offers no previous page";
    driver->record(QStringLiteral("info_centre_page"));

    // A pull past the end asks from position 20; the page replaces the rows.
    pull(table, true);
    ASSERT_TRUE(waitCentreTitles(2));
    EXPECT_EQ(centreTitleAsks().last().value("vc_position_str"), "20");
    ASSERT_TRUE(pump([&] { return table->beginPosition() == 20 && !table->gettingData(); }));
    EXPECT_EQ(table->titles().size(), 20);
    EXPECT_TRUE(table->willScrollToPrePage().value_or(false));

    // Swiping the strip to its second page turns the second dot red.
    driver->swipe(strip->convertToWindow(axp::Point(280, 20)), strip->convertToWindow(axp::Point(40, 20)));
    driver->advance(1000);
    EXPECT_EQ(strip->pageDots()[1]->image().pixels(), axp::Image::named(QStringLiteral("RedPoint")).pixels());
}

TEST_F(Centre, AColumnWithSubColumnsDrillsDownAndATitleOpensItsDetail)
{
    auto* page = open<AxInformationPage>("informationPage");
    ASSERT_TRUE(waitCentreTitles(1));
    AxInformationTableView* table = page->tableView();

    // "市场" has sub-columns in the tree: a menu, no paging.
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("市场"))));
    driver->settle();
    ASSERT_EQ(table->tableType(), AxInformationTableView::MenuMode);
    EXPECT_FALSE(table->multiPages());
    ASSERT_NE(driver->find(QStringLiteral("沪市动态")), nullptr);

    // A sub-column without children: the server is asked, none come, its titles from 0.
    const int menus = count(100, 20018);
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("沪市动态"))));
    ASSERT_TRUE(waitRequests(100, 20018, menus + 1));
    EXPECT_EQ(sent(100, 20018).last().value("vc_service_site"), "HADA");
    ASSERT_TRUE(pump([&] { return table->tableType() == AxInformationTableView::TitleMode && table->titles().size() == 12; }));
    EXPECT_EQ(centreTitleAsks().last().value("l_service_no"), "2041");
    EXPECT_EQ(centreTitleAsks().last().value("vc_position_str"), "0");
    driver->settle();
    driver->record(QStringLiteral("info_title_list"));

    // A title opens "informationDetailPage" on top through the root, which asks 20524
    // and lays the text out.
    const AxInformationTitleCellData row = table->titles().first();
    ASSERT_TRUE(driver->tap(cellWithText(row.title)));
    auto* detail = top<AxInformationDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), "资讯详情");
    EXPECT_EQ(detail->serialNO(), row.serialNO);
    EXPECT_EQ(detail->date(), row.date);
    ASSERT_TRUE(waitRequests(100, 20524, 1));
    EXPECT_EQ(sent(100, 20524).last().value("l_serial_no"), row.serialNO);
    ASSERT_TRUE(pump([&] { return !detail->content().isEmpty(); }));
    driver->settle();
    auto* title = dynamic_cast<axp::Label*>(detail->contentView()->viewWithTag(AxInformationDetailPage::kTagTitle));
    auto* date = dynamic_cast<axp::Label*>(detail->contentView()->viewWithTag(AxInformationDetailPage::kTagDate));
    auto* text = dynamic_cast<axp::Label*>(detail->contentView()->viewWithTag(AxInformationDetailPage::kTagContent));
    ASSERT_TRUE(title && date && text);
    EXPECT_EQ(title->text(), row.title);
    EXPECT_EQ(date->frame().y(), title->frame().bottom() + 3);
    EXPECT_EQ(text->frame().y(), date->frame().y() + 15);
    EXPECT_LE(text->frame().width(), 300);
    EXPECT_TRUE(text->text().contains(QStringLiteral("投资有风险")));
    driver->record(QStringLiteral("info_detail_page"));

    // Back to the list and to the detail again: asked again, the title not duplicated.
    root().backButtonPressed(nullptr);
    driver->settle();
    ASSERT_EQ(top<AxInformationPage>(), page);
    ASSERT_TRUE(driver->tap(cellWithText(row.title)));
    auto* again = top<AxInformationDetailPage>();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(waitRequests(100, 20524, 2));
    ASSERT_TRUE(pump([&] { return !again->content().isEmpty(); }));
    int titles = 0;
    for (axp::View* v : again->contentView()->subviews())
        titles += v->tag() == AxInformationDetailPage::kTagTitle;
    EXPECT_EQ(titles, 1);
}

// A failed page turn ends the pull and says why, and leaves the table where it was: the
// next pull asks the same page again, so no page of titles is skipped.
TEST_F(Centre, AFailedPageTurnLeavesThePositionAndTheNextPullAsksTheSamePage)
{
    auto* page = open<AxInformationPage>("informationPage");
    AxInformationTableView* table = page->tableView();
    ASSERT_TRUE(pump([&] { return table->titles().size() == 20; }));
    const QStringList firstPage = shownSerials(table);
    server->failNext(20526, -102, QStringLiteral("请求超时"));
    pull(table, true);
    ASSERT_TRUE(waitCentreTitles(2));
    EXPECT_EQ(centreTitleAsks().last().value("vc_position_str"), "20");
    ASSERT_TRUE(pump([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_FALSE(table->gettingData()) << "no pull stays spinning";
    EXPECT_EQ(driver->alerts().last()->message(), "请求超时");
    EXPECT_EQ(shownSerials(table), firstPage) << "the rows stay";
    EXPECT_EQ(table->beginPosition(), 0) << "the position stays with the rows shown";
    driver->pressAlertButton(0);

    pull(table, true);
    ASSERT_TRUE(waitCentreTitles(3));
    EXPECT_EQ(centreTitleAsks().last().value("vc_position_str"), "20") << "the page that failed, not the one after it";
    ASSERT_TRUE(pump([&] { return table->beginPosition() == 20 && !table->gettingData(); }));
    EXPECT_NE(shownSerials(table), firstPage);
}

// The customer moves to another column while the previous one's titles are still on
// their way: they come late, after the new column's menu was asked and before its titles.
// The new column shows none of them, and a tap there opens nothing of the other column.
TEST_F(Centre, ALateAnswerOfThePreviousColumnIsNotShownUnderTheNewOne)
{
    auto* page = open<AxInformationPage>("informationPage");
    AxInformationTableView* table = page->tableView();
    ASSERT_TRUE(pump([&] { return table->titles().size() == 20; }));

    holdTitlesOf(QStringLiteral("2002"));
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("公司"))));
    ASSERT_TRUE(pump([&] { return centreTitleAsks().size() == 2; }));
    EXPECT_EQ(centreTitleAsks().last().value("l_service_no"), "2002");
    EXPECT_TRUE(table->titles().isEmpty()) << "the previous column's rows went with the change";

    server->holdNext(100, 20018);
    const int menus = count(100, 20018);
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("行业"))));
    ASSERT_TRUE(pump([&] { return count(100, 20018) == menus + 1; }));
    ASSERT_TRUE(server->releaseHeldRequest(100, 20526)); // 公司's titles, late
    pump(nullptr, 200);
    driver->settle();
    EXPECT_TRUE(table->titles().isEmpty()) << "公司's titles under 行业: " << shownSerials(table).join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(driver->views([](axp::View* v) { return dynamic_cast<AxInformationTitleCell*>(v) != nullptr; }).isEmpty());

    ASSERT_TRUE(server->releaseHeldRequest(100, 20018));
    ASSERT_TRUE(pump([&] { return table->titles().size() == 12; }));
    EXPECT_EQ(centreTitleAsks().last().value("l_service_no"), "2003");
    const AxInformationTitleCellData row = table->titles().first();
    ASSERT_TRUE(driver->tap(cellWithText(row.title)));
    auto* detail = top<AxInformationDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->serialNO(), row.serialNO);
    ASSERT_TRUE(waitRequests(100, 20524, 1));
    EXPECT_EQ(sent(100, 20524).last().value("l_serial_no"), row.serialNO);
}

TEST_F(Centre, TheHomeEntryOfThePackageOpensTheCentre)
{
    // The desktop item "资讯中心" (1-18) names its page through the package's map.
    AxComponentFactory::mapRequirementsWithXml(QStringLiteral("requirementsmap.xml.encode"));
    std::unique_ptr<QObject> page(AxComponentFactory::createAndRegComponentWithID(QStringLiteral("1-18"), QVariant()));
    ASSERT_NE(dynamic_cast<AxInformationPage*>(page.get()), nullptr);
    // With "show_type_info" 1 the centre is the web variant, not this page.
    AxConfigration::writeConfigWithKey(QStringLiteral("show_type_info"), 1);
    std::unique_ptr<QObject> web(AxComponentFactory::createAndRegComponent(QStringLiteral("informationPage"), QVariant()));
    EXPECT_EQ(dynamic_cast<AxInformationPage*>(web.get()), nullptr);
}

TEST(CentreRows, DetailParametersKeepEveryPresentValue)
{
    struct Case {
        AxInformationTitleCellData row;
        QStringList keys;
    } cases[] = {
        {{"标题", "2026/12/17", "501", "http://a/b", "/f/1.txt"}, {"contentTitle", "date", "serialNO", "url", "vcFilePath"}},
        {{"标题", "2026/12/17", "", "http://a/b", ""}, {"contentTitle", "date", "url"}},
        {{"标题", "", "501", "", ""}, {"contentTitle", "serialNO"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AxInformationTitleCell::detailParams(c.row).keys(), c.keys) << c.row.serialNO.toStdString();
    EXPECT_EQ(AxInformationTitleCellData::changeDateFormat("20261217"), "2026/12/17");
    EXPECT_EQ(AxInformationTitleCellData::changeDateFormat("2026"), "2026");
}
