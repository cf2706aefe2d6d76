#pragma once
// The function-menu table: what each numeric id of the trade, margin, option,
// other-market and quote grids opens. One row per id, read by one engine
// (AxViewController::forwordWithMenuOnClick); an id without a row does nothing.
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <span>

namespace ax {

enum class AxMenuActionKind {
    Level1Page,     // addLevel1Page: the component under the id "level1page"
    TopPage,        // a new component (name as id) with the parameters, added to the top
    NormalPage,     // addNormalPage: (name as id, no parameters)
    LogoutConfirm,  // the "确认注销?" alert
    TradePage,      // message 5201 with "targetpage", through the trade session
    TradePage2003,  // message 2003 with "targetpage", through the trade session
};

// When the query filter entry "AxTradeSearchKeyForFilterType" = "1" is set.
enum class AxMenuFilter { None, Always, WhenSettingIsOne };

struct AxMenuActionEntry {
    std::uint64_t menuId = 0;
    AxMenuActionKind kind = AxMenuActionKind::TradePage;
    const char* component = nullptr;
    const char* componentId = nullptr; // null: the component name
    const char* params = nullptr;      // "key=value&key=value", texts
    const char* queryFunc = nullptr;   // "AxTradeSearchKeyForFuncId"
    const char* queryTarget = nullptr; // "AxTradeSearchKeyForTargetName"
    const char* subSysNo = nullptr;    // "AxTradeSearchKeyForSubSysNo"
    const char* pkgParams = nullptr;   // "AxTradeSearchKeyForPkgParam" dictionary, "key=value&..."
    AxMenuFilter filter = AxMenuFilter::None;
    const char* filterSetting = nullptr; // for WhenSettingIsOne
    bool titleOf678 = false;             // {"pagetitle": title of function 678} when it has one
    int pageType = 0;                    // with titleOf678: "pageType" as a number when not 0
};

class AxMenuActions {
public:
    static std::span<const AxMenuActionEntry> table();
    // The row of `menuId`, or null.
    static const AxMenuActionEntry* find(std::uint64_t menuId);
    // The component id of a row (its name when it has none of its own).
    static QString componentIdOf(const AxMenuActionEntry& e);
    // The creation parameters of a row; `titleOf` answers the built-in menu title
    // of an id (empty when there is none). Settings are read at the call.
    static QVariantMap paramsOf(const AxMenuActionEntry& e,
                                const std::function<QString(std::uint64_t)>& titleOf = {});
    // "key=value&key=value" -> dictionary of texts.
    static QVariantMap pairs(const char* text);
};

} // namespace ax
