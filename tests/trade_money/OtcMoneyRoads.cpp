// The OTC financial products as money-moving roads and as a customer walks them: from the
// trade tab's "多金融产品" through the product menu to the order form, the gate
// (e-signature agreement, e-contract, risk), the confirmation and the order, its list
// and the row's cancel; on the counter and on the OPWA channel; the reservation's date,
// the service product and the account opening against the peer's OTC book.
#include "MoneyRoad.h"
#include "support/AgreementReading.h"
#include "support/SearchListRows.h"
#include <QUrl>

#include "MainFrame/AxFuncitonListView.h"
#include "platform/ExchangeTime.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/otc/pages/AxOTCIDPPage.h"
#include "trade/otc/pages/AxOTCOpenAccountPage.h"
#include "trade/otc/pages/AxOTCSPRPage.h"
#include "trade/otc/pages/AxOTCServicePRPage.h"
#include "trade/query/AxStockSearchPage.h"
#include "trade/query/AxTableViewThree.h"
#include "trade/session/AxTradeConfigration.h"
#include "trade/session/AxUserTradeInfoModels.h"
#include "platform/ui/WebView.h"
#include "trade/suitability/AxFundSignContractView.h"
#include "widgets/contract/AxSignContractView.h"

namespace {

using axpeer::QueryRow;
using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;

QString cellOf(const QueryRow& r, const char* column)
{
    const auto it = r.find(QString::fromLatin1(column));
    return it == r.end() ? QString() : it->second;
}

// The trade tab, "多金融产品", the menu's `tab` (when not the first) and `caption`, the
// login of 1001 when the page asks; the page of type P.
template <class P>
bool openOtcEntryOnce(MoneyRoadFixture& f, const char* tab, const char* caption);

// The road, or what the screen showed where it stopped.
template <class P>
bool openOtcEntry(MoneyRoadFixture& f, const char* tab, const char* caption)
{
    if (openOtcEntryOnce<P>(f, tab, caption))
        return true;
    ADD_FAILURE() << "stopped on " << f.driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    return false;
}

template <class P>
bool openOtcEntryOnce(MoneyRoadFixture& f, const char* tab, const char* caption)
{
    const QString cap = QString::fromUtf8(caption);
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("交易")); }) || !f.tapText(QStringLiteral("交易")))
        return false;
    // The trade home's entry unfolds under the finger (its list dragged up until it is in
    // view), then its one function, the lower of the two captions, opens the menu.
    const QString entry = QStringLiteral("多金融产品");
    const auto captions = [&] {
        QList<axp::View*> out;
        for (axp::View* v : f.driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == entry && v->window(); }))
            out << v;
        return out;
    };
    if (!f.waitFor([&] { return f.showsText(entry); }))
        return false;
    bool unfolded = false;
    for (int drag = 0; drag < 8 && !unfolded; ++drag) {
        unfolded = f.tapText(entry) && f.waitFor([&] { return captions().size() > 1; }, 20);
        if (!unfolded) {
            f.driver->drag(axp::Point(160, 420), axp::Point(160, 220));
            f.waitFor([] { return false; }, 3);
        }
    }
    if (!unfolded)
        return false;
    QList<axp::View*> all = captions();
    std::sort(all.begin(), all.end(), [](axp::View* a, axp::View* b) {
        return a->convertToWindow(a->bounds().center()).y() < b->convertToWindow(b->bounds().center()).y();
    });
    axp::View* target = all.last();
    for (axp::View* up = target; up; up = up->superview())
        if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up)) {
            target = up;
            break;
        }
    if (!f.driver->tap(target))
        return false;
    const auto loginForm = [&] {
        return !f.driver->views([](axp::View* v) {
                        auto* t = dynamic_cast<axp::TextField*>(v);
                        return t && t->placeholder() == QStringLiteral("请输入账号") && !t->isHidden() && t->window();
                    }).isEmpty();
    };
    const QString menu = QStringLiteral("证券理财");
    if (!f.waitFor([&] { return f.showsText(menu) || loginForm(); }))
        return false;
    if (loginForm() && (!f.login("1001") || !f.waitFor([&] { return f.showsText(menu); })))
        return false;
    if (tab && (!f.tapText(QString::fromUtf8(tab)) || !f.waitFor([&] { return f.showsText(cap); })))
        return false;
    // A caption below the fold: the menu's list dragged up until a finger reaches it.
    // A caption below the fold: the menu's list dragged up until a finger reaches it.
    bool tapped = f.tapText(cap);
    for (int drag = 0; drag < 6 && !tapped; ++drag) {
        f.driver->drag(axp::Point(160, 420), axp::Point(160, 220));
        f.waitFor([] { return false; }, 3);
        tapped = f.tapText(cap);
    }
    if (!tapped)
        return false;
    if (!f.waitFor([&] { return f.shown<P>() != nullptr; }) && !(loginForm() && f.login("1001")))
        return false;
    if (!f.waitFor([&] { return f.shown<P>() != nullptr && ax::AxTradeConfigration::sharedManager().loginstatus(); }))
        return false;
    f.driver->settle();
    f.dismissAlerts();
    return true;
}

bool otcRetype(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    if (field->text() == text)
        return true;
    field->setText(QString());
    const bool typed = f.driver->typeText(field, text);
    field->resignFirstResponder();
    return typed;
}

// The product typed and its lookup shown.
bool chooseProduct(MoneyRoadFixture& f, ax::AxOTCSPRPage* page, const QString& code, const QString& name)
{
    if (page->codeField()->text() != code || page->nameLabel()->text() != name) {
        page->codeField()->setText(QString());
        if (!f.driver->typeText(page->codeField(), code))
            return false;
    }
    return f.waitFor([&] { return page->nameLabel()->text() == name; });
}

bool tapSubmit(MoneyRoadFixture& f, axp::View* button)
{
    if (!f.alerts().isEmpty())
        return true;
    return f.driver->tap(button);
}

int otcOrdersOf(MoneyRoadFixture& f, const char* code, const char* flag)
{
    int n = 0;
    for (const QueryRow& o : f.otcBook->orders)
        n += cellOf(o, "prod_code") == QLatin1String(code) && cellOf(o, "business_flag") == QLatin1String(flag);
    return n;
}

// A subscription of SP0001 (no e-contract, a level the customer covers): no step of the
// gate, straight to "交易确认".
MoneyRoad subscribeRoad(const char* key, QStringList settings)
{
    return MoneyRoad{
        key,
        "1001",
        std::move(settings),
        [](MoneyRoadFixture& f) { return openOtcEntry<ax::AxOTCSPRPage>(f, nullptr, "产品认购"); },
        [](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            return page && chooseProduct(f, page, QStringLiteral("SP0001"), QStringLiteral("稳健收益1号")) &&
                   otcRetype(f, page->amountField(), QStringLiteral("20000"));
        },
        [](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            return page && tapSubmit(f, page->submitButton());
        },
        [](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            return page && page->codeField()->text() == QLatin1String("SP0001") &&
                   page->amountField()->text() == QLatin1String("20000");
        },
        [](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            return page && (page->userSelectedCode(QStringLiteral("SP0003")), true);
        },
        [](MoneyRoadFixture& f) { return otcOrdersOf(f, "SP0001", "130"); },
        true,
        QStringLiteral("委托请求已提交"),
    };
}

const axtest::MoneyRoadRegistration kOtcSubscribe{subscribeRoad("otc.subscribe", {})};

