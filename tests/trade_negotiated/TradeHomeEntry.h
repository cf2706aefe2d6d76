#pragma once
// From the trade tab to a page of a trade-home section further down the list, as a finger
// goes: the home scrolled until the section's row can be touched, the section opened, its
// entry tapped (the login form filled with account 1001 when it comes), then the menu's
// row when one is named. For the road fixtures (TradeRoadFixture and its kin).
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "trade/session/AxTradeConfigration.h"
#include "uidriver/UiDriver.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace axtest {

// The touchable ancestor (a button, or a list row) of a visible view showing `text` that a
// finger reaches (not `other`); null when none is on screen.
inline axp::View* reachableControl(UiDriver& driver, const QString& text, bool inButton, const axp::View* other = nullptr)
{
    driver.settle();
    for (axp::View* v : driver.views([&](axp::View* v) { return UiDriver::textOf(v) == text; })) {
        axp::View* target = nullptr;
        for (axp::View* up = v; up && !target; up = up->superview())
            if (inButton ? dynamic_cast<axp::Button*>(up) != nullptr : dynamic_cast<axp::TableViewCell*>(up) != nullptr)
                target = up;
        if (!target || target == other || target->isHidden() || !target->window())
            continue;
        const axp::Point centre = target->convertToWindow(target->bounds().center());
        if (centre.y() < 64 || centre.y() > 500)
            continue;
        axp::View* hit = driver.window()->hitTest(centre);
        if (hit && hit->isDescendantOfView(target))
            return target;
    }
    return nullptr;
}

inline bool loginFormShown(UiDriver& driver)
{
    return !driver.views([](axp::View* v) {
                auto* t = dynamic_cast<axp::TextField*>(v);
                return t && t->placeholder() == QStringLiteral("请输入账号") && !t->isHidden() && t->window();
            }).isEmpty();
}

template <class Page, class F>
Page* openFromTradeHome(F& f, const char* section, const char* entry, const char* item = nullptr)
{
    UiDriver& d = *f.driver;
    // A way that stops says where, with what was on screen: the caller only sees no page.
    const auto stopped = [&](const char* step) -> Page* {
        ADD_FAILURE() << "the way to " << section << " / " << entry << (item ? " / " : "") << (item ? item : "")
                      << " stopped at " << step << " (logged in: "
                      << (ax::AxTradeConfigration::sharedManager().loginstatus() ? "yes" : "no")
                      << "); on screen: " << d.visibleTexts().join(QLatin1Char('|')).toStdString();
        return nullptr;
    };
    if (!f.waitFor([&] { return f.showsText(QStringLiteral("交易")); }) || !f.tapText(QStringLiteral("交易")))
        return stopped("the trade tab");
    const QString sec = QString::fromUtf8(section), ent = QString::fromUtf8(entry);
    f.waitFor([&] { return f.showsText(sec); });
    for (int i = 0; i < 12 && !reachableControl(d, sec, true); ++i)
        d.drag(axp::Point(160, 450), axp::Point(160, 250));
    QPointer<axp::View> header = reachableControl(d, sec, true);
    if (!header || !d.tap(header))
        return stopped("the section's row");
    f.waitFor([&] { return reachableControl(d, ent, true, header) != nullptr; }, 20);
    for (int i = 0; i < 4 && !reachableControl(d, ent, true, header); ++i)
        d.drag(axp::Point(160, 400), axp::Point(160, 300));
    axp::View* button = reachableControl(d, ent, true, header);
    if (!button || !d.tap(button))
        return stopped("the section's entry");
    const QString it = item ? QString::fromUtf8(item) : QString();
    if (f.waitFor([&] { return loginFormShown(d) || f.template shown<Page>() != nullptr || (item && reachableControl(d, it, false)); }) &&
        loginFormShown(d)) {
        f.login("1001");
        f.waitFor([] { return ax::AxTradeConfigration::sharedManager().loginstatus(); });
    }
    if (item && (!f.waitFor([&] { return reachableControl(d, it, false) != nullptr; }) || !d.tap(reachableControl(d, it, false))))
        return stopped("the menu's row");
    f.waitFor([&] { return f.template shown<Page>() != nullptr; });
    Page* page = f.template shown<Page>();
    return page ? page : stopped("the page");
}

} // namespace axtest
