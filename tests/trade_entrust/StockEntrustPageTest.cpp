// The stock order page made by the component factory, against the peer: a typed code
// picks the security, its quotes fill the price and the pane, the buyable amount
// follows, a fraction fills whole hands, and the confirmed order is placed once.
#include "trade_session/TradeFixture.h"

#include <QFontMetricsF>
#include <QLineEdit>

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxFileCoder.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxURLUtil.h"
#include "peer/quote/QuoteFixture.h"
#include "peer/quote/QuoteServer.h"
#include "peer/trade/OrderBook.h"
#include "peer/selfstock/SelfStockServer.h"
#include "network/AxAutoPushManager.h"
#include "platform/ui/AlertView.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "support/PageDisplay.h"
#include "quote/chart/AxTrendTouchViews.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "uidriver/UiDriver.h"
#include "widgets/pickers/AxPickerView.h"

using namespace ax;
using namespace axtest;

namespace {

struct StockEntrustPageTest : TradeSessionTest {
    void SetUp() override
    {
        // The controller and its push manager start on this test's clock.
        C::resetForTesting();
        TradeSessionTest::SetUp();
        search = std::make_unique<axpeer::SelfStockServer>(peer);
        quotes = std::make_unique<axpeer::QuoteServer>(peer);
        AxQuotePushDecoders::install();
        window.makeKeyAndVisible();
        AxComponentFactory::sharedManager().resetForTesting();
        AxComponentFactory::registerComponentsWithXml(QStringLiteral("componentreg.xml.encode"));
    }
    void TearDown() override
    {
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
        page.reset();
        AxComponentFactory::sharedManager().resetForTesting();
        AxAutoPushManager::setPushDecoder({});
        quotes.reset();
        search.reset();
        // A test that read the requirements of its own leaves the package's to the next.
        AxRequirementsConfig::resetForTesting();
        TradeSessionTest::TearDown();
    }
    bool waitFor(const std::function<bool()>& done) { return pump([&] { ui.settle(); return done(); }); }
    // The package's requirements turned into the cultural application's, as a downloaded
    // configuration in place of the package's.
    void useCulturalApplication()
    {
        const QString name = QStringLiteral("requirementscfg.xml.encode");
        QByteArray xml = AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
        ASSERT_TRUE(xml.contains("<apptype type=\"stock\"/>"));
        xml.replace("<apptype type=\"stock\"/>", "<apptype type=\"cultural\"/>");
        xml.replace("<stock>", "<cultural>");
        xml.replace("</stock>", "</cultural>");
        const auto key = AxURLUtil::dataFromAxUrl(AxURLUtil::fileCoderKeyName());
        sandbox.putDocument(name, AxURLUtil::readsEncodedFilesPlain() || !key ? xml : AxFileCoder::encode(xml, *key));
        AxRequirementsConfig::resetForTesting();
        ASSERT_EQ(AxRequirementsConfig::sharedManager().getAppType(), AxRequirementsConfig::AppTypeCultural);
    }
    AxStockEntrustPage* open(const QVariantMap& params = {})
    {
        QObject* made = AxComponentFactory::sharedManager().createComponent(QStringLiteral("stockentrustpage"), params);
        auto* p = dynamic_cast<AxStockEntrustPage*>(made);
        page.reset(p);
        if (p) {
            window.addSubview(p);
            displayLikeTheRoot(p);
        }
        return p;
    }

    std::unique_ptr<axpeer::SelfStockServer> search;
    std::unique_ptr<axpeer::QuoteServer> quotes;
    axp::Window window;
    UiDriver ui{&window};
    std::unique_ptr<AxStockEntrustPage> page;
};

} // namespace