// The product's contract read in the reader and its box ticked, as a customer does.
bool readContract(MoneyRoadFixture& f, ax::AxFundSignContractView* contract)
{
    return axtest::readAndTickContract(*f.driver, [&](const std::function<bool()>& done) { return f.waitFor(done, 600); }, contract);
}

// The steps of the gate the customer accepts after "提交" (the agreement, the contract),
// until an alert (the confirmation, a refusal) shows.
void acceptGate(MoneyRoadFixture& f, ax::AxOtcGateRunner* gate)
{
    for (int step = 0; step < 4; ++step) {
        f.waitFor([&] { return !f.alerts().isEmpty() || gate->dialog() != nullptr; }, 30);
        if (!f.alerts().isEmpty())
            return;
        if (auto* agreement = dynamic_cast<ax::AxSignContractView*>(gate->dialog())) {
            agreement->setChecked(true);
            agreement->onSignContractDispose(0);
        } else if (auto* contract = dynamic_cast<ax::AxFundSignContractView*>(gate->dialog())) {
            readContract(f, contract);
            f.driver->tap(contract->buttonOK());
        } else {
            return;
        }
        f.driver->settle();
    }
}

// On the channel the product's record names no e-contract flag: the first submit of the
// launch asks the e-signature agreement, which the customer accepts.
MoneyRoad channelRoad()
{
    MoneyRoad road = subscribeRoad("otc.channelSubscribe", {QStringLiteral("trade_otc_aisle=opwa")});
    road.submit = [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCSPRPage>();
        if (!page || !tapSubmit(f, page->submitButton()))
            return false;
        acceptGate(f, page->gate());
        return true;
    };
    return road;
}

const axtest::MoneyRoadRegistration kOtcChannelSubscribe{channelRoad()};

// The service product tg0001 (30 a month, a minimum of 1 month), no e-contract.
const axtest::MoneyRoadRegistration kServiceBuy{MoneyRoad{
    "otc.serviceBuy",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openOtcEntry<ax::AxOTCServicePRPage>(f, "服务产品", "产品购买"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCServicePRPage>();
        if (!page)
            return false;
        if (page->priceLabel()->text().isEmpty() || page->codeField()->text() != QLatin1String("tg0001")) {
            page->codeField()->setText(QString());
            if (!f.driver->typeText(page->codeField(), QStringLiteral("tg0001")))
                return false;
        }
        // The field takes an amount of money and is called so; the unit price is the row above.
        return f.waitFor([&] { return page->priceLabel()->text() == QStringLiteral("30元/月"); }) &&
               f.showsText(QStringLiteral("购买金额")) && !f.showsText(QStringLiteral("购买价格")) &&
               otcRetype(f, page->amountField(), QStringLiteral("90"));
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCServicePRPage>();
        // Its answer names no e-contract flag: the agreement and the contract, once.
        if (!page || !tapSubmit(f, page->submitButton()))
            return false;
        acceptGate(f, page->gate());
        return true;
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCServicePRPage>();
        return page && page->amountField()->text() == QLatin1String("90");
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCServicePRPage>();
        return page && (page->amountField()->setText(QStringLiteral("60")),
                        page->amountField()->sendActionsForControlEvents(axp::ControlEventEditingChanged), true);
    },
    [](MoneyRoadFixture& f) {
        int n = 0;
        for (const QueryRow& r : f.otcBook->serviceFlows)
            n += cellOf(r, "prod_code") == QLatin1String("tg0001") && cellOf(r, "entrust_balance") == QLatin1String("90.00");
        return n;
    },
    true,
    QStringLiteral("委托请求已提交"),
}};

// A pricing sell of 100 of SP0003 (2000 held) at 1.01 between investors.
const MoneyRoad kTransferRoad{
    "otc.transferOrder",
    "1001",
    {},
    [](MoneyRoadFixture& f) { return openOtcEntry<ax::AxOTCIDPPage>(f, nullptr, "定价卖出"); },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCIDPPage>();
        if (!page)
            return false;
        axp::TextField* code = page->field(QStringLiteral("产品代码"));
        if (code->text() != QLatin1String("SP0003")) {
            code->setText(QString());
            if (!f.driver->typeText(code, QStringLiteral("SP0003")))
                return false;
        }
        return f.waitFor([&] { return !page->amountLabel()->text().isEmpty(); }) &&
               otcRetype(f, page->field(QStringLiteral("委托价格")), QStringLiteral("1.01")) &&
               otcRetype(f, page->field(QStringLiteral("委托数量")), QStringLiteral("100"));
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCIDPPage>();
        return page && tapSubmit(f, page->submitButton());
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCIDPPage>();
        return page && page->field(QStringLiteral("委托数量"))->text() == QLatin1String("100");
    },
    [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCIDPPage>();
        return page && (page->userSelectedCode(QStringLiteral("SP0002")), true);
    },
    [](MoneyRoadFixture& f) {
        int n = 0;
        for (const QueryRow& t : f.otcBook->transfers)
            n += cellOf(t, "prod_prop") == QLatin1String("OS0") && cellOf(t, "entrust_amount") == QLatin1String("100");
        return n;
    },
    true,
    QStringLiteral("委托请求已提交"),
};
const axtest::MoneyRoadRegistration kTransfer{kTransferRoad};

// A pricing buy of 100 of SP0003 at 1.01 between investors: the buy page shows 可用资金,
// which an order whose answer was lost may have moved.
MoneyRoad transferBuyRoad()
{
    MoneyRoad road = kTransferRoad;
    road.open = [](MoneyRoadFixture& f) { return openOtcEntry<ax::AxOTCIDPPage>(f, nullptr, "定价买入"); };
    road.fill = [](MoneyRoadFixture& f) {
        auto* page = f.shown<ax::AxOTCIDPPage>();
        if (!page)
            return false;
        axp::TextField* code = page->field(QStringLiteral("产品代码"));
        if (code->text() != QLatin1String("SP0003")) {
            code->setText(QString());
            if (!f.driver->typeText(code, QStringLiteral("SP0003")))
                return false;
        }
        // The buyable amount is asked once the price is in.
        return otcRetype(f, page->field(QStringLiteral("委托价格")), QStringLiteral("1.01")) &&
               f.waitFor([&] { return !page->amountLabel()->text().isEmpty(); }) &&
               otcRetype(f, page->field(QStringLiteral("委托数量")), QStringLiteral("100"));
    };
    road.booked = [](MoneyRoadFixture& f) {
        int n = 0;
        for (const QueryRow& t : f.otcBook->transfers)
            n += cellOf(t, "prod_prop") == QLatin1String("OB0") && cellOf(t, "entrust_amount") == QLatin1String("100");
        return n;
    };
    road.funds = {103, 405};
    return road;
}
const axtest::MoneyRoadRegistration kTransferBuy{transferBuyRoad()};

// --- every other row through its own page ------------------------------------------------

// The placed words of a row, as the lifecycle shows them when the page has gone.
QString placedWords(const char* key) { return ax::AxMoneyFunctions::placedText(*ax::AxMoneyFunctions::byKey(QString::fromLatin1(key))); }

// An order of one variant of the product order form: the menu tab and caption that open it,
// the product and the amount typed, the business flag under which the book holds it, another
// product of the same list (changed under the confirmation; null: none), and whether the
// customer picks the processing date (a reserved subscription).
struct OtcOrderForm {
    const char* key;
    QStringList settings;
    const char* tab;
    const char* caption;
    const char* code;
    const char* name;
    const char* amount;
    const char* flag;
    const char* other;
    bool picksDate = false;
};

