#pragma once
// What the page framework asks of parts built above or beside it: the root
// controller (parent of most pages, owner of the notification banner), the trade
// session and the message centre. Each registers its implementation at start;
// until then the defaults below apply (no root, stock trading, no logout).
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace ax {

class AxMessage;

// Implemented by the root controller next to AxComponentNode.
class AxRootHost {
public:
    virtual ~AxRootHost() = default;
    // The banner across the top of the page area (text shown for a moment).
    virtual void displayNotification(const QString& text) = 0;
};

class AxShellServices {
public:
    // The root controller: a QObject implementing AxComponentNode (and usually
    // AxRootHost). Held weakly.
    static void setRootController(QObject* root);
    static QObject* rootController();
    // Shows the banner through the root; false when there is no root host.
    static bool displayNotification(const QString& text);

    // Trade session: current trade type (0 stock, 1 futures, 2 margin, 3 option).
    static void setCurrentTradeTypeSource(std::function<int()> source);
    static int currentTradeType();
    // Logs the trading account out.
    static void setTradeLogout(std::function<void()> logout);
    static void tradeLogout();
    // Hands a message to the trade session, which routes it (and may re-send 2003).
    static void setDistributeTradeMessage(std::function<void(AxMessage&)> distribute);
    static void distributeTradeMessage(AxMessage& message);

    // Message centre mode (AxNotifyInfoCenter::infoCenterType); 0 when unknown.
    static void setInfoCenterTypeSource(std::function<int()> source);
    static int infoCenterType();

    // Test only: forgets every registration.
    static void resetForTesting();
};

} // namespace ax
