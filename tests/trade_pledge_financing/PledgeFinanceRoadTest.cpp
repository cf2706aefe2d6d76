// The pledge-financing products as a customer meets them: from the trade home's "迅捷贷"
// and "笃行贷" entries through their menus to the real pages, created by the component
// factory and shown by the root controller, against the peer's pledge-financing desk.
#include "trade_money/MoneyRoad.h"
#include "support/AgreementReading.h"
#include "support/SystemLifecycle.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "peer/trade/Counters.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/PledgeFinanceDesk.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "MainFrame/shell/AxViewController.h"
#include "platform/NumberText.h"
#include "trade/pledge/repurchase/AxTradeGpzyCoverPages.h"
#include "trade/query/AxPledgeRecord.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/home/AxTradeFunctionListPage.h"
#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"
#include "trade/pledge/financing/AxPledgeFinanceProduct.h"
#include "trade/pledge/financing/AxRzdxNewStockEntrustPage.h"
#include "trade/pledge/financing/AxRzdxRiskTestPage.h"
#include "trade/pledge/financing/AxRzdxSignContractPage.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/form/AxFormPicker.h"
#include "widgets/form/AxFormRows.h"
#include "widgets/form/AxKeyboardForm.h"
#include "widgets/pickers/AxPickerView.h"

namespace {

using axpeer::FunctionFault;
using axpeer::FunctionFaultSpec;
using Order = ax::AxPledgeFinanceEntrustPage;
using Subscription = ax::AxRzdxNewStockEntrustPage;
using Signing = ax::AxRzdxSignContractPage;
using Questionnaire = ax::AxRzdxRiskTestPage;

// ---- the figures and rules, one table each ---------------------------------------------------

TEST(PledgeFinanceRules, GuaranteeRatiosPercentagesAndAmounts)
{
    struct Ratio {
        const char *av, *back, *amount, *shown;
    };
    for (const Ratio& r : {Ratio{"1.5", "110", "100", "165.000%"}, Ratio{"1.5", "100000", "100000", "150.000%"},
                           Ratio{"1.5", "110", "0", "--"}, Ratio{"1.5", "110", "", "--"}})
        EXPECT_EQ(ax::axPledgeGuaranteeRatio(QString::fromLatin1(r.av), QString::fromLatin1(r.back), QString::fromLatin1(r.amount)),
                  QString::fromLatin1(r.shown))
            << r.av << " " << r.back << " " << r.amount;
    EXPECT_EQ(ax::axPledgePercent(QStringLiteral("0.072")), QStringLiteral("7.200%"));
    // Amounts are 64-bit whole numbers of at most twelve digits: a long text is no amount.
    EXPECT_EQ(ax::axPledgeWholeAmount(QStringLiteral("999999999999")), 999999999999LL);
    EXPECT_EQ(ax::axPledgeWholeAmount(QStringLiteral("0500")), 500);
    EXPECT_FALSE(ax::axPledgeWholeAmount(QStringLiteral("9999999999999")));
    EXPECT_FALSE(ax::axPledgeWholeAmount(QStringLiteral("50.5")));
    EXPECT_FALSE(ax::axPledgeWholeAmount(QString()));
}

TEST(PledgeFinanceRules, SubscriptionQuantityKeepsWholeHandsWithinWhatIsAvailable)
{
    struct Case {
        const char* volume;
        long long hand;
        double available;
        bool valid;
    };
    for (const Case& c : {Case{"1200", 100, 1250, true}, Case{"1250", 100, 1250, false}, Case{"300", 100, 5000, true},
                          Case{"350", 100, 5000, false}, Case{"0300", 100, 5000, false}, Case{"0", 100, 5000, false},
                          Case{"1300", 100, 1250, false}, Case{"2000", 1000, 7000, true}})
        EXPECT_EQ(ax::axRzdxVolumeValid(QString::fromLatin1(c.volume), c.hand, c.available), c.valid)
            << c.volume << " hand " << c.hand << " available " << c.available;
}

TEST(PledgeFinanceRules, AgreementEntriesSplitIntoNameAndAddress)
{
    EXPECT_EQ(Signing::agreementList(QStringLiteral("甲|https://a;坏;乙|https://b|c;丙|http://c")),
              (QStringList{QStringLiteral("甲"), QStringLiteral("https://a"), QStringLiteral("丙"), QStringLiteral("http://c")}));
    EXPECT_TRUE(Signing::agreementList(QString()).isEmpty());
}

// ---- the roads ---------------------------------------------------------------------------------

class PledgeFinanceRoad : public axtest::MoneyRoadFixture {
protected:
    void SetUp() override
    {
        MoneyRoadFixture::SetUp();
        // Shares of the pledged stock that every order of a road can pledge.
        trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"),
                                        QStringLiteral("S02"), QStringLiteral("600036"), 20000, 20000, 36.20});
        launch({QStringLiteral("trade_default_tab_page=0")});
    }
    template <class Page>
    Page* open(const char* product, const char* item)
    {
        return axtest::openFromTradeHome<Page>(*this, product, product, item);
    }
    QList<axpeer::Request> sentOf(int function) const { return peer.requestsFor(103, function); }
    // Product A's order with 600036 chosen, its first trial answered.
    Order* productAOrderOf600036()
    {
        Order* page = open<Order>("迅捷贷", "融资委托");
        if (!page || !chooseStock(page->codeField(), QStringLiteral("600036"),
                                  [page] { return page->security() ? page->security()->code() : QString(); }))
            return nullptr;
        return waitFor([&] { return page->valueText(QStringLiteral("可借金额")) != QLatin1String("--"); }) ? page : nullptr;
    }
    static bool carries(const axpeer::Request& r, const char* column)
    {
        return r.columns.contains(QString::fromLatin1(column));
    }
    bool chooseStock(axp::TextField* code, const QString& wanted, const std::function<QString()>& chosen)
    {
        code->setText(QString());
        return driver->typeText(code, wanted) && waitFor([&] { return chosen() == wanted; });
    }
    bool retype(axp::TextField* field, const QString& text)
    {
        field->setText(QString());
        const bool typed = driver->typeText(field, text);
        field->resignFirstResponder();
        driver->settle();
        return typed;
    }
    // Sign page: the agreements read and the questionnaire answered (score accepted).
    Signing* signPageReady()
    {
        Signing* page = open<Signing>("迅捷贷", "协议签署");
        if (!page)
            return nullptr;
        if (!axtest::readAgreements(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); }, page->readButtons()))
            return nullptr;
        if (!answerQuestionnaire(page) || !waitFor([&] { return alertSays(QStringLiteral("测评结果")); }) ||
            !press(QStringLiteral("确定")))
            return nullptr;
        return waitFor([&] { return shown<Signing>() == page && page->testDone(); }) ? page : nullptr;
    }
    bool answerQuestionnaire(Signing* page)
    {
        if (!driver->tap(page->testButton()) || !waitFor([&] { return showsText(QStringLiteral("30岁以下")); }))
            return false;
        for (const char* choice : {"30岁以下", "5年以上", "股票"})
            if (!tapText(QString::fromUtf8(choice)))
                return false;
        return tapConfirm();
    }
    bool tapConfirm()
    {
        Questionnaire* test = shown<Questionnaire>();
        bool tapped = false;
        for (int i = 0; test && i < 8 && !(tapped = driver->tap(test->confirmButton())); ++i)
            driver->drag(axp::Point(160, 450), axp::Point(160, 150));
        return tapped;
    }
};

TEST_F(PledgeFinanceRoad, TheTradeHomeOpensBothProductMenusWithTheirRealPages)
{
    // Product A's menu: its title, its two tabs and the business rows; no placeholder page.
    ASSERT_TRUE(open<Order>("迅捷贷", "融资委托")) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(shown<Order>()->product().id, ax::AxPledgeFinanceProduct::A);
    EXPECT_FALSE(showsText(QStringLiteral("当前链接页面正在建设中，敬请期待")));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("补充质押")) && showsText(QStringLiteral("新股申购")); }));
    ASSERT_TRUE(tapText(QStringLiteral("补充质押")));
    ASSERT_TRUE(waitFor([&] { return shown<Order>() && shown<Order>()->kind() == Order::Supplementary; }));
    EXPECT_EQ(shown<Order>()->targetName(), QStringLiteral("vyxoSupplementaryEntrustPage"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("新股申购")); }));
    ASSERT_TRUE(tapText(QStringLiteral("新股申购")));
    ASSERT_TRUE(waitFor([&] { return shown<Subscription>() != nullptr; }));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("协议签署")); }));
    ASSERT_TRUE(tapText(QStringLiteral("协议签署")));
    ASSERT_TRUE(waitFor([&] { return shown<Signing>() != nullptr; }));
}

