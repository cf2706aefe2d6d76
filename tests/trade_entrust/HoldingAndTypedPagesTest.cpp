// The holdings page and the business order pages (convertible bond, bond repo,
// designated trading) made by the component factory from the package's registry and
// driven against the peer's order book.
#include "trade_session/TradeFixture.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "peer/quote/QuoteServer.h"
#include "peer/selfstock/SelfStockServer.h"
#include "peer/trade/OrderBook.h"
#include "platform/NumberText.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "quote/stock/AxNewCompositePage.h"
#include "support/PageDisplay.h"
#include "trade/entrust/AxBondStockTradePage.h"
#include "trade/entrust/AxSpecifiedTradePage.h"
#include "trade/entrust/AxTradeBondsCashPageEx.h"
#include "trade/holding/AxTradeHoldingPage.h"
#include "trade/home/AxTradeMenus.h"
#include "uidriver/UiDriver.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPointer>
#include <cmath>

using namespace ax;
using namespace axtest;

namespace {

struct BusinessPagesTest : TradeSessionTest {
    void SetUp() override
    {
        TradeSessionTest::SetUp();
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        // The code search quotes its bonds (the repo and the convertible bond) on the quote side.
        search = std::make_unique<axpeer::SelfStockServer>(peer, &quotes->fixture());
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
        quotes.reset();
        search.reset();
        TradeSessionTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return pump([&] { ui.settle(); return done(); }); }
    template <class T>
    T* open(const QString& component, const QVariantMap& params = {})
    {
        QObject* made = AxComponentFactory::sharedManager().createComponent(component, params);
        auto* p = dynamic_cast<T*>(made);
        page = p;
        if (p) {
            window.addSubview(p);
            displayLikeTheRoot(p);
        }
        return p;
    }
    // A quoted security like 600000 under another code.
    void quoteAs(const QString& code, const QString& name)
    {
        axpeer::QuoteFixture::Security s = *quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
        s.code = AxCodeInfo(code, 0x1101);
        s.name = name;
        s.hand = 10;
        quotes->fixture().addSecurity(s);
    }
    static QVariant basic(const QString& code, const QString& name)
    {
        return QVariant::fromValue(std::make_shared<AxStockBasicInfo>(name, code, 0x1101));
    }

    std::unique_ptr<axpeer::SelfStockServer> search;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    axp::Window window;
    UiDriver ui{&window};
    QPointer<axp::View> page;
};

} // namespace

