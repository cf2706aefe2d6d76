// The quoted repo pages reached from the trade home's repo menu against the peer's repo
// desk: the buy page's rules and its order, the order in today's orders and the contract in
// the contracts list, the buy-back of that contract, the Shenzhen early buy-back page's
// limit, the product date check of the row actions, the privilege gate with its
// application, and the bank auto-transfer plans; and the money roads of the buy page's
// order and the plan changes.
#include "RepoRoads.h"

#include "platform/Clock.h"
#include "platform/NumberText.h"
#include "platform/ui/TextField.h"
#include "trade/repo/AxBjhgCodeModel.h"
#include "trade/repo/AxBjhgEntrustPage.h"
#include "trade/repo/AxBjhgPageSupport.h"
#include "trade/repo/AxBjhgXiCaiLianPage.h"
#include "trade/repo/AxBjhgXiZiLianPage.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Window.h"
#include "trade/session/AxMoneyLifecycle.h"
#include "trade/repo/AxBusinessSupportForDUNM.h"
#include "trade/fund/AxFundCompanyPages.h"
#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxConfigration.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxURLUtil.h"
#include "platform/FileUtil.h"
#include "platform/ui/Application.h"
#include "trade/repo/AxSZBjhgEarlyPurchasePage.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/TableView.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "widgets/contract/AxSignContractView.h"

#include <QTimeZone>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;

// --- the buy page's rules ---------------------------------------------------------------

TEST(RepoRules, TiersRenewalFlagsAndTheDefaultEndDate)
{
    QList<ax::AxBjhgCodeModel> tiers;
    for (const char* low : {"50000", "100000", "500000"}) {
        ax::AxBjhgCodeModel t;
        t.lowBalance = QString::fromLatin1(low);
        tiers << t;
    }
    const struct {
        double amount;
        int tier;
    } amounts[] = {{100000, 1}, {99999.99, 0}, {500000, 2}, {10000, -1}, {0, -1}};
    for (const auto& a : amounts)
        EXPECT_EQ(ax::axBjhgTierIndex(tiers, a.amount), a.tier) << a.amount;

    const struct {
        const char* flag;
        bool endDateFlag, showRenew, postEndDate, showEndDate, on;
    } flags[] = {{"0", true, false, false, false, false}, {"1", true, true, false, false, false},
                 {"2", false, false, true, false, true},  {"2", true, false, true, true, true},
                 {"3", true, true, true, true, true},     {"5", true, false, false, false, false}};
    for (const auto& f : flags) {
        const ax::AxBjhgRenewal r =
            ax::AxBjhgRenewal::of(ax::AxBjhgCodeModel::postponeFlagOf(QString::fromLatin1(f.flag)), f.endDateFlag);
        EXPECT_EQ(r.showRenew, f.showRenew) << f.flag;
        EXPECT_EQ(r.postEndDate, f.postEndDate) << f.flag;
        EXPECT_EQ(r.showEndDate, f.showEndDate) << f.flag;
        EXPECT_EQ(r.switchOn, f.on) << f.flag;
    }

    const struct {
        const char* setting;
        QDate today, end;
    } dates[] = {{"", QDate(2024, 2, 29), QDate(2025, 3, 1)},
                 {"", QDate(2024, 3, 15), QDate(2025, 3, 15)},
                 {"0", QDate(2024, 3, 15), QDate(2024, 3, 15)},
                 {"20261231", QDate(2024, 3, 15), QDate(2026, 12, 31)},
                 // Eight characters that are no date count as none.
                 {"20261340", QDate(2024, 3, 15), QDate(2025, 3, 15)}};
    for (const auto& d : dates)
        EXPECT_EQ(ax::axBjhgDefaultEndDate(QString::fromLatin1(d.setting), d.today), d.end) << d.setting;
    EXPECT_TRUE(ax::AxBjhgCodeModel::flagOf(QStringLiteral("Yes")));
    EXPECT_TRUE(ax::AxBjhgCodeModel::flagOf(QStringLiteral("1")));
    EXPECT_FALSE(ax::AxBjhgCodeModel::flagOf(QStringLiteral("0")));
}

// --- the road -----------------------------------------------------------------------------

// The lowest control showing `text` (the repo entry under the trade home's group heading).
bool tapLowestRepo(MoneyRoadFixture& f, const QString& text)
{
    axp::View* lowest = nullptr;
    for (axp::View* v : f.driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == text && v->window(); }))
        if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
            lowest = v;
    if (!lowest)
        return false;
    for (axp::View* up = lowest; up; up = up->superview())
        if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up))
            return f.driver->tap(up);
    return f.driver->tap(lowest);
}

// The trade home's repo menu, logged in as `account`.
bool openRepoMenu(MoneyRoadFixture& f, const char* account = "1001")
{
    return f.walk("repo_menu_",
                  {
                      {"home", nullptr, {"首页", "交易"}, nullptr},
                      {"trade", f.tap("交易"), {}, nullptr},
                      {"group",
                       [&f] {
                           for (int i = 0; i < 8; ++i) {
                               if (f.tapText(QStringLiteral("报价回购")))
                                   return true;
                               f.driver->drag(axp::Point(160, 420), axp::Point(160, 220));
                               f.waitFor([] { return false; }, 3);
                           }
                           return false;
                       },
                       {},
                       [&f] {
                           return f.driver->views([](axp::View* v) {
                                      return axtest::UiDriver::textOf(v) == QStringLiteral("报价回购");
                                  }).size() > 1;
                       }},
                      {"login", [&f] { return tapLowestRepo(f, QStringLiteral("报价回购")); }, {"登录"}, nullptr},
                      {"menu", [&f, account] { return f.login(account); }, {"交易", "报价回购买入"}, nullptr},
                  });
}

ax::AxBjhgEntrustPage* repoBuyPage(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxBjhgEntrustPage>();
    return p && p->codeModel() ? p : nullptr;
}

bool openBuyPage(MoneyRoadFixture& f)
{
    return axtest::openRepoBuyPageShown(f) && f.waitFor([&f] { return !repoBuyPage(f)->tiers().isEmpty(); });
}

bool typeAmount(MoneyRoadFixture& f, const QString& text)
{
    ax::AxBjhgEntrustPage* p = repoBuyPage(f);
    return p && f.driver->typeText(p->amountField(), text);
}

ax::AxStockSearchPage* listOf(MoneyRoadFixture& f, const char* target)
{
    auto* p = f.shown<ax::AxStockSearchPage>();
    return p && p->targetName() == QLatin1String(target) ? p : nullptr;
}

QStringList column(MoneyRoadFixture& f, const char* target, const char* name)
{
    QStringList out;
    if (ax::AxStockSearchPage* p = listOf(f, target))
        for (const auto& section : p->tableView()->customCellArray())
            for (const auto& row : section)
                out << row->params->value(QString::fromLatin1(name)).toString();
    return out;
}

// The row button `title` of the row whose `key` is `value`.
bool tapRepoRow(MoneyRoadFixture& f, const char* target, const char* key, const QString& value, const QString& title)
{
    return f.tapFound([&]() -> axp::View* {
        ax::AxStockSearchPage* list = listOf(f, target);
        if (!list)
            return nullptr;
        const auto& sections = list->tableView()->customCellArray();
        for (int s = 0; s < sections.size(); ++s)
            for (int r = 0; r < sections[s].size(); ++r) {
                if (sections[s][r]->params->value(QString::fromLatin1(key)).toString() != value)
                    continue;
                list->tableView()->scrollToRowAtIndexPath(axp::IndexPath{s, r}, axp::TableViewScrollPosition::Middle, false);
                f.driver->settle();
                axp::TableViewCell* cell = list->tableView()->cellForRowAtIndexPath(axp::IndexPath{s, r});
                for (axp::View* v : f.driver->views([&](axp::View* v) {
                         return cell && dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == title &&
                                v->isDescendantOfView(cell);
                     }))
                    return v;
            }
        return nullptr;
    });
}

// The control named `name` on screen, tapped.
bool tapNamed(MoneyRoadFixture& f, const char* name)
{
    // The keyboard goes first, as a finger on the form would send it.
    if (axp::View* w = f.driver->window())
        w->endEditing(true);
    f.driver->settle();
    for (axp::View* v : f.driver->views([&](axp::View* v) { return v->objectName() == QLatin1String(name); }))
        if (!v->isHidden() && v->window())
            return f.driver->tap(v);
    return false;
}

// The agreement view titled `title` shows; its consent ticked, it is accepted.
bool acceptAgreement(MoneyRoadFixture& f, const char* title)
{
    if (!f.waitFor([&] { return f.showsText(QString::fromUtf8(title)); }))
        return false;
    auto* view = f.shown<ax::AxSignContractView>();
    if (!view)
        return false;
    view->setChecked(true);
    view->onSignContractDispose(0);
    return true;
}

class RepoRoad : public MoneyRoadFixture {};