TEST_F(PledgeFinanceRoad, ProductAOrderShowsTheTrialAndSendsItsFunderAndTerm)
{
    // The rate query and the first trial: the pledgeable volume, the money and the ratio.
    Order* page = productAOrderOf600036();
    ASSERT_TRUE(page);
    const axpeer::Request trial = sentOf(28762).last();
    EXPECT_EQ(trial.value(QStringLiteral("funder_no")), QStringLiteral("2"));
    EXPECT_EQ(trial.value(QStringLiteral("srp_kind_days")), QStringLiteral("365"));
    EXPECT_EQ(trial.value(QStringLiteral("srp_kind")), QStringLiteral("2"));
    EXPECT_EQ(trial.value(QStringLiteral("action_in")), QStringLiteral("0"));
    EXPECT_FALSE(carries(trial, "entrust_balance"));
    EXPECT_NE(page->valueText(QStringLiteral("可质押数量")), QStringLiteral("--"));
    EXPECT_TRUE(page->valueText(QStringLiteral("履约保障比")).endsWith(QLatin1Char('%')));
    EXPECT_TRUE(page->valueText(QStringLiteral("融资利率")).endsWith(QLatin1Char('%')));

    // 5050: refused on the device, nothing goes.
    const int orders = int(sentOf(7797).size());
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("5050")));
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("最小变动单位为100元")); }));
    dismissAlerts();
    EXPECT_EQ(int(sentOf(7797).size()), orders);

    // 4900: red, no amount in the trial, warned in the confirmation and still sent.
    const int trials = int(sentOf(28762).size());
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("4900")));
    ASSERT_TRUE(waitFor([&] { return int(sentOf(28762).size()) > trials && page->valueText(QStringLiteral("质押数量")).isEmpty(); }));
    EXPECT_FALSE(carries(sentOf(28762).last(), "entrust_balance"));
    EXPECT_EQ(page->amountField()->textColor(), QColor(QStringLiteral("#f24957")));
    ASSERT_TRUE(waitFor([&] { return driver->tap(page->orderButton()); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("借款金额不合法")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return int(sentOf(7797).size()) == orders + 1; }));
    // The counter keeps its minimum: its words, the form kept.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("借款金额低于最低融资金额")); }));
    dismissAlerts();
    EXPECT_EQ(page->amountField()->text(), QStringLiteral("4900"));

    // "0500": warned for its leading zero, not refused for the step.
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("0500")));
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("借款金额不合法")); }));
    ASSERT_TRUE(press(QStringLiteral("取消")));

    // 6000 within what the trial allows: the trial for the amount, then the order.
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("6000")));
    ASSERT_TRUE(waitFor([&] { return !page->valueText(QStringLiteral("质押数量")).isEmpty(); }));
    EXPECT_EQ(sentOf(28762).last().value(QStringLiteral("entrust_balance")), QStringLiteral("6000"));
    const QString dateBack = sentOf(28762).first().value(QStringLiteral("srp_kind_days"));
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("资金用途:用途不限")); }));
    EXPECT_FALSE(alertSays(QStringLiteral("不合法")));
    // The amount in money and the product's rate as the form shows it.
    EXPECT_TRUE(alertSays(QStringLiteral("借款金额:6000.00")));
    EXPECT_TRUE(alertSays(QStringLiteral("融资利率:") + page->valueText(QStringLiteral("融资利率"))));
    driver->record(QStringLiteral("pledge_finance_a_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    const axpeer::Request order = sentOf(7797).last();
    EXPECT_EQ(order.value(QStringLiteral("funder_no")), QStringLiteral("2"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_balance")), QStringLiteral("6000"));
    EXPECT_EQ(order.value(QStringLiteral("srp_kind")), QStringLiteral("2"));
    EXPECT_FALSE(order.value(QStringLiteral("date_back")).isEmpty());
    EXPECT_FALSE(order.value(QStringLiteral("entrust_amount")).isEmpty());
    // The form is cleared for the next order.
    EXPECT_TRUE(page->codeField()->text().isEmpty());
    EXPECT_EQ(page->valueText(QStringLiteral("可借金额")), QStringLiteral("--"));
}

// The volume to pledge and the guarantee ratio belong to the amount their trial was asked
// for: "下单" tapped while a new amount is still being typed confirms and sends nothing of
// the previous amount's trial, and an edit of the amount takes them off the form.
TEST_F(PledgeFinanceRoad, AnOrderTappedWhileTheAmountChangesCarriesTheVolumeOfItsOwnTrial)
{
    Order* page = productAOrderOf600036();
    ASSERT_TRUE(page);
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("6000")));
    ASSERT_TRUE(waitFor([&] { return !page->valueText(QStringLiteral("质押数量")).isEmpty() && page->valueText(QStringLiteral("质押数量")) != QLatin1String("--"); }));
    ASSERT_TRUE(answersIn());
    const QString for6000 = page->valueText(QStringLiteral("质押数量"));

    // The trial of the next amount comes late; the customer taps "下单" with the keyboard up.
    FunctionFaultSpec late;
    late.mode = FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 28762, late);
    page->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("12000")));
    EXPECT_EQ(page->valueText(QStringLiteral("履约保障比")), QStringLiteral("--")) << "the ratio of the trial without an amount stayed";
    const int trials = int(sentOf(28762).size());
    ASSERT_TRUE(driver->tap(page->orderButton()));
    driver->settle();
    EXPECT_FALSE(alertSays(QStringLiteral("质押数量:%1").arg(for6000))) << "confirmed with the 6000 trial's volume";
    ASSERT_TRUE(waitFor([&] { return int(sentOf(28762).size()) > trials; }));
    EXPECT_EQ(sentOf(28762).last().value(QStringLiteral("entrust_balance")), QStringLiteral("12000"));
    // Its answer: the volume for 12000, and only then the confirmation.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("借款金额:12000")); }));
    const QString for12000 = page->valueText(QStringLiteral("质押数量"));
    EXPECT_NE(for12000, for6000);
    EXPECT_TRUE(alertSays(QStringLiteral("质押数量:%1").arg(for12000)));
    EXPECT_TRUE(page->valueText(QStringLiteral("履约保障比")).endsWith(QLatin1Char('%')));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const QList<axpeer::Request> orders = sentOf(7797);
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.last().value(QStringLiteral("entrust_balance")), QStringLiteral("12000"));
    EXPECT_EQ(orders.last().value(QStringLiteral("entrust_amount")), for12000);
    dismissAlerts();
}