TEST(HoldingFigures, AmountsKeepTwoDecimalsAndTheUnitThresholdsAreSymmetric)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {9999.99, "9999.99"},      {10000, "1.00万"},         {-10000, "-1.00万"},  {-9999.99, "-9999.99"},
        {12345.67, "1.23万"},      {234567, "23.46万"},       {100000000, "1.00亿"}, {-2345678901.0, "-23.46亿"},
        {0, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AxTradeHoldingPage::convertStringForWithNum(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(AxTradeHoldingPage::readColorForYyWithNum(0.000005), QColor(QStringLiteral("#454545")));
    EXPECT_EQ(AxTradeHoldingPage::readColorForYyWithNum(0.00002), QColor(QStringLiteral("#f24957")));
    EXPECT_EQ(AxTradeHoldingPage::readColorForYyWithNum(-0.00002), QColor(QStringLiteral("#07ae4c")));
}

TEST_F(BusinessPagesTest, HoldingsJoinPositionsDealsAndPreviousClosesIntoTheDaysProfitAndLoss)
{
    connectBoth();
    login(stockForm());
    // Today: 100 of 600036 bought at 35.10 and 200 of 600000 sold at 10.20.
    Page listener;
    auto place = [&](const char* code, const char* bs, const char* price, const char* amount, const char* account) {
        auto p = std::make_shared<AxTradePacket>(302);
        S::sharedManager().usermodels()->setLoginInfoToPacket(*p);
        for (const auto& [column, value] : {std::pair{"exchange_type", "1"}, {"stock_account", account}, {"stock_code", code},
                                            {"entrust_bs", bs}, {"entrust_prop", "0"}, {"entrust_price", price},
                                            {"entrust_amount", amount}})
            p->insertValue(QString::fromLatin1(value), QString::fromLatin1(column));
        AxNetEvent ev(p);
        const size_t before = listener.answers.size();
        C::sendRequest(ev, &listener);
        ASSERT_TRUE(pump([&] { return listener.answers.size() > before; }));
        ASSERT_TRUE(counter->orderBook().fill(counter->orderBook().orders().back().entrustNo, QString::fromLatin1(price).toDouble()));
    };
    place("600036", "1", "35.10", "100", "A0002");
    place("600000", "2", "10.20", "200", "A0001");

    auto* p = open<AxTradeHoldingPage>(QStringLiteral("tradeholdingpage"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("持仓"));
    ASSERT_TRUE(waitFor([&] { return p->summary() && p->summary()->topValueLabel()->text() != QStringLiteral("--"); }));

    // The formula over the peer's own figures: deals of the day, previous closes of the
    // quote side, positions and market values as the list shows them.
    double sales = 0, buys = 0;
    QMap<QString, long long> sold, bought;
    for (const auto& d : counter->orderBook().deals()) {
        (d.bs == QLatin1String("2") ? sales : buys) += d.price * double(d.amount);
        (d.bs == QLatin1String("2") ? sold : bought)[d.code] += d.amount;
    }
    const AxPositionQueryModel& rows = p->positionView()->model();
    const int amountColumn = int(rows.columnNames().indexOf(QStringLiteral("current_amount")));
    const int valueColumn = int(rows.columnNames().indexOf(QStringLiteral("market_value")));
    QMap<QString, std::pair<QString, long long>> held; // code -> exchange, amount
    double mv = 0;
    for (int i = 0; i < rows.count(); ++i) {
        const AxPositionRowData* r = rows.rowDataOfRow(i);
        mv += r->valueOfColumn(valueColumn).toDouble();
        held[r->codeValue].first = r->exchangType;
        held[r->codeValue].second += r->valueOfColumn(amountColumn).toLongLong();
    }
    double prev = 0;
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        const auto* q = quotes->fixture().find(AxCodeInfo(it.key(), it.value().first == QLatin1String("2") ? 0x1201 : 0x1101));
        ASSERT_TRUE(q) << it.key().toStdString();
        prev += double(it.value().second + sold.value(it.key()) - bought.value(it.key())) * double(q->prevClose) / q->unit;
    }
    const double expected = sales - buys + mv - prev;
    EXPECT_EQ(p->summary()->topValueLabel()->text(), AxTradeHoldingPage::convertStringForWithNum(expected));
    EXPECT_EQ(p->summary()->topHintLabel()->text(), QStringLiteral("参考当日盈亏(人民币)"));

    // The asset cells are the counter's balances, decimals kept; the market value is the one
    // the rows below add up to.
    const auto capital = counter->capitalOf(QStringLiteral("1001"), QStringLiteral("0"));
    ASSERT_TRUE(capital);
    EXPECT_EQ(p->summary()->readBottomValueLabelAtIndex(1)->text(),
              AxTradeHoldingPage::convertStringForWithNum(capital->current.toDouble()));
    EXPECT_EQ(p->summary()->readBottomValueLabelAtIndex(2)->text(), AxTradeHoldingPage::convertStringForWithNum(mv));
    ui.record(QStringLiteral("h1-holdings"));

    // 600036's cost is an average of two fills: it reads at the market's places, like the
    // last price beside it.
    const int costColumn = int(rows.columnNames().indexOf(QStringLiteral("cost_price")));
    ASSERT_GE(costColumn, 0);
    int costs = 0;
    for (const auto& position : counter->orderBook().positionsOf(QStringLiteral("1001")))
        for (int i = 0; i < rows.count(); ++i)
            if (const AxPositionRowData* r = rows.rowDataOfRow(i);
                r->codeValue == position.code && r->stockAccount == position.stockAccount && position.code == QLatin1String("600036")) {
                EXPECT_EQ(r->valueOfColumn(costColumn), axp::fixedText(position.costPrice, 2));
                EXPECT_NE(axp::fixedText(position.costPrice, 3).right(1), QStringLiteral("0")); // a third digit there was
                ++costs;
            }
    EXPECT_EQ(costs, 1);
    // The transfer button's picture is drawn whole inside its square, not cut by it.
    auto* transfer = dynamic_cast<axp::Button*>(ui.findByName(QStringLiteral("holdingTransfer")));
    ASSERT_TRUE(transfer);
    const axp::Size picture = transfer->imageForState(axp::ControlStateNormal).size();
    EXPECT_GT(picture.width(), 0);
    EXPECT_LE(picture.width(), transfer->frame().width());
    EXPECT_LE(picture.height(), transfer->frame().height());

    // A failed deal query leaves no figure of an older answer behind.
    counter->failNext(103, 402, -1, QStringLiteral("系统忙"));
    p->sendRequest();
    ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
    ui.settle();
    EXPECT_EQ(p->summary()->topValueLabel()->text(), QStringLiteral("--"));
    for (axp::AlertView* a : ui.alerts())
        a->dismissWithClickedButtonIndex(0, false);
    p->sendRequest();
    ASSERT_TRUE(waitFor([&] { return p->summary()->topValueLabel()->text() == AxTradeHoldingPage::convertStringForWithNum(expected); }));
}

TEST_F(BusinessPagesTest, HoldingsRowMenuAndTheSecondCurrencyOfTheRoskEdition)
{
    rt("custumer_type_flag", QStringLiteral("rosk"));
    connectBoth();
    login(stockForm());
    auto* p = open<AxTradeHoldingPage>(QStringLiteral("tradeholdingpage"));
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->positionView()->model().count() > 0 && p->totalAsssetBalance(); }));
    EXPECT_EQ(peer.requestsFor(103, 405).last().value(QStringLiteral("money_type")), QStringLiteral("0"));

    QVariantMap posted;
    auto connection = QObject::connect(&AxTradeNotificationCenter::defaultCenter(), &AxTradeNotificationCenter::notified,
                                       [&](const QString& name, const QVariantMap& info) {
                                           if (name == QLatin1String(AxTradeNotificationForSwitchToStockEntrust))
                                               posted = info;
                                       });
    const AxPositionRowData row = *p->positionView()->model().rowDataOfRow(0);
    p->userClickMenuActionTypeData(1, row);
    QObject::disconnect(connection);
    EXPECT_EQ(posted.value(QStringLiteral("EntrustDirection")).toString(), QStringLiteral("1"));
    EXPECT_EQ(posted.value(QStringLiteral("stock_code")).toString(), row.codeValue);

    // Paging to the second currency asks the US dollar capital.
    p->pager()->setContentOffset(axp::Point(p->pager()->frame().width(), 0));
    p->dealWithScollEndAciton();
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 405).last().value(QStringLiteral("money_type")) == QStringLiteral("1"); }));
    EXPECT_EQ(p->currentMoneyType(), 1);
    const int asked = int(peer.requestsFor(103, 405).size());
    p->dealWithScollEndAciton(); // the page already shown: nothing
    EXPECT_EQ(int(peer.requestsFor(103, 405).size()), asked);
}

