// Every order form of the money-moving table against a late first answer: the input is
// changed (another security, fund, product) while the answer of the first input is held
// by the peer, the held answer then comes, and what the form shows, what it confirms and
// what it sends all belong to the input now on the form.
#include "ListedFundRoads.h"
#include "MoneyRoad.h"
#include "PledgeRoads.h"
#include "RepoRoads.h"
#include "VoteCashRoads.h"
#include "support/SystemLifecycle.h"

#include "peer/info/ClubDesk.h"
#include "peer/trade/OrderBook.h"
#include "peer/trade/PledgeCounter.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/derivatives/futures_pages/AxFuturesEntrustPage.h"
#include "trade/derivatives/options_pages/AxOptionEntrustPage.h"
#include "services/AxClubSignPages.h"
#include "trade/entrust/AxStockEntrustPage.h"
#include "trade/listedfund_cash/AxCashWithdrawPages.h"
#include "trade/pledge/repurchase/AxTradeGpzyCoverPages.h"
#include "trade/pledge/repurchase/AxTradeGpzyMainPage.h"
#include "trade/query/AxPledgeRecord.h"
#include "widgets/button/AxCheckBoxWidgets.h"
#include "widgets/button/AxRadioButton.h"
#include "trade/margin/pages/AxMarginCreditPage.h"
#include "trade/negotiated/AxNTMarketEntrustPage.h"
#include "trade/negotiated/AxNegotiatedOrderPage.h"
#include "trade/pledge/financing/AxPledgeFinanceEntrustPage.h"
#include "trade/pledge/financing/AxRzdxNewStockEntrustPage.h"
#include "trade/otc/pages/AxOTCSPRPage.h"
#include "trade/fund/AxFundBuyPages.h"
#include "trade/fund/AxFundBusinessSupport.h"
#include "trade/etf_hk_vote/AxHuGangTongEntrustPage.h"
#include "peer/quote/QuoteServer.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/repo/AxBjhgCodeModel.h"
#include "trade/repo/AxBjhgEntrustPage.h"
#include "trade/etf_hk_vote/AxEtfEntrustPage.h"
#include "trade/etf_hk_vote/AxEtfPurchase.h"
#include "trade/listedfund_cash/AxCashRegisterPage.h"
#include "trade/bank/AxMultiBankPages.h"
#include "trade/bank/AxTradeBankTransferPage.h"
#include "trade/derivatives/options_pages/AxOptionCoveredPage.h"
#include "trade/entrust/AxBondStockTradePage.h"
#include "trade/margin/pages/AxMarginDirectMoney.h"
#include "trade/entrust/AxTradeSearchView.h"
#include "trade/home/AxOtherTradePage.h"
#include "trade/query/AxTradeSearchPage.h"
#include "trade/session/AxTradeConfigration.h"
#include "widgets/pickers/AxPickerView.h"
#include "widgets/pickers/AxPickerViewSheet.h"

#include <QRegularExpression>

namespace {

using axtest::MoneyRoadFixture;

struct FormMoment {
    const char* name;    // the case
    const char* fnKey;   // the row of the money-moving table the form sends (null: a query, below)
    // A form that sends a query of its own instead (a bank's balance): its function, sent
    // without a confirmation; what it answers shows in an alert.
    int requestSystem = 0, requestFunction = 0;
    QStringList settings; // the launch's settings besides the run command's
    // Before the launch: the code search's and the counters' rows, the edition (null: the fixture's).
    std::function<void(MoneyRoadFixture&)> prepare;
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
    // How long the peer holds the first input's answer (longer where the second input
    // takes a walk of its own to settle).
    int lateMs = 3000;
    // The held answer comes while the second input's confirmation is open (it may redraw the
    // form: then the confirmation goes and a new one is drawn from the form as it is).
    bool heldUnderConfirmation = false;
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
    m.prepare = [](MoneyRoadFixture& f) {
        f.selfStocks->addSecurity({QStringLiteral("161901"), 0x1204, QString(), QStringLiteral("161901")});
        f.counters->rows(103, 7413) << axtest::unnamedLofInformation();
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

// ---- the margin orders: the collateral buy and the financing buy of account 2001 ----------

// The code typed into the margin form until it holds the security.
template <class Page>
bool momentMarginCode(MoneyRoadFixture& f, const QString& code)
{
    Page* p = f.shown<Page>();
    if (!p)
        return false;
    p->codeField()->setText(QString());
    return f.driver->typeText(p->codeField(), code) && f.waitFor([&] { return p->basicInfo() && p->basicInfo()->code() == code; });
}

// 600036 first, its amount held; then 600000, priced and with its own amount.
template <class Page>
FormMoment momentMargin(const char* name, const char* fnKey, int amountFunction)
{
    FormMoment m;
    m.name = name;
    m.fnKey = fnKey;
    m.settings = momentRoad(fnKey).settings;
    m.open = [fnKey](MoneyRoadFixture& f) { return momentRoad(fnKey).open(f); };
    m.heldSystem = 112;
    m.heldFunction = amountFunction; // the amount the account may buy
    m.first = [](MoneyRoadFixture& f) {
        Page* p = f.shown<Page>();
        return momentMarginCode<Page>(f, QStringLiteral("600036")) && f.waitFor([&] { return !p->priceField()->text().isEmpty(); });
    };
    m.second = [amountFunction](MoneyRoadFixture& f) {
        Page* p = f.shown<Page>();
        const int asked = int(f.peer.requestsFor(112, amountFunction).size());
        return momentMarginCode<Page>(f, QStringLiteral("600000")) &&
               f.waitFor([&] {
                   return !p->priceField()->text().isEmpty() && int(f.peer.requestsFor(112, amountFunction).size()) > asked;
               }) &&
               f.waitFor([&] { return p->availableLabel()->text() != QLatin1String("--") && p->availableVolume() > 0; });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Page* p = f.shown<Page>();
        return p ? QStringList{p->codeField()->text(), p->priceField()->text(), p->availableLabel()->text(),
                               QString::number(p->availableVolume())}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [fnKey](MoneyRoadFixture& f) {
        Page* p = f.shown<Page>();
        if (!p)
            return false;
        p->volumeField()->setText(QString());
        if (!f.driver->typeText(p->volumeField(), QStringLiteral("100")))
            return false;
        p->endEditing(true);
        return momentRoad(fnKey).submit(f);
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("600036")}};
    m.oldTexts = {QStringLiteral("600036")};
    m.lateMs = 8000;
    return m;
}

// ---- the option order of account 3001, by a typed contract code ----------------------------

FormMoment momentOptionOrder()
{
    FormMoment m;
    m.name = "option order";
    m.fnKey = "option.order";
    m.open = [](MoneyRoadFixture& f) { return momentRoad("option.order").open(f); };
    m.heldSystem = 18;
    m.heldFunction = 9100; // the typed contract's look-up, which names its underlying
    m.first = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxOptionEntrustPage>();
        return p && axtest::retypeField(f, p->optionCodeField(), QStringLiteral("10000001"));
    };
    // A Shanghai call typed over by a Shenzhen one: another underlying and exchange.
    m.second = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxOptionEntrustPage>();
        return p && axtest::retypeField(f, p->optionCodeField(), QStringLiteral("90000001")) &&
               f.waitFor([&] { return p->optionCode() == QLatin1String("90000001") && !p->priceField()->text().isEmpty(); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxOptionEntrustPage>();
        return p ? QStringList{p->optionCodeField()->text(), p->optionCode(), p->optionNameView()->text(),
                               p->stockCodeField()->text(), p->exchangeType(), p->priceField()->text()}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxOptionEntrustPage>();
        return p && axtest::retypeField(f, p->amountField(), QStringLiteral("1")) && momentRoad("option.order").submit(f);
    };
    m.oldColumns = {{QStringLiteral("option_code"), QStringLiteral("10000001")},
                    {QStringLiteral("stock_code"), QStringLiteral("510050")},
                    {QStringLiteral("exchange_type"), QStringLiteral("1")}};
    m.oldTexts = {QStringLiteral("10000001"), QStringLiteral("50ETF购3月2500"), QStringLiteral("510050")};
    m.lateMs = 8000;
    return m;
}

// ---- the futures order of account 5001 in the futures edition ------------------------------

FormMoment momentFuturesOrder()
{
    FormMoment m;
    m.name = "futures order";
    m.fnKey = "futures.order";
    m.prepare = [](MoneyRoadFixture& f) { momentRoad("futures.order").prepare(f); };
    m.open = [](MoneyRoadFixture& f) { return momentRoad("futures.order").open(f); };
    m.heldSystem = 111;
    m.heldFunction = 1002; // the contract's check: its exchange and price step
    m.first = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxFuturesEntrustPage>();
        return p && axtest::retypeField(f, p->contractField(), QStringLiteral("IF2407")) &&
               f.waitFor([&] { return p->basicInfo() && p->basicInfo()->code() == QLatin1String("IF2407"); });
    };
    // A financial future typed over by a metal of another exchange and another step.
    m.second = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxFuturesEntrustPage>();
        return p && axtest::retypeField(f, p->contractField(), QStringLiteral("CU2407")) &&
               f.waitFor([&] { return p->basicInfo() && p->basicInfo()->code() == QLatin1String("CU2407") && p->priceStepUnits() > 0; });
    };
    m.figures = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxFuturesEntrustPage>();
        return p ? QStringList{p->contractField()->text(), p->exchangeType(), QString::number(p->priceStepUnits())}.join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxFuturesEntrustPage>();
        if (!p || !f.waitFor([&] { return p->valueLabel(ax::AxFuturesEntrustPage::kLast)->text() != QLatin1String("--"); }))
            return false;
        return axtest::retypeField(f, p->priceField(), p->valueLabel(ax::AxFuturesEntrustPage::kLast)->text()) &&
               axtest::retypeField(f, p->volumeField(), QStringLiteral("1")) && momentRoad("futures.order").submit(f);
    };
    m.oldColumns = {{QStringLiteral("contract_code"), QStringLiteral("IF2407")}, {QStringLiteral("futu_exch_type"), QStringLiteral("F4")}};
    m.oldTexts = {QStringLiteral("IF2407")};
    m.lateMs = 8000;
    return m;
}

