// The order widgets as a customer sees them: the positions list against the peer's
// positions with its row menu, the bid/ask pane fed with the quote peer's records, the
// code drop-down over the peer's code search; screenshots of each.
#include "trade_session/TradeFixture.h"

#include "peer/quote/QuoteFixture.h"
#include "peer/selfstock/SelfStockServer.h"
#include "platform/ui/Window.h"
#include "trade/entrust/AxStockPositionView.h"
#include "trade/entrust/AxTradePaneView.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/entrust/AxTradeStockInfoView.h"
#include "uidriver/UiDriver.h"

using namespace ax;
using namespace axtest;

namespace {

struct PositionsDelegate : AxStockPositionDelegate {
    void getReturnPacket(AxTablePacket&) override { ++answers; }
    void userSelectedCode(const QString& code) override { calls << QStringLiteral("code:") + code; }
    void userSelectedRowData(const AxPositionRowData& row) override { calls << QStringLiteral("row:") + row.codeValue; }
    void userSetStockAccountChicangClicked(const std::optional<QString>& a, bool) override
    {
        calls << QStringLiteral("account:") + a.value_or(QStringLiteral("(none)"));
    }
    void userClickMenuActionTypeData(std::int64_t action, const AxPositionRowData& row) override
    {
        calls << QStringLiteral("menu%1:").arg(action) + row.codeValue + QLatin1Char('@') + row.stockAccount;
    }
    int answers = 0;
    QStringList calls;
};

struct PaneDelegate : AxTradePaneDelegate {
    void userClickedOn(AxTradeInfoView* row, const QString& price) override { touched << QStringLiteral("%1=%2").arg(row->tag()).arg(price); }
    QStringList touched;
};

struct SearchDelegate : AxTradeSearchDelegate {
    void searchResultRecievedWithArray(const QList<AxSearchCodeInfo>& r) override { sizes << int(r.size()); }
    void userSelectedRowWithInfo(const AxSearchCodeInfo& i) override { chosen << i.code + QLatin1Char('/') + i.exchangeType; }
    QList<int> sizes;
    QStringList chosen;
};

struct EntrustWidgetsTest : TradeSessionTest {
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        search = std::make_unique<axpeer::SelfStockServer>(peer);
        window.makeKeyAndVisible();
    }
    void TearDown() override
    {
        search.reset();
        TradeSessionTest::TearDown();
    }
    std::shared_ptr<const AxBaseRealtimeData> recordOf(const AxCodeInfo& code)
    {
        const axpeer::QuoteFixture::Security* s = market.find(code);
        auto r = AxBaseRealtimeData::emptyRecordOf(*AxBaseRealtimeData::layoutForCodeType(code.getCodeType(), false));
        axpeer::QuoteFixture::fillRecord(*s, r->values());
        return std::shared_ptr<const AxBaseRealtimeData>(std::move(r));
    }
    std::shared_ptr<AxStockBasicInfo> securityOf(const AxCodeInfo& code)
    {
        const axpeer::QuoteFixture::Security* s = market.find(code);
        auto b = std::make_shared<AxStockBasicInfo>(s->name, code.getCode(), code.getCodeType());
        b->setPreviousPrice(s->prevClose);
        b->setHand(s->hand);
        return b;
    }

    std::unique_ptr<axpeer::SelfStockServer> search;
    axpeer::QuoteFixture market;
    axp::Window window;
    UiDriver ui{&window};
};

QColor colourOf(const axp::Label* l) { return l ? l->textColor() : QColor(); }

} // namespace

