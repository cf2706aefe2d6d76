// The share-transfer, agreement-price, investor and auction roads through the client's own
// wiring against the peer: from the trade home's "协商议价", "做市委托", "股转系统" and
// "电子报价交易" entries, and from the auction market's rows of the share-transfer list.
#include "trade_negotiated/NegotiatedRoad.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "MainFrame/shell/AxViewController.h"
#include "network/AxAutoPushManager.h"
#include "network/AxNetworkController.h"
#include "platform/ExchangeTime.h"
#include "quote/protocol/AxQuotePushDecoders.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "quote/protocol/frame/AxQuoteTypes.h"
#include "trade/home/AxTradeMenuPage.h"
#include "trade/negotiated/AxBiddingBuyPage.h"
#include "trade/negotiated/AxBiddingQuotationPage.h"
#include "trade/negotiated/AxClickTransactionPages.h"
#include "trade/negotiated/AxNTMarketCommitTradePage.h"
#include "trade/negotiated/AxNTMarketEntrustPage.h"
#include "widgets/pickers/AxPickerView.h"
#include "trade/negotiated/AxPairedQueryList.h"
#include "trade/negotiated/AxShareTransferMarketPage.h"
#include "trade/negotiated/AxSupplementaryPage.h"
#include "trade/query/AxStockSearchPage.h"
#include "support/SystemLifecycle.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "trade/session/AxMoneyLifecycle.h"

#include "platform/NumberText.h"

#include <QFontMetricsF>
#include <QLineEdit>

namespace {

using ax::AxNegotiatedOrderPage;
using axtest::NegotiatedRoad;

class NegotiatedMarkets : public NegotiatedRoad {
public:
    bool typeCode(axp::TextField* field, const QString& code)
    {
        field->setText(QString());
        return driver->typeText(field, code);
    }
    bool tapRow(const char* caption)
    {
        const QString text = QString::fromUtf8(caption);
        for (int i = 0; i < 6 && !reachable(text, false); ++i)
            driver->drag(axp::Point(160, 420), axp::Point(160, 320));
        return waitFor([&] { return reachable(text, false) != nullptr; }) && driver->tap(reachable(text, false));
    }
    QList<axpeer::Request> quoteRequests(int function) const { return peer.requestsFor(ax::kAxQuoteSubSystemNo, function); }
    // The quote tab's share-transfer market, its auction list filled.
    ax::AxShareTransferMarketPage* openAuctionMarket()
    {
        launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("share_transfer_market=电子报价-3203")});
        if (!waitFor([&] { return showsText(QStringLiteral("行情")); }) || !tapText(QStringLiteral("行情"))
            || !waitFor([&] { return showsText(QStringLiteral("股转系统")); }) || !tapText(QStringLiteral("股转系统")))
            return nullptr;
        ax::AxShareTransferMarketPage* list = nullptr;
        return waitFor([&] { return (list = shown<ax::AxShareTransferMarketPage>()) != nullptr && !list->quoteView()->contentDataArray().isEmpty(); })
            ? list : nullptr;
    }
    // The click-deal list with a maker's buy quote 700010 of 300 shares beside the market's.
    ax::AxClickTransactionPage* openClickDeals()
    {
        otc->quotes().push_back({QStringLiteral("MB"), QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("M903"),
                                 QStringLiteral("700010"), 8.70, 300, 0});
        auto* list = open<ax::AxClickTransactionPage>("做市委托", "做市委托", "点击成交");
        return list && waitFor([&] { return list->list()->rowCount() == 3; }) ? list : nullptr;
    }
};

TEST_F(NegotiatedMarkets, AgreementPriceMenuListsSixPagesAndTheFixedPriceBuySendsOB0)
{
    ax::AxTradeMenuPage* menu = open<ax::AxTradeMenuPage>("协商议价", "协商议价");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("协商议价"));
    for (const char* c : {"意向买入", "意向卖出", "定价买入", "定价卖出", "确认买入", "确认卖出"})
        EXPECT_TRUE(waitFor([&] { return showsText(QString::fromUtf8(c)); })) << c;
    EXPECT_FALSE(showsText(QStringLiteral("当前链接页面正在建设中，敬请期待")));
    ASSERT_TRUE(tapRow("定价买入"));
    AxNegotiatedOrderPage* page = nullptr;
    ASSERT_TRUE(waitFor([&] { return (page = shown<AxNegotiatedOrderPage>()) != nullptr; }));
    ASSERT_STREQ(page->variant().component, "agreementPricesFixedPriceBuyPage");
    ASSERT_TRUE(chooseCode(page, QStringLiteral("430002")));
    ASSERT_TRUE(waitFor([&] { return !page->priceField(AxNegotiatedOrderPage::Buy)->text().isEmpty(); }));
    ASSERT_TRUE(retype(page->amountField(AxNegotiatedOrderPage::Buy), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    const auto order = sent(13019).last();
    EXPECT_EQ(cell(order, "entrust_prop"), QStringLiteral("OB0"));
    EXPECT_EQ(cell(order, "entrust_bs"), QStringLiteral("1"));
    EXPECT_EQ(cell(order, "exchange_type"), QStringLiteral("O1"));
    driver->record(QStringLiteral("negotiated_fixed_price_buy_result"));
    dismissAlerts();
    // The code stays and its figures are asked again: the next buy of it goes as the first.
    ASSERT_TRUE(waitFor([&] { return !page->nameLabel()->text().isEmpty() &&
                                     !page->priceField(AxNegotiatedOrderPage::Buy)->text().isEmpty() &&
                                     !page->availableLabel(AxNegotiatedOrderPage::Buy)->text().isEmpty(); }))
        << page->nameLabel()->text().toStdString() << "|" << page->priceField(AxNegotiatedOrderPage::Buy)->text().toStdString();
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("430002"));
    ASSERT_TRUE(retype(page->amountField(AxNegotiatedOrderPage::Buy), QStringLiteral("100")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("委托价格或委托数量应大于0")));
}