TEST_F(BusinessPagesTest, TheConversionOrderGoesWithPropertySevenSideOneAndPriceOne)
{
    quoteAs(QStringLiteral("110030"), QStringLiteral("戈澜转债"));
    connectBoth();
    counter->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                      QStringLiteral("110030"), 95, 95, 100});
    login(stockForm());
    auto* p = open<AxBondStockTradePage>(QStringLiteral("bondStockTrade"),
                                         {{QStringLiteral("EntrustDirection"), QStringLiteral("4")},
                                          {QStringLiteral("basicInfo"), basic(QStringLiteral("110030"), QStringLiteral("戈澜转债"))}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->targetName(), QStringLiteral("bondStockTrade"));
    // The narrow fields show their whole placeholders.
    ui.settle();
    for (axp::TextField* f : {p->codeField(), p->volumeField()})
        EXPECT_LE(QFontMetricsF(f->font()).horizontalAdvance(f->placeholder()), f->lineEdit()->width())
            << f->placeholder().toStdString();
    p->chooseAccount(1); // 沪A-A0002
    ASSERT_EQ(p->accountKey(), QStringLiteral("沪A-A0002"));
    p->setBasicInfo(std::make_shared<AxStockBasicInfo>(QStringLiteral("戈澜转债"), QStringLiteral("110030"), 0x1101), true);
    // The amount and the quote (its hand of 10) answer in either order.
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() == 95 && p->basicInfo()->hand() == 10; }));
    const auto ask = peer.requestsFor(103, 300).last();
    EXPECT_EQ(ask.value(QStringLiteral("entrust_bs")), QStringLiteral("2"));
    EXPECT_EQ(ask.value(QStringLiteral("entrust_prop")), QStringLiteral("7"));
    EXPECT_TRUE(p->capitalLabel()->isHidden());

    p->volumeCtrlPressed(1); // whole hands of 10
    EXPECT_EQ(p->volumeField()->text(), QStringLiteral("90"));
    p->volumeField()->setText(QStringLiteral("96"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(p->messageInfo(), QStringLiteral("股东账户:A0002\r操作类别:债转股\r股票代码:110030\r股票名称:戈澜转债\r委托数量:96\n数量不合法，\n交易可能不成功\n"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    p->volumeField()->setText(QStringLiteral("95"));
    p->confirmButtonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1 && ui.alerts()[0]->title() == QStringLiteral("交易提示"); }));
    const auto sent = peer.requestsFor(103, 302).last();
    EXPECT_EQ(sent.value(QStringLiteral("entrust_prop")), QStringLiteral("7"));
    EXPECT_EQ(sent.value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
    EXPECT_EQ(sent.value(QStringLiteral("entrust_price")), QStringLiteral("1"));
    EXPECT_EQ(sent.value(QStringLiteral("entrust_amount")), QStringLiteral("95"));
    ASSERT_EQ(counter->orderBook().orders().size(), 1u);
    EXPECT_EQ(ui.alerts()[0]->message(),
              QStringLiteral("委托请求已提交，委托编号：%1").arg(counter->orderBook().orders()[0].entrustNo));
}

TEST_F(BusinessPagesTest, ALateAmountOfTheBondTypedFirstNeitherShowsNorFillsTheOrderOfTheNext)
{
    quoteAs(QStringLiteral("110030"), QStringLiteral("戈澜转债"));
    connectBoth();
    for (const auto& [code, amount] : {std::pair{"110030", 950}, std::pair{"600036", 200}})
        counter->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                          QString::fromLatin1(code), amount, amount, 100});
    login(stockForm());
    auto* p = open<AxBondStockTradePage>(QStringLiteral("bondStockTrade"), {{QStringLiteral("EntrustDirection"), QStringLiteral("4")}});
    ASSERT_TRUE(p);
    p->chooseAccount(1); // 沪A-A0002
    ASSERT_EQ(p->accountKey(), QStringLiteral("沪A-A0002"));

    // The bond's amount is held; the customer takes another security meanwhile.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 300, late);
    p->setBasicInfo(std::make_shared<AxStockBasicInfo>(QStringLiteral("戈澜转债"), QStringLiteral("110030"), 0x1101), true);
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 300).size() == 1; }));
    p->setBasicInfo(std::make_shared<AxStockBasicInfo>(QStringLiteral("泽顺银行"), QStringLiteral("600036"), 0x1101), true);
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() == 200; }));
    EXPECT_EQ(peer.requestsFor(103, 300).last().value(QStringLiteral("stock_code")), QStringLiteral("600036"));

    // The bond's amount comes: the form keeps the security's own.
    for (int t = 0; t < 4000; t += 200) {
        axtest::stepClock(vclock.clock, 200);
    }
    ui.settle();
    EXPECT_EQ(p->availableVolume(), 200);
    EXPECT_EQ(p->availableLabel()->text(), QStringLiteral("200"));
    p->volumeCtrlPressed(1);
    EXPECT_EQ(p->volumeField()->text(), QStringLiteral("200"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_TRUE(p->messageInfo().contains(QStringLiteral("股票代码:600036\r股票名称:泽顺银行\r委托数量:200"))) << p->messageInfo().toStdString();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(103, 302).isEmpty(); }));
    EXPECT_EQ(peer.requestsFor(103, 302).last().value(QStringLiteral("stock_code")), QStringLiteral("600036"));
    EXPECT_EQ(peer.requestsFor(103, 302).last().value(QStringLiteral("entrust_amount")), QStringLiteral("200"));
}

