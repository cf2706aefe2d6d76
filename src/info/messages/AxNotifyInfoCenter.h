#pragma once
// The message centre: binds the device's push token to the application user on the
// information server, fetches the message list page by page (all or only unread),
// fetches contents, reports messages read, keeps every message seen in one map by id
// and tells the message pages what arrived through AxNotifyInfoEvents. In mode 2 the
// edition's push server does the registration instead (QVRAPushController).
//
// Each request keeps what it asked for (kind, page, unread or all) under its event id,
// so an answer fills the list of the request that asked for it, whatever the current
// mode is by then; answers are taken only for requests the centre itself sent.
//
// The shell reaches the centre through AxNotifyCenterHooks; the shared instance
// installs itself there when it is created (AxNotifyInfoCenter::install()).
#include "MainFrame/shell/AxShellHooks.h"
#include "info/messages/AxNotifyMessage.h"
#include "network/AxNetworkListener.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <optional>

namespace ax {

// Told of the results of binding (true) and unbinding (false).
class AxNotifyDeviceEventMonitor : public AxLiveObject {
public:
    virtual void onNotifyDeviceEvent(bool bound) = 0;
};

class AxNotifyInfoCenter : public AxNotifyCenterHooks, public AxNetworkListener {
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSenderBind = 731001;
    static constexpr int kSenderUnbind = 731002;
    static constexpr int kSenderContent = 731004;
    static constexpr int kSenderReceipt = 731009;
    static constexpr int kSenderFirstListPage = 99; // page n goes out as sender 99 + n

    // defaultCenter: the shared instance (created on first use, then installed as the
    // shell's message centre).
    static AxNotifyInfoCenter& defaultCenter();
    static void install() { (void)defaultCenter(); }
    // Test only: forgets the shared instance's state (messages, lists, pending requests).
    static void resetForTesting();

    // Source of the logged-in trade session's client id (empty when none).
    static void setClientIdSource(std::function<QString()> source);

    // --- the shell's hooks ---------------------------------------------------
    bool isEnabled() const override;
    int infoCenterType() const override;
    void addNotify(const QVariantMap& payload) override;
    void setNeedRegisterDevice(const QByteArray& token) override;
    void registerDevice(bool force) override { (void)registerDeviceSent(force); }
    void showLastNotify() override;
    int unshowCount() const override;
    void notifyListShouldRefresh() override;
    void postNotifyInfoEventIcon() override;
    // Bus event 2013: the home announcement, when one is due.
    void showAffiche() override;
    bool isNotifyInfoCenterPage(QObject* page) const override;

    // --- operations ------------------------------------------------------------
    QVariantList notifyInfoList() const;
    void removeAllNotify();
    void feedbackNotify() {}
    void registerDeviceToQuevra(const QByteArray& token);
    // registerDevice: whether the bind was sent.
    bool registerDeviceSent(bool force);
    // Why a forced bind cannot be sent now, in the customer's words; nothing when it can.
    std::optional<QString> bindUnavailableReason() const;
    bool unRegisterDevice();
    bool requestNotifyListBase(unsigned page, int limit, bool forNew);
    bool requestNotifyList(unsigned page, bool forNew);
    void requestNotifyContent(const AxNotifyMessagePtr& msg);
    bool requestNotifyContentByID(const QString& msgId);
    bool requestReceiptStatusChanged(const QString& msgId);
    AxNotifyMessagePtr notifyMessageForID(const QString& msgId) const;
    void showNotifyInfoDetail(const AxNotifyMessagePtr& msg);
    void showNotifyInfoDetailOfMsgID(const QString& msgId);
    void fetchMsgAtDirect(bool previous, const AxNotifyMessagePtr& msg);
    bool ifHasPreMessage(bool previous, const AxNotifyMessagePtr& msg) const;
    int allPageCount() const;
    int getTotalCount(bool unread) const { return unread ? newCount_ : allCount_; }
    bool hasNewMessage() const;
    void setModeNew(bool on) { bModeNew_ = on; }
    bool modeNew() const { return bModeNew_; }
    // Not retained; a destroyed monitor is never called.
    void setDeviceEventMonitor(AxNotifyDeviceEventMonitor* monitor);
    AxNotifyDeviceEventMonitor* deviceEventMonitor() const { return monitor_.get(); }

    // The messages of the current list (unread or all by the mode), at most a page.
    AxNotifyMessageList notifysForPage(int page) const;
    // The ids of the last page received of each kind, in server order.
    const QStringList& idList(bool unread) const { return unread ? newList_ : allList_; }
    QString pushMsgID() const { return pushMsgID_; }
    void setPushMsgID(const QString& id) { pushMsgID_ = id; }
    void checkToShowLastMessage();

    bool onNetResponse(AxNetEvent& event) override;

    // Who opens a message's detail page: by default the "notifyDetail" component,
    // presented through the root controller; tests may watch or replace it.
    using DetailOpener = std::function<void(const AxNotifyMessagePtr&)>;
    static void setDetailOpener(DetailOpener opener);

private:
    AxNotifyInfoCenter();
    ~AxNotifyInfoCenter() override;

    enum class Kind { Bind, Unbind, List, Content, Receipt };
    struct Pending {
        Kind kind;
        int page = 0;
        bool unread = false;
    };
    bool send(const std::shared_ptr<class AxTablePacket>& packet, int senderId, const Pending& what);
    void onList(AxNetEvent& event, const Pending& what);
    void onContent(AxNetEvent& event);
    void onReceipt(AxNetEvent& event);
    void inform(const struct AxNotifyInfoEvent& event);

    QHash<QString, AxNotifyMessagePtr> messages_;
    QStringList allList_, newList_;
    int allCount_ = 0, newCount_ = 0;
    bool bModeNew_ = false;
    QString pushMsgID_;
    AxWeakRef<AxNotifyDeviceEventMonitor> monitor_;
    std::map<int, Pending> pending_; // by event id
};

} // namespace ax
