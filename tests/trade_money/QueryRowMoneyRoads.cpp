// The query lists' row actions as money-moving roads: a cancel tapped on a row of a
// configurable list (the stock trade home's "撤单" tab, the option section's "撤单"), its
// confirmation drawn from that row, the cancel sent once confirmed; the list redrawn
// under the open confirmation closes it. The row actions of lists no shipped menu offers
// are exempted with the list that sends them.
#include "MoneyRoad.h"
#include "ListedFundRoads.h"
#include "RefinanceRoads.h"
#include "trade_negotiated/TradeHomeEntry.h"
#include "trade/home/AxTradeMenuPage.h"

#include "peer/trade/MarginAccount.h"
#include "peer/trade/OrderBook.h"
#include "platform/Clock.h"
#include "platform/ui/TableView.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/query/AxTradeSearchPage.h"

#include <map>

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;
using Record = QMap<QString, QString>;

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

// The configurable list of `funcId` on screen whose rows carry an action.
ax::AxTradeSearchPage* actionList(MoneyRoadFixture& f, int funcId)
{
    for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxTradeSearchPage*>(v) != nullptr; })) {
        auto* p = dynamic_cast<ax::AxTradeSearchPage*>(v);
        if (!v->isHidden() && v->window() && p->config().funcId == funcId && p->config().eventType == 1)
            return p;
    }
    return nullptr;
}

int indexOf(ax::AxTradeSearchPage* list, const QString& column, const QString& value)
{
    for (int i = 0; list && i < list->rowRecords().size(); ++i)
        if (list->rowRecords()[i].value(column) == value)
            return i;
    return -1;
}

// The row a road acts on next, per road.
QString& chosen(const char* key)
{
    static std::map<QString, QString> rows;
    return rows[QString::fromLatin1(key)];
}

// The first listed row the counter's book still holds as open.
bool chooseOpenRow(MoneyRoadFixture& f, const char* key, int funcId, const QString& column,
                   const std::function<bool(const QString&)>& open)
{
    ax::AxTradeSearchPage* list = actionList(f, funcId);
    if (!list)
        return false;
    for (const Record& r : list->rowRecords())
        if (open(r.value(column))) {
            chosen(key) = r.value(column);
            return true;
        }
    return false;
}

// The row showing `value` in `column`, tapped as a finger does (scrolled into view first).
bool tapRowOf(MoneyRoadFixture& f, int funcId, const QString& column, const QString& value)
{
    if (indexOf(actionList(f, funcId), column, value) < 0)
        return false;
    return f.tapFound([&]() -> axp::View* {
        ax::AxTradeSearchPage* list = actionList(f, funcId);
        const int index = indexOf(list, column, value);
        if (index < 0)
            return nullptr;
        axp::IndexPath path{0, index};
        const QList<int>& starts = list->sectionStarts();
        for (int s = int(starts.size()) - 1; s >= 0; --s)
            if (starts[s] <= index) {
                path = axp::IndexPath{s, index - starts[s]};
                break;
            }
        if (list->getIndexWithSection(path.section, path.row) != index)
            path = axp::IndexPath{0, index};
        list->table()->scrollToRowAtIndexPath(path, axp::TableViewScrollPosition::Middle, false);
        f.driver->settle();
        return list->table()->cellForRowAtIndexPath(path);
    });
}

// The list asked again under the open confirmation, as its refresh does, and drawn anew.
bool redrawList(MoneyRoadFixture& f, int system, int funcId)
{
    ax::AxTradeSearchPage* list = actionList(f, funcId);
    if (!list)
        return false;
    const int asked = int(f.peer.requestsFor(system, funcId).size());
    list->sendTradeQueryRequest();
    return f.waitFor([&] {
        return int(f.peer.requestsFor(system, funcId).size()) > asked &&
               !ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr);
    });
}

// --- stock cancel from the trade home's "撤单" tab -----------------------------------------

bool stockOrderRests(MoneyRoadFixture& f, const QString& no)
{
    for (const auto& o : f.trade->orderBook().orders())
        if (QString::number(o.entrustNo) == no)
            return o.status == QLatin1String("2") || o.status == QLatin1String("7");
    return false;
}

// Resting orders of account 1001 for the road to cancel, one per outcome that cancels.
void addRestingStockOrders(MoneyRoadFixture& f, int n)
{
    for (int i = 0; i < n; ++i) {
        axpeer::OrderBook::Order o;
        o.fundAccount = QStringLiteral("1001");
        o.exchangeType = QStringLiteral("1");
        o.stockAccount = QStringLiteral("A0002");
        o.seat = QStringLiteral("S02");
        o.code = QStringLiteral("600000");
        o.bs = QStringLiteral("1");
        o.prop = QStringLiteral("0");
        o.date = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        o.time = QStringLiteral("093000");
        o.price = 10.00 + i / 100.0;
        o.amount = 100;
        f.trade->orderBook().addRestingOrder(o);
    }
}

int cancelledStockOrders(MoneyRoadFixture& f)
{
    int n = 0;
    for (const auto& o : f.trade->orderBook().orders())
        n += o.status == QLatin1String("6") ? 1 : 0;
    return n;
}

bool openStockCancelTab(MoneyRoadFixture& f)
{
    return f.loginFromTradeTab("撤单", "1001") &&
           f.waitFor([&] { return actionList(f, 401) && !actionList(f, 401)->rowRecords().isEmpty(); });
}

const QString kEntrustNo = QStringLiteral("entrust_no");

const axtest::MoneyRoadRegistration kStockCancel{MoneyRoad{
    "stock.cancel",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        addRestingStockOrders(f, 12);
        return openStockCancelTab(f);
    },
    [](MoneyRoadFixture& f) {
        return chooseOpenRow(f, "stock.cancel", 401, kEntrustNo, [&](const QString& no) { return stockOrderRests(f, no); });
    },
    [](MoneyRoadFixture& f) { return tapRowOf(f, 401, kEntrustNo, chosen("stock.cancel")); },
    // A refused cancel leaves the order listed: it still rests.
    [](MoneyRoadFixture& f) { return indexOf(actionList(f, 401), kEntrustNo, chosen("stock.cancel")) >= 0; },
    [](MoneyRoadFixture& f) { return redrawList(f, 103, 401); },
    cancelledStockOrders,
    true,
    QStringLiteral("撤单请求已提交"),
}};

