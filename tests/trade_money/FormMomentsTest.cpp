// Every order form of the money-moving table against a late first answer: the input is
// changed (another security, fund, product) while the answer of the first input is held
// by the peer, the held answer then comes, and what the form shows, what it confirms and
// what it sends all belong to the input now on the form.
#include "ListedFundRoads.h"
#include "MoneyRoad.h"

#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/etf_hk_vote/AxEtfPurchase.h"
#include "trade/listedfund_cash/cash_pages/AxCashRegisterPage.h"
#include "trade/entrust/AxTradeSearchView.h"

#include <QRegularExpression>

namespace {

using axtest::MoneyRoadFixture;

struct FormMoment {
    const char* name;    // the case
    const char* fnKey;   // the row of the money-moving table the form sends
    QStringList settings; // the launch's settings besides the run command's
    // Before the launch: the code search's and the counters' rows (null: the fixture's).
    std::function<void(axpeer::SelfStockServer&, axpeer::Counters&)> prepare;
    std::function<bool(MoneyRoadFixture&)> open;    // from the home page to the form
    int heldSystem, heldFunction;                   // the first query of the first input
    // The page asks it for the input it opens with: held from before the page opens.
    bool heldAtOpen = false;
    // Puts the first input on the form (its query held by the peer).
    std::function<bool(MoneyRoadFixture&)> first;
    // Changes it to the second input and waits for the second input's own answer.
    std::function<bool(MoneyRoadFixture&)> second;
    // The figures the form shows, one text.
    std::function<QString(MoneyRoadFixture&)> figures;
    // Fills the rest and taps what opens the confirmation.
    std::function<bool(MoneyRoadFixture&)> submit;
    // Columns of the first input (column -> value) the request may not carry.
    QMap<QString, QString> oldColumns;
    // Texts of the first input neither the figures nor the confirmation may show.
    QStringList oldTexts;
    // ... and those known once the first input is on the form (null: none).
    std::function<QStringList(MoneyRoadFixture&)> oldTextsOnForm;
    // The page may refuse the second input for want of a figure: then nothing is sent.
    bool mayRefuse = false;
    QString confirmTitle = QStringLiteral("确定");
};

// The road of the money-moving table's row `key` (its open and submit steps).
const axtest::MoneyRoad& momentRoad(const char* key)
{
    for (const axtest::MoneyRoad& r : axtest::moneyRoads())
        if (std::string_view(r.key) == key)
            return r;
    qFatal("no money road for %s", key);
}

// ---- the stock buy of the trade home ------------------------------------------------------

ax::AxStockEntrustPage* momentBuyPage(MoneyRoadFixture& f) { return f.shown<ax::AxStockEntrustPage>(); }

// The code typed and its match taken, as a finger does; true once the page shows it.
bool momentPickStock(MoneyRoadFixture& f, const QString& code)
{
    ax::AxStockEntrustPage* page = momentBuyPage(f);
    if (!page)
        return false;
    auto* rows = page->searchView()->tableView();
    page->codeField()->setText(QString());
    if (!f.driver->typeText(page->codeField(), code))
        return false;
    const auto shown = [&] { return page->basicInfo() && page->basicInfo()->code() == code; };
    if (!f.waitFor([&] { return rows->numberOfRowsInSection(0) > 0 || shown(); }))
        return false;
    if (!shown())
        f.tapFound([&]() -> axp::View* {
            return rows->numberOfRowsInSection(0) > 0 ? rows->cellForRowAtIndexPath(axp::IndexPath{0, 0}) : nullptr;
        });
    return f.waitFor(shown);
}

FormMoment momentStockBuy()
{
    FormMoment m;
    m.name = "stock buy";
    m.fnKey = "stock.order";
    m.settings = {QStringLiteral("trade_default_tab_page=0")};
    m.open = [](MoneyRoadFixture& f) {
        return f.loginFromTradeTab("买入", "1001") && f.waitFor([&] { return momentBuyPage(f) != nullptr; });
    };
    m.heldSystem = 103;
    m.heldFunction = 301; // the buyable amount
    m.first = [](MoneyRoadFixture& f) { return momentPickStock(f, QStringLiteral("600000")); };
    m.second = [](MoneyRoadFixture& f) {
        if (!momentPickStock(f, QStringLiteral("000001")))
            return false;
        ax::AxStockEntrustPage* page = momentBuyPage(f);
        return f.waitFor([&] { return !page->priceField()->text().isEmpty() && page->availableVolume() > 0; });
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxStockEntrustPage* page = momentBuyPage(f);
        return page ? QStringLiteral("%1 %2 %3").arg(page->codeField()->text(), page->priceField()->text()).arg(page->availableVolume()) : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        ax::AxStockEntrustPage* page = momentBuyPage(f);
        if (!page)
            return false;
        page->volumeField()->setText(QString());
        if (!f.driver->typeText(page->volumeField(), QStringLiteral("100")))
            return false;
        page->resignAllFieldResponder();
        return f.driver->tap(page->confirmButton());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("600000")}, {QStringLiteral("exchange_type"), QStringLiteral("1")}};
    m.oldTexts = {QStringLiteral("600000")};
    return m;
}