TEST_F(PledgeFinanceRoad, SupplementaryPledgeListsOnlyTheProductsInitialContractsAndJoinsTheChosenOne)
{
    Order* page = open<Order>("迅捷贷", "补充质押");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->kind(), Order::Supplementary);
    ASSERT_TRUE(waitFor([&] { return !page->contracts().isEmpty(); }));
    // Only product A's own funder: neither product B's ("1") nor the stock-pledge repo's.
    for (const ax::AxPledgeContract& c : page->contracts()) {
        EXPECT_EQ(c.value(QStringLiteral("AxFunderNoKey")), QStringLiteral("2"))
            << "another business's contract was listed: " << c.value(QStringLiteral("AxContractIdKey")).toStdString();
        EXPECT_EQ(c.value(QStringLiteral("AxJoinContractIdKey")), c.value(QStringLiteral("AxContractIdKey")));
    }
    // The fixture's product-A contract: its guarantee ratio from its own figures.
    int fixture = -1;
    for (int i = 0; i < page->contracts().size(); ++i)
        if (page->contracts()[i].value(QStringLiteral("AxContractIdKey")).startsWith(QLatin1Char('F')))
            fixture = i;
    ASSERT_GE(fixture, 0);
    page->chooseContract(fixture);
    const ax::AxPledgeContract c = page->contracts()[fixture];
    EXPECT_EQ(page->choiceField()->text(), c.value(QStringLiteral("AxJoinContractIdKey")));
    EXPECT_EQ(page->valueText(QStringLiteral("履约保障比")),
              ax::axPledgeGuaranteeRatio(c.value(QStringLiteral("AxAvMarginRatioKey")), c.value(QStringLiteral("AxRealBackBalanceKey")),
                                         c.value(QStringLiteral("AxEntrustBalanceKey"))));
    ASSERT_TRUE(chooseStock(page->codeField(), QStringLiteral("600036"),
                            [page] { return page->security() ? page->security()->code() : QString(); }));
    ASSERT_TRUE(waitFor([&] { return page->valueText(QStringLiteral("可质押数量")) != QLatin1String("--"); }));
    const axpeer::Request trial = sentOf(28762).last();
    EXPECT_EQ(trial.value(QStringLiteral("join_contract_id")), c.value(QStringLiteral("AxJoinContractIdKey")));
    EXPECT_EQ(trial.value(QStringLiteral("date_back")), c.value(QStringLiteral("AxDateBackKey")));
    EXPECT_EQ(trial.value(QStringLiteral("action_in")), QStringLiteral("1"));
    EXPECT_EQ(page->valueText(QStringLiteral("购回日期")), c.value(QStringLiteral("AxDateBackKey")));
    EXPECT_EQ(page->valueText(QStringLiteral("预警值")), QStringLiteral("150.000%"));
    // The plus button: 100 shares and a trial for them; the ratio is the contract's with
    // them added, and moves again with a volume typed.
    const QString own = page->valueText(QStringLiteral("履约保障比"));
    const axpeer::OrderBook::Security* stock = trade->orderBook().security(QStringLiteral("600036"));
    ASSERT_NE(stock, nullptr);
    const double price = std::round(stock->price * 100) / 100; // the counter's price, in cents
    const auto ratioWith = [&](int shares) {
        const double covered = axp::leadingDouble(c.value(QStringLiteral("AxAvMarginRatioKey"))) *
                               axp::leadingDouble(c.value(QStringLiteral("AxRealBackBalanceKey")));
        return ax::axPledgePercent(axp::fixedText((covered + price * shares) / axp::leadingDouble(c.value(QStringLiteral("AxEntrustBalanceKey"))), 4));
    };
    const int trials = int(sentOf(28762).size());
    ASSERT_TRUE(driver->tap(page->plusButton()));
    ASSERT_TRUE(waitFor([&] { return int(sentOf(28762).size()) == trials + 1; }));
    EXPECT_EQ(page->amountField()->text(), QStringLiteral("100"));
    EXPECT_EQ(sentOf(28762).last().value(QStringLiteral("entrust_amount")), QStringLiteral("100"));
    ASSERT_TRUE(waitFor([&] { return page->valueText(QStringLiteral("履约保障比")) == ratioWith(100); }))
        << page->valueText(QStringLiteral("履约保障比")).toStdString() << " for " << ratioWith(100).toStdString();
    EXPECT_NE(ratioWith(100), own);
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("2000")));
    ASSERT_TRUE(waitFor([&] { return page->valueText(QStringLiteral("履约保障比")) == ratioWith(2000); }))
        << page->valueText(QStringLiteral("履约保障比")).toStdString() << " for " << ratioWith(2000).toStdString();
    driver->record(QStringLiteral("pledge_finance_supplementary_ratio"));
    // No volume: the contract's own ratio again; back to the 100 shares of the order below.
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("0")));
    EXPECT_EQ(page->valueText(QStringLiteral("履约保障比")), own);
    ASSERT_TRUE(driver->tap(page->plusButton()));
    ASSERT_TRUE(waitFor([&] { return page->valueText(QStringLiteral("履约保障比")) == ratioWith(100); }));
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("补充质押(补券)")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const axpeer::Request order = sentOf(7797).last();
    EXPECT_EQ(order.value(QStringLiteral("entrust_balance")), QStringLiteral("0"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("100"));
    // Placed: the contract is asked again, and shows the ratio the 100 shares gave it.
    const auto contractRatio = [&] {
        const ax::AxPledgeContract& now = page->contracts().value(fixture);
        return ax::axPledgeGuaranteeRatio(now.value(QStringLiteral("AxAvMarginRatioKey")), now.value(QStringLiteral("AxRealBackBalanceKey")),
                                          now.value(QStringLiteral("AxEntrustBalanceKey")));
    };
    ASSERT_TRUE(waitFor([&] { return contractRatio() != own && page->valueText(QStringLiteral("履约保障比")) == contractRatio(); }))
        << page->valueText(QStringLiteral("履约保障比")).toStdString() << " for " << contractRatio().toStdString();
    EXPECT_EQ(order.value(QStringLiteral("join_contract_id")), c.value(QStringLiteral("AxJoinContractIdKey")));
    EXPECT_EQ(order.value(QStringLiteral("date_back")), c.value(QStringLiteral("AxDateBackKey")));
    dismissAlerts();
}

// The contract list is asked again each time the page shows: one that has shrunk below
// the remembered contract chooses none (no trial goes without a repurchase date), and the
// order stops at the missing contract.
TEST_F(PledgeFinanceRoad, AShorterContractListOnShowingAgainClearsTheChoiceAndStopsTheOrder)
{
    const QStringList added = {pledgeFinance->addContract(QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("2"),
                                                          QStringLiteral("600036"), 1000000, 1000),
                               pledgeFinance->addContract(QStringLiteral("1001"), QStringLiteral("2"), QStringLiteral("2"),
                                                          QStringLiteral("600036"), 1000000, 1000)};
    Order* page = open<Order>("迅捷贷", "补充质押");
    ASSERT_TRUE(page);
    ASSERT_TRUE(waitFor([&] { return page->contracts().size() >= 3; }));
    const int last = int(page->contracts().size()) - 1;
    const QString lastId = page->contracts()[last].value(QStringLiteral("AxJoinContractIdKey"));
    ASSERT_TRUE(added.contains(lastId));
    // The contract field's sheet turned to the last row, "确定".
    ASSERT_TRUE(driver->tap(page->choiceField()));
    ASSERT_TRUE(waitFor([&] { return page->contractPicker()->sheet() != nullptr; }));
    auto* wheel = dynamic_cast<ax::AxPickerView*>(page->contractPicker()->sheet()->currentView());
    ASSERT_TRUE(wheel && driver->spin(wheel, 0, last));
    driver->settle();
    page->contractPicker()->sheet()->doOK();
    ASSERT_TRUE(waitFor([&] { return page->contractPicker()->sheet() == nullptr; }));
    ASSERT_EQ(page->contractIndex(), last);
    EXPECT_EQ(page->choiceField()->text(), lastId);
    ASSERT_TRUE(chooseStock(page->codeField(), QStringLiteral("600036"),
                            [page] { return page->security() ? page->security()->code() : QString(); }));
    ASSERT_TRUE(waitFor([&] { return page->valueText(QStringLiteral("可质押数量")) != QLatin1String("--"); }));
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("100")));
    ASSERT_TRUE(answersIn());

    // The customer leaves the application; the counter settles both new contracts; back in
    // the foreground the page shows again and asks its list again.
    const int lists = int(sentOf(7786).size()), trials = int(sentOf(28762).size()), orders = int(sentOf(7797).size());
    axtest::minimiseWindow(delegate->window());
    QList<axpeer::QueryRow>& book = pledge->financeContracts();
    for (int i = int(book.size()) - 1; i >= 0; --i)
        if (const auto id = book[i].find(QStringLiteral("contract_id")); id != book[i].end() && added.contains(id->second))
            book.removeAt(i);
    clock->clock.advance(5000);
    axtest::restoreWindow(delegate->window());
    ASSERT_TRUE(waitFor([&] { return shown<Order>() == page && int(sentOf(7786).size()) > lists; }));
    ASSERT_TRUE(answersIn());
    EXPECT_LT(page->contracts().size(), last + 1);
    EXPECT_EQ(page->contractIndex(), -1);
    EXPECT_TRUE(page->choiceField()->text().isEmpty());
    EXPECT_EQ(page->valueText(QStringLiteral("履约保障比")), QStringLiteral("--"));
    EXPECT_EQ(int(sentOf(28762).size()), trials) << "a trial went without a contract";

    // The stock and the volume stay; the order asks for a contract and sends nothing.
    EXPECT_FALSE(page->codeField()->text().isEmpty());
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请选择关联合同号")); }));
    dismissAlerts();
    EXPECT_EQ(int(sentOf(7797).size()), orders);
}

