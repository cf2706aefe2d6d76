#pragma once
// The two cloud-trade connection managers, AxZelbNetManager and AxZelbOtherNetManager:
// each sends cloud-trade packets of either family to a gateway over a TLS link of its
// own, apart from the network controller, and hands each answer back to the delegate
// that sent the request.
//
// Both are one design (AxCloudNetManager) with their own state: a class-level part (the
// institution, certificate and company ids) that exists from the first call, and an
// instance part (the transport manager in cloud mode, the address list, the pending
// requests) made by the first initNetManager and never destroyed. The second manager
// also treats function 331100 as a login for the route and sends the route list
// "", "20080", "" (tag 84) with every request.
//
// Address lists are settings ("zelb_net_address_list", "zelb_other_net_address_list"):
// ","-separated six-field site texts of which the host and the TLS port are used; an
// index outside the list connects to entry 0. The list is read at every initNetManager.
//
// Threads: every operation runs on the main thread, which also receives the answers.
// Connecting, and a send that must reconnect first, spin that thread's loop (the
// transport's open and authentication waits). The pending list is guarded by a mutex
// that is never held while a delegate runs, so a delegate may send or remove from its
// answer; the class-level ids are guarded by a mutex of their own.
//
// Delegates are held weakly: a destroyed delegate is never called. Removing a delegate
// drops all its pending requests (their answers, when they come, are dropped).
#include "cloudtrade/AxCloudPacketBases.h"
#include "network/AxNetworkListener.h"
#include "network/AxNetworkManager.h"

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace ax {

class AxNetEvent;

class AxCloudNetManager final : public AxNetworkListener {
public:
    struct Kind {
        const char* addressSetting;
        const char* defaultAddresses; // when the setting is empty
        int otherLoginFunction;       // a second function id that sets the route; 0 none
        bool routeList;               // tag 84 "", "20080", "" on every request
    };
    static constexpr int kLoginFunctionId = 819200;
    static constexpr int kTimeOutMs = 15000;

    explicit AxCloudNetManager(const Kind& kind);
    ~AxCloudNetManager() override;
    AxCloudNetManager(const AxCloudNetManager&) = delete;
    AxCloudNetManager& operator=(const AxCloudNetManager&) = delete;

    // Stores the institution id, makes the instance on first use and connects to the
    // entry at `index`: "0" when the link opened, "-1" otherwise. Blocks while connecting.
    QString initNetManager(int index, const QString& instId);
    // Stamps inst_id (always, when stored) and cert_id (when the packet's is empty),
    // enciphers the protected columns into the caller's packet, sets the route and
    // sends: the event id, or -1 without a packet or before initNetManager (the packet
    // is stamped all the same).
    int sendTradeRequest(const std::shared_ptr<AxCloudPacket>& packet, AxNetworkListener* delegate);
    // Drops every pending request of `delegate`.
    void removeNetResponseListener(AxNetworkListener* delegate);
    void setCertId(const QString& certId);
    void setCompId(const QString& compId);
    // Closes the link; ids, instance and pending requests stay, the next send reconnects.
    void shutdown();
    void setNetConnStatusListener(AxNetConnStatusListener* listener);

    // Instance operations.
    bool connectionSSL(int index);
    void sendRequestSSL(AxNetEvent& event, AxNetworkListener* delegate);
    void closeSSL();
    bool onNetResponse(AxNetEvent& event) override;

    bool hasInstance() const { return managerSSL_ != nullptr; }
    AxNetworkManager* transport() const { return managerSSL_.get(); }
    const QStringList& addresses() const { return ayAddress_; }
    int pendingCount() const;
    QString instId() const;
    QString certId() const;
    QString compId() const;

private:
    void createInstance();
    // The address list of the setting (read at every initNetManager), else the built-in one.
    void readAddresses();

    Kind kind_;
    mutable std::mutex stateMutex_; // the class-level ids
    std::optional<QString> instId_, certId_, compId_;
    std::unique_ptr<AxNetworkManager> managerSSL_;
    QStringList ayAddress_;
    mutable std::mutex listenerLock_;
    std::map<int, AxListenerRef> listeners_;
};

// The class-level calls of a gateway's manager, forwarded to its one instance
// (`Gateway::shared()`).
template <class Gateway>
class AxCloudNetManagerCalls {
public:
    static QString initNetManager(int index, const QString& instId) { return Gateway::shared().initNetManager(index, instId); }
    static int sendTradeRequest(const std::shared_ptr<AxCloudPacket>& packet, AxNetworkListener* delegate)
    {
        return Gateway::shared().sendTradeRequest(packet, delegate);
    }
    static void removeNetResponseListener(AxNetworkListener* delegate) { Gateway::shared().removeNetResponseListener(delegate); }
    static void setCertId(const QString& id) { Gateway::shared().setCertId(id); }
    static void setCompId(const QString& id) { Gateway::shared().setCompId(id); }
    static void shutdown() { Gateway::shared().shutdown(); }
    static void setNetConnStatusListener(AxNetConnStatusListener* l) { Gateway::shared().setNetConnStatusListener(l); }
};

// The first gateway's manager (three addresses).
class AxZelbNetManager : public AxCloudNetManagerCalls<AxZelbNetManager> {
public:
    static AxCloudNetManager& shared();
};

// The second gateway's manager (four addresses, 331100 as a login, the route list).
class AxZelbOtherNetManager : public AxCloudNetManagerCalls<AxZelbOtherNetManager> {
public:
    static AxCloudNetManager& shared();
};

} // namespace ax
