// The information centre as a customer reaches it: "informationPage" by name, its
// strip of columns, a column's paged titles, a sub-column, a title's detail page, and a
// failed page turn.
#include "CentreFixture.h"

#include "info/centre/AxInformationDetailPage.h"
#include "info/centre/AxInformationPage.h"
#include "platform/ui/Label.h"

using namespace ax;

namespace {

struct Centre : centretest::CentreFixture {
    // Pulls the table 70 points past its end and lets go.
    void pullUp(AxInformationTableView* t)
    {
        t->setContentOffset(axp::Point(0, std::max<qreal>(0, t->contentSize().height() - t->height())));
        const axp::Point base = t->superview()->convertPointToView(axp::Point(160, t->frame().bottom() - 40), nullptr);
        ui.drag(base, axp::Point(base.x(), base.y() - 70));
    }
    axp::View* cellWithText(const QString& text)
    {
        axp::View* v = ui.find(text);
        while (v && !dynamic_cast<axp::TableViewCell*>(v) && !dynamic_cast<axp::Button*>(v))
            v = v->superview();
        return v;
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
    ASSERT_TRUE(waitRequests(100, 20526, 1));
    const axpeer::Request first = sent(100, 20526).first();
    EXPECT_EQ(first.value("l_service_no"), "2001");
    EXPECT_EQ(first.value("vc_service_no"), "2001");
    EXPECT_EQ(first.value("vc_position_str"), "0");
    EXPECT_EQ(first.value("l_request_num"), "21");
    AxInformationTableView* table = page->tableView();
    ASSERT_TRUE(pump([&] { return table->titles().size() == 20; }));
    ui.settle();
    EXPECT_TRUE(table->willScrollToNextPage().value_or(false));
    EXPECT_FALSE(table->willScrollToPrePage().value_or(true)) << "the first page offers no previous page";
    ui.screenshot(QStringLiteral("info_centre_page"), page);

    // A pull past the end asks from position 20; the page replaces the rows.
    pullUp(table);
    ASSERT_TRUE(waitRequests(100, 20526, 2));
    EXPECT_EQ(sent(100, 20526).last().value("vc_position_str"), "20");
    ASSERT_TRUE(pump([&] { return table->beginPosition() == 20 && !table->gettingData(); }));
    EXPECT_EQ(table->titles().size(), 20);
    EXPECT_TRUE(table->willScrollToPrePage().value_or(false));

    // Swiping the strip to its second page turns the second dot red.
    ui.swipe(strip->superview()->convertPointToView(axp::Point(280, 20), nullptr), strip->superview()->convertPointToView(axp::Point(40, 20), nullptr));
    ui.advance(1000);
    EXPECT_EQ(strip->pageDots()[1]->image().pixels(), axp::Image::named(QStringLiteral("RedPoint")).pixels());
}

TEST_F(Centre, AColumnWithSubColumnsDrillsDownAndATitleOpensItsDetail)
{
    auto* page = open<AxInformationPage>("informationPage");
    ASSERT_TRUE(waitRequests(100, 20526, 1));
    AxInformationTableView* table = page->tableView();

    // "市场" has sub-columns in the tree: a menu, no paging.
    ASSERT_TRUE(ui.tap(cellWithText(QStringLiteral("市场"))));
    ui.settle();
    ASSERT_EQ(table->tableType(), AxInformationTableView::MenuMode);
    EXPECT_FALSE(table->multiPages());
    ASSERT_NE(ui.find(QStringLiteral("沪市动态")), nullptr);

    // A sub-column without children: the server is asked, none come, its titles from 0.
    const int menus = count(100, 20018);
    ASSERT_TRUE(ui.tap(cellWithText(QStringLiteral("沪市动态"))));
    ASSERT_TRUE(waitRequests(100, 20018, menus + 1));
    EXPECT_EQ(sent(100, 20018).last().value("vc_service_site"), "HADA");
    ASSERT_TRUE(pump([&] { return table->tableType() == AxInformationTableView::TitleMode && table->titles().size() == 12; }));
    EXPECT_EQ(sent(100, 20526).last().value("l_service_no"), "2041");
    EXPECT_EQ(sent(100, 20526).last().value("vc_position_str"), "0");
    ui.settle();
    ui.screenshot(QStringLiteral("info_title_list"), page);

    // A title opens "informationDetailPage", which asks 20524 and lays the text out.
    const AxInformationTitleCellData row = table->titles().first();
    ASSERT_TRUE(ui.tap(cellWithText(row.title)));
    auto* detail = top<AxInformationDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), "资讯详情");
    EXPECT_EQ(detail->serialNO(), row.serialNO);
    EXPECT_EQ(detail->date(), row.date);
    ASSERT_TRUE(waitRequests(100, 20524, 1));
    EXPECT_EQ(sent(100, 20524).last().value("l_serial_no"), row.serialNO);
    ASSERT_TRUE(pump([&] { return !detail->content().isEmpty(); }));
    ui.settle();
    auto* title = dynamic_cast<axp::Label*>(detail->contentView()->viewWithTag(AxInformationDetailPage::kTagTitle));
    auto* date = dynamic_cast<axp::Label*>(detail->contentView()->viewWithTag(AxInformationDetailPage::kTagDate));
    auto* text = dynamic_cast<axp::Label*>(detail->contentView()->viewWithTag(AxInformationDetailPage::kTagContent));
    ASSERT_TRUE(title && date && text);
    EXPECT_EQ(title->text(), row.title);
    EXPECT_EQ(date->frame().y(), title->frame().bottom() + 3);
    EXPECT_EQ(text->frame().y(), date->frame().y() + 15);
    EXPECT_LE(text->frame().width(), 300);
    EXPECT_TRUE(text->text().contains(QStringLiteral("投资有风险")));
    ui.screenshot(QStringLiteral("info_detail_page"), detail);

    // Shown again: asked again, the title not duplicated.
    detail->componentDidDisplay();
    ASSERT_TRUE(waitRequests(100, 20524, 2));
    int titles = 0;
    for (axp::View* v : detail->contentView()->subviews())
        titles += v->tag() == AxInformationDetailPage::kTagTitle;
    EXPECT_EQ(titles, 1);
}

TEST_F(Centre, AFailedPageTurnEndsTheLoadingAndSaysWhy)
{
    auto* page = open<AxInformationPage>("informationPage");
    AxInformationTableView* table = page->tableView();
    ASSERT_TRUE(pump([&] { return table->titles().size() == 20; }));
    ui.settle();
    server->failNext(20526, -102, QStringLiteral("请求超时"));
    const axp::Point end = table->superview()->convertPointToView(axp::Point(160, table->frame().bottom() - 40), nullptr);
    table->setContentOffset(axp::Point(0, std::max<qreal>(0, table->contentSize().height() - table->height())));
    ui.drag(end, axp::Point(end.x(), end.y() - 70));
    ASSERT_TRUE(waitRequests(100, 20526, 2));
    ASSERT_TRUE(pump([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_FALSE(table->gettingData()) << "no pull stays spinning";
    EXPECT_EQ(ui.alerts().last()->message(), "请求超时");
    EXPECT_EQ(table->titles().size(), 20) << "the rows stay";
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