TEST_F(StockEntrustPageTest, TypedCodeFillsPriceAndAmountAndTheConfirmedBuyIsPlacedOnce)
{
    connectBoth();
    login(stockForm());
    AxStockEntrustPage* p = open();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("委托买入"));

    // Six digits with one match: the match is taken without a tap.
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() != nullptr; }));
    EXPECT_TRUE(p->searchView()->isHidden());
    ui.record(QStringLiteral("h1-order-page-search"));
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() > 0 && p->positionView()->model().count() > 0; }));

    // The field quote asks previous close, latest, open, hand, best bid and ask and the
    // limits, in this order, and nothing else.
    const QList<axpeer::Request> asks = peer.requestsFor(kAxQuoteSubSystemNo, AxQuoteReqType::Field);
    ASSERT_FALSE(asks.isEmpty());
    std::vector<int> ids;
    axpeer::QuoteFixture::codesOfAsk(asks.last().body.value_or(QByteArray()), &ids);
    EXPECT_EQ(ids, (std::vector<int>{2, 49, 46, 72, 52, 62, 4, 5}));
    EXPECT_EQ(asks.last().senderId, 1000);

    const auto* sec = quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    ASSERT_TRUE(p->basicInfo());
    // The price is the best ask; 80000 buys whole hands of it.
    EXPECT_EQ(p->priceField()->text(), p->infoPane()->rows()[4]->price());
    const double ask = p->priceField()->text().toDouble();
    EXPECT_EQ(p->availableVolume(), std::floor(80000 / ask / 100) * 100);
    EXPECT_EQ(p->availableLabel()->text(), QStringLiteral("可买") + QString::number(p->availableVolume()));
    EXPECT_EQ(p->accountLabel()->text(), QStringLiteral("沪A-") + S::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString()));
    EXPECT_EQ(p->statusView()->priceLabel()->text(), p->basicInfo()->stringOfPrice(sec->price));

    p->volumeCtrlPressed(3);
    const double third = std::floor(p->availableVolume() / 3 / 100) * 100;
    EXPECT_EQ(p->volumeField()->text(), QString::number(third));
    ui.record(QStringLiteral("h1-order-page-buy"));

    ASSERT_TRUE(ui.tap(p->confirmButton()));
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->title(), QStringLiteral("交易确认"));
    // The confirmation as the counter's customers know it: account, side, code, name,
    // price and quantity, one per line.
    const QString account = S::sharedManager().usermodels()->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString());
    EXPECT_EQ(p->messageInfo().toStdString(), QStringLiteral("股东账户:%1\r操作类别:买入\r股票代码:600000\r股票名称:鹏丰银行\r委托价格:%2\r委托数量:%3\n")
                                    .arg(account, p->priceField()->text(), p->volumeField()->text()).toStdString());
    EXPECT_EQ(ui.alertButtons(), (QStringList{QStringLiteral("确定"), QStringLiteral("取消")}));
    ui.record(QStringLiteral("h1-order-page-confirm"));
    const int before = int(peer.requestsFor(103, 302).size());
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1 && ui.alerts()[0]->title() == QStringLiteral("交易提示"); }));
    ASSERT_EQ(counter->orderBook().orders().size(), 1u);
    EXPECT_EQ(int(peer.requestsFor(103, 302).size()), before + 1);
    EXPECT_EQ(ui.alerts()[0]->message(), QStringLiteral("委托请求已提交，委托编号：%1")
                                             .arg(counter->orderBook().orders()[0].entrustNo));
    ui.record(QStringLiteral("h1-order-page-notice"));
    EXPECT_TRUE(p->volumeField()->text().isEmpty());
}

TEST_F(StockEntrustPageTest, ARefusedOrderShowsTheCountersTextAndKeepsTheSecurity)
{
    connectBoth();
    login(stockForm());
    AxStockEntrustPage* p = open({{QStringLiteral("EntrustDirection"), QStringLiteral("1")}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("委托卖出"));
    p->setCodeAndExchangeType(QStringLiteral("600000"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() > 0; }));
    p->volumeField()->setText(QStringLiteral("100"));
    counter->failNext(103, 302, -51, QStringLiteral("超出涨跌停限制"));
    p->confirmButtonPressed();
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1; }));
    EXPECT_EQ(ui.alerts()[0]->message(), QStringLiteral("超出涨跌停限制"));
    // Nothing was ordered: the form stays as the customer left it, the quantity too, as
    // the credit forms keep theirs.
    EXPECT_EQ(p->codeField()->text(), QStringLiteral("600000"));
    EXPECT_FALSE(p->priceField()->text().isEmpty());
    EXPECT_EQ(p->volumeField()->text(), QStringLiteral("100"));
    EXPECT_TRUE(counter->orderBook().orders().empty());
}