// --- credit cancel from the margin home's "撤单" tab ---------------------------------------

const QString kCredit = QStringLiteral("2001");

const axtest::MoneyRoadRegistration kCreditCancel{MoneyRoad{
    "credit.cancel",
    "2001",
    {},
    [](MoneyRoadFixture& f) {
        for (int i = 0; i < 12; ++i)
            f.trade->margin().addOpenOrder(kCredit, QStringLiteral("E0001"), QStringLiteral("600000"), QStringLiteral("100"),
                                           QStringLiteral("10.00"));
        return f.walk("money_credit_cancel_", {
                                                  {"home", nullptr, {"首页", "交易"}, nullptr},
                                                  {"trade", f.tap("交易"), {"融资融券"}, nullptr},
                                                  {"section", f.tap("融资融券"), {"持仓"}, nullptr},
                                                  {"login", f.tap("持仓"), {"登录"}, nullptr},
                                                  {"margin_home", [&f] { return f.login("2001"); }, {"撤单"}, nullptr},
                                                  {"cancel_tab", f.tap("撤单"), {}, [&f] {
                                                       ax::AxTradeSearchPage* l = actionList(f, 401);
                                                       return l && l->config().subSysNo == 112 && l->rowRecords().size() >= 12;
                                                   }},
                                              });
    },
    [](MoneyRoadFixture& f) {
        return chooseOpenRow(f, "credit.cancel", 401, kEntrustNo,
                             [&](const QString& no) { return f.trade->margin().orderOpen(kCredit, no); });
    },
    [](MoneyRoadFixture& f) { return tapRowOf(f, 401, kEntrustNo, chosen("credit.cancel")); },
    [](MoneyRoadFixture& f) { return indexOf(actionList(f, 401), kEntrustNo, chosen("credit.cancel")) >= 0; },
    [](MoneyRoadFixture& f) { return redrawList(f, 112, 401); },
    [](MoneyRoadFixture& f) { return f.trade->margin().cancelledOrders(kCredit); },
    true,
    QStringLiteral("撤单请求已提交"),
}};

// --- option cancel from the option section's "撤单" ----------------------------------------

bool optionOrderOpen(MoneyRoadFixture& f, const QString& no)
{
    for (const axpeer::QueryRow& o : f.counters->rows(18, 9120))
        if (o.count(kEntrustNo) && o.at(kEntrustNo) == no)
            return o.at(QStringLiteral("entrust_status")) != QLatin1String("6");
    return false;
}

void addOpenOptionOrders(MoneyRoadFixture& f, int n)
{
    for (int i = 1; i <= n; ++i)
        f.counters->rows(18, 9120) << axpeer::QueryRow{
            {kEntrustNo, QStringLiteral("%1").arg(100 + i)},
            {QStringLiteral("option_account"), QStringLiteral("OP0001")},
            {QStringLiteral("entrust_time"), QStringLiteral("093015")},
            {QStringLiteral("exchange_type"), QStringLiteral("1")},
            {QStringLiteral("option_code"), QStringLiteral("10000001")},
            {QStringLiteral("option_name"), QStringLiteral("50ETF购3月2500")},
            {QStringLiteral("entrust_bs"), QStringLiteral("1")},
            {QStringLiteral("entrust_oc"), QStringLiteral("O")},
            {QStringLiteral("entrust_price"), QStringLiteral("0.1200")},
            {QStringLiteral("entrust_amount"), QStringLiteral("1")},
            {QStringLiteral("entrust_status"), QStringLiteral("2")},
            {QStringLiteral("entrust_status_name"), QStringLiteral("已报")}};
}

int cancelledOptionOrders(MoneyRoadFixture& f)
{
    int n = 0;
    for (const axpeer::QueryRow& o : f.counters->rows(18, 9120))
        n += o.count(QStringLiteral("entrust_status")) && o.at(QStringLiteral("entrust_status")) == QLatin1String("6") ? 1 : 0;
    return n;
}

const axtest::MoneyRoadRegistration kOptionCancel{MoneyRoad{
    "option.cancel",
    "3001",
    {},
    [](MoneyRoadFixture& f) {
        addOpenOptionOrders(f, 12);
        return f.walk("money_option_cancel_", {
                                                  {"home", nullptr, {"首页", "交易"}, nullptr},
                                                  {"trade", f.tap("交易"), {"股票期权"}, nullptr},
                                                  {"section", f.tap("股票期权"), {"撤单"}, nullptr},
                                                  {"entry", f.tap("撤单"), {"登录"}, nullptr},
                                                  {"login", [&f] { return f.login("3001"); }, {},
                                                   [&f] {
                                                       ax::AxTradeSearchPage* l = actionList(f, 9120);
                                                       return l && l->rowRecords().size() > 12;
                                                   }},
                                              });
    },
    [](MoneyRoadFixture& f) {
        return chooseOpenRow(f, "option.cancel", 9120, kEntrustNo, [&](const QString& no) { return optionOrderOpen(f, no); });
    },
    [](MoneyRoadFixture& f) { return tapRowOf(f, 9120, kEntrustNo, chosen("option.cancel")); },
    [](MoneyRoadFixture& f) { return indexOf(actionList(f, 9120), kEntrustNo, chosen("option.cancel")) >= 0; },
    [](MoneyRoadFixture& f) { return redrawList(f, 18, 9120); },
    cancelledOptionOrders,
    true,
    QStringLiteral("撤单请求已提交"),
}};

// --- quoted repo: a contract bought back at once from "提前购回" ----------------------------

// The catalogue list of `target` on screen.
ax::AxStockSearchPage* catalogueList(MoneyRoadFixture& f, const char* target)
{
    auto* p = f.shown<ax::AxStockSearchPage>();
    return p && p->targetName() == QLatin1String(target) ? p : nullptr;
}

