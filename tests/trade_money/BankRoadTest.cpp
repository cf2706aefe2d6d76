// The bank transfer pages through the client's own wiring against the peer's bank books:
// the trade home's "银证转账" section to the transfer, its request and words, today's flow
// listing it; the balance that comes only with a serial, fetched from its record and
// offered once more when the record is not yet done; the holdings page's transfer button
// opening the multi-bank menu, whose collection moves the ticked accounts into the main
// one, and whose refused part is reported by its bank.
#include "MoneyRoad.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxMessageCenter.h"

#include "peer/trade/BankBook.h"
#include "peer/trade/MultiBankDesk.h"
#include "platform/ui/TextField.h"
#include "trade/bank/AxBankMenuPages.h"
#include "trade/bank/AxMultiBankPages.h"
#include "trade/bank/AxTradeBankTransferPage.h"
#include "trade/bank/AxBankTransferForm.h"
#include "trade/bank/AxTradeTodayTransferFlowPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

namespace axtest {
namespace {

class BankRoad : public MoneyRoadFixture {
protected:
    ax::AxTradeBankTransferPage* page() const { return shown<ax::AxTradeBankTransferPage>(); }
    QList<axpeer::Request> sent(int function, int system = 103) const { return peer.requestsFor(system, function); }
    QString alertText() const
    {
        const auto all = driver->alerts();
        return all.isEmpty() ? QString() : all.last()->title() + QLatin1Char('|') + all.last()->message();
    }
    // From the holdings tab of 1001, the transfer button's multi-bank menu, its "一键归集"
    // with `rows` rows.
    ax::AxMultiBankToMainBankPage* openCollection(int rows)
    {
        launch({QStringLiteral("trade_default_tab_page=0")});
        if (!openMultiBankMenu() || !waitFor([&] { return showsText(QStringLiteral("一键归集")); }) ||
            !tapText(QStringLiteral("一键归集")))
            return nullptr;
        auto collect = [this] { return shown<ax::AxMultiBankToMainBankPage>(); };
        return waitFor([&] { return collect() && collect()->rows().size() == rows; }) ? collect() : nullptr;
    }
    // The trade home's "银证转账" section, its entry `item`, the login of 1001.
    bool open(const char* item)
    {
        return walk("bank_road_", {
                                      {"home", nullptr, {"首页", "交易"}, nullptr},
                                      {"trade", this->tap("交易"), {"银证转账"}, nullptr},
                                      {"section", this->tap("银证转账"), {item}, nullptr},
                                      {"item", this->tap(item), {"登录"}, nullptr},
                                      {"login", [this] { return login("1001"); }, {},
                                       [this] { return page() && !page()->submitLocked(); }},
                                  });
    }
    // Lets `ms` of virtual time pass in small steps, serving the loop on the way.
    void idle(int ms)
    {
        for (int t = 0; t < ms; t += 200) {
            axtest::stepClock(clock->clock, 200);
        }
        driver->settle();
    }
    // The passwords the chosen bank's rows ask for, typed; then "提交".
    bool askBalance()
    {
        if (page()->bankPasswordShown())
            page()->passwordField()->setText(QStringLiteral("135790"));
        if (page()->fundPasswordShown())
            page()->fundPasswordField()->setText(QStringLiteral("246810"));
        return driver->tap(page()->confirmButton());
    }
    bool anyAlertSays(const QString& part) const
    {
        for (axp::AlertView* a : driver->alerts())
            if (a->message().contains(part))
                return true;
        return false;
    }
    // The holdings page's transfer button, after the login of 1001: the multi-bank menu.
    bool openMultiBankMenu()
    {
        if (!loginFromTradeTab("持仓", "1001"))
            return false;
        axp::View* button = nullptr;
        if (!waitFor([&] {
                for (axp::View* v : driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("holdingTransfer"); }))
                    if (v->window() && !v->isHidden())
                        button = v;
                return button != nullptr;
            }))
            return false;
        return driver->tap(button) && waitFor([&] { return shown<ax::AxMultiBankMgrPage>() != nullptr; });
    }
};

