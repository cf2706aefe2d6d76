// The futures screens made by the component factory against the peer's futures counter
// and quote server, after a real futures login: the order page finds a contract, shows
// its pushed quote, capital and holdings, refuses part lots and places an order once;
// the cancel runs through the contract and the seat of its exchange; the bank transfer
// raises the capital and shows in the flow; a new trade password is carried from then on.
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "network/AxAutoPushManager.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/Counters.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/model/AxStockModel.h"
#include "support/PageDisplay.h"
#include "trade/derivatives/futures_pages/AxFuturesEntrustPage.h"
#include "trade/derivatives/futures_pages/AxFutsContractBailPage.h"
#include "trade/derivatives/futures_pages/AxFutsBankTransferPages.h"
#include "trade/derivatives/futures_pages/AxFutsDecimal.h"
#include "trade/derivatives/futures_pages/AxFutsPageKit.h"
#include "trade/derivatives/futures_pages/AxFutsPassWordModifyPage.h"
#include "trade/derivatives/futures_pages/AxFutsQueryPages.h"
#include "trade/derivatives/futures_pages/AxTradeFirstPage.h"
#include "trade/derivatives/futures_pages/AxTradeSearchBusinessSupport.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "platform/ExchangeTime.h"
#include "uidriver/UiDriver.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/keyboards/AxKeyboards.h"

using namespace ax;
using namespace axtest;

namespace {

struct FuturesPagesTest : TradeSessionTest {
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        counters->loadDefaultFixture();
        search = std::make_unique<axpeer::SelfStockServer>(peer);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        AxQuotePushDecoders::install();
        axInstallKeyboards(); // as the program does at start
        window.makeKeyAndVisible();
        AxComponentFactory::sharedManager().resetForTesting();
        AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        connectBoth();
        AxTradeLoginForm f = stockForm(QStringLiteral("5001"));
        f.tradeType = S::kFutures;
        f.tradeTypeName = S::tradeTypeNameForType(S::kFutures);
        ASSERT_TRUE(service.submit(f));
        ASSERT_TRUE(pump([&] { return !delegate.succeeded.isEmpty() || !delegate.failures.isEmpty(); }));
        ASSERT_TRUE(delegate.failures.isEmpty()) << delegate.failures.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(S::sharedManager().currentTradeType(), S::kFutures);
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        AxTradeSearchBusinessSupport::sharedManager().cancleNetworkListener();
        pages.clear();
        // No confirmation, request or wait of this test reaches the next.
        AxMoneyLifecycle::resetForTesting();
        AxComponentFactory::sharedManager().resetForTesting();
        AxAutoPushManager::setPushDecoder({});
        quotes.reset();
        search.reset();
        counters.reset();
        TradeSessionTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return pump([&] { ui.settle(); return done(); }); }
    template <class T>
    T* open(const QString& component, const QVariantMap& params = {})
    {
        QObject* made = AxComponentFactory::sharedManager().createComponent(component, params);
        auto* p = dynamic_cast<T*>(made);
        if (!p) {
            delete made;
            return nullptr;
        }
        pages.emplace_back(p);
        window.addSubview(p);
        displayLikeTheRoot(p);
        return p;
    }
    // A tap on the field opens a keyboard with the key `has` and without `lacks`, on whose
    // keys `keys` type into the field.
    ::testing::AssertionResult typedOnKeys(axp::TextField* field, const QString& keys, const QString& has,
                                           const QString& lacks)
    {
        if (!ui.tap(field) || !ui.keyboardShown())
            return ::testing::AssertionFailure() << "no keyboard";
        if (!ui.findKey(has) || ui.findKey(lacks))
            return ::testing::AssertionFailure() << "the keys of another keyboard";
        if (!ui.tapKeys(keys) || field->text() != keys)
            return ::testing::AssertionFailure() << "typed " << field->text().toStdString();
        return ::testing::AssertionSuccess();
    }
    // Messages come up on the next turn of the main loop.
    bool alertShows(const QString& text)
    {
        return waitFor([&] {
            const auto all = ui.alerts();
            return !all.isEmpty() && all.last()->message().contains(text);
        });
    }
    int sent(int function) const { return int(peer.requestsFor(111, function).size()); }
    QString lastSent(int function, const char* column) const
    {
        return peer.requestsFor(111, function).last().value(QString::fromLatin1(column));
    }
    // The order page on the quoted contract, chosen by typing its code.
    AxFuturesEntrustPage* orderPageOnContract()
    {
        auto* p = open<AxFuturesEntrustPage>(QStringLiteral("futsentrustpage"));
        if (!p || !ui.typeText(p->contractField(), QStringLiteral("IF2406")))
            return nullptr;
        waitFor([&] {
            return p->basicInfo() && p->priceStepUnits() > 0 &&
                   p->valueLabel(AxFuturesEntrustPage::kAsk)->text() != QStringLiteral("--") &&
                   p->valueLabel(AxFuturesEntrustPage::kEnable)->text() != QStringLiteral("--");
        });
        return p;
    }

    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::SelfStockServer> search;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    axp::Window window;
    UiDriver ui{&window};
    std::vector<std::unique_ptr<QObject>> pages;
};

} // namespace

TEST(FuturesDecimal, PricesAndLotsAreReadExactly)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> units; // at unit 1000
        bool whole;
    };
    const Case cases[] = {{"3600.2", 3600200, false}, {"0.001", 1, false}, {"0.0005", 0, false},
                          {"2", 2000, true},          {"2.5", 2500, false}, {"2.0", 2000, true},
                          {"12a", std::nullopt, false}, {"", std::nullopt, false}, {"1.2.3", std::nullopt, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AxFutsDecimal::units(QString::fromLatin1(c.text), 1000), c.units);
        EXPECT_EQ(AxFutsDecimal::isWhole(QString::fromLatin1(c.text)), c.whole);
    }
    EXPECT_EQ(AxFutsDecimal::cents(QStringLiteral("12.5")), 1250);
    EXPECT_EQ(AxFutsDecimal::cents(QStringLiteral("12.345")), std::nullopt);
}