// ---- the listed-fund purchase of the trade home's "更多" ----------------------------------

constexpr const char* kMomentLof = "fundLOFPurchasePage";

FormMoment momentLofPurchase()
{
    FormMoment m;
    m.name = "LOF purchase";
    m.fnKey = "stock.order";
    m.settings = {QStringLiteral("trade_default_tab_page=0")};
    // The first fund's name comes only with its fund information.
    m.prepare = [](axpeer::SelfStockServer& search, axpeer::Counters& counters) {
        search.addSecurity({QStringLiteral("161901"), 0x1204, QString(), QStringLiteral("161901")});
        counters.rows(103, 7413) << axtest::unnamedLofInformation();
    };
    m.open = [](MoneyRoadFixture& f) { return axtest::openListedFundFromMore(f, kMomentLof, "LOF基金申购"); };
    m.heldSystem = 103;
    m.heldFunction = 7413; // the fund information
    m.first = [](MoneyRoadFixture& f) {
        ax::AxListedFundOrderPage* p = axtest::listedFundPage(f, kMomentLof);
        return p && f.driver->typeText(p->stockCodeField(), QStringLiteral("161901")) &&
               f.waitFor([&] { return !f.peer.requestsFor(103, 7413).isEmpty(); });
    };
    m.second = [](MoneyRoadFixture& f) {
        ax::AxListedFundOrderPage* p = axtest::listedFundPage(f, kMomentLof);
        return p && f.driver->retypeText(p->stockCodeField(), QStringLiteral("161005")) &&
               f.waitFor([&] { return p->stockNameField()->text() == QStringLiteral("丁深证LOF") && p->limitLabel()->text() != QLatin1String("--"); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxListedFundOrderPage* p = axtest::listedFundPage(f, kMomentLof);
        return p ? QStringLiteral("%1 %2 %3").arg(p->stockCodeField()->text(), p->stockNameField()->text(), p->limitLabel()->text())
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        ax::AxListedFundOrderPage* p = axtest::listedFundPage(f, kMomentLof);
        return axtest::fillListedFund(f, kMomentLof, "161005", "丁深证LOF", "1000") && f.driver->tap(p->entrustBtn());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("161901")}};
    m.oldTexts = {QStringLiteral("161901"), QStringLiteral("甲无名LOF")};
    return m;
}

// ---- the ETF cash subscription ---------------------------------------------------------

FormMoment momentEtfCashPurchase()
{
    FormMoment m;
    m.name = "ETF cash purchase";
    m.fnKey = "etf.cashPurchase";
    m.settings = momentRoad("etf.cashPurchase").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("etf.cashPurchase").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 6304; // the ETF's code information
    m.first = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxEtfPurchase>();
        return p && f.driver->typeText(p->etfCodeField(), QStringLiteral("510050"));
    };
    m.second = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxEtfPurchase>();
        if (!p || !p->etfCodeField()->becomeFirstResponder())
            return false;
        f.driver->pressBackspace(p->etfCodeField(), 3);
        return f.driver->typeText(p->etfCodeField(), QStringLiteral("300")) &&
               f.waitFor([&] {
                   return p->etfNameLabel()->text() != QLatin1String("--") && p->upperLabel()->text() != QLatin1String("--") &&
                          !p->purchaseAccountKey().isEmpty();
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxEtfPurchase>();
        return p ? QStringList{p->etfCodeField()->text(), p->etfNameLabel()->text(), p->upperLabel()->text(), p->lowerLabel()->text(),
                               p->purchaseAccountKey()}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxEtfPurchase>();
        if (!p)
            return false;
        p->amountField()->setText(QString());
        return f.driver->typeText(p->amountField(), QStringLiteral("5000")) && momentRoad("etf.cashPurchase").submit(f);
    };
    m.oldTexts = {QStringLiteral("510050"), QStringLiteral("50ETF")};
    return m;
}

// ---- the cash-management redemption ------------------------------------------------------

FormMoment momentCashRedeem()
{
    FormMoment m;
    m.name = "cash redeem";
    m.fnKey = "cash.redeem";
    m.open = [](MoneyRoadFixture& f) { return momentRoad("cash.redeem").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 7470; // the product's registration: its contract number
    m.heldAtOpen = true;   // the page opens on the registered product
    m.first = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRegisterPage>();
        return p && f.waitFor([&] { return p->nameLabel()->text() == QStringLiteral("乙货币"); });
    };
    m.second = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRegisterPage>();
        return p && axtest::retypeField(f, p->codeField(), QStringLiteral("000001")) &&
               f.waitFor([&] {
                   return p->nameLabel()->text() == QStringLiteral("甲成长混合") && f.peer.requestsFor(103, 7470).size() >= 2 &&
                          !p->redeemableLabel()->text().isEmpty();
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRegisterPage>();
        return p ? QStringList{p->codeField()->text(), p->nameLabel()->text(), p->redeemableLabel()->text()}.join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashRegisterPage>();
        return p && axtest::retypeField(f, p->amountField(), QStringLiteral("100")) && momentRoad("cash.redeem").submit(f);
    };
    m.oldTexts = {QStringLiteral("000009"), QStringLiteral("乙货币")};
    m.oldTextsOnForm = [](MoneyRoadFixture& f) {
        const auto reg = f.cash->registration(QStringLiteral("1001"));
        return reg ? QStringList{reg->contractNo} : QStringList();
    };
    m.mayRefuse = true;
    return m;
}

std::vector<FormMoment> formMoments()
{
    return {momentStockBuy(), momentLofPurchase(), momentEtfCashPurchase(), momentCashRedeem()};
}

void PrintTo(const FormMoment& m, std::ostream* os) { *os << m.name; }

class FormMoments : public MoneyRoadFixture, public ::testing::WithParamInterface<FormMoment> {
protected:
    // Lets `ms` of virtual time pass in small steps, serving the loop on the way.
    void idle(int ms)
    {
        for (int t = 0; t < ms; t += 200) {
            clock->clock.advance(200);
            axtest::pumpEvents(nullptr, 15);
        }
        driver->settle();
    }
};

} // namespace

TEST_P(FormMoments, ALateAnswerOfAnInputTypedOverReachesNeitherTheFiguresNorTheRequest)
{
    const FormMoment& m = GetParam();
    const ax::AxMoneyFunction* fn = ax::AxMoneyFunctions::byKey(QString::fromLatin1(m.fnKey));
    ASSERT_TRUE(fn);
    if (m.prepare)
        m.prepare(*selfStocks, *counters);
    launch(m.settings);

    // The first input's query is held; the second input is put on the form under it.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.count = 1;
    late.lateMs = 3000;
    const int askedBefore = int(peer.requestsFor(m.heldSystem, m.heldFunction).size());
    if (m.heldAtOpen)
        peer.setFunctionFault(m.heldSystem, m.heldFunction, late);
    ASSERT_TRUE(m.open(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    if (!m.heldAtOpen) {
        ASSERT_TRUE(answersIn());
        peer.setFunctionFault(m.heldSystem, m.heldFunction, late);
    }
    ASSERT_TRUE(m.first(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(m.heldSystem, m.heldFunction).size()) > askedBefore; }))
        << "the first input asked nothing";
    QStringList oldTexts = m.oldTexts;
    if (m.oldTextsOnForm)
        oldTexts << m.oldTextsOnForm(*this);
    ASSERT_TRUE(m.second(*this)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const QString current = m.figures(*this);

    // The held answer comes: nothing on the form moves.
    idle(5000);
    ASSERT_TRUE(answersIn());
    EXPECT_EQ(m.figures(*this).toStdString(), current.toStdString()) << "the first input's late answer changed the figures";
    for (const QString& old : oldTexts)
        EXPECT_FALSE(m.figures(*this).contains(old)) << old.toStdString();

    // The confirmation and the request are the second input's.
    const int sentBefore = int(peer.requestsFor(fn->system, fn->function).size());
    ASSERT_TRUE(m.submit(*this));
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) || !alerts().isEmpty(); }));
    axp::AlertView* shown = ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr);
    if (!shown && m.mayRefuse) {
        // Refused for a figure the second input lacks: the first input's never stands in.
        idle(2000);
        EXPECT_EQ(int(peer.requestsFor(fn->system, fn->function).size()), sentBefore);
        for (const QString& old : oldTexts)
            EXPECT_FALSE(alerts().last()->message().contains(old)) << old.toStdString();
        return;
    }
    ASSERT_TRUE(shown) << "no confirmation: " << (alerts().isEmpty() ? std::string() : alerts().last()->message().toStdString());
    const QString message = shown->message();
    for (const QString& old : oldTexts)
        EXPECT_FALSE(message.contains(old)) << old.toStdString() << " in " << message.toStdString();
    ASSERT_TRUE(press(m.confirmTitle));
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(fn->system, fn->function).size()) > sentBefore; }));
    const axpeer::Request sent = peer.requestsFor(fn->system, fn->function).last();
    for (auto it = m.oldColumns.cbegin(); it != m.oldColumns.cend(); ++it)
        EXPECT_NE(sent.value(it.key()), it.value()) << it.key().toStdString() << " of the first input was sent";
    for (const QString& column : sent.columns)
        for (const QString& old : oldTexts)
            EXPECT_NE(sent.value(column), old) << column.toStdString() << " carries the first input";
    driver->screenshot(QStringLiteral("form_moment_%1").arg(QString::fromLatin1(m.name).replace(QLatin1Char(' '), QLatin1Char('_'))));
}

INSTANTIATE_TEST_SUITE_P(Forms, FormMoments, ::testing::ValuesIn(formMoments()), [](const ::testing::TestParamInfo<FormMoment>& info) {
    return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
});