TEST_F(BankRoad, BankToSecuritiesSendsOnlyTheAskedPasswordsAndTodaysFlowListsIt)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(open("银行转证券")) << driver->visibleTexts().join('|').toStdString();
    ASSERT_EQ(page()->bankField()->text(), QStringLiteral("工商银行"));
    // The main bank's "1|0|0|1|1|0|0": the bank password into securities, no fund password.
    EXPECT_TRUE(page()->bankPasswordShown());
    EXPECT_FALSE(page()->fundPasswordShown());
    driver->record(QStringLiteral("bank_road_to_stock"));

    // An amount of nothing is refused before any request.
    page()->passwordField()->setText(QStringLiteral("246810"));
    ASSERT_TRUE(driver->typeText(page()->amountField(), QStringLiteral("0")));
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("金额不能为0")); })) << alertText().toStdString();
    EXPECT_TRUE(sent(500).isEmpty());
    dismissAlerts();

    const qint64 before = counters->stockBank().balanceOf(QStringLiteral("1001"), QStringLiteral("1"));
    page()->passwordField()->setText(QStringLiteral("246810"));
    page()->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page()->amountField(), QStringLiteral("100")));
    page()->endEditing(true);
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    // Money moves on "确定" of the transfer's own confirmation: what it carries, no password.
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }))
        << alertText().toStdString();
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr)->message(),
              QStringLiteral("转账方向:银行转证券\n存管银行:工商银行\n转账币种:人民币\n转入金额:100"));
    EXPECT_TRUE(sent(500).isEmpty());
    driver->record(QStringLiteral("bank_road_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("转账委托请求已提交")); })) << alertText().toStdString();
    ASSERT_EQ(sent(500).size(), 1);
    const axpeer::Request r = sent(500).last();
    EXPECT_EQ(r.value(QStringLiteral("transfer_direction")), QStringLiteral("1"));
    EXPECT_EQ(r.value(QStringLiteral("occur_balance")), QStringLiteral("100"));
    EXPECT_EQ(r.value(QStringLiteral("bank_password")), QStringLiteral("246810"));
    EXPECT_FALSE(r.columns.contains(QStringLiteral("fund_password")));
    EXPECT_EQ(counters->stockBank().balanceOf(QStringLiteral("1001"), QStringLiteral("1")), before - 10000);
    EXPECT_TRUE(page()->amountField()->text().isEmpty());
    driver->record(QStringLiteral("bank_road_placed"));
    dismissAlerts();

    // Back to the section, today's flow lists the transfer.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("当日转账查询")); })) << driver->visibleTexts().join('|').toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("当日转账查询")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("银行转证券")) && showsText(QStringLiteral("100.00")); }))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_EQ(counters->stockBank().flowsOf(QStringLiteral("1001")), 1);
    // The flow page: the answer's column titles on its strip over the list, asked on 103.
    auto* flow = shown<ax::AxTradeTodayTransferFlowPage>();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(sent(501).last().system, 103);
    ASSERT_TRUE(waitFor([&] { return !flow->headTitles().isEmpty(); }));
    EXPECT_EQ(flow->tableView()->customCellArray().value(0).size(), 1);
    EXPECT_EQ(flow->tableView()->frame().y(), flow->headerStrip()->frame().height());
    driver->record(QStringLiteral("bank_road_today_flow"));
    // Shown again, it asks again; gone, it hears nothing more.
    const auto asked = sent(501).size();
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeTodayTransferFlowPage>() == nullptr; }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("当日转账查询")); }));
    ASSERT_TRUE(waitFor([&] { return sent(501).size() == asked + 1; }));
    ASSERT_TRUE(waitFor([&] {
        auto* again = shown<ax::AxTradeTodayTransferFlowPage>();
        return again && again->tableView()->customCellArray().value(0).size() == 1;
    }));
}