// ---- the quoted repo buy --------------------------------------------------------------------

ax::AxBjhgEntrustPage* momentRepoPage(MoneyRoadFixture& f)
{
    auto* p = f.shown<ax::AxBjhgEntrustPage>();
    return p && p->codeModel() ? p : nullptr;
}

FormMoment momentRepoBuy()
{
    FormMoment m;
    m.name = "repo buy";
    m.fnKey = "repo.order";
    // The road's own opening waits for the first product's tiers: this one only for the page.
    m.open = [](MoneyRoadFixture& f) { return axtest::openRepoBuyPageShown(f); };
    m.heldSystem = 103;
    m.heldFunction = 28427; // the product's rate tiers
    m.heldAtOpen = true;    // the page opens on its first product, GC001
    m.first = [](MoneyRoadFixture& f) {
        ax::AxBjhgEntrustPage* p = momentRepoPage(f);
        return p && p->codeModel()->code == QLatin1String("204001");
    };
    // GC007 picked, its own (empty) tier list answered: its product rate.
    m.second = [](MoneyRoadFixture& f) {
        ax::AxBjhgEntrustPage* p = momentRepoPage(f);
        if (!p)
            return false;
        const int asked = int(f.peer.requestsFor(103, 28427).size());
        p->codePicker()->setSelectedIndex(1);
        return p->codeModel()->code == QLatin1String("204007") &&
               f.waitFor([&] { return int(f.peer.requestsFor(103, 28427).size()) > asked; }) &&
               (f.waitFor([] { return false; }, 5), true) && axtest::retypeField(f, p->amountField(), QStringLiteral("100000"));
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxBjhgEntrustPage* p = momentRepoPage(f);
        if (!p)
            return QString();
        QStringList tiers;
        for (const ax::AxBjhgCodeModel& t : p->tiers())
            tiers << t.code + QLatin1Char('@') + t.expireYearRate;
        return QStringList{p->codeModel()->code, p->codeModel()->name, p->codeModel()->expireYearRate, tiers.join(QLatin1Char(','))}
            .join(QLatin1Char(' '));
    };
    m.submit = [](MoneyRoadFixture& f) { return momentRoad("repo.order").submit(f); };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("204001")}};
    // GC001's tier for 100000 is 3.200; GC007's own rate is 3.100.
    m.oldTexts = {QStringLiteral("204001"), QStringLiteral("GC001"), QStringLiteral("3.200")};
    m.lateMs = 6000;
    return m;
}

// ---- the share-transfer fixed-price sell of "股转系统" ----------------------------------------

