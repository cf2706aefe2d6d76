// The bank pages of the credit account through the factory: the transfer list loads the
// bank accounts (452, success with an empty error_info), the transfer in asks only the
// bank password under the default flags and moves the money (500, listed by 501), and a
// balance answered with only a serial number is looked up in the flow 0.05 s later.
#include "trade_margin_pages/MarginPagesFixture.h"

#include "peer/trade/MarginAccount.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginFunctionListPages.h"
#include "trade/margin/pages/AxMarginTradeBankTransferPage.h"
#include "trade/session/AxUserTradeInfoModels.h"

using namespace ax;
using namespace axtest;

namespace {
struct BankTransferTest : MarginPagesTest {
    void loadBanks()
    {
        auto* list = open<AxMarginTradeBankTransferListPage>("marginTradeBankTransferListPage");
        ASSERT_TRUE(list);
        ASSERT_TRUE(waitFor([] { return !S::sharedManager().usermodels()->bankPasswordRequireArray.isEmpty(); }));
    }
};
} // namespace

TEST_F(BankTransferTest, ATransferInAsksTheBankPasswordAndMovesTheMoney)
{
    loginMargin();
    loadBanks();
    AxUserTradeInfoModels* r = S::sharedManager().usermodels();
    ASSERT_EQ(r->bankInfoArray.size(), 1);
    EXPECT_EQ(r->bankInfoArray[0].value(QStringLiteral("name")).toString(), QStringLiteral("固盛银行"));
    EXPECT_EQ(r->currencyInfoArray[0].value(QStringLiteral("name")).toString(), QStringLiteral("人民币"));

    auto* p = open<AxMarginTradeBankTransferPage>("marginTradeBankTransferPage", {{QStringLiteral("transferName"), QStringLiteral("transToStock")}});
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->submitLocked());
    EXPECT_EQ(p->bankField()->text(), QStringLiteral("固盛银行"));
    EXPECT_TRUE(p->bankPasswordShown());
    EXPECT_FALSE(p->fundPasswordShown());
    // Zero moves nothing and is refused here.
    p->passwordField()->setText(QStringLiteral("123456"));
    p->amountField()->setText(QStringLiteral("0"));
    p->surebuttonPressed();
    EXPECT_EQ(shownMessages(), QStringList{QStringLiteral("金额不能为0或空，请确认并重新输入")});
    dismissAlerts();
    EXPECT_TRUE(sent(500).isEmpty());

    p->passwordField()->setText(QStringLiteral("123456"));
    ASSERT_TRUE(ui.typeText(p->amountField(), QStringLiteral("1000.5")));
    ui.record(QStringLiteral("h4-bank-transfer"));
    const qint64 cash = counter->margin().cashOf(QStringLiteral("2001"));
    p->surebuttonPressed();
    // The money waits for "确定" on the transfer's own confirmation, which never shows a password.
    ASSERT_EQ(shownMessages().size(), 1);
    EXPECT_EQ(alertMessages()[0], QStringLiteral("转账方向:银行转证券\n存管银行:固盛银行\n转账币种:人民币\n转入金额:1000.5"));
    EXPECT_TRUE(sent(500).isEmpty());
    ui.alerts().last()->pressButtonAtIndex(0);
    ui.settle();
    ASSERT_TRUE(waitFor([&] { return !sent(500).isEmpty() && !ui.alerts().isEmpty(); }));
    ASSERT_EQ(shownMessages().size(), 1);
    // The counter's number of the transfer is named.
    const QString prefix = QStringLiteral("转账委托请求已提交，流水号：");
    EXPECT_TRUE(alertMessages()[0].startsWith(prefix) && alertMessages()[0].size() > prefix.size())
        << alertMessages()[0].toStdString();
    const axpeer::Request t = sent(500).last();
    EXPECT_EQ(t.value(QStringLiteral("transfer_direction")), QStringLiteral("1"));
    EXPECT_EQ(t.value(QStringLiteral("bank_password")), QStringLiteral("123456"));
    EXPECT_FALSE(t.columns.contains(QStringLiteral("fund_password")));
    EXPECT_EQ(t.value(QStringLiteral("money_type")), QStringLiteral("0"));
    EXPECT_EQ(counter->margin().cashOf(QStringLiteral("2001")), cash + 100050);
    // The form is emptied after sending.
    EXPECT_TRUE(p->amountField()->text().isEmpty());
    EXPECT_TRUE(p->passwordField()->text().isEmpty());
}