// The passwords typed for a transfer are overwritten where the client kept them: the
// fields' texts once the request took its own copies, the request's copies once its
// answer came; the counter had them.
// 提交 empties nothing: a transfer cancelled at its confirmation, or refused by the counter,
// still has its bank and amount on the form to be sent again; once placed the form is empty.
TEST_F(BankRoad, ATransferKeepsItsAmountUntilTheCounterTookIt)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(open("银行转证券")) << driver->visibleTexts().join('|').toStdString();
    const auto fill = [&] {
        page()->passwordField()->setText(QStringLiteral("246810"));
        page()->amountField()->setText(QString());
        return driver->typeText(page()->amountField(), QStringLiteral("100"));
    };
    const auto confirmShown = [&] {
        page()->endEditing(true);
        return driver->tap(page()->confirmButton()) &&
               waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; });
    };
    ASSERT_TRUE(fill());
    ASSERT_TRUE(confirmShown()) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("取消")));
    EXPECT_TRUE(sent(500).isEmpty());
    EXPECT_EQ(page()->amountField()->text(), QStringLiteral("100")) << "cancelled: nothing left to send again";
    EXPECT_EQ(page()->passwordField()->text(), QStringLiteral("246810"));

    axpeer::FunctionFaultSpec refused;
    refused.mode = axpeer::FunctionFault::RefuseInDataset;
    refused.errorInfo = QStringLiteral("银行密码错误");
    peer.setFunctionFault(103, 500, refused);
    ASSERT_TRUE(confirmShown()) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("银行密码错误")); })) << alertText().toStdString();
    EXPECT_EQ(page()->amountField()->text(), QStringLiteral("100")) << "refused: nothing left to send again";
    EXPECT_EQ(page()->bankField()->text(), QStringLiteral("工商银行"));
    dismissAlerts();

    peer.clearFunctionFaults();
    page()->passwordField()->setText(QStringLiteral("246810")); // the sent one went with its request
    ASSERT_TRUE(confirmShown()) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("转账委托请求已提交")); })) << alertText().toStdString();
    EXPECT_TRUE(page()->amountField()->text().isEmpty());
    EXPECT_EQ(sent(500).size(), 2);
}

TEST_F(BankRoad, TheTypedPasswordsOfATransferAreOverwrittenOnceItIsAnswered)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(open("证券转银行")) << driver->visibleTexts().join('|').toStdString();
    page()->chooseBank(1);
    ASSERT_EQ(page()->bankField()->text(), QStringLiteral("招商银行"));
    ASSERT_TRUE(page()->bankPasswordShown() && page()->fundPasswordShown()) << "the bank asks both out to the bank";
    ASSERT_TRUE(driver->typeText(page()->passwordField(), QStringLiteral("556310")));
    ASSERT_TRUE(driver->typeText(page()->fundPasswordField(), QStringLiteral("771020")));
    const QString bankHeld = page()->passwordField()->text(), fundHeld = page()->fundPasswordField()->text();
    ASSERT_EQ(bankHeld, QStringLiteral("556310"));
    ASSERT_TRUE(driver->typeText(page()->amountField(), QStringLiteral("100")));
    page()->endEditing(true);
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }))
        << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    const ax::AxMoneyRequest* onTheWire = ax::AxMoneyLifecycle::sharedManager().requestOnTheWire(page());
    ASSERT_NE(onTheWire, nullptr);
    const QString bankSent = onTheWire->value(QStringLiteral("bank_password")), fundSent = onTheWire->value(QStringLiteral("fund_password"));
    EXPECT_EQ(bankSent, QStringLiteral("556310"));
    EXPECT_EQ(fundSent, QStringLiteral("771020"));
    EXPECT_EQ(bankHeld, QString(bankHeld.size(), QChar(0))) << "the bank password field's text stayed readable";
    EXPECT_EQ(fundHeld, QString(fundHeld.size(), QChar(0))) << "the fund password field's text stayed readable";
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("转账委托请求已提交")); })) << alertText().toStdString();
    ASSERT_EQ(sent(500).size(), 1);
    EXPECT_EQ(sent(500).last().value(QStringLiteral("bank_password")), QStringLiteral("556310"));
    EXPECT_EQ(sent(500).last().value(QStringLiteral("fund_password")), QStringLiteral("771020"));
    EXPECT_EQ(bankSent, QString(bankSent.size(), QChar(0))) << "the request's bank password stayed readable";
    EXPECT_EQ(fundSent, QString(fundSent.size(), QChar(0))) << "the request's fund password stayed readable";
}

TEST_F(BankRoad, TheOptionAccountsFlowPageAsksItsOwnCounter)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(walk("bank_road_option_",
                     {
                         {"home", nullptr, {"首页", "交易"}, nullptr},
                         {"trade", this->tap("交易"), {"股票期权"}, nullptr},
                         {"section", this->tap("股票期权"), {"期权委托"}, nullptr},
                         {"item",
                          [this] {
                              for (int i = 0; i < 8; ++i) {
                                  if (tapText(QStringLiteral("银行转证券")))
                                      return true;
                                  driver->drag(axp::Point(160, 420), axp::Point(160, 260));
                                  driver->settle();
                              }
                              return false;
                          },
                          {"登录"},
                          nullptr},
                         {"login", [this] { return login("3001"); }, {}, [this] { return page() != nullptr; }},
                     }))
        << driver->visibleTexts().join('|').toStdString();
    // The option bank menu's flow entry passes the trade type 3.
    const auto stockAsks = sent(501).size(), optionAsks = sent(501, 18).size();
    QObject* made = ax::AxComponentFactory::createAndRegComponent(
        QStringLiteral("bankTodayTransferFlowPage"), QVariant(QVariantMap{{QStringLiteral("pageType"), QStringLiteral("3")}}),
        QStringLiteral("bankTodayTransferFlowPage"));
    ASSERT_NE(made, nullptr);
    ax::AxMessageCenter::sendMessage(2003, nullptr, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue(made)}});
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxTradeTodayTransferFlowPage>() != nullptr; }));
    EXPECT_EQ(shown<ax::AxTradeTodayTransferFlowPage>()->tradeType(), 3);
    ASSERT_TRUE(waitFor([&] { return sent(501, 18).size() == optionAsks + 1; }));
    EXPECT_EQ(sent(501).size(), stockAsks);
    ASSERT_TRUE(waitFor([&] { return !shown<ax::AxTradeTodayTransferFlowPage>()->headTitles().isEmpty(); }));
}

