// The company profile (F10) chapters, the attachment page, the edition's product
// information table and the stock information title list, against the peer and shown
// by the root; the newer stock page's information beside them.
#include "CentreFixture.h"

#include "info/centre/AxInfoTitleListView.h"
#include "info/centre/AxInformationDetailPage.h"
#include "info/centre/AxInformationF10Page.h"
#include "info/centre/AxInformationPage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "quote/stock/AxNewCompositePage.h"

using namespace ax;

namespace {

// The product page of the edition that holds the product information table under its two
// segments ("分红分拆" column 101111, "产品公告" column 101110) is not built here; this
// page does for the table what that page does: it shows it, and on a segment change tells
// it the old column disappears and the new one displays.
class ProductPageStandIn : public AxViewPage {
public:
    ProductPageStandIn() : AxViewPage(axp::Rect(axp::Point(0, 0), axp::Screen::main().pageSize()))
    {
        setTitle(QStringLiteral("产品详情"));
        table = new AxInformationTableViewForZORT(axp::Rect(0, 0, width(), height() - 44), this);
        table->setCount(10);
    }
    // The root frames the page: the table fills it.
    void setFrame(const axp::Rect& frame) override
    {
        AxViewPage::setFrame(frame);
        if (table)
            table->setFrame(axp::Rect(0, 0, frame.width(), frame.height()));
    }
    void showSegment(int index, const QString& serviceNo)
    {
        table->viewDidDisappear();
        table->setMenuItem(AxInformationMenuItem::withServiceNO(serviceNo), index);
        table->viewDidDisplay();
    }
    AxInformationTableViewForZORT* table = nullptr;
};

struct Profile : centretest::CentreFixture {
    QVariantMap stock(const char* code = "600000")
    {
        return {{QStringLiteral("AxStockBasicInfo"),
                 QVariant::fromValue(std::make_shared<AxStockBasicInfo>(QStringLiteral("鹏丰银行"), QString::fromLatin1(code), 0x1101))}};
    }
    QString chapterText(AxInformationF10Page* page) const
    {
        auto* detail = page->informationView()->detailView();
        return detail ? detail->contentLabel()->text() : QString();
    }
    ProductPageStandIn* productPage()
    {
        auto* page = new ProductPageStandIn();
        root().addPageToTop(page);
        driver->settle();
        return dynamic_cast<ProductPageStandIn*>(root().presentedPage());
    }
    QStringList shownSerials(AxInformationTableViewForZORT* t) const
    {
        QStringList out;
        for (const AxInformationTitleCellData& d : t->titles())
            out << d.serialNO;
        return out;
    }
};

} // namespace

TEST_F(Profile, F10AsksTheIndexThenTheChosenChapterByPathOffsetAndLength)
{
    EXPECT_EQ(open("informationF10Page"), nullptr) << "no security, no page";
    auto* page = open<AxInformationF10Page>("informationF10Page", stock());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "F10");
    ASSERT_TRUE(waitRequests(104, 501, 1));
    EXPECT_EQ(sent(104, 501).first().value("vc_code"), "600000");
    ASSERT_TRUE(waitRequests(104, 502, 1));
    ASSERT_EQ(page->chapters().size(), 6);
    const axpeer::Request first = sent(104, 502).first();
    EXPECT_EQ(first.value("vc_code"), "600000");
    EXPECT_EQ(first.value("vc_filepath"), page->chapters()[0].indexFilePath);
    EXPECT_EQ(first.value("l_offset"), "0");
    EXPECT_EQ(first.value("l_length"), QString::number(page->chapters()[0].indexLength));
    EXPECT_EQ(page->secondMenu()->height(), 70) << "six chapters take two lines";
    ASSERT_TRUE(pump([&] { return chapterText(page).startsWith(QStringLiteral("公司全称")); }));
    driver->settle();
    driver->record(QStringLiteral("info_f10_page"));

    // Another chapter: its own piece; the chapter shown again: nothing sent.
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("财务数据"))));
    ASSERT_TRUE(waitRequests(104, 502, 2));
    EXPECT_EQ(sent(104, 502).last().value("l_offset"), QString::number(page->chapters()[3].indexOffset));
    EXPECT_EQ(sent(104, 502).last().value("l_length"), QString::number(page->chapters()[3].indexLength));
    ASSERT_TRUE(pump([&] { return chapterText(page).startsWith(QStringLiteral("2026年三季报")); }));
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("财务数据"))));
    pump(nullptr, 50);
    EXPECT_EQ(count(104, 502), 2);
}