TEST_F(EntrustWidgetsTest, PositionsListShowsThePeersPositionsUnderTheShortTitlesAndItsMenuSellsARow)
{
    connectBoth();
    login(stockForm());
    auto* list = new AxStockPositionView(axp::Rect(0, 20, 320, 400), &window);
    list->setCanShowMenuOfRow(true);
    list->setFieldNameForShowColor(QStringLiteral("income_balance"));
    PositionsDelegate d;
    list->setDelegate(&d);
    list->pageWillShow();
    ASSERT_TRUE(pump([&] { return d.answers > 0; }));
    const auto req = peer.requestsFor(103, 403).last();
    EXPECT_EQ(req.reserved.at(QStringLiteral("qt")), QStringLiteral("true"));
    EXPECT_EQ(req.value(QStringLiteral("request_num")), QStringLiteral("1000"));

    ASSERT_EQ(list->model().count(), 4);
    QStringList header;
    for (axp::Label* l : list->headerLabels())
        header << l->text();
    EXPECT_EQ(header, (QStringList{"名称/代码", "持仓/可卖", "成本/现价", "市值/盈亏"}));
    ui.record(QStringLiteral("h1-positions-list"));

    // Income is coloured by gain or loss (the row's income_balance), the rest in grey tones.
    EXPECT_EQ(list->colourColumn(), 7);
    for (const AxPositionRowData* row : {list->model().rowDataOfRow(0), list->model().rowDataOfRow(1)}) {
        ASSERT_TRUE(row);
        EXPECT_EQ(AxStockPositionView::gainLossColor(*row),
                  row->gainLoss.toDouble() < 0 ? QColor(QStringLiteral("#006800")) : QColor(QStringLiteral("#c70100")));
    }
    auto* cell = list->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, 0});
    ASSERT_TRUE(cell);
    auto* income = static_cast<axp::Label*>(cell->contentView()->viewWithTag(107));
    EXPECT_EQ(colourOf(income), AxStockPositionView::gainLossColor(*list->model().rowDataOfRow(0)));
    EXPECT_EQ(colourOf(static_cast<axp::Label*>(cell->contentView()->viewWithTag(100))), QColor(QStringLiteral("#383838")));
    EXPECT_EQ(colourOf(static_cast<axp::Label*>(cell->contentView()->viewWithTag(101))), QColor(QStringLiteral("#828282")));

    // A touch opens the menu under the row; "卖出" hands that row over.
    ASSERT_TRUE(ui.tap(cell));
    EXPECT_EQ(list->menuRow(), 1);
    ui.record(QStringLiteral("h1-positions-menu"));
    axp::View* sell = ui.find(QStringLiteral("卖出"));
    ASSERT_TRUE(sell);
    ASSERT_TRUE(ui.tap(sell->superview()));
    const AxPositionRowData* first = list->model().rowDataOfRow(0);
    EXPECT_EQ(d.calls, QStringList{QStringLiteral("menu1:") + first->codeValue + QLatin1Char('@') + first->stockAccount});

    // Without the menu a touch hands code, row and account key over, in that order.
    list->setCanShowMenuOfRow(false);
    d.calls.clear();
    list->tableView()->reloadData();
    ASSERT_TRUE(ui.tap(list->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, 0})));
    EXPECT_EQ(d.calls, (QStringList{QStringLiteral("code:") + first->codeValue, QStringLiteral("row:") + first->codeValue,
                                    QStringLiteral("account:沪A-") + first->stockAccount}));
    EXPECT_EQ(list->returnAvailableSellWithCode(QStringLiteral("000001")), QStringLiteral("1000"));
    EXPECT_EQ(list->returnAvailableSellWithCode(QStringLiteral("999999")), QString());

    // A timed-out refresh keeps the rows.
    peer.injectFault(axpeer::Fault::Silence);
    list->sendRequest();
    vclock.clock.advance(20000);
    pump([] { return false; }, 300);
    EXPECT_EQ(list->model().count(), 4);
}