TEST_F(BankRoad, ASerialOnlyBalanceComesFromItsRecordAndANotYetDoneRecordIsOfferedOnce)
{
    // The bank answers the balance only with a serial; its record is done at once.
    counters->stockBank().setBalanceBySerialOnly(true, 0);
    axpeer::BankBook::Bank main;
    main.bankNo = QStringLiteral("9");
    main.bankName = QStringLiteral("余额银行");
    main.bankAccount = QStringLiteral("6222000099990000");
    main.passwordRule = QStringLiteral("1|0|0|1|1|0|0");
    main.mainFlag = QStringLiteral("1");
    main.balanceCents = 123456;
    counters->stockBank().addBank(QStringLiteral("1001"), main);
    launch({QStringLiteral("trade_default_tab_page=0"), QStringLiteral("bank_balance_retry=true")});
    ASSERT_TRUE(open("查询银行余额")) << driver->visibleTexts().join('|').toStdString();
    ASSERT_EQ(page()->bankField()->text(), QStringLiteral("余额银行"));
    EXPECT_EQ(page()->amountField(), nullptr);
    ASSERT_TRUE(driver->typeText(page()->passwordField(), QStringLiteral("135790")));
    const QString held = page()->passwordField()->text();
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    ASSERT_TRUE(page()->balanceQuerySent());
    const QString sentCopy = page()->balanceQuerySent()->bizTable().getString(QStringLiteral("bank_password")).value_or(QString());
    EXPECT_EQ(sentCopy, QStringLiteral("135790"));
    EXPECT_EQ(held, QString(held.size(), QChar(0))) << "the password field's text stayed readable";
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("余额: 1234.56")); })) << alertText().toStdString();
    EXPECT_EQ(sent(502).last().value(QStringLiteral("bank_password")), QStringLiteral("135790"));
    EXPECT_EQ(sentCopy, QString(sentCopy.size(), QChar(0))) << "the balance query's password stayed readable";
    EXPECT_FALSE(page()->balanceQuerySent());
    ASSERT_FALSE(sent(501).isEmpty());
    EXPECT_EQ(sent(501).last().value(QStringLiteral("entrust_no")), page()->serialNo());
    EXPECT_FALSE(page()->keepsPasswords());
    dismissAlerts();

    // A record not done yet: the retry is offered once and asks the record again.
    counters->stockBank().setBalanceBySerialOnly(true, 600000);
    page()->passwordField()->setText(QStringLiteral("135790"));
    ASSERT_TRUE(driver->tap(page()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托成功，请到转账流水界面查询，委托编号：")); })) << alertText().toStdString();
    const int flows = int(sent(501).size());
    ASSERT_TRUE(press(QStringLiteral("重试")));
    ASSERT_TRUE(waitFor([&] { return int(sent(501).size()) == flows + 1; }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托成功，请到转账流水界面查询，委托编号：")); }));
    // The allowance is used: the second miss is a plain message.
    bool retryOffered = false;
    for (axp::AlertView* a : driver->alerts())
        for (int i = 0; i < a->numberOfButtons(); ++i)
            retryOffered = retryOffered || a->buttonTitleAtIndex(i) == QStringLiteral("重试");
    EXPECT_FALSE(retryOffered);
    driver->record(QStringLiteral("bank_road_balance_not_done"));
}

TEST_F(BankRoad, TheLateBalanceOfTheBankLeftIsNotAnnouncedOverTheNextBanksForm)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(open("查询银行余额")) << driver->visibleTexts().join('|').toStdString();
    ASSERT_EQ(page()->bankField()->text(), QStringLiteral("工商银行"));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 502, late);
    ASSERT_TRUE(askBalance());
    ASSERT_TRUE(waitFor([&] { return sent(502).size() == 1; }));
    // The customer turns to the other bank while the first one's balance is out.
    page()->chooseBank(1);
    ASSERT_EQ(page()->bankField()->text(), QStringLiteral("招商银行"));
    idle(4000);
    ASSERT_TRUE(answersIn());
    EXPECT_FALSE(anyAlertSays(QStringLiteral("余额"))) << alertText().toStdString();
    // The form's own bank is asked and announced.
    ASSERT_TRUE(askBalance());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("余额:20000.00")); })) << alertText().toStdString();
    EXPECT_EQ(sent(502).last().value(QStringLiteral("bank_no")), QStringLiteral("2"));
    EXPECT_FALSE(anyAlertSays(QStringLiteral("50000.00")));
}