// Chapters tapped in quick succession: only the text of the chapter chosen last shows,
// whatever order the answers come in.
TEST_F(Profile, F10ShowsTheChosenChaptersTextWhateverOrderTheAnswersComeIn)
{
    auto* page = open<AxInformationF10Page>("informationF10Page", stock());
    ASSERT_TRUE(pump([&] { return chapterText(page).startsWith(QStringLiteral("公司全称")); }));

    server->holdNext(104, 502);
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("财务数据"))));
    ASSERT_TRUE(waitRequests(104, 502, 2));
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("分红配送"))));
    ASSERT_TRUE(pump([&] { return chapterText(page).startsWith(QStringLiteral("2025年度")); }));
    ASSERT_TRUE(server->releaseHeldRequest(104, 502)); // 财务数据, late
    pump(nullptr, 200);
    EXPECT_TRUE(chapterText(page).startsWith(QStringLiteral("2025年度"))) << chapterText(page).toStdString();
    EXPECT_EQ(page->selectedSecondMenu(), 4);
}

// What leaving the page dropped is asked again when it is shown: the index that had not
// come, and the text of the chapter chosen.
TEST_F(Profile, F10AsksAgainForWhatLeavingDropped)
{
    server->holdNext(104, 501);
    auto* page = open<AxInformationF10Page>("informationF10Page", stock());
    ASSERT_TRUE(waitRequests(104, 501, 1));
    // Another page on top: the profile disappears before its index comes.
    ASSERT_TRUE(open("informationPage"));
    ASSERT_TRUE(server->releaseHeldRequest(104, 501)); // the first page's index, after it left
    pump(nullptr, 200);
    EXPECT_TRUE(page->chapters().isEmpty());
    root().backButtonPressed(nullptr);
    driver->settle();
    ASSERT_EQ(top<AxInformationF10Page>(), page);
    ASSERT_TRUE(pump([&] { return chapterText(page).startsWith(QStringLiteral("公司全称")); }))
        << "index asked " << count(104, 501) << " times";
    EXPECT_EQ(page->chapters().size(), 6);
    EXPECT_EQ(page->secondMenu()->menuItems().size(), 6);

    // A chapter's text dropped the same way.
    server->holdNext(104, 502);
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("股东研究"))));
    const int asked = count(104, 502);
    ASSERT_TRUE(open("informationPage"));
    ASSERT_TRUE(server->releaseHeldRequest(104, 502));
    pump(nullptr, 200);
    root().backButtonPressed(nullptr);
    driver->settle();
    ASSERT_TRUE(pump([&] { return chapterText(page).startsWith(QStringLiteral("截至2026-09-30")); }));
    EXPECT_GT(count(104, 502), asked);
}

TEST_F(Profile, AFewChaptersMakeTheStripOneLine)
{
    for (const char* t : {"公司概况", "股本结构", "分红配送"})
        server->addF10Chapter(QStringLiteral("000001"), {QString::fromUtf8(t), QStringLiteral("/f10/profile.txt"), 0, 10});
    auto* page = open<AxInformationF10Page>("informationF10Page", stock("000001"));
    ASSERT_TRUE(waitRequests(104, 502, 1));
    EXPECT_EQ(page->secondMenu()->height(), 40);
    EXPECT_EQ(page->informationView()->frame().y(), 40);
}

TEST_F(Profile, AttachmentsOpenOnlyWebAddresses)
{
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"https://example.com/a.pdf", true}, {"http://example.com/b.doc", true},
                 {"javascript:alert(1)", false}, {"file:///etc/passwd", false}, {"", false}};
    for (const Case& c : cases) {
        axp::Application::sharedApplication().clearOpenedURLs();
        auto* page = open<AxInfomationAtatchDetailPage>("infomationatatchdetailpage",
                                                        {{QStringLiteral("weburl"), QString::fromLatin1(c.url)}});
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), "附件详情");
        EXPECT_EQ(axp::Application::sharedApplication().openedURLs().size(), c.opens ? 1 : 0) << c.url;
        EXPECT_EQ(driver->alerts().isEmpty(), c.opens) << c.url;
        if (!c.opens) {
            ASSERT_FALSE(driver->alerts().isEmpty());
            EXPECT_EQ(driver->alerts().last()->message(), "附件的格式不正确");
        }
        for (axp::AlertView* a : driver->alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        root().backButtonPressed(nullptr);
        driver->settle();
    }
}