TEST_F(BankTransferTest, ABalanceWithOnlyASerialIsLookedUpInTheFlowAMomentLater)
{
    loginMargin();
    loadBanks();
    counter->margin().setBalanceBySerialOnly(true);
    auto* p = open<AxMarginTradeBankTransferPage>("marginTradeBankTransferPage", {{QStringLiteral("transferName"), QStringLiteral("transTobalance")}});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kind(), AxMarginTradeBankTransferPage::kBalance);
    EXPECT_FALSE(p->amountField());
    p->passwordField()->setText(QStringLiteral("123456"));
    p->surebuttonPressed();
    ASSERT_TRUE(waitFor([&] { return !p->serialNo().isEmpty(); }));
    EXPECT_TRUE(sent(501).isEmpty());
    vclock.clock.advance(49);
    pump(nullptr, 30);
    EXPECT_TRUE(sent(501).isEmpty());
    vclock.clock.advance(2);
    ASSERT_TRUE(waitFor([&] { return !ui.alerts().isEmpty(); }));
    ASSERT_EQ(sent(501).size(), 1);
    EXPECT_EQ(sent(501)[0].value(QStringLiteral("entrust_no")), p->serialNo());
    EXPECT_EQ(alertMessages(), QStringList{QStringLiteral("余额:50000.00")});
}

TEST_F(BankTransferTest, BankAccountsStoreMainOnesFirstWithTheirFlags)
{
    loginMargin();
    using Row = QMap<QString, QString>;
    AxMarginTradeBankTransferListPage::storeBankAccounts(
        {Row{{"bank_name", "甲"}, {"bank_no", "1"}, {"money_type", "0"}, {"bank_password_require", "1|1|0|0|0|0|0"}},
         Row{{"bank_name", "乙"}, {"bank_no", "2"}, {"money_type", "3"}, {"showpassword", "0|0|1|1|0|0|0"}, {"main_flag", "1"}},
         Row{{"bank_name", "丙"}, {"bank_no", "3"}, {"money_type", "1"}}},
        S::sharedManager().currentAccount().value_or(QString()));
    const AxUserTradeInfoModels* r = S::sharedManager().usermodels();
    QStringList names, flags, moneys;
    for (int i = 0; i < 3; ++i) {
        names << r->bankInfoArray[i].value(QStringLiteral("name")).toString();
        moneys << r->currencyInfoArray[i].value(QStringLiteral("name")).toString();
        flags << r->bankPasswordRequireArray[i].value(QStringLiteral("keyBankPasswordRequire")).toString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("乙"), QStringLiteral("甲"), QStringLiteral("丙")}));
    EXPECT_EQ(moneys, (QStringList{QString(), QStringLiteral("人民币"), QStringLiteral("美元")}));
    EXPECT_EQ(flags, (QStringList{QStringLiteral("0|0|1|1|0|0|0"), QStringLiteral("1|1|0|0|0|0|0"), QStringLiteral("1|0|0|1|1|0|0")}));
    // Flags shorter than 13 characters ask nothing.
    EXPECT_FALSE(AxMarginTradeBankTransferPage::shouldDisplay(QStringLiteral("1|1|1|1|1|1"), 0));
    EXPECT_TRUE(AxMarginTradeBankTransferPage::shouldDisplay(QStringLiteral("1|1|1|1|1|1|0"), 10));
}