// The cultural application's order page: its rows labelled before them and no account row;
// the security chosen leaves the account as it was, and its amount is asked on the account's
// exchange.
TEST_F(StockEntrustPageTest, TheCulturalPageIsLabelledWithoutAnAccountRowAndKeepsItsAccount)
{
    connectBoth();
    login(stockForm());
    useCulturalApplication();
    AxStockEntrustPage* p = open();
    ASSERT_TRUE(p);
    const double L = p->width() - (p->width() * 130 / 320 + 10);
    EXPECT_TRUE(p->accountLabel()->isHidden());
    EXPECT_TRUE(p->accountButton()->isHidden());
    QStringList hints;
    for (axp::Label* h : p->hintLabels()) {
        hints << h->text();
        EXPECT_FALSE(h->isHidden());
    }
    EXPECT_EQ(hints, (QStringList{"代码", "名称", "价格", "可买", "数量"}));
    for (int i = 0; i < p->hintLabels().size(); ++i)
        EXPECT_EQ(p->hintLabels()[i]->frame().y(), (QList<qreal>{10, 47, 87, 127, 167})[i]) << i;
    EXPECT_EQ(p->codeField()->frame(), axp::Rect(10, 10, L, 26));
    EXPECT_EQ(p->nameLabel()->superview(), p);
    EXPECT_EQ(p->nameLabel()->frame().y(), 48);
    EXPECT_EQ(p->nameLabel()->textAlignment(), axp::TextAlignment::Left);
    EXPECT_EQ(p->priceField()->frame(), axp::Rect(41, 88, L - 62, 26));
    axp::View* minus = p->priceField()->viewWithTag(1002);
    axp::View* plus = p->priceField()->viewWithTag(1003);
    ASSERT_TRUE(minus && plus);
    EXPECT_EQ(minus->frame().size(), axp::Size(20, 20));
    EXPECT_EQ(plus->frame().size(), axp::Size(20, 20));
    EXPECT_EQ(minus->frame().x(), 0);
    EXPECT_EQ(plus->frame().right(), L - 62);
    EXPECT_EQ(p->availableLabel()->frame().y(), 128);
    EXPECT_EQ(p->volumeField()->frame(), axp::Rect(10, 168, L, 26));
    for (axp::Button* b : p->fractionButtons())
        EXPECT_EQ(b->frame().y(), 205);
    EXPECT_EQ(p->confirmButton()->frame(), axp::Rect(10, 240, L, 30));

    // The session's accounts known: the page takes one and keeps it.
    ASSERT_TRUE(waitFor([&] { return !p->accountKey().isEmpty(); }));
    const QString account = p->accountKey();
    EXPECT_TRUE(account.startsWith(QStringLiteral("沪A-"))) << account.toStdString();
    // A Shenzhen security: the ordinary page would change to the Shenzhen account.
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("000001")));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() != nullptr; }));
    EXPECT_EQ(p->accountKey(), account);
    EXPECT_EQ(p->nameLabel()->text(), QStringLiteral("沛安银行"));
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(103, 301).isEmpty(); }));
    const axpeer::Request buyable = peer.requestsFor(103, 301).last();
    EXPECT_EQ(buyable.value(QStringLiteral("stock_code")), QStringLiteral("000001"));
    EXPECT_EQ(buyable.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_EQ(buyable.value(QStringLiteral("stock_account")), account.section(QLatin1Char('-'), 1));
    // The amount stands after its hint without the hint's words.
    ASSERT_TRUE(waitFor([&] { return p->availableLabel()->text() != QStringLiteral("--"); }));
    EXPECT_FALSE(p->availableLabel()->text().contains(QStringLiteral("可买")));
    ui.record(QStringLiteral("h109-cultural-order-page"));
    p->setType(1);
    EXPECT_EQ(p->hintLabels()[3]->text(), QStringLiteral("可卖"));
}

// The cultural order page's code search finds the exchange's own products: the drop-down
// lists them as the code is typed, and the whole code takes the product with its name.
TEST_F(StockEntrustPageTest, TheCulturalPageFindsTheExchangesProducts)
{
    connectBoth();
    login(stockForm());
    useCulturalApplication();
    AxStockEntrustPage* p = open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return !p->accountKey().isEmpty(); }));
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("8001")));
    ASSERT_TRUE(waitFor([&] { return !p->searchView()->searchResults().isEmpty(); }));
    EXPECT_EQ(p->searchView()->searchResults().first().code, QStringLiteral("800101"));
    EXPECT_FALSE(p->searchView()->isHidden());
    ui.record(QStringLiteral("cultural-order-drop-down"));
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("01")));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() != nullptr; })) << p->codeField()->text().toStdString();
    EXPECT_EQ(p->nameLabel()->text(), QStringLiteral("青瓷壹号"));
    EXPECT_EQ(p->basicInfo()->code(), QStringLiteral("800101"));
}

TEST_F(StockEntrustPageTest, ACallersPriceAndVolumeStayWhenTheQuotesArrive)
{
    connectBoth();
    login(stockForm());
    auto basic = std::make_shared<AxStockBasicInfo>(QStringLiteral("鹏丰银行"), QStringLiteral("600000"), 0x1101);
    AxStockEntrustPage* p = open({{QStringLiteral("basicInfo"), QVariant::fromValue(basic)},
                                  {QStringLiteral("exchange_type"), QStringLiteral("1")},
                                  {QStringLiteral("EntrustPrice"), QStringLiteral("1050")},
                                  {QStringLiteral("EntrustVolume"), QStringLiteral("200")}});
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() > 0 && !p->infoPane()->rows()[4]->price().isEmpty(); }));
    EXPECT_EQ(p->priceField()->text(), basic->stringOfPrice(1050));
    EXPECT_EQ(p->volumeField()->text(), QStringLiteral("200"));
    // The buyable amount is worked out at the caller's price.
    EXPECT_EQ(p->availableVolume(), std::floor(80000 / p->priceField()->text().toDouble() / 100) * 100);
}

