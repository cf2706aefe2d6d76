// The ETF and connect money-moving roads: the connect order of the connect home's buy tab
// and the ETF purchase and redemption of the ETF order page.
#include "MoneyRoad.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "config/AxMessageCenter.h"
#include "platform/ui/TextField.h"
#include "trade/etf_hk_vote/AxEtfEntrustPage.h"
#include "trade/etf_hk_vote/AxEtfPurchase.h"
#include "widgets/pickers/AxPickerViewSheet.h"
#include "trade/etf_hk_vote/AxHuGangTongEntrustPage.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

bool openMade(MoneyRoadFixture& f, const char* component, const QVariantMap& params) { return f.openMade(component, params); }

template <class Page>
bool takeCode(MoneyRoadFixture& f, Page* page, const QString& code)
{
    if (page->basicInfo() && page->basicInfo()->code() == code)
        return true;
    page->codeField()->setText(QString());
    return f.driver->typeText(page->codeField(), code) &&
           f.waitFor([&] { return page->basicInfo() && page->basicInfo()->code() == code; });
}

ax::AxHuGangTongEntrustPage* connectPage(MoneyRoadFixture& f) { return f.shown<ax::AxHuGangTongEntrustPage>(); }

const axtest::MoneyRoadRegistration kConnectOrder{MoneyRoad{
    "connect.order",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        return f.loginFromTradeTab("买入", "1001") &&
               openMade(f, "huGangTongTradeHomePage", {{QStringLiteral("selectedIndex"), QStringLiteral("0")}}) &&
               f.waitFor([&] { return connectPage(f) != nullptr; });
    },
    [](MoneyRoadFixture& f) {
        ax::AxHuGangTongEntrustPage* page = connectPage(f);
        if (!page || !takeCode(f, page, QStringLiteral("00700")) ||
            !f.waitFor([&] { return !page->priceField()->text().isEmpty(); }))
            return false;
        page->volumeField()->setText(QString());
        return f.driver->typeText(page->volumeField(), QStringLiteral("100"));
    },
    // A second tap under an open confirmation: the button lies where the alert's buttons
    // are on this screen, so the page is pressed itself (the lifecycle must refuse it).
    [](MoneyRoadFixture& f) {
        ax::AxHuGangTongEntrustPage* page = connectPage(f);
        if (!page)
            return false;
        if (!f.alerts().isEmpty()) {
            page->confirmButtonPressed();
            return true;
        }
        return f.driver->tap(page->confirmButton());
    },
    [](MoneyRoadFixture& f) {
        ax::AxHuGangTongEntrustPage* page = connectPage(f);
        return page && page->codeField()->text().startsWith(QLatin1String("00700")) && !page->priceField()->text().isEmpty();
    },
    // Another order type while the confirmation is open.
    [](MoneyRoadFixture& f) {
        ax::AxHuGangTongEntrustPage* page = connectPage(f);
        if (!page)
            return false;
        page->chooseOrderType(page->entrustProp() == QLatin1String("HGZX") ? 1 : 0);
        return true;
    },
    [](MoneyRoadFixture& f) { return f.etfConnect->placedCount(7764); },
    true,
    QStringLiteral("委托请求已提交"),
}};

ax::AxEtfEntrustPage* etfPage(MoneyRoadFixture& f) { return f.shown<ax::AxEtfEntrustPage>(); }

MoneyRoad etfRoad(const char* key, const char* type, int function)
{
    return MoneyRoad{
        key,
        "1001",
        {QStringLiteral("trade_default_tab_page=0")},
        [type](MoneyRoadFixture& f) {
            return f.loginFromTradeTab("买入", "1001") &&
                   openMade(f, "etfEntrustPage", {{QStringLiteral("type"), QString::fromLatin1(type)}}) &&
                   f.waitFor([&] { return etfPage(f) != nullptr; });
        },
        [](MoneyRoadFixture& f) {
            ax::AxEtfEntrustPage* page = etfPage(f);
            if (!page || !takeCode(f, page, QStringLiteral("510050")))
                return false;
            page->volumeField()->setText(QString());
            return f.driver->typeText(page->volumeField(), QStringLiteral("10000"));
        },
        [](MoneyRoadFixture& f) {
            ax::AxEtfEntrustPage* page = etfPage(f);
            return page && f.driver->tap(page->confirmButton());
        },
        [](MoneyRoadFixture& f) {
            ax::AxEtfEntrustPage* page = etfPage(f);
            return page && page->codeField()->text().startsWith(QLatin1String("510050")) &&
                   page->volumeField()->text() == QLatin1String("10000");
        },
        // The customer resets the form while the confirmation is open.
        [](MoneyRoadFixture& f) {
            ax::AxEtfEntrustPage* page = etfPage(f);
            if (!page)
                return false;
            page->clearButtonPressed();
            return true;
        },
        [function](MoneyRoadFixture& f) { return f.etfConnect->placedCount(function); },
        true,
        QStringLiteral("请求已提交"),
    };
}

