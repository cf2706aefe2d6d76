// The option screens made by the component factory against the peer's option counter,
// code search and quote server, after a real option login (account 3001): the T-quote
// of an underlying by expiry with its field prices and the focused tab's pushes, the
// default price of a tapped contract, the exchange's price types, one order at a time
// with the chosen contract's code and account, the exercise (9110 then 9111) and the
// covered lock and unlock (9130, 9131) with both fund accounts.
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "network/AxAutoPushManager.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/Counters.h"
#include "peer/trade/OptionDesk.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/model/AxSimpleInit.h"
#include "quote/protocol/model/AxStockInfoDataImpl.h"
#include "platform/ui/ScrollView.h"
#include "support/PageDisplay.h"
#include "trade/derivatives/options_pages/AxOptionCoveredPage.h"
#include "trade/derivatives/options_pages/AxOptionEntrustPage.h"
#include "trade/derivatives/options_pages/AxOptionExercisePage.h"
#include "trade/derivatives/options_pages/AxOptionFunctionListPage.h"
#include "trade/derivatives/options_pages/AxOptionHomeSudokuPage.h"
#include "trade/derivatives/options_pages/AxOptionPassWordModifyPage.h"
#include "trade/derivatives/options_pages/AxTradeTReport.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "uidriver/UiDriver.h"

#include <QFontMetricsF>

using namespace ax;
using namespace axtest;

namespace {

struct OptionPagesTest : TradeSessionTest {
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        counters = std::make_unique<axpeer::Counters>(peer, *counter);
        counters->loadDefaultFixture();
        desk = std::make_unique<axpeer::OptionDesk>(peer, *counters, *counter);
        search = std::make_unique<axpeer::SelfStockServer>(peer);
        axpeer::OptionDesk::addToCodeSearch(*search);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        axpeer::OptionDesk::addToQuotes(quotes->fixture());
        // The markets' price units, as the start-up answer gives them to the client.
        const QByteArray init = quotes->fixture().simpleInitAnswer();
        AxStockInfoDataImpl::sharedManager().resetForTesting();
        AxStockInfoDataImpl::sharedManager().resolveMarkets(
            AxQuoteSimpleInitPacket(AxFromStream{}, AxByteData::initWith(init.constData(), int(init.size()))));
        AxQuotePushDecoders::install();
        window.makeKeyAndVisible();
        AxComponentFactory::sharedManager().resetForTesting();
        AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
        connectBoth();
        AxTradeLoginForm f = stockForm(QStringLiteral("3001"));
        f.tradeType = S::kOption;
        f.tradeTypeName = S::tradeTypeNameForType(S::kOption);
        ASSERT_TRUE(service.submit(f));
        ASSERT_TRUE(pump([&] { return !delegate.succeeded.isEmpty() || !delegate.failures.isEmpty(); }));
        ASSERT_TRUE(delegate.failures.isEmpty()) << delegate.failures.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(S::sharedManager().currentTradeType(), S::kOption);
        ASSERT_TRUE(pump([] {
            const AxUserTradeInfoModels* m = S::sharedManager().usermodels();
            return m && m->accountModelWithExchangeType(QStringLiteral("2")) && !m->optionFundAccountOpt.isEmpty();
        }));
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        pages.clear();
        // No confirmation, request or wait of this test reaches the next.
        AxMoneyLifecycle::resetForTesting();
        // A page that asked the root for its bar made one: it is not the next test's.
        AxViewController::resetForTesting();
        AxComponentFactory::sharedManager().resetForTesting();
        AxAutoPushManager::setPushDecoder({});
        AxStockInfoDataImpl::sharedManager().resetForTesting();
        quotes.reset();
        search.reset();
        desk.reset();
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
    bool alertShows(const QString& text)
    {
        return waitFor([&] {
            const auto all = ui.alerts();
            return !all.isEmpty() && all.last()->message().contains(text);
        });
    }
    void closeAlerts()
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        ui.settle();
    }
    // Scrolls the form so that `v` is under a finger, then taps it.
    bool tapShown(axp::View* v)
    {
        for (axp::View* up = v ? v->superview() : nullptr; up; up = up->superview())
            if (auto* scroll = dynamic_cast<axp::ScrollView*>(up)) {
                const double bottom = v->frame().y() + v->frame().height();
                scroll->setContentOffset(axp::Point(0, std::max(0.0, bottom + 10 - scroll->frame().height())), false);
                break;
            }
        ui.settle();
        return ui.tap(v);
    }
    int sent(int function) const { return int(peer.requestsFor(18, function).size()); }
    QString lastSent(int function, const char* column) const
    {
        return peer.requestsFor(18, function).last().value(QString::fromLatin1(column));
    }
    bool lastHas(int function, const char* column) const
    {
        return peer.requestsFor(18, function).last().columns.contains(QString::fromLatin1(column));
    }
    // The order page on an underlying with its T-quote priced.
    AxOptionEntrustPage* orderPageOn(const QString& underlying, const QVariantMap& params = {})
    {
        auto* p = open<AxOptionEntrustPage>(QStringLiteral("optionentrust"), params);
        if (!p || (!underlying.isEmpty() && !ui.typeText(p->stockCodeField(), underlying)))
            return nullptr;
        p->stockCodeField()->resignFirstResponder(); // the keyboard goes down, as its own key does
        ui.settle();
        waitFor([&] { return p->tReportTable()->model() && p->tReportTable()->tableView()->numberOfRowsInSection(0) > 0; });
        return p;
    }
    AxTReportTableViewCell* row(AxOptionEntrustPage* p, int r)
    {
        ui.settle();
        return dynamic_cast<AxTReportTableViewCell*>(p->tReportTable()->tableView()->cellForRowAtIndexPath({0, r}));
    }
    bool focusTab(AxOptionEntrustPage* p, int tab)
    {
        return ui.tap(p->tReportTable()->segmentView()->segments().value(tab));
    }
    // Taps a side of a row of the focused tab and waits for the default price.
    bool pick(AxOptionEntrustPage* p, int r, int side, const QString& code)
    {
        if (auto* form = dynamic_cast<axp::ScrollView*>(p->tReportTable()->superview()))
            form->setContentOffset(axp::Point(0, 0), false);
        AxTReportTableViewCell* c = row(p, r);
        return c && ui.tap(c->sideButton(side, 0)) &&
               waitFor([&] { return p->optionCode() == code && !p->priceField()->text().isEmpty(); });
    }
    // The order of the shown form through its confirmation.
    bool placeOrder(AxOptionEntrustPage* p, int tag)
    {
        const int before = sent(9111);
        return tapShown(p->orderButton(tag)) && alertShows(QStringLiteral("合约代码:")) &&
               ui.pressAlertButton(QStringLiteral("确定")) && waitFor([&] { return sent(9111) > before; });
    }

