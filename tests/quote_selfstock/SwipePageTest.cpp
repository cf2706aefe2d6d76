// The swipe self-stock page against the peer: the rows of one custom sort in the stored
// order, a short drag springs back and a longer one opens the row, pin moves the stock
// to the top, delete leaves the store (also while a refresh is out), the header's sort
// cycle, the empty list's picture and the pull that asks again.
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "PeerFixture.h"
#include "platform/ui/ImageView.h"
#include "support/PageDisplay.h"
#include "platform/ui/Window.h"
#include "quote/selfstock/AxNewSelfStockPage.h"
#include "uidriver/UiDriver.h"

using namespace ax;
using selfstocktest::PeerTest;

namespace {

class SwipePage : public PeerTest {
protected:
    void open(int n)
    {
        QList<AxCodeInfo> list;
        for (int i = 0; i < n; ++i)
            list.append(AxCodeInfo(QString::number(600100 + i * 7), 0x1101));
        AxSelfStockStore::setMyStock(list);
        window = std::make_unique<axp::Window>(axp::Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
        page = new AxNewSelfStockPage(axp::Rect(0, 0, 320, 568));
        window->addSubview(page);
        page->componentDidDisplay();
        ASSERT_TRUE(pump([&] { return page->selfStockList().size() == n; }));
        ui = std::make_unique<axtest::UiDriver>(window.get());
        ui->settle();
    }
    AxSelfStockCell* cell(int row)
    {
        return dynamic_cast<AxSelfStockCell*>(page->tableView()->cellForRowAtIndexPath({0, row}));
    }
    axp::Point centre(axp::View* v) { return v->convertRectToView(axp::Rect(0, 0, v->frame().width(), v->frame().height()), window.get()).center(); }
    void drag(int row, double dx)
    {
        const axp::Point c = centre(cell(row));
        ui->pan(c, axp::Point(c.x() + dx, c.y()), 10, 200);
        ui->advance(400); // the slide
        ui->settle();
    }
    std::unique_ptr<axp::Window> window;
    AxNewSelfStockPage* page = nullptr;
    std::unique_ptr<axtest::UiDriver> ui;
};

} // namespace

TEST_F(SwipePage, ShortDragSpringsBackLongDragOpensAndPinMovesToTop)
{
    open(4);
    EXPECT_EQ(page->rowTexts(0)[1], QStringLiteral("600100"));
    ASSERT_NE(cell(2), nullptr);
    drag(2, -40); // less than half of the 110 points of buttons
    EXPECT_EQ(cell(2)->swipeOffset(), 0);
    EXPECT_TRUE(page->isAutoPush());
    drag(2, -80);
    EXPECT_EQ(cell(2)->swipeOffset(), -cell(2)->buttonsWidth());
    EXPECT_FALSE(page->isAutoPush()) << "no pushes while a row stays open";
    // Delete and pin to top, left to right, show their pictures and no words.
    QStringList shown;
    for (const auto& b : cell(2)->rightButtons()) {
        axp::Button* button = b.data();
        ASSERT_NE(button, nullptr);
        shown << button->objectName();
        EXPECT_TRUE(button->currentTitle().isEmpty()) << button->currentTitle().toStdString();
        EXPECT_FALSE(button->imageForState(axp::ControlStateNormal).isNull()) << button->objectName().toStdString();
    }
    EXPECT_EQ(shown, (QStringList{"mystock_delete", "mystock_top"}));
    ui->record(QStringLiteral("selfstock_swiped_row"), window.get());

    // Pin: the buttons number from the right edge, so "置顶" is index 0.
    axp::View* pin = nullptr;
    for (const auto& b : cell(2)->rightButtons())
        if (b && b->objectName() == QLatin1String("mystock_top"))
            pin = b;
    ASSERT_NE(pin, nullptr);
    ASSERT_TRUE(ui->tap(pin));
    ui->advance(400);
    EXPECT_EQ(AxSelfStockStore::myStocks().front().getCode(), QStringLiteral("600114"));
    EXPECT_EQ(page->rowTexts(0)[1], QStringLiteral("600114"));
    EXPECT_TRUE(page->isAutoPush());

    // Delete through the other button: the store announces and saves.
    drag(1, -90);
    axp::View* del = nullptr;
    for (const auto& b : cell(1)->rightButtons())
        if (b && b->objectName() == QLatin1String("mystock_delete"))
            del = b;
    ASSERT_NE(del, nullptr);
    const QString gone = page->rowTexts(1)[1];
    ASSERT_TRUE(ui->tap(del));
    EXPECT_FALSE(AxSelfStockStore::isMyStockContainCode(gone, 0x1101));
    EXPECT_EQ(page->selfStockList().size(), 3);
}

// A stock deleted while a refresh is out stays deleted: that refresh asked for the list
// with it, so its answer, however late, brings back no row and subscribes no push for it.
TEST_F(SwipePage, AStockDeletedWhileARefreshIsOutStaysDeletedAndUnsubscribed)
{
    open(4);
    const auto asked = [&] { return peer.requestsFor(ax::kAxQuoteSubSystemNo, ax::AxQuoteReqType::CustomSort).size(); };
    const qsizetype before = asked();
    peer.setFunctionFault(ax::kAxQuoteSubSystemNo, ax::AxQuoteReqType::CustomSort,
                          axpeer::FunctionFaultSpec{.mode = axpeer::FunctionFault::Late, .count = 1, .lateMs = 5000});
    page->componentDidDisplay(); // shown again: the refresh goes out, its answer late
    ASSERT_TRUE(pump([&] { return asked() == before + 1; }));
    drag(1, -90);
    axp::View* del = nullptr;
    for (const auto& b : cell(1)->rightButtons())
        if (b && b->objectName() == QLatin1String("mystock_delete"))
            del = b;
    ASSERT_NE(del, nullptr);
    const QString gone = page->rowTexts(1)[1];
    ASSERT_TRUE(ui->tap(del));
    ASSERT_EQ(page->selfStockList().size(), 3);

    vclock.clock.advance(5000); // the late answer
    pump(nullptr, 300);
    ui->settle();
    EXPECT_EQ(page->selfStockList().size(), 3);
    for (int row = 0; row < page->selfStockList().size(); ++row)
        EXPECT_NE(page->rowTexts(row)[1], gone) << "the deleted stock came back with the late answer";
    // The codes given to the push manager are the list as it is.
    const auto pushed = page->getAutoPushDataWithPushType(AxAutoPushManager::kTypeRealtime);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->size(), 3);
    for (const AxPushCode& c : *pushed)
        EXPECT_NE(AxAutoPushManager::codeTextOf(c).right(6), gone);
}