using RowValue = std::function<QString(const ax::AxTableCellContentDTO&)>;

// What `value` reads of each row the list of `target` shows.
QStringList listedBy(MoneyRoadFixture& f, const char* target, const RowValue& value)
{
    QStringList out;
    if (ax::AxStockSearchPage* p = catalogueList(f, target))
        for (const auto& section : p->tableView()->customCellArray())
            for (const auto& row : section)
                out << value(*row);
    return out;
}

RowValue columnOf(const char* column)
{
    return [column](const ax::AxTableCellContentDTO& row) { return row.params->value(QString::fromLatin1(column)).toString(); };
}

// The rows' values of `column` the list of `target` shows.
QStringList listed(MoneyRoadFixture& f, const char* target, const char* column) { return listedBy(f, target, columnOf(column)); }

// The lowest control showing `text` (the entry under a group's heading of the same name).
bool tapLowest(MoneyRoadFixture& f, const QString& text)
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

// Taps `text` on the trade home, dragging its list up until the entry is in view.
bool tapScrolledTo(MoneyRoadFixture& f, const QString& text)
{
    for (int i = 0; i < 8; ++i) {
        if (f.tapText(text))
            return true;
        f.driver->drag(axp::Point(160, 420), axp::Point(160, 220));
        f.waitFor([] { return false; }, 3);
    }
    return false;
}

// The button `title` of the catalogue row of which `read` gives `value`, scrolled into reach.
axp::View* rowButtonBy(MoneyRoadFixture& f, const char* target, const RowValue& read, const QString& value, const QString& title)
{
    ax::AxStockSearchPage* list = catalogueList(f, target);
    if (!list)
        return nullptr;
    const auto& sections = list->tableView()->customCellArray();
    for (int s = 0; s < sections.size(); ++s)
        for (int r = 0; r < sections[s].size(); ++r) {
            if (read(*sections[s][r]) != value)
                continue;
            list->tableView()->scrollToRowAtIndexPath(axp::IndexPath{s, r}, axp::TableViewScrollPosition::Middle, false);
            f.driver->settle();
            axp::TableViewCell* cell = list->tableView()->cellForRowAtIndexPath(axp::IndexPath{s, r});
            if (!cell)
                return nullptr;
            for (axp::View* v : f.driver->views([&](axp::View* v) {
                     return dynamic_cast<axp::Control*>(v) && axtest::UiDriver::textOf(v) == title && v->isDescendantOfView(cell);
                 }))
                return v;
            return nullptr;
        }
    return nullptr;
}

// The button `title` of the catalogue row whose `column` is `value`.
axp::View* rowButton(MoneyRoadFixture& f, const char* target, const char* column, const QString& value, const QString& title)
{
    return rowButtonBy(f, target, columnOf(column), value, title);
}

// The list may still be drawn anew after the last outcome: the row's button is tapped once
// it shows.
bool tapRowButton(MoneyRoadFixture& f, const char* target, const char* column, const QString& value, const QString& title)
{
    return f.tapFound([&] { return rowButton(f, target, column, value, title); });
}

// The repo menu of the trade home's "报价回购" group, logged in as 1001, then `entry` of
// the menu's tab `tab` ("交易" shows first).
bool openRepoEntry(MoneyRoadFixture& f, const char* tab, const char* entry, const char* target)
{
    return f.walk("money_repo_", {
                                     {"home", nullptr, {"首页", "交易"}, nullptr},
                                     {"trade", f.tap("交易"), {"报价回购"}, nullptr},
                                     {"group", [&f] { return tapScrolledTo(f, QStringLiteral("报价回购")); }, {}, [&f] {
                                          return f.driver->views([](axp::View* v) {
                                                     return axtest::UiDriver::textOf(v) == QStringLiteral("报价回购");
                                                 }).size() > 1;
                                      }},
                                     {"login", [&f] { return tapLowest(f, QStringLiteral("报价回购")); }, {"登录"}, nullptr},
                                     {"menu", [&f] { return f.login("1001"); }, {tab}, nullptr},
                                     {"tab", f.tap(tab), {entry}, nullptr},
                                     {"list", f.tap(entry), {}, [&f, target] { return catalogueList(f, target) != nullptr; }},
                                 });
}

// Contracts of the customer's repo book open to a buy-back at once, named as the list shows
// them (each its own product name, so that a row is found by what it shows).
void addRepoContracts(MoneyRoadFixture& f, int n)
{
    for (int i = 1; i <= n; ++i) {
        axpeer::RowActions::RepoContract c = f.rowActions->repoContracts.first();
        c.serialNo = QStringLiteral("K%1").arg(i);
        c.stockName = QStringLiteral("GC%1").arg(100 + i);
        c.reserved = false;
        c.boughtBack = false;
        c.advanceBuy = true;
        f.rowActions->repoContracts << c;
    }
}

const axpeer::RowActions::RepoContract* repoContractNamed(MoneyRoadFixture& f, const QString& name)
{
    for (const auto& c : f.rowActions->repoContracts)
        if (c.stockName == name)
            return &c;
    return nullptr;
}

// The list asked again under the open confirmation, as its refresh does, and drawn anew.
bool redrawCatalogueList(MoneyRoadFixture& f, const char* target, int funcId, int system = 103)
{
    ax::AxStockSearchPage* list = catalogueList(f, target);
    if (!list)
        return false;
    const int asked = int(f.peer.requestsFor(system, funcId).size());
    list->refreshTableDate();
    return f.waitFor([&] { return int(f.peer.requestsFor(system, funcId).size()) > asked; }) &&
           f.waitFor([] { return !ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr); });
}

