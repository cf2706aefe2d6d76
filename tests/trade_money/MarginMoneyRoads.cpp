// The credit counter's money-moving roads: each reaches its page from the trade home
// through the margin login of account 2001 and the margin home, as a customer does.
#include "MoneyRoad.h"

#include "peer/trade/MarginAccount.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/margin/pages/AxMarginCreditPage.h"
#include "trade/margin/pages/AxMarginDirectMoney.h"
#include "trade/margin/pages/AxMarginLoanPage.h"
#include "trade/margin/pages/AxMarginSecuCreditSubmitPage.h"
#include "trade/margin/pages/AxMarginSettingPages.h"
#include "trade/margin/pages/AxMarginTradeBankTransferPage.h"
#include "trade/margin/pages/AxTradeMarginHomePage.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;

const QString kCredit = QStringLiteral("2001");

// The trade tab's margin section, the margin login of 2001, the margin home.
bool marginHome(MoneyRoadFixture& f)
{
    return f.walk("money_margin_", {
                                       {"home", nullptr, {"首页", "交易"}, nullptr},
                                       {"trade", f.tap("交易"), {"融资融券"}, nullptr},
                                       {"section", f.tap("融资融券"), {"持仓"}, nullptr},
                                       {"login_page", f.tap("持仓"), {"登录"}, nullptr},
                                       {"login", [&f] { return f.login("2001"); }, {"买入", "更多"},
                                        [&f] { return f.shown<ax::AxTradeMarginHomePage>() != nullptr; }},
                                   });
}

// Taps `title` in the lists on screen, scrolling them until it can be touched.
bool tapListed(MoneyRoadFixture& f, const QString& title)
{
    if (f.tapText(title))
        return true;
    for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<axp::TableView*>(v) != nullptr; })) {
        auto* t = static_cast<axp::TableView*>(v);
        if (!t->window() || t->isHidden())
            continue;
        const double page = t->bounds().height();
        for (double y = 0; y <= std::max(0.0, t->contentSize().height() - page) + page; y += page / 2) {
            t->setContentOffset(axp::Point(0, std::min(y, std::max(0.0, t->contentSize().height() - page))));
            f.driver->settle();
            if (f.tapText(title))
                return true;
        }
    }
    return false;
}

// The margin home's "更多" list, then its item `title`.
bool moreItem(MoneyRoadFixture& f, const char* title)
{
    return marginHome(f) && f.tapText(QStringLiteral("更多")) &&
           f.waitFor([&] { return f.showsText(QStringLiteral("融资买入")); }) && tapListed(f, QString::fromUtf8(title));
}

int booked(MoneyRoadFixture& f, const QString& account, int function) { return f.trade->margin().bookedOf(account, function); }

// A finger on `button`: under an open alert it reaches nothing (the alert's own button may
// lie over it), which a second tap then does.
bool tapButton(MoneyRoadFixture& f, axp::View* button)
{
    if (!button)
        return false;
    if (!f.alerts().isEmpty())
        return true;
    return f.driver->tap(button);
}

// Types `code` into the form's code field until the form holds the security.
template <class Form>
bool takeCode(MoneyRoadFixture& f, Form* page, const QString& code)
{
    if (page->basicInfo() && page->basicInfo()->code() == code)
        return true;
    page->codeField()->setText(QString());
    return f.driver->typeText(page->codeField(), code) &&
           f.waitFor([&] { return page->basicInfo() && page->basicInfo()->code() == code; });
}

// --- collateral buy (302) on the margin home's "买入" tab ----------------------------------

ax::AxMarginCollateralEntrustPage* collateral(MoneyRoadFixture& f) { return f.shown<ax::AxMarginCollateralEntrustPage>(); }