TEST_F(RepoRoad, ABuyShowsInTodaysOrdersAndContractsAndItsContractIsBoughtBack)
{
    launch();
    ASSERT_TRUE(openBuyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxBjhgEntrustPage* page = repoBuyPage(*this);
    // The first product on offer; the hidden one (buy_flag "0") is not offered.
    EXPECT_EQ(page->codeModel()->code, QStringLiteral("204001"));
    EXPECT_EQ(page->products().size(), 3);
    // The typed amount reaches the second tier's rate; one cent less the first's.
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("100000")));
    EXPECT_EQ(repoBuyPage(*this)->codeModel()->expireYearRate, QStringLiteral("3.200"));
    repoBuyPage(*this)->amountField()->setText(QString());
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("99999.99")));
    EXPECT_EQ(repoBuyPage(*this)->codeModel()->expireYearRate, QStringLiteral("3.000"));
    // Below the first tier the product's own rate; the order is within the funds (80000).
    repoBuyPage(*this)->amountField()->setText(QString());
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("10000")));
    EXPECT_EQ(repoBuyPage(*this)->codeModel()->expireYearRate, QStringLiteral("2.800"));
    repoBuyPage(*this)->amountField()->setText(QString());
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("50000")));
    // The rows show the rates in per cent, as the confirmation does.
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("3.000%")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("1.500%"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("repo_buy_form"));
    ASSERT_TRUE(tapNamed(*this, "bjhgConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("报价回购业务的约定利率")); }));
    // The confirmation shows the rate, the renewal and the end date the order carries.
    const QString confirmation = alerts().last()->message();
    driver->record(QStringLiteral("repo_buy_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(repo->ordersPlaced, 1);
    const QString entrustNo = rowActions->repoOrders.last().entrustNo;
    const auto order = peer.requestsFor(103, 7702).last();
    EXPECT_EQ(order.value(QStringLiteral("entrust_balance")), QStringLiteral("50000"));
    EXPECT_EQ(order.value(QStringLiteral("entrust_price")), QStringLiteral("3.000"));
    EXPECT_EQ(order.value(QStringLiteral("postpone_flag")), QStringLiteral("1"));
    EXPECT_TRUE(confirmation.contains(QStringLiteral("\n到期年收益率:3.000%\n是否续约:是"))) << confirmation.toStdString();
    ASSERT_TRUE(order.columns.contains(QStringLiteral("end_date")));
    EXPECT_TRUE(confirmation.contains(QStringLiteral("\n结束日期:") + order.value(QStringLiteral("end_date")))) << confirmation.toStdString();
    EXPECT_TRUE(confirmation.endsWith(QStringLiteral("\n回购金额:50000"))) << confirmation.toStdString();
    dismissAlerts();

    // Today's orders show it.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("查询")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("当日委托")); }));
    ASSERT_TRUE(waitFor([&] { return column(*this, "bjhgEntrustQueryPage", "entrust_no").contains(entrustNo); }));
    driver->record(QStringLiteral("repo_orders"));

    // The contract is in the early buy-back list; its buy-back takes it out.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("交易")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("提前购回")); }));
    const QString serial = QStringLiteral("H") + entrustNo;
    ASSERT_TRUE(waitFor([&] { return column(*this, "bjhgAheadCommitPage", "serial_no").contains(serial); }));
    ASSERT_TRUE(tapRepoRow(*this, "bjhgAheadCommitPage", "serial_no", serial, QStringLiteral("全部购回")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("立即购回")); }));
    // The question names the contract it buys back.
    EXPECT_TRUE(alertSays(QStringLiteral("确定要[立即购回]吗?\n品种代码:204001"))) << alerts().last()->message().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("\n流水号:") + serial));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("立即购回成功")); }));
    EXPECT_EQ(peer.requestsFor(103, 7704).last().value(QStringLiteral("serial_no")), serial);
    dismissAlerts();
    ASSERT_TRUE(waitFor([&] { return !column(*this, "bjhgAheadCommitPage", "serial_no").contains(serial); }));

    // A Shenzhen contract opens the early buy-back page, which holds the amount to it.
    ASSERT_TRUE(tapRepoRow(*this, "bjhgAheadCommitPage", "serial_no", QStringLiteral("S1"), QStringLiteral("购回")));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxSZBjhgEarlyPurchasePage>() != nullptr; }));
    auto* early = shown<ax::AxSZBjhgEarlyPurchasePage>();
    ASSERT_TRUE(waitFor([&] { return early->allPurchaseValue() == QStringLiteral("100000.00"); }));
    ASSERT_TRUE(driver->typeText(early->amountField(), QStringLiteral("100000.01")));
    ASSERT_TRUE(tapNamed(*this, "earlyPurchaseConfirm"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("回购金额不能大于可回购金额！")); }));
    EXPECT_TRUE(peer.requestsFor(103, 7704).size() == 1);
    dismissAlerts();
    early->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(early->amountField(), QStringLiteral("40000")));
    ASSERT_TRUE(tapNamed(*this, "earlyPurchaseConfirm"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("回购金额:40000")); }));
    // A buy-back, not a buy.
    EXPECT_TRUE(alertSays(QStringLiteral("业务类型:提前购回")));
    EXPECT_FALSE(alertSays(QStringLiteral("买卖方向")));
    driver->record(QStringLiteral("repo_early_buyback_confirm"));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("立即购回成功")); }));
    // The contract keeps the rest, and the page reads it again.
    ASSERT_TRUE(waitFor([&] { return early->allPurchaseValue() == QStringLiteral("60000.00"); }));
    driver->record(QStringLiteral("repo_early_buyback"));
}

// A partial buy-back leaves its contract listed whether or not it reached the counter:
// after an unknown outcome the list tells it found only when the contract's amount moved
// by the amount asked; one that never reached the counter is not found, and its form stays.
TEST_F(RepoRoad, APartialBuyBackIsFoundOnlyWhenItsContractsAmountMoved)
{
    launch();
    ASSERT_TRUE(openRepoMenu(*this));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("提前购回")); }));
    ASSERT_TRUE(waitFor([&] { return column(*this, "bjhgAheadCommitPage", "serial_no").contains(QStringLiteral("S1")); }));
    ASSERT_TRUE(tapRepoRow(*this, "bjhgAheadCommitPage", "serial_no", QStringLiteral("S1"), QStringLiteral("购回")));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxSZBjhgEarlyPurchasePage>() != nullptr; }));
    auto* early = shown<ax::AxSZBjhgEarlyPurchasePage>();
    ASSERT_TRUE(waitFor([&] { return early->allPurchaseValue() == QStringLiteral("100000.00"); }));
    const ax::AxMoneyFunction& fn = *ax::AxMoneyFunctions::byKey(QStringLiteral("repo.buyBack"));
    const auto buyBack = [&](axpeer::FunctionFault mode) {
        axpeer::FunctionFaultSpec spec;
        spec.mode = mode;
        peer.setFunctionFault(103, 7704, spec);
        early->amountField()->setText(QString());
        return driver->typeText(early->amountField(), QStringLiteral("40000")) && tapNamed(*this, "earlyPurchaseConfirm") &&
               waitFor([&] { return alertSays(QStringLiteral("回购金额:40000")); }) && press(QStringLiteral("确定"));
    };

    ASSERT_TRUE(buyBack(axpeer::FunctionFault::Silent));
    ASSERT_TRUE(waitFor([&] { return alertSays(ax::AxMoneyFunctions::notFoundText(fn)); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("已查到该"))) << "a buy-back that never reached the counter was told found";
    EXPECT_EQ(early->amountField()->text(), QStringLiteral("40000"));
    EXPECT_EQ(early->allPurchaseValue(), QStringLiteral("100000.00"));
    driver->record(QStringLiteral("repo_partial_buyback_not_found"));
    dismissAlerts();

    ASSERT_TRUE(buyBack(axpeer::FunctionFault::AcceptLose));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("已查到该购回")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(ax::AxMoneyFunctions::unknownText(fn))) << "the unknown words stayed under what the list showed";
    // Found is placed: the amount goes and the page reads what the contract keeps.
    EXPECT_TRUE(early->amountField()->text().isEmpty());
    EXPECT_TRUE(waitFor([&] { return early->allPurchaseValue() == QStringLiteral("60000.00"); }));
    driver->record(QStringLiteral("repo_partial_buyback_found"));
    dismissAlerts();
    EXPECT_EQ(peer.requestsFor(103, 7704).size(), 2);
}