const axtest::MoneyRoadRegistration kRepoBuyBack{MoneyRoad{
    "repo.buyBack",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        addRepoContracts(f, 10);
        return openRepoEntry(f, "交易", "提前购回", "bjhgAheadCommitPage") &&
               f.waitFor([&] { return listed(f, "bjhgAheadCommitPage", "serial_no").size() > 10; });
    },
    [](MoneyRoadFixture& f) {
        for (const QString& name : listed(f, "bjhgAheadCommitPage", "stock_name"))
            if (const auto* c = repoContractNamed(f, name); c && c->serialNo.startsWith(QLatin1Char('K')) && !c->boughtBack) {
                chosen("repo.buyBack") = name;
                return true;
            }
        return false;
    },
    [](MoneyRoadFixture& f) {
        return tapRowButton(f, "bjhgAheadCommitPage", "stock_name", chosen("repo.buyBack"), QStringLiteral("全部购回"));
    },
    [](MoneyRoadFixture& f) { return listed(f, "bjhgAheadCommitPage", "stock_name").contains(chosen("repo.buyBack")); },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, "bjhgAheadCommitPage", 7721); },
    [](MoneyRoadFixture& f) {
        int n = 0;
        for (const auto& c : f.rowActions->repoContracts)
            n += c.boughtBack ? 1 : 0;
        return n;
    },
    true,
    QStringLiteral("立即购回"),
}};

// --- quoted repo: an early buy-back reserved from "预约提前购回" ---------------------------

// The contract the road acts on next, of the road's own ('K') that `open` still holds.
bool chooseRepoContract(MoneyRoadFixture& f, const char* key, const char* target,
                        const std::function<bool(const axpeer::RowActions::RepoContract&)>& open)
{
    for (const QString& name : listed(f, target, "stock_name"))
        if (const auto* c = repoContractNamed(f, name); c && c->serialNo.startsWith(QLatin1Char('K')) && open(*c)) {
            chosen(key) = name;
            return true;
        }
    return false;
}

const axtest::MoneyRoadRegistration kRepoReservation{MoneyRoad{
    "repo.reservation",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        addRepoContracts(f, 10);
        return openRepoEntry(f, "交易", "预约提前购回", "bjhgLargeAheadPage") &&
               f.waitFor([&] { return listed(f, "bjhgLargeAheadPage", "serial_no").size() > 10; });
    },
    [](MoneyRoadFixture& f) {
        return chooseRepoContract(f, "repo.reservation", "bjhgLargeAheadPage",
                                  [](const axpeer::RowActions::RepoContract& c) { return !c.reserved && !c.boughtBack; });
    },
    // The row's "预约" asks "是否确定预约?" of its own, whose "预约" sends the reservation.
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        return tapRowButton(f, "bjhgLargeAheadPage", "stock_name", chosen("repo.reservation"), QStringLiteral("预约")) &&
               f.waitFor([&] { return f.alertSays(QStringLiteral("是否确定预约?")); }) && f.press(QStringLiteral("预约"));
    },
    [](MoneyRoadFixture& f) { return listed(f, "bjhgLargeAheadPage", "stock_name").contains(chosen("repo.reservation")); },
    nullptr,
    [](MoneyRoadFixture& f) {
        int n = 0;
        for (const auto& c : f.rowActions->repoContracts)
            n += c.serialNo.startsWith(QLatin1Char('K')) && c.reserved ? 1 : 0;
        return n;
    },
    false,
    QStringLiteral("预约购回请求已提交"),
}};

// --- quoted repo: a renewal stopped from "续约调整" ----------------------------------------

const axtest::MoneyRoadRegistration kRepoRenewal{axtest::readingItsListAgain(MoneyRoad{
    "repo.renewal",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        addRepoContracts(f, 10);
        return openRepoEntry(f, "交易", "续约调整", "bjhgRenewalAdjustPage") &&
               f.waitFor([&] { return listed(f, "bjhgRenewalAdjustPage", "serial_no").size() > 10; });
    },
    [](MoneyRoadFixture& f) {
        return chooseRepoContract(f, "repo.renewal", "bjhgRenewalAdjustPage", [](const axpeer::RowActions::RepoContract& c) {
            return c.canPostpone.contains(QLatin1Char('3')) && !c.boughtBack;
        });
    },
    // The row's "操作", then "终止" among the renewal's actions.
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        // The chooser opening is what tells the finger reached the row.
        tapRowButton(f, "bjhgRenewalAdjustPage", "stock_name", chosen("repo.renewal"), QStringLiteral("操作"));
        return f.waitFor([&] { return !f.alerts().isEmpty(); }) && f.press(QStringLiteral("终止"));
    },
    [](MoneyRoadFixture& f) { return listed(f, "bjhgRenewalAdjustPage", "stock_name").contains(chosen("repo.renewal")); },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, "bjhgRenewalAdjustPage", 7727); },
    // A stopped renewal offers the renewal again, no longer its stop.
    [](MoneyRoadFixture& f) {
        int n = 0;
        for (const auto& c : f.rowActions->repoContracts)
            n += c.serialNo.startsWith(QLatin1Char('K')) && c.canPostpone == QLatin1String("1") ? 1 : 0;
        return n;
    },
    true,
    QStringLiteral("取消展期成功"),
})};

// --- quoted repo: an order of today cancelled from "当日委托" ------------------------------

// Orders of today in the customer's repo book, each its own product name.
void addRepoOrders(MoneyRoadFixture& f, int n)
{
    const QString today = axp::Clock::current().wallNow().date().toString(QStringLiteral("yyyyMMdd"));
    for (int i = 1; i <= n; ++i)
        f.rowActions->repoOrders << axpeer::RowActions::RepoOrder{
            QStringLiteral("J%1").arg(i), QStringLiteral("204001"), QStringLiteral("GC%1").arg(200 + i), QStringLiteral("1"),
            QStringLiteral("A0001"), today, QStringLiteral("20000.00"), false};
}

const axpeer::RowActions::RepoOrder* repoOrderOf(MoneyRoadFixture& f, const QString& no)
{
    for (const auto& o : f.rowActions->repoOrders)
        if (o.entrustNo == no)
            return &o;
    return nullptr;
}