TEST_F(StockEntrustPageTest, AShenzhenMarketBuySendsAShenzhenKindAndPriceOne)
{
    connectBoth();
    login(stockForm());
    AxStockEntrustPage* p = open({{QStringLiteral("EntrustDirection"), QStringLiteral("2")}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title(), QStringLiteral("市价买入"));
    EXPECT_TRUE(p->marketKinds().isEmpty()); // no security, no kinds
    // No price is typed here: the field names what it holds, as the confirmation does.
    EXPECT_EQ(p->priceField()->placeholder(), QStringLiteral("委托类型"));
    p->setCodeAndExchangeType(QStringLiteral("000001"), QStringLiteral("2"));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0; }));
    ASSERT_EQ(p->marketKinds().size(), 5);
    EXPECT_EQ(p->priceField()->text(), QStringLiteral("1.对手方最优价格"));
    EXPECT_EQ(p->entrustProp(), QStringLiteral("Q"));
    EXPECT_EQ(peer.requestsFor(103, 301).last().value(QStringLiteral("entrust_price")), QStringLiteral("1"));
    // Touching the price field opens the kind picker; Done takes the picked row.
    ASSERT_TRUE(ui.tap(p->priceField()->viewWithTag(1005)));
    ui.settle();
    auto* picker = ui.findByType<AxPickerView>();
    ASSERT_TRUE(picker && p->marketKindSheet());
    EXPECT_EQ(picker->dataSourceOne().value_or(QStringList()).size(), 5);
    picker->selectRow(2, 0, false);
    picker->setCurrentrow(2);
    ui.record(QStringLiteral("h1-order-page-market-kinds"));
    p->marketKindSheet()->doOK();
    ui.advance(400);
    EXPECT_EQ(p->priceField()->text(), QStringLiteral("3.即时成交剩余撤销"));
    p->volumeField()->setText(QStringLiteral("100"));
    ui.record(QStringLiteral("h1-order-page-market-buy"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_TRUE(p->messageInfo().contains(QStringLiteral("\r委托类型:3.即时成交剩余撤销\r")));
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1 && ui.alerts()[0]->title() == QStringLiteral("交易提示"); }));
    const auto sent = peer.requestsFor(103, 302).last();
    EXPECT_EQ(sent.value(QStringLiteral("entrust_prop")), QStringLiteral("T"));
    EXPECT_EQ(sent.value(QStringLiteral("entrust_price")), QStringLiteral("1"));
    EXPECT_EQ(sent.value(QStringLiteral("exchange_type")), QStringLiteral("2"));
    ASSERT_EQ(counter->orderBook().orders().size(), 1u);
    // After the notice the page has no security, and no kinds.
    EXPECT_FALSE(p->basicInfo());
    EXPECT_TRUE(p->marketKinds().isEmpty());

    // A Shanghai security loads the Shanghai kinds.
    p->setCodeAndExchangeType(QStringLiteral("600000"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->basicInfo()->code() == QStringLiteral("600000"); }));
    ASSERT_EQ(p->marketKinds().size(), 2);
    EXPECT_EQ(p->entrustProp(), QStringLiteral("R"));
    // The long Shanghai title is shown whole, clear of the sign of a choice.
    ui.settle();
    const QLineEdit* line = p->priceField()->lineEdit();
    EXPECT_LE(QFontMetricsF(line->font()).horizontalAdvance(p->priceField()->text()), line->width())
        << p->priceField()->text().toStdString();
    if (const axp::View* sign = p->priceField()->viewWithTag(1004))
        EXPECT_LE(line->geometry().right(), sign->frame().x());
    ui.record(QStringLiteral("h1-order-page-market-buy-shanghai"));
    // The limit order page keeps its price words.
    AxStockEntrustPage* limit = open({{QStringLiteral("EntrustDirection"), QStringLiteral("0")}});
    ASSERT_TRUE(limit);
    EXPECT_EQ(limit->priceField()->placeholder(), QStringLiteral("输入价格"));
}