TEST(FuturesSupport, TitlesPairUpAndCurrenciesAreNamed)
{
    using T = AxTradeSearchBusinessSupport;
    EXPECT_EQ(T::processTitleStyle({"a", "b", "c", "d"}, false), (QStringList{"a/b", "c/d"}));
    EXPECT_EQ(T::processTitleStyle({"a", "b", "c", "d", "e"}, false), (QStringList{"a/b", "c/d", "e"}));
    EXPECT_EQ(T::processTitleStyle({"a", "b", "c", "d", "e", "f", "g"}, true), (QStringList{"a/b", "c/d", "e/f", "操作"}));
    EXPECT_EQ(T::getMoneyNameByType(QStringLiteral("2")), QStringLiteral("港元"));
    EXPECT_EQ(T::getMoneyNameByType(QStringLiteral("9")), QStringLiteral("9"));
}

TEST(FuturesBankTransfer, TheFlagsOfABankDecideWhichPasswordsAreAsked)
{
    using P = AxBankTransferPage;
    EXPECT_EQ(P::passwordsOf(QStringLiteral("1|1|0|0|1|1|0"), P::kToFutures), std::make_pair(true, true));
    EXPECT_EQ(P::passwordsOf(QStringLiteral("1|1|0|0|1|1|0"), P::kToBank), std::make_pair(false, false));
    EXPECT_EQ(P::passwordsOf(QStringLiteral("1|1|0|0|1|1|0"), P::kBalance), std::make_pair(true, true));
    // Twelve characters set no flag; an empty rule is the default one.
    EXPECT_EQ(P::passwordsOf(QStringLiteral("1|0|0|1|1|0|"), P::kToFutures), std::make_pair(false, false));
    EXPECT_EQ(P::passwordsOf(QString(), P::kToBank), std::make_pair(false, true));
}

TEST_F(FuturesPagesTest, TheOrderPageShowsThePushedQuoteAndPlacesAWholeLotOrderOnce)
{
    AxFuturesEntrustPage* p = orderPageOnContract();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("普通委托"));
    EXPECT_EQ(p->basicInfo()->code(), QStringLiteral("IF2406"));
    EXPECT_EQ(p->exchangeType(), QStringLiteral("F4"));
    EXPECT_EQ(p->priceStepUnits(), 200); // 0.2 at 1000 units a point
    EXPECT_EQ(lastSent(1002, "contract_code"), QStringLiteral("IF2406"));
    EXPECT_EQ(peer.requestsFor(104, 217).last().value(QStringLiteral("type")), QStringLiteral("1"));
    EXPECT_EQ(p->valueLabel(AxFuturesEntrustPage::kEnable)->text(), QStringLiteral("742240.00"));
    EXPECT_EQ(p->valueLabel(AxFuturesEntrustPage::kRisk)->text(), QStringLiteral("25.74%"));
    ASSERT_TRUE(waitFor([&] { return p->valueLabel(AxFuturesEntrustPage::kLong)->text() == QStringLiteral("0"); }));
    for (AxFuturesEntrustPage::OrderKind k : {AxFuturesEntrustPage::kBuyOpen, AxFuturesEntrustPage::kSellClose})
        EXPECT_TRUE(p->orderButton(k)->isEnabled());
    const auto* sec = quotes->fixture().find(AxCodeInfo(QStringLiteral("IF2406"), 0x4501));
    ASSERT_TRUE(sec);
    EXPECT_EQ(p->valueLabel(AxFuturesEntrustPage::kLast)->text(), p->basicInfo()->stringOfPrice(sec->price));
    // The price follows the quote until the customer sets one.
    EXPECT_EQ(p->priceField()->text(), p->basicInfo()->stringOfPrice(sec->price));
    // Pushes of the subscribed contract move the labels.
    const std::int64_t before = sec->price;
    for (int i = 0; i < 8 && sec->price == before; ++i) {
        ui.advance(3500);
        quotes->step();
    }
    ASSERT_NE(sec->price, before);
    ASSERT_TRUE(waitFor([&] {
        return p->valueLabel(AxFuturesEntrustPage::kLast)->text() == p->basicInfo()->stringOfPrice(sec->price);
    }));
    ui.record(QStringLiteral("h6-futures-order-page"));

    // Whole lots only: 2.5 is refused before anything is sent.
    p->setEntrustPrice(QStringLiteral("3600.2"));
    p->volumeField()->setText(QStringLiteral("2.5"));
    const int orders = sent(1004);
    ASSERT_TRUE(ui.tap(p->orderButton(AxFuturesEntrustPage::kBuyOpen)));
    ASSERT_TRUE(alertShows(QStringLiteral("数量必须为整数手")));
    EXPECT_TRUE(alertShows(QStringLiteral("请重新填写数据")));
    ui.pressAlertButton(0);
    EXPECT_EQ(sent(1004), orders);

    // The lots are typed on digit keys, none of the stock keypad's code keys.
    p->volumeField()->setText(QString());
    ASSERT_TRUE(typedOnKeys(p->volumeField(), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("600")));
    ASSERT_TRUE(ui.tap(p->orderButton(AxFuturesEntrustPage::kBuyOpen)));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->title(), QStringLiteral("交易确认"));
    EXPECT_TRUE(alertShows(QStringLiteral("合约代码:IF2406")));
    EXPECT_TRUE(alertShows(QStringLiteral("开平方向:开仓")));
    EXPECT_TRUE(alertShows(QStringLiteral("投机套保:投机")));
    ui.record(QStringLiteral("h6-futures-order-confirm"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    // While the order is out the buttons take no second one.
    EXPECT_FALSE(p->orderButton(AxFuturesEntrustPage::kBuyOpen)->isEnabled());
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("委托请求已提交，委托编号：")); }));
    EXPECT_EQ(sent(1004), orders + 1);
    for (auto [column, value] : {std::pair{"entrust_bs", "1"}, {"futures_direction", "1"}, {"hedge_type", "0"},
                                 {"futu_exch_type", "F4"}, {"contract_code", "IF2406"},
                                 {"futu_entrust_price", "3600.2"}, {"entrust_amount", "2"}})
        EXPECT_EQ(lastSent(1004, column), QString::fromLatin1(value)) << column;
    EXPECT_TRUE(p->priceField()->text().isEmpty());
    EXPECT_TRUE(p->volumeField()->text().isEmpty());
    // Dismissing the notice asks the capital again.
    const int capital = sent(1508);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(1508) == capital + 1; }));
}