TEST_F(RepoRoad, TheRateTierIsTheChosenProductsAndFollowsTheAmountInAnyListOrder)
{
    // The counter lists GC001's tiers highest first.
    std::reverse(repo->tiers.begin(), repo->tiers.end());
    launch();
    ASSERT_TRUE(openBuyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const struct {
        const char* amount;
        const char* rate;
    } amounts[] = {{"600000", "3.500"}, {"100000", "3.200"}, {"60000", "3.000"}, {"10000", "2.800"}};
    for (const auto& a : amounts) {
        repoBuyPage(*this)->amountField()->setText(QString());
        ASSERT_TRUE(typeAmount(*this, QString::fromLatin1(a.amount)));
        EXPECT_EQ(repoBuyPage(*this)->codeModel()->expireYearRate, QString::fromLatin1(a.rate)) << a.amount;
    }

    // GC007 chosen while its tier list is on its way: GC001's tiers never price it.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 4000;
    peer.setFunctionFault(103, 28427, late);
    ax::AxBjhgEntrustPage* page = repoBuyPage(*this);
    page->codePicker()->setSelectedIndex(1);
    ASSERT_EQ(page->codeModel()->code, QStringLiteral("204007"));
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("100000")));
    EXPECT_EQ(repoBuyPage(*this)->codeModel()->expireYearRate, QStringLiteral("3.100"));
    ASSERT_TRUE(tapNamed(*this, "bjhgConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("报价回购业务的约定利率")); }));
    EXPECT_TRUE(alerts().last()->message().contains(QStringLiteral("到期年收益率:3.100%"))) << alerts().last()->message().toStdString();
    ASSERT_TRUE(press(QStringLiteral("取消")));
    // Its own (empty) tier list comes: the product's rate stays.
    waitFor([] { return false; }, 30);
    EXPECT_EQ(repoBuyPage(*this)->codeModel()->expireYearRate, QStringLiteral("3.100"));
}

TEST_F(RepoRoad, AFailedDateCheckStopsTheReservationAndNeverLendsItsFlag)
{
    launch();
    ASSERT_TRUE(openRepoMenu(*this));
    // GC001 takes a date; the check of its reservation is refused.
    axpeer::FunctionFaultSpec refuse;
    refuse.mode = axpeer::FunctionFault::RefuseInDataset;
    refuse.errorNo = -51;
    refuse.errorInfo = QStringLiteral("品种信息查询失败");
    peer.setFunctionFault(103, 7700, refuse);
    QVariantMap first{{QStringLiteral("stock_code"), QStringLiteral("204001")}, {QStringLiteral("exchange_type"), QStringLiteral("1")},
                      {QStringLiteral("serial_no"), QStringLiteral("R1")}, {QStringLiteral("business_type"), QStringLiteral("1")},
                      {QStringLiteral("appterm_flag"), QStringLiteral("1")}};
    int decided = 0;
    ax::AxBjhgPageSupport::sharedManager().showApptermDateInput(first, ax::AxBjhgPageSupport::ReservationAhead,
                                                                [&](bool) { ++decided; });
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("品种信息查询失败")); }));
    EXPECT_EQ(decided, 0);
    dismissAlerts();
    // Unanswered: after four seconds the action stops too.
    axpeer::FunctionFaultSpec silent;
    silent.mode = axpeer::FunctionFault::Silent;
    peer.setFunctionFault(103, 7700, silent);
    ax::AxBjhgPageSupport::sharedManager().showApptermDateInput(first, ax::AxBjhgPageSupport::ReservationAhead,
                                                                [&](bool) { ++decided; });
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("查询品种信息失败")); }));
    EXPECT_EQ(decided, 0);
    dismissAlerts();
    // Another product (GC007, no date) answers its own flag.
    peer.clearFunctionFaults();
    QVariantMap second = first;
    second.insert(QStringLiteral("stock_code"), QStringLiteral("204007"));
    std::optional<bool> withDate;
    ax::AxBjhgPageSupport::sharedManager().showApptermDateInput(second, ax::AxBjhgPageSupport::ReservationAhead,
                                                                [&](bool d) { withDate = d; });
    ASSERT_TRUE(waitFor([&] { return withDate.has_value(); }));
    EXPECT_FALSE(*withDate);
    EXPECT_EQ(peer.requestsFor(103, 7700).last().value(QStringLiteral("stock_code")), QStringLiteral("204007"));
}

TEST_F(RepoRoad, TheGateOffersTheApplicationAndAsksAgainAfterAnotherLogin)
{
    launch();
    ASSERT_TRUE(openRepoMenu(*this));
    const auto holders = peer.requestsFor(103, 407).size(), infos = peer.requestsFor(103, 415).size();
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪伴盈")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪资联")); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请先开通溪伴盈权限!")); }));
    EXPECT_EQ(peer.requestsFor(103, 407).size(), holders + 1);
    EXPECT_EQ(peer.requestsFor(103, 415).size(), infos); // no "k": the client is not asked
    driver->record(QStringLiteral("repo_gate_offer"));
    ASSERT_TRUE(press(QStringLiteral("去开通")));
    // The risk disclosure first: ticked and accepted, the agreement and "同意" remain.
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("风险揭示书")); }));
    auto* risk = shown<ax::AxSignContractView>();
    ASSERT_NE(risk, nullptr);
    risk->setChecked(true);
    risk->onSignContractDispose(0);
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("同意")); }));
    // Confirmed from what goes: the Shanghai account's registration, then "O".
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("沪市账户登记\n开通溪伴盈权限")); }));
    EXPECT_TRUE(peer.requestsFor(103, 251).isEmpty());
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("已开通溪伴盈权限，次日生效")); }));
    EXPECT_TRUE(repo->holderRights.value(QStringLiteral("A0001")).contains(QLatin1Char('k')) ||
                repo->holderRights.value(QStringLiteral("A0002")).contains(QLatin1Char('k')));
    EXPECT_TRUE(repo->accountData.value(QStringLiteral("1001")).contains(QLatin1Char('O')));
    EXPECT_EQ(peer.requestsFor(103, 251).size(), 1);
    EXPECT_EQ(peer.requestsFor(103, 225).last().value(QStringLiteral("account_data_char")), QStringLiteral("O"));
    dismissAlerts();
    // Now both letters are there: the plan page opens.
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪资联")); }));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxBjhgXiZiLianPage>() != nullptr; }));
    EXPECT_EQ(peer.requestsFor(103, 415).size(), infos + 1);
    // What the look-ups learned goes with the customer.
    ax::AxMessageCenter::notifyMessage(5208, nullptr, {});
    EXPECT_FALSE(ax::AxBusinessSupportForDUNM::sharedManager().isStockUserHask);
    EXPECT_FALSE(ax::AxBusinessSupportForDUNM::sharedManager().isUserHasO);
}

// 07:30 in Beijing: the evening before on the UTC wall clock.
QDateTime beijingMorning() { return QDateTime(QDate(2026, 12, 30), QTime(7, 30), QTimeZone(QByteArrayLiteral("Asia/Shanghai"))); }

// The date sheet the end-date field opens, set to `day` and taken.
bool pickEndDate(MoneyRoadFixture& f, ax::AxBjhgEntrustPage* page, const QDate& day)
{
    axp::View* field = nullptr;
    for (axp::View* v : f.driver->views([](axp::View* v) { return v->objectName() == QLatin1String("bjhgEndDateField"); }))
        if (!v->isHidden() && v->window())
            field = v;
    if (!field || !f.driver->tap(field))
        return false;
    axp::DatePicker* picker = nullptr;
    if (!f.waitFor([&] { return (picker = f.driver->findByType<axp::DatePicker>()) != nullptr; }))
        return false;
    f.driver->setDate(picker, QDateTime(day, QTime(0, 0)));
    ax::AxPickerViewSheet* sheet = nullptr;
    for (axp::View* up = picker; up && !sheet; up = up->superview())
        sheet = dynamic_cast<ax::AxPickerViewSheet*>(up);
    if (!sheet)
        return false;
    sheet->doOK();
    return f.waitFor([&] { return page->endDate() == day && !f.driver->findByType<ax::AxPickerViewSheet>(); });
}

// The buy page's dates are the exchange's: the default end date is a year from Beijing's
// day, and an end date before that day is refused on the page (and by the counter).
TEST_F(RepoRoad, TheBuyPagesEndDateAndItsCheckReadTheExchangesDay)
{
    clock->clock.setWallTime(beijingMorning());
    launch();
    ASSERT_TRUE(openBuyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxBjhgEntrustPage* page = repoBuyPage(*this);
    ASSERT_EQ(page->codeModel()->code, QStringLiteral("204001"));
    ASSERT_TRUE(page->renewal().showEndDate);
    EXPECT_EQ(page->endDate(), QDate(2027, 12, 30));
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("50000")));
    // The UTC wall clock's date is yesterday in Beijing.
    ASSERT_TRUE(pickEndDate(*this, page, QDate(2026, 12, 29)));
    ASSERT_TRUE(tapNamed(*this, "bjhgConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请检查时间设置")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    dismissAlerts();
    EXPECT_TRUE(peer.requestsFor(103, 7702).isEmpty());
    // Today in Beijing goes, and the counter books it.
    ASSERT_TRUE(pickEndDate(*this, page, QDate(2026, 12, 30)));
    ASSERT_TRUE(tapNamed(*this, "bjhgConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("报价回购业务的约定利率")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(peer.requestsFor(103, 7702).last().value(QStringLiteral("end_date")), QStringLiteral("20261230"));
}

// "续约" from the renewal list: the end date offered lies after the contract's expiry (the
// product asks for one), the renewal goes with it, and the list shows the contract renewed.
TEST_F(RepoRoad, ARenewalEndsAfterTheContractsExpiryAndTheListShowsIt)
{
    launch();
    ASSERT_TRUE(openRepoMenu(*this));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("续约调整")); }));
    ASSERT_TRUE(waitFor([&] { return column(*this, "bjhgRenewalAdjustPage", "serial_no").contains(QStringLiteral("R1")); }));
    EXPECT_FALSE(showsText(QStringLiteral("已续约")));
    const QDate expiry = QDate::fromString(rowActions->repoContract(QStringLiteral("R1"))->dateBack, QStringLiteral("yyyyMMdd"));
    ASSERT_TRUE(expiry.isValid());
    const QString firstDay = expiry.addDays(1).toString(QStringLiteral("yyyyMMdd"));
    ASSERT_TRUE(tapRepoRow(*this, "bjhgRenewalAdjustPage", "serial_no", QStringLiteral("R1"), QStringLiteral("操作")));
    ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
    ASSERT_TRUE(press(QStringLiteral("续约")));
    ax::AxBjhgDateInputAlertPage& date = ax::AxBjhgDateInputAlertPage::shareInstance();
    ASSERT_TRUE(waitFor([&] { return date.isShown(); }));
    ASSERT_TRUE(date.focusTextField());
    EXPECT_EQ(date.focusTextField()->text(), firstDay) << "the renewal would end before the contract does";
    // The sheet offers no earlier day.
    ASSERT_TRUE(driver->tap(date.focusTextField()));
    driver->settle();
    auto* picker = driver->findByType<axp::DatePicker>();
    auto* sheet = driver->findByType<ax::AxPickerViewSheet>();
    ASSERT_TRUE(picker && sheet);
    ASSERT_TRUE(picker->minimumDate().has_value());
    EXPECT_EQ(picker->minimumDate()->date(), expiry.addDays(1));
    EXPECT_EQ(picker->date().date(), expiry.addDays(1));
    driver->record(QStringLiteral("repo_renewal_date"));
    sheet->doOK();
    driver->advance(400);
    ASSERT_TRUE(tapText(QStringLiteral("确认")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("续约展期成功!")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(peer.requestsFor(103, 7706).last().value(QStringLiteral("end_date")), firstDay);
    dismissAlerts();
    // The list, asked again, shows the renewal.
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("已续约")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("repo_renewal_listed"));
}