TEST_F(EntrustWidgetsTest, PositionsHeaderStepsItsFontAndThenBreaksTitlesOverTwoLines)
{
    connectBoth();
    login(stockForm());
    struct Case {
        double width;
        double font, height;
    } cases[] = {{320, 15, 22}, {250, 12, 22}, {160, 12, 44}};
    for (const Case& c : cases) {
        auto* list = new AxStockPositionView(axp::Rect(0, 20, c.width, 300), &window);
        PositionsDelegate d;
        list->setDelegate(&d);
        list->sendRequest();
        ASSERT_TRUE(pump([&] { return d.answers > 0; }));
        ASSERT_FALSE(list->headerLabels().isEmpty());
        EXPECT_EQ(axp::Font::pointSize(list->headerLabels()[0]->font()), c.font) << c.width;
        EXPECT_EQ(list->headerView()->height(), c.height) << c.width;
        EXPECT_EQ(list->headerLabels()[0]->text().contains(QLatin1Char('\n')), c.height > 22) << c.width;
        if (c.height > 22)
            ui.record(QStringLiteral("h1-positions-two-line-header"));
        delete list;
    }
}

TEST_F(EntrustWidgetsTest, BidAskPaneColoursLevelsAgainstThePreviousCloseAndShowsOnlyTheBestLevelOfAFuture)
{
    auto* pane = new AxTradePaneView(axp::Rect(10, 40, 160, 230), &window);
    pane->setType(0);
    PaneDelegate d;
    pane->setDelegate(&d);
    pane->generateStockElement();
    const AxCodeInfo stock(QStringLiteral("600000"), 0x1101);
    // Before a security, a record changes nothing.
    pane->setRealtimeData(recordOf(stock));
    EXPECT_EQ(pane->rows()[0]->price(), QStringLiteral("--"));

    auto basic = securityOf(stock);
    pane->setBasicInfo(basic);
    const auto& record = pane->realtimeData();
    const QColor red(QStringLiteral("#f24957")), green(QStringLiteral("#07ae4c")), flat(QStringLiteral("#454545"));
    for (int i = 0; i < AxTradePaneView::kRowCount; ++i) {
        AxTradeInfoView* row = pane->rows()[i];
        const std::int64_t price = i < 5 ? record->getSellPrice(5 - i) : record->getBuyPrice(i - 4);
        EXPECT_EQ(row->price(), basic->stringOfPrice(price)) << i;
        const QColor want = price > basic->previousPrice() ? red : price < basic->previousPrice() ? green : flat;
        EXPECT_EQ(row->priceLabel()->textColor(), want) << i;
    }
    EXPECT_EQ(pane->rows()[0]->hint(), QStringLiteral("卖五"));
    EXPECT_EQ(pane->rows()[9]->hint(), QStringLiteral("买五"));
    ui.record(QStringLiteral("h1-bid-ask-pane"));

    // A touched level hands its price over.
    ASSERT_TRUE(ui.tap(pane->rows()[4]));
    EXPECT_EQ(d.touched, QStringList{QStringLiteral("4=") + pane->rows()[4]->price()});

    // A futures record fills the best ask and bid only.
    pane = new AxTradePaneView(axp::Rect(180, 40, 130, 230), &window);
    pane->generateStockElement();
    const AxCodeInfo future(QStringLiteral("IF2406"), 0x4501);
    pane->setBasicInfo(securityOf(future));
    pane->setRealtimeData(recordOf(future));
    for (int i = 0; i < AxTradePaneView::kRowCount; ++i)
        EXPECT_EQ(pane->rows()[i]->price() != QStringLiteral("--"), i == 4 || i == 5) << i;
    ui.record(QStringLiteral("h1-bid-ask-pane-future"));

    // A row 100 points wide: hint (5, 0, 32), price (40, 0, 26), volume (69, 0, 26).
    AxTradeInfoView row(axp::Rect(0, 0, 100, 20));
    EXPECT_EQ(row.hintLabel()->frame(), axp::Rect(5, 0, 32, 20));
    EXPECT_EQ(row.priceLabel()->frame(), axp::Rect(40, 0, 26, 20));
    EXPECT_EQ(row.volumeLabel()->frame(), axp::Rect(69, 0, 26, 20));
}