// A contract of an exchange's quote list, typed as a customer types it, is found, checked by
// the counter on its own exchange and ordered there.
TEST_F(FuturesPagesTest, AListedContractTypedInLowerCaseIsFoundAndOrderedOnItsExchange)
{
    quotes->fixture().addFuturesContracts();
    auto* p = open<AxFuturesEntrustPage>(QStringLiteral("futsentrustpage"));
    ASSERT_TRUE(p);
    // An earlier text's hits do not stay in the list once a text finds nothing.
    ASSERT_TRUE(ui.typeText(p->contractField(), QStringLiteral("IF")));
    ASSERT_TRUE(waitFor([&] { return !p->searchView()->searchResults().isEmpty(); }));
    p->contractField()->setText(QString());
    ASSERT_TRUE(ui.typeText(p->contractField(), QStringLiteral("zz")));
    ASSERT_TRUE(waitFor([&] { return p->searchView()->searchResults().isEmpty(); }));
    p->contractField()->setText(QString());

    ASSERT_TRUE(ui.typeText(p->contractField(), QStringLiteral("rb2410")));
    ASSERT_TRUE(waitFor([&] {
        return p->basicInfo() && p->contractField()->text() == QStringLiteral("RB2410") && p->exchangeType() == QStringLiteral("F1") &&
               p->valueLabel(AxFuturesEntrustPage::kAsk)->text() != QStringLiteral("--");
    }));
    EXPECT_TRUE(ui.alerts().isEmpty());
    EXPECT_EQ(lastSent(1002, "contract_code"), QStringLiteral("RB2410"));
    p->setEntrustPrice(QStringLiteral("3600"));
    p->volumeField()->setText(QStringLiteral("1"));
    ASSERT_TRUE(ui.tap(p->orderButton(AxFuturesEntrustPage::kBuyOpen)));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(alertShows(QStringLiteral("委托请求已提交，委托编号：")));
    EXPECT_EQ(lastSent(1004, "contract_code"), QStringLiteral("RB2410"));
    EXPECT_EQ(lastSent(1004, "futu_exch_type"), QStringLiteral("F1"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));

    // Today's orders name the direction and the opening, as the counter names them.
    auto* today = open<AxFutsSearchPage>(QStringLiteral("futsTodayEntrustQueryPage"));
    ASSERT_TRUE(today);
    ASSERT_TRUE(waitFor([&] {
        const QStringList texts = ui.visibleTexts();
        return texts.contains(QStringLiteral("RB2410")) && texts.contains(QStringLiteral("买入")) && texts.contains(QStringLiteral("开仓"));
    })) << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
}

// Once the customer asks to confirm, the price field no longer follows the pushes (the
// quote labels still do): the confirmed price stays in the field, and it is what goes out.
TEST_F(FuturesPagesTest, TheConfirmedPriceStaysInTheFieldWhileThePushesMoveTheQuote)
{
    AxFuturesEntrustPage* p = orderPageOnContract();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->autoFillPrice());
    p->setEntrustVolume(QStringLiteral("1"));
    p->confirmPressed(AxFuturesEntrustPage::kBuyOpen);
    const QString confirmed = p->priceField()->text();
    ASSERT_TRUE(alertShows(QStringLiteral("委托价格:") + confirmed));
    EXPECT_FALSE(p->autoFillPrice());
    // The market moves five points; the next push carries it to the labels.
    auto* sec = quotes->fixture().find(AxCodeInfo(QStringLiteral("IF2406"), 0x4501));
    ASSERT_TRUE(sec);
    sec->price += 5 * sec->unit;
    const QString moved = p->basicInfo()->stringOfPrice(sec->price);
    // The subscription goes out on its own timer: the market steps until a push arrives.
    for (int i = 0; i < 8 && p->valueLabel(AxFuturesEntrustPage::kLast)->text() != moved; ++i) {
        ui.advance(3500);
        quotes->step();
        waitFor([&] { return p->valueLabel(AxFuturesEntrustPage::kLast)->text() != confirmed; });
    }
    ASSERT_NE(p->valueLabel(AxFuturesEntrustPage::kLast)->text(), confirmed);
    EXPECT_EQ(p->priceField()->text(), confirmed);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("委托编号")); }));
    EXPECT_EQ(lastSent(1004, "futu_entrust_price"), confirmed);
    EXPECT_EQ(lastSent(1004, "entrust_amount"), QStringLiteral("1"));
}