TEST_F(PledgeFinanceRoad, ProductBSupplementaryCollateralKeepsToProductBContracts)
{
    Order* page = open<Order>("笃行贷", "补充担保品");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->targetName(), QStringLiteral("duxaSupplementaryEntrustPage"));
    ASSERT_TRUE(waitFor([&] { return !page->contracts().isEmpty(); }));
    for (const ax::AxPledgeContract& c : page->contracts())
        EXPECT_EQ(c.value(QStringLiteral("AxFunderNoKey")), QStringLiteral("1"));
    ASSERT_TRUE(chooseStock(page->codeField(), QStringLiteral("600036"),
                            [page] { return page->security() ? page->security()->code() : QString(); }));
    ASSERT_TRUE(waitFor([&] { return page->valueText(QStringLiteral("可质押数量")) != QLatin1String("--"); }));
    EXPECT_EQ(sentOf(28762).last().value(QStringLiteral("funder_no")), QStringLiteral("1"));
    // A typed quantity asks the trial once editing ends; no step rule applies to it.
    const int trials = int(sentOf(28762).size());
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("150")));
    ASSERT_TRUE(waitFor([&] { return int(sentOf(28762).size()) > trials; }));
    EXPECT_EQ(sentOf(28762).last().value(QStringLiteral("entrust_amount")), QStringLiteral("150"));
    ASSERT_TRUE(waitFor([&] { return driver->tap(page->orderButton()); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("操作类别:补充担保品")); }));
    EXPECT_FALSE(alertSays(QStringLiteral("不合法")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const axpeer::Request order = sentOf(7797).last();
    EXPECT_EQ(order.value(QStringLiteral("funder_no")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_balance")), QStringLiteral("0"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("150"));
}

TEST_F(PledgeFinanceRoad, ProductBOrderTakesItsTermFromTheCounter)
{
    Order* page = open<Order>("笃行贷", "融资委托");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->choiceField()->text(), QStringLiteral("新股申购"));
    ASSERT_TRUE(chooseStock(page->codeField(), QStringLiteral("600036"),
                            [page] { return page->security() ? page->security()->code() : QString(); }));
    // The term list of funder "1" (7785), its first term chosen and tried.
    ASSERT_TRUE(waitFor([&] { return !page->termField()->text().isEmpty() && page->valueText(QStringLiteral("可借金额")) != QLatin1String("--"); }));
    const axpeer::Request terms = sentOf(7785).last();
    EXPECT_EQ(terms.value(QStringLiteral("funder_no")), QStringLiteral("1"));
    EXPECT_EQ(terms.value(QStringLiteral("srp_kind")), QStringLiteral("1"));
    const QString days = ax::entrustform::codePart(page->termField()->text());
    EXPECT_EQ(sentOf(28762).last().value(QStringLiteral("srp_kind_days")), days);
    EXPECT_EQ(sentOf(28762).last().value(QStringLiteral("funder_no")), QStringLiteral("1"));
    EXPECT_EQ(sentOf(28762).last().value(QStringLiteral("action_in")), QStringLiteral("1"));
    // Another term empties a typed amount and asks the trial again.
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("6000")));
    page->chooseTerm(1);
    EXPECT_TRUE(page->amountField()->text().isEmpty());
    ASSERT_TRUE(waitFor([&] { return ax::entrustform::codePart(page->termField()->text()) != days; }));
    ASSERT_TRUE(waitFor([&] { return page->valueText(QStringLiteral("可借金额")) != QLatin1String("--"); }));
    // The term's least loan is shown; an amount under it is stopped on the device.
    EXPECT_EQ(page->valueText(QStringLiteral("融资起点金额")), QStringLiteral("5000.00元"));
    const int orders = int(sentOf(7797).size());
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("4900")));
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("借款金额不能低于融资起点金额5000.00元")); }));
    dismissAlerts();
    waitFor([] { return false; }, 5);
    EXPECT_EQ(int(sentOf(7797).size()), orders) << "an amount under the least loan was sent";
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("6000")));
    ASSERT_TRUE(waitFor([&] { return !page->valueText(QStringLiteral("质押数量")).isEmpty(); }));
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("资金用途:新股申购")); }));
    // The term, its repurchase date and its rate, and the amount in money.
    EXPECT_TRUE(alertSays(QStringLiteral("期限类型:") + page->termField()->text()));
    EXPECT_TRUE(alertSays(QStringLiteral("购回日期:") + page->valueText(QStringLiteral("购回日期"))));
    EXPECT_TRUE(alertSays(QStringLiteral("融资利率:6.500%")) || alertSays(QStringLiteral("融资利率:6.900%")));
    EXPECT_TRUE(alertSays(QStringLiteral("借款金额:6000.00")));
    driver->record(QStringLiteral("pledge_finance_b_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const axpeer::Request order = sentOf(7797).last();
    EXPECT_EQ(order.value(QStringLiteral("funder_no")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("srp_kind")), QStringLiteral("1"));
    EXPECT_TRUE(carries(order, "join_contract_id"));
    EXPECT_TRUE(page->termField()->text().isEmpty());
}

// "阅读" opens the agreement in the client, from the peer's pages; it counts as read once its
// text has loaded, not on the tap.
TEST_F(PledgeFinanceRoad, AnAgreementIsReadInTheClientAndCountsOnlyOnceItsTextHasLoaded)
{
    Signing* page = open<Signing>("迅捷贷", "协议签署");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->readButtons().size(), 2);
    ASSERT_TRUE(driver->tap(page->readButtons()[0]));
    ax::AxAgreementReader* reader = ax::AxAgreementReader::current();
    ASSERT_NE(reader, nullptr) << "the agreement left the client";
    EXPECT_EQ(reader->title(), QStringLiteral("股票质押融资客户协议"));
    // Its bar below the status strip, which stays in sight over it.
    const axp::Rect bar = reader->backButton()->convertRectToView(reader->backButton()->bounds(), nullptr);
    EXPECT_EQ(bar.top(), axp::Screen::main().statusBarHeight());
    EXPECT_EQ(reader->frame().bottom(), axp::Screen::main().bounds().bottom());
    ASSERT_TRUE(waitFor([&] { return reader->hasLoaded(); }, 600));
    EXPECT_TRUE(page->firstRead());
    EXPECT_TRUE(startup->httpRequests().contains(QStringLiteral("/agreement/rzdx.html")));
    EXPECT_TRUE(reader->webView()->errorText().isEmpty());
    driver->record(QStringLiteral("rzdx_agreement_reader"));
    ASSERT_TRUE(driver->tap(reader->backButton()));
    // The second is not read: the box says so after the questionnaire.
    EXPECT_FALSE(page->secondRead());
    ASSERT_TRUE(answerQuestionnaire(page));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("测评结果")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return shown<Signing>() == page && page->testDone(); }));
    ASSERT_TRUE(driver->tap(page->checkBox()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请返回阅读风险揭示书")); }));
    EXPECT_FALSE(page->signButton()->isEnabled());
    // The consent is not taken: the box does not stay ticked beside a signing that is off.
    EXPECT_FALSE(page->checkBox()->isChecked());
    ASSERT_TRUE(press(QStringLiteral("确定")));
    // Everything read, one tick turns the signing on.
    ASSERT_TRUE(axtest::readAgreements(*driver, [&](const std::function<bool()>& d) { return waitFor(d, 600); }, page->readButtons()));
    ASSERT_TRUE(waitFor([&] { return shown<Signing>() == page && page->secondRead(); }));
    ASSERT_TRUE(driver->tap(page->checkBox()));
    EXPECT_TRUE(page->checkBox()->isChecked());
    EXPECT_TRUE(waitFor([&] { return page->signButton()->isEnabled(); }));
}

TEST_F(PledgeFinanceRoad, QuestionnaireStoresTheCountersLevelAndNothingOnSilence)
{
    Signing* page = open<Signing>("迅捷贷", "协议签署");
    ASSERT_TRUE(page);
    ax::AxUserTradeInfoModels* record = ax::AxTradeConfigration::sharedManager().usermodels();
    ASSERT_TRUE(record);
    record->corpRiskLevel = QStringLiteral("before");

    // A silent scoring: the question stays, nothing is stored, no score reaches the signing.
    FunctionFaultSpec silent;
    peer.setFunctionFault(103, 28340, silent);
    ASSERT_TRUE(answerQuestionnaire(page));
    for (int t = 0; t < 40; ++t)
        clock->clock.advance(1000), driver->settle();
    ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
    // The scoring may have been recorded: unknown, with where to look, never "try again".
    EXPECT_TRUE(alertSays(QStringLiteral("风险测评结果未知，请勿重复提交，请查询风险等级"))) << alerts().last()->message().toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("请稍后重试")));
    EXPECT_FALSE(alertSays(QStringLiteral("您的得分")));
    dismissAlerts();
    EXPECT_EQ(record->corpRiskLevel, QStringLiteral("before"));
    EXPECT_FALSE(page->testDone());
    ASSERT_TRUE(shown<Questionnaire>());

    // Answered: the counter's level goes into the session, the page closes, the score is told.
    peer.clearFunctionFaults();
    ASSERT_TRUE(tapConfirm());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("测评结果")); }));
    EXPECT_TRUE(sentOf(28340).last().value(QStringLiteral("batch_entrust_info")).startsWith(QLatin1String("1,")));
    EXPECT_EQ(sentOf(28340).last().value(QStringLiteral("paper_type")), QStringLiteral("o"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return shown<Signing>() == page && page->testDone(); }));
    EXPECT_NE(record->corpRiskLevel, QStringLiteral("before"));
    EXPECT_FALSE(record->corpRiskLevel.isEmpty());
}

