// The holdings page's figures against the peer: each holding is one stock on one market,
// a holding without a previous close leaves the day's figure partial, an answer asked
// for an earlier refresh never completes a later one, a refused positions query keeps
// the rows, and pushed prices move the rows and the summary while the page is shown.
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "network/AxAutoPushManager.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/OrderBook.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "quote/protocol/model/AxStockModel.h"
#include "support/PageDisplay.h"
#include "trade/holding/AxTradeHoldingPage.h"
#include "uidriver/UiDriver.h"

#include <QPointer>

using namespace ax;
using namespace axtest;

namespace {

struct HoldingFiguresTest : TradeSessionTest {
    void SetUp() override
    {
        // The controller and its push manager start on this test's clock.
        C::resetForTesting();
        TradeSessionTest::SetUp();
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        search = std::make_unique<axpeer::SelfStockServer>(peer, &quotes->fixture());
        AxQuotePushDecoders::install();
        window.makeKeyAndVisible();
        AxComponentFactory::sharedManager().resetForTesting();
        AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        delete page.data();
        AxComponentFactory::sharedManager().resetForTesting();
        AxAutoPushManager::setPushDecoder({});
        quotes.reset();
        search.reset();
        TradeSessionTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return pump([&] { ui.settle(); return done(); }); }
    AxTradeHoldingPage* open()
    {
        auto* p = dynamic_cast<AxTradeHoldingPage*>(
            AxComponentFactory::sharedManager().createComponent(QStringLiteral("tradeholdingpage"), {}));
        page = p;
        if (p) {
            window.addSubview(p);
            displayLikeTheRoot(p);
        }
        return p;
    }
    QString top() const { return page ? static_cast<AxTradeHoldingPage*>(page.data())->summary()->topValueLabel()->text() : QString(); }
    // The day's figure over the rows as shown, no deals today: market value less what
    // was held yesterday at the previous close, per holding the quote side knows.
    double expectedDay(const AxPositionQueryModel& rows, bool* left = nullptr) const
    {
        const int amountColumn = int(rows.columnNames().indexOf(QStringLiteral("current_amount")));
        const int valueColumn = int(rows.columnNames().indexOf(QStringLiteral("market_value")));
        double day = 0;
        for (int i = 0; i < rows.count(); ++i) {
            const AxPositionRowData* r = rows.rowDataOfRow(i);
            const auto* q = quotes->fixture().find(AxCodeInfo(r->codeValue, r->exchangType == QLatin1String("2") ? 0x1201 : 0x1101));
            if (!q) {
                if (left)
                    *left = true;
                continue;
            }
            day += r->valueOfColumn(valueColumn).toDouble() -
                   r->valueOfColumn(amountColumn).toDouble() * double(q->prevClose) / q->unit;
        }
        return day;
    }

    std::unique_ptr<axpeer::QuoteServer> quotes;
    std::unique_ptr<axpeer::SelfStockServer> search;
    axp::Window window;
    UiDriver ui{&window};
    QPointer<axp::View> page;
};

} // namespace

TEST_F(HoldingFiguresTest, EachStockIsJoinedOnCodeAndMarketAndAnUnknownCloseLeavesTheDayPartial)
{
    // The same code on the Shenzhen market, closed yesterday at another price, and a held
    // code the quote side does not know (no previous close).
    axpeer::QuoteFixture::Security twin = *quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    twin.code = AxCodeInfo(QStringLiteral("600000"), 0x1201);
    twin.name = QStringLiteral("深同码");
    twin.prevClose = twin.prevClose * 3 / 2;
    quotes->fixture().addSecurity(twin);
    search->addSecurity({QStringLiteral("600000"), 0x1201, twin.name, QStringLiteral("STM")});
    connectBoth();
    login(stockForm());
    const QString szAccount = S::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("2")).value_or(QString());
    ASSERT_FALSE(szAccount.isEmpty());
    counter->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("2"), szAccount, QString(), QStringLiteral("600000"), 400, 400, 9.0});
    counter->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0001"), QString(),
                                      QStringLiteral("600999"), 2000, 2000, 10.0});

    AxTradeHoldingPage* p = open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return top() != QStringLiteral("--") && !top().isEmpty(); })) << top().toStdString();
    const AxPositionQueryModel& rows = p->positionView()->model();
    bool left = false;
    const double day = expectedDay(rows, &left);
    ASSERT_TRUE(left);
    // The unknown close is left out (never 0: its whole value is no profit of the day), and
    // the figure says it is partial.
    EXPECT_EQ(top(), AxTradeHoldingPage::partialText(AxTradeHoldingPage::convertStringForWithNum(day)));
    ui.record(QStringLiteral("hstock-holdings-partial"));
}