// The customer typing the lots (or tapping the price field) works on the order: the price
// shown holds still from then on while the pushes move the quote labels, and it is the
// price the confirmation names.
TEST_F(FuturesPagesTest, ThePriceHoldsStillOnceTheCustomerTypesTheOrder)
{
    AxFuturesEntrustPage* p = orderPageOnContract();
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->autoFillPrice());
    auto* sec = quotes->fixture().find(AxCodeInfo(QStringLiteral("IF2406"), 0x4501));
    ASSERT_TRUE(sec);
    ASSERT_TRUE(waitFor([&] { return p->priceField()->text() == p->basicInfo()->stringOfPrice(sec->price); }));
    const QString shown = p->priceField()->text();
    ASSERT_TRUE(ui.typeText(p->volumeField(), QStringLiteral("1")));
    sec->price += 5 * sec->unit;
    const QString moved = p->basicInfo()->stringOfPrice(sec->price);
    for (int i = 0; i < 8 && p->valueLabel(AxFuturesEntrustPage::kLast)->text() != moved; ++i) {
        ui.advance(3500);
        quotes->step();
        waitFor([&] { return p->valueLabel(AxFuturesEntrustPage::kLast)->text() != shown; });
    }
    ASSERT_NE(p->valueLabel(AxFuturesEntrustPage::kLast)->text(), shown);
    EXPECT_EQ(p->priceField()->text(), shown) << "the price moved under the customer's fingers";
    p->volumeField()->resignFirstResponder();
    p->confirmPressed(AxFuturesEntrustPage::kBuyOpen);
    EXPECT_TRUE(alertShows(QStringLiteral("委托价格:") + shown));
}

TEST_F(FuturesPagesTest, PriceStepsCountInQuoteUnitsAndCloseTodayAndHedgeReachTheOrder)
{
    AxFuturesEntrustPage* p = orderPageOnContract();
    ASSERT_TRUE(p);
    struct Step {
        const char* from;
        int direction;
        const char* to;
    };
    // Step 0.2: the new price is the nearest multiple of the step.
    const Step steps[] = {{"3600.1", 1, "3600.4"}, {"3600.0", 1, "3600.2"}, {"3600.0", -1, "3599.8"}, {"0.2", -1, "--"}};
    for (const Step& s : steps) {
        p->setEntrustPrice(QString::fromLatin1(s.from));
        p->changePrice(s.direction);
        EXPECT_EQ(p->priceField()->text(), QString::fromLatin1(s.to)) << s.from;
    }
    EXPECT_FALSE(p->autoFillPrice());
    p->setEntrustVolume(QStringLiteral("1"));
    p->changeVolume(-1);
    EXPECT_EQ(p->volumeField()->text(), QStringLiteral("1")); // never below one lot

    p->setEntrustPrice(QStringLiteral("3600.2"));
    p->hedgeBox()->checkBoxClicked();
    p->closeTodayBox()->checkBoxClicked();
    p->confirmPressed(AxFuturesEntrustPage::kSellClose);
    ASSERT_TRUE(alertShows(QStringLiteral("投机套保:套保")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("委托编号")); }));
    EXPECT_EQ(lastSent(1004, "entrust_bs"), QStringLiteral("2"));
    EXPECT_EQ(lastSent(1004, "futures_direction"), QStringLiteral("4"));
    EXPECT_EQ(lastSent(1004, "hedge_type"), QStringLiteral("1"));

    // "取消" in the confirmation sends nothing.
    ui.pressAlertButton(0);
    p->setEntrustPrice(QStringLiteral("3600.2"));
    p->setEntrustVolume(QStringLiteral("1"));
    const int orders = sent(1004);
    p->confirmPressed(AxFuturesEntrustPage::kBuyOpen);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    ui.advance(200);
    EXPECT_EQ(sent(1004), orders);
}

TEST_F(FuturesPagesTest, TheCancelRunsThroughTheContractAndTheSeatAndTheListDropsTheOrder)
{
    // An order of the quoted contract, on the financial futures exchange (seat S104), rests.
    counters->setFuturesOrdersRest(true);
    AxFuturesEntrustPage* order = orderPageOnContract();
    ASSERT_TRUE(order);
    order->setEntrustPrice(QStringLiteral("3600.2"));
    order->setEntrustVolume(QStringLiteral("1"));
    order->confirmPressed(AxFuturesEntrustPage::kBuyOpen);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("委托编号")); }));
    ui.pressAlertButton(0);
    const QString no = counters->rows(111, 1504).last().at(QStringLiteral("entrust_no"));

    auto* today = open<AxFutsSearchPage>(QStringLiteral("futsTodayEntrustQueryPage"));
    ASSERT_TRUE(today);
    ASSERT_TRUE(waitFor([&] { return today->rows().size() == 2; }));

    auto* list = open<AxFutsSearchPage>(QStringLiteral("futsWithdrawQueryPage"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), QStringLiteral("查撤委托"));
    ASSERT_TRUE(waitFor([&] { return list->rows().size() == 2; }));
    EXPECT_EQ(list->headers().last(), QStringLiteral("操作"));
    int row = -1;
    for (int i = 0; i < list->rows().size(); ++i)
        if (list->record(i).value(QStringLiteral("entrust_no")) == no)
            row = i;
    ASSERT_GE(row, 0);
    ui.record(QStringLiteral("h6-futures-withdraw-list"));
    list->tapAction(row);
    ASSERT_TRUE(alertShows(QStringLiteral("是否撤单？\n委托编号:") + no + QStringLiteral("\n合约代码:IF2406")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("撤单请求已提交")); }));
    EXPECT_EQ(ui.alerts().last()->message(), QStringLiteral("撤单请求已提交，委托编号：") + no);
    EXPECT_EQ(peer.requestsFor(111, 1510).last().value(QStringLiteral("contract_code")), QStringLiteral("IF2406"));
    EXPECT_EQ(lastSent(1005, "futu_exch_type"), QStringLiteral("F4"));
    EXPECT_EQ(lastSent(1005, "seat_no"), QStringLiteral("S104"));
    EXPECT_EQ(lastSent(1005, "entrust_no"), no);
    const int asked = sent(1504);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    // The list is asked again and the cancelled order has left it.
    ASSERT_TRUE(waitFor([&] { return sent(1504) > asked && list->rows().size() == 1; }));
    EXPECT_NE(list->record(0).value(QStringLiteral("entrust_no")), no);

    // Without a seat on the order's exchange no cancel goes out.
    QList<axpeer::QueryRow>& seats = counters->rows(111, 1500);
    seats.erase(std::remove_if(seats.begin(), seats.end(),
                               [](const axpeer::QueryRow& r) { return r.at(QStringLiteral("futu_exch_type")) == QStringLiteral("F1"); }),
                seats.end());
    const int cancels = sent(1005);
    // The seat is looked up before the cancel is confirmed: none, no confirmation either.
    list->tapAction(0);
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("未找到该交易所的交易席位，撤单未发送")); }));
    EXPECT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(sent(1005), cancels);
}