TEST_F(RepoRoad, APlanIsRegisteredListedAndCancelledWithItsOwnAccount)
{
    // Before eight in the morning in Beijing the plan still begins on Beijing's day.
    clock->clock.setWallTime(beijingMorning());
    repo->holderRights[QStringLiteral("A0001")] = QStringLiteral("k");
    repo->holderRights[QStringLiteral("A0002")] = QStringLiteral("k");
    repo->accountData[QStringLiteral("1001")] = QStringLiteral("O");
    launch();
    ASSERT_TRUE(openRepoMenu(*this));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪伴盈")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪资联")); }));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxBjhgXiZiLianPage>() != nullptr; }));
    auto* page = shown<ax::AxBjhgXiZiLianPage>();
    ASSERT_TRUE(waitFor([&] { return page->plans().size() == 1; }));
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("20000")));
    page->amountField()->resignFirstResponder();
    // The bank password opens the digits, and "登记" stays above them.
    ASSERT_TRUE(driver->tap(page->passwordField()));
    ASSERT_TRUE(waitFor([&] { return driver->keyboardShown(); }));
    driver->advance(500);
    auto* keys = dynamic_cast<axp::SystemKeyboard*>(driver->keyboardView());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->layer(), axp::SystemKeyboard::Layer::NumberPad);
    axp::View* confirmButton = driver->findByName(QStringLiteral("planConfirmButton"));
    ASSERT_NE(confirmButton, nullptr);
    const qreal keyboardTop = driver->window()->keyboardArea()->frame().top();
    EXPECT_LE(confirmButton->convertRectToView(confirmButton->bounds(), nullptr).bottom(), keyboardTop);
    EXPECT_LE(page->passwordField()->convertRectToView(page->passwordField()->bounds(), nullptr).bottom(), keyboardTop);
    ASSERT_TRUE(driver->typeText(page->passwordField(), QStringLiteral("123456")));
    page->passwordField()->resignFirstResponder();
    ASSERT_TRUE(waitFor([&] { return !driver->keyboardShown(); }));
    const QString typed = page->passwordField()->text();
    ASSERT_TRUE(tapNamed(*this, "planConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("预留金额:20000")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    // The supplementary agreement, accepted, sends the registration, then "Q".
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("溪伴盈补充协议")); }));
    auto* agreement = shown<ax::AxSignContractView>();
    ASSERT_NE(agreement, nullptr);
    agreement->setChecked(true);
    agreement->onSignContractDispose(0);
    const ax::AxMoneyRequest* onTheWire = ax::AxMoneyLifecycle::sharedManager().requestOnTheWire(page);
    ASSERT_NE(onTheWire, nullptr);
    const QString sentCopy = onTheWire->value(QStringLiteral("bank_password"));
    EXPECT_EQ(sentCopy, QStringLiteral("123456"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("登记成功")); }));
    const auto reg = peer.requestsFor(103, 9873).last();
    EXPECT_EQ(reg.value(QStringLiteral("bank_password")), QStringLiteral("123456"));
    EXPECT_EQ(sentCopy, QString(sentCopy.size(), QChar(0))) << "the request's bank password stayed readable after the answer";
    EXPECT_EQ(typed, QString(typed.size(), QChar(0))) << "the field's bank password stayed readable after the answer";
    EXPECT_EQ(reg.value(QStringLiteral("exec_type")), QStringLiteral("2"));
    EXPECT_EQ(reg.value(QStringLiteral("begin_date")), QStringLiteral("20261230"));
    EXPECT_EQ(reg.value(QStringLiteral("fund_account_src")), QStringLiteral("1001"));
    ASSERT_TRUE(waitFor([&] { return repo->accountData.value(QStringLiteral("1001")).contains(QLatin1Char('Q')); }));
    ASSERT_TRUE(waitFor([&] { return page->plans().size() == 2; }));
    dismissAlerts();
    driver->record(QStringLiteral("repo_plan_registered"));

    // Modify: a finger on the new plan fills the form with it, its amount too; the change
    // goes for that plan with a new amount.
    ASSERT_TRUE(tapText(QStringLiteral("修改")));
    ASSERT_TRUE(waitFor([&] { return page->mode() == ax::AxBjhgXiZiLianPage::Modify && page->plans().size() == 2; }));
    axp::TableView* planTable = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (axp::View* v : driver->views([](axp::View* v) { return v->objectName() == QLatin1String("planTable"); }))
            planTable = dynamic_cast<axp::TableView*>(v);
        return planTable && !planTable->isHidden();
    }));
    // The list lies under the form: scrolled up to the finger.
    if (auto* form = dynamic_cast<axp::ScrollView*>(planTable->superview()))
        form->scrollRectToVisible(planTable->frame(), false);
    driver->settle();
    ASSERT_TRUE(planTable->cellForRowAtIndexPath(axp::IndexPath{0, 1}));
    ASSERT_TRUE(driver->tap(planTable->cellForRowAtIndexPath(axp::IndexPath{0, 1})));
    const auto plan = repo->plans.last();
    EXPECT_EQ(page->amountField()->text(), plan.balance);
    EXPECT_TRUE(page->passwordField()->text().isEmpty());
    for (const QString& shown : {plan.beginDate, plan.endDate, QStringLiteral("银转证"), QStringLiteral("1001")})
        EXPECT_TRUE(showsText(shown)) << shown.toStdString() << " in " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("repo_plan_modify"));
    page->amountField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->amountField(), QStringLiteral("30000")));
    ASSERT_TRUE(driver->typeText(page->passwordField(), QStringLiteral("123456")));
    page->passwordField()->resignFirstResponder();
    ASSERT_TRUE(tapNamed(*this, "planConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪资联修改")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("银行账号:") + plan.bankName)) << alerts().last()->message().toStdString();
    EXPECT_TRUE(alertSays(QStringLiteral("起始日期:") + plan.beginDate)) << alerts().last()->message().toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("修改成功")); }));
    const auto modify = peer.requestsFor(103, 9874).last();
    EXPECT_EQ(modify.value(QStringLiteral("serial_no")), plan.serialNo);
    EXPECT_EQ(modify.value(QStringLiteral("bank_no")), plan.bankNo);
    EXPECT_EQ(repo->plans.last().balance, QStringLiteral("30000.00"));
    dismissAlerts();

    // The cancel of the new plan carries its own account.
    ASSERT_TRUE(tapText(QStringLiteral("取消")));
    ASSERT_TRUE(waitFor([&] { return page->mode() == ax::AxBjhgXiZiLianPage::Cancel && page->plans().size() == 2; }));
    page->choosePlan(1);
    ASSERT_TRUE(tapNamed(*this, "planConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪资联取消")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("取消成功")); }));
    const auto cancel = peer.requestsFor(103, 9875).last();
    EXPECT_EQ(cancel.value(QStringLiteral("fund_account")), QStringLiteral("1001"));
    EXPECT_EQ(cancel.value(QStringLiteral("serial_no")), repo->plans.last().serialNo);
    ASSERT_TRUE(waitFor([&] { return !repo->accountData.value(QStringLiteral("1001")).contains(QLatin1Char('Q')); }));
    ASSERT_TRUE(waitFor([&] { return page->plans().size() == 1; }));
}

// The auto-purchase agreement page from the menu's agency tab, both letters held.
bool openAgencyPage(MoneyRoadFixture& f)
{
    f.repo->holderRights[QStringLiteral("A0001")] = QStringLiteral("k");
    f.repo->holderRights[QStringLiteral("A0002")] = QStringLiteral("k");
    f.repo->accountData[QStringLiteral("1001")] = QStringLiteral("O");
    return openRepoMenu(f) && f.waitFor([&f] { return f.tapText(QStringLiteral("溪伴盈")); }) &&
           f.waitFor([&f] { return f.tapText(QStringLiteral("溪采联")); }) &&
           f.waitFor([&f] { return f.shown<ax::AxBjhgXiCaiLianPage>() != nullptr; });
}

// Tab `title` of the agency page, its list loaded with `rows` rows.
bool agencyTab(MoneyRoadFixture& f, const QString& title, int rows)
{
    auto* p = f.shown<ax::AxBjhgXiCaiLianPage>();
    return p && f.tapText(title) && f.waitFor([&f, rows] {
               auto* q = f.shown<ax::AxBjhgXiCaiLianPage>();
               return q && q->rows().size() == rows;
           });
}

// Taps row `row` of the page's list as a finger would.
bool tapAgencyRow(MoneyRoadFixture& f, int row)
{
    auto* p = f.shown<ax::AxBjhgXiCaiLianPage>();
    if (!p)
        return false;
    axp::TableView* table = nullptr;
    for (axp::View* v : f.driver->views([](axp::View* v) { return v->objectName() == QLatin1String("xclTable"); }))
        table = dynamic_cast<axp::TableView*>(v);
    if (!table)
        return false;
    f.driver->settle();
    axp::TableViewCell* cell = table->cellForRowAtIndexPath(axp::IndexPath{0, row});
    return cell && f.driver->tap(cell);
}