TEST_F(BankRoad, TheRecordOfAnEarlierEnquirysSerialNeverAnswersForTheLatest)
{
    // The bank answers the balance only with a serial, whose record is done at once; the
    // first record is held.
    counters->stockBank().setBalanceBySerialOnly(true, 0);
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(open("查询银行余额")) << driver->visibleTexts().join('|').toStdString();
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 501, late);
    ASSERT_TRUE(askBalance());
    ASSERT_TRUE(waitFor([&] { return sent(501).size() == 1; }));
    const QString first = sent(501).last().value(QStringLiteral("entrust_no"));
    // Asked again: its own serial's record answers with the balance.
    ASSERT_TRUE(askBalance());
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("余额: 50000.00")); })) << alertText().toStdString();
    ASSERT_EQ(sent(501).size(), 2);
    EXPECT_NE(sent(501).last().value(QStringLiteral("entrust_no")), first);
    EXPECT_EQ(sent(501).last().value(QStringLiteral("entrust_no")), page()->serialNo());
    dismissAlerts();
    // The held record of the first serial comes: it says nothing of the latest enquiry.
    idle(4000);
    ASSERT_TRUE(answersIn());
    EXPECT_TRUE(driver->alerts().isEmpty()) << alertText().toStdString();
    EXPECT_EQ(sent(501).size(), 2);
}

TEST_F(BankRoad, AFundListThatComesUnderAnOpenTransferConfirmationWithdrawsIt)
{
    const MoneyRoad* road = nullptr;
    for (const MoneyRoad& r : moneyRoads())
        if (std::string_view(r.key) == "multibank.transfer")
            road = &r;
    ASSERT_TRUE(road);
    launch(road->settings);
    ASSERT_TRUE(road->open(*this)) << driver->visibleTexts().join('|').toStdString();
    auto* p = shown<ax::AxMultiBankTransferPage>();
    ASSERT_TRUE(p);
    const int transfers = counters->multiBank().transfersOf(QStringLiteral("1001"));
    // A transfer placed; the list it makes the page ask again is held.
    ASSERT_TRUE(road->fill(*this) && road->submit(*this) && waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(p); }));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 9602, late);
    const int lists = int(sent(9602).size());
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return int(sent(9602).size()) > lists; }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("资金划转成功")); })) << alertText().toStdString();
    dismissAlerts();
    ASSERT_EQ(counters->multiBank().transfersOf(QStringLiteral("1001")), transfers + 1);

    // The next amount is being confirmed when the list comes.
    p->amountField()->setText(QStringLiteral("20"));
    ASSERT_TRUE(driver->tap(p->confirmButton()) && waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(p); }));
    EXPECT_TRUE(ax::AxMoneyLifecycle::sharedManager().openConfirmation(p)->message().contains(QStringLiteral("转账金额:20")));
    idle(4000);
    ASSERT_TRUE(answersIn());
    EXPECT_TRUE(p->amountField()->text().isEmpty());
    EXPECT_FALSE(ax::AxMoneyLifecycle::sharedManager().openConfirmation(p)) << "a confirmation of an amount the form no longer shows";
    press(QStringLiteral("确定"));
    idle(1000);
    EXPECT_EQ(counters->multiBank().transfersOf(QStringLiteral("1001")), transfers + 1);
    const int sentTransfers = int(sent(9603).size());
    // The amount the form shows now is the one confirmed and sent.
    ASSERT_TRUE(driver->typeText(p->amountField(), QStringLiteral("30")));
    p->endEditing(true);
    ASSERT_TRUE(driver->tap(p->confirmButton()) && waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(p); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return int(sent(9603).size()) > sentTransfers; }));
    EXPECT_EQ(sent(9603).last().value(QStringLiteral("occur_balance")), QStringLiteral("30"));
}