TEST_F(HoldingFiguresTest, ALatePriceAnswerOfTheLastRefreshNeverCompletesTheNext)
{
    connectBoth();
    login(stockForm());
    // The first refresh's previous closes come 3 s late.
    peer.setFunctionFault(kAxQuoteSubSystemNo, AxQuoteReqType::Field, {axpeer::FunctionFault::Late, 1, 3000});
    AxTradeHoldingPage* p = open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->positionView()->model().count() > 0 && !peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field).isEmpty(); }));
    EXPECT_EQ(top(), QStringLiteral("--"));
    // A refresh whose own closes come 6 s late: the first refresh's answer, at 3 s, is not
    // this one's.
    peer.setFunctionFault(kAxQuoteSubSystemNo, AxQuoteReqType::Field, {axpeer::FunctionFault::Late, 1, 6000});
    const auto asked = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field).size();
    p->sendRequest();
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field).size() > asked; }));
    for (int i = 0; i < 40; ++i) {
        ui.advance(100);
        ui.settle();
    }
    EXPECT_EQ(top(), QStringLiteral("--"));
    ASSERT_TRUE(waitFor([&] {
        ui.advance(100);
        return top() != QStringLiteral("--");
    }));
    EXPECT_EQ(top(), AxTradeHoldingPage::convertStringForWithNum(expectedDay(p->positionView()->model())));
}

TEST_F(HoldingFiguresTest, ARefusedPositionsQueryShowsTheCountersTextAndKeepsTheRows)
{
    connectBoth();
    login(stockForm());
    AxTradeHoldingPage* p = open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->positionView()->model().count() > 0; }));
    const int shown = p->positionView()->model().count();
    axpeer::FunctionFaultSpec refused{axpeer::FunctionFault::RefuseInDataset, 1};
    refused.errorNo = -61;
    refused.errorInfo = QStringLiteral("持仓查询暂停");
    peer.setFunctionFault(103, 403, refused);
    p->sendRequest();
    ASSERT_TRUE(waitFor([&] {
        for (axp::AlertView* a : ui.alerts())
            if (a->message().contains(QStringLiteral("持仓查询暂停")))
                return true;
        return false;
    }));
    EXPECT_EQ(p->positionView()->model().count(), shown);
}

TEST_F(HoldingFiguresTest, PushedPricesMoveTheRowsAndTheSummaryWhileShown)
{
    connectBoth();
    login(stockForm());
    AxTradeHoldingPage* p = open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return top() != QStringLiteral("--") && !top().isEmpty(); }));
    ASSERT_TRUE(waitFor([&] {
        ui.advance(500);
        return !quotes->realtimeCodes().empty();
    }));
    const AxPositionQueryModel& rows = p->positionView()->model();
    const int priceColumn = int(rows.columnNames().indexOf(QStringLiteral("last_price")));
    const int valueColumn = int(rows.columnNames().indexOf(QStringLiteral("market_value")));
    const int amountColumn = int(rows.columnNames().indexOf(QStringLiteral("current_amount")));
    ASSERT_GE(priceColumn, 0);
    const auto* sec = quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    auto row600000 = [&]() -> const AxPositionRowData* {
        for (int i = 0; i < rows.count(); ++i)
            if (rows.rowDataOfRow(i)->codeValue == QStringLiteral("600000"))
                return rows.rowDataOfRow(i);
        return nullptr;
    };
    ASSERT_TRUE(row600000());
    const QString before = top();
    // Steps until the price is off the previous close, so that the day's figure moves.
    for (int i = 0; i < 20 && (i < 3 || sec->price == sec->prevClose); ++i)
        quotes->step();
    ASSERT_NE(sec->price, sec->prevClose);
    const QString price = AxStockBasicInfo(QString(), QStringLiteral("600000"), 0x1101).stringOfPrice(sec->price);
    ASSERT_TRUE(waitFor([&] {
        ui.advance(100);
        return row600000()->valueOfColumn(priceColumn) == price;
    })) << row600000()->valueOfColumn(priceColumn).toStdString() << " " << price.toStdString();
    // The row's value follows its price; the summary's market value is what the rows add up
    // to, and the day's figure is computed again over them.
    const AxPositionRowData* r = row600000();
    EXPECT_NEAR(r->valueOfColumn(valueColumn).toDouble(), r->valueOfColumn(amountColumn).toDouble() * price.toDouble(), 0.01);
    double mv = 0;
    for (int i = 0; i < rows.count(); ++i)
        mv += rows.rowDataOfRow(i)->valueOfColumn(valueColumn).toDouble();
    EXPECT_EQ(p->summary()->readBottomValueLabelAtIndex(2)->text(), AxTradeHoldingPage::convertStringForWithNum(mv));
    EXPECT_EQ(top(), AxTradeHoldingPage::convertStringForWithNum(expectedDay(rows)));
    EXPECT_NE(top(), before);
}