MoneyRoad withFunds(MoneyRoad road)
{
    road.funds = {103, 405};
    return road;
}

// What every request of the road holds, a counter's: a purchase the basket of a creation unit
// (100 of 600000 and of 600036) and its cash component, a redemption the ETF's shares.
MoneyRoad withHoldings(MoneyRoad road, bool etfShares)
{
    road.prepare = [etfShares](MoneyRoadFixture& f) {
        f.trade->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("10000000.00"), QStringLiteral("10000000.00"),
                            QStringLiteral("10000000.00"), QStringLiteral("0.00"));
        for (const char* code : {"600000", "600036", "510050"})
            if (etfShares == (QLatin1String(code) == QLatin1String("510050")))
                f.trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                                  QString::fromLatin1(code), 1000000, 1000000, 10.00});
    };
    return road;
}

const axtest::MoneyRoadRegistration kEtfPurchase{withFunds(withHoldings(etfRoad("etf.purchase", "purchase", 7709), false))};
const axtest::MoneyRoadRegistration kEtfRedeem{withHoldings(etfRoad("etf.redeem", "redeem", 7710), true)};
ax::AxEtfPurchase* purchasePage(MoneyRoadFixture& f) { return f.shown<ax::AxEtfPurchase>(); }

// The exchange purchase with shares (000001 handed over) or cash, of 510050.
MoneyRoad purchaseRoad(const char* key, bool cash, int function)
{
    return MoneyRoad{
        key,
        "1001",
        {QStringLiteral("trade_default_tab_page=0")},
        [cash](MoneyRoadFixture& f) {
            return f.loginFromTradeTab("买入", "1001") &&
                   openMade(f, "etfPurchase", {{QStringLiteral("etfPurchaseType"), cash ? QStringLiteral("1") : QStringLiteral("0")}}) &&
                   f.waitFor([&] { return purchasePage(f) != nullptr; });
        },
        [cash](MoneyRoadFixture& f) {
            ax::AxEtfPurchase* page = purchasePage(f);
            if (!page)
                return false;
            if (page->etfCodeField()->text() != QLatin1String("510050")) {
                page->etfCodeField()->setText(QString());
                if (!f.driver->typeText(page->etfCodeField(), QStringLiteral("510050")) ||
                    !f.waitFor([&] { return !page->purchaseAccountKey().isEmpty(); }))
                    return false;
            }
            // The share page asks which Shanghai account receives the units: the one offered.
            if (page->etfAccountSheet()) {
                page->etfAccountSheet()->doOK();
                if (!f.waitFor([&] { return page->etfAccountSheet() == nullptr; }))
                    return false;
            }
            if (!cash && !takeCode(f, page, QStringLiteral("000001")))
                return false;
            page->amountField()->setText(QString());
            return f.driver->typeText(page->amountField(), cash ? QStringLiteral("5000") : QStringLiteral("100"));
        },
        [](MoneyRoadFixture& f) {
            ax::AxEtfPurchase* page = purchasePage(f);
            if (!page)
                return false;
            if (!f.alerts().isEmpty()) {
                page->confirmButtonPressed();
                return true;
            }
            return f.driver->tap(page->confirmButton());
        },
        [](MoneyRoadFixture& f) {
            ax::AxEtfPurchase* page = purchasePage(f);
            return page && page->etfCodeField()->text() == QLatin1String("510050");
        },
        // The customer resets the form while the confirmation is open.
        [](MoneyRoadFixture& f) {
            ax::AxEtfPurchase* page = purchasePage(f);
            if (!page)
                return false;
            page->resetForm();
            return true;
        },
        [function](MoneyRoadFixture& f) { return f.etfConnect->placedCount(function); },
        true,
        QStringLiteral("请求已提交"),
    };
}

const axtest::MoneyRoadRegistration kEtfSharePurchase{purchaseRoad("etf.sharePurchase", false, 9837)};
const axtest::MoneyRoadRegistration kEtfCashPurchase{withFunds(purchaseRoad("etf.cashPurchase", true, 9835))};
const axtest::MoneyRoadRegistration kMoneyFundPurchase{
    "etf.moneyFundPurchase", "sent by the edition's ETF page (etfEntrustPageForPavt, group 1-21-13-4), which no shipped menu offers"};
const axtest::MoneyRoadRegistration kMoneyFundRedeem{
    "etf.moneyFundRedeem", "sent by the edition's ETF page (etfEntrustPageForPavt, group 1-21-13-4), which no shipped menu offers"};

} // namespace