TEST_F(StockEntrustPageTest, TheAccountFollowsASecurityHandedInBeforeTheAccountsArrive)
{
    connectBoth();
    // The single-stock screen's "买入" right after the login: the page opens on the
    // security while the stockholder accounts may still be on their way.
    ASSERT_TRUE(service.submit(stockForm()));
    ASSERT_TRUE(pump([&] { return !delegate.succeeded.isEmpty(); }));
    auto basic = std::make_shared<AxStockBasicInfo>(QStringLiteral("沛安银行"), QStringLiteral("000001"), 0x1201);
    AxStockEntrustPage* p = open({{QStringLiteral("basicInfo"), QVariant::fromValue(basic)},
                                  {QStringLiteral("direction"), QStringLiteral("buy")}});
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return S::sharedManager().usermodels()->allStockAccountReq && p->availableVolume() > 0; }));
    // The Shenzhen security takes the Shenzhen account, shown and sent.
    EXPECT_EQ(p->accountLabel()->text(), QStringLiteral("深A-0100001"));
    EXPECT_EQ(peer.requestsFor(103, 301).last().value(QStringLiteral("stock_account")), QStringLiteral("0100001"));
    EXPECT_EQ(peer.requestsFor(103, 301).last().value(QStringLiteral("exchange_type")), QStringLiteral("2"));
    // The account picker lists every account; choosing the other Shanghai one is kept for
    // Shanghai securities.
    ASSERT_TRUE(ui.tap(p->accountButton()));
    ui.settle();
    auto* picker = ui.findByType<AxPickerView>();
    ASSERT_TRUE(picker && p->pickerSheet());
    const QStringList rows = picker->dataSourceOne().value_or(QStringList());
    ASSERT_TRUE(rows.contains(QStringLiteral("沪A-A0002")));
    picker->setCurrentrow(int(rows.indexOf(QStringLiteral("沪A-A0002"))));
    p->pickerSheet()->doOK();
    ui.advance(400);
    EXPECT_EQ(p->accountKey(), QStringLiteral("沪A-A0002"));
    EXPECT_FALSE(p->basicInfo()); // a Shanghai account clears the Shenzhen security
    p->setCodeAndExchangeType(QStringLiteral("600000"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0; }));
    EXPECT_EQ(p->accountLabel()->text(), QStringLiteral("沪A-A0002"));
}

TEST_F(StockEntrustPageTest, ASellOverTwoSeatsIsSplitAndOneNoticeNamesBothOrders)
{
    rt("trade_more_seat", QStringLiteral("true"));
    connectBoth();
    // 600036 lies on two seats of the account A0001, neither its own seat S01.
    counter->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S05"),
                                      QStringLiteral("600036"), 1000, 1000, 30.0});
    counter->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S06"),
                                      QStringLiteral("600036"), 800, 800, 30.0});
    login(stockForm());
    AxStockEntrustPage* p = open({{QStringLiteral("EntrustDirection"), QStringLiteral("1")}});
    ASSERT_TRUE(p);
    p->chooseAccount(QStringLiteral("沪A-A0001"));
    p->setCodeAndExchangeType(QStringLiteral("600036"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() == 1800; }));
    EXPECT_EQ(peer.requestsFor(103, 403).last().value(QStringLiteral("stock_account")), QStringLiteral("A0001"));
    EXPECT_EQ(p->availableLabel()->text(), QStringLiteral("可卖1800"));

    // More than the seats hold is refused before any dialog.
    p->priceField()->setText(QStringLiteral("35.00"));
    p->volumeField()->setText(QStringLiteral("1900"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_EQ(ui.alerts()[0]->message(), QStringLiteral("可卖数量不足，请确认并重新输入！"));
    ui.alerts()[0]->dismissWithClickedButtonIndex(0, false);

    p->priceField()->setText(QStringLiteral("35.00"));
    p->volumeField()->setText(QStringLiteral("1500"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    EXPECT_TRUE(p->messageInfo().endsWith(QStringLiteral("您的证券托管在我司多个不同的交易单元，系统将拆分为多笔委托进行交易。")));
    const int before = int(peer.requestsFor(103, 302).size());
    ASSERT_TRUE(ui.pressAlertButton(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return ui.alerts().size() == 1 && ui.alerts()[0]->title() == QStringLiteral("交易提示"); }));
    const auto sent = peer.requestsFor(103, 302);
    ASSERT_EQ(int(sent.size()), before + 2);
    EXPECT_EQ(sent[before].value(QStringLiteral("seat_no")), QStringLiteral("S05"));
    EXPECT_EQ(sent[before].value(QStringLiteral("entrust_amount")), QStringLiteral("1000.00"));
    EXPECT_EQ(sent[before + 1].value(QStringLiteral("seat_no")), QStringLiteral("S06"));
    EXPECT_EQ(sent[before + 1].value(QStringLiteral("entrust_amount")), QStringLiteral("500.00"));
    const auto& orders = counter->orderBook().orders();
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(ui.alerts()[0]->message(),
              QStringLiteral("委托请求已提交，委托编号：%1 %2").arg(orders[0].entrustNo).arg(orders[1].entrustNo));
}

TEST_F(StockEntrustPageTest, AMarginPageAsksTheMarginCounterButTheSeatsOfTheStockCounter)
{
    rt("trade_more_seat", QStringLiteral("true"));
    connectBoth();
    login(stockForm());
    page.reset(static_cast<AxStockEntrustPage*>(AxStockEntrustPage::createPageForMargin(
        QVariantMap{{QStringLiteral("EntrustDirection"), QStringLiteral("1")}})));
    AxStockEntrustPage* p = page.get();
    window.addSubview(p);
    displayLikeTheRoot(p);
    EXPECT_TRUE(p->isForMargin());
    EXPECT_EQ(p->positionView()->subSystemID(), 112);
    p->setCodeAndExchangeType(QStringLiteral("600000"), QStringLiteral("1"));
    // The seats come from the stock counter; one listed seat hands over to 300, which the
    // margin counter answers.
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(103, 403).isEmpty() && !peer.requestsFor(112, 300).isEmpty(); }));
    EXPECT_TRUE(peer.requestsFor(103, 300).isEmpty());
    p->setType(0);
    ASSERT_TRUE(waitFor([&] { return !peer.requestsFor(112, 301).isEmpty(); }));
    EXPECT_TRUE(peer.requestsFor(103, 301).isEmpty());
}