TEST_F(EntrustWidgetsTest, StockHeaderShowsNameAndChangesInTheRiseFallColours)
{
    auto* head = new AxTradeStockInfoView(axp::Rect(0, 0, 320, 22), &window);
    auto basic = std::make_shared<AxStockBasicInfo>(QStringLiteral("鹏丰银行"), QStringLiteral("600000"), 0x1101);
    basic->setPreviousPrice(10000);
    head->setBasicInfo(basic);
    EXPECT_EQ(head->nameLabel()->text(), QStringLiteral("鹏丰银行"));
    EXPECT_EQ(head->priceLabel()->text(), QStringLiteral("--"));
    head->updateWithNewPrice(10500);
    EXPECT_EQ(head->priceLabel()->text(), QStringLiteral("10.50"));
    EXPECT_EQ(head->changeLabel()->text(), QStringLiteral("0.50"));
    EXPECT_EQ(head->changePercentLabel()->text(), QStringLiteral("5.00%"));
    EXPECT_EQ(head->priceLabel()->textColor(), head->riseColor());
    head->updateWithNewPrice(0); // ignored
    EXPECT_EQ(head->newPrice(), 10500);
    head->updateWithNewPrice(9800);
    EXPECT_EQ(head->changeLabel()->textColor(), head->fallColor());
    head->setBasicInfo(nullptr);
    EXPECT_EQ(head->nameLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(head->newPrice(), 0);
    // Every colour of the strip reads on its ground: a contrast of at least 3 to 1, as
    // small figures need (the mid grey of before gave the rise red 1.2 to 1).
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    auto contrast = [&](const QColor& a, const QColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const QColor ground = head->backgroundColor();
    for (const QColor& c : {head->riseColor(), head->fallColor(), head->stableColor(), head->nameLabel()->textColor()})
        EXPECT_GE(contrast(c, ground), 3.0) << c.name().toStdString() << " on " << ground.name().toStdString();
}

TEST_F(EntrustWidgetsTest, CodeDropDownListsThePeersMatchesAndASlowerEarlierAnswerNeverReplacesThem)
{
    connectBoth();
    auto* drop = new AxTradeSearchView(axp::Rect(10, 60, 140, 200), &window);
    drop->setSearchType(4);
    SearchDelegate d;
    drop->setDelegate(&d);
    drop->searchForString(QStringLiteral("60"));
    ASSERT_TRUE(pump([&] { return !d.sizes.isEmpty(); }));
    const auto req = peer.requestsFor(104, 217).last();
    EXPECT_EQ(req.value(QStringLiteral("type")), QStringLiteral("4"));
    EXPECT_EQ(req.value(QStringLiteral("count")), QStringLiteral("20"));
    ASSERT_FALSE(drop->searchResults().isEmpty());
    for (const AxSearchCodeInfo& i : drop->searchResults())
        EXPECT_TRUE(i.code.startsWith(QStringLiteral("60"))) << i.code.toStdString();
    EXPECT_TRUE(ui.find(drop->searchResults()[0].name));
    ui.record(QStringLiteral("h1-code-drop-down"));

    // "6" then "600": the answer to "600" comes first; the late one to "6" is dropped.
    search->holdCodeQueries(true);
    drop->searchForString(QStringLiteral("6"));
    drop->searchForString(QStringLiteral("600"));
    ASSERT_TRUE(pump([&] { return search->heldCount() == 2; }));
    d.sizes.clear();
    ASSERT_TRUE(search->releaseHeld(1));
    ASSERT_TRUE(pump([&] { return d.sizes.size() == 1; }));
    const QList<AxSearchCodeInfo> shown = drop->searchResults();
    ASSERT_TRUE(search->releaseHeld(0));
    pump([] { return false; }, 300);
    EXPECT_EQ(d.sizes.size(), 1);
    ASSERT_EQ(drop->searchResults().size(), shown.size());
    for (const AxSearchCodeInfo& i : drop->searchResults())
        EXPECT_TRUE(i.code.startsWith(QStringLiteral("600"))) << i.code.toStdString();

    // A touched row goes to the owner with its exchange type.
    ASSERT_TRUE(ui.tap(drop->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, 0})));
    ASSERT_EQ(d.chosen.size(), 1);
    EXPECT_TRUE(d.chosen[0].startsWith(drop->searchResults()[0].code + QLatin1Char('/')));
}