// A code edited down from the product taken is no product: the name goes with it, and the
// unfinished code reaches neither the confirmation nor the agreement; typed out again to a
// product, the form confirms that product.
TEST_F(RepoRoad, AnAgencyCodeEditedToAnUnfinishedCodeKeepsNoName)
{
    launch();
    ASSERT_TRUE(openAgencyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    auto* page = shown<ax::AxBjhgXiCaiLianPage>();
    ASSERT_TRUE(waitFor([&] { return page->rows().size() == 2; }));
    ASSERT_TRUE(driver->tap(page->codeField()));
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("204001")));
    ASSERT_EQ(page->nameLabel()->text(), QStringLiteral("GC001"));
    ASSERT_TRUE(driver->typeText(page->reserveField(), QStringLiteral("5000")));

    // The code taken is selected as editing begins: the customer wipes it and types 2040.
    ASSERT_TRUE(page->codeField()->becomeFirstResponder());
    driver->pressBackspace(page->codeField(), 1);
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("2040")));
    ASSERT_EQ(page->codeField()->text(), QStringLiteral("2040"));
    EXPECT_TRUE(page->nameLabel()->text().isEmpty()) << "the name of GC001 beside 2040";
    page->codeField()->resignFirstResponder();
    ASSERT_TRUE(tapNamed(*this, "xclConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
    EXPECT_FALSE(alertSays(QStringLiteral("溪采联登记"))) << alerts().last()->message().toStdString();
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
    driver->record(QStringLiteral("repo_agency_unfinished_code"));
    dismissAlerts();
    waitFor([] { return false; }, 5);
    EXPECT_FALSE(showsText(QStringLiteral("溪伴盈补充协议")));
    EXPECT_TRUE(peer.requestsFor(103, 255).isEmpty());

    ASSERT_TRUE(driver->tap(page->codeField()));
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("07")));
    ASSERT_EQ(page->nameLabel()->text(), QStringLiteral("GC007"));
    ASSERT_TRUE(tapNamed(*this, "xclConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪采联登记")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("证券代码:204007")));
    EXPECT_TRUE(alertSays(QStringLiteral("证券名称:GC007")));
    ASSERT_TRUE(press(QStringLiteral("取消")));
}

TEST_F(RepoRoad, AnAgencyOrderIsRegisteredChangedAndCancelledWithItsPrivilege)
{
    launch();
    ASSERT_TRUE(openAgencyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    auto* page = shown<ax::AxBjhgXiCaiLianPage>();
    // The products, each once: those the chosen Shanghai account may take, neither the
    // Shenzhen product nor the one not on sale.
    const auto codes = [page] {
        QStringList out;
        for (const QVariantMap& r : page->rows())
            out << r.value(QStringLiteral("stock_code")).toString();
        return out;
    };
    ASSERT_TRUE(waitFor([&] { return page->rows().size() == 2; })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("204001"), QStringLiteral("204007")}));
    EXPECT_FALSE(page->stockAccount().isEmpty());
    // The Shenzhen account is offered the Shenzhen product alone; back on Shanghai's.
    const QList<ax::AxStockAccountModel>& accounts = page->accountPicker()->items();
    int shenzhen = -1;
    for (int i = 0; i < accounts.size(); ++i)
        if (accounts[i].exchangeType == QLatin1String("2"))
            shenzhen = i;
    ASSERT_GE(shenzhen, 0);
    ASSERT_EQ(page->accountPicker()->chosen()->exchangeType, QStringLiteral("1"));
    page->accountPicker()->setSelectedIndex(shenzhen);
    EXPECT_EQ(codes(), QStringList{QStringLiteral("131981")});
    EXPECT_EQ(page->stockAccount(), accounts[shenzhen].stockAccount);
    page->accountPicker()->setSelectedIndex(0);
    EXPECT_EQ(codes(), (QStringList{QStringLiteral("204001"), QStringLiteral("204007")}));
    // The drop-down filters the loaded products by prefix, without a request.
    const auto productAsks = peer.requestsFor(103, 7700).size();
    ASSERT_TRUE(driver->tap(page->codeField()));
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("20400")));
    EXPECT_FALSE(page->dropDown()->isHidden());
    EXPECT_EQ(page->dropDown()->getSearchResultCount(), 2);
    driver->record(QStringLiteral("repo_agency_dropdown"));
    // The sixth digit meets one product: it is taken at once.
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("1")));
    EXPECT_EQ(page->nameLabel()->text(), QStringLiteral("GC001"));
    EXPECT_TRUE(page->dropDown()->isHidden());
    EXPECT_EQ(peer.requestsFor(103, 7700).size(), productAsks);
    // A seventh digit is cut; an unknown six-digit code clears the form.
    page->codeField()->setText(QString());
    ASSERT_TRUE(driver->tap(page->codeField()));
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("999999")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("无此代码")); }));
    EXPECT_TRUE(page->codeField()->text().isEmpty());
    dismissAlerts();

    // A reserved amount of nothing is refused before anything is asked.
    ASSERT_TRUE(tapAgencyRow(*this, 1)); // GC007 from the list
    EXPECT_EQ(page->codeField()->text(), QStringLiteral("204007"));
    ASSERT_TRUE(driver->typeText(page->reserveField(), QStringLiteral("0")));
    ASSERT_TRUE(tapNamed(*this, "xclConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("预留金额金额不合法，请重新输入!")); }));
    dismissAlerts();
    page->reserveField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->reserveField(), QStringLiteral("5000")));
    ASSERT_TRUE(tapNamed(*this, "xclConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪采联登记")) && alertSays(QStringLiteral("预留金额:5000")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    // The supplementary agreement, accepted, sends the registration, then "P".
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("溪伴盈补充协议")); }));
    EXPECT_TRUE(peer.requestsFor(103, 255).isEmpty());
    auto* agreement = shown<ax::AxSignContractView>();
    ASSERT_NE(agreement, nullptr);
    agreement->setChecked(true);
    agreement->onSignContractDispose(0);
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("登记成功，流水号：")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const auto reg = peer.requestsFor(103, 255).last();
    EXPECT_EQ(reg.value(QStringLiteral("stock_code")), QStringLiteral("204007"));
    EXPECT_EQ(reg.value(QStringLiteral("reserve_balance")), QStringLiteral("5000"));
    EXPECT_EQ(reg.value(QStringLiteral("fund_account")), QStringLiteral("1001"));
    ASSERT_TRUE(waitFor([&] { return repo->accountData.value(QStringLiteral("1001")).contains(QLatin1Char('P')); }));
    ASSERT_EQ(repo->agencies.size(), 1);
    EXPECT_EQ(repo->agencies.first().stockAccount, reg.value(QStringLiteral("stock_account")));
    dismissAlerts();

    // Modify: the list's order, a new reserved amount, its own status sent back.
    ASSERT_TRUE(agencyTab(*this, QStringLiteral("修改"), 1));
    EXPECT_EQ(page->stockAccount(), repo->agencies.first().stockAccount);
    ASSERT_TRUE(tapAgencyRow(*this, 0));
    EXPECT_EQ(page->triggerLabel()->text(), QStringLiteral("正常"));
    page->reserveField()->setText(QString());
    ASSERT_TRUE(driver->typeText(page->reserveField(), QStringLiteral("8000")));
    driver->record(QStringLiteral("repo_agency_modify"));
    ASSERT_TRUE(tapNamed(*this, "xclConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪采联修改")) && alertSays(QStringLiteral("预留金额:8000")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("修改成功，委托序号：")); }));
    EXPECT_EQ(repo->agencies.first().reserve, QStringLiteral("8000.00"));
    EXPECT_EQ(peer.requestsFor(103, 257).last().value(QStringLiteral("cbpagentacct_status")), QStringLiteral("0"));
    dismissAlerts();

    // Cancel: no amount, no reset; the order leaves the list and "P" goes.
    ASSERT_TRUE(agencyTab(*this, QStringLiteral("取消"), 1));
    EXPECT_FALSE(page->codeField()->isEnabled());
    ASSERT_TRUE(tapAgencyRow(*this, 0));
    driver->record(QStringLiteral("repo_agency_cancel"));
    ASSERT_TRUE(tapNamed(*this, "xclConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪采联取消")); }));
    EXPECT_FALSE(alertSays(QStringLiteral("预留金额")));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("取消成功，委托序号：")); }));
    EXPECT_EQ(peer.requestsFor(103, 256).last().value(QStringLiteral("stock_account")), reg.value(QStringLiteral("stock_account")));
    ASSERT_TRUE(waitFor([&] { return !repo->accountData.value(QStringLiteral("1001")).contains(QLatin1Char('P')); }));
    ASSERT_TRUE(waitFor([&] { return page->rows().isEmpty(); }));
    EXPECT_TRUE(repo->agencies.first().cancelled);
}

