// The negotiated-trading money roads: the market-maker page's sell order (a deal-to-order
// request of the OTC quote system), reached from the trade home's "做市委托" menu; the
// share-transfer fixed-price sell (332) from "股转系统"; the auction bid ("LB5", 13003) from
// "电子报价交易".
#include "MoneyRoad.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "peer/trade/OtcQuoteDesk.h"
#include "platform/ui/TextField.h"
#include "trade/negotiated/AxBiddingBuyPage.h"
#include "trade/negotiated/AxNTMarketEntrustPage.h"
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
    QStringLiteral("委托请求已提交"),
}};

using Ntm = ax::AxNTMarketEntrustPage;
using Bid = ax::AxBiddingBuyPage;

int ordersOf(MoneyRoadFixture& f, int function)
{
    int n = 0;
    for (const auto& o : f.otcQuotes->orders())
        n += o.function == function ? 1 : 0;
    return n;
}

const axtest::MoneyRoadRegistration kShareTransferSell{MoneyRoad{
    "thirdMarket.order",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        return axtest::openFromTradeHome<Ntm>(f, "股转系统", "股转系统", "定价卖出") &&
               f.waitFor([] { return ax::AxTradeConfigration::sharedManager().loginstatus(); });
    },
    [](MoneyRoadFixture& f) {
        Ntm* page = f.shown<Ntm>();
        if (!page)
            return false;
        if (!page->security() || page->security()->code() != QLatin1String("430001")) {
            page->codeField()->setText(QString());
            // The security's quote fills an empty price when it comes, into the emptied
            // field too: it is in before the price is typed (the sellable amount may come first).
            if (!f.driver->typeText(page->codeField(), QStringLiteral("430001")) ||
                !f.waitFor([&] { return page->security() && page->availableVolume() > 0; }) || !f.answersIn())
                return false;
        }
        return retypeField(f, page->priceField(), QStringLiteral("8.80")) && retypeField(f, page->volumeField(), QStringLiteral("100"));
    },
    [](MoneyRoadFixture& f) {
        Ntm* page = f.shown<Ntm>();
        return page && (!f.alerts().isEmpty() || f.driver->tap(page->confirmButton()));
    },
    [](MoneyRoadFixture& f) {
        Ntm* page = f.shown<Ntm>();
        return page && page->codeField()->text().startsWith(QLatin1String("430001")) &&
               page->priceField()->text() == QLatin1String("8.80");
    },
    [](MoneyRoadFixture& f) {
        Ntm* page = f.shown<Ntm>();
        if (!page)
            return false;
        page->codeField()->setText(QString());
        return f.driver->typeText(page->codeField(), QStringLiteral("830009"));
    },
    [](MoneyRoadFixture& f) { return ordersOf(f, 332); },
    true,
    QStringLiteral("委托请求已提交"),
}};

const axtest::MoneyRoadRegistration kAuctionBid{MoneyRoad{
    "otcQuote.normalEntrust",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        return axtest::openFromTradeHome<Bid>(f, "电子报价交易", "电子报价交易", "竞价买单") &&
               f.waitFor([] { return ax::AxTradeConfigration::sharedManager().loginstatus(); });
    },
    [](MoneyRoadFixture& f) {
        Bid* page = f.shown<Bid>();
        if (!page)
            return false;
        // After a placed bid the form keeps only the code: the item is taken again.
        if (page->codeField()->text() != QLatin1String("880002") || page->stepLabel()->text() != QLatin1String("500.00")) {
            page->codeField()->setText(QString());
            if (!f.driver->typeText(page->codeField(), QStringLiteral("880002")))
                return false;
        }
        // Each bid above every one before: the counter takes it whatever went before.
        static int raised = 0;
        return f.waitFor([&] { return page->stepLabel()->text() == QLatin1String("500.00"); }) &&
               retypeField(f, page->amountField(), QString::number(10000 + 500 * ++raised) + QStringLiteral(".00"));
    },
    [](MoneyRoadFixture& f) {
        Bid* page = f.shown<Bid>();
        return page && (!f.alerts().isEmpty() || f.driver->tap(page->confirmButton()));
    },
    [](MoneyRoadFixture& f) {
        Bid* page = f.shown<Bid>();
        return page && page->codeField()->text() == QLatin1String("880002") && page->amountField()->text().endsWith(QLatin1String(".00"));
    },
    [](MoneyRoadFixture& f) {
        Bid* page = f.shown<Bid>();
        if (!page)
            return false;
        page->codeField()->setText(QString());
        return f.driver->typeText(page->codeField(), QStringLiteral("880001"));
    },
    [](MoneyRoadFixture& f) { return ordersOf(f, 13003); },
    true,
    QStringLiteral("委托请求已提交"),
}};

} // namespace