TEST_F(NegotiatedMarkets, InvestorBuyListsMakerSellQuotesAndSendsTB0)
{
    AxNegotiatedOrderPage* page = open<AxNegotiatedOrderPage>("做市委托", "做市委托", "投资者买入");
    ASSERT_NE(page, nullptr);
    ASSERT_STREQ(page->variant().component, "investorBuyEntrustPage");
    EXPECT_EQ(page->title(), QStringLiteral("投资者买入"));
    // The list carries no account: only the maker's sell quotes, by the session.
    ASSERT_TRUE(waitFor([&] { return page->quotesList()->model().count() == 1; }));
    EXPECT_EQ(cell(sent(6177).last(), "trans_type"), QStringLiteral("MS"));
    EXPECT_TRUE(sent(13016).isEmpty());
    ASSERT_TRUE(chooseCode(page, QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return !page->priceField(AxNegotiatedOrderPage::Buy)->text().isEmpty() && !sent(13001).isEmpty(); }));
    EXPECT_EQ(cell(sent(13001).last(), "entrust_prop"), QStringLiteral("TB0"));
    ASSERT_TRUE(retype(page->amountField(AxNegotiatedOrderPage::Buy), QStringLiteral("200")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("买卖方向:买入")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    EXPECT_EQ(cell(sent(13019).last(), "entrust_prop"), QStringLiteral("TB0"));
    EXPECT_EQ(cell(sent(13019).last(), "entrust_amount"), QStringLiteral("200"));
}

TEST_F(NegotiatedMarkets, ShareTransferFixedSellAsksHoldingsSendsB2AndStandsInTheOrderList)
{
    otc->setHolding(QStringLiteral("1001"), QStringLiteral("430001"), 1000, 1000);
    ax::AxNTMarketEntrustPage* page = open<ax::AxNTMarketEntrustPage>("股转系统", "股转系统", "定价卖出");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->kind(), 1);
    EXPECT_TRUE(page->isSell());
    // Before a code: the main account of the first market, as the order page takes it.
    ASSERT_TRUE(waitFor([&] { return !page->accountField()->text().isEmpty(); }));
    EXPECT_TRUE(page->accountField()->text().endsWith(QStringLiteral("A0002"))) << page->accountField()->text().toStdString();
    ASSERT_TRUE(typeCode(page->codeField(), QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("可卖:1000"); }))
        << page->availableLabel()->text().toStdString();
    EXPECT_EQ(cell(sent(403).last(), "exchange_type"), QStringLiteral("9"));
    EXPECT_EQ(page->accountField()->text().contains(QStringLiteral("C0001")), true);
    // The volume rules of a sell: any count up to what is held, no leading "0"; the third.
    struct VolumeCase {
        const char* text;
        bool valid;
    } cases[] = {{"37", true}, {"05", false}, {"1001", false}, {"0", false}};
    for (const VolumeCase& c : cases) {
        page->volumeField()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(page->volumeValid(), c.valid) << c.text;
    }
    ASSERT_TRUE(driver->tap(page->fractionButton(3)));
    EXPECT_EQ(page->volumeField()->text(), QStringLiteral("333"));
    ASSERT_TRUE(waitFor([&] { return !page->priceField()->text().isEmpty(); }));
    ASSERT_TRUE(retype(page->volumeField(), QStringLiteral("37")));
    // The code field, left for the volume, shows "430001 沛华科技" from its first digit, not
    // scrolled to where its cursor stood.
    EXPECT_TRUE(page->codeField()->text().startsWith(QStringLiteral("430001")));
    EXPECT_EQ(page->codeField()->cursorPosition(), 0);
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("操作类别:卖出")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("股东账户:C0001")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    const auto order = sent(332).last();
    EXPECT_EQ(cell(order, "entrust_prop"), QStringLiteral("b"));
    EXPECT_EQ(cell(order, "entrust_bs"), QStringLiteral("2"));
    EXPECT_EQ(cell(order, "exchange_type"), QStringLiteral("9"));
    EXPECT_EQ(cell(order, "market_flag"), QStringLiteral("1"));
    EXPECT_EQ(cell(order, "entrust_amount"), QStringLiteral("37"));
    // Listed by the order list, with the shares held back; the form is cleared.
    ASSERT_EQ(otc->shareOrders().size(), 1u);
    EXPECT_EQ(otc->shareOrders().front().status, QStringLiteral("2"));
    EXPECT_EQ(otc->holding(QStringLiteral("1001"), QStringLiteral("430001")).second, 963);
    EXPECT_TRUE(page->codeField()->text().isEmpty());
    driver->record(QStringLiteral("share_transfer_sell_result"));
    // The menu's "撤单" lists it by 333; its row cancels it by 334.
    dismissAlerts();
    ASSERT_TRUE(back());
    ASSERT_TRUE(tapRow("撤单"));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("沛华科技")); }));
    driver->record(QStringLiteral("share_transfer_cancel_list"));
    ASSERT_TRUE(waitFor([&] { return reachable(QStringLiteral("撤单"), true) != nullptr; }));
    ASSERT_TRUE(driver->tap(reachable(QStringLiteral("撤单"), true)));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    driver->record(QStringLiteral("share_transfer_cancel_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !sent(334).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return otc->shareOrders().front().status == QStringLiteral("6"); }));
    EXPECT_EQ(otc->holding(QStringLiteral("1001"), QStringLiteral("430001")).second, 1000);
}

TEST_F(NegotiatedMarkets, ShareTransferBuyVolumesGoByHandsAndAZeroPriceIsRefused)
{
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("10000.00"), QStringLiteral("10000.00"),
                      QStringLiteral("10000.00"), QStringLiteral("0.00"));
    ax::AxNTMarketEntrustPage* page = open<ax::AxNTMarketEntrustPage>("股转系统", "股转系统", "定价买入");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isSell());
    EXPECT_EQ(page->entrustProp(), QStringLiteral("b"));
    ASSERT_TRUE(typeCode(page->codeField(), QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return page->security() && !page->priceField()->text().isEmpty(); }));
    // The code and the name stand whole in the code field, in the font it draws them with,
    // as it is taken and after the focus moved on.
    ASSERT_EQ(page->codeField()->text(), QStringLiteral("430001 沛华科技"));
    const auto fits = [&] {
        QLineEdit* line = page->codeField()->lineEdit();
        const qreal room = line->width() - 6; // the line's own margins and frame
        return QFontMetricsF(line->font()).horizontalAdvance(line->text()) <= room;
    };
    EXPECT_TRUE(fits()) << page->codeField()->lineEdit()->width();
    ASSERT_TRUE(retype(page->priceField(), QStringLiteral("10.00")));
    EXPECT_TRUE(fits()) << page->codeField()->lineEdit()->width();
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("可买:1000"); }))
        << page->availableLabel()->text().toStdString();
    EXPECT_EQ(cell(sent(301).last(), "entrust_prop"), QStringLiteral("b"));
    struct VolumeCase {
        const char* text;
        bool valid;
    } cases[] = {{"150", false}, {"200", true}, {"05", false}, {"1100", false}, {"1000", true}};
    for (const VolumeCase& c : cases) {
        page->volumeField()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(page->volumeValid(), c.valid) << c.text;
    }
    ASSERT_TRUE(driver->tap(page->fractionButton(3)));
    EXPECT_EQ(page->volumeField()->text(), QStringLiteral("300"));
    // Steppers: one rule with the other negotiated forms.
    page->priceField()->setText(QStringLiteral("0.01"));
    ASSERT_TRUE(driver->tap(page->priceButton(-1)));
    EXPECT_EQ(page->priceField()->text(), QStringLiteral("0.01"));
    page->priceField()->setText(QStringLiteral("0"));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("价格或数量不能为0或空，请确认并重新输入！")); }));
    EXPECT_TRUE(sent(332).isEmpty());
}

// A reported quotation tapped in the fixed-price buy's list fills the form as the agreement
// price pages do: its security found, its price and quantity in the fields.
TEST_F(NegotiatedMarkets, AShareTransferQuotationTappedFillsTheFixedPriceBuy)
{
    ax::AxNTMarketEntrustPage* page = open<ax::AxNTMarketEntrustPage>("股转系统", "股转系统", "定价买入");
    ASSERT_NE(page, nullptr);
    ax::AxStockPositionView* list = page->quotationList();
    ASSERT_TRUE(list);
    ASSERT_TRUE(waitFor([&] { return list->model().count() > 0; }));
    const QStringList columns = list->model().columnNames();
    ASSERT_TRUE(list->model().rowDataOfRow(0));
    const ax::AxPositionRowData row = *list->model().rowDataOfRow(0);
    const QString code = row.codeValue.isEmpty() ? row.valueOfColumn(int(columns.indexOf(QStringLiteral("stock_code")))) : row.codeValue;
    const QString price = row.valueOfColumn(int(columns.indexOf(QStringLiteral("entrust_price"))));
    const QString amount = row.valueOfColumn(int(columns.indexOf(QStringLiteral("entrust_amount"))));
    ASSERT_FALSE(code.isEmpty());
    ASSERT_TRUE(waitFor([&] { return list->tableView()->cellForRowAtIndexPath({0, 0}) != nullptr; }));
    ASSERT_TRUE(driver->tap(list->tableView()->cellForRowAtIndexPath({0, 0})));
    ASSERT_TRUE(waitFor([&] { return page->security() && page->security()->code() == code; }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return page->priceField()->text() == price; })) << page->priceField()->text().toStdString();
    EXPECT_EQ(page->volumeField()->text(), QString::number(axp::leadingInteger(amount)));
    driver->record(QStringLiteral("share_transfer_quote_tapped"));
}

// A tapped quotation of more than can be bought: its quantity is cut down to the whole hands
// the money buys, in words that say why; a volume above that or of part of a hand is warned
// in the confirmation by its cause.
TEST_F(NegotiatedMarkets, AQuotationTappedAboveWhatCanBeBoughtIsCutToItInWordsThatSayWhy)
{
    // 8900.00 buys 1011 of 430001 at 8.80: 1000 in whole hands.
    trade->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("8900.00"), QStringLiteral("8900.00"),
                      QStringLiteral("8900.00"), QStringLiteral("0.00"));
    otc->quotes().insert(otc->quotes().begin(), {QStringLiteral("HS"), QStringLiteral("430001"), QStringLiteral("沛华科技"),
                                                 QStringLiteral("S809"), QStringLiteral("700099"), 8.80, 1400, 0});
    ax::AxNTMarketEntrustPage* page = open<ax::AxNTMarketEntrustPage>("股转系统", "股转系统", "定价买入");
    ASSERT_NE(page, nullptr);
    ax::AxStockPositionView* list = page->quotationList();
    ASSERT_TRUE(list);
    int row = -1;
    ASSERT_TRUE(waitFor([&] {
        const int amount = int(list->model().columnNames().indexOf(QStringLiteral("entrust_amount")));
        for (int i = 0; i < list->model().count(); ++i)
            if (const ax::AxPositionRowData* r = list->model().rowDataOfRow(i);
                r && r->valueOfColumn(amount) == QLatin1String("1400")) {
                row = i;
                return true;
            }
        return false;
    }));
    list->tableView()->scrollToRowAtIndexPath({0, row}, axp::TableViewScrollPosition::Middle, false);
    driver->settle();
    ASSERT_TRUE(waitFor([&] { return list->tableView()->cellForRowAtIndexPath({0, row}) != nullptr; }));
    ASSERT_TRUE(driver->tap(list->tableView()->cellForRowAtIndexPath({0, row})));
    ASSERT_TRUE(waitFor([&] { return page->availableLabel()->text() == QStringLiteral("可买:1011"); }))
        << page->availableLabel()->text().toStdString();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("报价数量1400超过可买数量1011，委托数量已改为1000")); }))
        << (alerts().isEmpty() ? std::string() : alerts().last()->message().toStdString()) << " volume "
        << page->volumeField()->text().toStdString() << " price " << page->priceField()->text().toStdString();
    EXPECT_EQ(page->priceField()->text(), QStringLiteral("8.800"));
    EXPECT_EQ(page->volumeField()->text(), QStringLiteral("1000"));
    driver->record(QStringLiteral("share_transfer_quote_capped"));
    dismissAlerts();
    EXPECT_TRUE(page->volumeValid());

    struct Warned {
        const char* volume;
        const char* cause;
    } warned[] = {{"1100", "委托数量超过可买数量1011"}, {"1050", "委托数量须为100的整数倍"}};
    for (const Warned& w : warned) {
        SCOPED_TRACE(w.volume);
        ASSERT_TRUE(retype(page->volumeField(), QString::fromLatin1(w.volume)));
        ASSERT_TRUE(driver->tap(page->confirmButton()));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
        EXPECT_TRUE(alertSays(QStringLiteral("%1，\n交易可能不成功").arg(QString::fromUtf8(w.cause))))
            << alerts().last()->message().toStdString();
        EXPECT_FALSE(alertSays(QStringLiteral("数量不合法")));
        ASSERT_TRUE(press(QStringLiteral("取消")));
    }
    EXPECT_TRUE(sent(332).isEmpty());
}

