// The pledge-financing money roads, each from the trade home's "迅捷贷" menu: the financing
// order (7797), the financed new-stock subscription (28761) and the agreement signing of the
// one stockholder account still unsigned (28391).
#include "MoneyRoad.h"
#include "support/AgreementReading.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "peer/trade/OrderBook.h"
#include "peer/trade/PledgeFinanceDesk.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"
#include "trade/pledge/financing/AxRzdxNewStockEntrustPage.h"
#include "trade/pledge/financing/AxRzdxRiskTestPage.h"
#include "trade/pledge/financing/AxRzdxSignContractPage.h"
#include "widgets/button/AxCheckBoxWidgets.h"

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;
using Order = ax::AxPledgeFinanceEntrustPage;
using Subscription = ax::AxRzdxNewStockEntrustPage;
using Signing = ax::AxRzdxSignContractPage;

// Enough of the pledged stock that every order of the walk finds shares to pledge.
void morePledgeableShares(MoneyRoadFixture& f)
{
    f.trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                      QStringLiteral("600036"), 20000, 20000, 36.20});
}

bool retypePledge(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    field->setText(QString());
    const bool typed = f.driver->typeText(field, text);
    field->resignFirstResponder();
    return typed;
}

bool chooseCode(MoneyRoadFixture& f, axp::TextField* field, const QString& code,
                const std::function<QString()>& chosen)
{
    if (chosen() == code)
        return true;
    field->setText(QString());
    return f.driver->typeText(field, code) && f.waitFor([&] { return chosen() == code; });
}

int pledgeOrdersBooked(MoneyRoadFixture& f)
{
    int n = 0;
    for (const axpeer::QueryRow& r : f.rowActions->listRows(103, 7787)) {
        const auto it = r.find(QStringLiteral("entrust_prop_name"));
        n += it != r.end() && it->second == QStringLiteral("初始交易") ? 1 : 0;
    }
    return n;
}

const axtest::MoneyRoadRegistration kPledgeFinanceOrder{MoneyRoad{
    "pledgeFinance.order",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) { return axtest::openFromTradeHome<Order>(f, "迅捷贷", "迅捷贷", "融资委托") != nullptr; },
    [](MoneyRoadFixture& f) {
        Order* page = f.shown<Order>();
        if (!page)
            return false;
        const bool stock = chooseCode(f, page->codeField(), QStringLiteral("600036"),
                                      [page] { return page->security() ? page->security()->code() : QString(); });
        // The borrowable amount of the trial answers before the amount is typed.
        return stock && f.waitFor([page] { return page->valueText(QStringLiteral("可借金额")) != QLatin1String("--"); }) &&
               retypePledge(f, page->amountField(), QStringLiteral("6000")) && f.waitFor([page] {
                   // The volume of the trial for 6000 ("--" until it answers).
                   const QString volume = page->valueText(QStringLiteral("质押数量"));
                   return !volume.isEmpty() && volume != QLatin1String("--");
               });
    },
    [](MoneyRoadFixture& f) {
        Order* page = f.shown<Order>();
        return page && (!f.alerts().isEmpty() || f.driver->tap(page->orderButton()));
    },
    [](MoneyRoadFixture& f) {
        Order* page = f.shown<Order>();
        return page && page->codeField()->text().startsWith(QLatin1String("600036")) &&
               page->amountField()->text() == QLatin1String("6000");
    },
    // Another code typed under the open confirmation.
    [](MoneyRoadFixture& f) {
        Order* page = f.shown<Order>();
        if (!page)
            return false;
        page->codeField()->setText(QString());
        return f.driver->typeText(page->codeField(), QStringLiteral("600000"));
    },
    [](MoneyRoadFixture& f) { return pledgeOrdersBooked(f); },
    true,
    QStringLiteral("已提交"),
    morePledgeableShares,
}};

int subscriptionsBooked(MoneyRoadFixture& f)
{
    int n = 0;
    for (const auto& o : f.trade->orderBook().orders())
        n += o.code == QLatin1String("732001") && o.fundAccount == QLatin1String("1001") ? 1 : 0;
    return n;
}