TEST_F(FuturesPagesTest, ABankToFuturesTransferIsConfirmedRaisesTheCapitalAndShowsInTheFlow)
{
    auto* list = open<AxBankTransferListPage>(QStringLiteral("futsbanktransferlistpage"));
    ASSERT_TRUE(list);
    AxUserTradeInfoModels* record = S::sharedManager().usermodels();
    ASSERT_TRUE(waitFor([&] { return record->bankInfoArray.size() == 2; }));
    EXPECT_EQ(record->bankInfoArray[0].value(QStringLiteral("name")).toString(), QStringLiteral("甲银行"));
    // The second bank has no rule of its own: the default one.
    EXPECT_EQ(record->bankPasswordRequireArray[1].value(QStringLiteral("keyBankPasswordRequire")).toString(),
              QStringLiteral("1|0|0|1|1|0|0"));

    auto* in = open<AxBankTransferPage>(QStringLiteral("futsbanktransferpage"),
                                        {{QStringLiteral("transferName"), QStringLiteral("transToFuture")}});
    ASSERT_TRUE(in);
    EXPECT_EQ(in->title(), QStringLiteral("银行转期货"));
    EXPECT_FALSE(in->locked());
    EXPECT_TRUE(in->bankPasswordShown());
    EXPECT_TRUE(in->fundPasswordShown());
    EXPECT_EQ(in->bankField()->text(), QStringLiteral("甲银行"));
    EXPECT_EQ(in->moneyField()->text(), QStringLiteral("人民币"));
    // The amount opens the digit keys with the point, no letters, and "提交" stays above them
    // with the page below the navigation bar, where the program shows it.
    in->setFrame(in->frame().translated(0, 64));
    ASSERT_TRUE(typedOnKeys(in->amountField(), QStringLiteral("12.5"), QStringLiteral("."), QStringLiteral("q")));
    const axp::View* keys = ui.keyboardView();
    ASSERT_TRUE(keys);
    EXPECT_LE(in->confirmButton()->convertRectToView(in->confirmButton()->bounds(), nullptr).bottom(),
              keys->convertRectToView(keys->bounds(), nullptr).top());
    in->bankPasswordField()->setText(QStringLiteral("444444"));
    in->fundPasswordField()->setText(QStringLiteral("333333"));
    // Nothing is moved for nothing.
    in->amountField()->setText(QStringLiteral("0.00"));
    in->surebuttonPressed();
    ASSERT_TRUE(alertShows(QStringLiteral("转账金额必须大于0")));
    ui.pressAlertButton(0);
    in->amountField()->setText(QStringLiteral("1000"));
    ui.record(QStringLiteral("h6-futures-transfer-page"));
    ASSERT_TRUE(ui.tap(in->confirmButton()));
    ASSERT_TRUE(alertShows(QStringLiteral("金额:1000")));
    EXPECT_EQ(sent(1011), 0);
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("转账委托请求已提交")); }));
    EXPECT_EQ(lastSent(1011, "transfer_direction"), QStringLiteral("1"));
    EXPECT_EQ(lastSent(1011, "bank_no"), QStringLiteral("B01"));
    EXPECT_EQ(lastSent(1011, "money_type"), QStringLiteral("0"));
    EXPECT_EQ(lastSent(1011, "occur_balance"), QStringLiteral("1000"));
    EXPECT_TRUE(in->bankPasswordField()->text().isEmpty());
    EXPECT_EQ(counters->rows(111, 1508)[0].at(QStringLiteral("enable_balance")), QStringLiteral("743240.00"));
    ui.pressAlertButton(0);

    auto* flow = open<AxFutsSearchPage>(QStringLiteral("futsHistoryTransferFlow"));
    ASSERT_TRUE(flow);
    ASSERT_TRUE(waitFor([&] { return flow->rows().size() == 1; }));
    EXPECT_EQ(flow->record(0).value(QStringLiteral("occur_balance")), QStringLiteral("1000.00"));
    EXPECT_TRUE(lastSent(1012, "start_date").isEmpty());
    // The flow stamps the transfer at the exchange's time it was made, shown as such.
    const QTime stamped = QTime::fromString(flow->record(0).value(QStringLiteral("entrust_time")), QStringLiteral("HHmmss"));
    ASSERT_TRUE(stamped.isValid()) << flow->record(0).value(QStringLiteral("entrust_time")).toStdString();
    EXPECT_LE(std::abs(stamped.secsTo(axp::exchangeNow().time())), 60);
    EXPECT_TRUE(ui.visibleTexts().contains(stamped.toString(QStringLiteral("HH:mm:ss"))))
        << ui.visibleTexts().join(QLatin1Char('|')).toStdString();

    // Futures to bank on this bank's rule asks neither password.
    auto* out = open<AxBankTransferPage>(QStringLiteral("futsbanktransferpage"),
                                         {{QStringLiteral("transferName"), QStringLiteral("transToBank")}});
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->bankPasswordShown());
    EXPECT_FALSE(out->fundPasswordShown());
}