// Every number of the share-transfer pages is typed on the digit pad: the agreement number
// and the volume on the digits alone, a price on the digits with the point.
TEST_F(NegotiatedMarkets, EveryNumberOfTheShareTransferPagesIsTypedOnTheDigitPad)
{
    ax::AxNTMarketCommitTradePage* typed = open<ax::AxNTMarketCommitTradePage>("股转系统", "股转系统", "互报成交买入");
    ASSERT_NE(typed, nullptr);
    struct Case {
        const char* component;
        const char* entrustType;
        std::function<axp::TextField*()> field;
        const char* digits; // typed on the pad and read back
        bool point;
    };
    const auto commit = [this] { return shown<ax::AxNTMarketCommitTradePage>(); };
    const auto order = [this] { return shown<ax::AxNTMarketEntrustPage>(); };
    const Case cases[] = {
        {nullptr, nullptr, [&] { return commit()->contractField(); }, "012345", false},
        {nullptr, nullptr, [&] { return commit()->priceField(); }, "8.80", true},
        {nullptr, nullptr, [&] { return commit()->volumeField(); }, "100", false},
        {"ntmentrust", "2", [&] { return order()->priceField(); }, "8.80", true},
        {"ntmentrust", "2", [&] { return order()->volumeField(); }, "100", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component ? c.component : "ntmcommit") + " " + c.digits);
        if (c.component && !order()) {
            ASSERT_TRUE(openMade(c.component, {{QStringLiteral("entrustType"), QString::fromLatin1(c.entrustType)}}));
            ASSERT_TRUE(waitFor([&] { return order() != nullptr; }));
        }
        axp::TextField* f = c.field();
        ASSERT_TRUE(f);
        f->setText(QString());
        ASSERT_TRUE(driver->tap(f));
        ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
        ASSERT_EQ(driver->keyboardView(), driver->window()->keyboardArea()->systemKeyboard());
        const QStringList keys = driver->window()->keyboardArea()->systemKeyboard()->keyNames();
        EXPECT_TRUE(keys.contains(QStringLiteral("5"))) << keys.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(keys.contains(QStringLiteral("q"))) << "letters on a number's keyboard";
        EXPECT_EQ(keys.contains(QStringLiteral(".")), c.point) << keys.join(QLatin1Char(' ')).toStdString();
        ASSERT_TRUE(driver->tapKeys(QString::fromLatin1(c.digits)));
        EXPECT_EQ(f->text(), QString::fromLatin1(c.digits));
        driver->record(QStringLiteral("share_transfer_digit_pad_%1").arg(QString::fromLatin1(c.digits)));
        f->resignFirstResponder();
    }
}

TEST_F(NegotiatedMarkets, ASilentShareTransferOrderSaysTheResultIsUnknown)
{
    ax::AxNTMarketEntrustPage* page = open<ax::AxNTMarketEntrustPage>("股转系统", "股转系统", "定价卖出");
    ASSERT_NE(page, nullptr);
    axpeer::FunctionFaultSpec silent;
    silent.mode = axpeer::FunctionFault::Silent;
    silent.count = 1;
    peer.setFunctionFault(103, 332, silent);
    ASSERT_TRUE(typeCode(page->codeField(), QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return page->availableVolume() > 0 && !page->priceField()->text().isEmpty(); }));
    ASSERT_TRUE(retype(page->volumeField(), QStringLiteral("100")));
    // The order list cannot be had: the outcome stays unknown.
    axpeer::FunctionFaultSpec refused;
    refused.mode = axpeer::FunctionFault::RefuseOnEvent;
    refused.count = 0;
    peer.setFunctionFault(103, 333, refused);
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    // The words name the list of the share-transfer menu ("委托查询"), not one it lacks: the
    // unknown words, or those of the refused list that replace them.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("未知，请查询委托")); }, 600))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("当日委托")));
    EXPECT_FALSE(alertSays(QStringLiteral("委托请求已提交")));
    // The order list is asked again for what the counter took.
    EXPECT_TRUE(waitFor([&] { return !sent(333).isEmpty(); }));
    EXPECT_TRUE(otc->shareOrders().empty());
}

