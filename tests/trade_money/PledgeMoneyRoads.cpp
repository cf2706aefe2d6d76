// The stock-pledge repo orders from their pages: the initial pledge of a standard product
// (its serial orders after the fee check), the repayment of a contract (its orders after
// the calculation) and the extension of a contract's repurchase date, each from the trade
// home's "股票质押回购" against the peer's pledge counter.
#include "PledgeRoads.h"
#include "trade_negotiated/TradeHomeEntry.h"

#include "platform/ui/DatePicker.h"
#include "trade/pledge/repurchase/AxGpzyCanPledgeStockPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyExtensionPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyMainPage.h"
#include "trade/pledge/repurchase/AxTradeGpzyPduPages.h"
#include "trade/pledge/repurchase/AxTradeGpzyReturnPage.h"
#include "widgets/pickers/AxPickerViewSheet.h"

namespace axtest {

axp::View* gpzyNamed(MoneyRoadFixture& f, const char* name)
{
    f.driver->settle();
    axp::View* top = nullptr;
    for (axp::View* v : f.driver->views([&](axp::View* v) { return v->objectName() == QLatin1String(name); }))
        if (!v->isHidden() && v->window() && (!top || v->convertToWindow(axp::Point()).y() < top->convertToWindow(axp::Point()).y()))
            top = v;
    return top;
}

bool gpzyTap(MoneyRoadFixture& f, const char* name)
{
    axp::View* v = gpzyNamed(f, name);
    return v && f.driver->tap(v);
}

// A finger on an amount field (which may prefill it), the text wiped, `text` typed.
bool gpzyEnter(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    if (!field || !f.driver->tap(field))
        return false;
    f.driver->pressBackspace(field, 16);
    const bool typed = f.driver->typeText(field, text);
    field->resignFirstResponder();
    f.driver->settle();
    return typed;
}

ax::AxTradeGpzyMainPage* gpzyHome(MoneyRoadFixture& f)
{
    ax::AxTradeGpzyMainPage* home = axtest::openFromTradeHome<ax::AxTradeGpzyMainPage>(f, "股票质押回购", "股票质押回购");
    return home && f.waitFor([home] { return home->subPage(0) != nullptr; }) ? home : nullptr;
}

bool gpzySegment(MoneyRoadFixture& f, const char* title)
{
    ax::AxTradeGpzyMainPage* home = f.shown<ax::AxTradeGpzyMainPage>();
    if (!home)
        return false;
    for (axp::Button* b : home->segmentTitleWdgt()->buttons())
        if (axtest::UiDriver::textOf(b) == QString::fromUtf8(title))
            return f.driver->tap(b);
    return false;
}

} // namespace axtest

namespace {

using axtest::MoneyRoad;
using axtest::gpzyEnter;
using axtest::gpzyHome;
using axtest::gpzyNamed;
using axtest::gpzySegment;
using axtest::gpzyTap;
using axtest::MoneyRoadFixture;

// --- the initial pledge of a standard product -----------------------------------------

const axtest::MoneyRoadRegistration kPledgeInitEntrust{MoneyRoad{
    "pledge.initEntrust",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        // Shares enough for several pledges of the product's start amount (5000.00 takes
        // 1000 shares of 600000 each).
        f.trade->orderBook().addPosition({QStringLiteral("1001"), QStringLiteral("1"), QStringLiteral("A0002"), QStringLiteral("S02"),
                                          QStringLiteral("600000"), 100000, 100000, 10.80});
        // The products come in two answers ("0", then "34"): the list is tapped once both are
        // drawn, so the row under the finger is still the 180-day product.
        if (!gpzyHome(f) || !f.waitFor([&f] {
                return f.showsText(QStringLiteral("股票质押180天")) && f.showsText(QStringLiteral("股票质押自定义"));
            }) || !f.tapText(QStringLiteral("股票质押180天")))
            return false;
        auto page = [&f] { return f.shown<ax::AxTradeGpzyPduStandardPage>(); };
        return f.waitFor([&] { return page() && page()->rateLabel()->text() == QStringLiteral("6.50"); });
    },
    [](MoneyRoadFixture& f) {
        // A form kept after a refused or unknown order goes again as it is.
        if (auto* p = f.shown<ax::AxTradeGpzyPduStandardPage>();
            p && p->applySumLabel()->text() == QStringLiteral("5000.00") && p->transaction() && p->transaction()->isFinished())
            return true;
        // The stock and its amount chosen again after a placed run.
        if (!gpzyTap(f, "gpzyInput") ||
            !f.waitFor([&f] { return f.shown<ax::AxGpzyCanPledgeStockPage>() && gpzyNamed(f, "gpzyApplyAmount"); }) ||
            !gpzyEnter(f, dynamic_cast<axp::TextField*>(gpzyNamed(f, "gpzyApplyAmount")), QStringLiteral("5000.00")) ||
            !gpzyTap(f, "gpzyChooserSubmit"))
            return false;
        return f.waitFor([&f] {
            auto* p = f.shown<ax::AxTradeGpzyPduStandardPage>();
            return p && p->applySumLabel()->text() == QStringLiteral("5000.00") && p->transaction() &&
                   p->transaction()->isFinished();
        });
    },
    [](MoneyRoadFixture& f) { return gpzyTap(f, "gpzySubmit"); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxTradeGpzyPduStandardPage>();
        return p && p->applySumLabel()->text() == QStringLiteral("5000.00") && p->inputBaseDataArray().size() >= 3;
    },
    nullptr,
    [](MoneyRoadFixture& f) { return int(f.pledge->orders().size()); },
    true,
    QStringLiteral("已提交"),
    nullptr,
    QStringLiteral("确认"),
}};

