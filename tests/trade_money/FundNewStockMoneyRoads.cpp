// The money-moving roads of the funds, the new stocks and the agreements: each from the
// trade tab's menu, logged in, against the peer's fund desk, new-stock desk and counters.
#include "MoneyRoad.h"
#include "support/AgreementReading.h"

#include "platform/ui/Control.h"
#include "platform/ui/TextField.h"
#include "trade/fund/AxFundBuyPages.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include "trade/fund/AxFundFixedAddViewPage.h"
#include "trade/fund/AxFundFixedDetailPage.h"
#include "trade/fund/AxFundFixedInvestPage.h"
#include "trade/fund/AxFundOpen.h"
#include "trade/fund/AxFundSellPages.h"
#include "trade/fund/AxFundTransferPage.h"
#include "trade/fund/AxOpenFundAccountPage.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/newstock/AxNewStockCalendarPages.h"
#include "trade/newstock/AxOneKeyPurchasePage.h"
#include "trade/newstock/AxWinnerNumQueryPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "trade/suitability/AxSignatureAgreementPage.h"
#include "widgets/contract/AxSignContractView.h"
#include "peer/TestCerts.h"
#include "platform/NumberText.h"

#include "platform/Clock.h"
#include "platform/ui/TableView.h"

#include <QDate>

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;
using axpeer::QueryRow;

const QString kBond = QStringLiteral("000021"); // a low-risk fund of company 01, no e-contract

QueryRow rowOf(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    QueryRow r;
    for (const auto& [k, v] : cells)
        r[QString::fromLatin1(k)] = QString::fromUtf8(v);
    return r;
}

QString cell(const QueryRow& r, const char* column)
{
    const auto it = r.find(QString::fromLatin1(column));
    return it == r.end() ? QString() : it->second;
}

// The funds the roads order: a bond fund that every gate lets through (the client's level
// covers it, company 01 holds the TA account, no e-contract), and a TA account at company
// 02 for the money fund's registration.
void prepareFunds(MoneyRoadFixture& f)
{
    ax::AxFundBusinessSupport::sharedManager().resetForTesting();
    QList<QueryRow>& funds = f.counters->rows(103, 7413);
    funds.removeIf([](const QueryRow& r) { return cell(r, "fund_code") == kBond; });
    funds << rowOf({{"fund_code", "000021"}, {"fund_name", "丙稳健债券"}, {"fund_company", "01"}, {"company_name", "甲基金"},
                    {"charge_type", "A"}, {"fund_risklevel", "1"}, {"fund_risklevel_name", "低风险"}, {"ofund_type", "0"},
                    {"nav", "1.0100"}, {"status_name", "正常开放"}, {"min_timer_balance", "100"}});
    QList<QueryRow>& accounts = f.counters->rows(103, 7414);
    if (std::none_of(accounts.cbegin(), accounts.cend(), [](const QueryRow& r) { return cell(r, "fund_company") == QLatin1String("02"); }))
        accounts << rowOf({{"fund_company", "02"}, {"stock_account", "TA02"}, {"trans_account", "TR02"},
                           {"exchange_name", "乙基金管理公司"}, {"holder_status", "0"}});
}

// The trade tab, the entry of `section` (unfolded when needed), the login of 1001; the page.
template <class P>
bool openEntry(MoneyRoadFixture& f, const char* section, const char* caption)
{
    prepareFunds(f);
    const QString sec = QString::fromUtf8(section), cap = QString::fromUtf8(caption);
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("交易")); }) || !f.tapText(QStringLiteral("交易")))
        return false;
    if (!f.waitFor([&] { return f.showsText(sec) || f.showsText(cap); }))
        return false;
    // The trade home holds every business's sections: what lies below the screen is
    // scrolled up as a finger does until it can be touched.
    const auto tapScrolled = [&](const QString& text, int rise) {
        for (int i = 0; i < 12; ++i) {
            if (f.tapText(text))
                return true;
            f.driver->drag(axp::Point(160, 400), axp::Point(160, 400 - rise));
        }
        return false;
    };
    if (!f.showsText(cap) && (!tapScrolled(sec, 200) || !f.waitFor([&] { return f.showsText(cap); })))
        return false;
    if (!tapScrolled(cap, 100))
        return false;
    const auto loginForm = [&] {
        return !f.driver->views([](axp::View* v) {
                        auto* t = dynamic_cast<axp::TextField*>(v);
                        return t && t->placeholder() == QStringLiteral("请输入账号") && !t->isHidden() && t->window();
                    })
                    .isEmpty();
    };
    if (!f.waitFor([&] { return f.shown<P>() != nullptr || loginForm(); }))
        return false;
    if (!f.shown<P>() && !f.login("1001"))
        return false;
    if (!f.waitFor([&] { return f.shown<P>() != nullptr && ax::AxTradeConfigration::sharedManager().loginstatus(); }))
        return false;
    f.driver->settle();
    f.dismissAlerts();
    return true;
}