// A counter that wants the level set: its "确定进入设置" leads into the level choice (the
// assessed level only), the level is set with 240, and only a set level is kept.
TEST_F(PledgeFinanceRoad, QuestionnaireLeadsIntoTheLevelChoiceWhenTheCounterAsksAndKeepsOnlyASetLevel)
{
    pledgeFinance->setPaperAsksLevelSet(true);
    Signing* page = open<Signing>("迅捷贷", "协议签署");
    ASSERT_TRUE(page);
    ax::AxUserTradeInfoModels* record = ax::AxTradeConfigration::sharedManager().usermodels();
    ASSERT_TRUE(record);
    record->corpRiskLevel = QStringLiteral("before");
    ASSERT_TRUE(answerQuestionnaire(page));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("风险等级需要设置，确定进入设置")); }));
    EXPECT_EQ(record->corpRiskLevel, QStringLiteral("before"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    Questionnaire* test = shown<Questionnaire>();
    ASSERT_TRUE(test);
    ASSERT_TRUE(waitFor([&] { return test->step() == 1 && test->testArray().size() == 1; }));
    ASSERT_EQ(test->testArray()[0].answers.size(), 1);
    const QString level = test->testArray()[0].answers[0].score;
    const QString name = test->testArray()[0].answers[0].text;
    EXPECT_EQ(name, test->riskLevelName());
    driver->record(QStringLiteral("h81-questionnaire-level-choice"));

    // Nothing ticked: the page asks for a level and sends nothing.
    ASSERT_TRUE(tapConfirm());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请选择风险等级")); }));
    dismissAlerts();
    EXPECT_TRUE(sentOf(240).isEmpty());

    // A silent setting keeps nothing and leaves the choice for another try.
    ASSERT_TRUE(tapText(name));
    FunctionFaultSpec silent;
    peer.setFunctionFault(103, 240, silent);
    ASSERT_TRUE(tapConfirm());
    for (int t = 0; t < 40; ++t)
        clock->clock.advance(1000), driver->settle();
    ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
    EXPECT_FALSE(alertSays(QStringLiteral("风险等级成功设置为")));
    EXPECT_TRUE(alertSays(QStringLiteral("风险等级设置结果未知，请勿重复提交，请查询风险等级"))) << alerts().last()->message().toStdString();
    dismissAlerts();
    EXPECT_EQ(record->corpRiskLevel, QStringLiteral("before"));
    EXPECT_EQ(test->step(), 1);

    peer.clearFunctionFaults();
    ASSERT_TRUE(tapConfirm());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("风险等级成功设置为：%1级,%2!").arg(level, name)); }));
    EXPECT_EQ(sentOf(240).last().value(QStringLiteral("corp_risk_level")), level);
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return shown<Signing>() == page && page->testDone(); }));
    EXPECT_EQ(record->corpRiskLevel, level);
}

TEST_F(PledgeFinanceRoad, QuestionnaireGroupsTheCountersRowsAndRefusesAnUnansweredQuestion)
{
    // Rows 1 A, 1 A, 1 B, 2 A: two questions, the first of two answers.
    auto row = [](const char* q, const char* c, const char* text, const char* score) {
        return axpeer::QueryRow{{QStringLiteral("question_no"), QString::fromLatin1(q)},
                                {QStringLiteral("question_text"), QStringLiteral("问题") + QString::fromLatin1(q)},
                                {QStringLiteral("question_kind"), QStringLiteral("0")},
                                {QStringLiteral("question_choice"), QString::fromLatin1(c)},
                                {QStringLiteral("choice_text"), QString::fromUtf8(text)},
                                {QStringLiteral("choice_score"), QString::fromLatin1(score)}};
    };
    counters->rows(103, 28339) = {row("1", "A", "甲", "1"), row("1", "A", "甲", "1"), row("1", "B", "乙", "3"),
                                  row("2", "A", "丙", "1")};
    Signing* page = open<Signing>("迅捷贷", "协议签署");
    ASSERT_TRUE(page);
    ASSERT_TRUE(driver->tap(page->testButton()));
    ASSERT_TRUE(waitFor([&] { return shown<Questionnaire>() && shown<Questionnaire>()->testArray().size() == 2; }));
    Questionnaire* test = shown<Questionnaire>();
    EXPECT_EQ(test->testArray()[0].answers.size(), 2);
    EXPECT_EQ(test->testArray()[1].answers.size(), 1);
    ASSERT_TRUE(tapText(QStringLiteral("乙")));
    ASSERT_TRUE(tapConfirm());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("问卷尚未完成，请检查！")); }));
    dismissAlerts();
    const int submits = int(sentOf(28340).size());
    ASSERT_TRUE(tapText(QStringLiteral("丙")));
    ASSERT_TRUE(tapConfirm());
    ASSERT_TRUE(waitFor([&] { return int(sentOf(28340).size()) == submits + 1; }));
    EXPECT_EQ(sentOf(28340).last().value(QStringLiteral("batch_entrust_info")), QStringLiteral("1,B,3;2,A,1"));
}

TEST_F(PledgeFinanceRoad, SigningAsksEveryMainAccountSignsTheUnsignedAndNamesARefusal)
{
    Signing* page = signPageReady();
    ASSERT_TRUE(page);
    // Unticked reading: the box does not enable signing without every step.
    ASSERT_TRUE(driver->tap(page->checkBox()));
    ASSERT_TRUE(waitFor([&] { return page->signButton()->isEnabled(); }));

    // One account refused: it is named and "submitted" is not said.
    FunctionFaultSpec refuse;
    refuse.mode = FunctionFault::RefuseInDataset;
    refuse.errorInfo = QStringLiteral("账户状态异常");
    peer.setFunctionFault(103, 28391, refuse);
    ASSERT_TRUE(driver->tap(page->signButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("签署协议")); }));
    // Only the main Shanghai and Shenzhen accounts were asked.
    QStringList asked;
    for (const axpeer::Request& r : sentOf(28390)) {
        EXPECT_EQ(r.value(QStringLiteral("agreement_type")), QStringLiteral("093"));
        asked << r.value(QStringLiteral("stock_account"));
    }
    EXPECT_EQ(asked, (QStringList{QStringLiteral("A0002"), QStringLiteral("0100001")}));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("账户状态异常")); }));
    EXPECT_FALSE(alertSays(QStringLiteral("协议签署已提交")));
    EXPECT_TRUE(alertSays(QStringLiteral("A0002")));
    EXPECT_EQ(sentOf(28391).size(), 2);
    EXPECT_FALSE(page->checkBox()->isChecked());
    dismissAlerts();

    // Again: only the refused account is signed, and then all is submitted.
    ASSERT_TRUE(driver->tap(page->checkBox()));
    ASSERT_TRUE(driver->tap(page->signButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("签署协议")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("协议签署已提交")); }));
    EXPECT_EQ(sentOf(28391).size(), 3);
    EXPECT_EQ(sentOf(28391).last().value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
    EXPECT_EQ(sentOf(28391).last().value(QStringLiteral("op_type")), QStringLiteral("1"));
    dismissAlerts();

    // Everything signed: nothing more to sign.
    ASSERT_TRUE(driver->tap(page->checkBox()));
    ASSERT_TRUE(driver->tap(page->signButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("您当前的签署已提交，无需重复提交")); }));
    EXPECT_EQ(sentOf(28391).size(), 3);
}