TEST_F(NegotiatedMarkets, AuctionRowOpensTheQuotationWhoseLatestPriceBuysAndTheBidJoinsTheList)
{
    ax::AxShareTransferMarketPage* list = openAuctionMarket();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->marketType(), 12803);
    const int row = list->quoteView()->codeInfoArray().indexOf(ax::AxCodeInfo(QStringLiteral("880001"), 12803));
    ASSERT_GE(row, 0);
    list->selectRowIndex(row);
    ax::AxBiddingQuotationPage* quote = nullptr;
    ASSERT_TRUE(waitFor([&] { return (quote = shown<ax::AxBiddingQuotationPage>()) != nullptr; }));
    // Without listing records the page asks the listing first, then the bids.
    ASSERT_TRUE(waitFor([&] { return quote->detailPriceArray().size() == 2; }));
    EXPECT_EQ(quote->title(), QStringLiteral("880001:青山字画"));
    EXPECT_EQ(quote->detailPriceArray().first(), QStringLiteral("1100.00"));
    EXPECT_EQ(quote->headerValue(QStringLiteral("最新价")), QStringLiteral("1100.00"));
    EXPECT_EQ(quote->headerValue(QStringLiteral("保证金")), QStringLiteral("20%"));
    EXPECT_EQ(quote->headerValue(QStringLiteral("挂牌价格")), QStringLiteral("1000.00"));
    // The deadlines are the exchange's (Beijing) times: the listing ends two days on at
    // 23:59:59 and the payment five days on at 17:00, counted from 08:00 Beijing (the
    // virtual clock's midnight UTC), not from the same figures read as UTC.
    EXPECT_EQ(quote->headerValue(QStringLiteral("挂牌截止")),
              axp::exchangeToday().addDays(2).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("/23:59:59"));
    EXPECT_TRUE(quote->headerValue(QStringLiteral("挂牌剩余")).startsWith(QStringLiteral("2天15小时")))
        << quote->headerValue(QStringLiteral("挂牌剩余")).toStdString();
    EXPECT_TRUE(quote->headerValue(QStringLiteral("补款剩余")).startsWith(QStringLiteral("5天08小时")))
        << quote->headerValue(QStringLiteral("补款剩余")).toStdString();
    EXPECT_EQ(quote->chart()->points().size(), 2);
    EXPECT_TRUE(quote->detailDateArray().first().endsWith(QStringLiteral("/10:15:12")));
    // While shown the page is registered for the item's quote push.
    const ax::AxPushCode item = ax::AxQuotePushDecoders::pushCodeOf(ax::AxCodeInfo(QStringLiteral("880001"), 12803));
    auto following = [&] { return ax::AxAutoPushManager::shareInstance().referenceCount(item, ax::AxAutoPushManager::kTypeRealtime) > 0; };
    EXPECT_TRUE(waitFor(following)) << "the shown quotation does not follow the item's push";
    // The bids are asked again 10 s after the answer.
    const int asked = quoteRequests(ax::AxQuoteReqType::DynAuctionTick).size();
    driver->advance(10000);
    ASSERT_TRUE(waitFor([&] { return quoteRequests(ax::AxQuoteReqType::DynAuctionTick).size() > asked; }));
    driver->record(QStringLiteral("auction_quotation"));
    // The latest price opens the buy order for the item.
    ASSERT_TRUE(driver->tap(quote->latestPriceButton()));
    ax::AxBiddingBuyPage* buy = nullptr;
    // The trade login comes first when the customer has not logged in.
    if (waitFor([&] { return axtest::loginFormShown(*driver) || shown<ax::AxBiddingBuyPage>() != nullptr; }) &&
        axtest::loginFormShown(*driver))
        ASSERT_TRUE(login("1001"));
    ASSERT_TRUE(waitFor([&] { return (buy = shown<ax::AxBiddingBuyPage>()) != nullptr; }));
    EXPECT_FALSE(quote->refreshRunning());
    EXPECT_FALSE(following()) << "the hidden quotation still follows the item's push";
    EXPECT_EQ(buy->codeField()->text(), QStringLiteral("880001"));
    EXPECT_EQ(buy->nameLabel()->text(), QStringLiteral("青山字画"));
    ASSERT_TRUE(waitFor([&] { return buy->stepLabel()->text() == QStringLiteral("100.00"); }));
    EXPECT_TRUE(buy->amountField()->text().isEmpty());
    // Minus from nothing reaches the lowest bid the counter takes, a step above the latest
    // (1100.00), and stops; plus steps up and re-asks the deposit.
    ASSERT_TRUE(driver->tap(buy->minusButton()));
    EXPECT_EQ(buy->amountField()->text(), QStringLiteral("1200"));
    EXPECT_FALSE(buy->minusButton()->isEnabled());
    ASSERT_TRUE(driver->tap(buy->plusButton()));
    EXPECT_EQ(buy->amountField()->text(), QStringLiteral("1300.00"));
    EXPECT_TRUE(buy->minusButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return buy->depositLabel()->text() == QStringLiteral("260.00"); }));
    EXPECT_EQ(cell(sent(13001).last(), "entrust_prop"), QStringLiteral("LB5"));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托金额:1300.00")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    const auto bid = sent(13003).last();
    EXPECT_EQ(cell(bid, "entrust_prop"), QStringLiteral("LB5"));
    EXPECT_EQ(cell(bid, "entrust_amount"), QStringLiteral("1"));
    EXPECT_EQ(cell(bid, "entrust_price"), QStringLiteral("1300.00"));
    EXPECT_EQ(cell(bid, "exchange_type"), QStringLiteral("O1"));
    driver->record(QStringLiteral("auction_buy_result"));
    dismissAlerts();
    // The item stays on the form with its figures asked again: the next bid is made as the
    // first was, above the one just placed.
    ASSERT_TRUE(waitFor([&] { return buy->nameLabel()->text() == QStringLiteral("青山字画") &&
                                     buy->stepLabel()->text() == QStringLiteral("100.00"); }))
        << buy->nameLabel()->text().toStdString() << " " << buy->stepLabel()->text().toStdString();
    EXPECT_EQ(buy->codeField()->text(), QStringLiteral("880001"));
    ASSERT_TRUE(waitFor([&] { return driver->tap(buy->minusButton()) && !buy->amountField()->text().isEmpty(); }));
    EXPECT_EQ(buy->amountField()->text(), QStringLiteral("1400"));
    ASSERT_TRUE(waitFor([&] { return buy->depositLabel()->text() != QStringLiteral("--"); }));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("股份名称:青山字画")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("委托价格或委托数量应大于0")));
    ASSERT_TRUE(press(QStringLiteral("取消")));
    dismissAlerts();
    // Back on the quotation (the order opened on the trade tab, the quotation waits on the
    // market's): the bids are asked again and the new one leads the list.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("行情")); }));
    ASSERT_TRUE(tapText(QStringLiteral("行情")));
    ASSERT_TRUE(waitFor([&] { return (quote = shown<ax::AxBiddingQuotationPage>()) != nullptr && quote->detailPriceArray().size() == 3; }));
    EXPECT_EQ(quote->detailPriceArray().first(), QStringLiteral("1300.00"));
    EXPECT_TRUE(quote->refreshRunning());
    EXPECT_TRUE(quote->countdownsRunning());
    EXPECT_TRUE(waitFor(following)) << "the quotation shown again does not follow the push again";
}

// A bid placed at the lowest the counter takes (minus stopped there) leaves the steppers as
// a fresh item's: minus proposes the next lowest bid, a step above the one just placed.
TEST_F(NegotiatedMarkets, AfterABidAtTheLowestMinusProposesTheNextLowest)
{
    ax::AxShareTransferMarketPage* list = openAuctionMarket();
    ASSERT_NE(list, nullptr);
    const int row = list->quoteView()->codeInfoArray().indexOf(ax::AxCodeInfo(QStringLiteral("880001"), 12803));
    ASSERT_GE(row, 0);
    list->selectRowIndex(row);
    ax::AxBiddingQuotationPage* quote = nullptr;
    ASSERT_TRUE(waitFor([&] { return (quote = shown<ax::AxBiddingQuotationPage>()) != nullptr && quote->detailPriceArray().size() == 2; }));
    ASSERT_TRUE(driver->tap(quote->latestPriceButton()));
    if (waitFor([&] { return axtest::loginFormShown(*driver) || shown<ax::AxBiddingBuyPage>() != nullptr; }) &&
        axtest::loginFormShown(*driver))
        ASSERT_TRUE(login("1001"));
    ax::AxBiddingBuyPage* buy = nullptr;
    ASSERT_TRUE(waitFor([&] { return (buy = shown<ax::AxBiddingBuyPage>()) != nullptr && buy->stepLabel()->text() == QStringLiteral("100.00"); }));
    ASSERT_TRUE(driver->tap(buy->minusButton()));
    ASSERT_EQ(buy->amountField()->text(), QStringLiteral("1200"));
    ASSERT_FALSE(buy->minusButton()->isEnabled());
    ASSERT_TRUE(waitFor([&] { return buy->depositLabel()->text() != QStringLiteral("--"); }));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托金额:1200")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    dismissAlerts();
    ASSERT_TRUE(waitFor([&] { return buy->nameLabel()->text() == QStringLiteral("青山字画") &&
                                     buy->stepLabel()->text() == QStringLiteral("100.00"); }));
    EXPECT_TRUE(buy->amountField()->text().isEmpty());
    EXPECT_TRUE(buy->minusButton()->isEnabled()) << "minus stayed stopped at the bid just placed";
    ASSERT_TRUE(driver->tap(buy->minusButton()));
    EXPECT_EQ(buy->amountField()->text(), QStringLiteral("1300"));
    driver->record(QStringLiteral("auction_next_lowest_bid"));
}

// The quotation as shown under the navigation bar: the chart ends where the page does, its
// price labels are whole on screen from the lowest to the highest and span the listing
// price, and the info bar's price is whole inside the chart; the buy order's amount shows
// whole between its steppers.
TEST_F(NegotiatedMarkets, TheAuctionChartAndTheBidAmountShowWholeOnThePage)
{
    ax::AxShareTransferMarketPage* list = openAuctionMarket();
    ASSERT_NE(list, nullptr);
    const int row = list->quoteView()->codeInfoArray().indexOf(ax::AxCodeInfo(QStringLiteral("880001"), 12803));
    ASSERT_GE(row, 0);
    list->selectRowIndex(row);
    ax::AxBiddingQuotationPage* quote = nullptr;
    ASSERT_TRUE(waitFor([&] { return (quote = shown<ax::AxBiddingQuotationPage>()) != nullptr && quote->detailPriceArray().size() == 2; }));
    driver->settle();
    const axp::Rect page = quote->convertRectToView(quote->bounds(), nullptr);
    ax::AxBiddingTrendWidget* chart = quote->chart();
    EXPECT_LE(chart->frame().bottom(), quote->height()) << "the chart runs below the page";
    EXPECT_LE(quote->bidList()->frame().bottom(), quote->height());
    const QList<axp::Label*> scale = chart->valueLabels();
    ASSERT_EQ(scale.size(), 9);
    for (axp::Label* l : scale) {
        const axp::Rect r = l->convertRectToView(l->bounds(), nullptr);
        EXPECT_TRUE(page.contains(r)) << l->text().toStdString() << " not whole on the page";
        const axp::Rect in = l->convertRectToView(l->bounds(), chart);
        EXPECT_TRUE(chart->bounds().contains(in)) << l->text().toStdString() << " cut by the chart";
    }
    const double listing = axp::leadingDouble(quote->headerValue(QStringLiteral("挂牌价格")));
    EXPECT_LE(axp::leadingDouble(scale.first()->text()), listing);
    EXPECT_GE(axp::leadingDouble(scale.last()->text()), listing);
    // The info bar's price inside the chart's width.
    EXPECT_EQ(chart->priceLabel()->text(), QStringLiteral("1100.00"));
    EXPECT_LE(chart->priceLabel()->frame().right(), chart->width());
    driver->record(QStringLiteral("auction_quotation_whole"));

    ASSERT_TRUE(driver->tap(quote->latestPriceButton()));
    if (waitFor([&] { return axtest::loginFormShown(*driver) || shown<ax::AxBiddingBuyPage>() != nullptr; }) &&
        axtest::loginFormShown(*driver))
        ASSERT_TRUE(login("1001"));
    ax::AxBiddingBuyPage* buy = nullptr;
    ASSERT_TRUE(waitFor([&] { return (buy = shown<ax::AxBiddingBuyPage>()) != nullptr && buy->stepLabel()->text() == QStringLiteral("100.00"); }));
    // Up to five digits before the point (an item listed at 10000 and above).
    for (const char* amount : {"1200.00", "12000.00"}) {
        buy->amountField()->setText(QString::fromLatin1(amount));
        driver->settle();
        auto* line = buy->amountField()->findChild<QLineEdit*>();
        ASSERT_TRUE(line);
        const QFontMetricsF fm(line->font());
        EXPECT_LE(fm.horizontalAdvance(buy->amountField()->text()), line->width() - 6) << amount << " cut in its field";
    }
    driver->record(QStringLiteral("auction_buy_amount_whole"));
}