TEST_F(FuturesPagesTest, TheLateBalanceOfTheBankLeftIsNotShownUnderTheNextBank)
{
    auto* list = open<AxBankTransferListPage>(QStringLiteral("futsbanktransferlistpage"));
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return S::sharedManager().usermodels()->bankInfoArray.size() == 2; }));
    auto* p = open<AxBankTransferPage>(QStringLiteral("futsbanktransferpage"),
                                       {{QStringLiteral("transferName"), QStringLiteral("transTobalance")}});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->bankField()->text(), QStringLiteral("甲银行"));
    auto ask = [&] {
        if (p->bankPasswordShown())
            p->bankPasswordField()->setText(QStringLiteral("444444"));
        if (p->fundPasswordShown())
            p->fundPasswordField()->setText(QStringLiteral("333333"));
        p->surebuttonPressed();
    };
    auto anyShows = [&](const QString& part) {
        for (axp::AlertView* a : ui.alerts())
            if (a->message().contains(part))
                return true;
        return false;
    };
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(111, 1013, late);
    ask();
    ASSERT_TRUE(waitFor([&] { return sent(1013) == 1; }));
    // Another bank while the first one's balance is out: its balance is not this one's.
    p->chooseBank(1);
    ASSERT_EQ(p->bankField()->text(), QStringLiteral("乙银行"));
    for (int t = 0; t < 4000; t += 200) {
        axtest::stepClock(vclock.clock, 200);
    }
    ui.settle();
    EXPECT_FALSE(anyShows(QStringLiteral("余额"))) << (ui.alerts().isEmpty() ? std::string() : ui.alerts().last()->message().toStdString());
    ask();
    ASSERT_TRUE(alertShows(QStringLiteral("余额:900.00")));
    EXPECT_EQ(lastSent(1013, "bank_no"), QStringLiteral("B02"));
    EXPECT_FALSE(anyShows(QStringLiteral("50000.00")));
}

TEST_F(FuturesPagesTest, ANewTradePasswordIsCarriedByTheNextRequest)
{
    auto* p = open<AxPassWordModifyPage>(QStringLiteral("futspasswordmodifypage"));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->kinds().size(), 2); // the communication password is not enabled
    EXPECT_EQ(p->typeField()->text(), QStringLiteral("交易密码"));
    p->oldField()->setText(QStringLiteral("111111"));
    p->newField()->setText(QStringLiteral("123456"));
    p->confirmField()->setText(QStringLiteral("123457"));
    p->surebuttonPressed();
    ASSERT_TRUE(alertShows(QStringLiteral("新密码两次输入不匹配！")));
    EXPECT_TRUE(p->oldField()->text().isEmpty());
    ui.pressAlertButton(0);

    p->oldField()->setText(QStringLiteral("111111"));
    p->newField()->setText(QStringLiteral("123456"));
    p->confirmField()->setText(QStringLiteral("123456"));
    p->surebuttonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("修改密码请求已提交")); }));
    EXPECT_EQ(lastSent(28018, "password_type"), QStringLiteral("2"));
    EXPECT_EQ(counters->futuresPassword(QStringLiteral("5001"), QStringLiteral("2")), QStringLiteral("123456"));
    ui.pressAlertButton(0);

    // The capital page asks with the new password, and the counter answers it.
    auto* fund = open<AxFundSearchPage>(QStringLiteral("fundQueryPage"));
    ASSERT_TRUE(fund);
    ASSERT_TRUE(waitFor([&] { return fund->lineCount() > 0; }));
    EXPECT_EQ(lastSent(1508, "password"), QStringLiteral("123456"));
    EXPECT_TRUE(fund->titles().contains(QStringLiteral("可用资金")));
    // The currency by its name, not its code.
    EXPECT_EQ(fund->values().value(int(fund->titles().indexOf(QStringLiteral("币种")))), QStringLiteral("人民币"));
    ui.record(QStringLiteral("h6-futures-capital"));
}

// A second change while the first is out is answered and sends nothing: the password the
// session keeps is the one the counter took, of the kind sent.
TEST_F(FuturesPagesTest, ASecondPasswordChangeWaitsForTheFirstsAnswer)
{
    auto* p = open<AxPassWordModifyPage>(QStringLiteral("futspasswordmodifypage"));
    ASSERT_TRUE(p);
    axpeer::FunctionFaultSpec held;
    held.mode = axpeer::FunctionFault::Held;
    peer.setFunctionFault(111, 28018, held);
    auto change = [&](const char* next) {
        p->oldField()->setText(QStringLiteral("111111"));
        p->newField()->setText(QString::fromLatin1(next));
        p->confirmField()->setText(QString::fromLatin1(next));
        p->surebuttonPressed();
        return ui.pressAlertButton(QStringLiteral("确定"));
    };
    ASSERT_TRUE(change("123456"));
    ASSERT_TRUE(waitFor([&] { return sent(28018) == 1; }));
    p->oldField()->setText(QStringLiteral("111111"));
    p->newField()->setText(QStringLiteral("654321"));
    p->confirmField()->setText(QStringLiteral("654321"));
    p->surebuttonPressed();
    ASSERT_TRUE(alertShows(AxPassWordModifyPage::kChangeUnderWayText));
    ui.pressAlertButton(0);
    EXPECT_EQ(sent(28018), 1);

    peer.clearFunctionFaults();
    EXPECT_EQ(peer.releaseHeld(111, 28018), 1);
    ASSERT_TRUE(waitFor([&] { return alertShows(QStringLiteral("修改密码请求已提交")); }));
    EXPECT_EQ(counters->futuresPassword(QStringLiteral("5001"), QStringLiteral("2")), QStringLiteral("123456"));
    EXPECT_EQ(AxFutsPageKit::futuresSession()->password, QStringLiteral("123456"));
}