const axtest::MoneyRoadRegistration kRepoCancel{axtest::readingItsListAgain(MoneyRoad{
    "repo.cancel",
    "1001",
    {},
    [](MoneyRoadFixture& f) {
        addRepoOrders(f, 10);
        return openRepoEntry(f, "查询", "当日委托", "bjhgEntrustQueryPage") &&
               f.waitFor([&] { return listed(f, "bjhgEntrustQueryPage", "entrust_no").size() > 10; });
    },
    [](MoneyRoadFixture& f) {
        // The list's rows carry their order numbers; the row shows the product's name.
        for (const QString& no : listed(f, "bjhgEntrustQueryPage", "entrust_no"))
            if (const auto* o = repoOrderOf(f, no); o && no.startsWith(QLatin1Char('J')) && !o->cancelled) {
                chosen("repo.cancel") = no;
                return true;
            }
        return false;
    },
    // The row's "操作", then "撤单" among the actions it offers; under an open alert no
    // finger reaches the row.
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        return tapRowButton(f, "bjhgEntrustQueryPage", "entrust_no", chosen("repo.cancel"), QStringLiteral("操作")) &&
               f.waitFor([&] { return !f.alerts().isEmpty(); }) && f.press(QStringLiteral("撤单"));
    },
    [](MoneyRoadFixture& f) { return listed(f, "bjhgEntrustQueryPage", "entrust_no").contains(chosen("repo.cancel")); },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, "bjhgEntrustQueryPage", 7720); },
    [](MoneyRoadFixture& f) {
        int n = 0;
        for (const auto& o : f.rowActions->repoOrders)
            n += o.cancelled ? 1 : 0;
        return n;
    },
    true,
    QStringLiteral("撤单请求已提交"),
})};

// --- cash management: a registration cancelled from its row's action alert ---------------

// The trade home's "现金管理" entry, logged in as 1001, then the registrations of its
// "查询" tab, with a few more of the book's rows.
bool openCashRegistrations(MoneyRoadFixture& f)
{
    // The counter keeps one registration per client.
    if (!f.cash->registration(QStringLiteral("1001")))
        f.cash->registerFor(QStringLiteral("1001"));
    return f.walk("money_cash_", {
                                     {"home", nullptr, {"首页", "交易"}, nullptr},
                                     {"trade", f.tap("交易"), {"普通交易"}, nullptr},
                                     {"group", [&f] { return tapScrolledTo(f, QStringLiteral("现金管理")); }, {}, [&f] {
                                          return f.driver->views([](axp::View* v) {
                                                     return axtest::UiDriver::textOf(v) == QStringLiteral("现金管理");
                                                 }).size() > 1;
                                      }},
                                     {"login", [&f] { return tapLowest(f, QStringLiteral("现金管理")); }, {"登录"}, nullptr},
                                     {"menu", [&f] { return f.login("1001"); }, {"查询"}, nullptr},
                                     {"tab", f.tap("查询"), {"登记查询"}, nullptr},
                                     {"list", f.tap("登记查询"), {}, [&f] {
                                          return !listed(f, "cashQueryPage", "fund_code").isEmpty();
                                      }},
                                 });
}

bool cashRegistrationHeld(MoneyRoadFixture& f, const QString& code)
{
    const auto reg = f.cash->registration(QStringLiteral("1001"));
    return reg && reg->fundCode == code;
}

const axtest::MoneyRoadRegistration kCashProductCancel{axtest::readingItsListAgain(MoneyRoad{
    "row.cashProductCancel",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openCashRegistrations(f); },
    [](MoneyRoadFixture& f) {
        // A cancelled registration is made again for the next outcome.
        if (!f.cash->registration(QStringLiteral("1001"))) {
            f.cash->registerFor(QStringLiteral("1001"));
            redrawCatalogueList(f, "cashQueryPage", 7470);
            f.waitFor([&] { return !listed(f, "cashQueryPage", "fund_code").isEmpty(); });
        }
        for (const QString& code : listed(f, "cashQueryPage", "fund_code"))
            if (cashRegistrationHeld(f, code)) {
                chosen("row.cashProductCancel") = code;
                return true;
            }
        return false;
    },
    // The row's "操作", then "注销" of its action alert: the cancellation's confirmation
    // follows. Under an open alert no finger reaches the row.
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        return tapRowButton(f, "cashQueryPage", "fund_code", chosen("row.cashProductCancel"), QStringLiteral("操作")) &&
               f.waitFor([&] { return f.alertSays(QStringLiteral("业务操作")); }) && f.press(QStringLiteral("注销"));
    },
    [](MoneyRoadFixture& f) { return listed(f, "cashQueryPage", "fund_code").contains(chosen("row.cashProductCancel")); },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, "cashQueryPage", 7470); },
    [](MoneyRoadFixture& f) { return f.cash->done(7476); },
    true,
    QStringLiteral("注销成功!"),
})};

// --- the after-hours fund orders: a split or merge cancelled from its row ----------------

bool afterHoursHeld(MoneyRoadFixture& f, const QString& no)
{
    for (const axpeer::QueryRow& r : f.rowActions->listRows(103, 7630))
        if (const auto it = r.find(QStringLiteral("entrust_no")); it != r.end() && it->second == no)
            return true;
    return false;
}

const axtest::MoneyRoadRegistration kAfterHourFundCancel{MoneyRoad{
    "row.afterHourFundCancel",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    // The stock trade home's "更多", then its after-hours cancel list, with a few of the book's rows.
    [](MoneyRoadFixture& f) {
        for (int i = 0; i < 10; ++i)
            f.rowActions->restock(103, 7630);
        return f.loginFromTradeTab("持仓", "1001") && f.waitFor([&] { return f.showsText(QStringLiteral("更多")); }) &&
               f.tapText(QStringLiteral("更多")) && axtest::tapListEntry(f, QStringLiteral("盘后基金撤单")) &&
               f.waitFor([&] { return listed(f, "fundAfterHourWithdrawPage", "entrust_no").size() > 5; });
    },
    [](MoneyRoadFixture& f) {
        for (const QString& no : listed(f, "fundAfterHourWithdrawPage", "entrust_no"))
            if (afterHoursHeld(f, no)) {
                chosen("row.afterHourFundCancel") = no;
                return true;
            }
        return false;
    },
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        return tapRowButton(f, "fundAfterHourWithdrawPage", "entrust_no", chosen("row.afterHourFundCancel"), QStringLiteral("撤单"));
    },
    [](MoneyRoadFixture& f) {
        return listed(f, "fundAfterHourWithdrawPage", "entrust_no").contains(chosen("row.afterHourFundCancel"));
    },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, "fundAfterHourWithdrawPage", 7630); },
    [](MoneyRoadFixture& f) { return f.rowActions->done(103, 7607); },
    true,
    QStringLiteral("撤单请求已提交"),
}};

