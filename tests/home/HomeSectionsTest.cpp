// The main edition home's list sections against the peer: the customer's messages with
// the new-message badge following the unread count, the stored self stocks with the
// peer's names, and the financial-news pane with its link policy.
#include "HomeFixture.h"

#include "home/AxHomePageForNARV.h"
#include "info/messages/AxNotifyInfoCenter.h"
#include "platform/ui/Label.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/selfstock/AxSelfStockStore.h"
#include "quote/selfstock/AxSelfStockTableView.h"

using namespace ax;

namespace {

using hometest::HomeFixture;
using hometest::ProbePage;

constexpr const char* kPhone = "13800000001";

// Stands in for the web list page: keeps the parameters of every page made.
QList<QVariantMap> listPagesMade;
QObject* makeListPage(const QVariant& params)
{
    listPagesMade.append(params.toMap());
    return ProbePage::create(params);
}
AX_REGISTER_FACTORY(HomeNewsListProbe, "create:", &makeListPage);

struct HomeSections : HomeFixture {
    void SetUp() override
    {
        HomeFixture::SetUp();
        AxComponentFactory::sharedManager().registerComponent(QStringLiteral("webInfoListPage"), QStringLiteral("HomeNewsListProbe"),
                                                              QStringLiteral("create:"));
        AxSelfStockStore::resetForTesting();
        listPagesMade.clear();
    }
    void TearDown() override
    {
        page.reset();
        AxNotifyInfoCenter::resetForTesting();
        AxSelfStockStore::resetForTesting();
        HomeFixture::TearDown();
    }
    void open()
    {
        page.reset(static_cast<AxHomePageForNARV*>(AxHomePageForNARV::createPage(QVariant())));
        ASSERT_TRUE(page);
        AxMessageCenter::setDefaultHandler(&bus);
        window.addSubview(page.get());
        page->componentWillDisplay();
        page->componentDidDisplay();
        ui.settle();
    }
    // The message centre on, the customer bound on the peer with three messages, two unread.
    void bindCustomer()
    {
        AxRequirementsConfig::sharedManager().enableRequireItem(
            {{QStringLiteral("id"), QStringLiteral("1-22")}, {QStringLiteral("name"), QStringLiteral("消息中心")},
             {QStringLiteral("enable"), QStringLiteral("true")}, {QStringLiteral("type"), QStringLiteral("a")}});
        set("support_message_center", QStringLiteral("true"));
        set("user_telephone", QString::fromLatin1(kPhone));
        set("CFBundleIdentifier", QStringLiteral("com.example.client"));
        AxNotifyInfoCenter::resetForTesting();
        AxNotifyInfoCenter::setDetailOpener([this](const AxNotifyMessagePtr& m) { opened.append(m); });
        auto add = [&](const char* id, const char* status) {
            axpeer::InfoServer::Message m;
            m.id = QString::fromLatin1(id);
            m.title = QStringLiteral("标题") + m.id;
            m.content = QStringLiteral("内容") + m.id;
            m.date = QStringLiteral("20251201");
            m.time = QStringLiteral("090000");
            m.status = QString::fromLatin1(status);
            info->addMessage(QString::fromLatin1(kPhone), m);
        };
        add("m1", "3");
        add("m2", "0");
        add("m3", "0");
        auto& centre = AxNotifyInfoCenter::defaultCenter();
        centre.setNeedRegisterDevice(QByteArray::fromHex("a1b2c3d4"));
        ASSERT_TRUE(centre.registerDeviceSent(false));
        ASSERT_TRUE(pump([&] { return get("reg_APNs_Telephone").isValid(); }));
    }
    axp::View* badge() const
    {
        axp::BarButtonItem* right = page->navigationItem()->rightBarButtonItem();
        axp::View* button = right && right->customView() ? right->customView()->viewWithTag(501) : nullptr;
        return button ? button->viewWithTag(4012) : nullptr;
    }
    int rowOf(const QString& title) const
    {
        for (int r = 0; r < page->APNsView()->numberOfRowsInSection(0); ++r) {
            auto* cell = page->APNsView()->cellForRowAtIndexPath({0, r});
            auto* label = cell ? dynamic_cast<axp::Label*>(cell->contentView()->viewWithTag(AxAPNsView::kTitleTag)) : nullptr;
            if (label && label->text() == title) return r;
        }
        return -1;
    }