    std::unique_ptr<axpeer::Counters> counters;
    std::unique_ptr<axpeer::OptionDesk> desk;
    std::unique_ptr<axpeer::SelfStockServer> search;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    axp::Window window;
    UiDriver ui{&window};
    std::vector<std::unique_ptr<QObject>> pages;
};

TEST(OptionTReportModel, RowsPerStrikeInFirstSeenOrderWithTheSideOfEachContract)
{
    TReportModel m;
    m.putDate(QStringLiteral("D"), QStringLiteral("2.5"), QStringLiteral("C"), QStringLiteral("c25"), AxCodeInfo(QStringLiteral("1"), 0x7100));
    m.putDate(QStringLiteral("D"), QStringLiteral("2.6"), QStringLiteral("P"), QStringLiteral("p26"), AxCodeInfo(QStringLiteral("2"), 0x7100));
    m.putDate(QStringLiteral("D"), QStringLiteral("2.5"), QStringLiteral("P"), QStringLiteral("p25"), AxCodeInfo(QStringLiteral("3"), 0x7100));
    m.putDate(QStringLiteral("E"), QStringLiteral("2.5"), QStringLiteral("X"), QStringLiteral("x"), AxCodeInfo(QStringLiteral("4"), 0x7100));
    const TReportItems* d = m.getReport(QStringLiteral("D"));
    ASSERT_TRUE(d);
    ASSERT_EQ(d->size(), 2);
    EXPECT_EQ((*d)[0]->exePrice, QStringLiteral("2.5"));
    EXPECT_TRUE((*d)[0]->hasCall() && (*d)[0]->hasPut());
    EXPECT_EQ((*d)[0]->pName, QStringLiteral("p25"));
    EXPECT_EQ((*d)[1]->exePrice, QStringLiteral("2.6"));
    EXPECT_FALSE((*d)[1]->hasCall());
    EXPECT_EQ((*d)[1]->exeName, QStringLiteral("C-行权价-P"));
    // Another type files a row without contracts.
    const TReportItems* e = m.getReport(QStringLiteral("E"));
    ASSERT_TRUE(e);
    EXPECT_FALSE((*e)[0]->hasCall() || (*e)[0]->hasPut());
    EXPECT_EQ(m.getReport(QStringLiteral("F")), nullptr);
    EXPECT_EQ(AxTradeTReportTableView::getOptionNSDate(QStringLiteral("notadate")), 0);
    EXPECT_EQ(AxTradeTReportTableView::getSegmentTitleForDate(QStringLiteral("20270324(97天)")), QStringLiteral("20270324"));
}

TEST_F(OptionPagesTest, TheTQuoteShowsTheExpiriesInDateOrderWithFieldPricesAndFollowsTheFocusedTabsPushes)
{
    const int fieldAsks = int(peer.requestsFor(109, 0x040F).size());
    AxOptionEntrustPage* p = orderPageOn(QStringLiteral("510050"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("期权买卖"));
    EXPECT_EQ(lastSent(9100, "stock_code"), QStringLiteral("510050"));
    const axpeer::Request code = peer.requestsFor(104, 217).last();
    EXPECT_EQ(code.value(QStringLiteral("type")), QStringLiteral("4"));
    EXPECT_EQ(code.value(QStringLiteral("code")), QStringLiteral("10000001"));
    EXPECT_EQ(p->stockType(), 0x7100);
    AxTradeTReportTableView* t = p->tReportTable();
    // The counter lists them out of order; the tabs run by date with the days left.
    EXPECT_EQ(t->dates(), (QStringList{"20270127", "20270324", "20270623"}));
    const auto& segments = t->segmentView()->segments();
    ASSERT_EQ(segments.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(segments[i]->titleForState(axp::ControlStateNormal), QStringLiteral("%1(%2天)").arg(t->dates()[i]).arg(
                                            AxTradeTReportTableView::getOptionNSDate(t->dates()[i])));
    // One field ask for the whole model.
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(109, 0x040F).size()) > fieldAsks; }));
    EXPECT_EQ(int(peer.requestsFor(109, 0x040F).size()), fieldAsks + 1);
    // The January strike has a call only: it is not asked, so it shows "--".
    ASSERT_TRUE(row(p, 0));
    EXPECT_EQ(row(p, 0)->sideButton(0, 1)->titleForState(axp::ControlStateNormal), QStringLiteral("10000003"));
    EXPECT_EQ(row(p, 0)->sideButton(0, 2)->titleForState(axp::ControlStateNormal), QStringLiteral("--"));
    EXPECT_EQ(row(p, 0)->sideButton(1, 1)->titleForState(axp::ControlStateNormal), QString());

    ASSERT_TRUE(focusTab(p, 1));
    ASSERT_TRUE(waitFor([&] { return row(p, 0) && row(p, 0)->sideButton(0, 2)->titleForState(axp::ControlStateNormal) == QStringLiteral("0.1500"); }));
    EXPECT_EQ(row(p, 0)->exePriceLabel()->text(), QStringLiteral("2.500"));
    EXPECT_EQ(row(p, 0)->sideButton(1, 2)->titleForState(axp::ControlStateNormal), QStringLiteral("0.0820"));
    EXPECT_EQ(row(p, 1)->sideButton(1, 2)->titleForState(axp::ControlStateNormal), QStringLiteral("--")); // never traded
    ui.record(QStringLiteral("h12-option-tquote"));

    // Pushes move the focused tab only.
    auto* call = quotes->fixture().find(AxCodeInfo(QStringLiteral("10000001"), 0x7100));
    auto* june = quotes->fixture().find(AxCodeInfo(QStringLiteral("10000006"), 0x7100));
    ASSERT_TRUE(call && june);
    const std::int64_t before = call->price, juneBefore = june->price;
    for (int i = 0; i < 8 && call->price == before; ++i) {
        ui.advance(3500);
        quotes->step();
    }
    ASSERT_NE(call->price, before);
    const QString moved = AxTradeTReportTableView::priceText(call->price, 0x7100);
    ASSERT_TRUE(waitFor([&] { return row(p, 0)->sideButton(0, 2)->titleForState(axp::ControlStateNormal) == moved; }));
    const QStringList subscribed = [&] {
        QStringList out;
        for (const auto& c : quotes->realtimeCodes())
            out << c.getCode();
        return out;
    }();
    EXPECT_TRUE(subscribed.contains(QStringLiteral("10000005"))) << subscribed.join(',').toStdString();
    EXPECT_FALSE(subscribed.contains(QStringLiteral("10000006")));
    const TReportItems* juneRows = t->model()->getReport(QStringLiteral("20270623"));
    ASSERT_TRUE(juneRows);
    EXPECT_EQ(juneRows->first()->cPrice, AxTradeTReportTableView::priceText(juneBefore, 0x7100));

    // Five digits clear the T-quote back to its default tabs: the customer taps the code
    // field (its cursor goes to the end) and deletes one digit.
    ASSERT_TRUE(ui.tap(p->stockCodeField()));
    ASSERT_TRUE(ui.tapKey(QStringLiteral("删除")) || p->stockCodeField()->deleteBackward());
    ASSERT_TRUE(waitFor([&] { return !t->model(); }));
    EXPECT_EQ(t->segmentView()->segments().first()->titleForState(axp::ControlStateNormal), QStringLiteral("当月"));
}