// The edition's product information table on its page: a page of ten titles and a
// probe row, pulled to the next page, each segment's position kept; a tapped title opens
// the edition's detail on top, whose text comes from 730015.
TEST_F(Profile, TheEditionTablePagesItsProductColumnWithAProbeRow)
{
    ProductPageStandIn* page = productPage();
    ASSERT_NE(page, nullptr);
    AxInformationTableViewForZORT* table = page->table;
    page->showSegment(0, QStringLiteral("2001"));
    ASSERT_TRUE(waitRequests(115, 730010, 1));
    EXPECT_EQ(sent(115, 730010).first().value("service_no"), "2001");
    EXPECT_EQ(sent(115, 730010).first().value("start"), "1");
    EXPECT_EQ(sent(115, 730010).first().value("limit"), "11");
    ASSERT_TRUE(pump([&] { return table->titles().size() == 10; }));
    EXPECT_TRUE(table->willScrollToNextPage().value_or(false));
    pull(table, true);
    ASSERT_TRUE(waitRequests(115, 730010, 2));
    EXPECT_EQ(sent(115, 730010).last().value("start"), "11");
    ASSERT_TRUE(pump([&] { return table->beginPosition() == 11 && !table->gettingData(); }));

    // Another segment and back: the position comes back.
    page->showSegment(1, QStringLiteral("2002"));
    ASSERT_TRUE(waitRequests(115, 730010, 3));
    EXPECT_EQ(sent(115, 730010).last().value("start"), "1");
    page->showSegment(0, QStringLiteral("2001"));
    ASSERT_TRUE(waitRequests(115, 730010, 4));
    EXPECT_EQ(sent(115, 730010).last().value("start"), "11");

    // A title opens the edition's detail, whose text comes from 730015.
    ASSERT_TRUE(pump([&] { return !table->titles().isEmpty(); }));
    driver->settle();
    const AxInformationTitleCellData row = table->titles().first();
    ASSERT_TRUE(driver->tap(cellWithText(row.title)));
    auto* detail = top<AxInformationDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->type(), AxInformationDetailPage::ZORT);
    ASSERT_TRUE(waitRequests(115, 730015, 1));
    EXPECT_EQ(sent(115, 730015).last().value("index_no"), row.serialNO);
    ASSERT_TRUE(pump([&] { return !detail->content().isEmpty(); }));
}

// The previous segment's rows go with the change and its late answer is not shown under
// the new one; a failed page turn leaves the position, so the next pull asks it again.
TEST_F(Profile, TheEditionTableShowsOnlyItsOwnSegmentsRowsAndKeepsItsPlaceOnAFailedTurn)
{
    ProductPageStandIn* page = productPage();
    AxInformationTableViewForZORT* table = page->table;
    page->showSegment(0, QStringLiteral("2001"));
    ASSERT_TRUE(pump([&] { return table->titles().size() == 10; }));
    const QStringList first = shownSerials(table);

    server->holdNext(115, 730010);
    page->showSegment(1, QStringLiteral("2002"));
    EXPECT_TRUE(table->titles().isEmpty()) << "the other segment's rows do not stand under this one";
    page->showSegment(0, QStringLiteral("2001"));
    ASSERT_TRUE(pump([&] { return table->titles().size() == 10 && count(115, 730010) == 3; }));
    ASSERT_TRUE(server->releaseHeldRequest(115, 730010)); // 2002's page, late
    pump(nullptr, 200);
    EXPECT_EQ(shownSerials(table), first);

    server->failNext(730010, -102, QStringLiteral("请求超时"));
    pull(table, true);
    ASSERT_TRUE(waitRequests(115, 730010, 4));
    ASSERT_TRUE(pump([&] { return !driver->alerts().isEmpty(); }));
    EXPECT_EQ(shownSerials(table), first);
    EXPECT_EQ(table->beginPosition(), 1);
    driver->pressAlertButton(0);
    pull(table, true);
    ASSERT_TRUE(waitRequests(115, 730010, 5));
    EXPECT_EQ(sent(115, 730010).last().value("start"), "11");
}

