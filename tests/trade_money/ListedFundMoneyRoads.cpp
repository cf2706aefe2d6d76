// The money-moving roads of the listed funds: the Shanghai listed-fund order (28901) from
// its menu, the listed-fund purchase (a stock order 302 with "L") and the structured-fund
// split (7604) and merge (7603) and the warrant exercise (302 with "P") from the stock
// trade home's "更多", against the peer's order book and listed-fund desk.
#include "ListedFundRoads.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;
using Page = ax::AxListedFundOrderPage;

int ordersWithProp(MoneyRoadFixture& f, const char* prop)
{
    int n = 0;
    for (const auto& o : f.trade->orderBook().orders())
        n += o.prop == QLatin1String(prop) ? 1 : 0;
    return n;
}

// A road over one listed-fund page: reached by `open`, the fund `code` looked up (its
// name `name` shown), `amount` typed, "委托" tapped.
MoneyRoad lofRoad(const char* key, bool fromMore, std::function<bool(MoneyRoadFixture&)> open, const char* component, const char* code,
                  const char* name, const char* amount, std::function<int(MoneyRoadFixture&)> booked)
{
    return MoneyRoad{
        key,
        "1001",
        fromMore ? QStringList{QStringLiteral("trade_default_tab_page=0")} : QStringList{},
        std::move(open),
        [=](MoneyRoadFixture& f) { return axtest::fillListedFund(f, component, code, name, amount); },
        [=](MoneyRoadFixture& f) {
            Page* p = axtest::listedFundPage(f, component);
            return p && (!f.alerts().isEmpty() || f.driver->tap(p->entrustBtn()));
        },
        [=](MoneyRoadFixture& f) {
            Page* p = axtest::listedFundPage(f, component);
            return p && p->stockCodeField()->text() == QLatin1String(code) && p->amountField()->text() == QLatin1String(amount);
        },
        // The form reset under the open confirmation.
        [=](MoneyRoadFixture& f) {
            Page* p = axtest::listedFundPage(f, component);
            if (!p)
                return false;
            p->resetInputField();
            return p->stockCodeField()->text().isEmpty();
        },
        std::move(booked),
        true,
        QStringLiteral("已提交"),
    };
}

const axtest::MoneyRoadRegistration kSzlofOrder{lofRoad(
    "lfund.szlofOrder", false, [](MoneyRoadFixture& f) { return axtest::openListedFundFromMenu(f, "SZLOFPurchasePage", "基金申购"); },
    "SZLOFPurchasePage", "501001", "戊上证LOF", "100", [](MoneyRoadFixture& f) { return ordersWithProp(f, "LFC"); })};

const axtest::MoneyRoadRegistration kLofPurchase{lofRoad(
    "stock.order", true, [](MoneyRoadFixture& f) { return axtest::openListedFundFromMore(f, "fundLOFPurchasePage", "LOF基金申购"); },
    "fundLOFPurchasePage", "161005", "丁深证LOF", "1000", [](MoneyRoadFixture& f) { return ordersWithProp(f, "L"); })};

// The warrant exercise is a stock order of business "P" from the same list.
const axtest::MoneyRoadRegistration kWarrantExercise{lofRoad(
    "stock.order", true, [](MoneyRoadFixture& f) { return axtest::openListedFundFromMore(f, "fundWarrantsPage", "权证行权"); },
    "fundWarrantsPage", "580001", "", "500", [](MoneyRoadFixture& f) { return ordersWithProp(f, "P"); })};

const axtest::MoneyRoadRegistration kDiskSplit{lofRoad(
    "lfund.split", true, [](MoneyRoadFixture& f) { return axtest::openListedFundFromMore(f, "fundpartition", "基金拆分"); },
    "fundpartition", "161022", "丙分级母基金", "100",
    [](MoneyRoadFixture& f) { return f.listedFunds->afterHoursOrders(7604); })};

const axtest::MoneyRoadRegistration kDiskMerge{lofRoad(
    "lfund.merge", true, [](MoneyRoadFixture& f) { return axtest::openListedFundFromMore(f, "fundmerge", "基金合并"); },
    "fundmerge", "161022", "丙分级母基金", "100",
    [](MoneyRoadFixture& f) { return f.listedFunds->afterHoursOrders(7603); })};

} // namespace