TEST_F(OptionPagesTest, ATappedContractTakesTheQuotePriceOrTheCountersWhenItNeverTraded)
{
    AxOptionEntrustPage* p = orderPageOn(QStringLiteral("510050"));
    ASSERT_TRUE(p && focusTab(p, 1));
    ASSERT_TRUE(pick(p, 0, 1, QStringLiteral("10000002")));
    EXPECT_EQ(p->optionCodeField()->text(), QStringLiteral("10000002"));
    EXPECT_EQ(p->optionNameView()->text(), QStringLiteral("50ETF沽3月2500"));
    EXPECT_EQ(p->priceField()->text(), QStringLiteral("0.0820"));
    const int counterQuotes = sent(395);
    // No trade yet: the counter's last price.
    ASSERT_TRUE(pick(p, 1, 1, QStringLiteral("10000005")));
    ASSERT_TRUE(waitFor([&] { return p->priceField()->text() == QStringLiteral("0.0450"); }));
    EXPECT_EQ(sent(395), counterQuotes + 1);
    EXPECT_EQ(lastSent(395, "option_code"), QStringLiteral("10000005"));
    EXPECT_EQ(lastSent(395, "exchange_type"), QStringLiteral("1"));
}

TEST_F(OptionPagesTest, PriceTypesAreTheExchangesAndMarketTypesSendTheCountersNumericPrice)
{
    AxOptionEntrustPage* p = orderPageOn(QStringLiteral("510050"));
    ASSERT_TRUE(p && focusTab(p, 1) && pick(p, 0, 0, QStringLiteral("10000001")));
    ASSERT_EQ(p->shownPriceTypes().size(), 5);
    EXPECT_EQ(p->propField()->text(), QStringLiteral("1.限价"));
    // The type field opens the picker titled "委托类型" instead of a keyboard.
    ASSERT_TRUE(tapShown(p->propField()));
    ASSERT_TRUE(waitFor([&] { return p->propSheet() != nullptr; }));
    p->propSheet()->doCancel();
    ui.advance(500); // the sheet slides away
    p->choosePriceType(2);
    EXPECT_EQ(p->propField()->text(), QStringLiteral("3.市价即时成交剩余撤单"));
    EXPECT_FALSE(p->priceField()->isEnabled());
    EXPECT_EQ(p->priceField()->text(), QStringLiteral("市价"));
    p->amountField()->setText(QStringLiteral("1"));
    const int before = sent(9111);
    ASSERT_TRUE(tapShown(p->orderButton(1)) && alertShows(QStringLiteral("委托方式:买入开仓")));
    EXPECT_FALSE(ui.alerts().last()->message().contains(QStringLiteral("委托价格")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")) && waitFor([&] { return sent(9111) > before; }));
    EXPECT_EQ(lastSent(9111, "entrust_price"), QStringLiteral("0"));
    EXPECT_EQ(lastSent(9111, "entrust_prop"), QStringLiteral("OPB"));
    ASSERT_TRUE(alertShows(QStringLiteral("委托请求已提交，委托编号：")));
    closeAlerts();

    // A Shenzhen underlying: seven types; only the two limit types take a price, the
    // best-price and immediate types (Q, S, T, U, V) go with "0" as the market types do.
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("159919")));
    p->stockCodeField()->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return p->tReportTable()->model() && row(p, 0); }));
    ASSERT_TRUE(pick(p, 0, 0, QStringLiteral("90000001")));
    EXPECT_EQ(p->exchangeType(), QStringLiteral("2"));
    ASSERT_EQ(p->shownPriceTypes().size(), 7);
    const struct {
        const char* key;
        bool limit;
    } types[] = {{"0", true}, {"OPA", true}, {"Q", false}, {"S", false}, {"T", false}, {"U", false}, {"V", false}};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(types[i].key);
        EXPECT_EQ(p->shownPriceTypes()[i].key(), QString::fromLatin1(types[i].key));
        EXPECT_EQ(AxOptionEntrustPage::isMarketType(p->shownPriceTypes()[i]), !types[i].limit);
        p->choosePriceType(i);
        EXPECT_EQ(p->priceField()->isEnabled(), types[i].limit);
        if (!types[i].limit)
            EXPECT_EQ(p->priceField()->text(), QStringLiteral("市价"));
    }
    p->choosePriceType(2);
    p->amountField()->setText(QStringLiteral("1"));
    const int shenzhen = sent(9111);
    ASSERT_TRUE(tapShown(p->orderButton(1)) && alertShows(QStringLiteral("委托类型:3.对方最优价格")));
    EXPECT_FALSE(ui.alerts().last()->message().contains(QStringLiteral("委托价格")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")) && waitFor([&] { return sent(9111) > shenzhen; }));
    EXPECT_EQ(lastSent(9111, "entrust_price"), QStringLiteral("0"));
    EXPECT_EQ(lastSent(9111, "entrust_prop"), QStringLiteral("Q"));
    EXPECT_EQ(lastSent(9111, "exchange_type"), QStringLiteral("2"));
}

TEST_F(OptionPagesTest, BuyToOpenSendsOneOrderOfTheChosenContractWithItsAccountAndTheListShowsIt)
{
    AxOptionEntrustPage* p = orderPageOn(QStringLiteral("510050"));
    ASSERT_TRUE(p && focusTab(p, 1) && pick(p, 0, 1, QStringLiteral("10000002")));
    ui.record(QStringLiteral("h12-option-order-page"));
    p->amountField()->setText(QStringLiteral("2"));
    const int before = sent(9111);
    // The counter's answer is held while the page is looked at with its order out.
    axpeer::FunctionFaultSpec held;
    held.mode = axpeer::FunctionFault::Late;
    held.lateMs = 1000;
    peer.setFunctionFault(18, 9111, held);
    // The confirmation names the price type it sends.
    ASSERT_TRUE(tapShown(p->orderButton(1)) && alertShows(QStringLiteral("委托类型:1.限价\n委托价格:0.0820")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")) && waitFor([&] { return sent(9111) > before; }));
    // While it is out, no button sends another.
    EXPECT_TRUE(p->orderPending());
    EXPECT_FALSE(p->orderButton(1)->isEnabled());
    p->submitButtonPressed(1);
    ui.settle();
    EXPECT_EQ(sent(9111), before + 1);
    vclock.clock.advance(held.lateMs);
    const std::pair<const char*, const char*> columns[] = {
        {"exchange_type", "1"}, {"option_account", "OP0001"}, {"option_code", "10000002"}, {"entrust_amount", "2"},
        {"entrust_price", "0.0820"}, {"entrust_bs", "1"}, {"entrust_oc", "O"}, {"covered_flag", ""}, {"entrust_prop", "0"},
        {"fund_account", "3001"}};
    for (const auto& [c, v] : columns)
        EXPECT_EQ(lastSent(9111, c), QString::fromUtf8(v)) << c;
    EXPECT_TRUE(lastHas(9111, "covered_flag"));
    ASSERT_TRUE(alertShows(QStringLiteral("委托请求已提交，委托编号：")));
    EXPECT_EQ(sent(9111), before + 1);
    EXPECT_FALSE(p->orderPending());
    // The form and the T-quote are cleared; the counter lists the order.
    EXPECT_TRUE(p->stockCodeField()->text().isEmpty());
    EXPECT_FALSE(p->tReportTable()->model());
    EXPECT_EQ(counters->rows(18, 9120).last().at(QStringLiteral("option_code")), QStringLiteral("10000002"));
}

TEST_F(OptionPagesTest, TheChecksRefuseZeroPricesAndAmountsAndACodeThatIsNotTheChosenContract)
{
    AxOptionEntrustPage* p = orderPageOn(QStringLiteral("510050"));
    ASSERT_TRUE(p && focusTab(p, 1) && pick(p, 0, 0, QStringLiteral("10000001")));
    struct Case {
        const char* price;
        const char* amount;
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"0.0", "1", "10000001", "委托价格不能为0或空"},
        {"0.00001", "1", "10000001", "委托价格不能为0或空"},
        {"", "1", "10000001", "委托价格不能为0或空"},
        {"0.1500", "00", "10000001", "委托数量不能为0或空"},
        {"0.1500", "", "10000001", "委托数量不能为0或空"},
        {"0.1500", "1", "10000002", "合约代码与所选合约不符"},
        {"0.1500", "1", "", "合约代码不能为0或空"},
    };
    const int before = sent(9111);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        p->priceField()->setText(QString::fromUtf8(c.price));
        p->amountField()->setText(QString::fromUtf8(c.amount));
        p->optionCodeField()->setText(QString::fromUtf8(c.code));
        EXPECT_TRUE(p->check().startsWith(QString::fromUtf8(c.message))) << p->check().toStdString();
    }
    p->optionCodeField()->setText(QStringLiteral("10000002"));
    ASSERT_TRUE(tapShown(p->orderButton(1)) && alertShows(QStringLiteral("合约代码与所选合约不符")));
    EXPECT_EQ(sent(9111), before);
}

TEST_F(OptionPagesTest, TheFormGrowsWhileTheKeyboardIsUpAndALowFieldIsBroughtUp)
{
    auto* p = orderPageOn(QStringLiteral("510050"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->scrollView()->contentSize().height(), 680);
    ASSERT_TRUE(ui.typeText(p->amountField(), QStringLiteral("1")));
    ui.settle();
    EXPECT_EQ(p->scrollView()->contentSize().height(), 900);
    EXPECT_GT(p->scrollView()->contentOffset().y(), 0);
    ui.record(QStringLiteral("h12-option-order-keyboard"));
    // The keyboard put away (what its "隐藏" does): the form is its resting height, back at
    // its top rows (the underlying and the T-quote in sight), and still scrolls to its
    // order buttons.
    p->amountField()->resignFirstResponder();
    ui.settle();
    EXPECT_FALSE(ui.keyboardShown());
    axp::ScrollView* form = p->scrollView();
    EXPECT_EQ(form->contentSize().height(), 680);
    EXPECT_EQ(form->contentOffset().y(), 0);
    EXPECT_TRUE(form->isScrollEnabled());
    ui.record(QStringLiteral("option-order-keyboard-hidden"));
}

TEST_F(OptionPagesTest, ACoveredPositionOpensThePageAsATapOnTheBoxWould)
{
    const QVariantMap params{{"stockCodeValue", "510050"}, {"contractCode", "10000001"}, {"options", "options"},
                             {"holdType", "2"}};
    AxOptionEntrustPage* p = orderPageOn(QString(), params);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("买卖委托"));
    // The preset contract is chosen and priced once both answers are in.
    ASSERT_TRUE(waitFor([&] { return p->optionCode() == QStringLiteral("10000001") && !p->priceField()->text().isEmpty(); }));
    EXPECT_TRUE(p->coveredCheckbox()->isChecked());
    EXPECT_FALSE(p->orderButton(1)->isEnabled());
    EXPECT_FALSE(p->orderButton(2)->isEnabled());
    EXPECT_EQ(p->orderButton(3)->titleForState(axp::ControlStateNormal), QStringLiteral("备兑开仓"));
    EXPECT_EQ(p->orderButton(4)->titleForState(axp::ControlStateNormal), QStringLiteral("备兑平仓"));
    EXPECT_EQ(p->coveredFlag(), QStringLiteral("1"));
    p->amountField()->setText(QStringLiteral("1"));
    ASSERT_TRUE(placeOrder(p, 3));
    EXPECT_EQ(lastSent(9111, "entrust_bs"), QStringLiteral("2"));
    EXPECT_EQ(lastSent(9111, "entrust_oc"), QStringLiteral("O"));
    EXPECT_EQ(lastSent(9111, "covered_flag"), QStringLiteral("1"));
    ASSERT_TRUE(alertShows(QStringLiteral("委托请求已提交，委托编号：")));
    // Showing the page again keeps what the customer has since (the order cleared it).
    closeAlerts();
    displayLikeTheRoot(p);
    ui.settle();
    EXPECT_TRUE(p->stockCodeField()->text().isEmpty());
    // Cleared box: "0" in the edition that asks for it, else empty.
    ASSERT_TRUE(tapShown(p->coveredCheckbox()));
    EXPECT_FALSE(p->coveredCheckbox()->isChecked());
    EXPECT_TRUE(p->orderButton(1)->isEnabled());
    EXPECT_EQ(p->coveredFlag(), QString());
    rt("custumer_type_flag", QStringLiteral("rosk"));
    EXPECT_EQ(p->coveredFlag(), QStringLiteral("0"));
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_TRUE(AxOptionEntrustPage::tradeType(tag));
    EXPECT_EQ(*AxOptionEntrustPage::tradeType(4), std::make_pair(QStringLiteral("1"), QStringLiteral("C")));
    EXPECT_FALSE(AxOptionEntrustPage::tradeType(5));
}

TEST_F(OptionPagesTest, TheExerciseAsksTheExercisableAmountThenSendsXAndOteAndReloadsThePositions)
{
    auto* p = open<AxOptionExercisePage>(QStringLiteral("optionexercise"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("期权行权"));
    ASSERT_TRUE(waitFor([&] { return p->positionsLoaded() && p->moneyView()->text() == QStringLiteral("42000.00"); }));
    EXPECT_EQ(lastSent(9122, "money_type"), QStringLiteral("0"));
    const int holds = sent(9123);
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return p->avaiAmountView()->text() == QStringLiteral("3"); }));
    EXPECT_EQ(p->exchangeType(), QStringLiteral("1"));
    EXPECT_EQ(p->entries(), (QStringList{"10000001     权利方", "10000002     ", "10000006     义务方"}));
    EXPECT_EQ(p->nameView()->text(), QStringLiteral("50ETF购3月2500"));
    const std::pair<const char*, const char*> ask[] = {{"option_code", "10000001"}, {"entrust_price", "0"},
                                                       {"entrust_prop", "OTE"},     {"entrust_oc", "X"},
                                                       {"covered_flag", "0"},       {"exchange_type", "1"},
                                                       {"option_account", "OP0001"}, {"entrust_bs", "1"}};
    for (const auto& [c, v] : ask)
        EXPECT_EQ(lastSent(9110, c), QString::fromUtf8(v)) << c;
    // "0" is no amount to exercise.
    const int before = sent(9111);
    p->amountField()->setText(QStringLiteral("0"));
    ASSERT_TRUE(ui.tap(p->submitButton()) && alertShows(QStringLiteral("行权数量不能为0或空")));
    closeAlerts();
    p->amountField()->setText(QStringLiteral("2"));
    ASSERT_TRUE(ui.tap(p->submitButton()) && alertShows(QStringLiteral("合约代码:10000001\n合约名称:50ETF购3月2500\n行权数量:2")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")) && waitFor([&] { return sent(9111) > before; }));
    const std::pair<const char*, const char*> order[] = {{"option_code", "10000001"}, {"entrust_amount", "2"},
                                                         {"entrust_price", "0"},      {"entrust_bs", "1"},
                                                         {"entrust_oc", "X"},         {"covered_flag", "0"},
                                                         {"entrust_prop", "OTE"},     {"option_account", "OP0001"}};
    for (const auto& [c, v] : order)
        EXPECT_EQ(lastSent(9111, c), QString::fromUtf8(v)) << c;
    ASSERT_TRUE(alertShows(QStringLiteral("委托请求已提交，委托编号：")));
    // The positions are asked again: the exercised contracts have left them.
    ASSERT_TRUE(waitFor([&] { return sent(9123) == holds + 1 && p->positionsLoaded(); }));
    EXPECT_TRUE(p->stockCodeField()->text().isEmpty());
    closeAlerts();
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return p->avaiAmountView()->text() == QStringLiteral("1"); }));
    // With the counter's other convention the exercise carries an empty covered flag.
    rt("counter_type", QStringLiteral("2"));
    p->amountField()->setText(QStringLiteral("1"));
    ASSERT_TRUE(ui.tap(p->submitButton()) && ui.pressAlertButton(QStringLiteral("确定")) &&
                waitFor([&] { return sent(9111) == before + 2; }));
    EXPECT_EQ(lastSent(9111, "covered_flag"), QString());
    EXPECT_TRUE(lastHas(9111, "covered_flag"));
}