// A finger on the page's button; under an open alert nothing of the page is reached (the
// touch would land on the alert), so nothing is tapped.
bool tapButton(MoneyRoadFixture& f, axp::View* button)
{
    if (!f.alerts().isEmpty())
        return true;
    return f.driver->tap(button);
}

// Types `text` into the field as a finger does (what was there goes first).
bool retype(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    if (field->text() == text)
        return true;
    field->setText(QString());
    return f.driver->typeText(field, text);
}

// The fund code typed and its look-up answered (the fund state is that fund's).
template <class P>
bool chooseFund(MoneyRoadFixture& f, P* page, const QString& code, const char* name)
{
    const ax::AxFundBusinessSupport& s = ax::AxFundBusinessSupport::sharedManager();
    if (page->codeField()->text() != code || s.fundCode != code) {
        page->codeField()->setText(QString());
        if (!f.driver->typeText(page->codeField(), code))
            return false;
    }
    return f.waitFor([&] {
        return page->fundNameField()->text() == QString::fromUtf8(name) && s.fundCode == code;
    });
}

int fundOrders(MoneyRoadFixture& f, const char* business, const QString& code = QString())
{
    int n = 0;
    for (const QueryRow& r : f.counters->rows(103, 7410))
        n += cell(r, "business_flag") == QLatin1String(business) && (code.isEmpty() || cell(r, "fund_code") == code);
    return n;
}

// Another fund handed in by a list under the open confirmation.
bool handInAnotherFund(ax::AxFundBasePage* page)
{
    if (!page)
        return false;
    page->setFundData(QVariantMap{{QStringLiteral("fundCode"), QStringLiteral("000001")},
                                  {QStringLiteral("fundName"), QStringLiteral("甲成长混合")},
                                  {QStringLiteral("fundPrice"), QStringLiteral("1.2345")}});
    return page->codeField()->text() == QLatin1String("000001");
}

// --- subscription and purchase: the confirmation, then the gate (risk match), then the order.

template <class P>
MoneyRoad buyRoad(const char* key, const char* caption, const char* business)
{
    return MoneyRoad{
        key,
        "1001",
        {},
        [caption](MoneyRoadFixture& f) { return openEntry<P>(f, "开放式基金", caption); },
        [](MoneyRoadFixture& f) {
            P* page = f.shown<P>();
            return page && chooseFund(f, page, kBond, "丙稳健债券") && retype(f, page->moneyField(), QStringLiteral("100")) &&
                   (page->moneyField()->resignFirstResponder(), true);
        },
        [](MoneyRoadFixture& f) {
            P* page = f.shown<P>();
            return page && tapButton(f, page->confirmButton());
        },
        [](MoneyRoadFixture& f) {
            P* page = f.shown<P>();
            return page && page->codeField()->text() == kBond && page->moneyField()->text() == QLatin1String("100");
        },
        [](MoneyRoadFixture& f) { return handInAnotherFund(f.shown<P>()); },
        [business](MoneyRoadFixture& f) { return fundOrders(f, business, kBond); },
        true,
        ax::AxMoneyFunctions::placedText(*ax::AxMoneyFunctions::byKey(QString::fromLatin1(key))),
    };
}

const axtest::MoneyRoadRegistration kPurchase{buyRoad<ax::AxPurchasePage>("fund.purchase", "基金申购", "7402")};
const axtest::MoneyRoadRegistration kSubscribe{buyRoad<ax::AxSubscribePage>("fund.subscribe", "基金认购", "7401")};