// An order that pays now holds its money, never more than the customer has: the customer of
// these roads has enough for every order each outcome may place (a trust plan's million).
void enoughMoney(MoneyRoadFixture& f)
{
    f.trade->setCapital(QStringLiteral("1001"), QStringLiteral("0"), QStringLiteral("10000000.00"), QStringLiteral("10000000.00"),
                        QStringLiteral("10000000.00"), QStringLiteral("0.00"));
}

MoneyRoad orderFormRoad(const OtcOrderForm& c)
{
    const QString code = QString::fromLatin1(c.code), name = QString::fromUtf8(c.name), amount = QString::fromLatin1(c.amount);
    MoneyRoad road{
        c.key,
        "1001",
        c.settings,
        [c](MoneyRoadFixture& f) { return openOtcEntry<ax::AxOTCSPRPage>(f, c.tab, c.caption); },
        [c, code, name, amount](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            // The product and the customer's account at its registrar, both looked up.
            if (!page || !chooseProduct(f, page, code, name))
                return false;
            // A product whose record names its registrar is ordered with the account there.
            const auto needsAccount = [page, code] {
                for (const ax::AxOtcProductInfoData& r : page->records())
                    if (r.productCodeStr == code)
                        return !r.taCode.isEmpty();
                return false;
            };
            if (needsAccount() && !f.waitFor([page] { return page->otcAccount().has_value(); }))
                return false;
            if (axp::TextField* date = page->hopeDateField()) {
                // A reserved subscription takes the day picked; the others the product's open day.
                if (c.picksDate && date->text().isEmpty())
                    date->setText(axp::exchangeToday().addDays(1).toString(QStringLiteral("yyyyMMdd")));
                if (!f.waitFor([date] { return !date->text().isEmpty(); }))
                    return false;
            }
            return otcRetype(f, page->amountField(), amount);
        },
        [](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            if (!page || !tapSubmit(f, page->submitButton()))
                return false;
            acceptGate(f, page->gate());
            return true;
        },
        [code, amount](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            return page && page->codeField()->text() == code && page->amountField()->text() == amount;
        },
        nullptr,
        [c](MoneyRoadFixture& f) { return otcOrdersOf(f, c.code, c.flag); },
        true,
        placedWords(c.key),
    };
    road.prepare = enoughMoney;
    if (c.other)
        road.editUnderConfirmation = [other = QString::fromLatin1(c.other)](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            return page && (page->userSelectedCode(other), true);
        };
    return road;
}

const QStringList kChannel{QStringLiteral("trade_otc_aisle=opwa")};
const QStringList kEdition{QStringLiteral("custumer_type_flag=vbak")};

// The edition's session learns the customer's registrar accounts only from the OTC login of
// its more-trade page; the edition's roads from the product menu order products that name
// no registrar: copies of SP0001 (held too) and SP0002 without one.
void editionProducts(MoneyRoadFixture& f)
{
    const auto copy = [&f](const char* from, const char* code, const char* name) {
        for (QueryRow p : f.otcBook->products)
            if (cellOf(p, "prod_code") == QLatin1String(from)) {
                p[QStringLiteral("prod_code")] = QString::fromLatin1(code);
                p[QStringLiteral("prod_name")] = QString::fromUtf8(name);
                p[QStringLiteral("prodalias_name")] = QString::fromUtf8(name);
                p[QStringLiteral("ta_code")] = QString();
                f.otcBook->products << p;
                return;
            }
    };
    copy("SP0001", "SP0005", "稳健收益5号");
    copy("SP0002", "SP0006", "季季增利6号");
    for (QueryRow h : f.otcBook->holdings)
        if (cellOf(h, "prod_code") == QLatin1String("SP0003")) {
            h[QStringLiteral("prod_code")] = QStringLiteral("SP0005");
            h[QStringLiteral("prod_name")] = QStringLiteral("稳健收益5号");
            h[QStringLiteral("allot_no")] = QStringLiteral("H0005");
            f.otcBook->holdings << h;
            break;
        }
}

MoneyRoad editionRoad(const OtcOrderForm& c)
{
    MoneyRoad road = orderFormRoad(c);
    road.prepare = [](MoneyRoadFixture& f) {
        enoughMoney(f);
        editionProducts(f);
    };
    return road;
}

const axtest::MoneyRoadRegistration kOrderForms[] = {
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.purchase", {}, nullptr, "产品申购", "SP0001", "稳健收益1号", "20000", "122", "SP0003"})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.redeem", {}, nullptr, "产品赎回", "SP0003", "收益凭证3号", "100", "124", "SP0002"})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.bankSubscribe", {}, "银行理财", "产品认购", "BK0001", "银行理财甲", "60000", "130", "BK0002"})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.bankPurchase", {}, "银行理财", "产品申购", "BK0002", "银行理财乙", "20000", "122", "BK0001"})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.reserveSubscribe", {}, nullptr, "预约认购", "RS0001", "预约理财1号", "20000", "130", nullptr, true})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.reservePurchase", {}, nullptr, "预约申购", "RS0001", "预约理财1号", "20000", "122", nullptr})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.reserveRedeem", {}, nullptr, "预约赎回", "RS0001", "预约理财1号", "100", "124", nullptr})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.channelPurchase", kChannel, nullptr, "产品申购", "SP0001", "稳健收益1号", "20000", "122", "SP0003"})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.channelRedeem", kChannel, nullptr, "产品赎回", "SP0003", "收益凭证3号", "100", "124", "SP0002"})},
    axtest::MoneyRoadRegistration{editionRoad({"otc.editionSubscribe", kEdition, nullptr, "产品认购", "SP0005", "稳健收益5号", "20000", "130", "SP0001"})},
    axtest::MoneyRoadRegistration{editionRoad({"otc.editionPurchase", kEdition, nullptr, "产品申购", "SP0005", "稳健收益5号", "20000", "122", "SP0001"})},
    axtest::MoneyRoadRegistration{editionRoad({"otc.editionRedeem", kEdition, nullptr, "产品赎回", "SP0005", "稳健收益5号", "100", "124", "SP0001"})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.editionReserveSubscribe", kEdition, nullptr, "预约认购", "RS0001", "预约理财1号", "20000", "130", nullptr, true})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.editionReservePurchase", kEdition, nullptr, "预约申购", "RS0001", "预约理财1号", "20000", "122", nullptr})},
    axtest::MoneyRoadRegistration{orderFormRoad({"otc.editionReserveRedeem", kEdition, nullptr, "预约赎回", "RS0001", "预约理财1号", "100", "124", nullptr})},
};

// The trust plan's reservation (variant 3) goes straight to its confirmation; the counter
// books it once the client holds the e-signature right and the plan's contract.
MoneyRoad trustRoad()
{
    MoneyRoad road = orderFormRoad({"otc.trustReserve", {}, "信托产品", "预约认购", "TR0001", "信托计划一期", "1000000", "122", nullptr});
    road.prepare = [](MoneyRoadFixture& f) {
        enoughMoney(f);
        f.counters->grantClientRights(QStringLiteral("e"));
        f.counters->rows(103, 28385) << QueryRow{{QStringLiteral("prod_code"), QStringLiteral("TR0001")},
                                                 {QStringLiteral("prodta_no"), QStringLiteral("TR01")},
                                                 {QStringLiteral("econtract_status"), QStringLiteral("1")}};
    };
    return road;
}

