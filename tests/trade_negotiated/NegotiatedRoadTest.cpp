// The negotiated-trading roads through the client's own wiring against the peer's OTC
// quote system: from the trade home to the market-maker, agreement-price and block-trade
// pages, and from the market page to the share-transfer list. Each road types and taps as
// a customer does and checks what went on the wire and what the page shows.
#include "trade_negotiated/NegotiatedRoad.h"

#include "peer/quote/QuoteLists.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/OtcQuoteDesk.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/negotiated/AxDzjyEntrustPage.h"
#include "trade/negotiated/AxNegotiatedOrderPage.h"
#include "trade/negotiated/AxShareTransferMarketPage.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "widgets/form/AxFormRows.h"

#include <QFontMetricsF>

namespace {

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

using ax::AxNegotiatedOrderPage;
using axtest::NegotiatedRoad;

TEST_F(NegotiatedRoad, MarketMakerWithBothSidesSendsBuyThenSellAndShowsBothResults)
{
    AxNegotiatedOrderPage* page = open<AxNegotiatedOrderPage>("做市委托", "做市委托", "做市委托");
    ASSERT_NE(page, nullptr);
    ASSERT_STREQ(page->variant().component, "marketMakerEntrustPage");
    // The holder account on the OTC quote system names the quotes listed.
    ASSERT_TRUE(waitFor([&] { return page->quotesList()->model().count() == 2; }))
        << sent(13016).size() << " holder queries, " << sent(6177).size() << " quote lists, rows "
        << page->quotesList()->model().count();
    EXPECT_EQ(cell(sent(6177).last(), "trans_type"), QStringLiteral("MB,MS"));
    EXPECT_EQ(cell(sent(6177).last(), "stock_account"), axpeer::OtcQuoteDesk::holderAccountOf(QStringLiteral("1001")));
    // A quote's titled values name its kind in words, never by the counter's code.
    for (int i = 0; i < page->quotesList()->model().count(); ++i) {
        const ax::AxPositionRowData* row = page->quotesList()->model().rowDataOfRow(i);
        ASSERT_NE(row, nullptr);
        for (int c = 0; c < row->count(); ++c)
            if (!row->titles.value(c).isEmpty())
                for (const char* code : {"MB", "MS", "OB", "OS", "TB", "TS", "HB", "HS"})
                    EXPECT_NE(row->dataArray[c], QString::fromLatin1(code)) << row->titles[c].toStdString();
    }
    ASSERT_TRUE(chooseCode(page, QStringLiteral("430001")));
    // Each side's amount and its steppers wait for that side's price.
    const auto amountOpen = [&](AxNegotiatedOrderPage::Side s) {
        return page->amountField(s)->isEnabled() && page->stepButton(s, false, -1)->isEnabled() &&
               page->stepButton(s, false, 1)->isEnabled();
    };
    const auto amountShut = [&](AxNegotiatedOrderPage::Side s) {
        return !page->amountField(s)->isEnabled() && !page->stepButton(s, false, -1)->isEnabled() &&
               !page->stepButton(s, false, 1)->isEnabled();
    };
    EXPECT_TRUE(amountShut(AxNegotiatedOrderPage::Buy));
    EXPECT_TRUE(amountShut(AxNegotiatedOrderPage::Sell));
    ASSERT_TRUE(retype(page->priceField(AxNegotiatedOrderPage::Buy), QStringLiteral("0")));
    EXPECT_TRUE(amountShut(AxNegotiatedOrderPage::Buy)) << "a zero price opens no amount";
    ASSERT_TRUE(driver->tap(page->stepButton(AxNegotiatedOrderPage::Sell, true, 1)));
    EXPECT_TRUE(amountOpen(AxNegotiatedOrderPage::Sell)) << "a stepped price opens its amount";
    ASSERT_TRUE(retype(page->priceField(AxNegotiatedOrderPage::Buy), QStringLiteral("8.80")));
    EXPECT_TRUE(amountOpen(AxNegotiatedOrderPage::Buy));
    ASSERT_TRUE(retype(page->amountField(AxNegotiatedOrderPage::Buy), QStringLiteral("100")));
    ASSERT_TRUE(retype(page->priceField(AxNegotiatedOrderPage::Sell), QStringLiteral("8.90")));
    ASSERT_TRUE(retype(page->amountField(AxNegotiatedOrderPage::Sell), QStringLiteral("200")));
    // The buyable amount follows the buy price; the sellable was asked with the security.
    ASSERT_TRUE(waitFor([&] { return !page->availableLabel(AxNegotiatedOrderPage::Buy)->text().isEmpty() &&
                                     page->availableLabel(AxNegotiatedOrderPage::Sell)->text() == QStringLiteral("5000"); }));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("买卖方向:买入")));
    EXPECT_TRUE(alertSays(QStringLiteral("买卖方向:卖出")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(13019).size() == 2 && alertSays(QStringLiteral("卖出：委托请求已提交")); }));
    const auto orders = sent(13019);
    EXPECT_EQ(cell(orders[0], "entrust_prop"), QStringLiteral("MB0"));
    EXPECT_EQ(cell(orders[0], "entrust_bs"), QStringLiteral("1"));
    EXPECT_EQ(cell(orders[1], "entrust_prop"), QStringLiteral("MS0"));
    EXPECT_EQ(cell(orders[1], "entrust_bs"), QStringLiteral("2"));
    EXPECT_EQ(cell(orders[1], "exchange_type"), QStringLiteral("O1"));
    EXPECT_TRUE(alertSays(QStringLiteral("买入：委托请求已提交，委托编号：")));
    // Both stand as the customer's quotes in the book; the form keeps the code only.
    int own = 0;
    for (const auto& q : otc->quotes())
        own += q.entrustNo != 0 ? 1 : 0;
    EXPECT_EQ(own, 2);
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("430001"));
    EXPECT_TRUE(page->priceField(AxNegotiatedOrderPage::Sell)->text().isEmpty());
    driver->record(QStringLiteral("negotiated_market_maker_results"));
}

