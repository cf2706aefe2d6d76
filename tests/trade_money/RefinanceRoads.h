#pragma once
// What a finger does on the refinancing pages: reach one from its menu (the margin home's
// grid "转融通约定" for the credit account, the stock trade pages' "转融通出借" for the stock
// account), type into a field, turn a choice field's sheet.
#include "MoneyRoad.h"

#include "trade/pledge/refinancing/AxLendingPage.h"
#include "trade/pledge/refinancing/AxLoanContractPages.h"
#include "trade/pledge/refinancing/AxPromisExtendAndReturnPage.h"
#include "trade/pledge/refinancing/AxPromiseCreditPage.h"
#include "widgets/pickers/AxPickerView.h"

namespace axtest {

// `account` logged in from the trade tab `tab`, then the refinancing menu: the margin home's
// grid for the credit account, the stock trade pages' menu route for the stock account.
inline bool openRefinanceMenu(MoneyRoadFixture& f, const char* tab, const char* account)
{
    const bool credit = QLatin1String(account) == QLatin1String("2001");
    if (!f.walk("money_ref_", {
                                  {"home", nullptr, {"首页", "交易"}, nullptr},
                                  {"trade", f.tap("交易"), {}, nullptr},
                                  {"tab", f.tap(tab), {}, nullptr},
                                  {"buy", f.tap("买入"), {"登录"}, nullptr},
                                  {"login", [&f, account] { return f.login(account); }, {},
                                   [] { return ax::AxTradeConfigration::sharedManager().loginstatus(); }},
                              }))
        return false;
    if (credit) {
        bool tapped = false;
        for (axp::View* v : f.driver->views([](axp::View* v) { return v->objectName() == QStringLiteral("top_icon_grid"); }))
            if (!v->isHidden() && v->window())
                tapped = f.driver->tap(v);
        if (!tapped || !f.waitFor([&f] { return f.tapText(QStringLiteral("转融通约定")); }))
            return false;
    } else {
        ax::AxTradeConfigration::sharedManager().directToTradePage(QStringLiteral("REFLoanListPage"), {});
    }
    return true;
}

// The same, then the menu's `entry`.
template <class P>
inline bool openRefinance(MoneyRoadFixture& f, const char* tab, const char* account, const char* entry)
{
    if (!openRefinanceMenu(f, tab, account))
        return false;
    const QString name = QString::fromUtf8(entry);
    return f.waitFor([&] { return f.tapText(name); }) && f.waitFor([&f] { return f.shown<P>() != nullptr; });
}

inline bool refRetype(MoneyRoadFixture& f, axp::TextField* field, const QString& text)
{
    const bool typed = axtest::retypeField(f, field, text);
    f.waitFor([] { return false; }, 5); // the keyboard has gone down
    return typed;
}

// A choice field left empty by the last reset: its sheet turned to `row`, "确定".
inline bool refChoose(MoneyRoadFixture& f, ax::AxRefPicker* picker, axp::TextField* field, int row)
{
    if (!field->text().isEmpty())
        return true;
    f.waitFor([] { return false; }, 5); // a closing sheet has gone
    if (!f.driver->tap(field) || !f.waitFor([&] { return picker->sheet() != nullptr; }))
        return false;
    auto* wheel = dynamic_cast<ax::AxPickerView*>(picker->sheet()->currentView());
    if (!wheel || !f.driver->spin(wheel, 0, row))
        return false;
    f.driver->settle();
    picker->sheet()->doOK();
    // Closed, and slid out of the window (its backdrop takes the touches until then).
    return f.waitFor([&] {
        return picker->sheet() == nullptr &&
               f.driver->views([](axp::View* v) { return dynamic_cast<ax::AxPickerViewSheet*>(v) && v->window(); }).isEmpty();
    });
}

} // namespace axtest
