// The bank transfer business: bank to securities from the trade home's "银证转账" section
// (500 on the securities counter, account 1001), the same for a stock option account from
// the option section's bank functions (500 on the option counter 18, account 3001), and the transfer
// between bank fund accounts (9603).
#include "MoneyRoad.h"

#include "peer/trade/BankBook.h"
#include "platform/ui/TextField.h"
#include "widgets/pickers/AxPickerView.h"
#include "trade/bank/AxMultiBankPages.h"
#include "trade/bank/AxTradeBankTransferPage.h"
#include "peer/trade/MultiBankDesk.h"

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
    true,
    QStringLiteral("转账委托请求已提交"),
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
    true,
    QStringLiteral("转账委托请求已提交"),
}};

ax::AxMultiBankTransferPage* fundPage(MoneyRoadFixture& f) { return f.shown<ax::AxMultiBankTransferPage>(); }

// Turns the sheet's wheel to `row` and presses its "确定".
bool pickRow(MoneyRoadFixture& f, ax::AxPickerViewSheet* sheet, int row)
{
    for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerView*>(v) != nullptr; }))
        if (v->isDescendantOfView(sheet)) {
            static_cast<ax::AxPickerView*>(v)->selectRow(row, 0, false);
            f.driver->settle();
            sheet->doOK();
            f.driver->settle();
            return true;
        }
    return false;
}

// The holdings page's transfer button: the multi-bank menu, its "资金内转".
const axtest::MoneyRoadRegistration kMultiBankTransfer{MoneyRoad{
    "multibank.transfer",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        if (!f.loginFromTradeTab("持仓", "1001"))
            return false;
        axp::View* button = nullptr;
        f.waitFor([&] {
            for (axp::View* v : f.driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("holdingTransfer"); }))
                if (v->window() && !v->isHidden())
                    button = v;
            return button != nullptr;
        });
        return button && f.driver->tap(button) && f.waitFor([&] { return f.showsText(QStringLiteral("资金内转")); }) &&
               f.tapText(QStringLiteral("资金内转")) &&
               f.waitFor([&] { return fundPage(f) && !fundPage(f)->fromField()->text().isEmpty(); }) &&
               // Into the main account, the second row of the target's sheet.
               f.driver->tap(fundPage(f)->toField()) && f.waitFor([&] { return fundPage(f)->toPicker()->sheet() != nullptr; }) &&
               pickRow(f, fundPage(f)->toPicker()->sheet(), 1) &&
               f.waitFor([&] {
                   return fundPage(f)->toField()->text().contains(QStringLiteral("主")) && !fundPage(f)->toPicker()->sheet() &&
                          !f.showsText(QStringLiteral("存管银行"));
               });
    },
    [](MoneyRoadFixture& f) {
        ax::AxMultiBankTransferPage* p = fundPage(f);
        if (!p)
            return false;
        p->amountField()->setText(QString());
        return f.driver->typeText(p->amountField(), QStringLiteral("10")) && (p->endEditing(true), true);
    },
    [](MoneyRoadFixture& f) { return fundPage(f) && (!f.alerts().isEmpty() || f.driver->tap(fundPage(f)->confirmButton())); },
    [](MoneyRoadFixture& f) { return fundPage(f) && fundPage(f)->amountField()->text() == QStringLiteral("10"); },
    nullptr,
    [](MoneyRoadFixture& f) { return f.counters->multiBank().transfersOf(QStringLiteral("1001")); },
    true,
    QStringLiteral("转账委托请求已提交"),
}};

} // namespace