// --- the repayment of a contract ---------------------------------------------------------

const axtest::MoneyRoadRegistration kPledgeReturnEntrust{MoneyRoad{
    "pledge.returnEntrust",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        return gpzyHome(f) && gpzySegment(f, "归还") &&
               f.waitFor([&f] { return gpzyNamed(f, "gpzyReturnInput") != nullptr; });
    },
    [](MoneyRoadFixture& f) {
        // A form kept after a refused or unknown repayment goes again as it is.
        if (auto* p = f.shown<ax::AxTradeGpzyReturnPage>();
            p && p->returnAmountSumLabel()->text() == QStringLiteral("100.00") && !p->inputBaseDataArray().isEmpty())
            return true;
        if (!gpzyTap(f, "gpzyReturnInput")) {
            qWarning("pledge repay fill: no input: %s", qPrintable(f.driver->visibleTexts().join(QLatin1Char('|'))));
            return false;
        }
        if (
            !f.waitFor([&f] {
                auto* c = f.shown<ax::AxGpzySelectContractPage>();
                return c && c->baseDataArray().size() >= 3 && gpzyNamed(f, "gpzyReturnAmount");
            }))
            return false;
        // 100.00 on the contract under the warning line.
        auto* choice = f.shown<ax::AxGpzySelectContractPage>();
        QList<axp::TextField*> rows;
        for (axp::View* v : f.driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("gpzyReturnAmount"); }))
            if (auto* t = dynamic_cast<axp::TextField*>(v); t && t->window() && !t->isHidden())
                rows << t;
        axp::TextField* field = nullptr;
        for (axp::TextField* t : rows) {
            const int i = t->tag() / 1000 - 1;
            if (i >= 0 && i < choice->baseDataArray().size() &&
                choice->baseDataArray()[i].value(ax::pledge::AxContractIdKey) == QStringLiteral("S00902"))
                field = t;
        }
        if (!gpzyEnter(f, field, QStringLiteral("100.00")) || !gpzyTap(f, "gpzySelectContractSubmit")) {
            qWarning("pledge repay fill: %d rows, field %p: %s", int(rows.size()), static_cast<void*>(field),
                     qPrintable(f.driver->visibleTexts().join(QLatin1Char('|'))));
            return false;
        }
        return f.waitFor([&f] {
            auto* p = f.shown<ax::AxTradeGpzyReturnPage>();
            return p && p->returnAmountSumLabel()->text() == QStringLiteral("100.00") &&
                   p->returnPrincipalAmountLabel()->text() != QStringLiteral("--");
        });
    },
    [](MoneyRoadFixture& f) { return gpzyTap(f, "gpzyReturnSubmit"); },
    [](MoneyRoadFixture& f) {
        auto* p = f.shown<ax::AxTradeGpzyReturnPage>();
        return p && p->returnAmountSumLabel()->text() == QStringLiteral("100.00");
    },
    nullptr,
    [](MoneyRoadFixture& f) { return int(f.pledge->orders().size()); },
    true,
    QStringLiteral("已提交"),
    nullptr,
    QStringLiteral("确认"),
}};

// --- the extension of a contract -----------------------------------------------------------

// Each run picks a later date than the one before, beyond whatever the counter moved to.
int gpzyExtensionDays = 40;

const axtest::MoneyRoadRegistration kPledgeExtension{MoneyRoad{
    "pledge.extension",
    "1001",
    {QStringLiteral("trade_default_tab_page=0")},
    [](MoneyRoadFixture& f) {
        gpzyExtensionDays = 40;
        return gpzyHome(f) && gpzySegment(f, "展期") && f.waitFor([&f] { return gpzyNamed(f, "gpzyExtend") != nullptr; }) &&
               gpzyTap(f, "gpzyExtend") && f.waitFor([&f] { return f.shown<ax::AxGpzyExtensionDetailPage>() != nullptr; });
    },
    [](MoneyRoadFixture& f) {
        auto* detail = f.shown<ax::AxGpzyExtensionDetailPage>();
        if (!detail || !f.driver->tap(detail->adjustRepurchaseDateTextField()))
            return false;
        auto picker = [&f]() -> axp::DatePicker* {
            const auto all = f.driver->views([](axp::View* v) { return dynamic_cast<axp::DatePicker*>(v) && v->window(); });
            return all.isEmpty() ? nullptr : dynamic_cast<axp::DatePicker*>(all.last());
        };
        if (!f.waitFor([&] { return picker() != nullptr; }))
            return false;
        const QDate wanted = axp::Clock::current().wallNow().date().addDays(gpzyExtensionDays++);
        f.driver->setDate(picker(), QDateTime(wanted, QTime(0, 0)));
        ax::AxPickerViewSheet* sheet = nullptr;
        for (axp::View* up = picker(); up && !sheet; up = up->superview())
            sheet = dynamic_cast<ax::AxPickerViewSheet*>(up);
        if (!sheet)
            return false;
        sheet->doOK();
        return f.waitFor([&] {
            return detail->adjustRepurchaseDateTextField()->text() == wanted.toString(QStringLiteral("yyyyMMdd")) &&
                   f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) && v->window(); }).isEmpty();
        });
    },
    [](MoneyRoadFixture& f) { return gpzyTap(f, "gpzyExtensionSubmit"); },
    nullptr,
    nullptr,
    [](MoneyRoadFixture& f) { return int(f.pledge->orders().size()); },
    true,
    QStringLiteral("已提交"),
    nullptr,
    QStringLiteral("确认"),
}};

} // namespace