// --- the ETF menu's cancel lists: a subscription, redemption or exchange purchase cancelled
// from its row --------------------------------------------------------------------------

bool heldInList(MoneyRoadFixture& f, int list, const QString& no, int system = 103,
                const QString& column = QStringLiteral("entrust_no"))
{
    for (const axpeer::QueryRow& r : f.rowActions->listRows(system, list))
        if (const auto it = r.find(column); it != r.end() && it->second == no)
            return true;
    return false;
}

// The list `target` of the ETF menu (item `params`), logged in as 1001, with a few of the
// book's rows; the row's "撤单" sends `cancel`.
MoneyRoad etfListCancelRoad(const char* key, const char* target, int list, int cancel)
{
    return MoneyRoad{
        key,
        "1001",
        {QStringLiteral("trade_default_tab_page=0")},
        [=](MoneyRoadFixture& f) {
            for (int i = 0; i < 10; ++i)
                f.rowActions->restock(103, list);
            return f.loginFromTradeTab("买入", "1001") && f.openMade(target, {{QStringLiteral("market"), QStringLiteral("multi")}}) &&
                   f.waitFor([&] { return listed(f, target, "entrust_no").size() > 5; });
        },
        [=](MoneyRoadFixture& f) {
            for (const QString& no : listed(f, target, "entrust_no"))
                if (heldInList(f, list, no)) {
                    chosen(key) = no;
                    return true;
                }
            return false;
        },
        [=](MoneyRoadFixture& f) {
            if (!f.alerts().isEmpty())
                return true;
            return tapRowButton(f, target, "entrust_no", chosen(key), QStringLiteral("撤单"));
        },
        [=](MoneyRoadFixture& f) { return listed(f, target, "entrust_no").contains(chosen(key)); },
        [=](MoneyRoadFixture& f) { return redrawCatalogueList(f, target, list); },
        [=](MoneyRoadFixture& f) { return f.rowActions->done(103, cancel); },
        true,
        QStringLiteral("撤单请求已提交，委托编号："),
    };
}

const axtest::MoneyRoadRegistration kEtfInternalCancel{etfListCancelRoad("row.etfInternalCancel", "etfSubcribeRedeemQueryRevoke", 7723, 7711)};
const axtest::MoneyRoadRegistration kEtfShareCancel{
    etfListCancelRoad("row.etfSharePurchaseCancel", "tradeEtfSharePurchaseRevokePage", 9838, 28431)};
const axtest::MoneyRoadRegistration kEtfCashCancel{
    etfListCancelRoad("row.etfCashPurchaseCancel", "tradeEtfCashPurchaseRevokePage", 9836, 28430)};

// The connect home's "撤单" tab (7768 with its list's action): a connect order cancelled
// from its row (7765 "G").
const axtest::MoneyRoadRegistration kConnectCancel{MoneyRoad{
    "row.connectCancel",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        for (int i = 0; i < 10; ++i)
            f.rowActions->restock(103, 7768);
        return f.loginFromTradeTab("买入", "1001") &&
               f.openMade("huGangTongTradeHomePage", {{QStringLiteral("selectedIndex"), QStringLiteral("2")}}) &&
               f.waitFor([&] { return actionList(f, 7768) && actionList(f, 7768)->rowRecords().size() > 5; });
    },
    [](MoneyRoadFixture& f) {
        return chooseOpenRow(f, "row.connectCancel", 7768, kEntrustNo, [&](const QString& no) { return heldInList(f, 7768, no); });
    },
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        return f.waitFor([&] { return tapRowOf(f, 7768, kEntrustNo, chosen("row.connectCancel")); });
    },
    [](MoneyRoadFixture& f) { return indexOf(actionList(f, 7768), kEntrustNo, chosen("row.connectCancel")) >= 0; },
    [](MoneyRoadFixture& f) { return redrawList(f, 103, 7768); },
    [](MoneyRoadFixture& f) { return f.rowActions->done(103, 7765); },
    true,
    QStringLiteral("撤单请求已提交"),
}};

// --- 迅捷贷's "提前还款": a contract of the product (7786) repaid early from its row (7798) ---

const QString kJoinContract = QStringLiteral("join_contract_id");

const axtest::MoneyRoadRegistration kPledgeRepay{MoneyRoad{
    "row.pledgeRepay",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        for (int i = 0; i < 10; ++i)
            f.rowActions->restock(103, 7786);
        return axtest::openFromTradeHome<ax::AxStockSearchPage>(f, "迅捷贷", "迅捷贷", "提前还款") != nullptr &&
               f.waitFor([&] { return listed(f, "vyxoRepayForPledgePage", "join_contract_id").size() > 5; });
    },
    [](MoneyRoadFixture& f) {
        for (const QString& id : listed(f, "vyxoRepayForPledgePage", "join_contract_id"))
            if (heldInList(f, 7786, id, 103, kJoinContract)) {
                chosen("row.pledgeRepay") = id;
                return true;
            }
        return false;
    },
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        return tapRowButton(f, "vyxoRepayForPledgePage", "join_contract_id", chosen("row.pledgeRepay"), QStringLiteral("赎回"));
    },
    [](MoneyRoadFixture& f) { return listed(f, "vyxoRepayForPledgePage", "join_contract_id").contains(chosen("row.pledgeRepay")); },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, "vyxoRepayForPledgePage", 7786); },
    [](MoneyRoadFixture& f) { return f.rowActions->done(103, 7798); },
    true,
    QStringLiteral("购回交易(还钱)请求已提交"),
}};