const axtest::MoneyRoadRegistration kTrustReserve{trustRoad()};

// The gate's e-contract signing of SP0002 (contract "1"): "提交", the e-signature agreement
// the first time, then the contract accepted sends 28384 with no confirmation of its own.
// Every submit starts from an unsigned contract: the counter's signed contracts of SP0002 are
// put aside (and counted) before the form is filled again.
int gSetAsideContracts = 0;

MoneyRoad eContractRoad(const char* key, QStringList settings, const char* code, const char* name)
{
    MoneyRoad road{
        key,
        "1001",
        std::move(settings),
        [](MoneyRoadFixture& f) {
            gSetAsideContracts = 0;
            return openOtcEntry<ax::AxOTCSPRPage>(f, nullptr, "产品认购");
        },
        [code, name](MoneyRoadFixture& f) {
            // The counter keeps every signed contract in one list, the edition's too.
            QList<QueryRow>& signedRows = f.counters->rows(103, 28385);
            gSetAsideContracts += int(signedRows.removeIf([code](const QueryRow& r) { return cellOf(r, "prod_code") == QLatin1String(code); }));
            auto* page = f.shown<ax::AxOTCSPRPage>();
            return page && chooseProduct(f, page, QString::fromLatin1(code), QString::fromUtf8(name)) &&
                   otcRetype(f, page->amountField(), QStringLiteral("8800"));
        },
        [](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            if (!page || !tapSubmit(f, page->submitButton()))
                return false;
            for (int step = 0; step < 3; ++step) {
                if (!f.waitFor([&] { return !f.alerts().isEmpty() || page->gate()->dialog() != nullptr; }, 30))
                    return false;
                if (!f.alerts().isEmpty())
                    return true;
                if (auto* agreement = dynamic_cast<ax::AxSignContractView*>(page->gate()->dialog())) {
                    agreement->setChecked(true);
                    agreement->onSignContractDispose(0);
                } else if (auto* contract = dynamic_cast<ax::AxFundSignContractView*>(page->gate()->dialog())) {
                    readContract(f, contract);
                    // The signing goes with this tap.
                    return f.driver->tap(contract->buttonOK());
                }
                f.driver->settle();
                f.waitFor([&] { return page->gate()->dialog() == nullptr || !f.alerts().isEmpty(); }, 30);
            }
            return false;
        },
        [code](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCSPRPage>();
            return page && page->codeField()->text() == QLatin1String(code) && page->amountField()->text() == QLatin1String("8800");
        },
        nullptr,
        [code](MoneyRoadFixture& f) {
            int n = gSetAsideContracts;
            for (const QueryRow& r : f.counters->rows(103, 28385))
                n += cellOf(r, "prod_code") == QLatin1String(code);
            return n;
        },
        false,
        placedWords(key),
    };
    road.silentList = false;
    return road;
}

const axtest::MoneyRoadRegistration kEContractSign{eContractRoad("otc.eContractSign", {}, "SP0002", "季季增利2号")};

MoneyRoad editionEContractRoad()
{
    MoneyRoad road = eContractRoad("otc.editionEContractSign", kEdition, "SP0006", "季季增利6号");
    road.prepare = editionProducts;
    return road;
}

const axtest::MoneyRoadRegistration kEditionEContractSign{editionEContractRoad()};

// The product account opening of one kind: the first offered registrar at which the
// customer holds no account yet (the counter holds three more of them for the roads).
MoneyRoad openAccountRoad(const char* key, const char* tab, bool bank)
{
    const auto held = [bank](MoneyRoadFixture& f) {
        QStringList out;
        for (const QueryRow& a : bank ? f.otcBook->bankAccounts : f.otcBook->taAccounts)
            if (cellOf(a, "fund_account") == QLatin1String("1001"))
                out << cellOf(a, "prodta_no");
        return out;
    };
    return MoneyRoad{
        key,
        "1001",
        {},
        [tab](MoneyRoadFixture& f) { return openOtcEntry<ax::AxOTCOpenAccountPage>(f, tab, "开户"); },
        [held](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCOpenAccountPage>();
            if (!page || !f.waitFor([page] { return !page->companies().isEmpty(); }))
                return false;
            const QStringList opened = held(f);
            for (int i = 0; i < page->companies().size(); ++i)
                if (!opened.contains(page->companies()[i].taNo)) {
                    page->picker()->setSelectedIndex(i);
                    return page->taNo() == page->companies()[i].taNo;
                }
            return false;
        },
        [](MoneyRoadFixture& f) {
            auto* page = f.shown<ax::AxOTCOpenAccountPage>();
            return page && tapSubmit(f, page->openButton());
        },
        [](MoneyRoadFixture& f) {
            // The company chosen stays chosen (the list may be read again under it).
            auto* page = f.shown<ax::AxOTCOpenAccountPage>();
            return page && f.waitFor([page] { return !page->taNo().isEmpty(); });
        },
        nullptr,
        [held](MoneyRoadFixture& f) { return int(held(f).size()); },
        true,
        placedWords(key),
        [](MoneyRoadFixture& f) {
            for (const char* ta : {"TA91", "TA92", "TA93"}) {
                QueryRow r = f.otcBook->registrars.first();
                r[QStringLiteral("prodta_no")] = QString::fromLatin1(ta);
                r[QStringLiteral("agency_no")] = QStringLiteral("AG") + QString::fromLatin1(ta);
                r[QStringLiteral("ta_shortname")] = QStringLiteral("登记机构") + QString::fromLatin1(ta);
                r[QStringLiteral("ta_name")] = QStringLiteral("登记机构") + QString::fromLatin1(ta);
                f.otcBook->registrars << r;
            }
        },
    };
}

const axtest::MoneyRoadRegistration kOpenAccounts[] = {
    axtest::MoneyRoadRegistration{openAccountRoad("otc.openAccount", nullptr, false)},
    axtest::MoneyRoadRegistration{openAccountRoad("otc.trustOpenAccount", "信托产品", false)},
    axtest::MoneyRoadRegistration{openAccountRoad("otc.bankOpenAccount", "银行理财", true)},
};

// A pricing sell of 100 of SP0003 at 1.01, on the OPWA channel and on the edition's counter.
MoneyRoad transferRoad(const char* key, QStringList settings)
{
    MoneyRoad road = kTransferRoad;
    road.key = key;
    road.settings = std::move(settings);
    road.placedText = placedWords(key);
    return road;
}

const axtest::MoneyRoadRegistration kTransfers[] = {
    axtest::MoneyRoadRegistration{transferRoad("otc.channelTransferOrder", kChannel)},
    axtest::MoneyRoadRegistration{transferRoad("otc.editionTransferOrder", kEdition)},
};

// --- the customer's roads ---------------------------------------------------------------