// Shares pledged to a product leave the holding: the stock-pledge cover's stock choice,
// which lists the holdings, offers them no more.
TEST_F(PledgeFinanceRoad, SharesPledgedToAProductLeaveTheHoldingsTheCoverChoiceLists)
{
    const auto held = [&] {
        long long n = 0;
        for (const axpeer::OrderBook::Position& p : trade->orderBook().positionsOf(QStringLiteral("1001")))
            if (p.code == QLatin1String("600036"))
                n += p.enable;
        return n;
    };
    const long long before = held();
    Order* page = productAOrderOf600036();
    ASSERT_TRUE(page);
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("10000")));
    ASSERT_TRUE(waitFor([&] { return !page->valueText(QStringLiteral("质押数量")).isEmpty(); }));
    const long long shares = page->valueText(QStringLiteral("质押数量")).toLongLong();
    ASSERT_GT(shares, 0);
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("资金用途:用途不限")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    dismissAlerts();
    EXPECT_EQ(held(), before - shares);

    const QString name = QStringLiteral("gpzycoverselectpage");
    QObject* made = ax::AxComponentFactory::createAndRegComponent(
        name, QVariantMap{{QStringLiteral("exchangeType"), QStringLiteral("1")}, {QStringLiteral("reMarketValue"), QStringLiteral("10000.00")}},
        name);
    ASSERT_NE(made, nullptr);
    ax::AxViewController::sharedManager().addPageToTop(made);
    auto* choice = qobject_cast<ax::AxTradeGpzyCoverSelectPage*>(made);
    ASSERT_NE(choice, nullptr);
    ASSERT_TRUE(waitFor([&] { return !choice->baseDataArray().isEmpty(); }));
    long long listed = 0;
    for (const QVariantMap& r : choice->baseDataArray())
        if (r.value(ax::pledge::AxStockCodeKey).toString() == QLatin1String("600036"))
            listed += r.value(ax::pledge::AxStorageNumberKey).toLongLong();
    EXPECT_EQ(listed, before - shares) << "the cover's choice offers shares already pledged";
    driver->record(QStringLiteral("pledge_cover_choice_after_product_pledge"));
}

// A signing whose outcome the client cannot learn: the page asks each account's status and
// shows it, the box stays ticked, and "协议签署" goes on from what the counter holds: nothing
// more when the lost signing was made, the account again when it never arrived.
TEST_F(PledgeFinanceRoad, ASigningOfUnknownOutcomeShowsEachAccountsStatusAndCanGoOn)
{
    struct Case {
        const char* name;
        FunctionFault mode;
        const char* status; // what the counter holds of A0002 afterwards
    };
    Signing* page = signPageReady();
    ASSERT_TRUE(page);
    for (const Case& c : {Case{"lost", FunctionFault::AcceptLose, "已签署"}, Case{"silent", FunctionFault::Silent, "未签署"}}) {
        SCOPED_TRACE(c.name);
        pledgeFinance->setAgreementSigned(QStringLiteral("A0002"), false);
        pledgeFinance->setAgreementSigned(QStringLiteral("0100001"), false);
        if (!page->checkBox()->isChecked())
            ASSERT_TRUE(driver->tap(page->checkBox()));
        ASSERT_TRUE(waitFor([&] { return page->signButton()->isEnabled(); }));
        FunctionFaultSpec fault;
        fault.mode = c.mode;
        peer.setFunctionFault(103, 28391, fault); // the first signing, A0002's
        const int signings = int(sentOf(28391).size());
        ASSERT_TRUE(driver->tap(page->signButton()));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("签署协议")); }));
        ASSERT_TRUE(press(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("签署结果未知")); }, 900))
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        // The statuses are asked again and shown, account by account.
        ASSERT_TRUE(waitFor([&] { return !page->statusLabel()->isHidden(); }));
        const QStringList lines = page->statusLabel()->text().split(QLatin1Char('\n'));
        QString a0002, sz;
        for (const QString& l : lines) {
            if (l.contains(QStringLiteral("A0002")))
                a0002 = l;
            if (l.contains(QStringLiteral("0100001")))
                sz = l;
        }
        EXPECT_TRUE(a0002.endsWith(QString::fromUtf8(c.status))) << page->statusLabel()->text().toStdString();
        EXPECT_TRUE(sz.endsWith(QStringLiteral("已签署"))) << page->statusLabel()->text().toStdString();
        driver->record(QStringLiteral("pledge_sign_unknown_%1").arg(QString::fromLatin1(c.name)));
        EXPECT_TRUE(page->checkBox()->isChecked()) << "the box was unticked: no way on";
        EXPECT_TRUE(page->signButton()->isEnabled());
        dismissAlerts();
        // On from the counter's books.
        ASSERT_TRUE(driver->tap(page->signButton()));
        if (c.mode == FunctionFault::AcceptLose) {
            ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("您当前的签署已提交，无需重复提交")); }));
            EXPECT_EQ(int(sentOf(28391).size()), signings + 2);
        } else {
            ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("签署协议")); }));
            ASSERT_TRUE(press(QStringLiteral("确定")));
            ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("协议签署已提交")); }));
            EXPECT_EQ(sentOf(28391).last().value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
            EXPECT_TRUE(pledgeFinance->agreementSigned(QStringLiteral("A0002")));
        }
        dismissAlerts();
    }
}