TEST_F(BankRoad, TheHoldingsTransferButtonOpensTheMultiBankMenuWhoseCollectionMovesTheTickedAccounts)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(openMultiBankMenu()) << driver->visibleTexts().join('|').toStdString();
    // The main bank heads the session's list whatever the answer's order (P, M, R).
    ASSERT_TRUE(waitFor([&] {
        const ax::AxUserTradeInfoModels* r = ax::AxTradeConfigration::sharedManager().usermodels();
        return r && r->multibankInfoArray.size() == 3;
    }));
    const ax::AxUserTradeInfoModels* record = ax::AxTradeConfigration::sharedManager().usermodels();
    EXPECT_EQ(record->multibankInfoArray[0].value(QStringLiteral("fundAccount")).toString(), QStringLiteral("1001"));
    EXPECT_EQ(record->multibankInfoArray[1].value(QStringLiteral("fundAccount")).toString(), QStringLiteral("100102"));
    EXPECT_EQ(record->multibankInfoArray[2].value(QStringLiteral("fundAccount")).toString(), QStringLiteral("100103"));
    driver->record(QStringLiteral("bank_road_multibank_menu"));

    ASSERT_TRUE(tapText(QStringLiteral("一键归集")));
    auto collect = [this] { return shown<ax::AxMultiBankToMainBankPage>(); };
    ASSERT_TRUE(waitFor([&] { return collect() && collect()->rows().size() == 3; })) << driver->visibleTexts().join('|').toStdString();
    const qint64 mainBefore = counters->multiBank().enableOf(QStringLiteral("1001"), QStringLiteral("1001"));
    // The first transfer of the collection (P's) is refused: the report names each bank.
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    peer.setFunctionFault(103, 9603, refuse);
    ASSERT_TRUE(driver->tap(collect()->selectAllBox()));
    int ticked = 0;
    for (const auto& row : collect()->rows())
        ticked += row.ticked ? 1 : 0;
    EXPECT_EQ(ticked, 2); // the main account and one without a collectable amount offer none
    driver->record(QStringLiteral("bank_road_collect_ticked"));
    ASSERT_TRUE(driver->tap(collect()->collectButton()));
    // Nothing moves before "确定" of the confirmation naming every transfer of the collection.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("归集至主账户:")); })) << alertText().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("建设银行:"))) << alertText().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("农业银行:50.00"))) << alertText().toStdString();
    EXPECT_TRUE(sent(9603).isEmpty());
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("建设银行汇集不成功")); })) << alertText().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("农业银行汇集成功"))) << alertText().toStdString();
    EXPECT_EQ(sent(9603).size(), 2);
    EXPECT_EQ(counters->multiBank().enableOf(QStringLiteral("1001"), QStringLiteral("1001")), mainBefore + 5000);
    driver->record(QStringLiteral("bank_road_collect_refused"));
    dismissAlerts();

    // Collected again: only P is left, and the main account is 150.00 higher in all.
    ASSERT_TRUE(waitFor([&] { return collect()->rows().size() == 3 && !collect()->rows()[0].ticked; }));
    collect()->selectAllBox()->setIsChecked(true);
    collect()->selectAllBank();
    ASSERT_TRUE(driver->tap(collect()->collectButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("归集至主账户:")); })) << alertText().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("资金划转成功")); })) << alertText().toStdString();
    EXPECT_EQ(sent(9603).size(), 3);
    EXPECT_EQ(counters->multiBank().enableOf(QStringLiteral("1001"), QStringLiteral("1001")), mainBefore + 15000);
}

