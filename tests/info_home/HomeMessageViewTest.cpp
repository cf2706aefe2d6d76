// The home page's message list on a phone window against the peer: its rows,
// the unread mark after a message is opened, and paging by pulling past the end.
#include "support/InfoFixture.h"

#include "info/messages/AxAPNsView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "uidriver/UiDriver.h"

using namespace ax;

namespace {

struct HomePage : AxAPNsViewHomePage {
    QList<bool> flags;
    void onNewNotifyMessageNotRead(bool notRead) override { flags.append(notRead); }
};

struct HomeView : infotest::InfoFixture {
    void SetUp() override
    {
        InfoFixture::SetUp();
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        view.reset();
        InfoFixture::TearDown();
    }
    void seedMany(int n)
    {
        for (int i = 0; i < n; ++i) {
            axpeer::InfoServer::Message m;
            m.id = QStringLiteral("n%1").arg(i, 2, 10, QLatin1Char('0'));
            m.title = QStringLiteral("通知") + m.id;
            m.content = QStringLiteral("内容") + m.id;
            m.date = QStringLiteral("20251110");
            m.time = QStringLiteral("080000");
            m.status = QStringLiteral("3");
            server->addMessage(QString::fromLatin1(kPhone), m);
        }
    }
    void make()
    {
        view = std::make_unique<AxAPNsView>(axp::Rect(0, 213, 320, 568 - 285), &window);
        view->setHomePage(&home);
        view->componentWillDisplay();
        ui.settle();
    }
    QString rowTitle(int row)
    {
        auto* cell = view->cellForRowAtIndexPath({0, row});
        auto* label = cell ? dynamic_cast<axp::Label*>(cell->contentView()->viewWithTag(AxAPNsView::kTitleTag)) : nullptr;
        return label ? label->text() : QString();
    }
    bool newMarkShown(int row)
    {
        auto* cell = view->cellForRowAtIndexPath({0, row});
        axp::View* icon = cell ? cell->contentView()->viewWithTag(AxAPNsView::kIconTag) : nullptr;
        return icon && !icon->isHidden();
    }

    axp::Window window;
    axtest::UiDriver ui{&window};
    HomePage home;
    std::unique_ptr<AxAPNsView> view;
};

} // namespace

TEST_F(HomeView, ListsThePeersMessagesAndTheMarkGoesWhenOneIsRead)
{
    seedMessages();
    bind();
    make();
    ASSERT_TRUE(pump([&] { return view->model()->rowCount() == 5; }));
    ui.settle();
    EXPECT_EQ(view->numberOfRowsInSection(0), 5) << "no filler rows below the messages";
    QStringList titles;
    int marked = 0;
    for (int r = 0; r < 5; ++r) {
        titles << rowTitle(r);
        marked += newMarkShown(r);
    }
    EXPECT_EQ(marked, 2);
    EXPECT_TRUE(titles.contains(QStringLiteral("标题m2")));
    EXPECT_NE(ui.find(QStringLiteral("2025/12/02 10:00:00")), nullptr);
    EXPECT_EQ(view->model()->unreadRows(), 2);
    ASSERT_FALSE(home.flags.isEmpty());
    EXPECT_TRUE(home.flags.last()) << "unread messages ask for the mark";
    ui.record(QStringLiteral("info_home_messages"), &window);

    const int row = int(titles.indexOf(QStringLiteral("标题m2")));
    ui.tap(view->cellForRowAtIndexPath({0, row}));
    ASSERT_TRUE(pump([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened.last()->msg_id, "m2");
    ASSERT_TRUE(pump([&] { return view->model()->unreadRows() == 1; }));
    ui.settle();
    EXPECT_FALSE(newMarkShown(row));
}

TEST_F(HomeView, PullingPastTheEndAsksForTheNextPageAndTheLastPageOffersNone)
{
    seedMany(45);
    bind();
    make();
    ASSERT_TRUE(pump([&] { return view->model()->rowCount() == 20; }));
    ui.settle();
    EXPECT_EQ(view->currentPageNumber(), 1u);
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(view->willScrollToNextPage().value_or(false)) << page;
        view->setContentOffset(axp::Point(0, view->contentSize().height() - view->height()));
        ui.drag(axp::Point(160, 450), axp::Point(160, 380)); // 70 past the end
        EXPECT_TRUE(view->gettingData()) << "the footer loads until the answer";
        ASSERT_TRUE(pump([&] { return view->model()->currentPage() == page && !view->gettingData(); })) << page;
        ui.settle();
        EXPECT_EQ(view->currentPageNumber(), std::uint64_t(page + 1));
    }
    EXPECT_EQ(view->model()->rowCount(), 5);
    EXPECT_FALSE(view->willScrollToNextPage().value_or(true));
    EXPECT_TRUE(view->willScrollToPrePage().value_or(false));
    ui.record(QStringLiteral("info_home_last_page"), &window);
}

// No message: the list says so, and the text goes once messages are listed.
TEST_F(HomeView, AnEmptyListSaysSo)
{
    bind();
    make();
    EXPECT_TRUE(pump([&] { return ui.find(QStringLiteral("暂无消息")) != nullptr; }));
    view.reset();
    seedMessages();
    make();
    ASSERT_TRUE(pump([&] { return view->model()->rowCount() == 5; }));
    ui.settle();
    EXPECT_EQ(ui.find(QStringLiteral("暂无消息")), nullptr);
}