// The register tab lists the products, and its "申请查询" the agency orders the customer has
// (the other tabs list those alone); "产品查询" brings the products back.
TEST_F(RepoRoad, TheRegisterTabsApplicationQueryListsTheAgencyOrders)
{
    repo->agencies << axpeer::RepoDesk::Agency{QStringLiteral("X1"), QStringLiteral("1001"), QStringLiteral("A0002"),
                                               QStringLiteral("204001"), QStringLiteral("GC001"), QStringLiteral("3000.00"),
                                               QStringLiteral("0"), QStringLiteral("20261201")};
    launch();
    ASSERT_TRUE(openAgencyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    auto* page = shown<ax::AxBjhgXiCaiLianPage>();
    ASSERT_TRUE(waitFor([&] { return page->rows().size() == 2; }));
    ASSERT_TRUE(page->listsProducts());
    const auto agencyAsks = peer.requestsFor(103, 258).size();
    ASSERT_TRUE(tapText(QStringLiteral("申请查询")));
    ASSERT_TRUE(waitFor([&] { return !page->listsProducts() && page->rows().size() == 1; }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(peer.requestsFor(103, 258).size(), agencyAsks + 1);
    EXPECT_EQ(page->rows().first().value(QStringLiteral("stock_account")).toString(), QStringLiteral("A0002"));
    EXPECT_EQ(page->rows().first().value(QStringLiteral("reserve_balance")).toString(), QStringLiteral("3000.00"));
    EXPECT_TRUE(showsText(QStringLiteral("  股东账号 / 证券代码 / 预留金额 / 状态")));
    EXPECT_EQ(page->tab(), int(ax::AxBjhgXiCaiLianPage::Register));
    driver->record(QStringLiteral("repo_agency_register_applications"));
    // The drop-down still offers the products to register.
    ASSERT_TRUE(driver->tap(page->codeField()));
    ASSERT_TRUE(driver->typeText(page->codeField(), QStringLiteral("20400")));
    EXPECT_EQ(page->dropDown()->getSearchResultCount(), 2);
    page->codeField()->resignFirstResponder();
    ASSERT_TRUE(tapText(QStringLiteral("产品查询")));
    ASSERT_TRUE(waitFor([&] { return page->listsProducts() && page->rows().size() == 2; }));
    // The modify tab lists the agency orders; its caption chooses nothing.
    ASSERT_TRUE(agencyTab(*this, QStringLiteral("修改"), 1));
    EXPECT_FALSE(page->listsProducts());
    tapText(QStringLiteral("产品查询"));
    waitFor([] { return false; }, 5);
    EXPECT_FALSE(page->listsProducts());
    EXPECT_EQ(page->rows().size(), 1);
}

// One Shanghai account for the customer on every page of the repo: the main one, as the
// buy takes it; the 溪伴盈 privilege is asked for it, and the agency registers it.
TEST_F(RepoRoad, ThePrivilegeAndTheAgencyTakeTheShanghaiAccountTheRepoBuysWith)
{
    launch();
    ASSERT_TRUE(openBuyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("50000")));
    ASSERT_TRUE(tapNamed(*this, "bjhgConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("报价回购业务的约定利率")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    const QString buys = peer.requestsFor(103, 7702).last().value(QStringLiteral("stock_account"));
    EXPECT_EQ(buys, QStringLiteral("A0002")) << "the main Shanghai account";
    dismissAlerts();
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪伴盈")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪资联")); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请先开通溪伴盈权限!")); }));
    ASSERT_TRUE(press(QStringLiteral("去开通")));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("风险揭示书")); }));
    auto* risk = shown<ax::AxSignContractView>();
    ASSERT_NE(risk, nullptr);
    risk->setChecked(true);
    risk->onSignContractDispose(0);
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("同意")); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("沪市账户登记\n开通溪伴盈权限")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("已开通溪伴盈权限")); }));
    EXPECT_EQ(peer.requestsFor(103, 251).last().value(QStringLiteral("stock_account")), buys);
    EXPECT_TRUE(repo->holderRights.value(buys).contains(QLatin1Char('k')));
    dismissAlerts();
    // The agency of the account that holds the privilege opens at once, registering it.
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxBjhgXiCaiLianPage>() || tapText(QStringLiteral("溪采联")); }));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxBjhgXiCaiLianPage>() != nullptr; }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(alertSays(QStringLiteral("请先开通溪伴盈权限!")));
    EXPECT_EQ(shown<ax::AxBjhgXiCaiLianPage>()->stockAccount(), buys);
}

// A contract bought with its renewal asked reads as renewed in the renewal list.
TEST_F(RepoRoad, AContractBoughtWithItsRenewalReadsRenewed)
{
    launch();
    ASSERT_TRUE(openBuyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ax::AxBjhgEntrustPage* page = repoBuyPage(*this);
    ASSERT_TRUE(page->renewal().showRenew || page->renewal().switchOn) << "the product offers no renewal";
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("50000")));
    ASSERT_TRUE(tapNamed(*this, "bjhgConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("是否续约:是")); }))
        << (alerts().isEmpty() ? std::string() : alerts().last()->message().toStdString());
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    EXPECT_EQ(peer.requestsFor(103, 7702).last().value(QStringLiteral("postpone_flag")), QStringLiteral("1"));
    const QString serial = rowActions->repoContracts.last().serialNo;
    dismissAlerts();
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("续约调整")); }));
    const auto serials = [&] { return column(*this, "bjhgRenewalAdjustPage", "serial_no"); };
    ASSERT_TRUE(waitFor([&] { return serials().contains(serial); })) << serials().join(QLatin1Char(',')).toStdString();
    // The contract bought is the one renewed; the others (R1 among them) are not.
    EXPECT_TRUE(showsText(QStringLiteral("已续约"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(showsText(QStringLiteral("未续约")));
    EXPECT_EQ(rowActions->repoContract(serial)->renewal, axpeer::RowActions::RepoContract::Renewal::Renewed);
    driver->record(QStringLiteral("repo_bought_renewed"));
}

// An order whose answer was lost may have moved the funds: the buy page asks them again
// with the list, and shows what the counter has now, not the old figure.
TEST_F(RepoRoad, AnOrderOfUnknownOutcomeAsksTheFundsAgain)
{
    launch();
    ASSERT_TRUE(openBuyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("80000.00")); }));
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("10000")));
    axpeer::FunctionFaultSpec lost;
    lost.mode = axpeer::FunctionFault::AcceptLose;
    peer.setFunctionFault(103, 7702, lost);
    const auto asked = peer.requestsFor(103, 7701).size();
    ASSERT_TRUE(tapNamed(*this, "bjhgConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("报价回购业务的约定利率")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    const QString unknown = ax::AxMoneyFunctions::unknownText(*ax::AxMoneyFunctions::find(103, 7702));
    // The unknown words, or what the list showed in their place.
    ASSERT_TRUE(waitFor([&] { return alertSays(unknown) || alertSays(QStringLiteral("已查到该委托")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("70000.00")); }))
        << "the funds stayed as before the order: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(peer.requestsFor(103, 7701).size(), asked);
    EXPECT_FALSE(showsText(QStringLiteral("80000.00")));
}

// A buy cancelled from today's orders gives back all it held: the buy page opened again
// shows the repo quota and the funds as they were before the buy, and what may be drawn
// (可取资金, which the buy lowered with the funds) is as before too.
TEST_F(RepoRoad, ACancelledBuyGivesBackItsQuotaAndItsFunds)
{
    launch();
    ASSERT_TRUE(openBuyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("1000000.00")) && showsText(QStringLiteral("80000.00")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    // The money that may be drawn (可取资金) as the capital query reads it.
    const auto fetch = [&] { return trade->capitalOf(QStringLiteral("1001"), QStringLiteral("0"))->fetch; };
    const QString fetchBefore = fetch();
    ASSERT_TRUE(typeAmount(*this, QStringLiteral("50000")));
    ASSERT_TRUE(tapNamed(*this, "bjhgConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("报价回购业务的约定利率")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交")); }));
    dismissAlerts();
    const QString entrustNo = rowActions->repoOrders.last().entrustNo;
    EXPECT_LT(axp::leadingDouble(fetch()), axp::leadingDouble(fetchBefore)) << "the buy takes of what may be drawn";
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("950000.00")) && showsText(QStringLiteral("30000.00")); }))
        << "the buy's quota and funds: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("查询")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("当日委托")); }));
    ASSERT_TRUE(waitFor([&] { return column(*this, "bjhgEntrustQueryPage", "entrust_no").contains(entrustNo); }));
    ASSERT_TRUE(tapRepoRow(*this, "bjhgEntrustQueryPage", "entrust_no", entrustNo, QStringLiteral("操作")));
    ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
    ASSERT_TRUE(press(QStringLiteral("撤单")));
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("撤单请求已提交")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    dismissAlerts();
    EXPECT_TRUE(waitFor([&] { return fetch() == fetchBefore; })) << "what may be drawn after the cancel: " << fetch().toStdString();

    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("交易")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("报价回购买入")); }));
    ASSERT_TRUE(waitFor([&] { return repoBuyPage(*this) != nullptr; }));
    EXPECT_TRUE(waitFor([&] { return showsText(QStringLiteral("1000000.00")) && showsText(QStringLiteral("80000.00")); }))
        << "the cancelled buy still holds: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(showsText(QStringLiteral("950000.00")));
    driver->record(QStringLiteral("repo_buy_after_cancel"));
}

