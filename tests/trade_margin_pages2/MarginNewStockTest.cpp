// The credit account's new-stock order page through the factory against the peer: the
// price is the credit counter's issue price (107 on 112) and the quota its 28525; a
// sell over two seats of the account goes out as two sequential orders (302 on 112),
// one per seat in whole shares, and the notice lists both order numbers.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "peer/trade/Counters.h"
#include "peer/trade/MarginAccount.h"
#include "peer/trade/OrderBook.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginNewStockRationPage.h"

using namespace ax;
using namespace axtest;

namespace {

struct MarginNewStockTest : MarginPagesTest {
    void SetUp() override
    {
        MarginPagesTest::SetUp();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        axpeer::QueryRow issue;
        issue[QStringLiteral("stock_code")] = QStringLiteral("600036");
        issue[QStringLiteral("stock_name")] = QStringLiteral("泽顺银行");
        issue[QStringLiteral("exchange_type")] = QStringLiteral("1");
        issue[QStringLiteral("last_price")] = QStringLiteral("34.50");
        counters->rows(112, 107) = {issue};
        axpeer::QueryRow quota;
        quota[QStringLiteral("exchange_type")] = QStringLiteral("1");
        quota[QStringLiteral("stock_account")] = QStringLiteral("E0001");
        quota[QStringLiteral("enable_amount")] = QStringLiteral("6000");
        counters->rows(112, 28525) = {quota};
    }
    void TearDown() override
    {
        dismissAlerts();
        pages.clear();
        counters.reset(); // it refers to the trading counter
        MarginPagesTest::TearDown();
    }
    // 600036 of the credit account E0001 also on two seats, neither the account's own (S01).
    void holdOnTwoSeats()
    {
        for (const auto& [seat, amount] : {std::pair{"S02", 300}, std::pair{"S03", 500}}) {
            counter->margin().addPosition(QStringLiteral("2001"), {QStringLiteral("1"), QStringLiteral("E0001"), QStringLiteral("600036"),
                                                                   QStringLiteral("泽顺银行"), amount, QStringLiteral("35.00"),
                                                                   QString::fromLatin1(seat)});
            counter->orderBook().addPosition({QStringLiteral("2001"), QStringLiteral("1"), QStringLiteral("E0001"),
                                              QString::fromLatin1(seat), QStringLiteral("600036"), amount, amount, 30.0});
        }
    }
    AxMarginNewStockRationPage* openSell()
    {
        auto* p = static_cast<AxMarginNewStockRationPage*>(
            AxMarginNewStockRationPage::createPage(QVariantMap{{QStringLiteral("EntrustDirection"), QStringLiteral("1")}}));
        pages.emplace_back(p);
        window.addSubview(p);
        displayLikeTheRoot(p);
        return p;
    }
    std::unique_ptr<axpeer::Counters> counters;
};

} // namespace