TEST_F(OptionPagesTest, TheExerciseAndCoveredFormsScrollOnlyWhileTheKeyboardIsUp)
{
    auto* exercise = open<AxOptionExercisePage>(QStringLiteral("optionexercise"));
    auto* covered = open<AxOptionCoveredPage>(QStringLiteral("optioncovered"));
    ASSERT_TRUE(exercise && covered);
    const double tall = axp::Screen::main().height() - 44 + 220;
    for (AxOptionKeyboardForm* form : {exercise->form(), covered->form()}) {
        EXPECT_FALSE(form->isScrollEnabled());
        form->keyboardWillShow();
        EXPECT_TRUE(form->isScrollEnabled());
        EXPECT_EQ(form->contentSize(), axp::Size(320, tall));
        form->setContentOffset(axp::Point(0, 100));
        form->keyboardWillHide();
        EXPECT_FALSE(form->isScrollEnabled());
        EXPECT_EQ(form->contentOffset().y(), 0);
    }
    // Typing in the shown page raises the keyboard, and its notice reaches the form.
    ASSERT_TRUE(ui.typeText(covered->amountField(), QStringLiteral("1")));
    ui.settle();
    EXPECT_TRUE(covered->form()->isScrollEnabled());
    ui.record(QStringLiteral("h12-option-covered-keyboard"));
    covered->amountField()->resignFirstResponder();
    ui.settle();
    EXPECT_FALSE(covered->form()->isScrollEnabled());
}

