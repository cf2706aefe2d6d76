#pragma once
// What every futures screen shares: the bottom menus as data (one table per page, ids
// counted from 4096, read by one engine), the ways a menu item opens its page, a
// callback alert, and the futures session checks.
#include "MainFrame/menu/AxMenuItemInfo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <span>

class QObject;

namespace ax {

class AxUserTradeInfoModels;
class AxTablePacket;
class AxNetworkListener;
class AxAnswerGate;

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

// A row of the futures image lists: picture and title.
struct AxFutsImageRow {
    const char* image;
    const char* title;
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
    // The menu of the futures home pages: `first` and `second`, then logout, self
    // stocks, the quote lists of the four futures exchanges and home.
    static std::vector<AxFutsMenuEntry> homeMenu(const AxFutsMenuEntry& first, const AxFutsMenuEntry& second);
    // The cells of an image list 44 points high (row k's picture and title carry the
    // tags 2k + 1 and 2k + 2).
    static QList<axp::TableViewCell*> imageCells(std::span<const AxFutsImageRow> rows, double width);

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
    // A new request P stamped with the futures session, then given its own columns by
    // `fill`, sent to `listener` under `senderId`: its event id, or 0 (nothing sent)
    // without a futures session. With a gate, the request is its latest of the kind
    // `senderId`, so that only its answer is taken.
    template <class P>
    static int sendStamped(int senderId, AxNetworkListener* listener, const std::function<void(P&)>& fill = {},
                           AxAnswerGate* gate = nullptr)
    {
        auto p = std::make_shared<P>();
        if (!stamp(*p))
            return 0;
        if (fill)
            fill(*p);
        return send(p, senderId, listener, gate);
    }
    static int send(const std::shared_ptr<AxTablePacket>& packet, int senderId, AxNetworkListener* listener,
                    AxAnswerGate* gate = nullptr);
};

} // namespace ax