const axtest::MoneyRoadRegistration kCollateralBuy{MoneyRoad{
    "credit.order",
    "2001",
    {QStringLiteral("trade_default_tab_page=1")},
    [](MoneyRoadFixture& f) {
        return marginHome(f) && f.tapText(QStringLiteral("买入")) && f.waitFor([&] { return collateral(f) != nullptr; });
    },
    [](MoneyRoadFixture& f) {
        ax::AxMarginCollateralEntrustPage* p = collateral(f);
        if (!p || !takeCode(f, p, QStringLiteral("600000")) || !f.waitFor([&] { return !p->priceField()->text().isEmpty(); }))
            return false;
        p->volumeField()->setText(QString());
        return f.driver->typeText(p->volumeField(), QStringLiteral("100")) && (p->endEditing(true), true);
    },
    [](MoneyRoadFixture& f) { return collateral(f) && f.driver->tap(collateral(f)->confirmButton()); },
    [](MoneyRoadFixture& f) {
        // The credit form keeps what was typed, the quantity too, when nothing was done.
        ax::AxMarginCollateralEntrustPage* p = collateral(f);
        return p && p->codeField()->text() == QLatin1String("600000") && !p->priceField()->text().isEmpty() &&
               p->volumeField()->text() == QLatin1String("100");
    },
    // Another security taken under the open confirmation.
    [](MoneyRoadFixture& f) {
        ax::AxMarginCollateralEntrustPage* p = collateral(f);
        if (!p)
            return false;
        p->setCodeAndExchangeType(QStringLiteral("600036"), QStringLiteral("1"));
        return f.waitFor([&] { return p->basicInfo() && p->basicInfo()->code() == QLatin1String("600036"); });
    },
    [](MoneyRoadFixture& f) { return booked(f, kCredit, 302); },
    true,
    QStringLiteral("委托请求已提交"),
}};

// --- financing buy (704) from "更多" ---------------------------------------------------------

ax::AxMarginCreditPage* credit(MoneyRoadFixture& f) { return f.shown<ax::AxMarginCreditPage>(); }

const axtest::MoneyRoadRegistration kFinancingBuy{MoneyRoad{
    "credit.financeOrder",
    "2001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) { return moreItem(f, "融资买入") && f.waitFor([&] { return credit(f) != nullptr; }); },
    [](MoneyRoadFixture& f) {
        ax::AxMarginCreditPage* p = credit(f);
        if (!p || !takeCode(f, p, QStringLiteral("600000")) || !f.waitFor([&] { return !p->priceField()->text().isEmpty(); }))
            return false;
        p->volumeField()->setText(QString());
        return f.driver->typeText(p->volumeField(), QStringLiteral("100")) && (p->endEditing(true), true);
    },
    [](MoneyRoadFixture& f) { return credit(f) && f.driver->tap(credit(f)->confirmButton()); },
    [](MoneyRoadFixture& f) {
        ax::AxMarginCreditPage* p = credit(f);
        return p && p->codeField()->text() == QLatin1String("600000") && !p->priceField()->text().isEmpty() &&
               p->volumeField()->text() == QLatin1String("100");
    },
    [](MoneyRoadFixture& f) {
        ax::AxMarginCreditPage* p = credit(f);
        return p && f.driver->typeText(p->volumeField(), QStringLiteral("0"));
    },
    [](MoneyRoadFixture& f) { return booked(f, kCredit, 704); },
    true,
    QStringLiteral("委托请求已提交"),
}};

// --- cash repayment (707): "直接还款" ----------------------------------------------------------

ax::AxMarginDirectMoney* cash(MoneyRoadFixture& f) { return f.shown<ax::AxMarginDirectMoney>(); }

const axtest::MoneyRoadRegistration kCashRepayment{MoneyRoad{
    "credit.cashRepayment",
    "2001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        return moreItem(f, "直接还款") && f.waitFor([&] { return cash(f) != nullptr && !cash(f)->enableMoneyLabel()->text().isEmpty(); });
    },
    [](MoneyRoadFixture& f) {
        ax::AxMarginDirectMoney* p = cash(f);
        if (!p)
            return false;
        p->returnMoneyField()->setText(QString());
        return f.driver->typeText(p->returnMoneyField(), QStringLiteral("100")) && (p->endEditing(true), true);
    },
    [](MoneyRoadFixture& f) { return cash(f) && f.driver->tap(cash(f)->submitButton()); },
    [](MoneyRoadFixture& f) { return cash(f) && cash(f)->returnMoneyField()->text() == QLatin1String("100"); },
    [](MoneyRoadFixture& f) { return cash(f) && f.driver->typeText(cash(f)->returnMoneyField(), QStringLiteral("5")); },
    [](MoneyRoadFixture& f) { return booked(f, kCredit, 707); },
    true,
    ax::AxMoneyFunctions::placedText(*ax::AxMoneyFunctions::byKey(QStringLiteral("credit.cashRepayment"))),
}};

