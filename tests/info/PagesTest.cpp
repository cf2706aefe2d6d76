// The message centre, message detail and push settings pages on a phone window,
// driven by taps against the peer; screenshots under $AX_TEST_ARTIFACTS.
#include "support/InfoFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "info/messages/AxAPNsSettingPage.h"
#include "info/messages/AxInformationDetailPageEx.h"
#include "info/messages/AxMessageDetailPage.h"
#include "info/messages/AxNotifyInfoCenterPage.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/Text.h"
#include "platform/ui/Window.h"
#include "uidriver/UiDriver.h"

using namespace ax;

namespace {

struct PagesFixture : infotest::InfoFixture {
    void SetUp() override
    {
        InfoFixture::SetUp();
        // The root controller shows the pages: the centre put on top as a menu does, the
        // detail a tapped message opens through the bus.
        ax::AxNotifyInfoCenter::setDetailOpener({});
        AxViewController& root = AxViewController::sharedManager();
        root.view()->setFrame(axp::Rect(0, 0, 320, 568));
        window.addSubview(root.view());
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        settings.reset();
        AxViewController::resetForTesting();
        InfoFixture::TearDown();
    }
    template <class P>
    std::unique_ptr<P> show(QObject* made)
    {
        std::unique_ptr<P> p(static_cast<P*>(made));
        window.addSubview(p.get());
        ui.settle();
        return p;
    }
    static AxViewController& root() { return AxViewController::sharedManager(); }
    template <class P>
    P* presented() { return dynamic_cast<P*>(root().presentedPage()); }

    axp::Window window;
    axtest::UiDriver ui{&window};
    std::unique_ptr<AxAPNsSettingPage> settings;
};

} // namespace

TEST_F(PagesFixture, MessageCentreListsOpensStepsAndResizes)
{
    seedMessages();
    bind();
    root().addPageToTop(AxNotifyInfoCenterPage::createPage(QVariant()));
    auto* centrePage = presented<AxNotifyInfoCenterPage>();
    ASSERT_NE(centrePage, nullptr);
    EXPECT_EQ(centrePage->title(), "消息中心");
    ASSERT_TRUE(pump([&] { return ui.find(QStringLiteral("标题m1")) != nullptr; }));
    ui.settle();
    auto rowTitle = [&](int section) {
        auto* cell = dynamic_cast<AxNotifyListCell*>(centrePage->table()->cellForRowAtIndexPath({section, 0}));
        return cell ? axtest::UiDriver::textOf(cell->titleLabel()) : QString();
    };
    EXPECT_EQ(rowTitle(0), "标题m4") << "unread first";
    EXPECT_EQ(rowTitle(4), "标题m1");
    EXPECT_NE(ui.find(QStringLiteral("2025/12/04")), nullptr) << "the day heads its section";
    ui.record(QStringLiteral("info_message_centre"), centrePage);

    // Only unread ones (the title view's button lives in the navigation bar).
    // The package draws the button's two states as pictures.
    EXPECT_EQ(centrePage->titleButton()->currentImage().pixels(), axp::Image::named(QStringLiteral("home_title_xinxi")).pixels());
    centrePage->onChangeShowNew();
    ASSERT_TRUE(pump([&] { return ui.find(QStringLiteral("标题m1")) == nullptr; }));
    EXPECT_NE(ui.find(QStringLiteral("标题m2")), nullptr);
    EXPECT_EQ(centrePage->titleButton()->currentImage().pixels(), axp::Image::named(QStringLiteral("home_title_quanbuxinxi")).pixels());

    // Rows take the tap, not their labels; the message opens on top through the root.
    axp::View* row = ui.find(QStringLiteral("标题m4"));
    while (row && !dynamic_cast<axp::TableViewCell*>(row))
        row = row->superview();
    ASSERT_TRUE(ui.tap(row));
    ASSERT_TRUE(pump([&] { return presented<AxMessageDetailPage>() != nullptr; }));
    auto* detail = presented<AxMessageDetailPage>();
    ui.settle();
    ASSERT_TRUE(pump([&] { return axtest::UiDriver::textOf(detail->contentLabel()) == QStringLiteral("内容m4"); }));
    EXPECT_NE(ui.find(QStringLiteral("发布时间:2025/12/04 12:00:00")), nullptr);
    ASSERT_TRUE(pump([&] { return server->unreadCount(kPhone) == 1; }));
    ui.record(QStringLiteral("info_message_detail"), detail);

    const qreal before = axp::Font::pointSize(detail->contentLabel()->font());
    ASSERT_TRUE(ui.tap(ui.findByTag(AxMessageDetailPage::kTagPlus)));
    EXPECT_EQ(axp::Font::pointSize(detail->contentLabel()->font()), before + 2);

    ASSERT_TRUE(ui.tap(QStringLiteral("下一条")));
    ASSERT_TRUE(pump([&] { return detail->model().notifyMsg()->msg_id == "m2"; }));
    ui.settle();
    EXPECT_EQ(axtest::UiDriver::textOf(detail->contentLabel()), "内容m2");
    EXPECT_FALSE(static_cast<axp::Button*>(ui.findByTag(AxMessageDetailPage::kTagNext))->isEnabled())
        << "m2 ends the unread page";
}