TEST_F(StockEntrustPageTest, ThePositionsListPriceFollowsTheQuotePush)
{
    connectBoth();
    login(stockForm());
    AxStockEntrustPage* p = open({{QStringLiteral("EntrustDirection"), QStringLiteral("1")}});
    ASSERT_TRUE(p);
    p->setCodeAndExchangeType(QStringLiteral("600000"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->positionView()->model().count() > 0 && p->availableVolume() > 0; }));
    const AxPositionQueryModel& model = p->positionView()->model();
    const int priceColumn = int(model.columnNames().indexOf(QStringLiteral("last_price")));
    ASSERT_GE(priceColumn, 0);
    auto shownPrice = [&] {
        for (int i = 0; i < model.count(); ++i)
            if (model.rowDataOfRow(i)->codeValue == QStringLiteral("600000"))
                return model.rowDataOfRow(i)->valueOfColumn(priceColumn);
        return QString();
    };
    // The push manager subscribes at its next tick; each step trades and pushes.
    ASSERT_TRUE(waitFor([&] {
        ui.advance(500);
        return !quotes->realtimeCodes().empty() && p->form().trend()->pointNum() > 0;
    }));
    // The pushes belong to the trend's newest minute.
    quotes->fixture().setMinute(int(p->form().trend()->pointNum()) - 1);
    const auto* sec = quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
    // At least five steps, and on until the price is off the previous close the counter
    // valued the rows at.
    for (int i = 0; i < 20 && (i < 5 || sec->price == sec->prevClose); ++i) {
        quotes->step();
        ASSERT_TRUE(waitFor([&] {
            ui.advance(100);
            return shownPrice() == p->basicInfo()->stringOfPrice(sec->price);
        })) << shownPrice().toStdString() << " " << p->basicInfo()->stringOfPrice(sec->price).toStdString();
    }
    EXPECT_EQ(p->statusView()->priceLabel()->text(), p->basicInfo()->stringOfPrice(sec->price));
    // The row's market value and floating profit follow its price, not the counter's last
    // answer: value = amount x price, profit = value - cost.
    const int valueColumn = int(model.columnNames().indexOf(QStringLiteral("market_value")));
    const int amountColumn = int(model.columnNames().indexOf(QStringLiteral("current_amount")));
    ASSERT_GE(valueColumn, 0);
    ASSERT_GE(amountColumn, 0);
    for (int i = 0; i < model.count(); ++i)
        if (const AxPositionRowData* r = model.rowDataOfRow(i); r->codeValue == QStringLiteral("600000"))
            EXPECT_NEAR(r->valueOfColumn(valueColumn).toDouble(),
                        r->valueOfColumn(amountColumn).toDouble() * shownPrice().toDouble(), 0.01);

    // The trend page of the pager: the header over the security's intraday curve, whose
    // newest minute is the pushed price.
    AxEntrustForm& form = p->form();
    EXPECT_EQ(form.page(), 1);
    ASSERT_GT(form.trend()->pointNum(), 0);
    EXPECT_EQ(form.trend()->point(form.trend()->pointNum() - 1).M_lNewPrice, sec->price);
    EXPECT_GT(form.trendView()->frame().height(), 40);
    // The pager ends where the page the host gave ends.
    EXPECT_EQ(form.pager()->frame().y() + form.pager()->frame().height(), p->frame().height());
    ui.record(QStringLiteral("hstock-order-trend"));
    // A reset turns back to the positions and blanks the curve.
    p->reset(true);
    EXPECT_EQ(form.page(), 0);
    EXPECT_LE(form.trend()->pointNum(), 0);
}

TEST_F(StockEntrustPageTest, ATypedPriceAsksTheBuyableAmountAgainWhenEditingEnds)
{
    connectBoth();
    login(stockForm());
    AxStockEntrustPage* p = open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0; }));
    const int asked = int(peer.requestsFor(103, 301).size());
    // 80000 buys 16000 at 5.00, whatever the best ask bought.
    ASSERT_TRUE(ui.retypeText(p->priceField(), QStringLiteral("5.00")));
    p->priceField()->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(103, 301).size()) > asked && p->availableVolume() == 16000; }));
    EXPECT_EQ(peer.requestsFor(103, 301).last().value(QStringLiteral("entrust_price")), QStringLiteral("5.00"));
    p->volumeCtrlPressed(1);
    EXPECT_EQ(p->volumeField()->text(), QStringLiteral("16000"));
    // Ending the edit without a change asks nothing more.
    const int now = int(peer.requestsFor(103, 301).size());
    p->priceField()->becomeFirstResponder();
    p->priceField()->resignFirstResponder();
    ui.advance(400);
    EXPECT_EQ(int(peer.requestsFor(103, 301).size()), now);
}

