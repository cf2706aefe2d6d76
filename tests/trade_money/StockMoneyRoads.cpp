// The stock counter's money-moving roads: the buy of the stock trade home.
#include "MoneyRoad.h"

#include "peer/trade/OrderBook.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/entrust/AxTradeSearchView.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

ax::AxStockEntrustPage* buyPage(MoneyRoadFixture& f) { return f.shown<ax::AxStockEntrustPage>(); }

// The code typed and its match taken, as a finger does; the price the quote gives, 100 shares.
bool fillBuy(MoneyRoadFixture& f, const QString& code)
{
    ax::AxStockEntrustPage* page = buyPage(f);
    if (!page)
        return false;
    if (!page->basicInfo() || page->basicInfo()->code() != code) {
        auto* rows = page->searchView()->tableView();
        page->codeField()->setText(QString());
        if (!f.driver->typeText(page->codeField(), code))
            return false;
        if (!f.waitFor([&] { return rows->numberOfRowsInSection(0) > 0 || page->basicInfo(); }))
            return false;
        // Every typed digit asks the search again: its answers redraw the rows.
        if (!page->basicInfo())
            f.tapFound([&]() -> axp::View* {
                return rows->numberOfRowsInSection(0) > 0 ? rows->cellForRowAtIndexPath(axp::IndexPath{0, 0}) : nullptr;
            });
        if (!f.waitFor([&] { return page->basicInfo() && !page->priceField()->text().isEmpty(); }))
            return false;
    }
    page->volumeField()->setText(QString());
    return f.driver->typeText(page->volumeField(), QStringLiteral("100")) && (page->resignAllFieldResponder(), true);
}

int ordersOf(MoneyRoadFixture& f, const char* code)
{
    int n = 0;
    for (const auto& o : f.trade->orderBook().orders())
        n += o.code == QLatin1String(code) ? 1 : 0;
    return n;
}

const axtest::MoneyRoadRegistration kStockBuy{MoneyRoad{
    "stock.order",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        return f.loginFromTradeTab("买入", "1001") && f.waitFor([&] { return buyPage(f) != nullptr; });
    },
    [](MoneyRoadFixture& f) { return fillBuy(f, QStringLiteral("600000")); },
    [](MoneyRoadFixture& f) {
        ax::AxStockEntrustPage* page = buyPage(f);
        return page && f.driver->tap(page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        ax::AxStockEntrustPage* page = buyPage(f);
        return page && page->codeField()->text() == QLatin1String("600000") && !page->priceField()->text().isEmpty() &&
               page->volumeField()->text() == QLatin1String("100");
    },
    // Another page hands the form another security while the confirmation is open.
    [](MoneyRoadFixture& f) {
        ax::AxStockEntrustPage* page = buyPage(f);
        if (!page)
            return false;
        page->setCode(QStringLiteral("000001"), QStringLiteral("2"));
        return f.waitFor([&] { return page->basicInfo() && page->basicInfo()->code() == QLatin1String("000001"); });
    },
    [](MoneyRoadFixture& f) { return ordersOf(f, "600000"); },
    true,
    QStringLiteral("委托请求已提交"),
}};

} // namespace