TEST_F(PledgeFinanceRoad, SubscriptionFillsTheIssuePriceAndShowsTheFourAmounts)
{
    Subscription* page = open<Subscription>("迅捷贷", "新股申购");
    ASSERT_TRUE(page);
    auto chosen = [page] { return page->security() && page->security()->code() == QLatin1String("732001"); };
    for (int i = 0; i < 4 && !chosen(); ++i) {
        waitFor([&] { return showsText(QStringLiteral("甲新股")); });
        driver->tap(QStringLiteral("732001"));
        waitFor(chosen, 20);
    }
    ASSERT_TRUE(chosen());
    // The issue price from the day's issues (107), then the counter's amounts (28763).
    ASSERT_TRUE(waitFor([&] { return page->priceField()->text() == QLatin1String("12.35"); }));
    ASSERT_TRUE(waitFor([&] { return page->buyableLabel()->text() != QLatin1String("--"); }));
    const axpeer::Request amounts = sentOf(28763).last();
    EXPECT_EQ(amounts.value(QStringLiteral("entrust_price")), QStringLiteral("12.35"));
    EXPECT_EQ(amounts.value(QStringLiteral("exchange_type")), QStringLiteral("1"));
    EXPECT_EQ(page->ipoBalanceLabel()->text(), QStringLiteral("5000.00"));
    EXPECT_EQ(page->selfBalanceLabel()->text(), QStringLiteral("80000.00"));
    EXPECT_EQ(page->balanceLabel()->text(), QStringLiteral("85000.00"));
    EXPECT_EQ(page->buyableLabel()->text(), QStringLiteral("6000"));
    ASSERT_TRUE(retype(page->volumeField(), QStringLiteral("1500")));
    ASSERT_TRUE(driver->tap(page->buyButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("数量不合法")); }));
    ASSERT_TRUE(press(QStringLiteral("取消")));
    ASSERT_TRUE(retype(page->volumeField(), QStringLiteral("2000")));
    ASSERT_TRUE(driver->tap(page->buyButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托数量:2000")); }));
    EXPECT_FALSE(alertSays(QStringLiteral("不合法")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const axpeer::Request order = sentOf(28761).last();
    EXPECT_EQ(order.value(QStringLiteral("entrust_bs")), QStringLiteral("1"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_amount")), QStringLiteral("2000"));
    EXPECT_EQ(order.value(QStringLiteral("stock_account")), QStringLiteral("A0002"));
    // The financing is used first: the next look shows less of it.
    dismissAlerts();
    EXPECT_TRUE(page->codeField()->text().isEmpty());
}

// The creation parameter's directions: 0 (and anything above 3) subscribes; 1 to 3 take
// no issue price, ask no amounts, and their order names neither direction nor quantity.
TEST_F(PledgeFinanceRoad, SubscriptionDirectionsFromTheCreationParameter)
{
    ASSERT_TRUE(open<Subscription>("迅捷贷", "新股申购"));
    ASSERT_TRUE(back());
    struct Case {
        const char* direction;
        int type;
    };
    for (const Case& c : {Case{"2", 2}, Case{"7", 0}, Case{"1", 1}}) {
        SCOPED_TRACE(c.direction);
        // The issue price is a 107 of the code; the issue list below asks without one.
        auto issuePrices = [this] {
            int n = 0;
            for (const axpeer::Request& r : sentOf(107))
                n += !r.value(QStringLiteral("stock_code")).isEmpty();
            return n;
        };
        const int issues = issuePrices(), amounts = int(sentOf(28763).size()), orders = int(sentOf(28761).size());
        ASSERT_TRUE(openMade("vyxoNewStockEntrustPage",
                             {{QStringLiteral("EntrustDirection"), QString::fromLatin1(c.direction)},
                              {QStringLiteral("basicInfo"), QVariantMap{{QStringLiteral("stock_code"), QStringLiteral("732001")},
                                                                        {QStringLiteral("stock_name"), QStringLiteral("甲新股")},
                                                                        {QStringLiteral("stock_type"), QStringLiteral("0x1101")},
                                                                        {QStringLiteral("exchange_type"), QStringLiteral("1")}}},
                              {QStringLiteral("PriceString"), QStringLiteral("12.30")}}));
        ASSERT_TRUE(waitFor([&] { return shown<Subscription>() != nullptr; }));
        Subscription* page = shown<Subscription>();
        EXPECT_EQ(page->type(), c.type);
        EXPECT_EQ(page->buyButton()->currentTitle(), c.type == 0 ? QStringLiteral("买入") : QStringLiteral("委托"));
        // The security handed over is the page's; the price given stays.
        ASSERT_TRUE(page->security() && page->security()->code() == QLatin1String("732001"));
        ASSERT_TRUE(answersIn());
        EXPECT_EQ(page->priceField()->text(), QStringLiteral("12.30"));
        if (c.type == 0) {
            ASSERT_TRUE(retype(page->priceField(), QStringLiteral("12.35")));
            ASSERT_TRUE(waitFor([&] { return page->buyableLabel()->text() != QLatin1String("--"); }));
        } else {
            ASSERT_TRUE(retype(page->priceField(), QStringLiteral("12.35")));
            ASSERT_TRUE(answersIn());
            EXPECT_EQ(issuePrices(), issues) << "an issue price was asked";
            EXPECT_EQ(int(sentOf(28763).size()), amounts) << "the amounts were asked";
            EXPECT_EQ(page->buyableLabel()->text(), QStringLiteral("--"));
        }
        ASSERT_TRUE(retype(page->volumeField(), QStringLiteral("1000")));
        ASSERT_TRUE(driver->tap(page->buyButton()));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("交易确认")); }));
        EXPECT_EQ(alertSays(QStringLiteral("操作类别:买入")), c.type == 0);
        // The quantity is confirmed only where the order carries it.
        EXPECT_EQ(alertSays(QStringLiteral("委托数量:1000")), c.type == 0);
        EXPECT_FALSE(alertSays(QStringLiteral("操作类别:\r")) || alertSays(QStringLiteral("操作类别:\n")));
        ASSERT_TRUE(press(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return int(sentOf(28761).size()) == orders + 1; }));
        const axpeer::Request order = sentOf(28761).last();
        EXPECT_EQ(order.value(QStringLiteral("entrust_price")), QStringLiteral("12.35"));
        EXPECT_EQ(carries(order, "entrust_bs"), c.type == 0);
        EXPECT_EQ(carries(order, "entrust_amount"), c.type == 0);
        ASSERT_TRUE(answersIn());
        dismissAlerts();
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return shown<Subscription>() == nullptr; }));
    }
}

// While the keyboard is up the forms can scroll by its height and bring the amount being
// edited up (never past the top); when it hides they are back at their top and still.
TEST_F(PledgeFinanceRoad, TheFormsMakeRoomForTheKeyboard)
{
    Order* order = open<Order>("迅捷贷", "融资委托");
    ASSERT_TRUE(order);
    ax::AxKeyboardForm* form = order->form();
    const axp::Size resting = form->contentSize();
    EXPECT_FALSE(form->isScrollEnabled());
    ASSERT_TRUE(driver->typeText(order->amountField(), QStringLiteral("6")));
    driver->settle();
    EXPECT_TRUE(form->isScrollEnabled());
    EXPECT_EQ(form->contentSize().height(), resting.height() + 216);
    const qreal top = order->amountField()->convertRectToView(order->amountField()->bounds(), form).top();
    EXPECT_GT(form->contentOffset().y(), 0);
    EXPECT_EQ(form->contentOffset().y(), std::min<qreal>(100, top - 4));
    EXPECT_TRUE(driver->tap(order->plusButton())) << "the field being edited is still in sight";
    driver->record(QStringLiteral("h81-finance-keyboard"));
    order->amountField()->resignFirstResponder();
    driver->settle();
    EXPECT_FALSE(form->isScrollEnabled());
    EXPECT_EQ(form->contentOffset().y(), 0);
    EXPECT_EQ(form->contentSize(), resting);
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("新股申购")); }));
    ASSERT_TRUE(tapText(QStringLiteral("新股申购")));
    ASSERT_TRUE(waitFor([&] { return shown<Subscription>() != nullptr; }));
    Subscription* page = shown<Subscription>();
    ax::AxKeyboardForm* whole = page->keyboardForm();
    const qreal height = whole->contentSize().height();
    ASSERT_TRUE(driver->typeText(page->volumeField(), QStringLiteral("1")));
    driver->settle();
    EXPECT_EQ(whole->contentSize().height(), height + 216);
    EXPECT_EQ(whole->contentOffset().y(), 100);
    driver->record(QStringLiteral("h81-subscription-keyboard"));
    page->volumeField()->resignFirstResponder();
    driver->settle();
    EXPECT_EQ(whole->contentOffset().y(), 0);
    EXPECT_EQ(whole->contentSize().height(), height);
}

// "下单" lies below the last row of both products' order pages (product B's has two rows
// more), at rest and with the keyboard up, and above the holdings.
TEST_F(PledgeFinanceRoad, TheOrderButtonLiesBelowEveryRowOfTheForm)
{
    const struct {
        const char* product;
        const char* item;
    } pages[] = {{"迅捷贷", "融资委托"}, {"笃行贷", "融资委托"}};
    for (const auto& c : pages) {
        SCOPED_TRACE(std::string(c.product) + " " + c.item);
        Order* page = open<Order>(c.product, c.item);
        ASSERT_TRUE(page);
        ax::AxKeyboardForm* form = page->form();
        const auto lowestRow = [&] {
            qreal bottom = 0;
            for (axp::View* v : page->rows()->subviews())
                if (!v->isHidden())
                    bottom = std::max(bottom, v->convertRectToView(v->bounds(), form).bottom());
            return bottom;
        };
        const auto buttonTop = [&] { return page->orderButton()->convertRectToView(page->orderButton()->bounds(), form).top(); };
        EXPECT_LE(lowestRow(), buttonTop());
        const axp::Rect button = page->orderButton()->convertRectToView(page->orderButton()->bounds(), nullptr);
        EXPECT_LE(button.bottom(), page->positions()->convertRectToView(page->positions()->bounds(), nullptr).top());
        // The button is whole inside the form, where a finger reaches it.
        EXPECT_LE(page->orderButton()->convertRectToView(page->orderButton()->bounds(), form).bottom(), form->contentSize().height());
        ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("6")));
        driver->settle();
        EXPECT_LE(lowestRow(), buttonTop());
        driver->record(QStringLiteral("pledge_finance_order_button_%1_%2").arg(QString::fromUtf8(c.product), QString::fromUtf8(c.item)));
        page->amountField()->resignFirstResponder();
        driver->settle();
        ASSERT_TRUE(back());
        driver->settle();
    }
}