TEST_F(NegotiatedMarkets, AuctionBuyStepsStopAtTheReferenceAndRefusesPlaceholders)
{
    ASSERT_NE(open<AxNegotiatedOrderPage>("做市委托", "做市委托", "投资者买入"), nullptr);
    QObject* made = ax::AxComponentFactory::createAndRegComponent(
        QStringLiteral("biddingBuyPage"),
        QVariantMap{{QStringLiteral("stock_code"), QStringLiteral("880001")}, {QStringLiteral("stock_name"), QStringLiteral("青山字画")},
                    {QStringLiteral("entrust_price"), QStringLiteral("1000")}},
        QStringLiteral("biddingBuyPage"));
    ASSERT_NE(made, nullptr);
    ax::AxViewController::sharedManager().addPageToTop(made);
    ax::AxBiddingBuyPage* buy = nullptr;
    ASSERT_TRUE(waitFor([&] { return (buy = shown<ax::AxBiddingBuyPage>()) != nullptr && buy->stepLabel()->text() == QStringLiteral("100.00"); }));
    // Opened with the latest bid 1000: the lowest bid taken is 1100.
    EXPECT_EQ(buy->referencePrice(), QStringLiteral("1100"));
    buy->amountField()->setText(QStringLiteral("1350.00"));
    const char* const downs[] = {"1250.00", "1150.00", "1100"};
    for (const char* d : downs) {
        ASSERT_TRUE(driver->tap(buy->minusButton()));
        EXPECT_EQ(buy->amountField()->text(), QString::fromLatin1(d));
    }
    EXPECT_FALSE(buy->minusButton()->isEnabled());
    ASSERT_TRUE(driver->tap(buy->plusButton()));
    EXPECT_EQ(buy->amountField()->text(), QStringLiteral("1200.00"));
    // Each amount asks its own deposit.
    ASSERT_TRUE(waitFor([&] { return buy->depositLabel()->text() == QStringLiteral("240.00"); }));
    buy->amountField()->setText(QStringLiteral("0.00001"));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托价格或委托数量应大于0，请确认并重新输入！")); }));
    press(QStringLiteral("确认"));
    buy->codeField()->setText(QString());
    buy->amountField()->setText(QStringLiteral("1100.00"));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("代码不能为空！")); }));
    EXPECT_TRUE(sent(13003).isEmpty());
}

// An item chosen on the order page itself starts at the lowest bid the counter takes: its
// latest bid raised by one step (an item without bids at its listing price), whichever of
// the listing and the step answers first; that bid is placed, not refused.
TEST_F(NegotiatedMarkets, AnAuctionItemChosenOnTheOrderPageStartsAtTheLowestBidTheCounterTakes)
{
    ASSERT_NE(open<AxNegotiatedOrderPage>("做市委托", "做市委托", "投资者买入"), nullptr);
    QObject* made = ax::AxComponentFactory::createAndRegComponent(QStringLiteral("biddingBuyPage"), QVariantMap{},
                                                                  QStringLiteral("biddingBuyPage"));
    ASSERT_NE(made, nullptr);
    ax::AxViewController::sharedManager().addPageToTop(made);
    ax::AxBiddingBuyPage* buy = nullptr;
    ASSERT_TRUE(waitFor([&] { return (buy = shown<ax::AxBiddingBuyPage>()) != nullptr; }));
    struct Case {
        bool stepFirst; // the step answers before the listing
        const char* amount;
        const char* deposit;
    } cases[] = {{false, "1200", "240.00"}, {true, "1200", "240.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepFirst ? "step first" : "listing first");
        axpeer::FunctionFaultSpec late;
        late.mode = axpeer::FunctionFault::Late;
        late.lateMs = 1000;
        late.count = 1;
        if (c.stepFirst)
            peer.setFunctionFault(ax::kAxQuoteSubSystemNo, ax::AxQuoteReqType::CustomSort, late);
        else
            peer.setFunctionFault(103, 13000, late);
        ASSERT_TRUE(typeCode(buy->codeField(), QStringLiteral("880001")));
        ASSERT_TRUE(waitFor([&] { return buy->stepLabel()->text() == QStringLiteral("100.00") && !buy->amountField()->text().isEmpty(); }))
            << buy->amountField()->text().toStdString();
        EXPECT_EQ(buy->amountField()->text(), QString::fromLatin1(c.amount)) << "not the latest bid 1100";
        EXPECT_EQ(buy->referencePrice(), QString::fromLatin1(c.amount));
        ASSERT_TRUE(waitFor([&] { return buy->depositLabel()->text() == QString::fromLatin1(c.deposit); }));
        EXPECT_EQ(cell(sent(13001).last(), "entrust_price"), QString::fromLatin1(c.amount));
        peer.clearFunctionFaults();
    }
    driver->record(QStringLiteral("auction_buy_lowest_bid"));
    ASSERT_TRUE(driver->tap(buy->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托金额:1200")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    EXPECT_FALSE(alertSays(QStringLiteral("报价低于最低应价")));
    EXPECT_EQ(cell(sent(13003).last(), "entrust_price"), QStringLiteral("1200"));
}

// The listing and the add-price step belong to the item they were asked for: answers of
// an item typed over come late and set nothing of the next one (its amount, the minus
// button's floor, its step, its deposit).
TEST_F(NegotiatedMarkets, AuctionBuyTakesNoLateListingOrStepOfThePreviousItem)
{
    ASSERT_NE(open<AxNegotiatedOrderPage>("做市委托", "做市委托", "投资者买入"), nullptr);
    QObject* made = ax::AxComponentFactory::createAndRegComponent(QStringLiteral("biddingBuyPage"), QVariantMap{},
                                                                  QStringLiteral("biddingBuyPage"));
    ASSERT_NE(made, nullptr);
    ax::AxViewController::sharedManager().addPageToTop(made);
    ax::AxBiddingBuyPage* buy = nullptr;
    ASSERT_TRUE(waitFor([&] { return (buy = shown<ax::AxBiddingBuyPage>()) != nullptr; }));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(ax::kAxQuoteSubSystemNo, ax::AxQuoteReqType::CustomSort, late);
    peer.setFunctionFault(103, 13000, late);
    // 白瓷茶具 (listed at 5000, steps of 500): both its answers wait.
    ASSERT_TRUE(typeCode(buy->codeField(), QStringLiteral("880002")));
    ASSERT_TRUE(waitFor([&] { return buy->nameLabel()->text() == QStringLiteral("白瓷茶具"); }));
    ASSERT_TRUE(waitFor([&] { return !sent(13000).isEmpty(); }));
    // The customer moves on to 沛华科技, priced 8.80, whose answers come at once.
    ASSERT_TRUE(typeCode(buy->codeField(), QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return buy->nameLabel()->text() == QStringLiteral("沛华科技") && buy->amountField()->text() == QStringLiteral("8.80"); }));
    const int deposits = int(sent(13001).size());
    // The late answers of 白瓷茶具 arrive.
    waitFor([] { return false; }, 30);
    EXPECT_EQ(buy->amountField()->text(), QStringLiteral("8.80"));
    EXPECT_EQ(buy->referencePrice(), QStringLiteral("8.80"));
    EXPECT_EQ(buy->stepLabel()->text(), QStringLiteral("--"));
    EXPECT_EQ(buy->nameLabel()->text(), QStringLiteral("沛华科技"));
    for (int i = deposits; i < int(sent(13001).size()); ++i)
        EXPECT_EQ(cell(sent(13001)[i], "entrust_price"), QStringLiteral("8.80")) << "a deposit asked at the previous item's amount";
    EXPECT_NE(buy->depositLabel()->text(), QStringLiteral("1000.00"));
}

// The shipped menu reaches today's orders of the OTC quote system: the payment just made is
// listed there.
TEST_F(NegotiatedMarkets, TheElectronicTradeMenuListsTodaysOrdersOfTheQuoteSystem)
{
    ax::AxSupplementaryPage* pay = open<ax::AxSupplementaryPage>("电子报价交易", "电子报价交易", "补充报单");
    ASSERT_NE(pay, nullptr);
    ASSERT_TRUE(waitFor([&] { return pay->list()->rowCount() == 1; }));
    axp::View* button = nullptr;
    ASSERT_TRUE(waitFor([&] { return (button = pay->list()->table()->viewWithTag(ax::AxSupplementaryPage::kButtonTagBase)); }));
    ASSERT_TRUE(driver->tap(button));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补款确认")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补款请求已提交，请求编号：")); }));
    dismissAlerts();
    // Back on the business's menu: its "当日委托".
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("当日委托")); })) << driver->visibleTexts().join('|').toStdString();
    ax::AxStockSearchPage* today = nullptr;
    ASSERT_TRUE(waitFor([&] { return (today = shown<ax::AxStockSearchPage>()) != nullptr; }));
    EXPECT_EQ(today->targetName(), QStringLiteral("beibanTradeTodayEntrustPage"));
    ASSERT_TRUE(waitFor([&] { return !sent(13006).isEmpty(); }));
    EXPECT_EQ(cell(sent(13006).last(), "query_type"), QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("古琴一张")); })) << driver->visibleTexts().join('|').toStdString();
    // The order's kind in words, not the counter's code.
    EXPECT_TRUE(showsText(QStringLiteral("补充报单"))) << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(showsText(QStringLiteral("DB0")));
    driver->record(QStringLiteral("otc_quote_today_orders"));
}