TEST_F(OptionPagesTest, AnotherDirectionClearsTheMaximumShownAtOnceAndShowsOnlyItsOwn)
{
    auto* p = open<AxOptionCoveredPage>(QStringLiteral("optioncovered"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return p->maxView()->text() == QStringLiteral("20000"); }));
    // The lock's transfer is being confirmed when the customer turns to unlocking, whose
    // maximum is held.
    p->amountField()->setText(QStringLiteral("5000"));
    ASSERT_TRUE(ui.tap(p->submitButton()) && alertShows(QStringLiteral("划转类型:备兑证券锁定")));
    axpeer::FunctionFaultSpec held;
    held.mode = axpeer::FunctionFault::Late;
    held.lateMs = 2000;
    peer.setFunctionFault(18, 9130, held);
    const int asked = sent(9130);
    p->chooseType(1);
    EXPECT_TRUE(p->maxView()->text().isEmpty()) << p->maxView()->text().toStdString();
    EXPECT_FALSE(AxMoneyLifecycle::sharedManager().openConfirmation(p));
    ASSERT_TRUE(waitFor([&] { return sent(9130) == asked + 1; }));
    EXPECT_EQ(lastSent(9130, "entrust_bs"), QStringLiteral("2"));
    EXPECT_TRUE(p->maxView()->text().isEmpty());
    vclock.clock.advance(held.lateMs);
    // The locked shares (10000) all lie under the covered contract held: none to unlock.
    ASSERT_TRUE(waitFor([&] { return p->maxView()->text() == QStringLiteral("0"); }));
}