// A money fund with the cash-product setting unset is registered as a cash product.
const axtest::MoneyRoadRegistration kCashRegister{MoneyRoad{
    "fund.cashRegister",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openEntry<ax::AxPurchasePage>(f, "开放式基金", "基金申购"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPurchasePage>();
        return page && chooseFund(f, page, QStringLiteral("000009"), "乙货币") && retype(f, page->moneyField(), QStringLiteral("100"));
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPurchasePage>();
        return page && tapButton(f, page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPurchasePage>();
        return page && page->codeField()->text() == QLatin1String("000009");
    },
    [](MoneyRoadFixture& f) { return handInAnotherFund(f.shown<ax::AxPurchasePage>()); },
    [](MoneyRoadFixture& f) { return fundOrders(f, "7475"); },
    true,
    ax::AxMoneyFunctions::placedText(*ax::AxMoneyFunctions::byKey(QStringLiteral("fund.cashRegister"))),
}};

// --- redemption, dividend method, conversion ---------------------------------------------

const axtest::MoneyRoadRegistration kRedeem{MoneyRoad{
    "fund.redeem",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openEntry<ax::AxRedeemPage>(f, "开放式基金", "基金赎回"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxRedeemPage>();
        return page && chooseFund(f, page, QStringLiteral("000001"), "甲成长混合") &&
               retype(f, page->redeemField(), QStringLiteral("10"));
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxRedeemPage>();
        return page && tapButton(f, page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxRedeemPage>();
        return page && page->codeField()->text() == QLatin1String("000001") && page->redeemField()->text() == QLatin1String("10");
    },
    [](MoneyRoadFixture& f) { return handInAnotherFund(f.shown<ax::AxRedeemPage>()); },
    [](MoneyRoadFixture& f) { return fundOrders(f, "7403", QStringLiteral("000001")); },
    true,
    QStringLiteral("赎回请求已提交"),
}};

const axtest::MoneyRoadRegistration kDividend{MoneyRoad{
    "fund.dividend",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openEntry<ax::AxDividendsPage>(f, "开放式基金", "分红设置"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxDividendsPage>();
        return page && chooseFund(f, page, QStringLiteral("000001"), "甲成长混合");
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxDividendsPage>();
        return page && tapButton(f, page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxDividendsPage>();
        return page && page->codeField()->text() == QLatin1String("000001");
    },
    [](MoneyRoadFixture& f) { return handInAnotherFund(f.shown<ax::AxDividendsPage>()); },
    [](MoneyRoadFixture& f) { return int(f.counters->rows(103, 7406).size()); },
    true,
    ax::AxMoneyFunctions::placedText(*ax::AxMoneyFunctions::byKey(QStringLiteral("fund.dividend"))),
}};

const axtest::MoneyRoadRegistration kConvert{MoneyRoad{
    "fund.convert",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openEntry<ax::AxFundTransferPage>(f, "开放式基金", "基金转换"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundTransferPage>();
        if (!page)
            return false;
        const ax::AxFundBusinessSupport& s = ax::AxFundBusinessSupport::sharedManager();
        if (page->outputCodeField()->text() != QLatin1String("000001") || page->sourceCompany().isEmpty()) {
            page->outputCodeField()->setText(QString());
            f.driver->typeText(page->outputCodeField(), QStringLiteral("000001"));
            f.driver->pressReturn(page->outputCodeField());
        }
        if (page->inputCodeField()->text() != QLatin1String("000011") || s.fundCode != QLatin1String("000011")) {
            page->inputCodeField()->setText(QString());
            f.driver->typeText(page->inputCodeField(), QStringLiteral("000011"));
            f.driver->pressReturn(page->inputCodeField());
        }
        if (!retype(f, page->transferField(), QStringLiteral("10")))
            return false;
        f.driver->pressReturn(page->transferField());
        return f.waitFor([&] { return page->sourceCompany() == QLatin1String("01") && s.fundCode == QLatin1String("000011"); });
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundTransferPage>();
        return page && tapButton(f, page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundTransferPage>();
        return page && page->outputCodeField()->text() == QLatin1String("000001") &&
               page->transferField()->text() == QLatin1String("10");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return fundOrders(f, "7405", QStringLiteral("000001")); },
    true,
    ax::AxMoneyFunctions::placedText(*ax::AxMoneyFunctions::byKey(QStringLiteral("fund.convert"))),
}};

// --- the cancel of a row of the cancellable orders ------------------------------------------

int gCancelRestocked = 0;

bool cancelRowListed(MoneyRoadFixture& f)
{
    const QList<QueryRow>& orders = f.counters->rows(103, 7410);
    return std::any_of(orders.cbegin(), orders.cend(), [](const QueryRow& r) { return cell(r, "entrust_no") == QLatin1String("9001"); });
}

const axtest::MoneyRoadRegistration kFundCancel{MoneyRoad{
    "fund.cancel",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        gCancelRestocked = 0;
        f.counters->rows(103, 7410).clear();
        return openEntry<ax::AxFundWithdrawPage>(f, "开放式基金", "基金撤单");
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundWithdrawPage>();
        if (!page)
            return false;
        // The order to cancel, listed again when a cancel took it (the list is asked only then).
        if (!cancelRowListed(f)) {
            ++gCancelRestocked;
            f.counters->rows(103, 7410) << rowOf({{"entrust_no", "9001"}, {"allotno", "A9001"}, {"allot_date", "20260105"},
                                                  {"fund_code", "000021"}, {"fund_name", "丙稳健债券"}, {"fund_company", "01"},
                                                  {"business_flag", "7402"}, {"business_name", "申购"}, {"balance", "100.00"},
                                                  {"status_name", "已报"}});
            page->refreshTableDate();
        } else if (page->tableView()->rowCount(0) != 1) {
            page->refreshTableDate();
        }
        return f.waitFor([&] { return page->tableView()->rowCount(0) == 1; });
    },
    [](MoneyRoadFixture& f) {
        // Found afresh for every try: the list's refresh may draw the row anew under the finger.
        return f.tapFound([&]() -> axp::View* {
            const QList<axp::View*> buttons = f.driver->views([](axp::View* v) {
                return dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == QStringLiteral("撤单") && !v->isHidden() &&
                       v->window();
            });
            return buttons.isEmpty() ? nullptr : buttons.first();
        });
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundWithdrawPage>();
        return page && page->tableView()->rowCount(0) >= 1;
    },
    // The list refreshed under the open confirmation: the row may be gone.
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundWithdrawPage>();
        return page && (page->refreshTableDate(), true);
    },
    [](MoneyRoadFixture& f) { return gCancelRestocked - (cancelRowListed(f) ? 1 : 0); },
    true,
    QStringLiteral("撤单请求已提交"),
    nullptr,
    QStringLiteral("确认"),
}};

// --- regular investment plans -----------------------------------------------------------

QueryRow planRow(const char* allotno)
{
    QueryRow r = rowOf({{"fund_code", "000021"}, {"fund_name", "丙稳健债券"}, {"fund_company", "01"}, {"en_fund_date", "8"},
                        {"balance", "100"}, {"end_date", "20301231"}, {"max_ration_balance", "0"}, {"max_ration_times", "0"}});
    r[QStringLiteral("allotno")] = QString::fromLatin1(allotno);
    return r;
}

bool planListedAtPeer(MoneyRoadFixture& f, const char* allotno)
{
    const QList<QueryRow>& plans = f.counters->rows(103, 7431);
    return std::any_of(plans.cbegin(), plans.cend(), [&](const QueryRow& r) { return cell(r, "allotno") == QLatin1String(allotno); });
}

// The list cell that shows `text` tapped.
bool tapCellWith(MoneyRoadFixture& f, const QString& text)
{
    if (!f.waitFor([&] { return f.driver->find(text) != nullptr; }))
        return false;
    axp::View* cellView = f.driver->find(text);
    while (cellView && !dynamic_cast<axp::TableViewCell*>(cellView))
        cellView = cellView->superview();
    return cellView && f.driver->tap(cellView);
}

// The plan's detail page from the regular investment home.
bool openPlanDetail(MoneyRoadFixture& f, const char* allotno)
{
    prepareFunds(f);
    if (!planListedAtPeer(f, allotno)) // once: a walk opens the plan again after it went
        f.counters->rows(103, 7431) << planRow(allotno);
    return openEntry<ax::AxFundFixedInvestPage>(f, "基金定投", "定投基金") && tapCellWith(f, QString::fromLatin1(allotno)) &&
           f.waitFor([&] {
               auto* detail = f.shown<ax::AxFundFixedDetailPage>();
               return detail && detail->planListed();
           });
}

// The editor filled for a plan of the bond fund: the 8th, 100 a month, a year on, the
// disclosure ticked.
bool fillPlan(MoneyRoadFixture& f)
{
    auto* editor = f.shown<ax::AxFundFixedAddViewPage>();
    if (!editor)
        return false;
    const ax::AxFundBusinessSupport& s = ax::AxFundBusinessSupport::sharedManager();
    if (!editor->isModify() && (editor->codeField()->text() != kBond || s.fundCode != kBond)) {
        editor->codeField()->setText(QString());
        f.driver->typeText(editor->codeField(), kBond);
    }
    if (!f.waitFor([&] { return editor->fundNameLabel()->text() == QStringLiteral("丙稳健债券") && s.fundCode == kBond; }))
        return false;
    if (!retype(f, editor->dayField(), QStringLiteral("8")))
        return false;
    f.driver->pressReturn(editor->dayField());
    editor->moneyField()->setText(QStringLiteral("100"));
    if (editor->expiryRow() == ax::AxFundFixedAddViewPage::kByDate)
        editor->pickEndDate(axp::Clock::current().wallNow().date().addYears(1));
    // The disclosure read in the client's reader, then its box ticked.
    if (!editor->checkBox()->isChecked() &&
        (!axtest::readAgreement(*f.driver, [&f](const std::function<bool()>& done) { return f.waitFor(done); }, editor->disclosureLink()) ||
         !f.driver->tap(editor->checkBox())))
        return false;
    return editor->checkBox()->isChecked();
}

MoneyRoad planRoad(const char* key, std::function<bool(MoneyRoadFixture&)> open, std::function<int(MoneyRoadFixture&)> booked)
{
    return MoneyRoad{
        key,
        "1001",
        {},
        std::move(open),
        fillPlan,
        [](MoneyRoadFixture& f) {
            auto* editor = f.shown<ax::AxFundFixedAddViewPage>();
            return editor && tapButton(f, editor->confirmButton());
        },
        [](MoneyRoadFixture& f) {
            auto* editor = f.shown<ax::AxFundFixedAddViewPage>();
            return editor && editor->codeField()->text() == kBond && editor->moneyField()->text() == QLatin1String("100");
        },
        nullptr,
        std::move(booked),
        true,
        QStringLiteral("请求已提交"),
    };
}

const axtest::MoneyRoadRegistration kPlanAdd{planRoad(
    "fund.planAdd", [](MoneyRoadFixture& f) { return openEntry<ax::AxFundFixedAddViewPage>(f, "基金定投", "添加定投"); },
    [](MoneyRoadFixture& f) {
        int n = 0;
        for (const QueryRow& r : f.counters->rows(103, 7431))
            n += cell(r, "fund_code") == kBond;
        return n;
    })};

const axtest::MoneyRoadRegistration kPlanModify{planRoad(
    "fund.planModify",
    [](MoneyRoadFixture& f) {
        return openPlanDetail(f, "PM01") && f.tapText(QStringLiteral("定投修改")) &&
               f.waitFor([&] {
                   auto* editor = f.shown<ax::AxFundFixedAddViewPage>();
                   return editor && editor->isModify();
               });
    },
    [](MoneyRoadFixture& f) { return int(f.counters->rows(103, 7433).size()); })};

int gPlanRestocked = 0;

const axtest::MoneyRoadRegistration kPlanCancel{MoneyRoad{
    "fund.planCancel",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        // The plans opened put PC01 on record (again, when the page went back to the plans
        // after a cancel within the walk).
        if (!planListedAtPeer(f, "PC01"))
            ++gPlanRestocked;
        return openPlanDetail(f, "PC01");
    },
    [](MoneyRoadFixture& f) {
        auto* detail = f.shown<ax::AxFundFixedDetailPage>();
        if (!detail)
            return false;
        f.dismissAlerts(); // "该定投计划已不存在" after a cancel the counter took
        // A plan a cancel took is on record again, and the page reads the plans once more.
        if (!planListedAtPeer(f, "PC01")) {
            ++gPlanRestocked;
            f.counters->rows(103, 7431) << planRow("PC01");
            detail->sendFundFixedRequest();
        }
        return f.waitFor([&] { return detail->planListed() && planListedAtPeer(f, "PC01"); });
    },
    // The detail's cancel and its panel, which names the plan shown, send the cancel.
    [](MoneyRoadFixture& f) {
        // A reading of the plans the last outcome asked may still come after the fill, with
        // its "该定投计划已不存在": the customer closes it and taps the button.
        return f.waitFor([&] {
                   if (f.alertSays(QStringLiteral("该定投计划已不存在")))
                       f.dismissAlerts();
                   return f.tapText(QStringLiteral("取消定投"));
               }) &&
               f.waitFor([&] { return f.tapText(QStringLiteral("取消本基金定投")); });
    },
    [](MoneyRoadFixture& f) {
        auto* detail = f.shown<ax::AxFundFixedDetailPage>();
        return detail && detail->allotno() == QLatin1String("PC01");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return gPlanRestocked - (planListedAtPeer(f, "PC01") ? 1 : 0); },
    false,
    QStringLiteral("请求已提交"),
    [](MoneyRoadFixture&) { gPlanRestocked = 0; },
}};

// --- TA accounts ------------------------------------------------------------------------------

int gOpened = 0;

bool taAccountAt(MoneyRoadFixture& f, const char* company)
{
    const QList<QueryRow>& accounts = f.counters->rows(103, 7414);
    return std::any_of(accounts.cbegin(), accounts.cend(), [&](const QueryRow& r) { return cell(r, "fund_company") == QLatin1String(company); });
}

// An opening the counter took is undone, so that the company is offered again.
void withoutTaAccount(MoneyRoadFixture& f, const char* company, int& tally)
{
    if (!taAccountAt(f, company))
        return;
    ++tally;
    f.counters->rows(103, 7414).removeIf([&](const QueryRow& r) { return cell(r, "fund_company") == QLatin1String(company); });
}

const axtest::MoneyRoadRegistration kOpenAccount{axtest::choosingOnSubmit(MoneyRoad{
    "fund.openAccount",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        gOpened = 0;
        if (!openEntry<ax::AxFundOpen>(f, "开放式基金", "基金开户"))
            return false;
        int ignored = 0;
        withoutTaAccount(f, "02", ignored);
        f.shown<ax::AxFundOpen>()->sendAccountQuery();
        return true;
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundOpen>();
        if (!page)
            return false;
        if (taAccountAt(f, "02")) {
            withoutTaAccount(f, "02", gOpened);
            page->sendAccountQuery();
        }
        if (!f.waitFor([&] { return page->captionData().contains(QStringLiteral("乙基金管理公司")); }))
            return false;
        page->fundCompanyField()->setText(QStringLiteral("乙基金管理公司"));
        return true;
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundOpen>();
        return page && tapButton(f, page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxFundOpen>();
        return page && page->fundCompanyField()->text() == QStringLiteral("乙基金管理公司");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return gOpened + (taAccountAt(f, "02") ? 1 : 0); },
    true,
    QStringLiteral("签署成功"),
})};

int gShOpened = 0;

const axtest::MoneyRoadRegistration kOpenShAccount{MoneyRoad{
    "fund.openShAccount",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        // The page opened again within a walk keeps the count of the accounts opened.
        if (f.peer.requestsFor(103, 7421).isEmpty())
            gShOpened = 0;
        return openEntry<ax::AxOpenFundAccountPage>(f, "基金账户与协议", "沪市TA开户");
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOpenFundAccountPage>();
        using P = ax::AxOpenFundAccountPage;
        withoutTaAccount(f, "99", gShOpened);
        return page && f.waitFor([&] { return !page->field(P::kIdNo)->text().isEmpty() && !page->field(P::kHolder)->text().isEmpty(); });
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOpenFundAccountPage>();
        return page && tapButton(f, page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOpenFundAccountPage>();
        return page && !page->field(ax::AxOpenFundAccountPage::kIdNo)->text().isEmpty();
    },
    nullptr,
    [](MoneyRoadFixture& f) { return gShOpened + (taAccountAt(f, "99") ? 1 : 0); },
    true,
    QStringLiteral("签署成功"),
}};

// --- the gate's signings of a purchase: the e-signature authority and the e-contract -------

// The purchase confirmed: its gate runs up to the step the road signs.
bool confirmPurchase(MoneyRoadFixture& f)
{
    auto* page = f.shown<ax::AxPurchasePage>();
    if (!page || !f.driver->tap(page->confirmButton()))
        return false;
    if (!f.waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }))
        return false;
    return f.press(QStringLiteral("确定"));
}