// --- 笃行贷's "提前还款": its own contracts (funder "1") repaid early from their rows, in the
// words of a repayment, never of a cancel -----------------------------------------------------

const axtest::MoneyRoadRegistration kPledgeRepayB{MoneyRoad{
    "row.pledgeRepay",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        // Contracts of the product for every outcome the road walks.
        for (int i = 0; i < 10; ++i)
            f.pledgeFinance->addContract(QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("000001"),
                                         300000, 400);
        return axtest::openFromTradeHome<ax::AxStockSearchPage>(f, "笃行贷", "笃行贷", "提前还款") != nullptr &&
               f.waitFor([&] { return !listed(f, "duxaRepayForPledgePage", "join_contract_id").isEmpty(); });
    },
    [](MoneyRoadFixture& f) {
        for (const QString& id : listed(f, "duxaRepayForPledgePage", "join_contract_id"))
            if (heldInList(f, 7786, id, 103, kJoinContract)) {
                chosen("row.pledgeRepayB") = id;
                return true;
            }
        return false;
    },
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        return tapRowButton(f, "duxaRepayForPledgePage", "join_contract_id", chosen("row.pledgeRepayB"), QStringLiteral("赎回"));
    },
    [](MoneyRoadFixture& f) { return listed(f, "duxaRepayForPledgePage", "join_contract_id").contains(chosen("row.pledgeRepayB")); },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, "duxaRepayForPledgePage", 7786); },
    [](MoneyRoadFixture& f) { return f.rowActions->done(103, 7798); },
    true,
    QStringLiteral("还款解质请求已提交"),
}};

// --- the refinancing promise withdrawal: an application of the credit counter withdrawn
// from its row on "约定撤单" (9018) of the menu "转融通约定" (9017) ------------------------

const QString kRefpreapplyId = QStringLiteral("refpreapply_id");

const axtest::MoneyRoadRegistration kRefinancePromiseWithdraw{MoneyRoad{
    "row.refinancePromiseWithdraw",
    "2001",
    {},
    [](MoneyRoadFixture& f) {
        for (int i = 0; i < 10; ++i)
            f.rowActions->restock(112, 9018);
        return axtest::openRefinance<ax::AxStockSearchPage>(f, "融资融券", "2001", "约定撤单") &&
               f.waitFor([&] { return listed(f, "REFPromiseWithdrawPage", "refpreapply_id").size() > 5; });
    },
    [](MoneyRoadFixture& f) {
        for (const QString& id : listed(f, "REFPromiseWithdrawPage", "refpreapply_id"))
            if (heldInList(f, 9018, id, 112, kRefpreapplyId)) {
                chosen("row.refinancePromiseWithdraw") = id;
                return true;
            }
        return false;
    },
    [](MoneyRoadFixture& f) {
        if (!f.alerts().isEmpty())
            return true;
        return tapRowButton(f, "REFPromiseWithdrawPage", "refpreapply_id", chosen("row.refinancePromiseWithdraw"),
                            QStringLiteral("撤单"));
    },
    // A refused withdrawal leaves the application listed.
    [](MoneyRoadFixture& f) {
        return listed(f, "REFPromiseWithdrawPage", "refpreapply_id").contains(chosen("row.refinancePromiseWithdraw"));
    },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, "REFPromiseWithdrawPage", 9018, 112); },
    [](MoneyRoadFixture& f) { return f.rowActions->done(112, 9017); },
    true,
    QStringLiteral("撤单请求已提交，申请编号："),
}};

// --- share-transfer cancel from the "股转系统" menu's "撤单" ------------------------------

// The share-transfer orders of 1001 still reported (open to a cancel).
bool shareOrderOpen(MoneyRoadFixture& f, const QString& no)
{
    for (const auto& o : f.otcQuotes->shareOrders())
        if (QString::number(o.entrustNo) == no)
            return o.status == QLatin1String("2");
    return false;
}

const char* const kShareCancelList = "thirdMarketEntrustQueryPage";

// The rows of the cancel list by their entrust numbers.
QString entrustNoOf(const ax::AxTableCellContentDTO& row) { return row.entrustNo.value_or(QString()); }
QStringList shareListed(MoneyRoadFixture& f) { return listedBy(f, kShareCancelList, entrustNoOf); }

int cancelledShareOrders(MoneyRoadFixture& f)
{
    int n = 0;
    for (const auto& o : f.otcQuotes->shareOrders())
        n += o.status == QLatin1String("6") ? 1 : 0;
    return n;
}

const axtest::MoneyRoadRegistration kShareTransferCancel{MoneyRoad{
    "row.thirdMarketCancel",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        for (int i = 0; i < 12; ++i)
            f.otcQuotes->addRestingShareOrder(QStringLiteral("1001"), QStringLiteral("C0001"), QStringLiteral("430001"),
                                              8.80 + i / 100.0, 100);
        if (!axtest::openFromTradeHome<ax::AxTradeMenuPage>(f, "股转系统", "股转系统"))
            return false;
        // The menu's last row, below the fold.
        const QString cancel = QStringLiteral("撤单");
        for (int i = 0; i < 6 && !axtest::reachableControl(*f.driver, cancel, false); ++i)
            f.driver->drag(axp::Point(160, 420), axp::Point(160, 320));
        axp::View* row = axtest::reachableControl(*f.driver, cancel, false);
        return row && f.driver->tap(row) &&
               f.waitFor([&] { return shareListed(f).size() >= 12; });
    },
    [](MoneyRoadFixture& f) {
        for (const QString& no : shareListed(f))
            if (shareOrderOpen(f, no)) {
                chosen("row.thirdMarketCancel") = no;
                return true;
            }
        return false;
    },
    [](MoneyRoadFixture& f) {
        return f.tapFound([&] {
            return rowButtonBy(f, kShareCancelList, entrustNoOf, chosen("row.thirdMarketCancel"), QStringLiteral("撤单"));
        });
    },
    [](MoneyRoadFixture& f) {
        return shareListed(f).contains(chosen("row.thirdMarketCancel"));
    },
    [](MoneyRoadFixture& f) { return redrawCatalogueList(f, kShareCancelList, 333); },
    cancelledShareOrders,
    true,
    QStringLiteral("撤单请求已提交"),
}};