class OtcRoads : public MoneyRoadFixture {
protected:
    // A subscription of 8800 of SP0002 from the product menu, through the e-signature
    // agreement (when the road shows it) to the product's contract; null if it never shows.
    ax::AxFundSignContractView* contractOfASubscription()
    {
        if (!openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "产品认购"))
            return nullptr;
        auto* page = shown<ax::AxOTCSPRPage>();
        if (!chooseProduct(*this, page, QStringLiteral("SP0002"), QStringLiteral("季季增利2号")) ||
            !otcRetype(*this, page->amountField(), QStringLiteral("8800")) || !driver->tap(page->submitButton()))
            return nullptr;
        for (int step = 0; step < 4; ++step) {
            if (!waitFor([&] { return page->gate()->dialog() != nullptr; }))
                return nullptr;
            driver->settle();
            if (auto* agreement = dynamic_cast<ax::AxSignContractView*>(page->gate()->dialog())) {
                agreement->setChecked(true);
                agreement->onSignContractDispose(0);
                waitFor([&] { return page->gate()->dialog() != agreement; }, 30);
            }
            if (auto* contract = dynamic_cast<ax::AxFundSignContractView*>(page->gate()->dialog()))
                return contract;
        }
        return nullptr;
    }
    // Accepts whatever step of the gate is on screen; true once "交易确认" shows.
    bool throughGate(ax::AxOTCSPRPage* page, QStringList* steps)
    {
        for (int guard = 0; guard < 12; ++guard) {
            if (!waitFor([&] {
                    return alertSays(QStringLiteral("交易确认")) || alertSays(QStringLiteral("风险确认")) ||
                           page->gate()->dialog() != nullptr;
                }))
                return false;
            driver->settle();
            if (alertSays(QStringLiteral("交易确认")))
                return true;
            if (alertSays(QStringLiteral("风险确认"))) {
                *steps << QStringLiteral("risk");
                driver->record(QStringLiteral("otc_gate_risk"));
                press(QStringLiteral("确定"));
                continue;
            }
            if (auto* agreement = dynamic_cast<ax::AxSignContractView*>(page->gate()->dialog())) {
                *steps << QStringLiteral("agreement");
                driver->record(QStringLiteral("otc_gate_agreement"));
                agreement->setChecked(true);
                agreement->onSignContractDispose(0);
            } else if (auto* contract = dynamic_cast<ax::AxFundSignContractView*>(page->gate()->dialog())) {
                *steps << QStringLiteral("contract");
                driver->record(QStringLiteral("otc_gate_contract"));
                readContract(*this, contract);
                if (!driver->tap(contract->buttonOK()))
                    return false;
            }
            driver->settle();
            waitFor([&] { return page->gate()->dialog() == nullptr || !alerts().isEmpty(); }, 30);
        }
        return false;
    }
    // The row of the "撤单" list (OTCStockSRWithdrawPage) whose allotment is `allot`: its
    // "撤单" button, scrolled into view and tapped.
    bool tapCancelOf(const QString& allot)
    {
        auto* list = shown<ax::AxStockSearchPage>();
        if (!list || list->targetName() != QLatin1String("OTCStockSRWithdrawPage"))
            return false;
        return axtest::tapButtonOfRow(*driver, list, QStringLiteral("allot_no"), allot, QStringLiteral("撤单"));
    }
    // The subscription of SP0002 (e-contract "1", level 4) through every step, then the
    // order's list and its cancel.
    void subscribeThroughTheGate(bool opwa)
    {
        const int orderFn = opwa ? 834010 : 10411, orderSys = opwa ? 14 : 103;
        auto* page = shown<ax::AxOTCSPRPage>();
        ASSERT_TRUE(page);
        ASSERT_TRUE(chooseProduct(*this, page, QStringLiteral("SP0002"), QStringLiteral("季季增利2号")));
        EXPECT_FALSE(peer.requestsFor(opwa ? 14 : 103, opwa ? 834007 : 10400).isEmpty());
        ASSERT_TRUE(otcRetype(*this, page->amountField(), QStringLiteral("8800")));
        driver->record(opwa ? QStringLiteral("otc_opwa_form") : QStringLiteral("otc_counter_form"));
        ASSERT_TRUE(driver->tap(page->submitButton()));
        QStringList steps;
        ASSERT_TRUE(throughGate(page, &steps)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        // The records of the channel carry no e-contract flag: no contract there.
        EXPECT_EQ(steps, opwa ? QStringList({QStringLiteral("agreement"), QStringLiteral("risk")})
                              : QStringList({QStringLiteral("agreement"), QStringLiteral("contract"), QStringLiteral("risk")}));
        EXPECT_EQ(peer.requestsFor(103, 207).size(), 1);
        EXPECT_EQ(peer.requestsFor(103, 28384).size(), opwa ? 0 : 1);
        if (!opwa) {
            EXPECT_EQ(peer.requestsFor(103, 28385).last().value(QStringLiteral("prod_code")), QStringLiteral("SP0002"));
            EXPECT_EQ(peer.requestsFor(103, 28384).last().value(QStringLiteral("sub_risk_flag")), QStringLiteral("a"));
        }
        EXPECT_TRUE(alertSays(QStringLiteral("产品代码:SP0002")));
        EXPECT_TRUE(alertSays(QStringLiteral("认购金额:8800")));
        driver->record(opwa ? QStringLiteral("otc_opwa_confirm") : QStringLiteral("otc_counter_confirm"));
        EXPECT_TRUE(peer.requestsFor(orderSys, orderFn).isEmpty()) << "the order went before its confirmation";
        ASSERT_TRUE(press(QStringLiteral("确定")));
        ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }))
            << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(peer.requestsFor(orderSys, orderFn).size(), 1);
        const axpeer::Request order = peer.requestsFor(orderSys, orderFn).last();
        EXPECT_EQ(order.value(QStringLiteral("prod_code")), QStringLiteral("SP0002"));
        EXPECT_EQ(order.value(QStringLiteral("entrust_balance")), QStringLiteral("8800"));
        EXPECT_EQ(order.value(QStringLiteral("prodta_no")), QStringLiteral("TA01"));
        QString allot;
        for (const QueryRow& o : otcBook->orders)
            if (cellOf(o, "prod_code") == QLatin1String("SP0002") && cellOf(o, "entrust_balance") == QLatin1String("8800.00"))
                allot = cellOf(o, "allot_no");
        ASSERT_FALSE(allot.isEmpty());
        EXPECT_TRUE(page->codeField()->text().isEmpty()) << "the form kept the placed order";
        dismissAlerts();

        // Its list ("撤单"), the row's cancel.
        ASSERT_TRUE(back());
        ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("撤单")); }));
        ASSERT_TRUE(tapText(QStringLiteral("撤单")));
        ASSERT_TRUE(waitFor([&] { return tapCancelOf(allot); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        driver->record(opwa ? QStringLiteral("otc_opwa_list") : QStringLiteral("otc_counter_list"));
        ASSERT_TRUE(waitFor([&] { return !alerts().isEmpty(); }));
        ASSERT_TRUE(press(QStringLiteral("确定")));
        const int cancelFn = opwa ? 834013 : 10414;
        ASSERT_TRUE(waitFor([&] { return peer.requestsFor(opwa ? 14 : 103, cancelFn).size() == 1; }));
        EXPECT_EQ(peer.requestsFor(opwa ? 14 : 103, cancelFn).last().value(QStringLiteral("allot_no")), allot);
        ASSERT_TRUE(waitFor([&] {
            for (const QueryRow& o : otcBook->orders)
                if (cellOf(o, "allot_no") == allot)
                    return cellOf(o, "withdraw_flag") == QLatin1String("0");
            return false;
        }));
        // The cancel's words, then back through the menu.
        EXPECT_TRUE(waitFor([&] { return alertSays(QStringLiteral("撤单")); }));
        driver->record(opwa ? QStringLiteral("otc_opwa_cancelled") : QStringLiteral("otc_counter_cancelled"));
        dismissAlerts();
        ASSERT_TRUE(waitFor([&] { dismissAlerts(); return back(); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(waitFor([&] { return showsText(QStringLiteral("产品认购")); }));
    }
};

TEST_F(OtcRoads, SubscriptionOnTheCounterPassesTheGateAndIsCancelledFromItsList)
{
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "产品认购"));
    subscribeThroughTheGate(false);
}

// The contract the counter names opens in the pop-up only at a web address: a local file
// (as a counter's "econtract_content" might name one) loads nothing, the preview says why,
// and a contract nobody could read is not agreed to.
TEST_F(OtcRoads, AContractAddressThatIsNoWebAddressOpensNothingAndSaysWhy)
{
    for (QueryRow& p : otcBook->products)
        if (cellOf(p, "prod_code") == QLatin1String("SP0002"))
            p[QStringLiteral("econtract_content")] = QStringLiteral("file:///etc/hostname");
    launch();
    ax::AxFundSignContractView* contract = contractOfASubscription();
    ASSERT_NE(contract, nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(tapText(QStringLiteral("阅读")));
    driver->settle();
    ax::AxAgreementReader* reader = contract->reader();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(contract->openedAddress(), QStringLiteral("file:///etc/hostname"));
    EXPECT_EQ(reader->webView()->errorText(), axp::WebView::kNotWebAddressText);
    EXPECT_TRUE(showsText(axp::WebView::kNotWebAddressText));
    EXPECT_EQ(reader->webView()->engineView(), nullptr) << "something of it was loaded";
    waitFor([] { return false; }, 5); // the reader drawn
    driver->record(QStringLiteral("otc_contract_not_a_web_address"));
    ASSERT_FALSE(contract->arrayChecks().isEmpty());
    EXPECT_FALSE(contract->isRead(0));
    EXPECT_FALSE(contract->arrayChecks()[0]->isUserInteractionEnabled()) << "an unread contract could be agreed to";
}

// The contract the counter names is served by the peer at an address with its port: it loads
// in the pop-up's preview, and once read it can be agreed to.
TEST_F(OtcRoads, TheCountersContractLoadsFromThePeerAndCanBeAgreedTo)
{
    launch();
    ax::AxFundSignContractView* contract = contractOfASubscription();
    ASSERT_NE(contract, nullptr) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    // Unread, its box does not tick.
    ASSERT_FALSE(contract->arrayChecks().isEmpty());
    driver->tap(contract->arrayChecks()[0]);
    EXPECT_FALSE(contract->arrayChecks()[0]->isChecked()) << "the contract was accepted unopened";
    ASSERT_TRUE(tapText(QStringLiteral("阅读")));
    ax::AxAgreementReader* reader = contract->reader();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(QUrl(contract->openedAddress()).port(), int(startup->httpPort())) << contract->openedAddress().toStdString();
    const auto served = [&] { return startup->httpRequests().contains(QStringLiteral("/econtract/SP0002.html")); };
    ASSERT_TRUE(waitFor([&] { return served() && !reader->webView()->isLoading(); }, 600)) << "the contract was not asked for";
    EXPECT_TRUE(reader->webView()->errorText().isEmpty()) << "the contract did not load";
    driver->record(QStringLiteral("otc_contract_loaded"));
    ASSERT_TRUE(waitFor([&] { return contract->isRead(0); }, 600));
    EXPECT_TRUE(contract->arrayChecks()[0]->isUserInteractionEnabled()) << "a contract that loaded cannot be agreed to";
}

// "产品信息" lists each product's status and, on its detail, its risk level in the words of
// the product dictionaries, never the counter's codes.
TEST_F(OtcRoads, TheProductListNamesStatusAndRiskInWords)
{
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxStockSearchPage>(*this, nullptr, "产品信息"));
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("季季增利2号")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const QStringList list = driver->visibleTexts();
    EXPECT_TRUE(list.contains(QStringLiteral("认购"))) << list.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("开放期"))) << list.join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("otc_product_list_words"));
    ASSERT_TRUE(tapText(QStringLiteral("季季增利2号")));
    EXPECT_TRUE(waitFor([&] { return showsText(QStringLiteral("中高风险")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    driver->record(QStringLiteral("otc_product_detail_words"));
}

// The order page's product list below the form names each status in words too; a row still
// hands its own code to the form.
TEST_F(OtcRoads, TheOrderPagesProductListNamesTheStatusInWords)
{
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "产品认购"));
    auto* page = shown<ax::AxOTCSPRPage>();
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("季季增利2号")); })) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    const QStringList list = driver->visibleTexts();
    EXPECT_TRUE(list.contains(QStringLiteral("开放期"))) << list.join(QLatin1Char('|')).toStdString();
    for (const char* code : {"0", "1", "2"})
        EXPECT_FALSE(list.contains(QString::fromLatin1(code))) << "a status shown as its code " << code;
    driver->record(QStringLiteral("otc_order_list_words"));
    ASSERT_TRUE(tapText(QStringLiteral("季季增利2号")));
    EXPECT_TRUE(waitFor([&] { return page->codeField()->text() == QStringLiteral("SP0002"); })) << page->codeField()->text().toStdString();
}