TEST_F(NegotiatedRoad, MarketMakerSellSideAloneSendsOneSellOrder)
{
    AxNegotiatedOrderPage* page = open<AxNegotiatedOrderPage>("做市委托", "做市委托", "做市委托");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(chooseCode(page, QStringLiteral("430001")));
    // A step down on an empty amount writes nothing: no negative lot, no request.
    driver->tap(page->stepButton(AxNegotiatedOrderPage::Sell, false, -1));
    EXPECT_TRUE(page->amountField(AxNegotiatedOrderPage::Sell)->text().isEmpty());
    ASSERT_TRUE(retype(page->priceField(AxNegotiatedOrderPage::Sell), QStringLiteral("8.90")));
    ASSERT_TRUE(retype(page->amountField(AxNegotiatedOrderPage::Sell), QStringLiteral("300")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
    EXPECT_FALSE(alertSays(QStringLiteral("买入")));
    // The price as typed, its trailing zero kept.
    EXPECT_TRUE(alertSays(QStringLiteral("委托价格:8.90\n"))) << alerts().last()->message().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    ASSERT_EQ(sent(13019).size(), 1);
    EXPECT_EQ(cell(sent(13019).first(), "entrust_bs"), QStringLiteral("2"));
    EXPECT_EQ(cell(sent(13019).first(), "entrust_prop"), QStringLiteral("MS0"));
    EXPECT_EQ(otc->holding(QStringLiteral("1001"), QStringLiteral("430001")).second, 4700);
}

TEST_F(NegotiatedRoad, IntentBuyAsksTheBuyableAmountOnlyForAPriceAboveZero)
{
    AxNegotiatedOrderPage* page = open<AxNegotiatedOrderPage>("协商议价", "协商议价", "意向买入");
    ASSERT_NE(page, nullptr);
    ASSERT_STREQ(page->variant().component, "agreementPricesIntenBuyPage");
    ASSERT_TRUE(chooseCode(page, QStringLiteral("430002")));
    // The field answer proposes a price; the buyable amount follows it.
    ASSERT_TRUE(waitFor([&] { return !page->priceField(AxNegotiatedOrderPage::Buy)->text().isEmpty() && sent(13001).size() == 1; }));
    EXPECT_GT(cell(sent(13001).first(), "entrust_price").toDouble(), 0);
    EXPECT_EQ(cell(sent(13001).first(), "entrust_prop"), QStringLiteral("HB0"));
    // No price: the amount buttons ask nothing.
    page->priceField(AxNegotiatedOrderPage::Buy)->setText(QString());
    driver->tap(page->stepButton(AxNegotiatedOrderPage::Buy, false, 1));
    driver->tap(page->stepButton(AxNegotiatedOrderPage::Buy, false, 1));
    driver->settle();
    EXPECT_EQ(sent(13001).size(), 1);
    EXPECT_EQ(page->amountField(AxNegotiatedOrderPage::Buy)->text(), QStringLiteral("2"));
    // A step up on the empty price writes 0.01 and asks again.
    driver->tap(page->stepButton(AxNegotiatedOrderPage::Buy, true, 1));
    EXPECT_EQ(page->priceField(AxNegotiatedOrderPage::Buy)->text(), QStringLiteral("0.01"));
    ASSERT_TRUE(waitFor([&] { return sent(13001).size() >= 2; }));
    // A quote that is not an intent quote gives no code and empties the form.
    ASSERT_TRUE(waitFor([&] { return page->quotesList()->model().count() == 4; }));
}

// The intent sell takes an intent quote's code by place (the quotation rows name no
// "stock_code"), proposes the best ask as the agreement pages all do (430002 stands at 12.50
// with a tick of 0.01: bid 12.49, ask 12.51) and asks the sellable amount once.
TEST_F(NegotiatedRoad, IntentSellTakesAnIntentQuotesCodeAndProposesTheBestAsk)
{
    AxNegotiatedOrderPage* page = open<AxNegotiatedOrderPage>("协商议价", "协商议价", "意向卖出");
    ASSERT_NE(page, nullptr);
    ASSERT_STREQ(page->variant().component, "agreementPricesIntentSellPage");
    ASSERT_TRUE(waitFor([&] { return page->quotesList()->model().count() == 4; }));
    int intent = -1;
    for (int i = 0; i < page->quotesList()->model().count(); ++i)
        if (page->quotesList()->model().rowDataOfRow(i)->valueOfColumn(0) == QLatin1String("430002") &&
            page->quotesList()->model().rowDataOfRow(i)->valueOfColumn(1) == QStringLiteral("意向买入"))
            intent = i;
    ASSERT_GE(intent, 0);
    ASSERT_TRUE(driver->tap(page->quotesList()->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, intent})));
    ASSERT_TRUE(waitFor([&] { return page->security() && page->security()->code() == QLatin1String("430002"); }));
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("430002"));
    ASSERT_TRUE(waitFor([&] { return !page->priceField(AxNegotiatedOrderPage::Sell)->text().isEmpty(); }));
    EXPECT_EQ(page->priceField(AxNegotiatedOrderPage::Sell)->text(), QStringLiteral("12.51"));
    ASSERT_TRUE(waitFor([&] { return sent(13008).size() == 1; }));
    EXPECT_EQ(cell(sent(13008).first(), "entrust_prop"), QStringLiteral("HS0"));
    EXPECT_EQ(cell(sent(13008).first(), "stock_code"), QStringLiteral("430002"));
    driver->settle();
    EXPECT_EQ(sent(13008).size(), 1);
}