// A collection whose first part's outcome is unknown holds its business at once: the rest
// of the collection waits for today's transfers between fund accounts (9604), and a hand
// transfer tried meanwhile is refused, the list being asked, and sends nothing; once the
// list has answered the rest goes, and the page left before the end has the lifecycle's
// notice name every bank. An account ticked without a main account of its own currency is
// named at once as not collected.
TEST_F(BankRoad, AnUnknownPartOfACollectionHoldsTheBusinessAtOnceAndEveryBankIsNamed)
{
    counters->multiBank().addFundAccount(QStringLiteral("1001"), {QStringLiteral("100104"), QStringLiteral("6"),
                                                                   QStringLiteral("中国银行"), QStringLiteral("6216000090909090"),
                                                                   QStringLiteral("2"), QString(), false, 3000, 3000});
    ASSERT_NE(openCollection(4), nullptr) << driver->visibleTexts().join('|').toStdString();
    auto collect = [this] { return shown<ax::AxMultiBankToMainBankPage>(); };
    axpeer::FunctionFaultSpec silent;
    peer.setFunctionFault(103, 9603, silent);
    // The transfers asked as the collection starts, and again after its unknown part, are
    // held until the hand transfer below has been refused.
    axpeer::FunctionFaultSpec held;
    held.mode = axpeer::FunctionFault::Held;
    held.count = 0;
    peer.setFunctionFault(103, 9604, held);
    ASSERT_TRUE(driver->tap(collect()->selectAllBox()));
    ASSERT_TRUE(driver->tap(collect()->collectButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("中国银行：无同币种的主资金账户，未汇集")); })) << alertText().toStdString();
    dismissAlerts();
    ax::AxMoneyLifecycle& lifecycle = ax::AxMoneyLifecycle::sharedManager();
    ASSERT_TRUE(waitFor([&] { return lifecycle.isBlocked(103, 9603); })) << "the unknown part held nothing";
    EXPECT_EQ(sent(9603).size(), 1) << "the rest of the collection went before the list had answered";
    driver->record(QStringLiteral("bank_collect_waiting"));

    // A hand transfer while the collection waits: refused, the list being asked. The list
    // is held out across the steps to that page, which take the client's clock no further
    // than their animations need: on a slow machine its own time-out of the held list would
    // end the wait otherwise.
    clockStill = true;
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("资金内转")); }));
    ASSERT_TRUE(tapText(QStringLiteral("资金内转")));
    auto hand = [this] { return shown<ax::AxMultiBankTransferPage>(); };
    ASSERT_TRUE(waitFor([&] { return hand() && !hand()->fromField()->text().isEmpty(); }));
    ASSERT_TRUE(driver->tap(hand()->toField()));
    ASSERT_TRUE(waitFor([&] { return hand()->toPicker()->sheet() != nullptr; }));
    for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerView*>(v) != nullptr; }))
        if (v->isDescendantOfView(hand()->toPicker()->sheet()))
            static_cast<ax::AxPickerView*>(v)->selectRow(1, 0, false);
    hand()->toPicker()->sheet()->doOK();
    ASSERT_TRUE(waitFor([&] { return !hand()->toPicker()->sheet() && !showsText(QStringLiteral("存管银行")); }));
    ASSERT_TRUE(driver->typeText(hand()->amountField(), QStringLiteral("10")));
    hand()->endEditing(true);
    ASSERT_TRUE(driver->tap(hand()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(ax::AxMoneyLifecycle::kLookingUpText); })) << alertText().toStdString();
    EXPECT_EQ(sent(9603).size(), 1) << "a hand transfer went while the collection's part was unknown";
    clockStill = false;
    dismissAlerts();
    peer.clearFunctionFaults();
    EXPECT_GT(peer.releaseHeld(103, 9604), 0);

    // The list answers: the rest goes, and the notice names each bank.
    ASSERT_TRUE(waitFor([&] { return sent(9603).size() == 2 && alertSays(QStringLiteral("农业银行：")); }))
        << alertText().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("建设银行：转账结果未知"))) << alertText().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("农业银行：转账委托请求已提交"))) << alertText().toStdString();
    driver->record(QStringLiteral("bank_collect_left"));
}

} // namespace
} // namespace axtest

