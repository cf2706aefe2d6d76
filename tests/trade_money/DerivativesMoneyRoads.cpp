// The futures and option counters' money-moving roads. Futures: account 5001 in the futures
// edition, from its trade tab: an order of the order page, a cancel of the cancel list and
// a bank-to-futures transfer. Options: account 3001 from the trade home's "股票期权": an
// order by a typed contract code (no underlying typed) and a covered lock.
#include "MoneyRoad.h"

#include "config/AxFileCoder.h"
#include "config/AxRequirementsConfig.h"
#include "config/AxURLUtil.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "quote/protocol/model/AxStockModel.h"
#include "trade/derivatives/futures_pages/AxFuturesEntrustPage.h"
#include "trade/derivatives/futures_pages/AxFutsBankTransferPages.h"
#include "trade/derivatives/futures_pages/AxFutsQueryPages.h"
#include "trade/derivatives/options_pages/AxOptionCoveredPage.h"
#include "trade/derivatives/options_pages/AxOptionEntrustPage.h"
#include "widgets/button/AxCheckBoxWidgets.h"

#include <algorithm>

namespace {

using axtest::MoneyRoad;
using axtest::MoneyRoadFixture;
using ax::AxFuturesEntrustPage;

[[maybe_unused]] auto* const kLinkPlaceholderPage = &ax::AxTestPage::createTestPage;

// The package's requirements turned into the futures edition's, as a downloaded
// configuration in place of the package's.
void useFuturesEdition(MoneyRoadFixture& f)
{
    // The contracts of the exchanges' lists, quoted as the run command's peer quotes them.
    f.quotes->fixture().addFuturesContracts();
    const QString name = QStringLiteral("requirementscfg.xml.encode");
    QByteArray xml = ax::AxURLUtil::encryptDataFromAxUrl(name).value_or(QByteArray());
    xml.replace("<apptype type=\"stock\"/>", "<apptype type=\"future\"/>");
    xml.replace("<stock>", "<future>");
    xml.replace("</stock>", "</future>");
    const auto key = ax::AxURLUtil::dataFromAxUrl(ax::AxURLUtil::fileCoderKeyName());
    f.sandbox->putDocument(name, ax::AxURLUtil::readsEncodedFilesPlain() || !key ? xml : ax::AxFileCoder::encode(xml, *key));
    ax::AxRequirementsConfig::resetForTesting();
}

// The futures trade tab's entry `entry`, the futures login, the page it opens.
template <class Page>
bool openFromFuturesTab(MoneyRoadFixture& f, const char* entry)
{
    return f.loginFromTradeTab(entry, "5001") && f.waitFor([&] { return f.shown<Page>() != nullptr; });
}

// The trade home's option section, its entry `entry`, the login of 3001, the page.
template <class Page>
bool openFromOptionSection(MoneyRoadFixture& f, const char* entry)
{
    return f.walk("money_option_", {
                                       {"home", nullptr, {"首页", "交易"}, nullptr},
                                       {"trade", f.tap("交易"), {"股票期权"}, nullptr},
                                       {"section", f.tap("股票期权"), {}, nullptr},
                                       {"entry", f.tap(entry), {"登录"}, nullptr},
                                       {"login", [&f] { return f.login("3001"); }, {},
                                        [&f] { return f.shown<Page>() != nullptr; }},
                                   });
}

// Scrolls the form that holds `v` so that a finger reaches it, then taps it.
bool tapInForm(MoneyRoadFixture& f, axp::View* v)
{
    for (axp::View* up = v ? v->superview() : nullptr; up; up = up->superview())
        if (auto* scroll = dynamic_cast<axp::ScrollView*>(up)) {
            const double bottom = v->frame().y() + v->frame().height();
            scroll->setContentOffset(axp::Point(0, std::max(0.0, bottom + 10 - scroll->frame().height())), false);
            break;
        }
    f.driver->settle();
    return v && f.driver->tap(v);
}

// A tap on a form button. While an alert is open over the form, the alert takes every
// finger that lands on it: a second tap on a button it covers is the button's action
// reaching the page all the same (the alert closes only by its own buttons).
bool tapButton(MoneyRoadFixture& f, axp::Control* button)
{
    if (!button)
        return false;
    if (!f.alerts().isEmpty()) {
        button->sendActionsForControlEvents(axp::ControlEventTouchUpInside);
        f.driver->settle();
        return true;
    }
    return f.driver->tap(button);
}

bool typeAnew(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    field->setText(QString());
    const bool typed = f.driver->typeText(field, text);
    field->resignFirstResponder();
    return typed;
}

// --- futures order ------------------------------------------------------------------------

const QString kContract = QStringLiteral("IF2407");

AxFuturesEntrustPage* futuresOrderPage(MoneyRoadFixture& f) { return f.shown<AxFuturesEntrustPage>(); }

bool fillFuturesOrder(MoneyRoadFixture& f)
{
    AxFuturesEntrustPage* p = futuresOrderPage(f);
    if (!p)
        return false;
    if (!p->basicInfo() || p->basicInfo()->code() != kContract) {
        if (!typeAnew(f, p->contractField(), kContract) ||
            !f.waitFor([&] { return p->basicInfo() && p->basicInfo()->code() == kContract && p->priceStepUnits() > 0; }))
            return false;
    }
    // The quote's last price when the field was emptied by an earlier order.
    if (p->priceField()->text().isEmpty() &&
        (!f.waitFor([&] { return p->valueLabel(AxFuturesEntrustPage::kLast)->text() != QStringLiteral("--"); }) ||
         !typeAnew(f, p->priceField(), p->valueLabel(AxFuturesEntrustPage::kLast)->text())))
        return false;
    return typeAnew(f, p->volumeField(), QStringLiteral("1"));
}

int futuresOrdersOf(MoneyRoadFixture& f, const QString& contract)
{
    const QList<axpeer::QueryRow>& orders = f.counters->rows(111, 1504);
    return int(std::count_if(orders.begin(), orders.end(), [&](const axpeer::QueryRow& o) {
        const auto it = o.find(QStringLiteral("contract_code"));
        return it != o.end() && it->second == contract;
    }));
}

const axtest::MoneyRoadRegistration kFuturesOrder{MoneyRoad{
    "futures.order",
    "5001",
    {},
    [](MoneyRoadFixture& f) { return openFromFuturesTab<AxFuturesEntrustPage>(f, "普通委托"); },
    fillFuturesOrder,
    [](MoneyRoadFixture& f) {
        AxFuturesEntrustPage* p = futuresOrderPage(f);
        return p && tapButton(f, p->orderButton(AxFuturesEntrustPage::kBuyOpen));
    },
    [](MoneyRoadFixture& f) {
        AxFuturesEntrustPage* p = futuresOrderPage(f);
        return p && p->contractField()->text() == kContract && !p->priceField()->text().isEmpty() &&
               p->volumeField()->text() == QStringLiteral("1");
    },
    // The hedge box ticked and unticked under the open confirmation: another order.
    [](MoneyRoadFixture& f) {
        AxFuturesEntrustPage* p = futuresOrderPage(f);
        if (!p)
            return false;
        p->hedgeBox()->checkBoxClicked();
        p->hedgeBox()->checkBoxClicked();
        return true;
    },
    [](MoneyRoadFixture& f) { return futuresOrdersOf(f, kContract); },
    true,
    QStringLiteral("委托请求已提交"),
    useFuturesEdition,
}};

// --- futures cancel -----------------------------------------------------------------------

ax::AxFutsSearchPage* cancelList(MoneyRoadFixture& f)
{
    ax::AxFutsSearchPage* list = f.shown<ax::AxFutsSearchPage>();
    return list && list->spec().action == ax::AxFutsSearchPage::Action::Withdraw ? list : nullptr;
}

// The order the next cancel names: a fresh order of the peer's book for each.
QString& cancelledNo()
{
    static QString no;
    return no;
}

int rowOf(ax::AxFutsSearchPage* list, const QString& no)
{
    for (int i = 0; list && i < list->rows().size(); ++i)
        if (list->record(i).value(QStringLiteral("entrust_no")) == no)
            return i;
    return -1;
}

// Orders of the book to cancel, listed once: the list is asked again only after a placed
// cancel (its notice dismissed), never while its function is held silent.
void addCancellableOrders(MoneyRoadFixture& f)
{
    for (int i = 1; i <= 12; ++i)
        f.counters->rows(111, 1504) << axpeer::QueryRow{
            {QStringLiteral("entrust_no"), QStringLiteral("C%1").arg(i)},
            {QStringLiteral("entrust_time"), QStringLiteral("100500")},
            {QStringLiteral("futures_account"), QStringLiteral("F0001")},
            {QStringLiteral("futu_exch_type"), QStringLiteral("F1")},
            {QStringLiteral("contract_code"), QStringLiteral("CU2407")},
            {QStringLiteral("entrust_bs"), QStringLiteral("1")},
            {QStringLiteral("futures_direction"), QStringLiteral("1")},
            {QStringLiteral("hedge_type"), QStringLiteral("0")},
            {QStringLiteral("futu_entrust_price"), QStringLiteral("78000")},
            {QStringLiteral("entrust_amount"), QStringLiteral("1")},
            {QStringLiteral("business_amount"), QStringLiteral("0")},
            {QStringLiteral("entrust_status"), QStringLiteral("2")},
            {QStringLiteral("status_name"), QStringLiteral("已报")}};
}

bool stillCancellable(MoneyRoadFixture& f, const QString& no)
{
    for (const axpeer::QueryRow& o : f.counters->rows(111, 1504))
        if (o.count(QStringLiteral("entrust_no")) && o.at(QStringLiteral("entrust_no")) == no)
            return o.at(QStringLiteral("status_name")) == QStringLiteral("已报");
    return false;
}

// The first listed order of the road's own that the book still holds as cancellable.
bool fillCancel(MoneyRoadFixture& f)
{
    ax::AxFutsSearchPage* list = cancelList(f);
    if (!list)
        return false;
    for (int i = 0; i < list->rows().size(); ++i) {
        const QString no = list->record(i).value(QStringLiteral("entrust_no"));
        if (no.startsWith(QLatin1Char('C')) && stillCancellable(f, no)) {
            cancelledNo() = no;
            return true;
        }
    }
    return false;
}

// The row's own "撤单", as a finger taps it.
bool tapCancelOf(MoneyRoadFixture& f, const QString& no)
{
    if (rowOf(cancelList(f), no) < 0)
        return false;
    return f.tapFound([&]() -> axp::View* {
        ax::AxFutsSearchPage* list = cancelList(f);
        const int row = rowOf(list, no);
        if (row < 0)
            return nullptr;
        list->table()->scrollToRowAtIndexPath(axp::IndexPath{0, row}, axp::TableViewScrollPosition::Middle, false);
        f.driver->settle();
        axp::TableViewCell* cell = list->table()->cellForRowAtIndexPath(axp::IndexPath{0, row});
        if (!cell)
            return nullptr;
        for (axp::View* v : cell->contentView()->subviews())
            if (auto* b = dynamic_cast<axp::Button*>(v); b && b->titleForState(axp::ControlStateNormal) == QStringLiteral("撤单"))
                return b;
        return nullptr;
    });
}

const axtest::MoneyRoadRegistration kFuturesCancel{MoneyRoad{
    "futures.cancel",
    "5001",
    {},
    [](MoneyRoadFixture& f) {
        addCancellableOrders(f);
        return openFromFuturesTab<ax::AxFutsSearchPage>(f, "查撤委托") &&
               f.waitFor([&] { return cancelList(f) && cancelList(f)->rows().size() > 12; });
    },
    fillCancel,
    [](MoneyRoadFixture& f) { return tapCancelOf(f, cancelledNo()); },
    [](MoneyRoadFixture& f) { return rowOf(cancelList(f), cancelledNo()) >= 0; },
    // The cancel carries the row tapped: nothing on the list changes what is confirmed.
    nullptr,
    [](MoneyRoadFixture& f) {
        const QList<axpeer::QueryRow>& orders = f.counters->rows(111, 1504);
        return int(std::count_if(orders.begin(), orders.end(), [](const axpeer::QueryRow& o) {
            const auto it = o.find(QStringLiteral("status_name"));
            return it != o.end() && it->second == QStringLiteral("已撤");
        }));
    },
    true,
    QStringLiteral("撤单请求已提交"),
    useFuturesEdition,
}};

// --- bank to futures ----------------------------------------------------------------------

ax::AxBankTransferPage* transferPage(MoneyRoadFixture& f) { return f.shown<ax::AxBankTransferPage>(); }

const axtest::MoneyRoadRegistration kFuturesTransfer{MoneyRoad{
    "futures.bankTransfer",
    "5001",
    {},
    [](MoneyRoadFixture& f) {
        return openFromFuturesTab<ax::AxBankTransferListPage>(f, "银期转账") && f.tapText(QStringLiteral("银行转期货")) &&
               f.waitFor([&] { return transferPage(f) && !transferPage(f)->locked(); });
    },
    [](MoneyRoadFixture& f) {
        ax::AxBankTransferPage* p = transferPage(f);
        return p && typeAnew(f, p->bankPasswordField(), QStringLiteral("444444")) &&
               typeAnew(f, p->fundPasswordField(), QStringLiteral("333333")) &&
               typeAnew(f, p->amountField(), QStringLiteral("100"));
    },
    [](MoneyRoadFixture& f) {
        ax::AxBankTransferPage* p = transferPage(f);
        return p && tapButton(f, p->confirmButton());
    },
    // The amount and the passwords leave the form as the transfer goes.
    nullptr,
    // Another bank chosen under the open confirmation (and the first again).
    [](MoneyRoadFixture& f) {
        ax::AxBankTransferPage* p = transferPage(f);
        if (!p)
            return false;
        p->chooseBank(1);
        p->chooseBank(0);
        return true;
    },
    [](MoneyRoadFixture& f) { return int(f.counters->rows(111, 1012).size()); },
    true,
    QStringLiteral("请求已"),
    useFuturesEdition,
}};

// --- option order by a typed contract code ------------------------------------------------

const QString kOption = QStringLiteral("10000001");

ax::AxOptionEntrustPage* optionOrderPage(MoneyRoadFixture& f) { return f.shown<ax::AxOptionEntrustPage>(); }

bool fillOptionOrder(MoneyRoadFixture& f)
{
    ax::AxOptionEntrustPage* p = optionOrderPage(f);
    if (!p)
        return false;
    // The contract's code alone: the page finds its underlying.
    if (p->optionCode() != kOption || p->optionCodeField()->text() != kOption) {
        if (!typeAnew(f, p->optionCodeField(), kOption))
            return false;
    }
    if (!f.waitFor([&] { return p->optionCode() == kOption && !p->priceField()->text().isEmpty(); }))
        return false;
    return typeAnew(f, p->amountField(), QStringLiteral("1"));
}

int optionOrdersOf(MoneyRoadFixture& f, const QString& code)
{
    const QList<axpeer::QueryRow>& orders = f.counters->rows(18, 9120);
    return int(std::count_if(orders.begin(), orders.end(), [&](const axpeer::QueryRow& o) {
        const auto it = o.find(QStringLiteral("option_code"));
        return it != o.end() && it->second == code;
    }));
}

const axtest::MoneyRoadRegistration kOptionOrder{MoneyRoad{
    "option.order",
    "3001",
    {},
    [](MoneyRoadFixture& f) { return openFromOptionSection<ax::AxOptionEntrustPage>(f, "期权委托"); },
    fillOptionOrder,
    [](MoneyRoadFixture& f) {
        ax::AxOptionEntrustPage* p = optionOrderPage(f);
        return p && tapInForm(f, p->orderButton(1));
    },
    [](MoneyRoadFixture& f) {
        ax::AxOptionEntrustPage* p = optionOrderPage(f);
        return p && p->optionCodeField()->text() == kOption && p->stockCodeField()->text() == QStringLiteral("510050") &&
               !p->priceField()->text().isEmpty() && p->amountField()->text() == QStringLiteral("1");
    },
    // Another price type under the open confirmation.
    [](MoneyRoadFixture& f) {
        ax::AxOptionEntrustPage* p = optionOrderPage(f);
        if (!p)
            return false;
        p->choosePriceType(1);
        p->choosePriceType(0);
        return true;
    },
    [](MoneyRoadFixture& f) { return optionOrdersOf(f, kOption); },
    true,
    QStringLiteral("委托请求已提交"),
}};

// --- covered lock -------------------------------------------------------------------------

ax::AxOptionCoveredPage* coveredPage(MoneyRoadFixture& f) { return f.shown<ax::AxOptionCoveredPage>(); }

const axtest::MoneyRoadRegistration kCoveredLock{MoneyRoad{
    "option.coveredTransfer",
    "3001",
    {},
    [](MoneyRoadFixture& f) { return openFromOptionSection<ax::AxOptionCoveredPage>(f, "备兑划转"); },
    [](MoneyRoadFixture& f) {
        ax::AxOptionCoveredPage* p = coveredPage(f);
        if (!p)
            return false;
        if (p->stockCodeField()->text() != QStringLiteral("510050") || p->exchangeType().isEmpty()) {
            if (!typeAnew(f, p->stockCodeField(), QStringLiteral("510050")) ||
                !f.waitFor([&] { return !p->exchangeType().isEmpty() && !p->maxView()->text().isEmpty(); }))
                return false;
        }
        return typeAnew(f, p->amountField(), QStringLiteral("100"));
    },
    [](MoneyRoadFixture& f) {
        ax::AxOptionCoveredPage* p = coveredPage(f);
        return p && tapButton(f, p->submitButton());
    },
    [](MoneyRoadFixture& f) {
        ax::AxOptionCoveredPage* p = coveredPage(f);
        return p && p->stockCodeField()->text() == QStringLiteral("510050") && p->amountField()->text() == QStringLiteral("100");
    },
    // The other direction chosen under the open confirmation (and the lock again).
    [](MoneyRoadFixture& f) {
        ax::AxOptionCoveredPage* p = coveredPage(f);
        if (!p)
            return false;
        p->chooseType(1);
        p->chooseType(0);
        return true;
    },
    // Hundreds locked: each lock of the road adds one.
    [](MoneyRoadFixture& f) {
        for (const axpeer::QueryRow& s : f.counters->rows(18, 9130))
            if (s.count(QStringLiteral("stock_code")) && s.at(QStringLiteral("stock_code")) == QStringLiteral("510050"))
                return int(s.at(QStringLiteral("locked_amount")).toLongLong() / 100);
        return 0;
    },
    true,
    QStringLiteral("锁定请求已提交"),
}};

} // namespace