    std::unique_ptr<AxHomePageForNARV> page;
    QList<AxNotifyMessagePtr> opened;
};

TEST_F(HomeSections, MessageSectionListsThePeersMessagesAndTheBadgeFollowsTheUnreadCount)
{
    bindCustomer();
    set("home_model", QStringLiteral("7,8"));
    open();
    ASSERT_TRUE(page->APNsView());
    EXPECT_EQ(page->APNsView()->homePage(), page.get());
    EXPECT_EQ(page->APNsView()->y(), page->mainMenuScrollView()->y() + page->mainMenuScrollView()->height())
        << "under the menu grid";
    ASSERT_TRUE(pump([&] { return page->APNsView()->model()->rowCount() == 3; }));
    ui.settle();
    EXPECT_EQ(page->APNsView()->model()->unreadRows(), 2);
    ASSERT_TRUE(pump([&] { return page->bNewMsg(); }));
    EXPECT_TRUE(badge()) << "unread messages show the badge";
    ui.record(QStringLiteral("home_messages"), &window);

    // Hidden, the page's list opens nothing.
    page->componentWillDisappear();
    page->APNsView()->tableViewDidSelectRowAtIndexPath(page->APNsView(), {0, rowOf(QStringLiteral("标题m2"))});
    pump(nullptr, 100);
    EXPECT_TRUE(opened.isEmpty());

    // Displayed again: reading one leaves the badge, reading the last removes it.
    page->componentWillDisplay();
    const char* unread[] = {"标题m2", "标题m3"};
    for (int i = 0; i < 2; ++i) {
        const int row = rowOf(QString::fromUtf8(unread[i]));
        ASSERT_GE(row, 0) << i;
        page->APNsView()->tableViewDidSelectRowAtIndexPath(page->APNsView(), {0, row});
        ASSERT_TRUE(pump([&] { return page->APNsView()->model()->unreadRows() == 1 - i; })) << i;
        pump(nullptr, 50);
        EXPECT_EQ(page->bNewMsg(), i == 0) << i;
        EXPECT_EQ(badge() != nullptr, i == 0) << i;
    }
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(HomeSections, MessageSectionNeedsTheMessageCentre)
{
    set("home_model", QStringLiteral("7,8"));
    set("support_message_center", QStringLiteral("false"));
    open();
    EXPECT_FALSE(page->APNsView());
}

TEST_F(HomeSections, SelfStockSectionListsTheStoredStocks)
{
    set("home_model", QStringLiteral("7,6"));
    AxSelfStockStore::setMyStock({AxCodeInfo(QStringLiteral("600000"), 0x1101), AxCodeInfo(QStringLiteral("000001"), 0x1201),
                                  AxCodeInfo(QStringLiteral("600036"), 0x1101), AxCodeInfo(QStringLiteral("510050"), 0x1104),
                                  AxCodeInfo(QStringLiteral("2A01"), 0x1200)});
    open();
    AxSelfStockTableView* list = page->selfStockTableView();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->isHidden());
    EXPECT_FALSE(page->mySelfStockView()->isHidden());
    EXPECT_NE(ui.find(QStringLiteral("自选")), nullptr);
    const qreal top = page->mainMenuScrollView()->y() + page->mainMenuScrollView()->height();
    EXPECT_EQ(page->mySelfStockView()->y(), top);
    EXPECT_EQ(list->y(), top + 26);
    EXPECT_EQ(list->height(), 162) << "54-point rows, three shown, once displayed";
    ASSERT_TRUE(pump([&] { return list->rows().size() >= 3 && list->rows()[0]->newPrice != 0; }));
    ui.settle();
    EXPECT_EQ(list->rows()[0]->name, "鹏丰银行");
    EXPECT_EQ(list->rows()[1]->name, "沛安银行");
    EXPECT_EQ(list->rows()[2]->name, "泽顺银行");
    ui.record(QStringLiteral("home_selfstocks"), &window);

    // Emptied, the section goes when the page is next displayed.
    AxSelfStockStore::setMyStock({});
    page->componentDidDisappear();
    page->componentDidDisplay();
    EXPECT_TRUE(list->isHidden());
    EXPECT_TRUE(page->mySelfStockView()->isHidden());
}

// A self stock deleted on another page (the edit page, the swipe list) while the
// section's quotes asked again are held back: its row goes at once, not with the answer.
TEST_F(HomeSections, ASelfStockDeletedElsewhereLeavesTheSectionBeforeItsQuotesAnswer)
{
    set("home_model", QStringLiteral("7,6"));
    const AxCodeInfo gone(QStringLiteral("600036"), 0x1101);
    AxSelfStockStore::setMyStock({AxCodeInfo(QStringLiteral("600000"), 0x1101), gone, AxCodeInfo(QStringLiteral("000001"), 0x1201)});
    open();
    AxSelfStockTableView* list = page->selfStockTableView();
    ASSERT_TRUE(list);
    ASSERT_TRUE(pump([&] { return list->rows().size() == 3; }));
    axpeer::FunctionFaultSpec held;
    held.mode = axpeer::FunctionFault::Held;
    held.count = 0;
    peer.setFunctionFault(kAxQuoteSubSystemNo, AxQuoteReqType::Field, held);
    const auto asked = [&] { return peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field).size(); };
    const auto before = asked();
    ASSERT_TRUE(AxSelfStockStore::delMyStock(gone)); // saves and announces 4002, as the pages do
    ASSERT_TRUE(pump([&] { return asked() > before; }));
    QStringList rows;
    for (const auto& r : list->rows())
        rows << r->codeInfo.getCode();
    EXPECT_EQ(rows, (QStringList{"600000", "000001"})) << "the deleted stock is a row until the answer";
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    peer.clearFunctionFaults();
    peer.releaseHeld(kAxQuoteSubSystemNo, AxQuoteReqType::Field);
}