TEST_F(BusinessPagesTest, ARefusedConversionShowsTheCountersTextAndNoOrderNumber)
{
    quoteAs(QStringLiteral("110030"), QStringLiteral("戈澜转债"));
    connectBoth();
    login(stockForm());
    auto* p = open<AxBondStockTradePage>(QStringLiteral("bondStockTrade"), {{QStringLiteral("EntrustDirection"), QStringLiteral("5")}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->confirmButton()->titleForState(axp::ControlStateNormal), QStringLiteral("卖出"));
    // The put-back shows the available capital of every display.
    ASSERT_TRUE(waitFor([&] { return p->capitalLabel()->text() != QStringLiteral("--"); }));
    EXPECT_EQ(peer.requestsFor(103, 405).last().value(QStringLiteral("money_type")), QStringLiteral("0"));
    p->setBasicInfo(std::make_shared<AxStockBasicInfo>(QStringLiteral("戈澜转债"), QStringLiteral("110030"), 0x1101), true);
    p->volumeField()->setText(QStringLiteral("10"));
    // The counter refuses (no bonds held): its text, never "请求已提交" with a number.
    p->confirmButtonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1; }));
    EXPECT_EQ(ui.alerts()[0]->message(), QStringLiteral("可转数量不足"));
    EXPECT_TRUE(counter->orderBook().orders().empty());
}