TEST_F(Profile, TheStockTitleListOpensTheStockNewsDetail)
{
    auto* host = new ProductPageStandIn();
    auto* list = new AxInfoTitleListView(axp::Rect(0, 0, 320, AxInfoTitleListView::heightFor(2)), host);
    host->table->setHidden(true);
    root().addPageToTop(host);
    EXPECT_EQ(list->title(), "信息地雷");
    list->setObjectArray({{QStringLiteral("鹏丰银行：关于召开股东大会的通知"), QStringLiteral("20261217"), QStringLiteral("801"),
                           QString(), QString()},
                          {QStringLiteral("无编号的资讯"), QStringLiteral("20261216"), QString(), QString(), QString()}});
    list->reloadData();
    driver->settle();
    ASSERT_NE(driver->find(QStringLiteral("信息地雷")), nullptr);
    ASSERT_TRUE(driver->tap(cellWithText(QStringLiteral("鹏丰银行：关于召开股东大会的通知"))));
    auto* detail = top<AxInformationDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->type(), AxInformationDetailPage::Stock);
    EXPECT_EQ(detail->title(), "个股资讯详情");
    EXPECT_EQ(detail->serialNO(), "801");
    EXPECT_EQ(detail->contentTitle(), "鹏丰银行：关于召开股东大会的通知");
    ASSERT_TRUE(waitRequests(104, 208, 1));
    EXPECT_EQ(sent(104, 208).last().value("l_serial_no"), "801");
    ASSERT_TRUE(pump([&] { return detail->content() == QStringLiteral("暂无详情内容"); })) << "no text for that number";

    // A title without serial number still carries its date and title.
    const QVariantMap p = list->objectArray()[1].detailParams();
    EXPECT_FALSE(p.contains(QStringLiteral("serialNO")));
    EXPECT_EQ(p.value(QStringLiteral("contentTitle")), "无编号的资讯");
    EXPECT_EQ(p.value(QStringLiteral("date")), "20261216");
}

// The newer stock page keeps its information on the information server's web pages even
// where the client carries this list and the native profile: its 新闻 tab is the news
// page, and F10 (the more menu's item and the head strip) the web profile.
TEST_F(Profile, TheNewStockPagesNewsTabAndF10StayWebPages)
{
    QList<QPair<QString, QVariantMap>> opened;
    AxNewCompositePage::setPageOpener([&](QObject*, const QString& name, const QVariantMap& params) { opened.append({name, params}); });
    struct Reset {
        ~Reset() { AxNewCompositePage::setPageOpener({}); }
    } reset;
    auto* page = open<AxNewCompositePage>("compositepage",
                                          {{QStringLiteral("basicInfo"), stock().value(QStringLiteral("AxStockBasicInfo"))}});
    ASSERT_NE(page, nullptr);
    driver->settle();
    ASSERT_NE(page->webView(), nullptr) << "the 新闻 tab is a web page";
    EXPECT_TRUE(page->webViewUrlString().contains(QStringLiteral("news_app.html?stock_code=600000.SS")))
        << page->webViewUrlString().toStdString();
    EXPECT_TRUE(page->webViewUrlString().contains(QStringLiteral("scon=news_stock")));
    EXPECT_TRUE(sent(104, 207).isEmpty()) << "no title list under the tab";

    page->moreItemClick(QStringLiteral("F10"));
    page->headInfoViewClick();
    ASSERT_EQ(opened.size(), 2);
    for (const auto& [name, params] : opened) {
        EXPECT_EQ(name, QStringLiteral("webInfoListPage"));
        EXPECT_EQ(params.value(QStringLiteral("pageType")).toString(), QStringLiteral("webF10"));
        EXPECT_TRUE(params.value(QStringLiteral("url")).toString().contains(QStringLiteral("stocks_business_app.html")));
    }
    EXPECT_TRUE(sent(104, 501).isEmpty()) << "the native profile is not asked";
}
