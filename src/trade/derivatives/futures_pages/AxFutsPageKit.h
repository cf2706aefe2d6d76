#pragma once
// What every futures screen shares: the bottom menus as data (one table per page, ids
// counted from 4096, read by one engine), the ways a menu item opens its page, a
// callback alert, and the futures session checks.
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "platform/ui/AlertView.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <span>

class QObject;

namespace ax {

class AxUserTradeInfoModels;
class AxTablePacket;

// How a menu item (or a row) opens what it names.
enum class AxFutsOpen {
    Trade,       // bus message 2003 through the trade session (which asks for the login first)
    Top,         // the component shown on top of the root controller
    Bus,         // bus message 2003 through the message centre
    Home,        // the root controller's home
    Logout,      // "确认注销?" and, on "确定", the trade logout
    FuturesList, // the futures quote list of one exchange ("marketName" = the value)
};

struct AxFutsMenuEntry {
    const char* title;
    const char* image;
    AxFutsOpen open;
    const char* target = nullptr;     // component name
    const char* paramKey = nullptr;   // one creation parameter, when given
    const char* paramValue = nullptr;
    const char* highlighted = nullptr; // default: image + "_highlighted"
};

class AxFutsPageKit {
public:
    static constexpr std::uint64_t kFirstMenuId = 4096;

    // The bar's items: entry k gets the id `firstId` + k.
    static AxMenuItemList menuItems(std::span<const AxFutsMenuEntry> entries, std::uint64_t firstId);
    // Runs the entry of `menuId`; false when no entry has that id.
    static bool runMenu(std::span<const AxFutsMenuEntry> entries, std::uint64_t firstId, std::uint64_t menuId);
    // Opens `component` with `params` the way `how` says.
    static void open(AxFutsOpen how, const QString& component, const QVariantMap& params = {});
    static void open(const AxFutsMenuEntry& entry);

    // An alert whose button presses go to `pressed` (button index as AlertView counts);
    // a trade confirmation is closed with the others when the application leaves the
    // foreground. Null when there was no window to show it in.
    static axp::AlertView* alert(const QString& title, const QString& message, const QStringList& buttons,
                                 std::function<void(int)> pressed = {}, bool tradeConfirmation = false);
    static void message(const QString& text, const QString& title = QStringLiteral("提示"));

    // The current account when it is a logged-in futures session, else null: futures
    // requests never go out with another business's account.
    static AxUserTradeInfoModels* futuresSession();
    // Stamps the futures session on `packet`, then the account and password again.
    static bool stamp(AxTablePacket& packet);
};

} // namespace ax