TEST_F(NegotiatedMarkets, SupplementaryPaymentPaysTheWonItemWhichLeavesTheList)
{
    ax::AxSupplementaryPage* page = open<ax::AxSupplementaryPage>("电子报价交易", "电子报价交易", "补充报单");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->list()->rowCount() == 1; }));
    EXPECT_TRUE(showsText(QStringLiteral("古琴一张")));
    // The market by its name, not its code.
    EXPECT_TRUE(showsText(QStringLiteral("电子报价"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(showsText(QStringLiteral("O1")));
    axp::View* pay = nullptr;
    ASSERT_TRUE(waitFor([&] {
        pay = page->list()->table()->viewWithTag(ax::AxSupplementaryPage::kButtonTagBase);
        return pay != nullptr;
    }));
    ASSERT_TRUE(driver->tap(pay));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补款确认")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("补款金额:4000.00")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补款请求已提交，请求编号：")); }));
    const auto payment = sent(13003).last();
    EXPECT_EQ(cell(payment, "entrust_prop"), QStringLiteral("DB0"));
    EXPECT_EQ(cell(payment, "entrust_price"), QStringLiteral("5000.00"));
    EXPECT_EQ(cell(payment, "entrust_amount"), QStringLiteral("1"));
    // The next list no longer holds it.
    ASSERT_TRUE(waitFor([&] { return sent(13017).size() >= 2 && page->list()->rowCount() == 0; }));
    EXPECT_TRUE(otc->wonItems().empty());
}

// A payment whose answer was lost: the item may be paid, so its "补款" is gone from the page
// until the page's own list (13017) has been asked again and has answered; it is asked with
// the business's list, and the paid item is no longer offered. No second payment can go.
TEST_F(NegotiatedMarkets, ALostPaymentTakesTheItemOffThePageUntilItsListHasAnswered)
{
    ax::AxSupplementaryPage* page = open<ax::AxSupplementaryPage>("电子报价交易", "电子报价交易", "补充报单");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return page->list()->rowCount() == 1; }));
    axp::View* pay = nullptr;
    ASSERT_TRUE(waitFor([&] {
        pay = page->list()->table()->viewWithTag(ax::AxSupplementaryPage::kButtonTagBase);
        return pay != nullptr;
    }));
    axpeer::FunctionFaultSpec lost;
    lost.mode = axpeer::FunctionFault::AcceptLose;
    peer.setFunctionFault(103, 13003, lost);
    // The business's list is slow: until it and the page's own have answered, nothing of
    // the item may be offered.
    axpeer::FunctionFaultSpec slow;
    slow.mode = axpeer::FunctionFault::Late;
    slow.lateMs = 3000;
    peer.setFunctionFault(103, 13005, slow);
    const auto listed = sent(13017).size();
    ASSERT_TRUE(driver->tap(pay));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补款确认")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    // A payment's own words: no list of cancellable orders shows it, the items to pay do.
    ax::AxTablePacket payment(103, 13003);
    payment.appendRow();
    payment.insertValue(QStringLiteral("DB0"), QStringLiteral("entrust_prop"));
    const QString unknown = ax::AxMoneyFunctions::wording(*ax::AxMoneyFunctions::find(103, 13003), &payment).unknown;
    EXPECT_EQ(unknown, QStringLiteral("补款结果未知，请查询补充报单"));
    ASSERT_TRUE(waitFor([&] { return alertSays(unknown); })) << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(page->list()->rowCount(), 0) << "the item's 补款 stayed under an unknown payment";
    driver->settle();
    bool onScreen = false;
    if (axp::View* still = page->list()->table()->viewWithTag(ax::AxSupplementaryPage::kButtonTagBase)) {
        onScreen = still->window() != nullptr;
        for (axp::View* v = still; v && onScreen; v = v->superview())
            onScreen = !v->isHidden();
    }
    EXPECT_FALSE(onScreen) << "a 补款 is still on screen";
    driver->record(QStringLiteral("supplementary_withdrawn"));
    dismissAlerts();
    // The lists answer: the page's own is asked again (by the lifecycle and then the page)
    // and the paid item is not offered again.
    ASSERT_TRUE(waitFor([&] { return sent(13017).size() >= listed + 2 && !ax::AxMoneyLifecycle::sharedManager().isBlocked(103, 13003); }));
    driver->settle();
    EXPECT_EQ(page->list()->rowCount(), 0);
    EXPECT_EQ(sent(13003).size(), 1);
}