TEST_F(StockEntrustPageTest, FractionsOfTheSellableAmountGoInWholeHandsAndOnlyAllOutTakesTheOddLot)
{
    connectBoth();
    counter->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S01"),
                                      QStringLiteral("600036"), 350, 350, 30.0});
    login(stockForm());
    AxStockEntrustPage* p = open({{QStringLiteral("EntrustDirection"), QStringLiteral("1")}});
    ASSERT_TRUE(p);
    p->chooseAccount(QStringLiteral("沪A-A0001"));
    p->setCodeAndExchangeType(QStringLiteral("600036"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() == 350; }));
    const struct {
        int fraction;
        const char* volume;
    } cases[] = {{1, "350"}, {2, "100"}, {3, "100"}, {4, ""}}; // a quarter is under a lot: no amount, not a red "0"
    for (const auto& c : cases) {
        p->volumeCtrlPressed(c.fraction);
        EXPECT_EQ(p->volumeField()->text(), QString::fromLatin1(c.volume)) << "1/" << c.fraction;
        // The button stays lit only for an amount it gave.
        for (axp::Button* b : p->fractionButtons())
            EXPECT_EQ(b->isSelected(), b->tag() == c.fraction && *c.volume) << "1/" << c.fraction;
    }
}

TEST_F(StockEntrustPageTest, APriceBeyondTheLimitsAndAQuantityOffTheHandTurnRed)
{
    connectBoth();
    login(stockForm());
    AxStockEntrustPage* p = open();
    ASSERT_TRUE(p);
    ASSERT_TRUE(ui.typeText(p->codeField(), QStringLiteral("600000")));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0; }));
    const QColor red(QStringLiteral("#f24957"));
    EXPECT_NE(p->priceField()->textColor(), red);
    ASSERT_TRUE(ui.retypeText(p->priceField(), QStringLiteral("99.00"))); // far above the limit-up price
    EXPECT_EQ(p->priceField()->textColor(), red);
    ASSERT_TRUE(ui.retypeText(p->priceField(), p->infoPane()->rows()[4]->price()));
    EXPECT_NE(p->priceField()->textColor(), red);
    ASSERT_TRUE(ui.typeText(p->volumeField(), QStringLiteral("150")));
    EXPECT_EQ(p->volumeField()->textColor(), red);
    p->volumeField()->setText(QString());
    ASSERT_TRUE(ui.typeText(p->volumeField(), QStringLiteral("200")));
    // Leaving the price field asked the amount again; its answer colours the quantity.
    ASSERT_TRUE(waitFor([&] { return p->availableVolume() > 0; }));
    EXPECT_NE(p->volumeField()->textColor(), red);
}

TEST_F(StockEntrustPageTest, ASecurityOfAMarketWithoutAnAccountTakesNoOtherMarketsAccount)
{
    // A customer with a Shanghai account only.
    axpeer::TradeCounter::Account a;
    a.fundAccount = QStringLiteral("1009");
    a.clientId = QStringLiteral("C1009");
    a.clientName = QStringLiteral("沪市客户");
    a.tradePassword = QStringLiteral("111111");
    counter->addAccount(a);
    counter->addStockholder({QStringLiteral("1009"), QStringLiteral("1"), QStringLiteral("A0009"), QStringLiteral("S01"),
                             QStringLiteral("上海A"), QStringLiteral("1")});
    connectBoth();
    login(stockForm(QStringLiteral("1009")));
    auto basic = std::make_shared<AxStockBasicInfo>(QStringLiteral("沛安银行"), QStringLiteral("000001"), 0x1201);
    AxStockEntrustPage* p = open({{QStringLiteral("basicInfo"), QVariant::fromValue(basic)}});
    ASSERT_TRUE(p);
    ASSERT_TRUE(waitFor([&] { return S::sharedManager().usermodels()->allStockAccountReq && p->basicInfo(); }));
    ui.advance(400);
    EXPECT_TRUE(p->accountKey().isEmpty()) << p->accountKey().toStdString();
    p->volumeField()->setText(QStringLiteral("100"));
    if (p->priceField()->text().isEmpty())
        p->priceField()->setText(QStringLiteral("10.00"));
    const int before = int(peer.requestsFor(103, 302).size());
    p->confirmButtonPressed();
    ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
    EXPECT_EQ(ui.alerts().last()->message(), QStringLiteral("市场类型或股东账号取不到，交易可能不会成功"));
    EXPECT_EQ(int(peer.requestsFor(103, 302).size()), before);
}