TEST_F(PagesFixture, PushSettingsSwitchBindsAndUnbinds)
{
    centre().setNeedRegisterDevice(QByteArray::fromHex("a1b2c3d4"));
    settings = show<AxAPNsSettingPage>(AxAPNsSettingPage::createPage(QVariant()));
    ASSERT_NE(settings->switchControl(), nullptr);
    EXPECT_FALSE(settings->switchControl()->isSelected());
    EXPECT_NE(ui.find(QStringLiteral("订阅推送消息")), nullptr);
    ASSERT_TRUE(ui.tap(settings->switchControl()));
    ASSERT_TRUE(pump([&] { return server->boundToken(kPhone).has_value(); }));
    EXPECT_TRUE(settings->switchControl()->isSelected());
    ui.settle();
    ui.record(QStringLiteral("info_push_settings"), settings.get());
    ASSERT_TRUE(ui.tap(settings->switchControl()));
    ASSERT_TRUE(pump([&] { return !server->boundToken(kPhone).has_value(); }));
    EXPECT_FALSE(settings->switchControl()->isSelected());
}

TEST_F(PagesFixture, TheShellReachesTheCentreAndItsPageByName)
{
    EXPECT_EQ(AxNotifyCenterHooks::installed(), &centre());
    AxComponentFactory::sharedManager().resetForTesting();
    AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    std::unique_ptr<QObject> page(
        AxComponentFactory::sharedManager().createComponent(QStringLiteral("notifyInfoCenterPage"), QVariant()));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(AxNotifyCenterHooks::installed()->isNotifyInfoCenterPage(page.get()));
    EXPECT_FALSE(AxNotifyCenterHooks::installed()->isNotifyInfoCenterPage(&window));
    AxComponentFactory::sharedManager().resetForTesting();
}

TEST_F(PagesFixture, ItemDetailPageShowsContentAndSteps)
{
    server->addTitle("1013", {"201", QStringLiteral("公告一"), "20251201", "090000", QString(), QString(),
                              QStringLiteral("第一条公告的正文。"), QString()});
    server->addTitle("1013", {"202", QStringLiteral("公告二"), "20251202", "090000", QString(), QString(),
                              QStringLiteral("第二条公告的正文，比第一条长一些，需要换行显示在页面上。"), QString()});
    auto item = [](const char* serial, const QString& title, const char* day) {
        return QVariantMap{{QStringLiteral("serial-no"), QString::fromLatin1(serial)},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("time-string"), QString::fromLatin1(day)}};
    };
    const QVariantMap first = item("201", QStringLiteral("公告一"), "2025/12/01");
    // One section of two items (a QVariant, so no compiler reads the outer braces as a copy).
    const QVariantList sections{QVariant(QVariantList{first, item("202", QStringLiteral("公告二"), "2025/12/02")})};
    AxComponentFactory::sharedManager().resetForTesting();
    AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    auto page = show<AxInformationDetailPageEx>(AxComponentFactory::sharedManager().createComponent(
        QStringLiteral("informationDetailPageEx"),
        QVariantMap{{QStringLiteral("dataSource"), first}, {QStringLiteral("dataArray"), sections}}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "消息中心");
    page->componentDidDisplay();
    ASSERT_TRUE(pump([&] { return ui.find(QStringLiteral("第一条公告的正文。")) != nullptr; }));
    EXPECT_FALSE(static_cast<axp::Button*>(ui.findByTag(AxInformationDetailPageEx::kTagPrevious))->isEnabled());
    ASSERT_TRUE(ui.tap(QStringLiteral("下一条")));
    ASSERT_TRUE(pump([&] { return page->model().source().serialNO == "202" && !page->model().source().content.isEmpty(); }));
    ui.settle();
    EXPECT_NE(ui.find(QStringLiteral("公告二")), nullptr);
    EXPECT_FALSE(static_cast<axp::Button*>(ui.findByTag(AxInformationDetailPageEx::kTagNext))->isEnabled());
    ui.record(QStringLiteral("info_item_detail"), page.get());
    AxComponentFactory::sharedManager().resetForTesting();
}