const axtest::MoneyRoadRegistration kAuthoritySign{MoneyRoad{
    "fund.authoritySign",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openEntry<ax::AxPurchasePage>(f, "开放式基金", "基金申购"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPurchasePage>();
        // The client has not signed the authority: the gate asks it before the contract.
        f.funds->setAuthoritySigned(QStringLiteral("1001"), false);
        if (ax::AxUserTradeInfoModels* a = ax::AxTradeConfigration::sharedManager().usermodels())
            a->authorityStatus = QStringLiteral("0");
        return page && chooseFund(f, page, kBond, "丙稳健债券") && retype(f, page->moneyField(), QStringLiteral("100"));
    },
    // The purchase confirmed, then the agreement's box ticked and accepted: the signing goes.
    [](MoneyRoadFixture& f) {
        if (!confirmPurchase(f))
            return false;
        ax::AxSignContractView* view = nullptr;
        if (!f.waitFor([&] {
                view = dynamic_cast<ax::AxSignContractView*>(f.driver->views([](axp::View* v) {
                    return dynamic_cast<ax::AxSignContractView*>(v) != nullptr && !v->isHidden() && v->window();
                }).value(0));
                return view != nullptr;
            }))
            return false;
        view->setChecked(true);
        view->onSignContractDispose(0);
        return true;
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPurchasePage>();
        return page && page->codeField()->text() == kBond && page->moneyField()->text() == QLatin1String("100");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return f.funds->authoritySignings(); },
    false,
    QStringLiteral("签署成功"),
}};