// --- direct stock return (708): "直接还券" -----------------------------------------------------

ax::AxMarginLoanPage* directStock(MoneyRoadFixture& f) { return f.shown<ax::AxMarginDirectStock>(); }

const axtest::MoneyRoadRegistration kStockReturn{MoneyRoad{
    "credit.stockReturn",
    "2001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) { return moreItem(f, "直接还券") && f.waitFor([&] { return directStock(f) != nullptr; }); },
    [](MoneyRoadFixture& f) {
        ax::AxMarginLoanPage* p = directStock(f);
        if (!p)
            return false;
        // A figure lost to an earlier refusal: the customer takes the code again.
        if (p->basicInfo() && p->returnBound().value_or(0) <= 0) {
            p->codeField()->setText(QString());
            f.driver->settle();
        }
        if (!takeCode(f, p, QStringLiteral("600036")) || !f.waitFor([&] { return p->returnBound().value_or(0) > 0; }))
            return false;
        p->volumeField()->setText(QString());
        return f.driver->typeText(p->volumeField(), QStringLiteral("10")) && (p->endEditing(true), true);
    },
    [](MoneyRoadFixture& f) { return directStock(f) && f.driver->tap(directStock(f)->confirmButton()); },
    [](MoneyRoadFixture& f) { return directStock(f) && directStock(f)->codeField()->text() == QLatin1String("600036"); },
    [](MoneyRoadFixture& f) { return directStock(f) && f.driver->typeText(directStock(f)->volumeField(), QStringLiteral("1")); },
    [](MoneyRoadFixture& f) { return booked(f, kCredit, 708); },
    true,
    QStringLiteral("还券请求已提交"),
}};

// --- collateral transfer in: freeze (711) then transfer (712), mode 0 --------------------------

ax::AxMarginSecuCreditSubmitPage* transferIn(MoneyRoadFixture& f) { return f.shown<ax::AxMarginSecuCreditSubmitPage>(); }

// The code typed (its checks pass on the normal account 2002) and 100 shares.
bool fillTransfer(MoneyRoadFixture& f)
{
    ax::AxMarginSecuCreditSubmitPage* p = transferIn(f);
    if (!p)
        return false;
    if (!(p->stockInfo() && p->stockInfo()->code == QLatin1String("600000") && p->ready())) {
        p->resetButtonPressed();
        if (!f.driver->typeText(p->codeField(), QStringLiteral("600000")) || !f.waitFor([&] { return p->ready(); }))
            return false;
    }
    p->amountField()->setText(QString());
    return f.driver->typeText(p->amountField(), QStringLiteral("100")) && (p->endEditing(true), true);
}

MoneyRoad transferRoad(const char* key, const char* mode, int function, const char* account)
{
    return MoneyRoad{
        key,
        "2001",
        {QStringLiteral("trade_default_tab_page=0"), QStringLiteral("margin_guarantee_submit=%1").arg(QString::fromLatin1(mode))},
        [](MoneyRoadFixture& f) {
            // The normal account's side comes with the normal counter's login by itself.
            return moreItem(f, "担保品划入") && f.waitFor([&] {
                       return transferIn(f) != nullptr && transferIn(f)->accountField()->text() == QStringLiteral("沪A-B0001");
                   });
        },
        fillTransfer,
        [](MoneyRoadFixture& f) { return transferIn(f) && tapButton(f, transferIn(f)->confirmButton()); },
        [](MoneyRoadFixture& f) { return transferIn(f) && transferIn(f)->codeField()->text() == QLatin1String("600000"); },
        [](MoneyRoadFixture& f) { return transferIn(f) && f.driver->typeText(transferIn(f)->amountField(), QStringLiteral("0")); },
        [function, account](MoneyRoadFixture& f) { return booked(f, QString::fromLatin1(account), function); },
        true,
        QStringLiteral("委托请求已提交"),
    };
}

const axtest::MoneyRoadRegistration kCollateralFreeze{transferRoad("credit.collateralFreeze", "0", 711, "2002")};
const axtest::MoneyRoadRegistration kCollateralSubmit{transferRoad("credit.collateralSubmit", "4", 712, "2001")};