// The fixed-price buy and the intent sell take only intent quotes from their list: another
// kind's row is told in the root's banner, no alert waits for a tap, and the form empties.
void tellsARowOfAnotherKindInTheBanner(NegotiatedRoad& f, const char* item, AxNegotiatedOrderPage::Side side)
{
    AxNegotiatedOrderPage* page = f.open<AxNegotiatedOrderPage>("协商议价", "协商议价", item);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(f.waitFor([&] { return page->quotesList()->model().count() == 4; }));
    int other = -1;
    for (int i = 0; i < page->quotesList()->model().count(); ++i)
        if (!page->quotesList()->model().rowDataOfRow(i)->valueOfColumn(1).startsWith(QStringLiteral("意向")))
            other = i;
    ASSERT_GE(other, 0);
    ASSERT_TRUE(f.retype(page->amountField(side), QStringLiteral("300")));
    ASSERT_TRUE(f.driver->tap(page->quotesList()->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, other})));
    const QString words = QStringLiteral("该持仓代码点击不支持意向买入或卖出");
    ASSERT_TRUE(f.waitFor([&] { return ax::AxViewController::sharedManager().notificationText() == words; }))
        << ax::AxViewController::sharedManager().notificationText().toStdString();
    EXPECT_TRUE(f.driver->alerts().isEmpty());
    EXPECT_TRUE(page->amountField(side)->text().isEmpty());
}

TEST_F(NegotiatedRoad, TheFixedPriceBuyTellsARowOfAnotherKindInTheBanner)
{
    tellsARowOfAnotherKindInTheBanner(*this, "定价买入", AxNegotiatedOrderPage::Buy);
}