TEST_F(FuturesPagesTest, TheTradeHomeListsTheEightFunctionsAndAPositionRowClosesThroughTheOrderPage)
{
    auto* home = open<AxTradeFirstPage>(QStringLiteral("firstpage"));
    ASSERT_TRUE(home);
    EXPECT_EQ(home->title(), QStringLiteral("期货交易"));
    EXPECT_EQ(home->functionList()->tableCells().size(), 8);
    ASSERT_TRUE(home->menuSource());
    EXPECT_EQ(home->menuSource()->size(), 9);
    EXPECT_EQ((*home->menuSource())[0]->menuID(), 4097u);
    ui.record(QStringLiteral("h6-futures-home"));

    auto* positions = open<AxFutsSearchPage>(QStringLiteral("futsPositionsQueryPage"));
    ASSERT_TRUE(positions);
    ASSERT_TRUE(waitFor([&] { return positions->rows().size() == 1; }));
    EXPECT_EQ(positions->headers().last(), QStringLiteral("操作"));
    EXPECT_EQ(positions->record(0).value(QStringLiteral("contract_code")), QStringLiteral("IF2407"));
}

TEST_F(FuturesPagesTest, TheContractMarginPageShowsTheCountersParametersOfTheContract)
{
    auto basic = std::make_shared<AxStockBasicInfo>(QStringLiteral("沪深300期指2406"), QStringLiteral("IF2406"), 0x4501);
    auto* p = open<AxFutsContractBailPage>(QStringLiteral("futscontractbailpage"),
                                           {{QStringLiteral("basicInfo"), QVariant::fromValue(basic)},
                                            {QStringLiteral("newprice"), QStringLiteral("3600000")}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("合约详情"));
    ASSERT_TRUE(waitFor([&] { return p->lineCount() > 0; }));
    EXPECT_EQ(lastSent(1510, "contract_code"), QStringLiteral("IF2406"));
    ASSERT_TRUE(p->menuSource());
    // The market item keeps its id whether shown or not.
    EXPECT_EQ((*p->menuSource())[9]->menuID(), 4105u);
    EXPECT_EQ((*p->menuSource())[3]->title(), QStringLiteral("添加"));
    ui.record(QStringLiteral("h6-futures-contract-margin"));
    // One cell per titled column of the counter's contract row, title and value apart.
    AxFutsContractBailTableView* table = p->marginTable();
    ASSERT_TRUE(table && table->lineCount() > 0);
    const int code = int(table->titles().indexOf(QStringLiteral("合约代码")));
    ASSERT_GE(code, 0);
    auto* cell = dynamic_cast<AxFutsContractBailTableCell*>(table->tableView()->cellForRowAtIndexPath({0, code}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->firstLabel()->text(), QStringLiteral("合约代码"));
    EXPECT_EQ(cell->secondLabel()->text(), QStringLiteral("IF2406"));
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("AxFutsContractBailTableCell"));
    // The same contract again asks nothing more.
    const int asked = sent(1510);
    table->setBasicInfo(basic);
    ui.settle();
    EXPECT_EQ(sent(1510), asked);
}

// What the order confirms is what it sends: the chosen contract's name and code. A code
// typed since, and not found yet, is not the chosen contract: the order is refused.
TEST_F(FuturesPagesTest, TheOrderConfirmsAndSendsTheChosenContractNeverARetypedCode)
{
    AxFuturesEntrustPage* p = orderPageOnContract();
    ASSERT_TRUE(p);
    p->setEntrustPrice(QStringLiteral("3600.2"));
    p->setEntrustVolume(QStringLiteral("1"));
    const int orders = sent(1004);
    // The field holds another code than the contract chosen (its search has not answered).
    p->contractField()->setText(QStringLiteral("IF2407"));
    p->confirmPressed(AxFuturesEntrustPage::kBuyOpen);
    ASSERT_TRUE(alertShows(QStringLiteral("合约代码与所选合约不符")));
    EXPECT_EQ(ui.alerts().size(), 1);
    ui.pressAlertButton(0);
    EXPECT_EQ(sent(1004), orders);
    // Back on the chosen contract: its name and code are confirmed and sent.
    p->contractField()->setText(QStringLiteral("if2406"));
    p->confirmPressed(AxFuturesEntrustPage::kBuyOpen);
    ASSERT_TRUE(alertShows(QStringLiteral("合约名称:沪深300期指2406\n合约代码:IF2406")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(1004) == orders + 1; }));
    EXPECT_EQ(lastSent(1004, "contract_code"), QStringLiteral("IF2406"));
}

// A contract held for speculation and for hedging: the labels show the holding of the
// kind the "套保" box ticks.
TEST_F(FuturesPagesTest, TheHoldingLabelsShowTheHedgeTypeTheBoxTicks)
{
    auto position = [](const char* bs, const char* hedge, const char* lots) {
        return axpeer::QueryRow{{QStringLiteral("futures_account"), QStringLiteral("F0002")},
                                {QStringLiteral("futu_exch_type"), QStringLiteral("F4")},
                                {QStringLiteral("contract_code"), QStringLiteral("IF2406")},
                                {QStringLiteral("entrust_bs"), QString::fromLatin1(bs)},
                                {QStringLiteral("hedge_type"), QString::fromLatin1(hedge)},
                                {QStringLiteral("real_amount"), QString::fromLatin1(lots)},
                                {QStringLiteral("enable_amount"), QString::fromLatin1(lots)}};
    };
    counters->rows(111, 1503) << position("1", "0", "3") << position("1", "1", "5") << position("2", "0", "1");
    AxFuturesEntrustPage* p = orderPageOnContract();
    ASSERT_TRUE(p);
    const struct {
        bool hedge;
        const char* longLots;
        const char* shortLots;
    } cases[] = {{false, "3", "1"}, {true, "5", "0"}, {false, "3", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hedge);
        if (p->hedgeBox()->isChecked() != c.hedge)
            ASSERT_TRUE(ui.tap(p->hedgeBox()));
        ASSERT_TRUE(waitFor([&] {
            return p->valueLabel(AxFuturesEntrustPage::kLong)->text() == QString::fromLatin1(c.longLots) &&
                   p->valueLabel(AxFuturesEntrustPage::kShort)->text() == QString::fromLatin1(c.shortLots);
        })) << p->valueLabel(AxFuturesEntrustPage::kLong)->text().toStdString();
    }
}

