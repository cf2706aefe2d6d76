#pragma once
// What a finger does on the listed-fund pages: reach one from the listed-fund menu or the
// stock trade home's "更多", look a fund up and type an amount.
#include "MoneyRoad.h"

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/listedfund_cash/AxListedFundOrderPage.h"

namespace axtest {

// The listed-fund page of `component` on screen, or null.
inline ax::AxListedFundOrderPage* listedFundPage(MoneyRoadFixture& f, const char* component)
{
    for (axp::View* v : f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxListedFundOrderPage*>(v) != nullptr; })) {
        auto* p = dynamic_cast<ax::AxListedFundOrderPage*>(v);
        if (!v->isHidden() && v->window() && p->variant().component == QLatin1String(component))
            return p;
    }
    return nullptr;
}

// The login form of the trade tab, when it shows, filled for 1001.
inline bool loginWhenAsked(MoneyRoadFixture& f, const std::function<bool()>& arrived)
{
    const auto loginForm = [&] {
        return !f.driver->views([](axp::View* v) {
                        auto* t = dynamic_cast<axp::TextField*>(v);
                        return t && t->placeholder() == QStringLiteral("请输入账号") && !t->isHidden() && t->window();
                    })
                    .isEmpty();
    };
    if (!f.waitFor([&] { return arrived() || loginForm(); }))
        return false;
    if (!arrived() && !f.login("1001"))
        return false;
    return f.waitFor([&] { return arrived() && ax::AxTradeConfigration::sharedManager().loginstatus(); });
}

// The trade tab's "上证LOF基金", then the menu's `caption`.
inline bool openListedFundFromMenu(MoneyRoadFixture& f, const char* component, const char* caption)
{
    const QString cap = QString::fromUtf8(caption);
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("交易")); }) || !f.tapText(QStringLiteral("交易")))
        return false;
    // The trade home's section, dragged into reach, then its entry (the lowest of that name).
    const QString section = QStringLiteral("上证LOF基金");
    bool opened = false;
    for (int i = 0; i < 10 && !opened; ++i)
        if (!(opened = f.tapText(section))) {
            f.driver->drag(axp::Point(160, 420), axp::Point(160, 260));
            f.waitFor([] { return false; }, 3);
        }
    if (!opened)
        return false;
    const auto named = [&] {
        return f.driver->views([&](axp::View* v) { return axtest::UiDriver::textOf(v) == section && v->window(); });
    };
    if (f.waitFor([&] { return named().size() > 1; }, 20)) {
        axp::View* lowest = nullptr;
        for (axp::View* v : named())
            if (!lowest || v->convertToWindow(v->bounds().center()).y() > lowest->convertToWindow(lowest->bounds().center()).y())
                lowest = v;
        for (axp::View* up = lowest; up; up = up->superview())
            if (dynamic_cast<axp::TableViewCell*>(up) || dynamic_cast<axp::Control*>(up)) {
                f.driver->tap(up);
                break;
            }
    }
    if (!loginWhenAsked(f, [&] { return f.showsText(cap) || listedFundPage(f, component); }))
        return false;
    if (!listedFundPage(f, component) && !f.tapText(cap))
        return false;
    if (!f.waitFor([&] { return listedFundPage(f, component) != nullptr; }))
        return false;
    f.driver->settle();
    f.dismissAlerts();
    return true;
}

// The entry `caption` of the list on screen, the list dragged until it is in reach.
inline bool tapListEntry(MoneyRoadFixture& f, const QString& caption)
{
    for (int i = 0; i < 10; ++i) {
        if (f.tapText(caption))
            return true;
        if (i < 5)
            f.driver->drag(axp::Point(160, 460), axp::Point(160, 300));
        else
            f.driver->drag(axp::Point(160, 200), axp::Point(160, 460));
        f.waitFor([] { return false; }, 3);
    }
    return false;
}

// The counter's fund information of 161901, a Shenzhen LOF that the code search names no
// fund: its name comes only with this answer.
inline axpeer::QueryRow unnamedLofInformation()
{
    axpeer::QueryRow row;
    row[QStringLiteral("fund_code")] = QStringLiteral("161901");
    row[QStringLiteral("fund_name")] = QStringLiteral("甲无名LOF");
    row[QStringLiteral("fund_company")] = QStringLiteral("01");
    row[QStringLiteral("company_name")] = QStringLiteral("甲基金");
    row[QStringLiteral("nav")] = QStringLiteral("1.0000");
    row[QStringLiteral("status_name")] = QStringLiteral("正常开放");
    row[QStringLiteral("ofund_type")] = QStringLiteral("0");
    row[QStringLiteral("exchange_type")] = QStringLiteral("2");
    return row;
}

// The stock trade home's "更多" (logged in), then `caption`.
inline bool openListedFundFromMore(MoneyRoadFixture& f, const char* component, const char* caption)
{
    const QString cap = QString::fromUtf8(caption);
    if (!ax::AxTradeConfigration::sharedManager().loginstatus() && !f.loginFromTradeTab("持仓", "1001"))
        return false;
    if (!f.showsText(cap) && !(f.waitFor([&] { return f.showsText(QStringLiteral("更多")); }) && f.tapText(QStringLiteral("更多")) &&
                               f.waitFor([&] { return f.showsText(QStringLiteral("市价买入")); })))
        return false;
    if (!tapListEntry(f, cap) || !f.waitFor([&] { return listedFundPage(f, component) != nullptr; }))
        return false;
    f.driver->settle();
    f.dismissAlerts();
    return true;
}

// The code typed (when the page shows another fund) and looked up, then `amount` typed.
inline bool fillListedFund(MoneyRoadFixture& f, const char* component, const char* code, const char* name, const char* amount)
{
    ax::AxListedFundOrderPage* p = listedFundPage(f, component);
    if (!p)
        return false;
    const QString c = QString::fromLatin1(code);
    const auto found = [&] {
        return (!p->stockNameField() || p->stockNameField()->text() == QString::fromUtf8(name)) &&
               p->limitLabel()->text() != QLatin1String("--") &&
               (!p->priceField() || p->priceField()->isHidden() || !p->priceField()->text().isEmpty());
    };
    if (p->stockCodeField()->text() != c || !found()) {
        p->stockCodeField()->setText(QString());
        if (!f.driver->typeText(p->stockCodeField(), c))
            return false;
        if (!f.waitFor(found))
            return false;
    }
    if (p->amountField()->text() != QLatin1String(amount)) {
        p->amountField()->setText(QString());
        if (!f.driver->typeText(p->amountField(), QString::fromLatin1(amount)))
            return false;
    }
    p->amountField()->resignFirstResponder();
    return true;
}

} // namespace axtest
