// The news-style list page over the message list model against the peer: rows
// under their days, and the next page asked when the list is pulled past its end.
#include "support/InfoFixture.h"

#include "info/messages/AxInfoListPage.h"
#include "info/messages/AxInformationTitleCellEx.h"
#include "platform/ui/Window.h"
#include "uidriver/UiDriver.h"

using namespace ax;

namespace {

struct ListPage : infotest::InfoFixture {
    void SetUp() override
    {
        InfoFixture::SetUp();
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        page.reset();
        InfoFixture::TearDown();
    }
    axp::Window window;
    axtest::UiDriver ui{&window};
    std::unique_ptr<AxInfoListPage> page;
};

} // namespace

TEST_F(ListPage, RowsFallUnderTheirDaysAndAPullPastTheEndTurnsThePage)
{
    const QString user = QString::fromLatin1(kPhone);
    for (int i = 0; i < 25; ++i) {
        axpeer::InfoServer::Message m;
        m.id = QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0'));
        m.title = QStringLiteral("条目") + m.id;
        m.content = m.id;
        m.date = i < 12 ? QStringLiteral("20251120") : QStringLiteral("20251121");
        m.time = QStringLiteral("101500");
        m.status = QStringLiteral("3");
        server->addMessage(user, m);
    }
    bind();
    page = std::make_unique<AxInfoListPage>(axp::Rect(0, 20, 320, 548), 20);
    window.addSubview(page.get());
    // The root reaches the page's own operations although its table asks its own questions.
    for (AxSel sel : {AxSel::ComponentWillDisplay, AxSel::ComponentDidDisappear, AxSel::SendRequest, AxSel::AdjustForContentSize})
        EXPECT_TRUE(page->respondsTo(sel)) << static_cast<int>(sel);
    auto* model = new AxNotifyInfoListModel();
    page->setListModel(std::unique_ptr<AxInfoListModel>(model));
    ASSERT_TRUE(pump([&] { return model->infoList().size() == 20; }));
    ui.settle();
    ASSERT_EQ(page->sections().size(), 2);
    EXPECT_NE(ui.find(QStringLiteral("2025/11/21")), nullptr) << "the day heads its section";
    EXPECT_EQ(page->infoTableView()->currentPageNumber(), 1u);
    ui.record(QStringLiteral("info_list_page"), page.get());

    ASSERT_TRUE(page->infoTableView()->willScrollToNextPage().value_or(false));
    axp::TableView* t = page->table();
    t->setContentOffset(axp::Point(0, t->contentSize().height() - t->height()));
    ui.drag(axp::Point(160, 450), axp::Point(160, 380)); // 70 past the end
    EXPECT_EQ(model->beginPosition, 20);
    ASSERT_TRUE(pump([&] { return model->infoList().size() == 5 && !model->bWaitForData; }));
    ui.settle();
    EXPECT_EQ(page->infoTableView()->currentPageNumber(), 2u);
    EXPECT_FALSE(page->infoTableView()->willScrollToNextPage().value_or(true));
    EXPECT_TRUE(page->infoTableView()->willScrollToPrePage().value_or(false));
}