TEST_F(NegotiatedRoad, TheIntentSellTellsARowOfAnotherKindInTheBanner)
{
    tellsARowOfAnotherKindInTheBanner(*this, "意向卖出", AxNegotiatedOrderPage::Sell);
}

// A confirm-price buy of a code the search never found names no market: the notice says
// so in the words of the other order pages, and nothing is sent.
TEST_F(NegotiatedRoad, AConfirmBuyOfACodeTheSearchDidNotFindSendsNothing)
{
    AxNegotiatedOrderPage* page = open<AxNegotiatedOrderPage>("协商议价", "协商议价", "确认买入");
    ASSERT_NE(page, nullptr);
    ASSERT_STREQ(page->variant().component, "agreementPricesConfirmBuyPage");
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("439999")));
    page->codeField()->resignFirstResponder();
    ASSERT_TRUE(retype(page->priceField(AxNegotiatedOrderPage::Buy), QStringLiteral("8.90")));
    // The counter knows no such code when the buyable amount is asked.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("证券代码不存在")); }));
    ASSERT_TRUE(press(QStringLiteral("确认")));
    ASSERT_FALSE(page->security());
    ASSERT_TRUE(retype(page->amountField(AxNegotiatedOrderPage::Buy), QStringLiteral("100")));
    ASSERT_TRUE(retype(page->agreementField(), QStringLiteral("700001")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("市场类型或股东账号取不到，交易可能不会成功")); }))
        << (driver->alerts().isEmpty() ? std::string("no alert") : driver->alerts().last()->message().toStdString());
    EXPECT_TRUE(sent(13019).isEmpty());
}

TEST_F(NegotiatedRoad, ConfirmSellTakesTheQuoteSearchesItsCodeAndSendsItsAgreementNumber)
{
    AxNegotiatedOrderPage* page = open<AxNegotiatedOrderPage>("协商议价", "协商议价", "确认卖出");
    ASSERT_NE(page, nullptr);
    ASSERT_STREQ(page->variant().component, "agreementPricesConfirmSellPage");
    ASSERT_TRUE(waitFor([&] { return page->quotesList()->model().count() == 1; }));
    EXPECT_EQ(cell(sent(6177).last(), "trans_type"), QStringLiteral("OB"));
    // Without an agreement number nothing goes.
    ASSERT_TRUE(chooseCode(page, QStringLiteral("430001")));
    ASSERT_TRUE(retype(page->priceField(AxNegotiatedOrderPage::Sell), QStringLiteral("8.90")));
    ASSERT_TRUE(retype(page->amountField(AxNegotiatedOrderPage::Sell), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("您没有填写协议编号，请填写！")); }));
    press(QStringLiteral("确认"));
    // The quote's row: its code is searched first, then price, amount and number fill in.
    driver->pressBackspace(page->codeField(), 6);
    ASSERT_TRUE(waitFor([&] { return !page->security(); }));
    page->codeField()->resignFirstResponder();
    driver->settle();
    ASSERT_TRUE(driver->tap(page->quotesList()->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, 0})));
    ASSERT_TRUE(waitFor([&] { return page->security() && page->agreementField()->text() == QStringLiteral("700001"); }));
    EXPECT_EQ(page->exchangeType(), QStringLiteral("9"));
    EXPECT_EQ(page->priceField(AxNegotiatedOrderPage::Sell)->text(), QStringLiteral("8.90"));
    EXPECT_EQ(page->amountField(AxNegotiatedOrderPage::Sell)->text(), QStringLiteral("1000"));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("协议编号:700001")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const auto order = sent(13019).last();
    EXPECT_EQ(cell(order, "inv_promise_no"), QStringLiteral("700001"));
    EXPECT_EQ(cell(order, "entrust_prop"), QStringLiteral("1S0"));
    EXPECT_EQ(cell(order, "entrust_bs"), QStringLiteral("2"));
    // Dealt against the quote: the shares left the account.
    EXPECT_EQ(otc->holding(QStringLiteral("1001"), QStringLiteral("430001")).first, 4000);
}