TEST_F(NegotiatedMarkets, ClickDealClosesTheMakerQuoteAgainstTheChosenInvestorQuote)
{
    ax::AxClickTransactionPage* list = openClickDeals();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(cell(sent(6177).last(), "trans_type"), QStringLiteral("MB,MS"));
    int row = -1;
    for (int i = 0; i < list->rowsByColumn().size(); ++i)
        if (list->rowsByColumn()[i].value(QStringLiteral("bjzdydh")) == QStringLiteral("700010"))
            row = i;
    ASSERT_GE(row, 0);
    ASSERT_TRUE(driver->tap(list->list()->table()->cellForRowAtIndexPath(axp::IndexPath{0, row})));
    ax::AxClickTransactionSelectPage* select = nullptr;
    ASSERT_TRUE(waitFor([&] { return (select = shown<ax::AxClickTransactionSelectPage>()) != nullptr && select->list()->rowCount() == 2; }));
    EXPECT_EQ(cell(sent(6177).last(), "trans_type"), QStringLiteral("TS"));
    EXPECT_EQ(cell(sent(6177).last(), "stock_code"), QStringLiteral("430001"));
    EXPECT_FALSE(select->confirmButton()->isHidden());
    // Nothing chosen: nothing goes.
    driver->record(QStringLiteral("click_deal_select"));
    ASSERT_TRUE(driver->tap(select->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请选择相应的股份代码")); }));
    press(QStringLiteral("确认"));
    auto rowOf = [&](const char* number) {
        for (int i = 0; i < select->rowsByColumn().size(); ++i)
            if (select->rowsByColumn()[i].value(QStringLiteral("bjzdydh")) == QLatin1String(number))
                return i;
        return -1;
    };
    // The investor quote without a price is refused.
    select->onCheckBoxClick(rowOf("700008"));
    ASSERT_TRUE(driver->tap(select->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("该报价缺少价格、数量或约定号，不能成交")); }));
    press(QStringLiteral("确认"));
    axp::View* box = select->list()->table()->viewWithTag(552 + rowOf("700007"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(driver->tap(box));
    EXPECT_EQ(select->chosenRow(), rowOf("700007"));
    ASSERT_TRUE(driver->tap(select->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托数量:300")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("市商约定号:700010")));
    EXPECT_TRUE(alertSays(QStringLiteral("投资者约定号:700007")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const auto deal = sent(13019).last();
    EXPECT_EQ(cell(deal, "entrust_prop"), QStringLiteral("NB4"));
    EXPECT_EQ(cell(deal, "entrust_amount"), QStringLiteral("300"));
    EXPECT_EQ(cell(deal, "entrust_price"), QStringLiteral("8.78"));
    EXPECT_EQ(cell(deal, "otc_promise_no"), QStringLiteral("700010"));
    EXPECT_EQ(cell(deal, "inv_promise_no"), QStringLiteral("700007"));
    EXPECT_TRUE(cell(deal, "entrust_bs").isEmpty());
    // Both quotes closed by 300: the maker's is gone, the investor's keeps 200.
    ASSERT_TRUE(waitFor([&] { return select->list()->rowCount() == 2 && sent(6177).size() >= 3; }));
    bool makerLeft = false;
    long long investorLeft = 0;
    for (const auto& q : otc->quotes()) {
        makerLeft = makerLeft || q.promiseNo == QStringLiteral("700010");
        if (q.promiseNo == QStringLiteral("700007"))
            investorLeft = q.amount;
    }
    EXPECT_FALSE(makerLeft);
    EXPECT_EQ(investorLeft, 200);
    driver->record(QStringLiteral("click_deal_result"));
}

// The ticked investor quote is kept by its agreement number across the reloads of the
// list (each time the page shows): a quote listed before it does not take the tick, and
// the tick goes when its quote leaves the list.
TEST_F(NegotiatedMarkets, ClickDealKeepsTheTickedQuoteByItsAgreementNumberAcrossAReload)
{
    ax::AxClickTransactionPage* list = openClickDeals();
    ASSERT_NE(list, nullptr);
    list->openRow([&] {
        for (int i = 0; i < list->rowsByColumn().size(); ++i)
            if (list->rowsByColumn()[i].value(QStringLiteral("bjzdydh")) == QStringLiteral("700010"))
                return i;
        return -1;
    }());
    ax::AxClickTransactionSelectPage* select = nullptr;
    ASSERT_TRUE(waitFor([&] { return (select = shown<ax::AxClickTransactionSelectPage>()) != nullptr && select->list()->rowCount() == 2; }));
    auto rowOf = [&](const char* number) {
        for (int i = 0; i < select->rowsByColumn().size(); ++i)
            if (select->rowsByColumn()[i].value(QStringLiteral("bjzdydh")) == QLatin1String(number))
                return i;
        return -1;
    };
    axp::View* box = select->list()->table()->viewWithTag(552 + rowOf("700007"));
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(driver->tap(box));
    ASSERT_EQ(select->chosenRow(), rowOf("700007"));
    auto& quotes = otc->quotes();
    auto reload = [&](int rows) {
        const int asked = int(sent(6177).size());
        axtest::minimiseWindow(delegate->window());
        axtest::restoreWindow(delegate->window());
        return waitFor([&] { return int(sent(6177).size()) > asked && select->list()->rowCount() == rows; });
    };

    // Another investor's quote is listed before it.
    quotes.insert(quotes.begin(), {QStringLiteral("TS"), QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("T704"),
                                   QStringLiteral("700011"), 8.72, 100, 0});
    ASSERT_TRUE(reload(3));
    ASSERT_EQ(rowOf("700011"), 0);
    EXPECT_EQ(select->chosenRow(), rowOf("700007"));
    ASSERT_TRUE(driver->tap(select->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("投资者约定号:")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("投资者约定号:700007")));
    EXPECT_TRUE(alertSays(QStringLiteral("委托价格:8.78")));
    ASSERT_TRUE(press(QStringLiteral("取消")));

    // The ticked quote leaves the list: nothing stays ticked, nothing is dealt.
    quotes.erase(std::remove_if(quotes.begin(), quotes.end(), [](const auto& q) { return q.promiseNo == QStringLiteral("700007"); }),
                 quotes.end());
    ASSERT_TRUE(reload(2));
    EXPECT_EQ(select->chosenRow(), -1);
    for (int r = 0; r < 2; ++r)
        if (auto* b = dynamic_cast<ax::AxCheckBoxWidgets*>(select->list()->table()->viewWithTag(552 + r)))
            EXPECT_FALSE(b->isChecked()) << "row " << r;
    ASSERT_TRUE(driver->tap(select->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请选择相应的股份代码")); }));
    press(QStringLiteral("确认"));
    EXPECT_TRUE(sent(13019).isEmpty());
}

TEST_F(NegotiatedMarkets, AgreementTradeTakesAListedSellAgreementWithItsNameAndSendsC)
{
    ax::AxNTMarketCommitTradePage* page = open<ax::AxNTMarketCommitTradePage>("股转系统", "股转系统", "确定买入");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->entrustType(), 0);
    ASSERT_TRUE(waitFor([&] { return !page->accountField()->text().isEmpty(); }));
    EXPECT_TRUE(page->accountField()->text().endsWith(QStringLiteral("A0002"))) << page->accountField()->text().toStdString();
    ASSERT_TRUE(driver->tap(page->contractButton()));
    ASSERT_TRUE(waitFor([&] { return page->contracts().size() == 2 && driver->findByType<ax::AxPickerView>() != nullptr; }))
        << sent(393).size() << " lists, " << page->contracts().size() << " contracts";
    EXPECT_EQ(cell(sent(393).last(), "trans_type"), QStringLiteral("6S"));
    EXPECT_EQ(page->contracts().first().description(), QStringLiteral("700003 - 830009 - 远岭新材"));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    driver->advance(400);
    ASSERT_TRUE(waitFor([&] { return page->contractField()->text() == QStringLiteral("700003"); }));
    EXPECT_EQ(page->seatField()->text(), QStringLiteral("S803"));
    EXPECT_EQ(page->priceField()->text(), QStringLiteral("5.300"));
    EXPECT_TRUE(page->volumeField()->text().isEmpty());
    ASSERT_TRUE(waitFor([&] { return page->accountField()->text().contains(QStringLiteral("C0001")); }));
    ASSERT_TRUE(retype(page->volumeField(), QStringLiteral("100")));
    driver->record(QStringLiteral("agreement_trade_filled"));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("协议编号:700003")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    const auto order = sent(332).last();
    EXPECT_EQ(cell(order, "entrust_prop"), QStringLiteral("c"));
    EXPECT_EQ(cell(order, "confer_no"), QStringLiteral("700003"));
    EXPECT_EQ(cell(order, "oppo_seatno"), QStringLiteral("S803"));
    EXPECT_EQ(cell(order, "stock_account"), QStringLiteral("C0001"));
    EXPECT_EQ(cell(order, "entrust_bs"), QStringLiteral("1"));
}

// The edition whose code filters the agreement list: the list asked for one code is that
// code's, and a list that comes after the code was changed belongs to no agreement shown.
TEST_F(NegotiatedMarkets, AnAgreementListOfTheCodeTypedBeforeIsNotShownUnderTheCodeTypedNow)
{
    ax::AxNTMarketCommitTradePage* page = open<ax::AxNTMarketCommitTradePage>("股转系统", "股转系统", "确定买入");
    ASSERT_NE(page, nullptr);
    ax::AxConfigration::writeConfigWithKey(QStringLiteral("custumer_type_flag"), QStringLiteral("rosk"));
    const auto takeCode = [&](const QString& code, const QString& name) {
        return typeCode(page->codeField(), code) && waitFor([&] { return page->nameLabel()->text() == name; });
    };
    ASSERT_TRUE(takeCode(QStringLiteral("830009"), QStringLiteral("远岭新材")));
    axpeer::FunctionFaultSpec held;
    held.mode = axpeer::FunctionFault::Held;
    peer.setFunctionFault(103, 393, held);
    ASSERT_TRUE(driver->tap(page->contractButton()));
    ASSERT_TRUE(waitFor([&] { return peer.heldCount(103, 393) == 1; }));
    EXPECT_EQ(cell(sent(393).last(), "stock_code"), QStringLiteral("830009"));
    // The code changed while 830009's list is held; then the list comes.
    ASSERT_TRUE(takeCode(QStringLiteral("430002"), QStringLiteral("明川股份")));
    ASSERT_EQ(peer.releaseHeld(103, 393), 1);
    driver->advance(400);
    driver->settle();
    for (const ax::ContractElem& c : page->contracts())
        EXPECT_EQ(c.stockCode, QStringLiteral("430002")) << c.description().toStdString();
    EXPECT_EQ(driver->findByType<ax::AxPickerView>(), nullptr) << "a list of another code offered";
    // Asked again now, the list is 430002's own, named as the page names it.
    ASSERT_TRUE(driver->tap(page->contractButton()));
    ASSERT_TRUE(waitFor([&] { return !page->contracts().isEmpty() && driver->findByType<ax::AxPickerView>() != nullptr; }));
    EXPECT_EQ(cell(sent(393).last(), "stock_code"), QStringLiteral("430002"));
    for (const ax::ContractElem& c : page->contracts())
        EXPECT_EQ(c.description(), QStringLiteral("700004 - 430002 - 明川股份"));
    // Shown, the list has chosen nothing yet: the form is as the customer left it.
    EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("明川股份"));
    EXPECT_TRUE(page->contractField()->text().isEmpty()) << page->contractField()->text().toStdString();
    driver->record(QStringLiteral("agreement_list_of_the_code_typed"));
}

// The agreement list only offers: "取消" leaves the form as it was, "确定" fills it from the
// agreement chosen, its number in the agreement field.
TEST_F(NegotiatedMarkets, AnAgreementListCancelledLeavesTheFormAsItWas)
{
    ax::AxNTMarketCommitTradePage* page = open<ax::AxNTMarketCommitTradePage>("股转系统", "股转系统", "确定买入");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(driver->tap(page->contractButton()));
    ASSERT_TRUE(waitFor([&] { return page->contracts().size() == 2 && driver->findByType<ax::AxPickerView>() != nullptr; }));
    EXPECT_TRUE(page->contractField()->text().isEmpty()) << page->contractField()->text().toStdString();
    EXPECT_TRUE(page->priceField()->text().isEmpty()) << page->priceField()->text().toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("取消")));
    driver->advance(400);
    driver->settle();
    EXPECT_TRUE(page->contractField()->text().isEmpty()) << page->contractField()->text().toStdString();
    EXPECT_TRUE(page->seatField()->text().isEmpty()) << page->seatField()->text().toStdString();
    EXPECT_TRUE(page->priceField()->text().isEmpty()) << page->priceField()->text().toStdString();
    EXPECT_TRUE(page->codeField()->text().isEmpty()) << page->codeField()->text().toStdString();

    // Asked again and taken: the form holds that agreement, its number alone in the field.
    ASSERT_TRUE(driver->tap(page->contractButton()));
    ASSERT_TRUE(waitFor([&] { return driver->findByType<ax::AxPickerView>() != nullptr; }));
    ASSERT_TRUE(tapText(QStringLiteral("确定")));
    driver->advance(400);
    ASSERT_TRUE(waitFor([&] { return page->contractField()->text() == QStringLiteral("700003"); }))
        << page->contractField()->text().toStdString();
    EXPECT_EQ(page->seatField()->text(), QStringLiteral("S803"));
    EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("远岭新材"));
}

TEST_F(NegotiatedMarkets, TypedAgreementTradeRefusesTheCustomersOwnAccountAsCounterparty)
{
    ax::AxNTMarketCommitTradePage* page = open<ax::AxNTMarketCommitTradePage>("股转系统", "股转系统", "互报成交买入");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->entrustType(), 1);
    ASSERT_NE(page->counterpartyField(), nullptr);
    ASSERT_TRUE(typeCode(page->codeField(), QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return page->accountField()->text().contains(QStringLiteral("C0001")); }));
    ASSERT_TRUE(retype(page->contractField(), QStringLiteral("900001")));
    ASSERT_TRUE(retype(page->priceField(), QStringLiteral("8.80")));
    ASSERT_TRUE(retype(page->volumeField(), QStringLiteral("100")));
    ASSERT_TRUE(retype(page->seatField(), QStringLiteral("S900")));
    ASSERT_TRUE(retype(page->counterpartyField(), QStringLiteral("C0001")));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("您输入的对方股东账号与您的股东账号相同，请确认并重新输入！")); }));
    press(QStringLiteral("确认"));
    ASSERT_TRUE(retype(page->counterpartyField(), QStringLiteral("C7777")));
    driver->record(QStringLiteral("agreement_trade_typed"));
    ASSERT_TRUE(driver->tap(page->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("对方股东账号:C7777")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    EXPECT_EQ(cell(sent(332).last(), "entrust_prop"), QStringLiteral("e"));
    EXPECT_EQ(cell(sent(332).last(), "oppo_stkaccount"), QStringLiteral("C7777"));
}

} // namespace