// With one stockholder account nothing is left to choose once the code has its sixth
// character: the price takes the keyboard (a code the search does not know, so the move
// is the code field's own).
TEST_F(PledgeFinanceRoad, TheSixthCodeCharacterMovesToThePriceWithOneStockholderAccount)
{
    axpeer::TradeCounter::Account single;
    single.fundAccount = QStringLiteral("1009");
    single.clientId = QStringLiteral("C1009");
    single.clientName = QStringLiteral("单户客户");
    single.tradePassword = QStringLiteral("111111");
    single.fundPassword = QStringLiteral("333333");
    single.commPassword = QStringLiteral("222222");
    trade->addAccount(single);
    trade->addStockholder({QStringLiteral("1009"), QStringLiteral("1"), QStringLiteral("A0009"), QStringLiteral("S01"),
                           QStringLiteral("沪A"), QStringLiteral("1")});
    // Logged in as that customer from the trade home, then to the product's subscription.
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易")); }) && tapText(QStringLiteral("交易")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("买入")); }) && tapText(QStringLiteral("买入")));
    ASSERT_TRUE(waitFor([&] { return axtest::loginFormShown(*driver); }));
    ASSERT_TRUE(login("1009"));
    ASSERT_TRUE(waitFor([] { return ax::AxTradeConfigration::sharedManager().loginstatus(); }));
    ASSERT_TRUE(back());
    Subscription* page = open<Subscription>("迅捷贷", "新股申购");
    ASSERT_TRUE(page);
    ASSERT_EQ(ax::AxTradeConfigration::sharedManager().usermodels()->allStockAccountModels().size(), 1u);
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("73200")));
    driver->settle();
    EXPECT_TRUE(page->codeField()->isFirstResponder()) << "the fifth character moved on";
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("9")));
    ASSERT_TRUE(waitFor([&] { return page->priceField()->isFirstResponder(); }));
}

// Each product's pages list its own contracts and orders only: neither the stock-pledge
// repo's (a pledge of 桂岭酒业 on the same counter) nor the other product's (product B's new
// order of 泽顺银行 is on product B's cancel list, not on product A's).
TEST_F(PledgeFinanceRoad, EachProductListsItsOwnContractsAndOrdersOnly)
{
    Order* page = open<Order>("笃行贷", "融资委托");
    ASSERT_TRUE(page);
    // The stock-pledge repo's initial pledge of shares the account holds, as its own page sends it.
    trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                    QStringLiteral("600519"), 100, 100, 1700.00});
    axpeer::Request repo;
    repo.system = 103;
    repo.function = 7789;
    repo.reserved[QStringLiteral("vtk")] = trade->currentToken(QStringLiteral("1001"));
    const std::pair<const char*, QString> cells[] = {
        {"fund_account", QStringLiteral("1001")}, {"password", QStringLiteral("111111")}, {"branch_no", QStringLiteral("1001")},
        {"SessionNo", trade->sessionNoOf(QStringLiteral("1001"))}, {"UserCode", trade->userCodeOf(QStringLiteral("1001"))},
        {"stock_code", QStringLiteral("600519")}, {"exchange_type", QStringLiteral("1")}, {"stock_account", QStringLiteral("A0002")},
        {"entrust_balance", QStringLiteral("10000")}, {"srp_kind", QStringLiteral("0")}, {"srp_kind_code", QStringLiteral("ZY180")},
        {"funder_no", QStringLiteral("0")}};
    QStringList row;
    for (const auto& [c, v] : cells) {
        repo.columns << QString::fromLatin1(c);
        row << v;
    }
    repo.rows = {row};
    const std::optional<axpeer::Answer> pledged = peer.handlerFor(103, 7789)(repo);
    ASSERT_TRUE(pledged && pledged->returnCode == 0) << (pledged ? pledged->errorInfo.toStdString() : "no answer");

    // Product B's order.
    ASSERT_TRUE(chooseStock(page->codeField(), QStringLiteral("600036"),
                            [page] { return page->security() ? page->security()->code() : QString(); }));
    ASSERT_TRUE(waitFor([&] { return !page->termField()->text().isEmpty() && page->valueText(QStringLiteral("可借金额")) != QLatin1String("--"); }));
    ASSERT_TRUE(retype(page->amountField(), QStringLiteral("6000")));
    ASSERT_TRUE(waitFor([&] { return !page->valueText(QStringLiteral("质押数量")).isEmpty(); }));
    ASSERT_TRUE(driver->tap(page->orderButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("资金用途:")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    dismissAlerts();

    // A list page of a product's menu, its rows' names once its answer is in.
    // From the product's menu (the page before), or from the trade home for the other product.
    const auto listed = [&](const char* product, const char* item) {
        back();
        auto* menu = shown<ax::AxTradeFunctionListPage>();
        if (!waitFor([&] { return (menu = shown<ax::AxTradeFunctionListPage>()) != nullptr; }))
            return QStringList();
        ax::AxStockSearchPage* list = nullptr;
        if (menu->title() == QString::fromUtf8(product)) {
            if (!tapText(QString::fromUtf8(item)) || !waitFor([&] { return (list = shown<ax::AxStockSearchPage>()) != nullptr; }))
                return QStringList();
        } else {
            back();
            list = open<ax::AxStockSearchPage>(product, item);
        }
        if (!list || !waitFor([&] { return answersIn() && showsText(QStringLiteral("操作")); }))
            return QStringList();
        driver->record(QStringLiteral("pledge_finance_list_%1").arg(list->targetName()));
        return driver->visibleTexts();
    };
    const QStringList bCancels = listed("笃行贷", "委托撤单");
    EXPECT_TRUE(bCancels.contains(QStringLiteral("泽顺银行"))) << "product B's order is missing from its cancel list: "
                                                              << bCancels.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(bCancels.contains(QStringLiteral("鹏丰银行")));
    EXPECT_FALSE(bCancels.contains(QStringLiteral("桂岭酒业")));
    const QStringList aCancels = listed("迅捷贷", "委托撤单");
    EXPECT_TRUE(aCancels.contains(QStringLiteral("鹏丰银行")));
    EXPECT_FALSE(aCancels.contains(QStringLiteral("泽顺银行"))) << "product B's order shows under product A";
    EXPECT_FALSE(aCancels.contains(QStringLiteral("桂岭酒业"))) << "the repo's order shows under product A";
    const QStringList aRepayable = listed("迅捷贷", "提前还款");
    EXPECT_TRUE(aRepayable.contains(QStringLiteral("鹏丰银行")));
    EXPECT_FALSE(aRepayable.contains(QStringLiteral("沛安银行"))) << "product B's contract shows under product A";
    EXPECT_FALSE(aRepayable.contains(QStringLiteral("桂岭酒业"))) << "the repo's contract shows under product A";
    // The repo's contract stays the repo's.
    ASSERT_EQ(pledge->contracts().size(), 1);
    EXPECT_EQ(pledge->contracts().first().at(QStringLiteral("stock_code")), QStringLiteral("600519"));
}

// An early repayment from the contracts list asks about the contract it sends, by its number.
TEST_F(PledgeFinanceRoad, AnEarlyRepaymentsQuestionNamesTheContractItSends)
{
    ASSERT_TRUE(open<ax::AxStockSearchPage>("笃行贷", "提前还款")) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("赎回")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("是否提前购回")); }));
    const QString question = driver->alerts().last()->message();
    const qsizetype at = question.indexOf(QStringLiteral("合约编号:"));
    ASSERT_GE(at, 0) << "the question names no contract: " << question.toStdString();
    const QString named = question.mid(at + 5).section(QLatin1Char('\n'), 0, 0);
    EXPECT_FALSE(named.isEmpty());
    driver->record(QStringLiteral("pledge_finance_repay_question"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return !sentOf(7798).isEmpty(); }));
    EXPECT_EQ(sentOf(7798).last().value(QStringLiteral("join_contract_id")), named);
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("还款解质请求已提交")); }));
}

} // namespace