TEST_F(BusinessPagesTest, TheReverseRepoPageAsksAndOrdersWithSideTwoAndPropertyFour)
{
    quoteAs(QStringLiteral("204001"), QStringLiteral("GC001"));
    connectBoth();
    login(stockForm());
    auto* p = open<AxTradeBondsCashPageEx>(QStringLiteral("tradeBondsCashPage"),
                                           {{QStringLiteral("EntrustDirection"), QStringLiteral("5")},
                                            {QStringLiteral("basicInfo"), basic(QStringLiteral("204001"), QStringLiteral("GC001"))}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->confirmButton()->titleForState(axp::ControlStateNormal), QStringLiteral("卖出"));
    // The form's own words: a repo code and its rate, the term under the repo's name.
    EXPECT_EQ(p->codeField()->placeholder(), QStringLiteral("回购代码"));
    EXPECT_EQ(p->priceField()->placeholder(), QStringLiteral("年化利率(%)"));
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() > 0; })); // at the filled price
    EXPECT_EQ(p->nameLabel()->text(), QStringLiteral("GC001\n期限1天"));
    ui.record(QStringLiteral("hstock-reverse-repo-form"));
    // A rate typed, then the account: the amount is asked again at that rate.
    p->priceField()->setText(QStringLiteral("2.150"));
    p->chooseAccount(QStringLiteral("沪A-A0001"));
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 301).last().value(QStringLiteral("entrust_price")) == QStringLiteral("2.150"); }));
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() > 0; }));
    const auto ask = peer.requestsFor(103, 301).last();
    EXPECT_EQ(ask.value(QStringLiteral("entrust_bs")), QStringLiteral("2"));
    EXPECT_EQ(ask.value(QStringLiteral("entrust_prop")), QStringLiteral("4"));
    EXPECT_EQ(ask.value(QStringLiteral("entrust_price")), QStringLiteral("2.150"));
    EXPECT_TRUE(p->availableLabel()->text().startsWith(QStringLiteral("可逆")));
    p->volumeField()->setText(QStringLiteral("100"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_TRUE(p->messageInfo().endsWith(QStringLiteral("\r买卖方向:委托卖出")));
    ui.record(QStringLiteral("h1-reverse-repo-confirm"));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1 && ui.alerts()[0]->title() == QStringLiteral("交易提示"); }));
    const auto sent = peer.requestsFor(103, 302).last();
    EXPECT_EQ(sent.value(QStringLiteral("entrust_bs")), QStringLiteral("2"));
    EXPECT_EQ(sent.value(QStringLiteral("entrust_prop")), QStringLiteral("4"));
    EXPECT_EQ(sent.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    ASSERT_EQ(counter->orderBook().orders().size(), 1u);
    EXPECT_EQ(counter->orderBook().orders()[0].code, QStringLiteral("204001"));
}

