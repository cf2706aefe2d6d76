// The bank transfer business: bank to securities from the trade home's "银证转账" section
// (500 on the securities counter, account 1001), the same for a stock option account from
// the option section's bank functions (500 on the option counter 18, account 3001), and the transfer
// between bank fund accounts (9603).
#include "MoneyRoad.h"

#include "peer/trade/BankBook.h"
#include "platform/ui/TextField.h"
#include "trade/bank/AxTradeBankTransferPage.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;

ax::AxTradeBankTransferPage* bankPage(MoneyRoadFixture& f) { return f.shown<ax::AxTradeBankTransferPage>(); }

// The first bank (工商银行) asks the bank password for a transfer in.
bool fillBankToStock(MoneyRoadFixture& f)
{
    ax::AxTradeBankTransferPage* p = bankPage(f);
    if (!p)
        return false;
    p->passwordField()->setText(QStringLiteral("123456"));
    p->amountField()->setText(QString());
    return f.driver->typeText(p->amountField(), QStringLiteral("100")) && (p->endEditing(true), true);
}

// Taps `title`, dragging the list up until a finger reaches it.
bool tapDragging(MoneyRoadFixture& f, const char* title)
{
    for (int i = 0; i < 8; ++i) {
        if (f.tapText(QString::fromUtf8(title)))
            return true;
        f.driver->drag(axp::Point(160, 420), axp::Point(160, 260));
        f.driver->settle();
    }
    return false;
}

bool submitBank(MoneyRoadFixture& f)
{
    ax::AxTradeBankTransferPage* p = bankPage(f);
    if (!p)
        return false;
    if (!f.alerts().isEmpty())
        return true; // under an open alert a finger reaches nothing
    return f.driver->tap(p->confirmButton());
}

const axtest::MoneyRoadRegistration kBankTransfer{MoneyRoad{
    "bank.transfer",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        return f.walk("money_stockbank_", {
                                              {"home", nullptr, {"首页", "交易"}, nullptr},
                                              {"trade", f.tap("交易"), {"银证转账"}, nullptr},
                                              {"section", f.tap("银证转账"), {"银行转证券"}, nullptr},
                                              {"item", f.tap("银行转证券"), {"登录"}, nullptr},
                                              {"login", [&f] { return f.login("1001"); }, {},
                                               [&f] { return bankPage(f) && !bankPage(f)->submitLocked(); }},
                                          });
    },
    fillBankToStock,
    submitBank,
    [](MoneyRoadFixture& f) { return bankPage(f) && bankPage(f)->bankField()->text() == QStringLiteral("工商银行"); },
    nullptr,
    [](MoneyRoadFixture& f) { return f.counters->stockBank().transfersOf(QStringLiteral("1001")); },
    false,
    QStringLiteral("转账请求已提交"),
}};

const axtest::MoneyRoadRegistration kOptionBankTransfer{MoneyRoad{
    "bank.optionTransfer",
    "3001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        return f.walk("money_optionbank_", {
                                               {"home", nullptr, {"首页", "交易"}, nullptr},
                                               {"trade", f.tap("交易"), {"股票期权"}, nullptr},
                                               {"section", f.tap("股票期权"), {"期权委托"}, nullptr},
                                               {"item", [&f] { return tapDragging(f, "银行转证券"); }, {"登录"}, nullptr},
                                               {"login", [&f] { return f.login("3001"); }, {},
                                                [&f] { return bankPage(f) && !bankPage(f)->submitLocked(); }},
                                           });
    },
    fillBankToStock,
    submitBank,
    [](MoneyRoadFixture& f) { return bankPage(f) && bankPage(f)->bankField()->text() == QStringLiteral("工商银行"); },
    nullptr,
    [](MoneyRoadFixture& f) { return f.counters->optionBank().transfersOf(QStringLiteral("3001")); },
    false,
    QStringLiteral("转账请求已提交"),
}};

const axtest::MoneyRoadRegistration kMultiBankTransfer{"multibank.transfer",
                                                       "the transfer between bank fund accounts has no page yet"};

} // namespace