// The share-transfer pages' second factories, as a downloaded registry names them: the
// order page's takes the kinds of entrustType 0 to 5 only and, for a named security, its
// price in thousandths; the agreement page's is the bare page that asks nothing.
TEST_F(NegotiatedMarkets, ShareTransferTestFactoriesOpenTheirOwnKindsAndPrices)
{
    ASSERT_NE(open<ax::AxTradeMenuPage>("股转系统", "股转系统"), nullptr);
    ax::AxComponentFactory& factory = ax::AxComponentFactory::sharedManager();
    factory.registerComponent(QStringLiteral("ntmentrustTest"), QStringLiteral("AxNTMarketEntrustPage"), QStringLiteral("createTestPage:"));
    factory.registerComponent(QStringLiteral("ntmcommitTest"), QStringLiteral("AxNTMarketCommitTradePage"), QStringLiteral("createTestPage:"));
    const QVariantMap named{{QStringLiteral("code"), QStringLiteral("430001")}, {QStringLiteral("type"), 0x1C01}};
    struct Case {
        const char* component;
        QVariantMap params;
        int kind;
        bool sell;
        QString price;
    } cases[] = {
        // The kinds past the third count as intent buys here; the menu's factory takes them.
        {"ntmentrustTest", {{QStringLiteral("entrustType"), QStringLiteral("7")}}, 0, false, QString()},
        {"ntmentrust", {{QStringLiteral("entrustType"), QStringLiteral("7")}}, 3, true, QString()},
        {"ntmentrustTest", {{QStringLiteral("entrustType"), QStringLiteral("5")}}, 2, true, QString()},
        // A named security's price comes in thousandths; the price text is then not read.
        {"ntmentrustTest",
         {{QStringLiteral("entrustType"), QStringLiteral("3")}, {QStringLiteral("basicInfo"), named},
          {QStringLiteral("EntrustPrice"), QStringLiteral("8750")}, {QStringLiteral("PriceString"), QStringLiteral("1.00")}},
         1, true, QStringLiteral("8.75")},
        {"ntmentrustTest",
         {{QStringLiteral("entrustType"), QStringLiteral("2")}, {QStringLiteral("EntrustPrice"), QStringLiteral("8750")},
          {QStringLiteral("PriceString"), QStringLiteral("7.25")}},
         1, false, QStringLiteral("7.25")},
    };
    for (const Case& c : cases) {
        QObject* made = ax::AxComponentFactory::createAndRegComponent(QString::fromLatin1(c.component), c.params);
        auto* page = dynamic_cast<ax::AxNTMarketEntrustPage*>(made);
        ASSERT_NE(page, nullptr) << c.component;
        ax::AxViewController::sharedManager().addPageToTop(made);
        ASSERT_TRUE(waitFor([&] { return shown<ax::AxNTMarketEntrustPage>() == page; })) << c.component;
        EXPECT_EQ(page->kind(), c.kind) << c.component;
        EXPECT_EQ(page->isSell(), c.sell) << c.component;
        EXPECT_EQ(page->priceField()->text(), c.price) << c.component;
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeMenuPage>() != nullptr; }));
    }
    // The bare agreement page: titled, no rows, nothing asked when shown.
    const int accounts = sent(393).size() + sent(301).size() + sent(403).size();
    QObject* made = ax::AxComponentFactory::createAndRegComponent(QStringLiteral("ntmcommitTest"),
                                                                  QVariantMap{{QStringLiteral("entrustType"), QStringLiteral("1")}});
    auto* bare = dynamic_cast<ax::AxNTMarketCommitTradePage*>(made);
    ASSERT_NE(bare, nullptr);
    ax::AxViewController::sharedManager().addPageToTop(made);
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxNTMarketCommitTradePage>() == bare; }));
    EXPECT_EQ(bare->title(), QStringLiteral("确定卖出"));
    EXPECT_EQ(bare->codeField(), nullptr);
    EXPECT_FALSE(showsText(QStringLiteral("证券代码")));
    driver->advance(1000);
    EXPECT_EQ(sent(393).size() + sent(301).size() + sent(403).size(), accounts);
    driver->record(QStringLiteral("share_transfer_bare_agreement_page"));
}

// The order form on the real keyboards: whichever field edits, it and the order's two
// buttons stay where a finger reaches them above the keyboard; the form is back in place
// once the keyboard has gone.
TEST_F(NegotiatedMarkets, ShareTransferOrderFormStaysAboveTheKeyboard)
{
    ax::AxNTMarketEntrustPage* page = open<ax::AxNTMarketEntrustPage>("股转系统", "股转系统", "定价卖出");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(typeCode(page->codeField(), QStringLiteral("430001")));
    ASSERT_TRUE(waitFor([&] { return page->security() && !page->priceField()->text().isEmpty(); }));
    auto reachable = [&](axp::View* v) {
        const axp::Rect r = v->convertRectToView(v->bounds(), nullptr);
        const qreal keyboardTop = driver->window()->keyboardArea()->frame().top();
        axp::View* hit = driver->window()->hitTest(r.center());
        return driver->window()->bounds().contains(r) && r.bottom() <= keyboardTop && hit && hit->isDescendantOfView(v);
    };
    for (axp::TextField* field : {page->codeField(), page->priceField(), page->volumeField()}) {
        ASSERT_TRUE(driver->tap(field));
        ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
        driver->advance(500);
        EXPECT_TRUE(reachable(field)) << field->placeholder().toStdString();
        EXPECT_TRUE(reachable(page->confirmButton())) << field->placeholder().toStdString();
        EXPECT_TRUE(reachable(page->resetButton())) << field->placeholder().toStdString();
        driver->record(QStringLiteral("share_transfer_keyboard_%1").arg(field == page->volumeField() ? 2 : field == page->priceField() ? 1 : 0));
        field->resignFirstResponder();
        ASSERT_TRUE(waitFor([&] { return !driver->keyboardShown(); }));
        driver->advance(500);
        EXPECT_EQ(page->bounds().top(), 0);
    }
}