// An unlock of shares the counter says cannot move (最大委托 0), and a lock above its
// maximum, go no further than the form: no confirmation, no request, the words say why.
TEST_F(OptionPagesTest, ATransferAboveTheMaximumShownOpensNoConfirmation)
{
    auto* p = open<AxOptionCoveredPage>(QStringLiteral("optioncovered"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return p->maxView()->text() == QStringLiteral("20000"); }));
    const int before = sent(9131);
    const struct {
        int type;
        const char* max;
        const char* amount;
    } cases[] = {{1, "0", "100"}, {0, "20000", "20100"}};
    for (const auto& c : cases) {
        p->chooseType(c.type);
        ASSERT_TRUE(waitFor([&] { return p->maxView()->text() == QString::fromUtf8(c.max); })) << c.amount;
        p->amountField()->setText(QString::fromUtf8(c.amount));
        ASSERT_TRUE(ui.tap(p->submitButton()));
        EXPECT_TRUE(alertShows(QStringLiteral("委托数量不能大于最大委托%1").arg(QString::fromUtf8(c.max)))) << c.amount;
        EXPECT_FALSE(AxMoneyLifecycle::sharedManager().openConfirmation(p)) << c.amount;
        closeAlerts();
    }
    // At the maximum the lock is confirmed.
    p->amountField()->setText(QStringLiteral("20000"));
    ASSERT_TRUE(ui.tap(p->submitButton()));
    EXPECT_TRUE(alertShows(QStringLiteral("划转类型:备兑证券锁定")));
    EXPECT_EQ(sent(9131), before);
}

TEST_F(OptionPagesTest, TheCoveredTransferLocksAndUnlocksWithBothFundAccounts)
{
    auto* p = open<AxOptionCoveredPage>(QStringLiteral("optioncovered"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("备兑划转"));
    EXPECT_EQ(p->typeField()->text(), QStringLiteral("备兑证券锁定"));
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return p->maxView()->text() == QStringLiteral("20000"); }));
    EXPECT_EQ(p->nameView()->text(), QStringLiteral("50ETF"));
    const std::pair<const char*, const char*> common[] = {{"fund_account_comm", "1001"}, {"fund_account_opt", "3001"},
                                                          {"stock_code", "510050"},     {"entrust_bs", "1"},
                                                          {"exchange_type", "1"},       {"option_account", "OP0001"}};
    for (const auto& [c, v] : common)
        EXPECT_EQ(lastSent(9130, c), QString::fromUtf8(v)) << c;
    EXPECT_FALSE(lastHas(9130, "seat_no"));
    // Unlocking: the locked amount less what the covered contract held lies on (10000 of
    // 10000) is the maximum.
    p->chooseType(1);
    ASSERT_TRUE(waitFor([&] { return p->maxView()->text() == QStringLiteral("0"); }));
    EXPECT_EQ(lastSent(9130, "entrust_bs"), QStringLiteral("2"));
    p->chooseType(0);
    ASSERT_TRUE(waitFor([&] { return p->maxView()->text() == QStringLiteral("20000"); }));
    const int before = sent(9131);
    p->amountField()->setText(QStringLiteral("0"));
    ASSERT_TRUE(ui.tap(p->submitButton()) && alertShows(QStringLiteral("委托数量不能为0或空")));
    closeAlerts();
    p->amountField()->setText(QStringLiteral("5000"));
    // The counter's answer is held while the page is looked at with the transfer out.
    axpeer::FunctionFaultSpec held;
    held.mode = axpeer::FunctionFault::Late;
    held.lateMs = 1000;
    peer.setFunctionFault(18, 9131, held);
    ASSERT_TRUE(ui.tap(p->submitButton()) && alertShows(QStringLiteral("划转类型:备兑证券锁定\n证券代码:510050")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")) && waitFor([&] { return sent(9131) > before; }));
    EXPECT_FALSE(p->submitButton()->isEnabled()); // once
    vclock.clock.advance(held.lateMs);
    for (const auto& [c, v] : common)
        EXPECT_EQ(lastSent(9131, c), QString::fromUtf8(v)) << c;
    EXPECT_EQ(lastSent(9131, "entrust_amount"), QStringLiteral("5000"));
    ASSERT_TRUE(alertShows(QStringLiteral("锁定请求已提交，委托编号：")));
    EXPECT_EQ(counters->rows(18, 9130).first().at(QStringLiteral("locked_amount")), QStringLiteral("15000"));
    EXPECT_TRUE(p->stockCodeField()->text().isEmpty());
    // The edition "rosk" adds the seat of the exchange.
    closeAlerts();
    rt("custumer_type_flag", QStringLiteral("rosk"));
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("159919")));
    ASSERT_TRUE(waitFor([&] { return p->maxView()->text() == QStringLiteral("30000"); }));
    EXPECT_EQ(lastSent(9130, "seat_no"), QStringLiteral("S22"));
    EXPECT_EQ(lastSent(9130, "option_account"), QStringLiteral("OP0002"));
}

TEST_F(OptionPagesTest, TheOptionPasswordChangeGoesToTheOptionCounterAndTheNewPasswordIsCarriedFromThen)
{
    auto* p = open<AxOptionPassWordModifyPage>(QStringLiteral("optionPasswordModifyPage"));
    ASSERT_TRUE(p);
    ASSERT_FALSE(p->kinds().isEmpty());
    EXPECT_EQ(p->kinds().first().keyId, QStringLiteral("2"));
    p->oldField()->setText(QStringLiteral("111111"));
    p->newField()->setText(QStringLiteral("222222"));
    p->confirmField()->setText(QStringLiteral("222222"));
    const int before = sent(201);
    p->surebuttonPressed();
    ASSERT_TRUE(alertShows(QStringLiteral("密码修改")) && ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return sent(201) == before + 1; }));
    EXPECT_EQ(lastSent(201, "password_type"), QStringLiteral("2"));
    EXPECT_EQ(lastSent(201, "password"), QStringLiteral("111111"));
    ASSERT_TRUE(alertShows(QStringLiteral("修改密码请求已提交")));
    closeAlerts();
    // The option counter takes the new trade password from then on.
    auto* covered = open<AxOptionCoveredPage>(QStringLiteral("optioncovered"));
    ASSERT_TRUE(covered && ui.typeText(covered->stockCodeField(), QStringLiteral("510050")));
    ASSERT_TRUE(waitFor([&] { return covered->maxView()->text() == QStringLiteral("20000"); }));
    EXPECT_EQ(lastSent(9130, "password"), QStringLiteral("222222"));
}

