// The company profile (F10) chapters, the attachment page, the edition's product
// information table and the stock information title list, against the peer; the newer
// stock page's information beside them.
#include "CentreFixture.h"

#include "info/centre/AxInfoTitleListView.h"
#include "info/centre/AxInformationDetailPage.h"
#include "info/centre/AxInformationF10Page.h"
#include "info/centre/AxInformationPage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "quote/stock/AxNewCompositePage.h"

using namespace ax;

namespace {
struct Profile : centretest::CentreFixture {
    QVariantMap stock(const char* code = "600000")
    {
        return {{QStringLiteral("AxStockBasicInfo"),
                 QVariant::fromValue(std::make_shared<AxStockBasicInfo>(QStringLiteral("浦发银行"), QString::fromLatin1(code), 0x1101))}};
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
    ASSERT_TRUE(pump([&] { return page->informationView()->detailView() != nullptr; }));
    ui.settle();
    EXPECT_TRUE(page->informationView()->detailView()->contentLabel()->text().startsWith(QStringLiteral("公司全称")));
    ui.screenshot(QStringLiteral("info_f10_page"), page);

    // Another chapter: its own piece; the chapter shown again: nothing sent.
    ASSERT_TRUE(ui.tap(ui.find(QStringLiteral("财务数据"))));
    ASSERT_TRUE(waitRequests(104, 502, 2));
    EXPECT_EQ(sent(104, 502).last().value("l_offset"), QString::number(page->chapters()[3].indexOffset));
    EXPECT_EQ(sent(104, 502).last().value("l_length"), QString::number(page->chapters()[3].indexLength));
    ASSERT_TRUE(pump([&] {
        return page->informationView()->detailView()->contentLabel()->text().startsWith(QStringLiteral("2026年三季报"));
    }));
    ASSERT_TRUE(ui.tap(ui.find(QStringLiteral("财务数据"))));
    page->componentDidDisplay();
    pump(nullptr, 50);
    EXPECT_EQ(count(104, 502), 2);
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
        EXPECT_EQ(ui.alerts().isEmpty(), c.opens) << c.url;
        if (!c.opens) {
            ASSERT_FALSE(ui.alerts().isEmpty());
            EXPECT_EQ(ui.alerts().last()->message(), "附件的格式不正确");
        }
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
    }
}

TEST_F(Profile, TheEditionTablePagesItsProductColumnWithAProbeRow)
{
    AxInformationTableViewForZORT table(axp::Rect(0, 64, 320, 400));
    window.addSubview(&table);
    table.setMenuItem(AxInformationMenuItem::withServiceNO(QStringLiteral("2001")), 0);
    table.setCount(10);
    table.viewDidDisplay();
    ASSERT_TRUE(waitRequests(115, 730010, 1));
    EXPECT_EQ(sent(115, 730010).first().value("service_no"), "2001");
    EXPECT_EQ(sent(115, 730010).first().value("start"), "1");
    EXPECT_EQ(sent(115, 730010).first().value("limit"), "11");
    ASSERT_TRUE(pump([&] { return table.titles().size() == 10; }));
    EXPECT_TRUE(table.willScrollToNextPage().value_or(false));
    table.scrollToNextPage();
    ASSERT_TRUE(waitRequests(115, 730010, 2));
    EXPECT_EQ(sent(115, 730010).last().value("start"), "11");

    // Another segment and back: the position comes back.
    table.viewDidDisappear();
    table.setMenuItem(AxInformationMenuItem::withServiceNO(QStringLiteral("2002")), 1);
    table.viewDidDisplay();
    ASSERT_TRUE(waitRequests(115, 730010, 3));
    EXPECT_EQ(sent(115, 730010).last().value("start"), "1");
    table.viewDidDisappear();
    table.setMenuItem(AxInformationMenuItem::withServiceNO(QStringLiteral("2001")), 0);
    table.viewDidDisplay();
    ASSERT_TRUE(waitRequests(115, 730010, 4));
    EXPECT_EQ(sent(115, 730010).last().value("start"), "11");

    // A title opens the edition's detail, whose text comes from 730015.
    ASSERT_TRUE(pump([&] { return !table.titles().isEmpty(); }));
    ui.settle();
    table.tableViewDidSelectRowAtIndexPath(&table, axp::IndexPath{0, 0});
    auto* detail = top<AxInformationDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->type(), AxInformationDetailPage::ZORT);
    ASSERT_TRUE(waitRequests(115, 730015, 1));
    EXPECT_EQ(sent(115, 730015).last().value("index_no"), table.titles().first().serialNO);
    ASSERT_TRUE(pump([&] { return !detail->content().isEmpty(); }));
    table.removeFromSuperview();
}

TEST_F(Profile, TheStockTitleListOpensTheStockNewsDetail)
{
    AxInfoTitleListView list(axp::Rect(0, 64, 320, AxInfoTitleListView::heightFor(2)));
    window.addSubview(&list);
    EXPECT_EQ(list.title(), "信息地雷");
    list.setObjectArray({{QStringLiteral("浦发银行：关于召开股东大会的通知"), QStringLiteral("20261217"), QStringLiteral("801"),
                          QString(), QString()},
                         {QStringLiteral("无编号的资讯"), QStringLiteral("20261216"), QString(), QString(), QString()}});
    list.reloadData();
    ui.settle();
    ASSERT_NE(ui.find(QStringLiteral("信息地雷")), nullptr);
    axp::View* row = ui.find(QStringLiteral("浦发银行：关于召开股东大会的通知"));
    while (row && !dynamic_cast<axp::TableViewCell*>(row))
        row = row->superview();
    ASSERT_TRUE(ui.tap(row));
    auto* detail = top<AxInformationDetailPage>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->type(), AxInformationDetailPage::Stock);
    EXPECT_EQ(detail->title(), "个股资讯详情");
    EXPECT_EQ(detail->serialNO(), "801");
    EXPECT_EQ(detail->contentTitle(), "浦发银行：关于召开股东大会的通知");
    ASSERT_TRUE(waitRequests(104, 208, 1));
    EXPECT_EQ(sent(104, 208).last().value("l_serial_no"), "801");
    ASSERT_TRUE(pump([&] { return detail->content() == QStringLiteral("暂无详情内容"); })) << "no text for that number";

    // A title without serial number still carries its date and title.
    const QVariantMap p = list.objectArray()[1].detailParams();
    EXPECT_FALSE(p.contains(QStringLiteral("serialNO")));
    EXPECT_EQ(p.value(QStringLiteral("contentTitle")), "无编号的资讯");
    EXPECT_EQ(p.value(QStringLiteral("date")), "20261216");
    list.removeFromSuperview();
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
    ui.settle();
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