TEST_F(HomeSections, NewsPaneLoadsTheConfiguredAddressAndSendsOtherLinksAway)
{
    // Loopback and a refusing port: the pane is made without reaching any network.
    const QString news = QStringLiteral("https://127.0.0.1:%1/news/today.html").arg(axpeer::Peer::refusingPort());
    set("home_model", QStringLiteral("7,12"));
    set("information_source_url", QStringLiteral("home_info_url=https://127.0.0.1:1/info,home_news_tip_url=") + news);
    open();
    axp::WebView* web = page->newsWebView();
    ASSERT_TRUE(web);
    EXPECT_EQ(web->url(), QUrl(news));
    EXPECT_EQ(page->urlString(), QUrl(news));
    EXPECT_FALSE(web->scrollEnabled());
    EXPECT_TRUE(web->scalesPageToFit());
    EXPECT_NE(ui.find(QStringLiteral("财经新闻")), nullptr);

    struct Case {
        const char* url;
        bool loadsInPane;
        bool opensListPage;
    } cases[] = {
        {"about:blank", true, false},
        {"today.html", true, false}, // the news address with a query
        {"https://127.0.0.1:1/other/story.html", false, true},
        {"http://127.0.0.1:1/other/story.html", false, true},
        {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},
    };
    for (const Case& c : cases) {
        QString address = QString::fromLatin1(c.url);
        if (address == QLatin1String("today.html")) address = news + QStringLiteral("?page=2");
        const auto before = listPagesMade.size();
        EXPECT_EQ(web->decideNavigation(QUrl(address), axp::WebViewNavigationType::LinkClicked), c.loadsInPane) << c.url;
        EXPECT_EQ(listPagesMade.size() > before, c.opensListPage) << c.url;
        if (c.opensListPage && !listPagesMade.isEmpty()) {
            EXPECT_EQ(listPagesMade.last().value(QStringLiteral("url")).toString(), address);
            EXPECT_EQ(listPagesMade.last().value(QStringLiteral("pageType")).toString(), "webStock");
        }
    }
}

// Below the fold the pane starts no web engine at launch; it loads its page when the
// customer scrolls it into view.
TEST_F(HomeSections, NewsPaneBelowTheFoldLoadsWhenScrolledIntoView)
{
    const QString news = QStringLiteral("https://127.0.0.1:%1/news/today.html").arg(axpeer::Peer::refusingPort());
    set("information_source_url", QStringLiteral("home_info_url=https://127.0.0.1:1/info,home_news_tip_url=") + news);
    open();
    axp::WebView* web = page->newsWebView();
    ASSERT_TRUE(web);
    axp::ScrollView* scroll = page->pageScrollView();
    ASSERT_GT(web->frame().y(), scroll->height()) << "the pane is below the fold";
    EXPECT_FALSE(web->engineView());
    EXPECT_TRUE(web->url().isEmpty());
    // A short drag that leaves the pane below: still nothing.
    ui.drag(axp::Point(160, 300), axp::Point(160, 250));
    ui.settle();
    ASSERT_GT(scroll->contentOffset().y(), 0);
    EXPECT_FALSE(web->engineView());
    ui.drag(axp::Point(160, 300), axp::Point(160, 80));
    ui.settle();
    EXPECT_EQ(web->url(), QUrl(news));
    EXPECT_TRUE(web->engineView());
}

TEST_F(HomeSections, NewsPaneLoadsNothingWithoutAWebAddress)
{
    set("home_model", QStringLiteral("12"));
    for (const char* setting : {"home_info_url=https://127.0.0.1:1/info", "home_news_tip_url=file:///etc/passwd"}) {
        set("information_source_url", QString::fromLatin1(setting));
        open();
        ASSERT_TRUE(page->newsWebView()) << setting;
        EXPECT_TRUE(page->newsWebView()->url().isEmpty()) << setting;
        EXPECT_FALSE(page->newsWebView()->engineView()) << setting;
    }
}

} // namespace