const axtest::MoneyRoadRegistration kPledgeFinanceNewStock{MoneyRoad{
    "pledgeFinance.newStock",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) { return axtest::openFromTradeHome<Subscription>(f, "迅捷贷", "迅捷贷", "新股申购") != nullptr; },
    [](MoneyRoadFixture& f) {
        Subscription* page = f.shown<Subscription>();
        if (!page)
            return false;
        if (!page->security() || page->security()->code() != QLatin1String("732001")) {
            // The issue of the day, tapped in the issue list (which its answer may rebuild
            // under the finger: the chosen security tells whether the tap took).
            auto chosen = [page] { return page->security() && page->security()->code() == QLatin1String("732001"); };
            // Another code first goes with the code field's clear button: the list comes back.
            if (page->security() || !page->codeField()->text().isEmpty())
                page->codeField()->pressClearButton();
            for (int i = 0; i < 4 && !chosen(); ++i) {
                f.waitFor([&] { return f.showsText(QStringLiteral("甲新股")); });
                f.driver->tap(QStringLiteral("732001"));
                f.waitFor(chosen, 20);
            }
            if (!chosen())
                return false;
        }
        const bool amounts = f.waitFor([page] { return page->availableVolume() > 0; });
        return amounts && retypePledge(f, page->volumeField(), QStringLiteral("1000"));
    },
    [](MoneyRoadFixture& f) {
        Subscription* page = f.shown<Subscription>();
        return page && (!f.alerts().isEmpty() || f.driver->tap(page->buyButton()));
    },
    [](MoneyRoadFixture& f) {
        Subscription* page = f.shown<Subscription>();
        return page && page->codeField()->text().startsWith(QLatin1String("732001")) &&
               page->volumeField()->text() == QLatin1String("1000");
    },
    // Another code typed under the open confirmation.
    [](MoneyRoadFixture& f) {
        Subscription* page = f.shown<Subscription>();
        if (!page)
            return false;
        page->codeField()->setText(QString());
        return f.driver->typeText(page->codeField(), QStringLiteral("002999"));
    },
    [](MoneyRoadFixture& f) { return subscriptionsBooked(f); },
    true,
    QStringLiteral("已提交"),
}};

const axtest::MoneyRoadRegistration kPledgeFinanceSigning{MoneyRoad{
    "pledgeFinance.agreementSign",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        Signing* page = axtest::openFromTradeHome<Signing>(f, "迅捷贷", "迅捷贷", "协议签署");
        if (!page)
            return false;
        // Both agreements read, the questionnaire answered and its level accepted.
        if (!axtest::readAgreements(*f.driver, [&](const std::function<bool()>& d) { return f.waitFor(d, 600); },
                                    page->readButtons()))
            return false;
        if (!f.driver->tap(page->testButton()) || !f.waitFor([&] { return f.showsText(QStringLiteral("30岁以下")); }))
            return false;
        for (const char* choice : {"30岁以下", "5年以上", "股票"})
            if (!f.tapText(QString::fromUtf8(choice)))
                return false;
        auto* test = f.shown<ax::AxRzdxRiskTestPage>();
        bool confirmTap = false;
        for (int i = 0; test && i < 8 && !(confirmTap = f.driver->tap(test->confirmButton())); ++i)
            f.driver->drag(axp::Point(160, 450), axp::Point(160, 150));
        if (!confirmTap || !f.waitFor([&] { return f.alertSays(QStringLiteral("测评结果")); }) || !f.press(QStringLiteral("确定")))
            return false;
        return f.waitFor([&] { return f.shown<Signing>() == page && page->testDone(); });
    },
    [](MoneyRoadFixture& f) {
        // The Shanghai account signed before; the Shenzhen one waits for its signature.
        f.pledgeFinance->setAgreementSigned(QStringLiteral("A0002"), true);
        f.pledgeFinance->setAgreementSigned(QStringLiteral("0100001"), false);
        Signing* page = f.shown<Signing>();
        if (!page)
            return false;
        if (!page->checkBox()->isChecked())
            f.driver->tap(page->checkBox());
        return f.waitFor([page] { return page->signButton()->isEnabled(); });
    },
    [](MoneyRoadFixture& f) {
        Signing* page = f.shown<Signing>();
        return page && (!f.alerts().isEmpty() || f.driver->tap(page->signButton()));
    },
    nullptr,
    nullptr,
    [](MoneyRoadFixture& f) { return f.pledgeFinance->signings(); },
    true,
    // What the lifecycle says of a placed signing once the page has gone.
    QStringLiteral("签署成功"),
}};

} // namespace