// --- bank transfer in (500) ------------------------------------------------------------------

ax::AxMarginTradeBankTransferPage* bank(MoneyRoadFixture& f) { return f.shown<ax::AxMarginTradeBankTransferPage>(); }

const axtest::MoneyRoadRegistration kBankTransfer{MoneyRoad{
    "credit.bankTransfer",
    "2001",
    {QStringLiteral("trade_default_tab_page=0")},
    // The trade home's margin section: its bank-transfer group, the transfer in, the login.
    [](MoneyRoadFixture& f) {
        return f.walk("money_bank_", {
                                         {"home", nullptr, {"首页", "交易"}, nullptr},
                                         {"trade", f.tap("交易"), {"融资融券"}, nullptr},
                                         {"section", f.tap("融资融券"), {"银证转账"}, nullptr},
                                         {"group", [&f] { return tapListed(f, QStringLiteral("银证转账")); }, {}, nullptr},
                                         {"item", [&f] { return tapListed(f, QStringLiteral("银行转证券")); }, {"登录"}, nullptr},
                                         {"login", [&f] { return f.login("2001"); }, {},
                                          [&f] { return bank(f) && !bank(f)->submitLocked(); }},
                                     });
    },
    [](MoneyRoadFixture& f) {
        ax::AxMarginTradeBankTransferPage* p = bank(f);
        if (!p)
            return false;
        p->passwordField()->setText(QStringLiteral("123456"));
        p->amountField()->setText(QString());
        return f.driver->typeText(p->amountField(), QStringLiteral("100")) && (p->endEditing(true), true);
    },
    [](MoneyRoadFixture& f) { return bank(f) && tapButton(f, bank(f)->confirmButton()); },
    [](MoneyRoadFixture& f) { return bank(f) && bank(f)->bankField()->text() == QStringLiteral("固盛银行"); },
    nullptr,
    [](MoneyRoadFixture& f) { return booked(f, kCredit, 500); },
    true,
    QStringLiteral("转账委托请求已提交"),
}};

// --- credit line application (28572) -----------------------------------------------------------

ax::AxMarginLineAdjustmentApplyPage* line(MoneyRoadFixture& f) { return f.shown<ax::AxMarginLineAdjustmentApplyPage>(); }

const axtest::MoneyRoadRegistration kLimitAdjust{MoneyRoad{
    "credit.limitAdjust",
    "2001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) { return moreItem(f, "额度申请") && f.waitFor([&] { return line(f) != nullptr; }); },
    [](MoneyRoadFixture& f) {
        ax::AxMarginLineAdjustmentApplyPage* p = line(f);
        if (!p)
            return false;
        p->financingField()->setText(QStringLiteral("50000"));
        p->marginField()->setText(QStringLiteral("20000"));
        p->endEditing(true);
        return true;
    },
    [](MoneyRoadFixture& f) { return line(f) && f.tapText(QStringLiteral("提交")); },
    [](MoneyRoadFixture& f) { return line(f) && line(f)->financingField()->text() == QLatin1String("50000"); },
    [](MoneyRoadFixture& f) { return line(f) && f.driver->typeText(line(f)->marginField(), QStringLiteral("1")); },
    [](MoneyRoadFixture& f) { return booked(f, kCredit, 28572); },
    true,
    QStringLiteral("申请已提交"),
}};

// Rows no road of their own walks.
const axtest::MoneyRoadRegistration kCancelExempt{
    "credit.cancel", "the cancel is the row event of the configurable query page (撤单 tab), which walks it with the query pages"};
const axtest::MoneyRoadRegistration kWithdrawExempt{
    "credit.collateralWithdraw",
    "the withdrawal is the row event of the configurable query page (713 list), which walks it with the query pages"};
const axtest::MoneyRoadRegistration kUnfreezeExempt{
    "credit.collateralUnfreeze",
    "sent only by the lifecycle as the undo of a refused transfer after a freeze; the collateral transfer tests walk it"};
const axtest::MoneyRoadRegistration kRiskExempt{
    "credit.riskConfirm", "sent once per margin login from its risk notice; the margin review roads walk its outcomes"};

} // namespace