TEST_F(NegotiatedRoad, BlockTradeIntentSellSendsPropertyCAndARefusedBuyableShowsItsText)
{
    ax::AxDzjyEntrustPage* page = open<ax::AxDzjyEntrustPage>("大宗交易", "意向卖出");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isSell());
    EXPECT_EQ(page->currentTab(), 2);
    ax::AxDzjyEntrustView* form = page->currentForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(showsText(QStringLiteral("对方席位")));
    EXPECT_TRUE(showsText(QStringLiteral("约定号")));
    EXPECT_FALSE(showsText(QStringLiteral("可用资金")));
    ASSERT_TRUE(driver->typeText(form->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return form->security() && !form->priceField()->text().isEmpty(); }));
    ASSERT_TRUE(retype(form->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(form->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("操作类别:意向卖出")); }));
    // The account the order goes on is confirmed with it.
    EXPECT_TRUE(alertSays(QStringLiteral("股东账户:A0002\n"))) << alerts().last()->message().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("委托价格:") + form->priceField()->text() + QStringLiteral("\n")))
        << form->priceField()->text().toStdString() << " | " << alerts().last()->message().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    ASSERT_EQ(sent(302).size(), 1);
    // The market's main account, as every order page takes it (1001 holds two on "1").
    EXPECT_EQ(cell(sent(302).first(), "stock_account"), QStringLiteral("A0002"));
    EXPECT_TRUE(form->accountField()->text().endsWith(QStringLiteral("A0002"))) << form->accountField()->text().toStdString();
    EXPECT_EQ(cell(sent(302).first(), "entrust_prop"), QStringLiteral("c"));
    EXPECT_EQ(cell(sent(302).first(), "entrust_bs"), QStringLiteral("2"));
    EXPECT_EQ(trade->orderBook().orders().size(), 1u);
    dismissAlerts();
    // The buy tab of the same kind, with the counter refusing the buyable amount.
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.errorInfo = QStringLiteral("大宗交易额度不足");
    refuse.count = 0;
    peer.setFunctionFault(103, 301, refuse);
    ASSERT_TRUE(back());
    ax::AxDzjyEntrustPage* buy = nullptr;
    waitFor([&] { return shown<ax::AxDzjyEntrustPage>() == nullptr; });
    for (int i = 0; i < 6 && !reachable(QStringLiteral("意向买入"), true); ++i) {
        driver->drag(axp::Point(160, 450), axp::Point(160, 350));
        driver->settle();
    }
    ASSERT_TRUE(waitFor([&] { return reachable(QStringLiteral("意向买入"), true) != nullptr; }));
    ASSERT_TRUE(driver->tap(reachable(QStringLiteral("意向买入"), true)));
    ASSERT_TRUE(waitFor([&] { return (buy = shown<ax::AxDzjyEntrustPage>()) != nullptr && !buy->isSell(); }));
    ASSERT_TRUE(driver->typeText(buy->currentForm()->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("大宗交易额度不足")); }));
}

// After a placed block trade the form keeps its code and asks the security's figures again,
// as when it was taken: its name, a proposed price and what may be bought at that price are
// shown; the order's amount has gone, so that a second tap confirms nothing.
TEST_F(NegotiatedRoad, APlacedBlockTradeKeepsItsCodeAndAsksItsFiguresAgain)
{
    ax::AxDzjyEntrustView* form = blockBuyPriced(QStringLiteral("600000"));
    ASSERT_NE(form, nullptr);
    const QString name = form->nameLabel()->text();
    const QString price = form->priceField()->text();
    ASSERT_FALSE(name.isEmpty());
    ASSERT_TRUE(retype(form->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(form->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("操作类别:确认买入")); }));
    const qsizetype asked = sent(301).size();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    ASSERT_EQ(sent(302).size(), 1);
    dismissAlerts();
    EXPECT_TRUE(waitFor([&] { return sent(301).size() > asked && !form->availableLabel()->text().isEmpty(); }))
        << "可买数量 was not asked again";
    EXPECT_EQ(form->codeField()->text(), QStringLiteral("600000"));
    EXPECT_EQ(form->nameLabel()->text(), name);
    EXPECT_EQ(form->priceField()->text(), price);
    EXPECT_EQ(cell(sent(301).last(), "entrust_price"), price);
    EXPECT_TRUE(form->amountField()->text().isEmpty()) << form->amountField()->text().toStdString();
    driver->record(QStringLiteral("block_trade_after_order"));
    ASSERT_TRUE(driver->tap(form->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("价格或数量应大于0，请确认并重新输入！")); }));
    EXPECT_EQ(sent(302).size(), 1);
}