TEST_F(OtcRoads, SubscriptionOnTheChannelPassesTheAgreementAndTheRisk)
{
    launch({QStringLiteral("trade_otc_aisle=opwa")});
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "产品认购"));
    subscribeThroughTheGate(true);
}

// A product whose e-contract flag is neither "0" nor one the page knows ("3") goes through
// the contract step like "1": only "0" skips it.
TEST_F(OtcRoads, AnUnknownContractFlagOpensTheContractStep)
{
    for (QueryRow& p : otcBook->products)
        if (cellOf(p, "prod_code") == QLatin1String("SP0001")) {
            p[QStringLiteral("econtract_flag")] = QStringLiteral("3");
            p[QStringLiteral("econtract_content")] = QStringLiteral("http://127.0.0.1:%1/econtract/SP0001.html").arg(startup->httpPort());
        }
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "产品认购"));
    auto* page = shown<ax::AxOTCSPRPage>();
    ASSERT_TRUE(chooseProduct(*this, page, QStringLiteral("SP0001"), QStringLiteral("稳健收益1号")));
    ASSERT_TRUE(otcRetype(*this, page->amountField(), QStringLiteral("20000")));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    QStringList steps;
    ASSERT_TRUE(throughGate(page, &steps)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(steps, QStringList({QStringLiteral("agreement"), QStringLiteral("contract")}));
    ASSERT_EQ(peer.requestsFor(103, 28384).size(), 1);
    EXPECT_EQ(peer.requestsFor(103, 28384).last().value(QStringLiteral("prod_code")), QStringLiteral("SP0001"));
    EXPECT_TRUE(peer.requestsFor(103, 10411).isEmpty()) << "the order went before its confirmation";
}