// The privilege is part of what the customer confirmed: a registration left before its
// answer still opens "P", a cancel left before its answer still withdraws it, and the
// application left before "k" is granted still asks "O". The lifecycle sends each once the
// page's own request is placed, and its notice names both parts.
TEST_F(RepoRoad, APrivilegeFollowsItsRequestAlsoWhenThePageHasGone)
{
    launch();
    ASSERT_TRUE(openAgencyPage(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    auto* page = shown<ax::AxBjhgXiCaiLianPage>();
    ASSERT_TRUE(waitFor([&] { return page->rows().size() == 2; })) << "the Shanghai account's products";
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    // Registered, and the page left before the answer.
    ASSERT_TRUE(tapAgencyRow(*this, 1));
    ASSERT_TRUE(driver->typeText(page->reserveField(), QStringLiteral("5000")));
    ASSERT_TRUE(tapNamed(*this, "xclConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪采联登记")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    peer.setFunctionFault(103, 255, late);
    ASSERT_TRUE(acceptAgreement(*this, "溪伴盈补充协议"));
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 255).size() == 1; }));
    driver->record(QStringLiteral("repo_agency_register_out"));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return repo->accountData.value(QStringLiteral("1001")).contains(QLatin1Char('P')); }))
        << "the privilege never went: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("开通溪采联权限：")); }));
    EXPECT_TRUE(alertSays(QStringLiteral("溪采联登记：")));
    driver->record(QStringLiteral("repo_agency_register_left"));
    dismissAlerts();
    ASSERT_EQ(repo->agencies.size(), 1);

    // Cancelled, and the page left before the answer: "P" is withdrawn all the same.
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪采联")); }));
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxBjhgXiCaiLianPage>() != nullptr; }));
    page = shown<ax::AxBjhgXiCaiLianPage>();
    ASSERT_TRUE(agencyTab(*this, QStringLiteral("取消"), 1));
    ASSERT_TRUE(tapAgencyRow(*this, 0));
    ASSERT_TRUE(tapNamed(*this, "xclConfirmButton"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪采联取消")); }));
    peer.setFunctionFault(103, 256, late);
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 256).size() == 1; }));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return !repo->accountData.value(QStringLiteral("1001")).contains(QLatin1Char('P')); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("取消溪采联权限：")); }));
    EXPECT_TRUE(repo->agencies.first().cancelled);
    dismissAlerts();
}

TEST_F(RepoRoad, TheApplicationsSecondPrivilegeGoesAlsoWhenThePageHasGone)
{
    launch();
    ASSERT_TRUE(openRepoMenu(*this));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪伴盈")); }));
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("溪资联")); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请先开通溪伴盈权限!")); }));
    ASSERT_TRUE(press(QStringLiteral("去开通")));
    ASSERT_TRUE(acceptAgreement(*this, "风险揭示书"));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 3000;
    peer.setFunctionFault(103, 251, late);
    ASSERT_TRUE(waitFor([&] { return tapText(QStringLiteral("同意")); }));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("溪伴盈权限申请")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 251).size() == 1; }));
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return repo->accountData.value(QStringLiteral("1001")).contains(QLatin1Char('O')); }))
        << "\"O\" never went: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(peer.requestsFor(103, 225).last().value(QStringLiteral("account_data_char")), QStringLiteral("O"));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("开通溪伴盈权限：")); }));
}

// --- money roads ---------------------------------------------------------------------------

const axtest::MoneyRoadRegistration kRepoOrder{MoneyRoad{
    "repo.order",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openBuyPage(f); },
    [](MoneyRoadFixture& f) {
        ax::AxBjhgEntrustPage* p = repoBuyPage(f);
        if (!p)
            return false;
        if (p->amountField()->text().isEmpty())
            return typeAmount(f, QStringLiteral("10000"));
        return true;
    },
    [](MoneyRoadFixture& f) { return tapNamed(f, "bjhgConfirmButton"); },
    [](MoneyRoadFixture& f) { return repoBuyPage(f) && repoBuyPage(f)->amountField()->text() == QStringLiteral("10000"); },
    [](MoneyRoadFixture& f) {
        // The amount typed again: the same order, but the confirmation was of the old form.
        ax::AxBjhgEntrustPage* p = repoBuyPage(f);
        if (!p)
            return false;
        p->amountField()->setText(QString());
        return f.driver->typeText(p->amountField(), QStringLiteral("10000"));
    },
    [](MoneyRoadFixture& f) { return f.repo->ordersPlaced; },
    true,
    QStringLiteral("委托请求已提交"),
}};

// The plan page in modify mode, the first plan chosen.
bool openPlanModify(MoneyRoadFixture& f)
{
    f.repo->holderRights[QStringLiteral("A0001")] = QStringLiteral("k");
    f.repo->holderRights[QStringLiteral("A0002")] = QStringLiteral("k");
    f.repo->accountData[QStringLiteral("1001")] = QStringLiteral("O");
    if (!openRepoMenu(f) || !f.waitFor([&f] { return f.tapText(QStringLiteral("溪伴盈")); }) ||
        !f.waitFor([&f] { return f.tapText(QStringLiteral("溪资联")); }) ||
        !f.waitFor([&f] { return f.shown<ax::AxBjhgXiZiLianPage>() != nullptr; }))
        return false;
    return f.tapText(QStringLiteral("修改")) &&
           f.waitFor([&f] { return f.shown<ax::AxBjhgXiZiLianPage>()->plans().size() == 1; });
}

const axtest::MoneyRoadRegistration kRepoPlanModify{MoneyRoad{
    "repo.planModify",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openPlanModify(f); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxBjhgXiZiLianPage>();
        if (!p || !f.waitFor([p] { return !p->plans().isEmpty(); }))
            return false;
        // The chosen plan brings its own amount and asks the bank password again.
        p->choosePlan(0);
        p->amountField()->setText(QString());
        return f.driver->typeText(p->amountField(), QStringLiteral("15000")) &&
               f.driver->typeText(p->passwordField(), QStringLiteral("123456"));
    },
    [](MoneyRoadFixture& f) { return tapNamed(f, "planConfirmButton"); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxBjhgXiZiLianPage>();
        return p && p->amountField()->text() == QStringLiteral("15000");
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxBjhgXiZiLianPage>();
        if (!p)
            return false;
        p->amountField()->setText(QString());
        return f.driver->typeText(p->amountField(), QStringLiteral("15000"));
    },
    [](MoneyRoadFixture& f) { return f.repo->done.value(9874); },
    true,
    // The page is gone when the late answer comes: the lifecycle's words.
    QStringLiteral("请求已提交"),
}};

// An agency order of the customer's Shanghai account, listed again when a road's earlier
// outcome took it away.
void seedAgency(MoneyRoadFixture& f)
{
    for (const auto& a : f.repo->agencies)
        if (!a.cancelled)
            return;
    f.repo->agencies << axpeer::RepoDesk::Agency{QStringLiteral("X%1").arg(f.repo->agencies.size() + 1), QStringLiteral("1001"),
                                                 QStringLiteral("A0001"), QStringLiteral("204001"), QStringLiteral("GC001"),
                                                 QStringLiteral("10000.00"), QStringLiteral("0"), QStringLiteral("20260101"), false};
}

// The agency page on tab `tab`, its order chosen (the list asked again when it is empty).
bool fillAgency(MoneyRoadFixture& f, int tab)
{
    auto* p = f.shown<ax::AxBjhgXiCaiLianPage>();
    if (!p)
        return false;
    seedAgency(f);
    if (p->rows().isEmpty()) {
        p->setTab(tab);
        if (!f.waitFor([&f] {
                auto* q = f.shown<ax::AxBjhgXiCaiLianPage>();
                return q && !q->rows().isEmpty();
            }))
            return false;
    }
    if (p->codeField()->text().isEmpty() && !tapAgencyRow(f, 0))
        return false;
    if (tab == ax::AxBjhgXiCaiLianPage::Modify && p->reserveField()->text() != QStringLiteral("15000")) {
        p->reserveField()->setText(QString());
        return f.driver->typeText(p->reserveField(), QStringLiteral("15000"));
    }
    return true;
}

const axtest::MoneyRoadRegistration kRepoAgencyModify{MoneyRoad{
    "repo.agencyModify",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        seedAgency(f);
        return openAgencyPage(f) && agencyTab(f, QStringLiteral("修改"), 1);
    },
    [](MoneyRoadFixture& f) { return fillAgency(f, ax::AxBjhgXiCaiLianPage::Modify); },
    [](MoneyRoadFixture& f) { return tapNamed(f, "xclConfirmButton"); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxBjhgXiCaiLianPage>();
        return p && p->reserveField()->text() == QStringLiteral("15000");
    },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxBjhgXiCaiLianPage>();
        if (!p)
            return false;
        p->reserveField()->setText(QString());
        return f.driver->typeText(p->reserveField(), QStringLiteral("15000"));
    },
    [](MoneyRoadFixture& f) { return f.repo->done.value(257); },
    true,
    QStringLiteral("申请已提交"),
}};

const axtest::MoneyRoadRegistration kRepoAgencyCancel{MoneyRoad{
    "repo.agencyCancel",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        seedAgency(f);
        return openAgencyPage(f) && agencyTab(f, QStringLiteral("取消"), 1);
    },
    [](MoneyRoadFixture& f) { return fillAgency(f, ax::AxBjhgXiCaiLianPage::Cancel); },
    [](MoneyRoadFixture& f) { return tapNamed(f, "xclConfirmButton"); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxBjhgXiCaiLianPage>();
        return p && p->codeField()->text() == QStringLiteral("204001");
    },
    nullptr, // the cancel tab's code is read-only
    [](MoneyRoadFixture& f) { return f.repo->done.value(256); },
    true,
    QStringLiteral("申请已提交"),
}};

const axtest::MoneyRoadRegistration kRepoAgencyRegister{
    "repo.agencyRegister",
    "its confirmation is followed by the supplementary agreement before anything is sent; RepoRoad walks it to the "
    "registration and its privilege"};

const axtest::MoneyRoadRegistration kRepoPlanRegister{
    "repo.planRegister",
    "its confirmation is followed by the supplementary agreement before anything is sent; RepoRoad walks it to the "
    "registration and its privilege"};