// With nothing to buy with (可买数量 0) a block buy stops at the form with the stock order
// page's words: no confirmation, no order for the counter to refuse for its funds.
TEST_F(NegotiatedRoad, ABlockBuyAboveItsBuyableStopsAtTheForm)
{
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                      QStringLiteral("0.00"));
    ax::AxDzjyEntrustView* form = blockBuyPriced(QStringLiteral("600000"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->availableLabel()->text(), QStringLiteral("0"));
    ASSERT_TRUE(retype(form->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(form->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("可买数量不足，请确认并重新输入！")); }))
        << (alerts().isEmpty() ? std::string() : alerts().last()->message().toStdString());
    EXPECT_FALSE(alertSays(QStringLiteral("操作类别:确认买入")));
    EXPECT_TRUE(sent(302).isEmpty());
}

// A block trade's contact telephone is typed on the digit pad, not the letters.
TEST_F(NegotiatedRoad, BlockTradeContactPhoneOpensTheDigits)
{
    ax::AxDzjyEntrustPage* page = open<ax::AxDzjyEntrustPage>("大宗交易", "确认买入");
    ASSERT_NE(page, nullptr);
    const QList<axp::View*> phones = driver->views([](axp::View* v) {
        auto* f = dynamic_cast<axp::TextField*>(v);
        return f && f->placeholder() == QStringLiteral("请输入联系电话") && f->window() && !f->isHidden();
    });
    ASSERT_FALSE(phones.isEmpty());
    ASSERT_TRUE(driver->tap(phones.first()));
    ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
    auto* keys = dynamic_cast<axp::SystemKeyboard*>(driver->keyboardView());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->layer(), axp::SystemKeyboard::Layer::NumberPad);
}

// The width a view's text takes in its own font with a margin of 2 points at each side (so
// that neighbouring captions do not run into each other, and a glyph drawn a little wider
// at another scale is not cut), against the width of the button holding it.
bool textFitsItsButton(axp::View* v)
{
    auto* label = dynamic_cast<axp::Label*>(v);
    if (auto* b = dynamic_cast<axp::Button*>(v))
        label = b->titleLabel();
    axp::View* button = v;
    while (button && !dynamic_cast<axp::Button*>(button))
        button = button->superview();
    if (!label || !button)
        return false;
    return QFontMetricsF(label->font()).horizontalAdvance(label->text()) + 4 <= button->frame().width();
}

// The market list is ranked as its head says ("涨幅↓": the largest change first), its rows
// carry the securities' names, and every caption of the market page's strip fits its tab.
TEST_F(NegotiatedRoad, ShareTransferListOfTwoMarketsShowsTheFirst)
{
    ax::AxShareTransferMarketPage* page = openShareTransfer();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->marketType(), 0x1C01);
    EXPECT_EQ(page->markets().size(), 2);
    EXPECT_EQ(page->title(), QStringLiteral("股转系统"));
    ASSERT_TRUE(waitFor([&] { return page->quoteView()->contentDataArray().size() >= 3; }));
    EXPECT_LE(page->quoteView()->contentDataArray().size(), 20);
    const QList<ax::AxHorverQuoteRow> rows = page->quoteView()->contentDataArray();
    double previous = 1e9;
    for (const ax::AxHorverQuoteRow& r : rows) {
        const auto* row = lists->find(r.codeInfo);
        ASSERT_NE(row, nullptr) << r.code.toStdString();
        const double change = double(row->price - row->prevClose) / double(row->prevClose);
        EXPECT_LE(change, previous) << r.code.toStdString() << " follows a smaller change";
        previous = change;
        EXPECT_EQ(r.name, row->name);
        EXPECT_FALSE(r.name.startsWith(QStringLiteral("层"))) << r.name.toStdString();
    }
    // The second market from the strip.
    ASSERT_TRUE(tapText(QStringLiteral("B")));
    EXPECT_EQ(page->marketType(), 0x1C02);
    EXPECT_EQ(page->title(), QStringLiteral("B"));
}

// The market page's strip: five rankings and the share-transfer system share the width, and
// no caption is cut.
TEST_F(NegotiatedRoad, TheMarketStripShowsEveryCaptionWhole)
{
    launch({QStringLiteral("share_transfer_market=A-1c01,B-1c02")});
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("行情")); }) && tapText(QStringLiteral("行情")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("股转系统")); }));
    for (const char* caption : {"沪A涨幅", "沪A跌幅", "成交额", "深A涨幅", "板块", "股转系统"})
        EXPECT_TRUE(textFitsItsButton(driver->find(QString::fromUtf8(caption)))) << caption;
}

