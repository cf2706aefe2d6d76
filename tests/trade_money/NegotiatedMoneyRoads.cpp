// The negotiated-trading money road: the market-maker page's sell order (a deal-to-order
// request of the OTC quote system), reached from the trade home's "做市委托" menu.
#include "MoneyRoad.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "peer/trade/OtcQuoteDesk.h"
#include "platform/ui/TextField.h"
#include "trade/negotiated/AxNegotiatedOrderPage.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;
using Page = ax::AxNegotiatedOrderPage;

Page* makerPage(MoneyRoadFixture& f) { return f.shown<Page>(); }

bool openMaker(MoneyRoadFixture& f)
{
    return axtest::openFromTradeHome<Page>(f, "做市委托", "做市委托", "做市委托") &&
           f.waitFor([] { return ax::AxTradeConfigration::sharedManager().loginstatus(); });
}

bool retypeField(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    field->setText(QString());
    const bool typed = f.driver->typeText(field, text);
    field->resignFirstResponder();
    return typed;
}

const axtest::MoneyRoadRegistration kMarketMakerSell{MoneyRoad{
    "otcQuote.dealToEntrust",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) { return openMaker(f); },
    [](MoneyRoadFixture& f) {
        Page* page = makerPage(f);
        if (!page)
            return false;
        if (!page->security() || page->security()->code() != QLatin1String("430001")) {
            page->codeField()->setText(QString());
            if (!f.driver->typeText(page->codeField(), QStringLiteral("430001")) ||
                !f.waitFor([&] { return page->security() && page->security()->code() == QLatin1String("430001"); }))
                return false;
        }
        return retypeField(f, page->priceField(Page::Sell), QStringLiteral("8.90")) &&
               retypeField(f, page->amountField(Page::Sell), QStringLiteral("100"));
    },
    [](MoneyRoadFixture& f) {
        Page* page = makerPage(f);
        return page && (!f.alerts().isEmpty() || f.driver->tap(page->confirmButton()));
    },
    [](MoneyRoadFixture& f) {
        Page* page = makerPage(f);
        return page && page->codeField()->text() == QLatin1String("430001") &&
               page->priceField(Page::Sell)->text() == QLatin1String("8.90");
    },
    // Another code typed under the open confirmation.
    [](MoneyRoadFixture& f) {
        Page* page = makerPage(f);
        if (!page)
            return false;
        page->codeField()->setText(QString());
        return f.driver->typeText(page->codeField(), QStringLiteral("830009"));
    },
    [](MoneyRoadFixture& f) {
        int n = 0;
        for (const auto& o : f.otcQuotes->orders())
            n += o.function == 13019 ? 1 : 0;
        return n;
    },
    true,
    QStringLiteral("交易委托请求已提交"),
}};

} // namespace