FormMoment momentShareTransferSell()
{
    using Ntm = ax::AxNTMarketEntrustPage;
    FormMoment m;
    m.name = "share transfer sell";
    m.fnKey = "thirdMarket.order";
    m.settings = momentRoad("thirdMarket.order").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("thirdMarket.order").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 403; // the sellable amount: the holding of the security
    const auto take = [](MoneyRoadFixture& f, const QString& code) {
        Ntm* p = f.shown<Ntm>();
        return p && axtest::retypeField(f, p->codeField(), code) &&
               f.waitFor([&] { return p->security() && p->security()->code() == code; });
    };
    m.first = [take](MoneyRoadFixture& f) { return take(f, QStringLiteral("430001")); };
    // 沛华科技 (5000 held) typed over by 远岭新材 (2000 held).
    m.second = [take](MoneyRoadFixture& f) {
        Ntm* p = f.shown<Ntm>();
        const int asked = int(f.peer.requestsFor(103, 403).size());
        return take(f, QStringLiteral("830009")) && f.waitFor([&] {
                   return int(f.peer.requestsFor(103, 403).size()) > asked && p->availableVolume() > 0;
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Ntm* p = f.shown<Ntm>();
        return p ? QStringList{p->codeField()->text(), p->availableLabel()->text(), QString::number(p->availableVolume())}.join(
                       QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        Ntm* p = f.shown<Ntm>();
        return p && axtest::retypeField(f, p->priceField(), QStringLiteral("5.20")) &&
               axtest::retypeField(f, p->volumeField(), QStringLiteral("100")) && f.driver->tap(p->confirmButton());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("430001")}};
    m.oldTexts = {QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("5000")};
    m.lateMs = 6000;
    return m;
}

// ---- the pledge financing order of "迅捷贷": the trial of the amount typed ---------------------

FormMoment momentPledgeFinanceOrder()
{
    using Order = ax::AxPledgeFinanceEntrustPage;
    FormMoment m;
    m.name = "pledge financing order";
    m.fnKey = "pledgeFinance.order";
    m.settings = momentRoad("pledgeFinance.order").settings;
    m.prepare = [](MoneyRoadFixture& f) { momentRoad("pledgeFinance.order").prepare(f); };
    // The page and its pledged stock, whose first trial (no amount) has answered.
    m.open = [](MoneyRoadFixture& f) {
        if (!momentRoad("pledgeFinance.order").open(f))
            return false;
        Order* p = f.shown<Order>();
        return p && axtest::retypeField(f, p->codeField(), QStringLiteral("600036")) &&
               f.waitFor([&] { return p->security() && p->security()->code() == QLatin1String("600036"); }) &&
               f.waitFor([&] { return p->valueText(QStringLiteral("可借金额")) != QLatin1String("--"); });
    };
    m.heldSystem = 103;
    m.heldFunction = 28762; // the trial of the amount
    const auto amount = [](MoneyRoadFixture& f, const QString& text) {
        Order* p = f.shown<Order>();
        return p && axtest::retypeField(f, p->amountField(), text);
    };
    m.first = [amount](MoneyRoadFixture& f) { return amount(f, QStringLiteral("12000")); };
    m.second = [amount](MoneyRoadFixture& f) {
        Order* p = f.shown<Order>();
        const int asked = int(f.peer.requestsFor(103, 28762).size());
        return amount(f, QStringLiteral("6000")) && f.waitFor([&] {
                   const QString volume = p->valueText(QStringLiteral("质押数量"));
                   return int(f.peer.requestsFor(103, 28762).size()) > asked && !volume.isEmpty() && volume != QLatin1String("--");
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Order* p = f.shown<Order>();
        return p ? QStringList{p->amountField()->text(), p->valueText(QStringLiteral("质押数量")), p->valueText(QStringLiteral("履约保障比"))}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) { return momentRoad("pledgeFinance.order").submit(f); };
    // The trial for 12000 pledges 500 shares of 600036; the one for 6000, 300.
    m.oldColumns = {{QStringLiteral("entrust_balance"), QStringLiteral("12000")}, {QStringLiteral("entrust_amount"), QStringLiteral("500")}};
    m.oldTexts = {QStringLiteral("12000")};
    m.lateMs = 6000;
    return m;
}

// ---- the financed new-stock subscription of "迅捷贷" ------------------------------------------

FormMoment momentFinancedNewStock()
{
    using Sub = ax::AxRzdxNewStockEntrustPage;
    FormMoment m;
    m.name = "financed new stock";
    m.fnKey = "pledgeFinance.newStock";
    m.settings = momentRoad("pledgeFinance.newStock").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("pledgeFinance.newStock").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 28763; // what the subscription can use: its amount and balances
    // The issue tapped in the day's list (which its answer may rebuild under the finger).
    const auto take = [](MoneyRoadFixture& f, const QString& code, const QString& name) {
        Sub* p = f.shown<Sub>();
        if (!p)
            return false;
        const auto chosen = [&] { return p->security() && p->security()->code() == code; };
        if (p->security() || !p->codeField()->text().isEmpty())
            p->codeField()->pressClearButton();
        for (int i = 0; i < 4 && !chosen(); ++i) {
            f.waitFor([&] { return f.showsText(name); });
            f.driver->tap(code);
            f.waitFor(chosen, 20);
        }
        return chosen() && f.waitFor([&] { return !p->priceField()->text().isEmpty(); });
    };
    m.first = [take](MoneyRoadFixture& f) { return take(f, QStringLiteral("732001"), QStringLiteral("甲新股")); };
    // 甲新股 (Shanghai, 12.35) taken over by 丙新股 (Shenzhen, 8.80).
    m.second = [take](MoneyRoadFixture& f) {
        Sub* p = f.shown<Sub>();
        const int asked = int(f.peer.requestsFor(103, 28763).size());
        return take(f, QStringLiteral("002999"), QStringLiteral("丙新股")) && f.waitFor([&] {
                   return int(f.peer.requestsFor(103, 28763).size()) > asked && p->availableVolume() > 0;
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Sub* p = f.shown<Sub>();
        return p ? QStringList{p->codeField()->text(), p->priceField()->text(), p->buyableLabel()->text(), p->balanceLabel()->text(),
                               QString::number(p->availableVolume())}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        Sub* p = f.shown<Sub>();
        return p && axtest::retypeField(f, p->volumeField(), QStringLiteral("500")) && f.driver->tap(p->buyButton());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("732001")}, {QStringLiteral("exchange_type"), QStringLiteral("1")}};
    m.oldTexts = {QStringLiteral("732001"), QStringLiteral("甲新股"), QStringLiteral("12.35")};
    m.lateMs = 8000;
    return m;
}

// ---- the connect buy of the connect home ---------------------------------------------------

FormMoment momentConnectBuy()
{
    using Hk = ax::AxHuGangTongEntrustPage;
    FormMoment m;
    m.name = "connect buy";
    m.fnKey = "connect.order";
    m.settings = momentRoad("connect.order").settings;
    // A second connect stock, quoted at half of 00700: another buyable amount for the same cash.
    m.prepare = [](MoneyRoadFixture& f) {
        axpeer::QuoteFixture::Security s = *f.quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("00700"), 0x2100));
        s.code = ax::AxCodeInfo(QStringLiteral("00005"), 0x2100);
        s.name = QStringLiteral("汇宝控股");
        s.prevClose /= 2;
        s.open /= 2;
        s.price /= 2;
        s.high /= 2;
        s.low /= 2;
        f.quotes->fixture().addSecurity(s);
        f.selfStocks->addSecurity({QStringLiteral("00005"), 0x2100, QStringLiteral("汇宝控股"), QStringLiteral("HBKG")});
    };
    m.open = [](MoneyRoadFixture& f) { return momentRoad("connect.order").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 7763; // the buyable amount at the price
    const auto take = [](MoneyRoadFixture& f, const QString& code) {
        Hk* p = f.shown<Hk>();
        return p && axtest::retypeField(f, p->codeField(), code) &&
               f.waitFor([&] { return p->basicInfo() && p->basicInfo()->code() == code && !p->priceField()->text().isEmpty(); });
    };
    m.first = [take](MoneyRoadFixture& f) { return take(f, QStringLiteral("00700")); };
    m.second = [take](MoneyRoadFixture& f) {
        Hk* p = f.shown<Hk>();
        const int asked = int(f.peer.requestsFor(103, 7763).size());
        return take(f, QStringLiteral("00005")) && f.waitFor([&] {
                   return int(f.peer.requestsFor(103, 7763).size()) > asked && p->availableVolume() > 0 &&
                          p->availableLabel()->text() != QLatin1String("--");
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Hk* p = f.shown<Hk>();
        return p ? QStringList{p->codeField()->text(), p->priceField()->text(), p->availableLabel()->text(),
                               QString::number(p->availableVolume())}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        Hk* p = f.shown<Hk>();
        return p && axtest::retypeField(f, p->volumeField(), QStringLiteral("100")) && momentRoad("connect.order").submit(f);
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("00700")}};
    m.oldTexts = {QStringLiteral("00700"), QStringLiteral("棠星控股")};
    m.lateMs = 8000;
    return m;
}

// ---- the OTC product purchase of "多金融产品" ---------------------------------------------------

FormMoment momentOtcPurchase()
{
    using Spr = ax::AxOTCSPRPage;
    FormMoment m;
    m.name = "otc purchase";
    m.fnKey = "otc.purchase";
    m.settings = momentRoad("otc.purchase").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("otc.purchase").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 10400; // the product's record: its name, registrar, dates and yield
    m.first = [](MoneyRoadFixture& f) {
        Spr* p = f.shown<Spr>();
        return p && axtest::retypeField(f, p->codeField(), QStringLiteral("SP0003"));
    };
    // 收益凭证3号 typed over by 稳健收益1号, whose own record answers.
    m.second = [](MoneyRoadFixture& f) {
        Spr* p = f.shown<Spr>();
        return p && axtest::retypeField(f, p->codeField(), QStringLiteral("SP0001")) &&
               f.waitFor([&] { return p->nameLabel()->text() == QStringLiteral("稳健收益1号") && !p->records().isEmpty(); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Spr* p = f.shown<Spr>();
        if (!p)
            return QString();
        QStringList records;
        for (const ax::AxOtcProductInfoData& r : p->records())
            records << r.productCodeStr + QLatin1Char('/') + r.productNameStr + QLatin1Char('/') + r.taCode;
        return QStringList{p->codeField()->text(), p->nameLabel()->text(), records.join(QLatin1Char(',')),
                           p->otcAccount() ? p->otcAccount()->value(QStringLiteral("secum_account")).toString() : QString()}
            .join(QLatin1Char(' '));
    };
    m.submit = [](MoneyRoadFixture& f) { return momentRoad("otc.purchase").fill(f) && momentRoad("otc.purchase").submit(f); };
    m.oldColumns = {{QStringLiteral("prod_code"), QStringLiteral("SP0003")}};
    m.oldTexts = {QStringLiteral("SP0003"), QStringLiteral("收益凭证3号")};
    m.lateMs = 6000;
    return m;
}

// ---- the market-maker sell of "做市委托" -------------------------------------------------------

FormMoment momentMarketMakerSell()
{
    using Neg = ax::AxNegotiatedOrderPage;
    FormMoment m;
    m.name = "market maker sell";
    m.fnKey = "otcQuote.dealToEntrust";
    m.settings = momentRoad("otcQuote.dealToEntrust").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("otcQuote.dealToEntrust").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 13008; // the sellable amount: the holding of the security
    const auto take = [](MoneyRoadFixture& f, const QString& code) {
        Neg* p = f.shown<Neg>();
        return p && axtest::retypeField(f, p->codeField(), code) &&
               f.waitFor([&] { return p->security() && p->security()->code() == code; });
    };
    m.first = [take](MoneyRoadFixture& f) { return take(f, QStringLiteral("430001")); };
    // 沛华科技 (5000 held) typed over by 远岭新材 (2000 held).
    m.second = [take](MoneyRoadFixture& f) {
        Neg* p = f.shown<Neg>();
        const int asked = int(f.peer.requestsFor(103, 13008).size());
        return take(f, QStringLiteral("830009")) && f.waitFor([&] {
                   const QString shown = p->availableLabel(Neg::Sell)->text();
                   return int(f.peer.requestsFor(103, 13008).size()) > asked && !shown.isEmpty() && shown != QLatin1String("--");
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Neg* p = f.shown<Neg>();
        return p ? QStringList{p->codeField()->text(), p->nameLabel()->text(), p->availableLabel(Neg::Sell)->text()}.join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        Neg* p = f.shown<Neg>();
        return p && axtest::retypeField(f, p->priceField(Neg::Sell), QStringLiteral("5.30")) &&
               axtest::retypeField(f, p->amountField(Neg::Sell), QStringLiteral("100")) && f.driver->tap(p->confirmButton());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("430001")}};
    m.oldTexts = {QStringLiteral("430001"), QStringLiteral("沛华科技"), QStringLiteral("5000")};
    m.lateMs = 6000;
    return m;
}

// ---- the open-end fund purchase of "开放式基金" ------------------------------------------------

FormMoment momentFundPurchase()
{
    using Buy = ax::AxPurchasePage;
    FormMoment m;
    m.name = "fund purchase";
    m.fnKey = "fund.purchase";
    m.settings = momentRoad("fund.purchase").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("fund.purchase").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 7413; // the fund's look-up: its name, company, net value and risk
    m.first = [](MoneyRoadFixture& f) {
        Buy* p = f.shown<Buy>();
        return p && axtest::retypeField(f, p->codeField(), QStringLiteral("000001"));
    };
    // 甲成长混合 typed over by 丙稳健债券, whose own look-up answers.
    m.second = [](MoneyRoadFixture& f) {
        Buy* p = f.shown<Buy>();
        const ax::AxFundBusinessSupport& s = ax::AxFundBusinessSupport::sharedManager();
        return p && axtest::retypeField(f, p->codeField(), QStringLiteral("000021")) && f.waitFor([&] {
                   return p->fundNameField()->text() == QStringLiteral("丙稳健债券") && s.fundCode == QLatin1String("000021");
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Buy* p = f.shown<Buy>();
        const ax::AxFundBusinessSupport& s = ax::AxFundBusinessSupport::sharedManager();
        return p ? QStringList{p->codeField()->text(), p->fundNameField()->text(), p->fundNavField()->text(), s.fundCode, s.fundName,
                               s.fundCompany, s.fundRiskLevel}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) { return momentRoad("fund.purchase").fill(f) && momentRoad("fund.purchase").submit(f); };
    m.oldColumns = {{QStringLiteral("fund_code"), QStringLiteral("000001")}};
    m.oldTexts = {QStringLiteral("000001"), QStringLiteral("甲成长混合")};
    m.lateMs = 6000;
    return m;
}

// ---- the ETF redemption of the ETF order page ---------------------------------------------

FormMoment momentEtfRedeem()
{
    using Etf = ax::AxEtfEntrustPage;
    FormMoment m;
    m.name = "ETF redeem";
    m.fnKey = "etf.redeem";
    m.settings = momentRoad("etf.redeem").settings;
    // 1001 holds both Shanghai ETFs in each Shanghai account, in other amounts; 180ETF is
    // quoted like 50ETF at its own price.
    m.prepare = [](MoneyRoadFixture& f) {
        axpeer::QuoteFixture::Security s = *f.quotes->fixture().find(ax::AxCodeInfo(QStringLiteral("510050"), 0x1104));
        s.code = ax::AxCodeInfo(QStringLiteral("510180"), 0x1104);
        s.name = QStringLiteral("180ETF");
        s.prevClose = s.open = s.price = s.high = s.low = s.prevClose * 98 / 25;
        f.quotes->fixture().addSecurity(s);
        for (const char* account : {"A0001", "A0002"}) {
            const QString fa = QStringLiteral("1001"), sh = QStringLiteral("1"), acc = QString::fromLatin1(account);
            const QString seat = acc == QLatin1String("A0001") ? QStringLiteral("S01") : QStringLiteral("S02");
            f.trade->orderBook().addPosition({fa, sh, acc, seat, QStringLiteral("510050"), 800000, 800000, 2.40});
            f.trade->orderBook().addPosition({fa, sh, acc, seat, QStringLiteral("510180"), 300000, 300000, 9.50});
        }
    };
    m.open = [](MoneyRoadFixture& f) { return momentRoad("etf.redeem").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 300; // the redeemable units of the ETF in the account
    const auto take = [](MoneyRoadFixture& f, const QString& code) {
        Etf* p = f.shown<Etf>();
        return p && axtest::retypeField(f, p->codeField(), code) &&
               f.waitFor([&] { return p->basicInfo() && p->basicInfo()->code() == code; });
    };
    m.first = [take](MoneyRoadFixture& f) { return take(f, QStringLiteral("510050")); };
    m.second = [take](MoneyRoadFixture& f) {
        Etf* p = f.shown<Etf>();
        return take(f, QStringLiteral("510180")) && f.waitFor([&] { return p->availableLabel()->text() == QLatin1String("300000"); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        Etf* p = f.shown<Etf>();
        return p ? QStringList{p->codeField()->text(), p->nameLabel()->text(), p->availableLabel()->text()}.join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        Etf* p = f.shown<Etf>();
        if (!p)
            return false;
        p->volumeField()->setText(QString());
        return f.driver->typeText(p->volumeField(), QStringLiteral("1000")) && f.driver->tap(p->confirmButton());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("510050")}};
    m.oldTexts = {QStringLiteral("510050"), QStringLiteral("50ETF"), QStringLiteral("800000")};
    return m;
}

// ---- the cash repayment of "直接还款": the designated way, then the automatic way again -----

ax::AxMarginDirectMoney* momentCash(MoneyRoadFixture& f) { return f.shown<ax::AxMarginDirectMoney>(); }

FormMoment momentCashRepaymentWay()
{
    FormMoment m;
    m.name = "cash repayment way";
    m.fnKey = "credit.cashRepayment";
    m.settings = momentRoad("credit.cashRepayment").settings;
    m.settings << QStringLiteral("margin_money_pay_back_way=1,0,0,0");
    m.open = [](MoneyRoadFixture& f) { return momentRoad("credit.cashRepayment").open(f); };
    m.heldSystem = 112;
    m.heldFunction = 720; // the contracts of the designated way
    m.first = [](MoneyRoadFixture& f) {
        ax::AxMarginDirectMoney* p = momentCash(f);
        return p && (p->choosePayMode(1), true);
    };
    m.second = [](MoneyRoadFixture& f) {
        ax::AxMarginDirectMoney* p = momentCash(f);
        if (!p)
            return false;
        const int asked = int(f.peer.requestsFor(112, 705).size());
        p->choosePayMode(0);
        return f.waitFor([&] { return int(f.peer.requestsFor(112, 705).size()) > asked && p->mustMoneyLabel()->text() == QStringLiteral("25000.00"); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxMarginDirectMoney* p = momentCash(f);
        return p ? QStringList{p->kindField()->text(), p->contractField()->isHidden() ? QStringLiteral("-") : p->contractField()->text(),
                               p->financeMoneyLabel()->text(), p->mustMoneyLabel()->text()}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        const axtest::MoneyRoad& road = momentRoad("credit.cashRepayment");
        return road.fill(f) && road.submit(f);
    };
    m.oldColumns = {{QStringLiteral("pay_type"), QStringLiteral("1")}};
    m.oldTexts = {QStringLiteral("指定合约还款"), QStringLiteral("F1001"), QStringLiteral("10000.00")};
    return m;
}

// ---- the bank balance of "查询银行余额": the first bank, then the second --------------------

ax::AxTradeBankTransferPage* momentBank(MoneyRoadFixture& f) { return f.shown<ax::AxTradeBankTransferPage>(); }

// The passwords the chosen bank's rows ask for, then "提交".
bool momentAskBalance(MoneyRoadFixture& f)
{
    ax::AxTradeBankTransferPage* p = momentBank(f);
    if (!p)
        return false;
    if (p->bankPasswordShown())
        p->passwordField()->setText(QStringLiteral("135790"));
    if (p->fundPasswordShown())
        p->fundPasswordField()->setText(QStringLiteral("246810"));
    return f.driver->tap(p->confirmButton());
}

FormMoment momentBankBalance()
{
    FormMoment m;
    m.name = "bank balance";
    m.fnKey = nullptr;
    m.requestSystem = 103;
    m.requestFunction = 502;
    m.settings = {QStringLiteral("trade_default_tab_page=0")};
    m.open = [](MoneyRoadFixture& f) {
        return f.walk("moment_bank_", {
                                          {"home", nullptr, {"首页", "交易"}, nullptr},
                                          {"trade", f.tap("交易"), {"银证转账"}, nullptr},
                                          {"section", f.tap("银证转账"), {"查询银行余额"}, nullptr},
                                          {"item", f.tap("查询银行余额"), {"登录"}, nullptr},
                                          {"login", [&f] { return f.login("1001"); }, {},
                                           [&f] { return momentBank(f) && !momentBank(f)->submitLocked(); }},
                                      });
    };
    m.heldSystem = 103;
    m.heldFunction = 502; // the first bank's balance
    m.first = [](MoneyRoadFixture& f) { return momentBank(f) && momentBank(f)->bankField()->text() == QStringLiteral("工商银行") && momentAskBalance(f); };
    m.second = [](MoneyRoadFixture& f) {
        ax::AxTradeBankTransferPage* p = momentBank(f);
        return p && (p->chooseBank(1), p->bankField()->text() == QStringLiteral("招商银行"));
    };
    m.figures = [](MoneyRoadFixture& f) {
        QStringList shown{momentBank(f) ? momentBank(f)->bankField()->text() : QString()};
        for (axp::AlertView* a : f.alerts())
            shown << a->message();
        return shown.join(QLatin1Char(' '));
    };
    m.submit = momentAskBalance;
    m.oldColumns = {{QStringLiteral("bank_no"), QStringLiteral("1")}};
    m.oldTexts = {QStringLiteral("工商银行"), QStringLiteral("50000.00")};
    return m;
}

// ---- the convertible bond conversion of the trade home's "更多" ------------------------------

ax::AxBondStockTradePage* momentBond(MoneyRoadFixture& f) { return f.shown<ax::AxBondStockTradePage>(); }

// The code typed and its match taken; true once the page holds the security.
bool momentBondCode(MoneyRoadFixture& f, const QString& code)
{
    ax::AxBondStockTradePage* p = momentBond(f);
    if (!p)
        return false;
    auto* rows = p->searchView()->tableView();
    p->codeField()->setText(QString());
    if (!f.driver->typeText(p->codeField(), code))
        return false;
    const auto shown = [&] { return p->basicInfo() && p->basicInfo()->code() == code; };
    if (!f.waitFor([&] { return rows->numberOfRowsInSection(0) > 0 || shown(); }))
        return false;
    if (!shown())
        f.tapFound([&]() -> axp::View* {
            return rows->numberOfRowsInSection(0) > 0 ? rows->cellForRowAtIndexPath(axp::IndexPath{0, 0}) : nullptr;
        });
    return f.waitFor(shown);
}

FormMoment momentBondConversion()
{
    FormMoment m;
    m.name = "bond conversion";
    m.fnKey = "stock.order";
    m.settings = {QStringLiteral("trade_default_tab_page=0")};
    m.prepare = [](MoneyRoadFixture& f) {
        for (const auto& [code, amount] : {std::pair{"110030", 950}, std::pair{"600036", 200}})
            f.trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                              QString::fromLatin1(code), amount, amount, 100});
    };
    m.open = [](MoneyRoadFixture& f) {
        return f.loginFromTradeTab("持仓", "1001") && f.waitFor([&] { return f.showsText(QStringLiteral("更多")); }) &&
               f.tapText(QStringLiteral("更多")) && f.waitFor([&] { return f.showsText(QStringLiteral("可转债转股")); }) &&
               f.tapText(QStringLiteral("可转债转股")) && f.waitFor([&] { return momentBond(f) != nullptr; });
    };
    m.heldSystem = 103;
    m.heldFunction = 300; // the bond's convertible amount
    m.first = [](MoneyRoadFixture& f) { return momentBondCode(f, QStringLiteral("110030")); };
    m.second = [](MoneyRoadFixture& f) {
        return momentBondCode(f, QStringLiteral("600036")) && f.waitFor([&] { return momentBond(f)->availableVolume() == 200; });
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxBondStockTradePage* p = momentBond(f);
        return p ? QStringList{p->codeField()->text(), p->availableLabel()->text(), QString::number(p->availableVolume())}.join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        ax::AxBondStockTradePage* p = momentBond(f);
        if (!p)
            return false;
        p->volumeCtrlPressed(1); // the whole position
        return f.driver->tap(p->confirmButton());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("110030")}, {QStringLiteral("entrust_amount"), QStringLiteral("900")}};
    m.oldTexts = {QStringLiteral("110030"), QStringLiteral("戈澜转债"), QStringLiteral("950"), QStringLiteral("900")};
    return m;
}

// ---- the covered transfer: the lock, then the unlock --------------------------------------

ax::AxOptionCoveredPage* momentCovered(MoneyRoadFixture& f) { return f.shown<ax::AxOptionCoveredPage>(); }

FormMoment momentCoveredDirection()
{
    FormMoment m;
    m.name = "covered direction";
    m.fnKey = "option.coveredTransfer";
    m.settings = momentRoad("option.coveredTransfer").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("option.coveredTransfer").open(f); };
    m.heldSystem = 18;
    m.heldFunction = 9130; // the most the lock may move
    m.first = [](MoneyRoadFixture& f) {
        // Locked beyond the shares the covered contract held lies on: 10000 may be unlocked.
        for (axpeer::QueryRow& u : f.counters->rows(18, 9130))
            if (u[QStringLiteral("stock_code")] == QLatin1String("510050"))
                u[QStringLiteral("locked_amount")] = QStringLiteral("20000");
        ax::AxOptionCoveredPage* p = momentCovered(f);
        return p && f.driver->typeText(p->stockCodeField(), QStringLiteral("510050"));
    };
    m.second = [](MoneyRoadFixture& f) {
        ax::AxOptionCoveredPage* p = momentCovered(f);
        if (!p || !f.waitFor([&] { return !p->exchangeType().isEmpty(); }))
            return false;
        p->chooseType(1);
        // The lock's maximum went at once; the unlock's comes.
        return p->maxView()->text().isEmpty() && f.waitFor([&] { return p->maxView()->text() == QStringLiteral("10000"); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxOptionCoveredPage* p = momentCovered(f);
        return p ? QStringList{p->typeField()->text(), p->stockCodeField()->text(), p->maxView()->text()}.join(QLatin1Char(' ')) : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        ax::AxOptionCoveredPage* p = momentCovered(f);
        return p && axtest::retypeField(f, p->amountField(), QStringLiteral("100")) && f.driver->tap(p->submitButton());
    };
    m.oldColumns = {{QStringLiteral("entrust_bs"), QStringLiteral("1")}};
    m.oldTexts = {QStringLiteral("备兑证券锁定"), QStringLiteral("20000")};
    return m;
}

// ---- the transfer between fund accounts: the list asked after a transfer comes under the
// next transfer's confirmation -------------------------------------------------------------

ax::AxMultiBankTransferPage* momentFunds(MoneyRoadFixture& f) { return f.shown<ax::AxMultiBankTransferPage>(); }

FormMoment momentFundAccountTransfer()
{
    FormMoment m;
    m.name = "fund account transfer";
    m.fnKey = "multibank.transfer";
    m.settings = momentRoad("multibank.transfer").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("multibank.transfer").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 9602; // the fund accounts' balances
    // A transfer placed: the list it asks again is held; an amount is typed meanwhile.
    m.first = [](MoneyRoadFixture& f) {
        const axtest::MoneyRoad& road = momentRoad("multibank.transfer");
        if (!road.fill(f) || !road.submit(f) || !f.waitFor([&] { return !f.alerts().isEmpty(); }) || !f.press(QStringLiteral("确定")) ||
            !f.waitFor([&] { return f.alertSays(QStringLiteral("资金划转成功")); }))
            return false;
        f.dismissAlerts();
        return axtest::retypeField(f, momentFunds(f)->amountField(), QStringLiteral("20"));
    };
    m.second = [](MoneyRoadFixture& f) { return momentFunds(f) && axtest::retypeField(f, momentFunds(f)->amountField(), QStringLiteral("30")); };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxMultiBankTransferPage* p = momentFunds(f);
        return p ? QStringList{p->fromField()->text(), p->toField()->text(), p->fromBalance()->text(), p->toBalance()->text(),
                               p->amountField()->text()}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        ax::AxMultiBankTransferPage* p = momentFunds(f);
        return p && (p->amountField()->text() == QStringLiteral("30") || axtest::retypeField(f, p->amountField(), QStringLiteral("30"))) &&
               f.driver->tap(p->confirmButton());
    };
    m.oldColumns = {{QStringLiteral("occur_balance"), QStringLiteral("20")}};
    m.oldTexts = {QStringLiteral("转账金额:20\n")};
    m.heldUnderConfirmation = true;
    return m;
}

// ---- the club's package sign-up: the rate of the package chosen -----------------------------

// The club's counter beside the run command's peer, for the rows that need it.
std::unique_ptr<axpeer::ClubDesk>& momentClubDesk()
{
    static std::unique_ptr<axpeer::ClubDesk> desk;
    return desk;
}

ax::AxLorvSignPage* momentSignUp(MoneyRoadFixture& f) { return f.shown<ax::AxLorvSignPage>(); }

FormMoment momentClubSignUp()
{
    FormMoment m;
    m.name = "club sign up";
    m.fnKey = "club.packageOrder";
    m.prepare = [](MoneyRoadFixture& f) {
        momentClubDesk() = std::make_unique<axpeer::ClubDesk>(f.peer, *f.info);
        momentClubDesk()->loadDefaultFixture();
    };
    // Logged in, the packages the join check allowed, the sign-up with its first rates.
    m.open = [](MoneyRoadFixture& f) {
        if (!f.loginFromTradeTab("买入", "1001"))
            return false;
        ax::AxTradeConfigration::sharedManager().expmodels().expSignProductIdArray = {QStringLiteral("P01"), QStringLiteral("P02")};
        return f.openMade("lorvSignPage") && f.waitFor([&] {
                   ax::AxLorvSignPage* p = momentSignUp(f);
                   return p && p->packages()[1]->titleForState(0) == QStringLiteral("0.50‰") && p->branchId() == QStringLiteral("3101");
               });
    };
    m.heldSystem = 100;
    m.heldFunction = 710115; // the package rates
    // 岱珂 (P01) chosen; the page shown again asks the rates, which have moved, and the
    // peer holds their answer.
    m.first = [](MoneyRoadFixture& f) {
        ax::AxLorvSignPage* p = momentSignUp(f);
        if (!p || !f.driver->tap(p->agreementBox()) || !f.driver->typeText(p->applicantField(), QStringLiteral("张三")) ||
            !f.driver->tap(p->packages()[0]))
            return false;
        momentClubDesk()->setRates({{QStringLiteral("P01"), QStringLiteral("0.60‰")},
                                    {QStringLiteral("P02"), QStringLiteral("0.70‰")},
                                    {QStringLiteral("P03"), QStringLiteral("0.80‰")},
                                    {QStringLiteral("P04"), QStringLiteral("1.00‰")}});
        const int asked = int(f.peer.requestsFor(100, 710115).size());
        axtest::minimiseWindow(f.delegate->window());
        axtest::restoreWindow(f.delegate->window());
        return f.waitFor([&] { return int(f.peer.requestsFor(100, 710115).size()) > asked; });
    };
    // 岱璋 (P02) chosen under the held rates, which then come: its rate is the new one.
    m.second = [](MoneyRoadFixture& f) {
        ax::AxLorvSignPage* p = momentSignUp(f);
        return p && f.driver->tap(p->packages()[1]) &&
               f.waitFor([&] { return p->packages()[1]->titleForState(0) == QStringLiteral("0.70‰"); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxLorvSignPage* p = momentSignUp(f);
        return p ? QStringList{p->chosenProduct(), p->chosenRate()}.join(QLatin1Char(' ')) : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        ax::AxLorvSignPage* p = momentSignUp(f);
        return p && f.driver->tap(p->submitButton());
    };
    // P02's rate when it was tapped was 0.50‰; P01's 0.30‰, now 0.60‰.
    m.oldColumns = {{QStringLiteral("pdt_id"), QStringLiteral("P01")}, {QStringLiteral("after_commision"), QStringLiteral("0.50‰")}};
    m.oldTexts = {QStringLiteral("0.30‰"), QStringLiteral("0.50‰"), QStringLiteral("0.60‰"), QStringLiteral("岱珂"), QStringLiteral("P01")};
    return m;
}

// ---- the shareholder vote: the market of the vote code shown ---------------------------------

ax::AxShareholderVoteDetailPage* momentVotePage(MoneyRoadFixture& f) { return f.shown<ax::AxShareholderVoteDetailPage>(); }

FormMoment momentShareholderVote()
{
    FormMoment m;
    m.name = "shareholder vote";
    m.fnKey = "vote.submit";
    m.open = [](MoneyRoadFixture& f) {
        return axtest::votecash::openVoteOnMotions(f) && f.waitFor([&] { return momentVotePage(f)->exchangeType() == QLatin1String("1"); });
    };
    m.heldSystem = 104;
    m.heldFunction = 217; // the vote code's market
    // The Shenzhen code, its market held; then back to the Shanghai code, answered.
    m.first = [](MoneyRoadFixture& f) { return axtest::votecash::pickVoteCode(f, momentVotePage(f), QStringLiteral("360001")); };
    m.second = [](MoneyRoadFixture& f) {
        ax::AxShareholderVoteDetailPage* p = momentVotePage(f);
        return axtest::votecash::pickVoteCode(f, p, QStringLiteral("738000")) &&
               f.waitFor([&] { return p->exchangeType() == QLatin1String("1"); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxShareholderVoteDetailPage* p = momentVotePage(f);
        return p ? QStringList{p->currentVoteCode(), p->exchangeType()}.join(QLatin1Char(' ')) : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        ax::AxShareholderVoteDetailPage* p = momentVotePage(f);
        return p && axtest::votecash::fillVote(f) && f.driver->tap(p->submitButton());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("360001")},
                    {QStringLiteral("exchange_type"), QStringLiteral("2")},
                    {QStringLiteral("stock_account"), axtest::votecash::kShenzhen}};
    m.oldTexts = {QStringLiteral("360001"), axtest::votecash::kShenzhen};
    m.lateMs = 6000;
    return m;
}

// ---- the pledge cover: the value and fees of the stocks chosen -------------------------------

// The stock choice of the cover opened, `shares` typed for `code` (nothing for the others),
// handed back to the form.
bool momentCoverChoice(MoneyRoadFixture& f, const char* code, const char* shares)
{
    if (!axtest::gpzyTap(f, "gpzyCoverInput"))
        return false;
    ax::AxTradeGpzyCoverSelectPage* choice = nullptr;
    const auto fields = [&] {
        QList<axp::TextField*> out;
        for (axp::View* v : f.driver->views([](axp::View* v) { return v->objectName() == QLatin1String("gpzySupplyNumber"); }))
            if (!v->isHidden() && v->window())
                out << static_cast<axp::TextField*>(v);
        std::sort(out.begin(), out.end(), [](axp::View* a, axp::View* b) {
            return a->convertToWindow(axp::Point()).y() < b->convertToWindow(axp::Point()).y();
        });
        return out;
    };
    if (!f.waitFor([&] {
            choice = f.shown<ax::AxTradeGpzyCoverSelectPage>();
            return choice && choice->baseDataArray().size() >= 4 && fields().size() >= 4;
        }))
        return false;
    int row = -1;
    for (int i = 0; i < choice->baseDataArray().size() && row < 0; ++i)
        if (choice->baseDataArray()[i].value(ax::pledge::AxStockCodeKey).toString() == QLatin1String(code))
            row = i;
    return row >= 0 && axtest::gpzyEnter(f, fields().value(row), QString::fromLatin1(shares)) && axtest::gpzyTap(f, "gpzyCoverSelectSubmit") &&
           f.waitFor([&] { return f.shown<ax::AxTradeGpzyCoverDetailPage>() != nullptr; });
}

FormMoment momentPledgeCover()
{
    FormMoment m;
    m.name = "pledge cover";
    m.fnKey = "pledge.initEntrust";
    // A holding priced at three places, which the pledge counter takes as cover too.
    m.prepare = [](MoneyRoadFixture& f) {
        axpeer::OrderBook::Security fund;
        fund.code = QStringLiteral("510990");
        fund.name = QStringLiteral("沛丰ETF");
        fund.exchangeType = QStringLiteral("1");
        fund.price = 1.235;
        f.trade->orderBook().addSecurity(fund);
        f.trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0001"), QStringLiteral("S01"),
                                          QStringLiteral("510990"), 30000, 30000, 1.2});
        axpeer::QueryRow pledgeable = f.pledge->stocks().first();
        pledgeable[QStringLiteral("stock_code")] = fund.code;
        pledgeable[QStringLiteral("stock_name")] = fund.name;
        pledgeable[QStringLiteral("last_price")] = QStringLiteral("1.235");
        pledgeable[QStringLiteral("enable_amount")] = QStringLiteral("30000");
        f.pledge->stocks() << pledgeable;
    };
    // The cover of the contract under its closing line, its funder known.
    m.open = [](MoneyRoadFixture& f) {
        if (!axtest::gpzyHome(f) || !axtest::gpzySegment(f, "补仓") || !f.waitFor([&] { return axtest::gpzyNamed(f, "gpzyCover") != nullptr; }) ||
            !axtest::gpzyTap(f, "gpzyCover"))
            return false;
        return f.waitFor([&] {
            auto* p = f.shown<ax::AxTradeGpzyCoverDetailPage>();
            return p && p->funderNo() == QStringLiteral("0");
        });
    };
    m.heldSystem = 103;
    m.heldFunction = 7790; // the fees of the stocks chosen
    // 500 of 600000 at 10.000 (5000.00), its fees held.
    m.first = [](MoneyRoadFixture& f) { return momentCoverChoice(f, "600000", "500"); };
    // 27000 of 510990 at 1.235 (33345.00, not the 33480.00 of 1.24), its own fees answered.
    m.second = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxTradeGpzyCoverDetailPage>();
        return p && momentCoverChoice(f, "510990", "27000") && f.waitFor([&] {
                   return p->valueLabel(10)->text() == QStringLiteral("33345.00") && p->valueLabel(7)->text() != QLatin1String("--") &&
                          !p->valueLabel(7)->text().isEmpty();
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxTradeGpzyCoverDetailPage>();
        return p ? QStringList{p->valueLabel(10)->text(), p->valueLabel(7)->text(), p->valueLabel(8)->text()}.join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) { return axtest::gpzyTap(f, "gpzyCoverSubmit"); };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("600000")}, {QStringLiteral("entrust_amount"), QStringLiteral("500")}};
    // The first choice's value and registration fee.
    m.oldTexts = {QStringLiteral("5000.00"), QStringLiteral("0.50"), QStringLiteral("补充股数500\n")};
    m.confirmTitle = QStringLiteral("确认");
    m.lateMs = 6000;
    return m;
}

// ---- the fast withdrawal: the product typed ----------------------------------------------------

FormMoment momentFastWithdrawal()
{
    FormMoment m;
    m.name = "fast withdrawal";
    m.fnKey = "cash.fastWithdraw";
    m.open = [](MoneyRoadFixture& f) { return momentRoad("cash.fastWithdraw").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 7472; // the share the product can withdraw
    m.first = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashFastWithdrawPage>();
        return p && axtest::retypeField(f, p->codeField(), QStringLiteral("000001")) &&
               f.waitFor([&] { return p->nameLabel()->text() == QStringLiteral("甲成长混合"); });
    };
    // The cash product typed over it, digit by digit, and answered.
    m.second = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashFastWithdrawPage>();
        return p && axtest::retypeField(f, p->codeField(), QStringLiteral("000009")) && f.waitFor([&] {
                   return p->nameLabel()->text() == QStringLiteral("乙货币") && !p->shareLabel()->text().isEmpty();
               });
    };
    m.figures = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashFastWithdrawPage>();
        return p ? QStringList{p->codeField()->text(), p->nameLabel()->text(), p->shareLabel()->text(), p->fundCompany()}.join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxCashFastWithdrawPage>();
        return p && axtest::retypeField(f, p->shareField(), QStringLiteral("1")) && momentRoad("cash.fastWithdraw").submit(f);
    };
    m.oldColumns = {{QStringLiteral("fund_code"), QStringLiteral("000001")}};
    m.oldTexts = {QStringLiteral("000001"), QStringLiteral("甲成长混合")};
    m.lateMs = 6000;
    return m;
}

// ---- the structured fund's split: the fund typed -------------------------------------------

constexpr const char* kMomentSplit = "fundpartition";

FormMoment momentFundSplit()
{
    FormMoment m;
    m.name = "fund split";
    m.fnKey = "lfund.split";
    m.open = [](MoneyRoadFixture& f) { return axtest::openListedFundFromMore(f, kMomentSplit, "基金拆分"); };
    m.heldSystem = 103;
    m.heldFunction = 7610; // what the fund can split
    // 丙分级母基金 (Shenzhen, 6000), what it splits held; then 辛上证分级 (Shanghai, 4000).
    m.first = [](MoneyRoadFixture& f) {
        ax::AxListedFundOrderPage* p = axtest::listedFundPage(f, kMomentSplit);
        return p && axtest::retypeField(f, p->stockCodeField(), QStringLiteral("161022"));
    };
    m.second = [](MoneyRoadFixture& f) {
        ax::AxListedFundOrderPage* p = axtest::listedFundPage(f, kMomentSplit);
        return p && axtest::retypeField(f, p->stockCodeField(), QStringLiteral("502000")) &&
               f.waitFor([&] { return p->stockNameField()->text() == QStringLiteral("辛上证分级") && p->limitLabel()->text() == QLatin1String("4000"); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        ax::AxListedFundOrderPage* p = axtest::listedFundPage(f, kMomentSplit);
        return p ? QStringList{p->stockCodeField()->text(), p->stockNameField()->text(), p->limitLabel()->text(), p->stockAccountStr()}
                       .join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        ax::AxListedFundOrderPage* p = axtest::listedFundPage(f, kMomentSplit);
        return p && axtest::fillListedFund(f, kMomentSplit, "502000", "辛上证分级", "100") && f.driver->tap(p->entrustBtn());
    };
    m.oldColumns = {{QStringLiteral("stock_code"), QStringLiteral("161022")}, {QStringLiteral("exchange_type"), QStringLiteral("2")},
                    {QStringLiteral("stock_account"), axtest::votecash::kShenzhen}};
    m.oldTexts = {QStringLiteral("161022"), QStringLiteral("丙分级母基金"), QStringLiteral("6000")};
    m.lateMs = 6000;
    return m;
}

// ---- the ETF share exchange: the account the shares go from ----------------------------------

FormMoment momentEtfShareExchange()
{
    FormMoment m;
    m.name = "ETF share exchange";
    m.fnKey = "etf.sharePurchase";
    m.settings = momentRoad("etf.sharePurchase").settings;
    m.open = [](MoneyRoadFixture& f) { return momentRoad("etf.sharePurchase").open(f); };
    m.heldSystem = 103;
    m.heldFunction = 300; // the shares the account may exchange
    // A0001's holding of 600000 tapped (500), its amount held.
    m.first = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxEtfPurchase>();
        if (!p || !f.waitFor([&] { return p->positionView()->model().count() >= 2; }))
            return false;
        const ax::AxPositionQueryModel& rows = p->positionView()->model();
        for (int i = 0; i < rows.count(); ++i)
            if (rows.rowDataOfRow(i)->codeValue == QLatin1String("600000") && rows.rowDataOfRow(i)->stockAccount == QLatin1String("A0001"))
                return f.tapFound([&]() -> axp::View* { return p->positionView()->tableView()->cellForRowAtIndexPath(axp::IndexPath{0, i}); });
        return false;
    };
    // The ETF typed; A0002 picked for the units (and so for the shares): its own 300.
    m.second = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxEtfPurchase>();
        if (!p || !f.driver->typeText(p->etfCodeField(), QStringLiteral("510050")) || !f.waitFor([&] { return p->etfAccountSheet() != nullptr; }))
            return false;
        ax::AxPickerView* wheel = nullptr;
        for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerView*>(v) != nullptr; }))
            if (p->etfAccountSheet() && v->isDescendantOfView(p->etfAccountSheet()))
                wheel = static_cast<ax::AxPickerView*>(v);
        const int row = wheel ? int(wheel->dataSourceOne().value_or(QStringList()).indexOf(QRegularExpression(QStringLiteral(".*A0002$")))) : -1;
        if (row < 0)
            return false;
        wheel->selectRow(row, 0, false);
        wheel->setCurrentrow(row);
        f.driver->settle();
        p->etfAccountSheet()->doOK();
        return f.waitFor([&] { return p->etfAccountSheet() == nullptr && p->availableLabel()->text() == QStringLiteral("300"); });
    };
    m.figures = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxEtfPurchase>();
        return p ? QStringList{p->accountLabel()->text(), p->purchaseAccountKey(), p->availableLabel()->text()}.join(QLatin1Char(' '))
                 : QString();
    };
    m.submit = [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxEtfPurchase>();
        return p && axtest::retypeField(f, p->amountField(), QStringLiteral("300")) && f.driver->tap(p->confirmButton());
    };
    m.oldColumns = {{QStringLiteral("stock_account"), QStringLiteral("A0001")}, {QStringLiteral("component_stock_account"), QStringLiteral("A0001")}};
    m.oldTexts = {QStringLiteral("A0001"), QStringLiteral("500")};
    m.lateMs = 6000;
    return m;
}

std::vector<FormMoment> formMoments()
{
    return {momentStockBuy(),
            momentLofPurchase(),
            momentEtfCashPurchase(),
            momentCashRedeem(),
            momentMargin<ax::AxMarginCollateralEntrustPage>("margin collateral buy", "credit.order", 301),
            momentMargin<ax::AxMarginCreditPage>("margin financing buy", "credit.financeOrder", 702),
            momentOptionOrder(),
            momentFuturesOrder(),
            momentRepoBuy(),
            momentShareTransferSell(),
            momentPledgeFinanceOrder(),
            momentFinancedNewStock(),
            momentConnectBuy(),
            momentOtcPurchase(),
            momentMarketMakerSell(),
            momentFundPurchase(),
            momentEtfRedeem(),
            momentCashRepaymentWay(),
            momentBankBalance(),
            momentBondConversion(),
            momentCoveredDirection(),
            momentFundAccountTransfer(),
            momentClubSignUp(),
            momentShareholderVote(),
            momentPledgeCover(),
            momentFastWithdrawal(),
            momentFundSplit(),
            momentEtfShareExchange()};
}

void PrintTo(const FormMoment& m, std::ostream* os) { *os << m.name; }

class FormMoments : public MoneyRoadFixture, public ::testing::WithParamInterface<FormMoment> {
protected:
    void releaseServers() override
    {
        momentClubDesk().reset();
        MoneyRoadFixture::releaseServers();
    }
    // Lets `ms` of virtual time pass in small steps, serving the loop on the way.
    void idle(int ms)
    {
        for (int t = 0; t < ms; t += 200) {
            axtest::stepClock(clock->clock, 200);
        }
        driver->settle();
    }
};

} // namespace

TEST_P(FormMoments, ALateAnswerOfAnInputTypedOverReachesNeitherTheFiguresNorTheRequest)
{
    const FormMoment& m = GetParam();
    const ax::AxMoneyFunction* fn = m.fnKey ? ax::AxMoneyFunctions::byKey(QString::fromLatin1(m.fnKey)) : nullptr;
    ASSERT_TRUE(fn || !m.fnKey);
    const int system = fn ? fn->system : m.requestSystem, function = fn ? fn->function : m.requestFunction;
    if (m.prepare)
        m.prepare(*this);
    launch(m.settings);

    // The first input's query is held; the second input is put on the form under it.
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.count = 1;
    late.lateMs = m.lateMs;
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
    const int sentBefore = int(peer.requestsFor(system, function).size());
    auto& lifecycle = ax::AxMoneyLifecycle::sharedManager();

    if (m.heldUnderConfirmation) {
        // The held answer comes under the second input's confirmation: a confirmation that
        // stays open shows what the form shows; one of figures the answer redrew is withdrawn.
        ASSERT_TRUE(m.submit(*this));
        ASSERT_TRUE(waitFor([&] { return lifecycle.openConfirmation(nullptr) != nullptr; }));
        idle(m.lateMs + 2000);
        ASSERT_TRUE(answersIn());
        if (m.figures(*this) != current)
            EXPECT_FALSE(lifecycle.openConfirmation(nullptr)) << "a confirmation of figures the form no longer shows";
        press(m.confirmTitle);
        idle(1000);
        EXPECT_EQ(int(peer.requestsFor(system, function).size()), sentBefore) << "sent from a withdrawn confirmation";
        for (const QString& old : oldTexts)
            EXPECT_FALSE(m.figures(*this).contains(old)) << old.toStdString();
    } else {
        // The held answer comes: nothing on the form moves.
        idle(m.lateMs + 2000);
        ASSERT_TRUE(answersIn());
        EXPECT_EQ(m.figures(*this).toStdString(), current.toStdString()) << "the first input's late answer changed the figures";
        for (const QString& old : oldTexts)
            EXPECT_FALSE(m.figures(*this).contains(old)) << old.toStdString();
    }

    // The confirmation and the request are the second input's.
    ASSERT_TRUE(m.submit(*this));
    if (!fn) {
        // A query of the form's own: it goes at once, and what it answers names the second input.
        ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(system, function).size()) > sentBefore; }));
        ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
        for (axp::AlertView* a : alerts())
            for (const QString& old : oldTexts)
                EXPECT_FALSE(a->message().contains(old)) << old.toStdString() << " in " << a->message().toStdString();
    } else {
        ASSERT_TRUE(waitFor([&] { return lifecycle.openConfirmation(nullptr) || !alerts().isEmpty(); }));
        axp::AlertView* shown = lifecycle.openConfirmation(nullptr);
        if (!shown && m.mayRefuse) {
            // Refused for a figure the second input lacks: the first input's never stands in.
            idle(2000);
            EXPECT_EQ(int(peer.requestsFor(system, function).size()), sentBefore);
            for (const QString& old : oldTexts)
                EXPECT_FALSE(alerts().last()->message().contains(old)) << old.toStdString();
            return;
        }
        ASSERT_TRUE(shown) << "no confirmation: " << (alerts().isEmpty() ? std::string() : alerts().last()->message().toStdString());
        const QString message = shown->message();
        for (const QString& old : oldTexts)
            EXPECT_FALSE(message.contains(old)) << old.toStdString() << " in " << message.toStdString();
        ASSERT_TRUE(press(m.confirmTitle));
    }
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(system, function).size()) > sentBefore; }));
    const axpeer::Request sent = peer.requestsFor(system, function).last();
    for (auto it = m.oldColumns.cbegin(); it != m.oldColumns.cend(); ++it)
        EXPECT_NE(sent.value(it.key()), it.value()) << it.key().toStdString() << " of the first input was sent";
    for (const QString& column : sent.columns)
        for (const QString& old : oldTexts)
            EXPECT_NE(sent.value(column), old) << column.toStdString() << " carries the first input";
    driver->record(QStringLiteral("form_moment_%1").arg(QString::fromLatin1(m.name).replace(QLatin1Char(' '), QLatin1Char('_'))));
}