// The list's thirteen columns, its refresh hint and the layers of the start-up data: a layer
// from the strip ranks its marker's securities of its markets, and a layer opened by its
// menu parameters sizes the list by its code count.
TEST_F(NegotiatedRoad, ShareTransferListShowsItsColumnsAndTheLayers)
{
    startup->setLayerRows({{QStringLiteral("1"), QStringLiteral("创新层"), QStringLiteral("3"), QStringLiteral("1c01")},
                           {QStringLiteral("2"), QStringLiteral("基础层"), QStringLiteral("3"), QStringLiteral("0x1c02")}});
    ax::AxShareTransferMarketPage* page = openShareTransfer();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return !page->quoteView()->contentDataArray().isEmpty(); }));
    EXPECT_EQ(page->quoteView()->headStringArray(),
              (QStringList{"现价", "涨跌", "涨幅↓", "昨收", "成交量", "成交额", "最高", "最低", "振幅", "换手", "量比", "市盈", "市净率"}));
    const ax::AxHorverQuoteRow first = page->quoteView()->contentDataArray().first();
    ASSERT_EQ(first.values.size(), 13);
    const auto* fixtureRow = lists->find(first.codeInfo);
    ASSERT_NE(fixtureRow, nullptr);
    EXPECT_EQ(first.values[3], QString::number(double(fixtureRow->prevClose) / 1000, 'f', 2)) << "昨收";
    // The figures the wide fields give: amplitude, turnover, volume ratio, P/E and P/B.
    for (int i : {9, 10, 11, 12})
        EXPECT_NE(first.values[i], QStringLiteral("--")) << page->quoteView()->headStringArray()[i].toStdString();
    // Thirteen columns move sideways under the names; the last reaches the edge.
    EXPECT_GT(page->quoteView()->maximumColumnOffset(), 0);
    page->quoteView()->setColumnOffset(1e6);
    EXPECT_EQ(page->quoteView()->columnOffset(), page->quoteView()->maximumColumnOffset());
    // The strip: the two markets, then the two layers.
    ASSERT_TRUE(showsText(QStringLiteral("创新层")) && showsText(QStringLiteral("基础层")));
    ASSERT_TRUE(tapText(QStringLiteral("创新层")));
    EXPECT_EQ(page->pageType(), ax::AxShareTransferMarketPage::kLayerPageType);
    EXPECT_EQ(page->sortId(), 10057);
    EXPECT_EQ(page->title(), QStringLiteral("创新层"));
    ASSERT_TRUE(waitFor([&] {
        const auto rows = page->quoteView()->contentDataArray();
        return !rows.isEmpty() && rows.first().codeInfo.getCodeType() == 0x1C01 && rows.first().code.startsWith(QLatin1String("83"));
    }));
    for (const ax::AxHorverQuoteRow& r : page->quoteView()->contentDataArray()) {
        const auto* row = lists->find(r.codeInfo);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->marker, 1) << r.code.toStdString();
    }
    EXPECT_EQ(page->layerRowCount(), 3);
    // Back to a market from the strip.
    ASSERT_TRUE(tapText(QStringLiteral("B")));
    EXPECT_EQ(page->pageType(), ax::AxShareTransferMarketPage::kMarketPageType);
    EXPECT_EQ(page->marketType(), 0x1C02);
    // A layer opened by its menu parameters.
    QObject* made = ax::AxComponentFactory::createAndRegComponent(
        QStringLiteral("shareTransferPage"),
        QVariantMap{{QStringLiteral("pageType"), QStringLiteral("layerPage")}, {QStringLiteral("marker"), QStringLiteral("2")},
                    {QStringLiteral("markets"), QStringLiteral("1c02")}, {QStringLiteral("codeNum"), QStringLiteral("35")},
                    {QStringLiteral("title"), QStringLiteral("基础层")}},
        QStringLiteral("shareTransferPage"));
    auto* layer = dynamic_cast<ax::AxShareTransferMarketPage*>(made);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->layerRowCount(), 35);
    EXPECT_EQ(layer->sortId(), 10057);
    EXPECT_EQ(layer->title(), QStringLiteral("基础层"));
    made->deleteLater();
}

} // namespace