int gContractsSigned = 0;

int contractsOf(MoneyRoadFixture& f, const char* code)
{
    int n = 0;
    for (const QueryRow& r : f.counters->rows(103, 7439))
        n += cell(r, "fund_code") == QLatin1String(code);
    return n;
}

const axtest::MoneyRoadRegistration kEContractSign{MoneyRoad{
    "fund.eContractSign",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        gContractsSigned = 0;
        return openEntry<ax::AxPurchasePage>(f, "开放式基金", "基金申购");
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPurchasePage>();
        if (!page)
            return false;
        // The contract a signing put on record goes again; the fund is looked up afresh so
        // that its status is read anew.
        gContractsSigned += contractsOf(f, "000011");
        f.counters->rows(103, 7439).removeIf([](const QueryRow& r) { return cell(r, "fund_code") == QLatin1String("000011"); });
        ax::AxFundBusinessSupport& s = ax::AxFundBusinessSupport::sharedManager();
        if (s.fundCode != QLatin1String("000011") || s.eContractStatus != QLatin1String("0")) {
            page->codeField()->setText(QString());
            if (!f.driver->typeText(page->codeField(), QStringLiteral("000011")))
                return false;
        }
        return f.waitFor([&] { return s.fundCode == QLatin1String("000011") && s.eContractStatus == QLatin1String("0"); }) &&
               retype(f, page->moneyField(), QStringLiteral("100"));
    },
    // The purchase confirmed; the risk match passes; the contract's boxes ticked and agreed.
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPurchasePage>();
        if (!page || !confirmPurchase(f) || !f.waitFor([&] { return page->contractView() != nullptr; }))
            return false;
        ax::AxFundSignContractView* contract = page->contractView();
        f.driver->settle();
        axtest::readAndTickContract(*f.driver, [&](const std::function<bool()>& done) { return f.waitFor(done, 600); }, contract);
        return contract->buttonOK()->isEnabled() && f.driver->tap(contract->buttonOK());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPurchasePage>();
        return page && page->codeField()->text() == QLatin1String("000011") && page->moneyField()->text() == QLatin1String("100");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return gContractsSigned + contractsOf(f, "000011"); },
    false,
    QStringLiteral("签署成功"),
}};