// The option counter's refusal of a password change leaves what was typed for a correction,
// on the event or in the dataset alike; a change that got no answer empties the fields.
TEST_F(OptionPagesTest, TheOptionPasswordChangeKeepsTheTypedPasswordsWhenTheCounterRefuses)
{
    const struct {
        axpeer::FunctionFault fault;
        const char* shown;
        bool kept;
    } cases[] = {
        {axpeer::FunctionFault::RefuseInDataset, "原密码错误", true},
        {axpeer::FunctionFault::RefuseOnEvent, "原密码错误", true},
        {axpeer::FunctionFault::Silent, "无法连接到服务器", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.fault));
        auto* p = open<AxOptionPassWordModifyPage>(QStringLiteral("optionPasswordModifyPage"));
        ASSERT_TRUE(p);
        axpeer::FunctionFaultSpec spec;
        spec.mode = c.fault;
        spec.errorNo = -61;
        spec.errorInfo = QStringLiteral("原密码错误");
        peer.setFunctionFault(18, 201, spec);
        p->oldField()->setText(QStringLiteral("111112"));
        p->newField()->setText(QStringLiteral("222222"));
        p->confirmField()->setText(QStringLiteral("222222"));
        const int before = sent(201);
        p->surebuttonPressed();
        ASSERT_TRUE(alertShows(QStringLiteral("密码修改")) && ui.pressAlertButton(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return sent(201) == before + 1; }));
        if (c.fault == axpeer::FunctionFault::Silent)
            ui.advance(60000);
        ASSERT_TRUE(alertShows(QString::fromUtf8(c.shown)));
        for (axp::TextField* f : {p->oldField(), p->newField(), p->confirmField()})
            EXPECT_EQ(f->text().isEmpty(), !c.kept) << f->placeholder().toStdString();
        closeAlerts();
        peer.clearFunctionFaults();
    }
}

// A contract code typed on its own, with no underlying: the counter names the contract's
// underlying, whose list is loaded, and the contract is chosen and ordered on its exchange
// and account.
TEST_F(OptionPagesTest, AContractCodeTypedWithoutItsUnderlyingIsFoundAndOrdered)
{
    const struct {
        const char* code;
        const char* underlying;
        const char* exchange;
        const char* account;
    } cases[] = {{"10000001", "510050", "1", "OP0001"}, {"90000001", "159919", "2", "OP0002"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        auto* p = open<AxOptionEntrustPage>(QStringLiteral("optionentrust"));
        ASSERT_TRUE(p);
        ASSERT_TRUE(ui.typeText(p->optionCodeField(), QString::fromLatin1(c.code)));
        p->optionCodeField()->resignFirstResponder();
        ASSERT_TRUE(waitFor([&] {
            return p->optionCode() == QLatin1String(c.code) && !p->priceField()->text().isEmpty();
        })) << p->stockCodeField()->text().toStdString();
        EXPECT_EQ(p->stockCodeField()->text(), QString::fromLatin1(c.underlying));
        EXPECT_EQ(p->exchangeType(), QString::fromLatin1(c.exchange));
        const auto lookups = peer.requestsFor(18, 9100);
        EXPECT_TRUE(std::any_of(lookups.begin(), lookups.end(), [&](const axpeer::Request& r) {
            return r.value(QStringLiteral("option_code")) == QLatin1String(c.code);
        }));
        p->amountField()->setText(QStringLiteral("1"));
        EXPECT_TRUE(p->check().isEmpty()) << p->check().toStdString();
        ASSERT_TRUE(placeOrder(p, 1));
        EXPECT_EQ(lastSent(9111, "option_code"), QString::fromLatin1(c.code));
        EXPECT_EQ(lastSent(9111, "exchange_type"), QString::fromLatin1(c.exchange));
        EXPECT_EQ(lastSent(9111, "option_account"), QString::fromLatin1(c.account));
        ASSERT_TRUE(alertShows(QStringLiteral("委托请求已提交，委托编号：")));
        closeAlerts();
    }
    // The page that ordered takes the next typed codes as it took the first: the same
    // contract again, then another of its underlying, each found with its underlying.
    auto* again = open<AxOptionEntrustPage>(QStringLiteral("optionentrust"));
    ASSERT_TRUE(again);
    for (const char* code : {"10000001", "10000001", "10000002"}) {
        SCOPED_TRACE(code);
        again->optionCodeField()->setText(QString());
        ASSERT_TRUE(ui.typeText(again->optionCodeField(), QString::fromLatin1(code)));
        again->optionCodeField()->resignFirstResponder();
        ASSERT_TRUE(waitFor([&] { return again->optionCode() == QLatin1String(code) && !again->priceField()->text().isEmpty(); }));
        EXPECT_EQ(again->stockCodeField()->text(), QStringLiteral("510050"));
        again->amountField()->setText(QStringLiteral("1"));
        ASSERT_TRUE(placeOrder(again, 1)) << again->check().toStdString();
        EXPECT_EQ(lastSent(9111, "option_code"), QString::fromLatin1(code));
        ASSERT_TRUE(alertShows(QStringLiteral("委托请求已提交，委托编号：")));
        closeAlerts();
    }
    // A code the counter does not know says so and chooses nothing.
    auto* p = open<AxOptionEntrustPage>(QStringLiteral("optionentrust"));
    ASSERT_TRUE(p && ui.typeText(p->optionCodeField(), QStringLiteral("19999999")));
    ASSERT_TRUE(alertShows(QStringLiteral("无此合约代码")));
    EXPECT_TRUE(p->optionCode().isEmpty());
}

// The type field shows every price type's title whole: the long titles shrink to fit
// instead of showing only their common end ("…即时全部成交否则撤单").
TEST_F(OptionPagesTest, ThePriceTypeFieldShowsEachTitleWhole)
{
    AxOptionEntrustPage* p = orderPageOn(QStringLiteral("510050"));
    ASSERT_TRUE(p);
    axp::TextField* field = p->propField();
    ASSERT_TRUE(field->adjustsFontSizeToFitWidth());
    const double room = field->width() - 30 - 6; // less the arrow at its right
    for (const QString& exchange : {QStringLiteral("1"), QStringLiteral("2")})
        for (const AxKeyTitleObject& t : *AxOptionEntrustPage::priceTypesOf(exchange)) {
            QFont smallest = field->font();
            smallest.setPointSizeF(field->minimumFontSize());
            EXPECT_LE(QFontMetricsF(smallest).horizontalAdvance(t.title()), room) << t.title().toStdString();
        }
}

// The exercise goes through the one request lifecycle: a refusal shows the counter's text
// and keeps the form, an answer without a body or no answer is an unknown outcome, and
// the exercise is sent once each time.
TEST_F(OptionPagesTest, AnExerciseWithoutAnAnswerIsUnknownAndARefusalKeepsTheForm)
{
    auto* p = open<AxOptionExercisePage>(QStringLiteral("optionexercise"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->positionsLoaded(); }));
    const struct {
        axpeer::FunctionFault fault;
        const char* text;
        bool kept;
    } cases[] = {{axpeer::FunctionFault::RefuseInDataset, "柜台拒绝:超出可行权数量", true},
                 {axpeer::FunctionFault::NoBody, "委托结果未知，请查询当日委托", true},
                 {axpeer::FunctionFault::Silent, "委托结果未知，请查询当日委托", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The lifecycle waits for today's orders after an unknown outcome.
        ASSERT_TRUE(waitFor([] { return !AxMoneyLifecycle::sharedManager().isBlocked(18, 9111); }));
        if (p->stockCodeField()->text().isEmpty())
            ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("510050")));
        ASSERT_TRUE(waitFor([&] { return p->avaiAmountView()->text() == QStringLiteral("3"); }));
        p->amountField()->setText(QStringLiteral("1"));
        axpeer::FunctionFaultSpec spec;
        spec.mode = c.fault;
        spec.errorInfo = QStringLiteral("柜台拒绝:超出可行权数量");
        peer.setFunctionFault(18, 9111, spec);
        const int before = sent(9111);
        ASSERT_TRUE(ui.tap(p->submitButton()) && ui.pressAlertButton(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return sent(9111) == before + 1; }));
        const int assets = sent(9122);
        if (c.fault == axpeer::FunctionFault::Silent)
            ui.advance(60000);
        const auto alertTexts = [&] {
            QString t;
            for (axp::AlertView* a : ui.alerts())
                t += a->title() + QLatin1Char(':') + a->message() + QLatin1Char('|');
            return t.toStdString();
        };
        // The outcome's words (under what today's orders then showed of it, when they answered).
        ASSERT_TRUE(waitFor([&] {
            const auto all = ui.alerts();
            return std::any_of(all.cbegin(), all.cend(), [&](axp::AlertView* a) { return a->message().contains(QString::fromUtf8(c.text)); });
        })) << alertTexts();
        // An exercise is no order of today's: nothing tells it apart there, and nothing says
        // it may go again.
        waitFor([] { return !AxMoneyLifecycle::sharedManager().isBlocked(18, 9111); });
        for (axp::AlertView* a : ui.alerts())
            EXPECT_NE(a->message(), AxMoneyLifecycle::kNotFoundText) << alertTexts();
        EXPECT_EQ(sent(9111), before + 1);
        // An exercise that may have gone: the funds are asked again once today's orders
        // have answered (a silence ends with the link down, and no list to wait for).
        if (c.fault == axpeer::FunctionFault::NoBody)
            EXPECT_TRUE(waitFor([&] { return sent(9122) > assets; })) << "可用资金 kept after an unknown outcome";
        EXPECT_EQ(p->amountField()->text().isEmpty(), !c.kept);
        EXPECT_TRUE(p->submitButton()->isEnabled());
        closeAlerts();
    }
}