TEST_F(StockEntrustPageTest, ANewSecurityWhoseBuyableAmountFailsCarriesNoNoteOfThePreviousOne)
{
    connectBoth();
    axpeer::OrderBook::Security* earlier = counter->orderBook().security(QStringLiteral("600036"));
    ASSERT_TRUE(earlier);
    earlier->alertInfo = QStringLiteral("600036的风险提示");
    earlier->warningInfo = QStringLiteral("600036处于风险警示板");
    earlier->plate = QStringLiteral("Z");
    login(stockForm());
    AxStockEntrustPage* p = open();
    ASSERT_TRUE(p);
    p->setCodeAndExchangeType(QStringLiteral("600036"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->availableVolume() > 0; }));

    // The next security's buyable amount is refused every time it is asked.
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.count = 0;
    refuse.errorInfo = QStringLiteral("查询可买失败");
    peer.setFunctionFault(103, 301, refuse);
    const int asked = int(peer.requestsFor(103, 301).size());
    p->setCodeAndExchangeType(QStringLiteral("600000"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] {
        return p->basicInfo() && p->basicInfo()->code() == QStringLiteral("600000") &&
               int(peer.requestsFor(103, 301).size()) > asked && !ui.alerts().isEmpty();
    }));
    ui.advance(500);
    for (axp::AlertView* a : ui.alerts())
        a->dismissWithClickedButtonIndex(-1, false);
    EXPECT_EQ(p->availableLabel()->text(), QStringLiteral("--"));

    p->volumeField()->setText(QStringLiteral("100"));
    p->confirmButtonPressed();
    ASSERT_EQ(ui.alerts().size(), 1);
    // Neither the earlier security's warning nor its delisting board stands in the way.
    EXPECT_EQ(ui.alerts()[0]->title(), QStringLiteral("交易确认"));
    EXPECT_FALSE(ui.alerts()[0]->message().contains(QStringLiteral("600036")));
    EXPECT_TRUE(p->messageInfo().contains(QStringLiteral("600000")));
}

// The limit-up and limit-down rows in the decimals of the security's market and kind: the
// B shares of both exchanges, the funds and the bonds three, an A share its own two. Each
// security as a customer picks it, by typing its code; the limits are the quote server's
// (ten per cent around the previous close).
TEST_F(StockEntrustPageTest, TheLimitRowsShowTheDecimalsOfTheMarketAndKind)
{
    struct Case {
        const char* code;
        std::uint16_t type;
        const char* name;
        double previous;
        const char* up;
        const char* down;
    } cases[] = {
        {"600000", 0x1101, "鹏丰银行", 10.00, "11.00", "9.00"},  // Shanghai A share
        {"900901", 0x1102, "泰岭B股", 0.295, "0.324", "0.265"},  // Shanghai B share
        {"200002", 0x1202, "望坤B", 5.230, "5.753", "4.707"},    // Shenzhen B share
        {"510180", 0x1104, "180ETF", 2.500, "2.750", "2.250"},   // Shanghai fund
        {"159901", 0x1204, "深100ETF", 1.234, "1.357", "1.110"}, // Shenzhen fund
        {"110030", 0x1103, "戈澜转债", 105.0, "115.500", "94.500"}, // Shanghai bond
        {"128013", 0x1203, "洪涛转债", 98.765, "108.641", "88.888"}, // Shenzhen bond
    };
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        if (!quotes->fixture().find(AxCodeInfo(code, std::int16_t(c.type)))) {
            axpeer::QuoteFixture::Security s = *quotes->fixture().find(AxCodeInfo(QStringLiteral("600000"), 0x1101));
            s.code = AxCodeInfo(code, std::int16_t(c.type));
            s.name = QString::fromUtf8(c.name);
            s.prevClose = s.open = s.price = s.high = s.low = std::llround(c.previous * s.unit);
            s.tick = 1;
            quotes->fixture().addSecurity(s);
        }
        bool named = false;
        for (const auto& m : search->master())
            named = named || m.code == code;
        if (!named)
            search->addSecurity({code, c.type, QString::fromUtf8(c.name), code});
    }
    connectBoth();
    login(stockForm());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AxStockEntrustPage* p = open();
        ASSERT_TRUE(p);
        ASSERT_TRUE(ui.typeText(p->codeField(), QString::fromLatin1(c.code)));
        ASSERT_TRUE(waitFor([&] { return p->basicInfo() && p->form().downLimitRow()->price() != QStringLiteral("--"); }));
        EXPECT_EQ(p->basicInfo()->type(), c.type);
        EXPECT_EQ(p->form().upLimitRow()->price().toStdString(), c.up);
        EXPECT_EQ(p->form().downLimitRow()->price().toStdString(), c.down);
        if (c.type == 0x1202)
            ui.record(QStringLiteral("h120-limits-shenzhen-b"));
        for (axp::AlertView* a : ui.alerts())
            a->dismissWithClickedButtonIndex(-1, false);
    }
}