const axtest::MoneyRoadRegistration kEContractResign{
    "fund.eContractResign",
    "re-signing follows an e-contract status \"3\", which no answer of the counter gives (a status is \"0\" or \"1\"): no "
    "page reaches it"};

// The client's risk level kept: its question is asked on display, from the answer of the
// client risk level (7424), which is also the list the business waits for after an unknown
// outcome; silencing one silences the other, so the table cannot walk it. FundRoadTest
// walks its outcomes on the purchase page.
const axtest::MoneyRoadRegistration kRiskSetting{
    "fund.riskSetting",
    "its confirmation is asked from the answer of 7424, the list its business waits for: a road cannot silence one "
    "without the other; tests/trade_fund_pages walks its outcomes"};

// --- the e-signature agreement page (the client right) ---------------------------------------

const axtest::MoneyRoadRegistration kAddRight{MoneyRoad{
    "suit.addRight",
    "1001",
    {QStringLiteral("etc_agreement_right_tag=e")},
    [](MoneyRoadFixture& f) { return openEntry<ax::AxSignatureAgreementPage>(f, "基金账户与协议", "电子签名约定书"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxSignatureAgreementPage>();
        if (!page)
            return false;
        if (!page->checkBox()->isChecked())
            f.driver->tap(page->checkBox());
        return page->checkBox()->isChecked();
    },
    // The ticked box and "签署协议" lead to the signing's confirmation.
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxSignatureAgreementPage>();
        return page && page->confirmButton()->isEnabled() && f.driver->tap(page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxSignatureAgreementPage>();
        return page && page->checkBox()->isChecked() && !page->isSigned();
    },
    nullptr,
    [](MoneyRoadFixture& f) { return f.counters->rightsAdded(); },
    true,
    QStringLiteral("签署成功"),
}};

// --- new stocks -------------------------------------------------------------------------------

// The stock trade home (logged in), its "更多" tab, the entry.
template <class P>
bool openNewStockEntry(MoneyRoadFixture& f, const char* caption)
{
    const QString cap = QString::fromUtf8(caption);
    return f.loginFromTradeTab("买入", "1001") && f.waitFor([&] { return f.showsText(QStringLiteral("更多")); }) &&
           f.tapText(QStringLiteral("更多")) && f.waitFor([&] { return f.showsText(cap); }) && f.tapText(cap) &&
           f.waitFor([&] { return f.shown<P>() != nullptr; }) && (f.dismissAlerts(), true);
}

int allottedOf(MoneyRoadFixture& f, const char* code)
{
    for (const QueryRow& r : f.counters->rows(103, 414))
        if (cell(r, "stock_code") == QLatin1String(code))
            return int(axp::leadingInteger(cell(r, "occur_amount")));
    return 0;
}

const axtest::MoneyRoadRegistration kGiveUp{MoneyRoad{
    "stock.giveUpAllotment",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        return openNewStockEntry<ax::AxWinnerNumQueryPage>(f, "中签缴款") &&
               f.waitFor([&] { return !f.shown<ax::AxWinnerNumQueryPage>()->dataArray().isEmpty(); }) &&
               f.tapText(QStringLiteral("放弃")) && f.waitFor([&] { return f.shown<ax::AxPayCommitPage>() != nullptr; });
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPayCommitPage>();
        return page && retype(f, page->volumeField(), QStringLiteral("100"));
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPayCommitPage>();
        return page && tapButton(f, page->commitButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxPayCommitPage>();
        return page && page->volumeField()->text() == QLatin1String("100");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return (500 - allottedOf(f, "732002")) / 100; },
    true,
    QStringLiteral("放弃请求已提交"),
    nullptr,
    QStringLiteral("确认"),
}};

int batchOrders(MoneyRoadFixture& f, const char* code)
{
    int n = 0;
    for (const auto& o : f.trade->orderBook().orders())
        n += o.code == QLatin1String(code);
    return n;
}

const axtest::MoneyRoadRegistration kOneKey{MoneyRoad{
    "stock.oneKeyPurchase",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        // The calendar of the information service over HTTPS.
        const auto& certs = axpeer::TestCerts::shared();
        // Only the day's subscriptions: the batch takes no ended one.
        f.newStocks->setCalendarRows(QStringLiteral("purchase_today"), QStringLiteral("10104013"), {});
        if (f.newStocks->httpsPort() == 0 && !f.newStocks->startHttps(certs.serverCertFile, certs.serverKeyFile))
            return false;
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("network_ssl_ca_file"), certs.caFile);
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("new_stock_calendar_quote_url"),
                                                 f.newStocks->tokenServiceUrl() + QLatin1Char(',') + f.newStocks->baseUrl());
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("new_stock_snapshot_url"), f.newStocks->baseUrl());
        ax::AxConfigration::writeRtMemoryWithKey(QStringLiteral("access_Token"), QStringLiteral("peer-access-token"));
        if (!openNewStockEntry<ax::AxNewStockSubscribePage>(f, "新股日历"))
            return false;
        auto* home = f.shown<ax::AxNewStockSubscribePage>();
        return f.waitFor([&] { return home->todaySubscribe() && home->todaySubscribe()->confirmButton()->isEnabled(); }) &&
               f.driver->tap(home->todaySubscribe()->confirmButton()) &&
               f.waitFor([&] { return f.shown<ax::AxOneKeyPurchasePage>() != nullptr; });
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOneKeyPurchasePage>();
        if (!page || !f.waitFor([&] { return page->maximumOf(QStringLiteral("732001")) >= 1000; }, 400))
            return false;
        for (const ax::AxSubscribeModel& m : page->dataArray())
            page->setTicked(m.prodCode, m.prodCode == QLatin1String("732001"));
        page->setVolume(QStringLiteral("732001"), QStringLiteral("1000"));
        page->tableView()->reloadData();
        return true;
    },
    // "批量申购", then "确定" of the confirmation that shows the batch's every entry.
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOneKeyPurchasePage>();
        return page && f.driver->tap(page->confirmButton()) && f.waitFor([&] { return page->alertView() != nullptr; }) &&
               f.driver->tap(page->alertView()->okButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOneKeyPurchasePage>();
        return page && page->isTicked(QStringLiteral("732001")) && page->volumeOf(QStringLiteral("732001")) == QLatin1String("1000");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return batchOrders(f, "732001"); },
    false,
    QStringLiteral("委托请求已提交"),
}};