// --- rows no shipped menu reaches ----------------------------------------------------------
// The lists that send these are pages of the component registry that the shipped trade
// menus (trade_function_config.xml) offer no item for; a downloaded menu or an edition's
// requirement reaches them. Their requests, confirmations and outcomes go through the same
// row-action engine as the cancels walked above (tests/trade_query/RowActionsTest.cpp
// sends each record).
const axtest::MoneyRoadRegistration kOptionCancelListed{
    "option.cancelListed", "sent from the 28730 list (item 1-21-24-1-5), which no shipped menu offers"};
const axtest::MoneyRoadRegistration kRowExemptions[] = {
    {"row.goldTransferCancel", "sent from the gold transfer list (28603), which no shipped menu offers"},
    {"row.productCancel", "sent from the product subscription list (OTCStockSRWithdrawPage, 10452), which no shipped menu offers"},
    {"row.productChannelCancel", "sent from the product channel's subscription list (834019, setting trade_otc_aisle=opwa), which no shipped menu offers"},
    {"row.reservedProductCancel", "sent from the product reservation list (10076), which no shipped menu offers"},
    {"row.productTransferCancel", "sent from the product order list (OTCStockWithdrawPage, 10453), which no shipped menu offers"},
    {"row.productChannelTransferCancel", "sent from the product channel's order list (834020, setting trade_otc_aisle=opwa), which no shipped menu offers"},
    {"row.trustReservedCancel", "sent from the trust reservation list (OTCProtocolWithDrawPage, 8152), which no shipped menu offers"},
    {"row.bankProductCancel", "sent from the bank product list (OTCBankSRWithdrawPage, 10352), which no shipped menu offers"},
    {"row.bankProductRedeem", "sent from the bank product holdings (10351), which no shipped menu offers"},
    {"row.serviceUnsubscribe", "sent from the service product list (OTCServiceProductUnsubscribe), which no shipped menu offers"},
    {"row.serviceCancel", "sent from the service product list (OTCServiceProductWithdraw), which no shipped menu offers"},
    {"row.lendingWithdraw", "sent from the refinancing lending list (REFLoanEntrustForWithdrawQueryPage, 9055) of the menu \"转融通出借\"; the row actions' table walks its request and wording"},
    {"row.pledgeCancel", "sent from the pledge cancel lists (duxaWithdrawPage, vyxoWithdrawPage, 7787), which no shipped menu offers"},
    {"row.moneyFundCancel", "sent from the money fund cancel list (etfSubcribeRedeemQueryRevokeForPavt, 28529), which no shipped menu offers"},
    {"row.otcMarketCancel", "sent from the OTC market order list (13005), which no shipped menu offers"},
    {"row.blockTradeCancel", "sent from the block trade cancel list (item 1-21-53-7, 7724), which no shipped menu offers"},
};

} // namespace

// A cancel the counter refuses because the order has filled meanwhile: the counter's words,
// and the "撤单" tab asks its list again at once, so the filled order leaves it rather than
// staying "已报".
TEST_F(MoneyRoadFixture, ACancelRefusedAsFilledTakesTheOrderOffTheCancelTab)
{
    addRestingStockOrders(*this, 2);
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(openStockCancelTab(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const int no = trade->orderBook().orders().back().entrustNo;
    ASSERT_GE(indexOf(actionList(*this, 401), kEntrustNo, QString::number(no)), 0);
    // The order fills while the tab still shows it open.
    ASSERT_TRUE(trade->orderBook().fill(no));
    const int asked = int(peer.requestsFor(103, 401).size());
    ASSERT_TRUE(tapRowOf(*this, 401, kEntrustNo, QString::number(no)));
    ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("该委托已成交或已撤销，不能撤单")); }));
    EXPECT_TRUE(waitFor([&] {
        return int(peer.requestsFor(103, 401).size()) > asked &&
               indexOf(actionList(*this, 401), kEntrustNo, QString::number(no)) < 0;
    })) << "the filled order stayed on the cancel tab";
    driver->record(QStringLiteral("money_stock_cancel_filled_refused"));
    EXPECT_EQ(peer.requestsFor(103, 304).size(), 1);
}

// The quoted repo's row actions share one observer: another contract's buy-back chosen
// while the first is out is answered in words and sends nothing (never dropped silently),
// and the first's outcome still comes.
TEST_F(MoneyRoadFixture, ASecondRepoActionWhileOneIsOutIsAnsweredAndSendsNothing)
{
    addRepoContracts(*this, 3);
    launch();
    ASSERT_TRUE(openRepoEntry(*this, "交易", "提前购回", "bjhgAheadCommitPage") &&
                waitFor([&] { return listed(*this, "bjhgAheadCommitPage", "serial_no").size() > 3; }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    axpeer::FunctionFaultSpec silent;
    peer.setFunctionFault(103, 7704, silent);
    ASSERT_TRUE(tapRowButton(*this, "bjhgAheadCommitPage", "stock_name", QStringLiteral("GC101"), QStringLiteral("全部购回")));
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 7704).size() == 1; }));
    ASSERT_TRUE(tapRowButton(*this, "bjhgAheadCommitPage", "stock_name", QStringLiteral("GC102"), QStringLiteral("全部购回")));
    ASSERT_TRUE(waitFor([&] { return alertSays(ax::AxMoneyLifecycle::kInFlightText); }, 10))
        << "the second action went without a word: " << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
    driver->record(QStringLiteral("repo_row_second_action"));
    dismissAlerts();
    const QString unknown = ax::AxMoneyFunctions::unknownText(*ax::AxMoneyFunctions::find(103, 7704));
    // Its unknown words, or what the list showed in their place.
    ASSERT_TRUE(waitFor([&] { return alertSays(unknown) || alertSays(QStringLiteral("该购回")) || alertSays(ax::AxMoneyLifecycle::kGoneText); }));
    EXPECT_EQ(peer.requestsFor(103, 7704).size(), 1);
}