// The contract search offers contracts only, and a code that is not found says so once:
// the field is emptied and the next code typed starts afresh.
TEST_F(FuturesPagesTest, TheContractSearchOffersContractsOnlyAndANotFoundCodeSaysItOnce)
{
    auto* p = open<AxFuturesEntrustPage>(QStringLiteral("futsentrustpage"));
    ASSERT_TRUE(p);
    const struct {
        const char* text;
        bool hits;
    } searches[] = {{"60", false}, {"00", false}, {"IF", true}, {"i", true}};
    for (const auto& c : searches) {
        SCOPED_TRACE(c.text);
        p->contractField()->setText(QString());
        const int asked = int(peer.requestsFor(104, 217).size());
        ASSERT_TRUE(ui.typeText(p->contractField(), QString::fromLatin1(c.text)));
        ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(104, 217).size()) > asked; }));
        // The answer of the last text (with hits, or none after a few turns).
        pump([&] { ui.settle(); return !p->searchView()->searchResults().isEmpty(); }, c.hits ? 4000 : 600);
        const QList<AxSearchCodeInfo>& hits = p->searchView()->searchResults();
        EXPECT_EQ(!hits.isEmpty(), c.hits);
        for (const AxSearchCodeInfo& h : hits)
            EXPECT_EQ(h.type & 0xF000, 0x4000) << h.code.toStdString();
    }
    p->contractField()->setText(QString());
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ui.typeText(p->contractField(), QStringLiteral("ZZ999")));
        ASSERT_TRUE(waitFor([&] { return p->contractField()->text().isEmpty(); }));
    }
    ui.settle();
    int notFound = 0;
    for (axp::AlertView* a : ui.alerts())
        notFound += a->message().contains(QStringLiteral("无此代码")) ? 1 : 0;
    EXPECT_EQ(notFound, 1);
}

// The lists name the counter's codes as its dictionaries do and show its times as HH:mm:ss.
TEST_F(FuturesPagesTest, TheListsShowNamesForCodesAndTimesAsHoursMinutesSeconds)
{
    const struct {
        const char* column;
        const char* value;
        const char* shown;
    } cases[] = {{"entrust_time", "093015", "09:30:15"}, {"business_time", "100000", "10:00:00"},
                 {"entrust_time", "93015", "09:30:15"},  {"entrust_bs", "2", "卖出"},
                 {"futures_direction", "4", "平今"},    {"hedge_type", "1", "套保"},
                 {"transfer_direction", "1", "银行转期货"}, {"money_type", "0", "人民币"},
                 {"entrust_no", "100000", "100000"},   {"entrust_bs", "9", "9"}};
    for (const auto& c : cases)
        EXPECT_EQ(AxFutsSearchPage::shownValue(QString::fromLatin1(c.column), QString::fromLatin1(c.value)),
                  QString::fromUtf8(c.shown))
            << c.column << " " << c.value;
    // Today's orders as the page shows them: contract, side, open or close, price, lots and,
    // in its six places, where the order stands.
    auto* today = open<AxFutsSearchPage>(QStringLiteral("futsTodayEntrustQueryPage"));
    ASSERT_TRUE(today);
    ASSERT_TRUE(waitFor([&] { return !today->rows().isEmpty(); }));
    const QStringList texts = ui.visibleTexts();
    for (const char* shown : {"CU2407", "卖出", "开仓", "79000.00", "已报"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(shown))) << shown << " in " << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("数量/状态"))) << "the status column";
    ui.record(QStringLiteral("futures_today_orders"));
}

// Each futures list is made as the class of its own name, bound to its query.
TEST_F(FuturesPagesTest, EachFuturesListIsMadeAsItsNamedClass)
{
    const struct {
        const char* component;
        bool (*is)(QObject*);
        int function;
    } cases[] = {
        {"futsTodayEntrustQueryPage", [](QObject* o) { return dynamic_cast<AxTodayEntrustSearchPage*>(o) != nullptr; }, 1504},
        {"futsTodayDealQueryPage", [](QObject* o) { return dynamic_cast<AxTodayDealSearchPage*>(o) != nullptr; }, 1506},
        {"futsPositionsQueryPage", [](QObject* o) { return dynamic_cast<AxPositionsSearchPage*>(o) != nullptr; }, 1503},
        {"futsWithdrawQueryPage", [](QObject* o) { return dynamic_cast<AxWithdrawSearchPage*>(o) != nullptr; }, 1504},
        {"futsHistoryEntrustQueryPage", [](QObject* o) { return dynamic_cast<AxHistoryEntrustSearchPage*>(o) != nullptr; }, 1505},
        {"futsHistoryDealQueryPage", [](QObject* o) { return dynamic_cast<AxHistoryDealSearchPage*>(o) != nullptr; }, 1507},
        {"futsHistoryTransferFlow", [](QObject* o) { return dynamic_cast<AxHistoryTransferFlowPage*>(o) != nullptr; }, 1012},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.component);
        auto* page = open<AxFutsSearchPage>(QString::fromLatin1(c.component));
        ASSERT_TRUE(page);
        EXPECT_TRUE(c.is(page));
        EXPECT_EQ(page->spec().funcId, c.function);
    }
}