// --- the board agreements of a stock buy ------------------------------------------------------

int gBoardSigned = 0;

QString shanghaiAccount()
{
    const ax::AxUserTradeInfoModels* r = ax::AxTradeConfigration::sharedManager().usermodels();
    return r ? r->stockAccountWithExchangeType(QStringLiteral("1")).value_or(QString()) : QString();
}

MoneyRoad boardRoad(const char* key, char board, const char* plate, const char* notice)
{
    return MoneyRoad{
        key,
        "1001",
        {QStringLiteral("trade_enable_delist=true")},
        [plate](MoneyRoadFixture& f) {
            gBoardSigned = 0;
            if (axpeer::OrderBook::Security* s = f.trade->orderBook().security(QStringLiteral("600036"))) {
                s->plate = QString::fromLatin1(plate);
                s->delistDate = QStringLiteral("20261231");
                s->warningInfo = QStringLiteral("该股票处于退市整理期");
            }
            return f.loginFromTradeTab("买入", "1001") && f.waitFor([&] { return f.shown<ax::AxStockEntrustPage>() != nullptr; });
        },
        [board](MoneyRoadFixture& f) {
            // An agreement a signing put on record goes again: the board asks it once more.
            const QString account = shanghaiAccount();
            if (f.counters->agreementOf(account, board) == QLatin1String("Y")) {
                ++gBoardSigned;
                f.counters->setAgreement(account, board, QStringLiteral("N"));
            }
            ax::AxStockEntrustPage* page = f.shown<ax::AxStockEntrustPage>();
            if (!page)
                return false;
            if (!page->basicInfo() || page->basicInfo()->code() != QLatin1String("600036")) {
                page->codeField()->setText(QString());
                if (!f.driver->typeText(page->codeField(), QStringLiteral("600036")))
                    return false;
                if (!f.waitFor([&] { return page->basicInfo() && !page->priceField()->text().isEmpty(); }))
                    return false;
            }
            page->volumeField()->setText(QString());
            return f.driver->typeText(page->volumeField(), QStringLiteral("100")) && (page->resignAllFieldResponder(), true) &&
                   f.waitFor([&] { return page->availableVolume() > 0; });
        },
        // The order confirmed, the board's notice confirmed, the agreement accepted: it is signed.
        [notice](MoneyRoadFixture& f) {
            ax::AxStockEntrustPage* page = f.shown<ax::AxStockEntrustPage>();
            const auto titled = [&](const QString& title) {
                return f.waitFor([&] {
                    const auto all = f.alerts();
                    return !all.isEmpty() && all.last()->title() == title;
                });
            };
            if (!page || !f.driver->tap(page->confirmButton()) || !titled(QStringLiteral("交易确认")) ||
                !f.press(QStringLiteral("确定")) || !titled(QString::fromUtf8(notice)) || !f.press(QStringLiteral("确定")))
                return false;
            // The board's agreement: the edition's text in the overlay, or the default prompt.
            axp::View* confirm = nullptr;
            if (!f.waitFor([&] {
                    confirm = f.driver->findByName(QStringLiteral("agreementConfirm"));
                    return (confirm && !confirm->isHidden()) || (!f.alerts().isEmpty() && f.alerts().last()->title() == QStringLiteral("协议签署"));
                }))
                return false;
            return confirm ? f.driver->tap(confirm) : f.press(QStringLiteral("确认"));
        },
        [](MoneyRoadFixture& f) {
            ax::AxStockEntrustPage* page = f.shown<ax::AxStockEntrustPage>();
            return page && page->codeField()->text() == QLatin1String("600036");
        },
        nullptr,
        [board](MoneyRoadFixture& f) {
            return gBoardSigned + (f.counters->agreementOf(shanghaiAccount(), board) == QLatin1String("Y") ? 1 : 0);
        },
        false,
        QStringLiteral("签署成功"),
    };
}

const axtest::MoneyRoadRegistration kDelistSign{boardRoad("stock.delistSign", 'z', "Z", "退市股票通知")};
const axtest::MoneyRoadRegistration kRiskSign{boardRoad("stock.riskSign", 's', "S", "风险警示")};

} // namespace