TEST_F(BusinessPagesTest, TheFinancingSideAsksTheBondAmountAndOrdersWithSideOne)
{
    connectBoth();
    login(stockForm());
    auto* p = open<AxTradeBondsCashPageEx>(QStringLiteral("tradeBondsCashPage"),
                                           {{QStringLiteral("EntrustDirection"), QStringLiteral("4")},
                                            {QStringLiteral("basicInfo"), basic(QStringLiteral("204001"), QStringLiteral("GC001"))}});
    ASSERT_TRUE(p);
    p->priceField()->setText(QStringLiteral("2.100"));
    p->chooseAccount(QStringLiteral("沪A-A0001"));
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() == 50000; }));
    EXPECT_EQ(p->availableLabel()->text(), QStringLiteral("可融50000"));
    EXPECT_FALSE(peer.requestsFor(103, 409).isEmpty());
    p->volumeField()->setText(QStringLiteral("10"));
    p->confirmButtonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(103, 302).isEmpty(); }));
    EXPECT_EQ(peer.requestsFor(103, 302).last().value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
}

TEST_F(BusinessPagesTest, DesignatedTradingSendsTheFixedRegistrationEachTime)
{
    connectBoth();
    login(stockForm());
    auto* p = open<AxSpecifiedTradePage>(QStringLiteral("specifiedTrade"));
    ASSERT_TRUE(p);
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(ui.tap(p->confirmButton()));
        ASSERT_EQ(ui.alerts().size(), 1);
        EXPECT_EQ(ui.alerts()[0]->message(), QStringLiteral("交易代码:799999\n交易名称:登记指定\n"));
        ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1; }));
        EXPECT_TRUE(ui.alerts()[0]->message().startsWith(QStringLiteral("委托请求已提交，委托编号：")));
        ui.alerts()[0]->dismissWithClickedButtonIndex(0, false);
        ui.settle();
    }
    const auto sent = peer.requestsFor(103, 302);
    ASSERT_EQ(sent.size(), 2);
    for (const char* column : {"stock_code=799999", "entrust_amount=1", "entrust_bs=1", "entrust_prop=6", "exchange_type=1"}) {
        const QStringList kv = QString::fromLatin1(column).split(QLatin1Char('='));
        EXPECT_EQ(sent.last().value(kv[0]), kv[1]) << column;
    }
    EXPECT_FALSE(sent.last().columns.contains(QStringLiteral("entrust_price")));
    // "取消" sends nothing.
    ASSERT_TRUE(ui.tap(p->confirmButton()));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("取消")));
    ui.settle();
    EXPECT_EQ(peer.requestsFor(103, 302).size(), 2);
}