// The contract query of a road an edit stopped comes after the next road's: it opens no
// second contract over the one of the road running.
TEST_F(OtcRoads, TheContractAnswerOfAStoppedRoadDrivesNoOtherRoad)
{
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "产品认购"));
    auto* page = shown<ax::AxOTCSPRPage>();
    ASSERT_TRUE(chooseProduct(*this, page, QStringLiteral("SP0002"), QStringLiteral("季季增利2号")));
    ASSERT_TRUE(otcRetype(*this, page->amountField(), QStringLiteral("8800")));
    axpeer::FunctionFaultSpec late;
    late.mode = axpeer::FunctionFault::Late;
    late.lateMs = 4000;
    peer.setFunctionFault(103, 28385, late);
    const auto contractQueries = [&] { return int(peer.requestsFor(103, 28385).size()); };
    // Through the agreement (whenever the road shows it) to the contract's query.
    const auto toContractQuery = [&](int queries) {
        for (int guard = 0; guard < 4 && contractQueries() < queries; ++guard) {
            waitFor([&] { return contractQueries() >= queries || page->gate()->dialog() != nullptr; });
            if (auto* agreement = dynamic_cast<ax::AxSignContractView*>(page->gate()->dialog())) {
                agreement->setChecked(true);
                agreement->onSignContractDispose(0);
                driver->settle();
            }
        }
        return contractQueries() >= queries;
    };
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(toContractQuery(1)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    // An edit stops that road while its query is out; the next road asks again.
    ASSERT_TRUE(otcRetype(*this, page->amountField(), QStringLiteral("8900")));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(toContractQuery(2)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ax::AxFundSignContractView*>(page->gate()->dialog()) != nullptr; }));
    axp::View* contract = page->gate()->dialog();
    waitFor([] { return false; }, 30); // the stopped road's answer comes
    const auto views = driver->views([](axp::View* v) {
        return dynamic_cast<ax::AxFundSignContractView*>(v) != nullptr && v->window() && !v->isHidden();
    });
    EXPECT_EQ(views.size(), 1);
    EXPECT_EQ(page->gate()->dialog(), contract);
}

TEST_F(OtcRoads, ProductWithoutAnAccountAtItsRegistrarIsNotOrdered)
{
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "产品认购"));
    auto* page = shown<ax::AxOTCSPRPage>();
    // SP0004 is registered at TA02, where the customer holds no account; SP0001 before it
    // at TA01, where he does: nothing of the first stays with the second.
    ASSERT_TRUE(chooseProduct(*this, page, QStringLiteral("SP0001"), QStringLiteral("稳健收益1号")));
    ASSERT_TRUE(waitFor([&] { return page->otcAccount().has_value(); }));
    ASSERT_TRUE(chooseProduct(*this, page, QStringLiteral("SP0004"), QStringLiteral("新发收益4号")));
    EXPECT_FALSE(page->otcAccount().has_value());
    ASSERT_TRUE(otcRetype(*this, page->amountField(), QStringLiteral("2000")));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("您在该产品登记机构没有账户，请先开户")); }));
    EXPECT_TRUE(peer.requestsFor(103, 10411).isEmpty());
    EXPECT_EQ(ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr), nullptr);
}

TEST_F(OtcRoads, ReservationWithoutAPickedDateIsRefusedBeforeTheConfirmation)
{
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "预约认购"));
    auto* page = shown<ax::AxOTCSPRPage>();
    ASSERT_TRUE(page->hopeDateField());
    ASSERT_TRUE(chooseProduct(*this, page, QStringLiteral("RS0001"), QStringLiteral("预约理财1号")));
    ASSERT_TRUE(otcRetype(*this, page->amountField(), QStringLiteral("20000")));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("请选择处理日期")); }));
    EXPECT_FALSE(alertSays(QStringLiteral("交易确认")));
    dismissAlerts();
    // A picked date: the confirmation carries it, the booking sends it.
    page->hopeDateField()->setText(QStringLiteral("20261230"));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    // The records of the reserved products name no e-contract flag: the agreement, no contract.
    QStringList steps;
    ASSERT_TRUE(throughGate(page, &steps)) << driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(steps, QStringList{QStringLiteral("agreement")});
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("希望处理日期:20261230")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(103, 10071).size() == 1; }));
    EXPECT_EQ(peer.requestsFor(103, 10071).last().value(QStringLiteral("hope_date")), QStringLiteral("20261230"));
}

// Edition vbak's reserved redemption carries the redemption flag: "取消" sends "0", "顺延" "1".
TEST_F(OtcRoads, AnEditionReservedRedemptionSendsItsRedemptionFlag)
{
    launch({QStringLiteral("custumer_type_flag=vbak")});
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "预约赎回"));
    auto* page = shown<ax::AxOTCSPRPage>();
    ASSERT_TRUE(page->exceedFlag()) << "the flag row of the edition's reserved redemption";
    EXPECT_EQ(page->exceedFlag()->items(), (QStringList{QStringLiteral("取消"), QStringLiteral("顺延")}));
    EXPECT_EQ(*page->exceedFlag()->chosen(), QStringLiteral("取消"));
    ASSERT_TRUE(chooseProduct(*this, page, QStringLiteral("RS0001"), QStringLiteral("预约理财1号")));
    ASSERT_TRUE(otcRetype(*this, page->amountField(), QStringLiteral("100")));
    page->exceedFlag()->setSelectedIndex(1);
    // The edition's counter answers the risk level (7424 on 5003), the counter the product's
    // open date (10400 on 103, by its code): nothing fails on the way, and the open date is
    // the date the booking asks for.
    const QString openDate = cellOf(*otcBook->product(QStringLiteral("RS0001")), "prod_open_date");
    ASSERT_FALSE(openDate.isEmpty());
    ASSERT_TRUE(waitFor([&] { return page->hopeDateField()->text() == openDate; }));
    ASSERT_TRUE(answersIn());
    EXPECT_EQ(peer.requestsFor(5003, 7424).size(), 1);
    EXPECT_TRUE(alerts().isEmpty()) << [&] {
        std::string out;
        for (axp::AlertView* a : alerts())
            out += a->message().toStdString() + " ";
        return out;
    }();
    driver->record(QStringLiteral("otc_reserve_redeem_flag"));
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("赎回标志:顺延")); })) << [&] {
        std::string out;
        for (const axpeer::Request& r : peer.requests())
            out += std::to_string(r.system) + ":" + std::to_string(r.function) + " ";
        return out + driver->visibleTexts().join(QLatin1Char('|')).toStdString();
    }();
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return peer.requestsFor(5003, 10073).size() == 1; }));
    EXPECT_EQ(peer.requestsFor(5003, 10073).last().value(QStringLiteral("exceedflag")), QStringLiteral("1"));
    EXPECT_EQ(peer.requestsFor(5003, 10073).last().value(QStringLiteral("hope_date")), openDate);
}