TEST_F(SwipePage, HeaderCyclesAndSortsStably)
{
    open(4);
    AxSelfStockHeaderView* h = page->headerView();
    h->priceButtonClick();
    EXPECT_EQ(h->priceButtonTitle(), QStringLiteral("最新价↓"));
    EXPECT_EQ(page->orderState(), 2);
    for (int i = 1; i < page->selfStockList().size(); ++i)
        EXPECT_GE(page->selfStockList()[i - 1]->currentPrice, page->selfStockList()[i]->currentPrice);
    h->priceButtonClick();
    EXPECT_EQ(h->priceButtonTitle(), QStringLiteral("最新价↑"));
    h->priceButtonClick();
    EXPECT_EQ(h->priceButtonTitle(), QStringLiteral("最新价"));
    EXPECT_EQ(h->priceOrder(), 2);
    EXPECT_EQ(page->orderState(), 3);
    EXPECT_EQ(page->rowTexts(0)[1], QStringLiteral("600100")); // the stored order again

    // A change sort carries over to the next column.
    h->changeButtonClick();
    EXPECT_EQ(page->orderState(), 5);
    page->cellColumnDisplayChangeTitle();
    EXPECT_EQ(h->changeButtonTitle(), QStringLiteral("涨跌额↓"));
    EXPECT_EQ(page->orderState(), 5);
    // The price button resets the change button.
    h->priceButtonClick();
    EXPECT_EQ(h->changeOrder(), 2);
    EXPECT_EQ(h->changeButtonTitle(), QStringLiteral("涨跌额"));
}

TEST_F(SwipePage, AnEmptyListShowsItsPictureAndAPullPastTheTopAsksAgain)
{
    AxComponentFactory::sharedManager().resetForTesting();
    AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    AxSelfStockStore::setMyStock({});
    window = std::make_unique<axp::Window>(axp::Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    std::unique_ptr<QObject> made(
        AxComponentFactory::sharedManager().createComponent(QStringLiteral("selfstockpage"), QVariant()));
    page = dynamic_cast<AxNewSelfStockPage*>(made.get());
    ASSERT_TRUE(page);
    window->addSubview(page);
    page->setFrame(axp::Rect(0, 0, 320, 568));
    axtest::displayLikeTheRoot(page);
    ui = std::make_unique<axtest::UiDriver>(window.get());
    ASSERT_TRUE(pump([&] { return page->zeroButton() != nullptr; }));
    ui->settle();

    // The picture and the icon come from the package; both and the text open the search.
    auto* picture = dynamic_cast<axp::Button*>(ui->findByName(QStringLiteral("zero_self_stock")));
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->imageForState(axp::ControlStateNormal).isNull());
    auto* icon = dynamic_cast<axp::ImageView*>(ui->findByName(QStringLiteral("add_remind")));
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->image().isNull());
    EXPECT_TRUE(ui->find(QStringLiteral("添加自选股")));
    EXPECT_EQ(page->tableView()->separatorStyle(), axp::TableViewCellSeparatorStyle::None);
    ui->record(QStringLiteral("selfstock_empty"));
    ASSERT_TRUE(ui->tap(picture));
    ASSERT_TRUE(AxViewController::sharedManager().searchView());
    EXPECT_TRUE(AxViewController::sharedManager().searchView()->superview());
    AxViewController::sharedManager().dismissSearchView();

    // Stocks added elsewhere: a pull past the top asks again and the rows replace the picture.
    AxSelfStockStore::setMyStock({AxCodeInfo(QStringLiteral("600000"), 0x1101), AxCodeInfo(QStringLiteral("000001"), 0x1201)});
    const int before = int(peer.requests().size());
    const axp::Point top = page->tableView()->convertRectToView(axp::Rect(0, 0, 320, 10), window.get()).center();
    ui->drag(top, axp::Point(top.x(), top.y() + 200), 20, 600);
    EXPECT_TRUE(page->isRefreshing());
    EXPECT_EQ(page->refreshHeader()->label()->text(), QStringLiteral("正在下载数据"));
    ASSERT_TRUE(pump([&] { return page->selfStockList().size() == 2; }));
    EXPECT_GT(int(peer.requests().size()), before);
    EXPECT_FALSE(page->zeroButton());
    EXPECT_FALSE(page->isRefreshing()) << "the answer puts the header back to rest";
    EXPECT_EQ(page->tableView()->separatorStyle(), axp::TableViewCellSeparatorStyle::SingleLine);
}