// After a new code the covered page forgets the last code's exchange and account: until
// the new code's search has answered no transfer goes, and never on the old exchange.
TEST_F(OptionPagesTest, ACoveredTransferNeverGoesOnThePreviousCodesExchange)
{
    auto* p = open<AxOptionCoveredPage>(QStringLiteral("optioncovered"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("159919")));
    ASSERT_TRUE(waitFor([&] { return p->exchangeType() == QStringLiteral("2") && !p->maxView()->text().isEmpty(); }));
    // The code search of the next code gets no answer.
    axpeer::FunctionFaultSpec silent;
    peer.setFunctionFault(104, 217, silent);
    p->stockCodeField()->setText(QString());
    ASSERT_TRUE(ui.typeText(p->stockCodeField(), QStringLiteral("510050")));
    ui.settle();
    EXPECT_TRUE(p->exchangeType().isEmpty());
    EXPECT_TRUE(p->maxView()->text().isEmpty());
    p->amountField()->setText(QStringLiteral("100"));
    const int before = sent(9131);
    ASSERT_TRUE(ui.tap(p->submitButton()));
    ASSERT_TRUE(alertShows(QStringLiteral("证券代码的市场未知")));
    ui.advance(30000);
    ui.settle();
    EXPECT_EQ(sent(9131), before);
    EXPECT_TRUE(p->exchangeType().isEmpty());
}

// The option home: the edition "rosk" shows the option holdings (9123) under the tab of
// its "option_hold" item, made anew each time the tab is chosen; other editions show no
// such tab. The other option functions stand in the grid of the last tab.
TEST_F(OptionPagesTest, TheOptionHomeShowsTheHoldingsTabOnlyInTheEditionThatAsksForIt)
{
    const struct {
        const char* edition;
        QStringList titles;
    } cases[] = {{"", {"期权交易", "期权查询", "更多功能"}}, {"rosk", {"期权持仓", "期权交易", "期权查询", "更多功能"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        rt("custumer_type_flag", QString::fromLatin1(c.edition));
        const int holdings = sent(9123);
        auto* home = open<AxOptionFunctionListPage>(QStringLiteral("optionhome"));
        ASSERT_TRUE(home);
        EXPECT_EQ(home->tabTitles(), c.titles);
        const bool rosk = *c.edition != 0;
        if (rosk) {
            ASSERT_TRUE(home->embeddedPage());
            EXPECT_TRUE(home->listView()->isHidden());
            ASSERT_TRUE(waitFor([&] { return sent(9123) > holdings; }));
            // The holdings of the account, as the counter lists them.
            EXPECT_TRUE(waitFor([&] { return ui.visibleTexts().contains(QStringLiteral("50ETF购3月2500")); }))
                << ui.visibleTexts().join(QLatin1Char('|')).toStdString();
            ui.record(QStringLiteral("hderiv-option-home-holdings"));
            // Another tab shows its rows; coming back makes the holdings again.
            ASSERT_TRUE(ui.tap(home->segment()->segments().value(1)));
            EXPECT_FALSE(home->embeddedPage());
            EXPECT_FALSE(home->listView()->isHidden());
            const int again = sent(9123);
            ASSERT_TRUE(ui.tap(home->segment()->segments().value(0)));
            ASSERT_TRUE(home->embeddedPage());
            ASSERT_TRUE(waitFor([&] { return sent(9123) > again; }));
        } else {
            EXPECT_FALSE(home->embeddedPage());
        }
        // The grid of the last tab holds the option functions besides the option menu.
        ASSERT_TRUE(ui.tap(home->segment()->segments().value(int(c.titles.size()) - 1)));
        auto* grid = dynamic_cast<AxOptionHomeSudokuPage*>(home->embeddedPage());
        ASSERT_TRUE(grid);
        QStringList ids;
        for (const auto& item : grid->sudokuWidget()->items())
            ids << item.itemId;
        EXPECT_TRUE(ids.contains(QStringLiteral("1-21-2")));
        EXPECT_FALSE(ids.contains(QStringLiteral("1-21-24")));
        EXPECT_FALSE(ids.contains(QStringLiteral("1-21-3")));
        ui.record(QStringLiteral("hderiv-option-home-grid-") + QString::fromLatin1(c.edition));
    }
}

} // namespace