namespace axtest {
namespace {

// The multi-bank pages and 资金查询 read one book: a transfer between fund accounts, which
// opens from one account into another, shows in the main account's balance on both; a
// transfer of an unknown outcome points to today's internal transfers; the bank-securities
// transfers of every fund account are listed by "转账流水" (9605).
TEST_F(BankRoad, TheMultiBankPagesAndTheCapitalReadOneBook)
{
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(openMultiBankMenu());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("资金内转")); }));
    auto menu = [&](const char* item) {
        return waitFor([&] { return shown<ax::AxMultiBankMgrPage>() != nullptr; }) && tapText(QString::fromUtf8(item));
    };

    // 资金内转 opens from one account into another.
    ASSERT_TRUE(menu("资金内转"));
    auto transfer = [this] { return shown<ax::AxMultiBankTransferPage>(); };
    ASSERT_TRUE(waitFor([&] { return transfer() && !transfer()->fromField()->text().isEmpty() && !transfer()->toField()->text().isEmpty(); }));
    EXPECT_NE(transfer()->fromField()->text(), transfer()->toField()->text());
    EXPECT_TRUE(transfer()->toField()->text().contains(QStringLiteral("1001"))) << transfer()->toField()->text().toStdString();
    driver->record(QStringLiteral("bank_road_internal_transfer_opened"));
    const qint64 mainBefore = counters->multiBank().enableOf(QStringLiteral("1001"), QStringLiteral("1001"));
    auto send = [&](const char* amount) {
        transfer()->amountField()->setText(QString());
        return driver->typeText(transfer()->amountField(), QString::fromLatin1(amount)) && driver->tap(transfer()->confirmButton()) &&
               waitFor([&] { return alertSays(QStringLiteral("确定要转金额数量为")) && alertSays(QStringLiteral("转入账号:1001")); }) &&
               press(QStringLiteral("确定"));
    };
    ASSERT_TRUE(send("50"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("资金划转成功")); })) << alertText().toStdString();
    dismissAlerts();
    EXPECT_EQ(counters->multiBank().enableOf(QStringLiteral("1001"), QStringLiteral("1001")), mainBefore + 5000);
    // The main account's balance is the securities account's capital.
    ASSERT_TRUE(waitFor([&] {
        return transfer()->toBalance()->text().contains(trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->current);
    })) << transfer()->toBalance()->text().toStdString();
    // An outcome the counter never told: the list that has it.
    axpeer::FunctionFaultSpec lose;
    lose.mode = axpeer::FunctionFault::AcceptLose;
    peer.setFunctionFault(103, 9603, lose);
    ASSERT_TRUE(send("10"));
    // Its unknown words, or what the list showed in their place.
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("转账结果未知，请查询当日内转流水")) || alertSays(QStringLiteral("已查到该转账")); }))
        << alertText().toStdString();
    driver->record(QStringLiteral("bank_road_internal_transfer_unknown"));
    dismissAlerts();
    ASSERT_TRUE(answersIn());

    // The securities account's capital is the main fund account's.
    const QString main = QString::number(double(counters->multiBank().enableOf(QStringLiteral("1001"), QStringLiteral("1001"))) / 100.0, 'f', 2);
    EXPECT_EQ(trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->enable, main);
    ASSERT_TRUE(back() && menu("多银行资金查询"));
    ASSERT_TRUE(waitFor([&] { return showsText(main); })) << driver->visibleTexts().join('|').toStdString();
    driver->record(QStringLiteral("bank_road_multibank_balances"));

    // A bank-securities transfer of another fund account, listed by "转账流水".
    ASSERT_TRUE(back() && menu("银行转证券"));
    auto toStock = [this] { return shown<ax::AxMultiBankToStockPage>(); };
    ASSERT_TRUE(waitFor([&] { return toStock() && !toStock()->bankField()->text().isEmpty(); }));
    toStock()->chooseBank(1); // 建设银行, fund account 100102, as its sheet's Done chooses it
    ASSERT_TRUE(waitFor([&] { return toStock()->bankField()->text() == QStringLiteral("建设银行"); }));
    // The multi-bank form checks the amount first and names the password that is missing.
    ASSERT_TRUE(driver->tap(toStock()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请输入金额！")); })) << alertText().toStdString();
    dismissAlerts();
    ASSERT_TRUE(driver->typeText(toStock()->amountField(), QStringLiteral("321")));
    ASSERT_TRUE(driver->tap(toStock()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请输入银行密码！")); })) << alertText().toStdString();
    dismissAlerts();
    toStock()->passwordField()->setText(QStringLiteral("135790"));
    toStock()->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(toStock()->amountField(), QStringLiteral("321")));
    ASSERT_TRUE(driver->tap(toStock()->confirmButton()));
    ASSERT_TRUE(waitFor([&] { return !driver->alerts().isEmpty(); }));
    press(QStringLiteral("确定"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("转账委托请求已提交，流水号：")); })) << alertText().toStdString();
    EXPECT_EQ(sent(500).last().value(QStringLiteral("fund_account")), QStringLiteral("100102"));
    dismissAlerts();
    ASSERT_TRUE(back() && menu("转账流水"));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("321.00")) && showsText(QStringLiteral("建设银行")); }))
        << driver->visibleTexts().join('|').toStdString();
    EXPECT_FALSE(sent(9605).isEmpty());
    driver->record(QStringLiteral("bank_road_multibank_flow"));
}

} // namespace
} // namespace axtest