INSTANTIATE_TEST_SUITE_P(Forms, FormMoments, ::testing::ValuesIn(formMoments()), [](const ::testing::TestParamInfo<FormMoment>& info) {
    return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
});

// ---- a shown list's follow-up across a change of account -----------------------------------

namespace {

class ShownListAccount : public MoneyRoadFixture {
protected:
    // The trade home's cancel list (today's orders, asked again while shown).
    ax::AxTradeSearchPage* cancelList()
    {
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxTradeSearchPage*>(v) != nullptr; })) {
            auto* p = dynamic_cast<ax::AxTradeSearchPage*>(v);
            if (!v->isHidden() && v->window() && p->config().funcId == 401)
                return p;
        }
        return nullptr;
    }
    bool lists(const QString& entrustNo)
    {
        ax::AxTradeSearchPage* list = cancelList();
        for (int i = 0; list && i < list->rowRecords().size(); ++i)
            if (list->rowRecords()[i].value(QStringLiteral("entrust_no")) == entrustNo)
                return true;
        return false;
    }
    bool loginForm()
    {
        return !driver->views([](axp::View* v) {
                          auto* t = dynamic_cast<axp::TextField*>(v);
                          return t && t->placeholder() == QStringLiteral("请输入账号") && !t->isHidden() && t->window();
                      })
                    .isEmpty();
    }
    bool tapNamed(const char* name)
    {
        for (axp::View* v : driver->views([&](axp::View* v) { return v->objectName() == QLatin1String(name); }))
            if (!v->isHidden() && v->window())
                return driver->tap(v);
        return false;
    }
    // The bar's trade list, its "更多交易": the page with the account's switch and logout.
    bool openMoreTrade()
    {
        if (!tapNamed("tradeListButton") || !waitFor([&] { return showsText(QStringLiteral("更多交易")); }))
            return false;
        waitFor([] { return false; }, 3); // the list slides in
        driver->tap(QStringLiteral("更多交易")); // the finger lands on the row under the label
        return waitFor([&] { return shown<ax::AxOtherTradePage>() != nullptr; });
    }
    // "账号切换", the row that starts with `row` turned to and taken.
    bool switchAccount(const QString& row)
    {
        ax::AxOtherTradePage* more = shown<ax::AxOtherTradePage>();
        if (!more || !tapText(QStringLiteral("账号切换")))
            return false;
        ax::AxPickerViewSheet* sheet = nullptr;
        if (!waitFor([&] {
                sheet = nullptr;
                for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) != nullptr; }))
                    if (!v->isHidden() && v->window())
                        sheet = static_cast<ax::AxPickerViewSheet*>(v);
                return sheet != nullptr;
            }))
            return false;
        waitFor([] { return false; }, 3); // the sheet slides in
        const QStringList rows = more->pickerRows();
        int index = -1;
        for (int i = 0; i < rows.size() && index < 0; ++i)
            if (rows[i].startsWith(row))
                index = i;
        if (index < 0)
            return false;
        for (axp::View* v : driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerView*>(v) != nullptr; }))
            if (v->isDescendantOfView(sheet)) {
                static_cast<ax::AxPickerView*>(v)->selectRow(index, 0, false);
                driver->settle();
                sheet->doOK();
                driver->settle();
                return true;
            }
        return false;
    }
    bool current(const char* account)
    {
        const ax::AxTradeConfigration& s = ax::AxTradeConfigration::sharedManager();
        return s.loginstatus() && s.currentAccount().value_or(QString()).endsWith(QLatin1String(account));
    }
    // The cancel list of the account now current, from whatever trade page shows, asked
    // for that account.
    bool showCancelList()
    {
        if (!cancelList() && !waitFor([&] { return showsText(QStringLiteral("撤单")); }))
            return false;
        const int asked = int(peer.requestsFor(103, 401).size());
        if (!cancelList() && !waitFor([&] { return tapText(QStringLiteral("撤单")) && cancelList() != nullptr; }, 20))
            return false;
        return waitFor([&] { return int(peer.requestsFor(103, 401).size()) > asked; }, 20);
    }
    // Holds the list's next follow-up `lateMs` and waits until it is out.
    bool holdNextFollowUp(int lateMs)
    {
        axpeer::FunctionFaultSpec late;
        late.mode = axpeer::FunctionFault::Late;
        late.count = 1;
        late.lateMs = lateMs;
        peer.setFunctionFault(103, 401, late);
        const int asked = int(peer.requestsFor(103, 401).size());
        return waitFor([&] { return int(peer.requestsFor(103, 401).size()) > asked; });
    }
    // Lets `ms` pass; true when `entrustNo` was listed at any moment of it.
    bool listedWithin(const QString& entrustNo, int ms)
    {
        bool shown = false;
        for (int t = 0; t < ms; t += 200) {
            axtest::stepClock(clock->clock, 200);
            driver->settle();
            shown = shown || lists(entrustNo);
        }
        return shown;
    }
    int restingOrder(const char* fundAccount, const char* stockAccount, const char* seat, const char* code)
    {
        axpeer::OrderBook::Order o;
        o.fundAccount = QString::fromLatin1(fundAccount);
        o.exchangeType = QStringLiteral("1");
        o.stockAccount = QString::fromLatin1(stockAccount);
        o.seat = QString::fromLatin1(seat);
        o.code = QString::fromLatin1(code);
        o.bs = QStringLiteral("1");
        o.prop = QStringLiteral("0");
        o.date = axp::exchangeToday().toString(QStringLiteral("yyyyMMdd"));
        o.time = QStringLiteral("093000");
        o.price = 10.00;
        o.amount = 100;
        return trade->orderBook().addRestingOrder(o);
    }
};

} // namespace