const axtest::MoneyRoadRegistration kRepoPlanCancel{
    "repo.planCancel", "RepoRoad cancels a plan from the page and checks the account the cancel carries"};
const axtest::MoneyRoadRegistration kRepoAccountRegister{
    "repo.accountRegister", "sent by the application page's single tap without a confirmation; RepoRoad walks it"};
const axtest::MoneyRoadRegistration kRepoPrivilegeOpen{
    "repo.privilegeOpen", "follows the account registration or a plan's registration by itself; RepoRoad walks both"};
const axtest::MoneyRoadRegistration kRepoPrivilegeCancel{
    "repo.privilegeCancel", "follows a plan's cancel by itself; RepoRoad walks it"};

} // namespace

namespace {

// The partner fund list and the agreement texts are used only when sound.
// The web home of the edition with the bank's services ("1-52") embeds the fund company
// list: the partner bank's row stands first, once, however many pages follow and again
// after a reload; that row opens the bank's own funds from its file (nothing asked of the
// server), and a product's "下单" leads by its name: the repo list, or the bank's
// application, its store page when the application is not installed.
TEST_F(RepoRoad, TheWebHomesFundListPutsThePartnerBankFirstAndItsRowOpensTheBanksFunds)
{
    launch();
    ASSERT_TRUE(axp::writeFileAtomically(
        ax::AxURLUtil::dataFilePathWithFileName(QStringLiteral("tolBekFund.xml"), ax::AxURLUtil::DocumentDirectory),
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><funds company_name=\"溪伴银行\" company_code=\"XBYH\">"
                          "<fund fund_name=\"溪伴盈\" fund_code=\"900001\" status_name=\"正常开放\" nav=\"1.0000\"/>"
                          "<fund fund_name=\"睿积囊\" fund_code=\"900002\" status_name=\"暂停\" nav=\"1.0523\"/>"
                          "<fund fund_name=\"别家货币\" fund_code=\"900003\" status_name=\"正常开放\" nav=\"1.0000\"/></funds>")));
    ax::AxBusinessSupportForDUNM::sharedManager().resetForTesting();
    ax::AxRequirementsConfig::sharedManager().enableRequireItem(
        {{QStringLiteral("id"), QStringLiteral("1-52")}, {QStringLiteral("type"), QStringLiteral("a")}, {QStringLiteral("name"), QStringLiteral("理财")}});
    ax::AxConfigration::writeRtMemoryWithKey(QString::fromLatin1(ax::AxOpenFundListPage::kBankAppStoreSetting),
                                             QStringLiteral("https://store.example/tolbek"));

    // The start-up over (the home presented): its links are up for the list's request.
    ASSERT_TRUE(waitFor([] {
        QObject* p = ax::AxViewController::sharedManager().presentedPage();
        return p && QString::fromLatin1(p->metaObject()->className()).startsWith(QLatin1String("ax::AxHomePage"));
    }));
    // As the web home makes its fund view.
    const QString name = QStringLiteral("fundCompanyPageForDUNM");
    auto* companies = dynamic_cast<ax::AxFundCompanyPage*>(ax::AxComponentFactory::createAndRegComponent(name, QVariant(), name));
    ASSERT_TRUE(companies);
    EXPECT_EQ(companies->title(), QStringLiteral("基金理财"));
    ax::AxMessageCenter::sendMessage(2003, nullptr, nullptr, QVariantMap{{QStringLiteral("targetpage"), QVariant::fromValue<QObject*>(companies)}});
    ax::AxFundCompanyTableView* table = companies->tableView();
    ASSERT_TRUE(waitFor([&] { return table->tableItemArray().size() == 16; })) << table->tableItemArray().size();
    const auto bankRows = [&] {
        return std::count_if(table->tableItemArray().begin(), table->tableItemArray().end(),
                             [](const ax::AxFundCompanyCellData& d) { return d.companyCode == QStringLiteral("XBYH"); });
    };
    EXPECT_EQ(table->tableItemArray().first().companyName, QStringLiteral("溪伴银行"));
    EXPECT_EQ(table->tableItemArray().first().fundCount, 3);
    EXPECT_TRUE(showsText(QStringLiteral("溪伴银行")));
    driver->record(QStringLiteral("dunm_fund_companies_bank_first"));
    // The web home's refresh asks the companies again.
    const qsizetype companyLists = peer.requestsFor(104, 650).size();
    companies->sendRequest();
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(104, 650).size() == companyLists + 1; }));
    ASSERT_TRUE(waitFor([&] { return table->tableItemArray().size() == 16; }));
    // The next page is appended below; the bank's row is not added again.
    ASSERT_TRUE(table->scrollToNextPage());
    ASSERT_TRUE(waitFor([&] { return table->tableItemArray().size() == 21; })) << table->tableItemArray().size();
    EXPECT_EQ(table->tableItemArray().first().companyCode, QStringLiteral("XBYH"));
    EXPECT_EQ(bankRows(), 1);
    // A reload from the first company puts it first once more.
    ASSERT_TRUE(table->scrollToPrePage());
    ASSERT_TRUE(waitFor([&] { return table->tableItemArray().size() == 16; }));
    EXPECT_EQ(table->tableItemArray().first().companyCode, QStringLiteral("XBYH"));
    EXPECT_EQ(bankRows(), 1);

    // The bank's row opens its funds from the file.
    const qsizetype fundLists = peer.requestsFor(104, 651).size();
    table->setContentOffset(axp::Point(0, 0));
    ASSERT_TRUE(tapText(QStringLiteral("溪伴银行")));
    ASSERT_TRUE(waitFor([&] { return qobject_cast<ax::AxOpenFundListPage*>(ax::AxViewController::sharedManager().presentedPage()) != nullptr; }));
    auto* funds = qobject_cast<ax::AxOpenFundListPage*>(ax::AxViewController::sharedManager().presentedPage());
    EXPECT_TRUE(funds->isForTolbek());
    EXPECT_EQ(funds->title(), QStringLiteral("溪伴银行"));
    ASSERT_TRUE(waitFor([&] { return funds->tableItemArray().size() == 3; }));
    EXPECT_EQ(funds->tableItemArray()[1].fundPrice, QStringLiteral("1.0523"));
    EXPECT_EQ(funds->tableItemArray()[1].fundState, QStringLiteral("暂停"));
    EXPECT_TRUE(showsText(QStringLiteral("睿积囊")));
    driver->record(QStringLiteral("dunm_bank_funds"));
    EXPECT_EQ(peer.requestsFor(104, 651).size(), fundLists) << "the bank's funds are its file's";

    // "下单" by product: a name outside the table does nothing; the bank's application
    // product opens its store page while the application is absent, the application
    // once it is installed.
    axp::Application& app = axp::Application::sharedApplication();
    app.clearOpenedURLs();
    funds->showMenu(2);
    EXPECT_TRUE(app.openedURLs().isEmpty());
    EXPECT_TRUE(driver->alerts().isEmpty());
    funds->showMenu(1);
    EXPECT_EQ(app.openedURLs(), QStringList{QStringLiteral("https://store.example/tolbek")});
    app.setCanOpenScheme(QStringLiteral("tolbekdirect"), true);
    funds->showMenu(1);
    app.setCanOpenScheme(QStringLiteral("tolbekdirect"), false);
    EXPECT_EQ(app.openedURLs().last(), QStringLiteral("tolbekdirect://weixin"));
    // The repo product leads to the repo product list, through the login.
    funds->showMenu(0);
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("交易登录")); }));
    ASSERT_TRUE(login("1001"));
    EXPECT_TRUE(waitFor([&] { return showsText(QStringLiteral("报价回购买入")); })) << driver->visibleTexts().join(QLatin1Char(0x7c)).toStdString();
}

TEST(RepoFiles, AFundListOrTextIsTakenOnlyWhenSound)
{
    using S = ax::AxBusinessSupportForDUNM;
    const auto list = S::parseFundList(QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><funds company_name=\"X\" company_code=\"C\">"
        "<fund fund_name=\"A\" fund_code=\"1\"/><other fund_name=\"B\" nav=\"1.5\"/></funds>"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->value(QStringLiteral("company_code")).toString(), QStringLiteral("C"));
    const QVariantList funds = list->value(QStringLiteral("subnodes")).toList();
    ASSERT_EQ(funds.size(), 2); // every child is a fund, whatever its name
    EXPECT_EQ(funds[0].toMap().value(QStringLiteral("nav")).toString(), QString());
    EXPECT_EQ(funds[1].toMap().value(QStringLiteral("nav")).toString(), QStringLiteral("1.5"));
    const char* refused[] = {
        // A document type (and so any entity it declares) is never read.
        "<?xml version=\"1.0\"?><!DOCTYPE f [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><f company_name=\"&x;\"/>",
        "<funds company_name=\"X\"><fund></funds>", // not well-formed
        "",
    };
    for (const char* xml : refused)
        EXPECT_FALSE(S::parseFundList(QByteArray(xml))) << xml;
    EXPECT_FALSE(S::soundText(QByteArray("\xff\xfe bad", 7)));
    EXPECT_FALSE(S::soundText(QByteArray(int(S::kMaxFileBytes) + 1, 'a')));
    EXPECT_EQ(S::soundText(QByteArrayLiteral("协议")).value_or(QString()), QStringLiteral("协议"));
}

} // namespace

bool axtest::openRepoBuyPageShown(MoneyRoadFixture& f)
{
    return openRepoMenu(f) && f.tapText(QStringLiteral("报价回购买入")) && f.waitFor([&f] { return repoBuyPage(f) != nullptr; });
}