TEST_F(MarginNewStockTest, TheBuyTakesTheIssuePriceAndShowsTheQuota)
{
    loginMargin();
    auto* p = open<AxMarginNewStockRationPage>("marginNewStockRation", {{QStringLiteral("subSystemID"), QStringLiteral("112")}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("委托买入"));
    EXPECT_EQ(p->positionView()->subSystemID(), 112);
    EXPECT_EQ(p->rationLabel()->text(), QStringLiteral("--"));
    // The price is the counter's, not typed, and the form shows no book.
    EXPECT_FALSE(p->priceField()->isUserInteractionEnabled());
    EXPECT_TRUE(p->infoPane()->isHidden());
    EXPECT_FALSE(p->resetButton()->isHidden());
    // The list below asks the credit counter's issues of the day.
    ASSERT_TRUE(waitFor([&] { return !sent(107).isEmpty(); }));
    EXPECT_FALSE(sent(107)[0].columns.contains(QStringLiteral("stock_code")));
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600036")));
    ASSERT_TRUE(waitFor([&] { return p->priceField()->text() == QStringLiteral("34.50") && !sent(301).isEmpty(); }))
        << p->priceField()->text().toStdString() << " 107:" << sent(107).size() << " 301:" << sent(301).size()
        << " field:" << bool(p->basicInfo()) << " " << alertMessages().join('|').toStdString();
    ASSERT_TRUE(waitFor([&] { return p->rationLabel()->text() == QStringLiteral("6000"); }));
    EXPECT_EQ(sent(107).last().value(QStringLiteral("stock_code")), QStringLiteral("600036"));
    const axpeer::Request quota = sent(28525).last();
    EXPECT_EQ(quota.value(QStringLiteral("stock_account")), QStringLiteral("E0001"));
    EXPECT_EQ(quota.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_EQ(sent(301).last().value(QStringLiteral("entrust_price")), QStringLiteral("34.50"));
    EXPECT_TRUE(sent(301, 103).isEmpty());
    ui.record(QStringLiteral("h14-margin-newstock-buy"));
    // "重置" drops the stock and the quota.
    ASSERT_TRUE(ui.tap(p->resetButton()));
    EXPECT_TRUE(p->codeField()->text().isEmpty());
    EXPECT_TRUE(p->priceField()->text().isEmpty());
    EXPECT_EQ(p->rationLabel()->text(), QStringLiteral("--"));
}

TEST_F(MarginNewStockTest, ASellOverTwoSeatsGoesOutAsTwoSequentialOrders)
{
    rt("trade_more_seat", QStringLiteral("true"));
    holdOnTwoSeats();
    loginMargin();
    AxMarginNewStockRationPage* p = openSell();
    EXPECT_EQ(p->title(), QStringLiteral("委托卖出"));
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600036")));
    // The rows without a seat count in the total (5000 of the account's own) but are no seat to split over.
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() == 5800; }));
    const axpeer::Request seats = sent(403).last();
    EXPECT_EQ(seats.value(QStringLiteral("stock_account")), QStringLiteral("E0001"));
    EXPECT_EQ(seats.value(QStringLiteral("entrust_bs")), QStringLiteral("2"));
    EXPECT_TRUE(peer.requestsFor(103, 403).isEmpty());
    ASSERT_TRUE(waitFor([&] { return p->priceField()->text() == QStringLiteral("34.50"); }));

    p->volumeField()->setText(QStringLiteral("600"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_TRUE(p->messageInfo().endsWith(QStringLiteral("您的证券托管在我司多个不同的交易单元，系统将拆分为多笔委托进行交易。")));
    ui.record(QStringLiteral("h14-margin-newstock-split"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1 && ui.alerts()[0]->title() == QStringLiteral("交易提示"); }));
    const QList<axpeer::Request> orders = sent(302);
    ASSERT_EQ(orders.size(), 2);
    EXPECT_EQ(orders[0].value(QStringLiteral("seat_no")), QStringLiteral("S02"));
    EXPECT_EQ(orders[0].value(QStringLiteral("entrust_amount")), QStringLiteral("300"));
    EXPECT_EQ(orders[1].value(QStringLiteral("seat_no")), QStringLiteral("S03"));
    EXPECT_EQ(orders[1].value(QStringLiteral("entrust_amount")), QStringLiteral("300"));
    for (const axpeer::Request& o : orders) {
        EXPECT_EQ(o.value(QStringLiteral("entrust_bs")), QStringLiteral("2"));
        EXPECT_EQ(o.value(QStringLiteral("entrust_price")), QStringLiteral("34.50"));
        EXPECT_EQ(o.value(QStringLiteral("stock_account")), QStringLiteral("E0001"));
    }
    // The credit counter's book holds both.
    const auto book = counter->margin().ordersOf(QStringLiteral("2001"));
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(ui.alerts()[0]->message(),
              QStringLiteral("委托请求已提交，委托编号：%1 %2").arg(book[0].entrustNo, book[1].entrustNo));
    ui.record(QStringLiteral("h14-margin-newstock-sold"));
}

// A buyable amount the credit counter refuses without words of its own (301): the page
// says it may not be able to buy the stock, and the amount is none.
TEST_F(MarginNewStockTest, ABuyableAmountRefusedWithoutWordsIsToldInThePagesWords)
{
    loginMargin();
    auto* p = open<AxMarginNewStockRationPage>("marginNewStockRation", {{QStringLiteral("subSystemID"), QStringLiteral("112")}});
    ASSERT_TRUE(p);
    counter->failNext(112, 301, -1, QString());
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600036")));
    ASSERT_TRUE(waitFor([&] { return !sent(301).isEmpty() && !ui.alerts().isEmpty(); })) << alertMessages().join('|').toStdString();
    EXPECT_EQ(ui.alerts().last()->message(), QStringLiteral("可能无法买入该股票"));
    EXPECT_EQ(p->availableVolume(), 0);
}

TEST_F(MarginNewStockTest, ARowOfTheIssueListIsTakenEvenWhenTheCodeSearchDoesNotKnowIt)
{
    axpeer::QueryRow issue;
    issue[QStringLiteral("stock_code")] = QStringLiteral("732001");
    issue[QStringLiteral("stock_name")] = QStringLiteral("甲新股");
    issue[QStringLiteral("exchange_type")] = QStringLiteral("1");
    issue[QStringLiteral("last_price")] = QStringLiteral("12.35");
    counters->rows(112, 107) = {issue};
    loginMargin();
    auto* p = open<AxMarginNewStockRationPage>("marginNewStockRation", {{QStringLiteral("subSystemID"), QStringLiteral("112")}});
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->positionView()->model().count() == 1; }));
    p->positionView()->tableView()->reloadData();
    ASSERT_TRUE(ui.tap(p->positionView()->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, 0})));
    ASSERT_TRUE(waitFor([&] { return p->priceField()->text() == QStringLiteral("12.35"); }));
    ASSERT_TRUE(p->basicInfo());
    EXPECT_EQ(p->basicInfo()->code(), QStringLiteral("732001"));
    EXPECT_EQ(p->basicInfo()->name(), QStringLiteral("甲新股"));
    EXPECT_EQ(p->codeField()->text(), QStringLiteral("732001"));
    EXPECT_EQ(sent(107).last().value(QStringLiteral("stock_code")), QStringLiteral("732001"));
}