// Edition vbak's determine transfer lists the agreement-quote market (397): an intent quote
// taken over fills the code, price and amount as "意向成交", a pricing quote as "定价成交"
// with its seller's securities account.
TEST_F(OtcRoads, AnEditionDetermineTransferTakesAQuoteOverFromTheMarket)
{
    QueryRow intent = otcBook->transfers.first();
    intent[QStringLiteral("entrust_no")] = QStringLiteral("Z0009");
    intent[QStringLiteral("prod_prop")] = QStringLiteral("HS0");
    intent[QStringLiteral("entrust_price")] = QStringLiteral("1.0260");
    intent[QStringLiteral("entrust_amount")] = QStringLiteral("300");
    otcBook->transfers.prepend(intent);
    launch({QStringLiteral("custumer_type_flag=vbak")});
    ASSERT_TRUE(openOtcEntry<ax::AxOTCIDPPage>(*this, nullptr, "确定买入"));
    auto* page = shown<ax::AxOTCIDPPage>();
    ASSERT_TRUE(waitFor([&] { return page->listView()->model().count() >= 2; }))
        << peer.requestsFor(5003, 397).size() << " market queries";
    EXPECT_EQ(page->listView()->fuctionID(), 397);
    const QStringList& names = page->listView()->model().columnNames();
    const auto rowOfType = [&](const QString& type) {
        for (int i = 0; i < page->listView()->model().count(); ++i)
            if (page->listView()->model().rowDataOfRow(i)->valueOfColumn(int(names.indexOf(QStringLiteral("trans_type")))) == type)
                return i;
        return -1;
    };
    const int hs = rowOfType(QStringLiteral("HS")), ob = rowOfType(QStringLiteral("OB"));
    ASSERT_GE(hs, 0);
    ASSERT_GE(ob, 0);
    page->setDealMode(1);
    ASSERT_TRUE(driver->tap(page->listView()->tableView()->cellForRowAtIndexPath({0, hs})));
    ASSERT_TRUE(waitFor([&] { return page->field(QStringLiteral("产品代码"))->text() == QLatin1String("SP0003"); }));
    EXPECT_EQ(page->dealMode(), 0);
    EXPECT_EQ(page->field(QStringLiteral("成交方式"))->text(), QStringLiteral("意向成交"));
    EXPECT_EQ(page->field(QStringLiteral("委托价格"))->text(), QStringLiteral("1.03"));
    EXPECT_EQ(page->field(QStringLiteral("委托数量"))->text(), QStringLiteral("300"));
    driver->record(QStringLiteral("otc_transfer_taken_intent"));
    // The form grew with its deal mode and pushed the list down: the list's own report of
    // the next touched row.
    page->userSelectedRowData(*page->listView()->model().rowDataOfRow(ob));
    ASSERT_TRUE(waitFor([&] { return page->dealMode() == 2; }));
    EXPECT_EQ(page->field(QStringLiteral("成交方式"))->text(), QStringLiteral("定价成交"));
    EXPECT_EQ(page->field(QStringLiteral("委托价格"))->text(), QStringLiteral("1.01"));
    EXPECT_EQ(page->field(QStringLiteral("委托数量"))->text(), QStringLiteral("500"));
    EXPECT_EQ(page->field(QStringLiteral("对手证券账号"))->text(), QStringLiteral("SC1001"));
    driver->record(QStringLiteral("otc_transfer_taken_pricing"));

    // Its confirmation shows what the order carries: no packet takes the entrust number,
    // the counterparty or the dates the form asks for "定价成交".
    for (const char* label : {"委托编号", "对手会员编码", "对手交易账号"})
        page->field(QString::fromUtf8(label))->setText(QStringLiteral("X1"));
    // The product of the code, looked up as a typed code is.
    ASSERT_TRUE(driver->retypeText(page->field(QStringLiteral("产品代码")), QStringLiteral("SP0003")));
    ASSERT_TRUE(answersIn());
    // The button lies under the grown form: the page's own action, as its tap calls it.
    page->submitPressed();
    ASSERT_TRUE(waitFor([&] { return ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr) != nullptr; }))
        << driver->visibleTexts().join(QLatin1Char('|')).toStdString() << " alerts " << alerts().size() << " "
        << (alerts().isEmpty() ? std::string() : alerts().last()->message().toStdString());
    const QString confirmation = ax::AxMoneyLifecycle::sharedManager().openConfirmation(nullptr)->message();
    EXPECT_TRUE(confirmation.startsWith(QStringLiteral("产品代码:SP0003\n委托价格:1.01\n委托数量:500"))) << confirmation.toStdString();
    for (const char* unsent : {"委托编号", "有效日期", "报价日期", "对手"})
        EXPECT_FALSE(confirmation.contains(QString::fromUtf8(unsent))) << unsent << " in " << confirmation.toStdString();
    driver->record(QStringLiteral("otc_transfer_pricing_confirm"));
}

TEST_F(OtcRoads, AnOpenedAccountLeavesTheCompanyList)
{
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxOTCOpenAccountPage>(*this, nullptr, "开户"));
    auto* page = shown<ax::AxOTCOpenAccountPage>();
    ASSERT_TRUE(waitFor([&] { return !page->companies().isEmpty(); }));
    QStringList offered;
    for (const auto& c : page->companies())
        offered << c.taNo;
    // The customer holds TA01 and TR01: they are not offered.
    EXPECT_FALSE(offered.contains(QStringLiteral("TA01")));
    EXPECT_TRUE(offered.contains(QStringLiteral("TA02")));
    ASSERT_EQ(page->taNo(), offered.first());
    const QString opened = page->taNo();
    driver->record(QStringLiteral("otc_open_account"));
    ASSERT_TRUE(driver->tap(page->openButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("确认开户")); }));
    ASSERT_TRUE(press(QStringLiteral("确定")));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("委托请求已提交，委托编号：")); }));
    EXPECT_EQ(peer.requestsFor(103, 10420).last().value(QStringLiteral("prodta_no")), opened);
    EXPECT_EQ(peer.requestsFor(103, 10420).last().value(QStringLiteral("prodholder_kind")), QStringLiteral("0"));
    dismissAlerts();
    // The next display's list: rebuilt, without the company just opened, each once.
    ASSERT_TRUE(back());
    ASSERT_TRUE(waitFor([&] { return showsText(QStringLiteral("开户")); }));
    ASSERT_TRUE(tapText(QStringLiteral("开户")));
    ASSERT_TRUE(waitFor([&] {
        auto* p = shown<ax::AxOTCOpenAccountPage>();
        return p && !p->companies().isEmpty() && p->companies().first().taNo != opened;
    }));
    page = shown<ax::AxOTCOpenAccountPage>();
    QStringList again;
    for (const auto& c : page->companies())
        again << c.taNo;
    EXPECT_FALSE(again.contains(opened));
    EXPECT_EQ(again.size(), offered.size() - 1);
}

} // namespace

namespace {

// The form's checks before anything is asked: a zero in any spelling is no amount.
TEST_F(OtcRoads, TheFormRefusesAnEmptyCodeAndEveryZeroBeforeTheGate)
{
    launch();
    ASSERT_TRUE(openOtcEntry<ax::AxOTCSPRPage>(*this, nullptr, "产品认购"));
    auto* page = shown<ax::AxOTCSPRPage>();
    ASSERT_TRUE(driver->tap(page->submitButton()));
    ASSERT_TRUE(waitFor([&] { return alertSays(QStringLiteral("产品代码不能为空！")); }));
    dismissAlerts();
    ASSERT_TRUE(chooseProduct(*this, page, QStringLiteral("SP0001"), QStringLiteral("稳健收益1号")));
    const struct {
        const char* amount;
        const char* message;
    } cases[] = {{"", "认购金额不能为空！"}, {"0", "认购金额不能为0！"}, {"0.0", "认购金额不能为0！"}, {"00", "认购金额不能为0！"}};
    for (const auto& c : cases) {
        page->amountField()->setText(QString::fromLatin1(c.amount));
        ASSERT_TRUE(driver->tap(page->submitButton()));
        EXPECT_TRUE(waitFor([&] { return alertSays(QString::fromUtf8(c.message)); })) << c.amount;
        EXPECT_FALSE(alertSays(QStringLiteral("交易确认"))) << c.amount;
        dismissAlerts();
    }
    EXPECT_TRUE(peer.requestsFor(103, 10411).isEmpty());
    EXPECT_TRUE(peer.requestsFor(103, 207).isEmpty());
}

} // namespace