// The cancel list asks today's orders again every few seconds while it shows. One of those
// asks is still out when the customer logs out and another account logs in: its answer,
// the first account's orders, is never shown under the second account.
TEST_F(ShownListAccount, AFollowUpOfTheAccountThatLoggedOutNeverShowsUnderTheNext)
{
    const QString first = QString::number(restingOrder("1001", "A0002", "S02", "600000"));
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loginFromTradeTab("撤单", "1001"));
    ASSERT_TRUE(waitFor([&] { return lists(first); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(answersIn());

    // The next follow-up is held by the peer.
    constexpr int kLateMs = 20000;
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.count = 1;
    late.lateMs = kLateMs;
    peer.setFunctionFault(103, 401, late);
    const int asked = int(peer.requestsFor(103, 401).size());
    ASSERT_TRUE(waitFor([&] { return int(peer.requestsFor(103, 401).size()) > asked; })) << "the list was not asked again";

    // Logged out from the bar's trade list ("更多交易"), 3001 logged in, its cancel list shown.
    ASSERT_TRUE(tapNamed("tradeListButton") && waitFor([&] { return showsText(QStringLiteral("更多交易")); }));
    waitFor([] { return false; }, 3); // the list slides in
    driver->tap(QStringLiteral("更多交易")); // the finger lands on the row under the label
    ASSERT_TRUE(waitFor([&] { return shown<ax::AxOtherTradePage>() != nullptr; })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("退出账号")) && waitFor([&] { return alertSays(QStringLiteral("是否退出当前交易账号")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([] { return !ax::AxTradeConfigration::sharedManager().loginstatus(); }));
    ASSERT_TRUE(waitFor([&] { return loginForm() || showsText(QStringLiteral("撤单")); }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    if (!loginForm())
        ASSERT_TRUE(tapText(QStringLiteral("撤单")) && waitFor([&] { return loginForm(); }))
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(login("3001"));
    ASSERT_TRUE(waitFor([] {
        return ax::AxTradeConfigration::sharedManager().currentAccount().value_or(QString()).endsWith(QLatin1String("3001")) &&
               ax::AxTradeConfigration::sharedManager().loginstatus();
    })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    if (!cancelList())
        ASSERT_TRUE(tapText(QStringLiteral("撤单")));
    ASSERT_TRUE(waitFor([&] { return cancelList() != nullptr; })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();

    // The held answer comes (and the new list goes on following): 1001's order never shows.
    bool shown = false;
    for (int t = 0; t < kLateMs + 6000; t += 200) {
        axtest::stepClock(clock->clock, 200);
        driver->settle();
        shown = shown || lists(first);
    }
    EXPECT_FALSE(shown) << "1001's order listed under 3001";
    ASSERT_TRUE(cancelList());
    driver->record(QStringLiteral("shown_list_next_account"));
}

// Two accounts logged in: the list of 1001 is asked again, and while that ask is out the
// customer switches to 3001 from "更多交易". 1001's late answer never lists under 3001.
TEST_F(ShownListAccount, AFollowUpOfTheAccountSwitchedFromNeverShowsUnderTheOther)
{
    const QString first = QString::number(restingOrder("1001", "A0002", "S02", "600000"));
    launch({QStringLiteral("trade_default_tab_page=0")});
    ASSERT_TRUE(loginFromTradeTab("撤单", "3001"));
    ASSERT_TRUE(waitFor([&] { return cancelList() != nullptr; })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(openMoreTrade()) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(switchAccount(QStringLiteral("添加新账号"))) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return loginForm(); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    waitFor([] { return false; }, 3); // the login page slides in
    ASSERT_TRUE(login("1001")) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return current("1001"); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(showCancelList()) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return lists(first); }));

    constexpr int kLateMs = 20000;
    ASSERT_TRUE(holdNextFollowUp(kLateMs)) << "the list was not asked again";
    ASSERT_TRUE(openMoreTrade()) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(switchAccount(QStringLiteral("普通交易-3001")))
        << (shown<ax::AxOtherTradePage>() ? shown<ax::AxOtherTradePage>()->pickerRows().join(QLatin1Char('|')).toStdString() : std::string());
    ASSERT_TRUE(waitFor([&] { return current("3001"); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(showCancelList()) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(lists(first));

    EXPECT_FALSE(listedWithin(first, kLateMs + 6000)) << "1001's order listed under 3001";
    driver->record(QStringLiteral("shown_list_switched_account"));
}
