#include "info/messages/AxNotifyInfoCenter.h"

#include "MainFrame/framework/AxComponentFactory.h"
#include "info/messages/AxAfficheView.h"
#include "config/AxConfigration.h"
#include "config/AxMessage.h"
#include "config/AxMessageCenter.h"
#include "config/AxRequirementsConfig.h"
#include "info/messages/AxNotifyInfoEvents.h"
#include "info/messages/QVRAPushController.h"
#include "info/requests/AxInfoPackets.h"
#include "network/AxNetEvent.h"
#include "network/AxNetworkController.h"
#include "platform/NumberText.h"

#include <mutex>

namespace ax {

namespace {

const QString kPayloads = QStringLiteral("notify-center-infos");
const QString kDevice = QStringLiteral("notify-center-device");
const QString kRegTelephone = QStringLiteral("reg_APNs_Telephone");
const QString kUserSwitch = QStringLiteral("APNs_User_Switch");
const QString kPushCtype = QStringLiteral("Iph");

QVariant setting(const QString& key) { return AxConfigration::readConfigWithKey(key); }
QString settingText(const QString& key) { return setting(key).toString(); }
bool isBound() { return setting(kRegTelephone).isValid(); }
QString storedToken() { return settingText(kDevice); }

// "user_telephone", or empty text when it is missing or "unknown".
QString pushUserId()
{
    const QString t = settingText(QStringLiteral("user_telephone"));
    return t == QLatin1String("unknown") ? QString() : t;
}

std::function<QString()>& clientIdSource()
{
    static std::function<QString()> source;
    return source;
}

AxNotifyInfoCenter::DetailOpener& detailOpener()
{
    static AxNotifyInfoCenter::DetailOpener opener;
    return opener;
}

std::mutex& creationLock()
{
    static std::mutex m;
    return m;
}

AxNotifyInfoCenter*& sharedSlot()
{
    static AxNotifyInfoCenter* center = nullptr;
    return center;
}

// The default way to the detail page: the "notifyDetail" component, shown on top by the
// root controller (bus event 2003).
void openDetailComponent(const AxNotifyMessagePtr& msg)
{
    AxComponentFactory& f = AxComponentFactory::sharedManager();
    f.registerComponent(QStringLiteral("notifyDetail"), QStringLiteral("AxMessageDetailPage"),
                        QStringLiteral("createPage:"));
    QVariantMap params{{QStringLiteral("axNotifyInfoDataKey"), msg->msg_id}};
    QObject* page = AxComponentFactory::createAndRegComponent(QStringLiteral("notifyDetail"), params);
    if (!page)
        return;
    AxMessageCenter::sendMessage(2003, nullptr, nullptr,
                                 {{QStringLiteral("targetpage"), AxMessage::objectValue(page)}});
}

} // namespace

AxNotifyInfoCenter::AxNotifyInfoCenter()
{
    messages_.reserve(32);
}

AxNotifyInfoCenter::~AxNotifyInfoCenter() = default;

AxNotifyInfoCenter& AxNotifyInfoCenter::defaultCenter()
{
    std::lock_guard lock(creationLock());
    AxNotifyInfoCenter*& c = sharedSlot();
    if (!c) {
        c = new AxNotifyInfoCenter(); // lives for the process
        AxNotifyCenterHooks::install(c);
    }
    return *c;
}

void AxNotifyInfoCenter::resetForTesting()
{
    AxNotifyInfoCenter& c = defaultCenter();
    c.messages_.clear();
    c.allList_.clear();
    c.newList_.clear();
    c.allCount_ = c.newCount_ = 0;
    c.bModeNew_ = false;
    c.pushMsgID_.clear();
    c.monitor_ = {};
    c.pending_.clear();
    AxNetworkController::removeNetworkListener(&c);
    AxNotifyCenterHooks::install(&c);
    detailOpener() = {};
}

void AxNotifyInfoCenter::setClientIdSource(std::function<QString()> source) { clientIdSource() = std::move(source); }
void AxNotifyInfoCenter::setDetailOpener(DetailOpener opener) { detailOpener() = std::move(opener); }

// --- mode and payloads ----------------------------------------------------------

bool AxNotifyInfoCenter::isEnabled() const
{
    if (settingText(QStringLiteral("support_message_center")) != QLatin1String("true"))
        return false;
    try {
        return AxRequirementsConfig::sharedManager().checkFunctionAddedWithId(QStringLiteral("1-22"));
    } catch (const AxConfigFailure&) {
        return false;
    }
}

int AxNotifyInfoCenter::infoCenterType() const
{
    QString mode = settingText(QStringLiteral("message_center_mode"));
    if (mode.isEmpty())
        mode = settingText(QStringLiteral("notify_push_mode"));
    return int(axp::leadingInteger(mode));
}

QVariantList AxNotifyInfoCenter::notifyInfoList() const
{
    const QVariant v = setting(kPayloads);
    if (!v.isValid())
        AxConfigration::writeRtMemoryWithKey(kPayloads, QVariantList());
    return v.toList();
}

void AxNotifyInfoCenter::addNotify(const QVariantMap& payload)
{
    if (payload.isEmpty())
        return;
    QVariantList list = notifyInfoList();
    list.append(payload);
    AxConfigration::writeRtMemoryWithKey(kPayloads, list);
    // A pushed message is unread until its content is read, also before any list has
    // named it, so that it raises the home badge.
    const QString id = payload.value(QStringLiteral("msg_id")).toString();
    if (!id.isEmpty() && !messages_.contains(id)) {
        auto msg = std::make_shared<AxNotifyMessage>();
        msg->msg_id = id;
        msg->push_receipt_status = QStringLiteral("0");
        messages_.insert(id, msg);
    }
    AxMessageCenter::postMessage(2012, nullptr, nullptr, {});
}

void AxNotifyInfoCenter::removeAllNotify() { AxConfigration::writeRtMemoryWithKey(kPayloads, QVariantList()); }

int AxNotifyInfoCenter::unshowCount() const { return isEnabled() ? int(notifyInfoList().size()) : 0; }

void AxNotifyInfoCenter::notifyListShouldRefresh()
{
    AxNotifyInfoEvent e;
    e.type = AxNotifyInfoEvent::Refresh;
    inform(e);
}

void AxNotifyInfoCenter::postNotifyInfoEventIcon() { AxNotifyInfoEvents::postIcon(); }

bool AxNotifyInfoCenter::isNotifyInfoCenterPage(QObject* page) const
{
    return page && page->inherits("ax::AxNotifyInfoCenterPage");
}

void AxNotifyInfoCenter::setDeviceEventMonitor(AxNotifyDeviceEventMonitor* monitor)
{
    monitor_ = monitor ? AxWeakRef<AxNotifyDeviceEventMonitor>(monitor, monitor->liveToken())
                       : AxWeakRef<AxNotifyDeviceEventMonitor>();
}

// --- device token and binding -----------------------------------------------------

void AxNotifyInfoCenter::setNeedRegisterDevice(const QByteArray& token)
{
    if (infoCenterType() == 2) {
        registerDeviceToQuevra(token);
        return;
    }
    // The token's text form without "<", ">" and blanks: its bytes as lowercase hex.
    AxConfigration::writeConfigWithKey(kDevice, QString::fromLatin1(token.toHex()));
}

void AxNotifyInfoCenter::registerDeviceToQuevra(const QByteArray& token)
{
    const QString phone = settingText(QStringLiteral("user_telephone"));
    if (phone.isEmpty() || phone == QLatin1String("unknown"))
        return;
    QVRAPushController& push = QVRAPushController::sharedInstance();
    push.setToken(token);
    push.setNumber(phone);
    push.sendInfo();
}

bool AxNotifyInfoCenter::send(const std::shared_ptr<AxTablePacket>& packet, int senderId, const Pending& what)
{
    AxNetEvent event(packet);
    event.setSenderId(senderId);
    pending_[event.getEventID()] = what;
    AxNetworkController::sendRequest(event, this);
    return true;
}

bool AxNotifyInfoCenter::registerDeviceSent(bool force)
{
    if (!isEnabled())
        return false;
    const QVariant sw = setting(kUserSwitch);
    if (!force && sw.isValid() && !sw.toBool())
        return false;
    const QString token = storedToken();
    if (token.isEmpty())
        return false;
    auto p = std::make_shared<AxMsgBinding>();
    const QString clientId = clientIdSource() ? clientIdSource()() : QString();
    if (!clientId.isEmpty())
        p->insertValue(clientId, QStringLiteral("client_id"));
    p->setPushUserId(pushUserId());
    p->setDeviceToken(token);
    p->setPushCtype(kPushCtype);
    p->insertValue(settingText(QStringLiteral("CFBundleIdentifier")), QStringLiteral("certificate_no"));
    p->setTerminalId(QString());
    return send(p, kSenderBind, {Kind::Bind});
}

std::optional<QString> AxNotifyInfoCenter::bindUnavailableReason() const
{
    if (!isEnabled())
        return QStringLiteral("消息中心未开启，不能订阅推送消息");
    if (storedToken().isEmpty())
        return QStringLiteral("本机尚未取得推送标识，暂不能订阅推送消息");
    return std::nullopt;
}

bool AxNotifyInfoCenter::unRegisterDevice()
{
    if (!isEnabled() || !isBound() || storedToken().isEmpty())
        return false;
    auto p = std::make_shared<AxMsgCancelBinding>();
    p->setPushUserId(settingText(kRegTelephone));
    p->setDeviceToken(storedToken());
    p->setPushCtype(kPushCtype);
    p->setTerminalId(QString());
    return send(p, kSenderUnbind, {Kind::Unbind});
}

// --- list, content, receipt -------------------------------------------------------

bool AxNotifyInfoCenter::requestNotifyListBase(unsigned page, int limit, bool forNew)
{
    if (!isBound() || storedToken().isEmpty())
        return false;
    auto p = std::make_shared<AxMsgListQuery>();
    p->setPushUserId(settingText(kRegTelephone));
    p->setPushGateId(QStringLiteral("1"));
    if (forNew)
        p->setPushReceiptStatus(QStringLiteral("0"));
    p->insertValue(QString::number(qint64(page) + 1), QStringLiteral("start"));
    p->insertValue(QString::number(limit), QStringLiteral("limit"));
    // The sender id keeps the wire's page numbering; the answer is matched through the
    // request's own record, not through the id.
    return send(p, kSenderFirstListPage + int(page), {Kind::List, int(page), forNew});
}

bool AxNotifyInfoCenter::requestNotifyList(unsigned page, bool forNew)
{
    const bool sent = requestNotifyListBase(page, kPageSize, forNew);
    if (sent)
        bModeNew_ = forNew;
    return sent;
}

void AxNotifyInfoCenter::requestNotifyContent(const AxNotifyMessagePtr& msg)
{
    if (!msg)
        return;
    if (!msg->msg_content.isEmpty()) {
        AxNotifyInfoEvent e;
        e.type = AxNotifyInfoEvent::Content;
        e.message = msg;
        inform(e);
        return;
    }
    requestNotifyContentByID(msg->msg_id);
}

bool AxNotifyInfoCenter::requestNotifyContentByID(const QString& msgId)
{
    auto p = std::make_shared<AxMsgContentQuery>();
    p->setPushMsgId(msgId);
    return send(p, kSenderContent, {Kind::Content});
}

bool AxNotifyInfoCenter::requestReceiptStatusChanged(const QString& msgId)
{
    if (!isBound())
        return false;
    auto p = std::make_shared<AxMsgReceipt>();
    p->setPushUserId(settingText(kRegTelephone));
    p->setPushCtype(kPushCtype);
    p->setPushMsgId(msgId);
    p->setTerminalId(QString());
    return send(p, kSenderReceipt, {Kind::Receipt});
}

AxNotifyMessagePtr AxNotifyInfoCenter::notifyMessageForID(const QString& msgId) const
{
    return messages_.value(msgId);
}

// --- answers ----------------------------------------------------------------------

bool AxNotifyInfoCenter::onNetResponse(AxNetEvent& event)
{
    const auto it = pending_.find(event.getEventID());
    if (it == pending_.end())
        return true; // not a request of ours (or one already answered)
    const Pending what = it->second;
    pending_.erase(it);

    if (event.getErrorNO() != 0 || event.getReturnCode() != 0) {
        // A refused bind or unbind changes nothing: the switch goes back to the state
        // the customer really has.
        if (what.kind == Kind::Bind || what.kind == Kind::Unbind)
            if (AxNotifyDeviceEventMonitor* m = monitor_.get())
                m->onNotifyDeviceEvent(isBound());
        AxNotifyInfoEvent e;
        e.type = AxNotifyInfoEvent::Receipt;
        e.error = true;
        inform(e);
        pushMsgID_.clear();
        return false;
    }
    switch (what.kind) {
    case Kind::Bind:
    case Kind::Unbind: {
        const bool bound = what.kind == Kind::Bind;
        if (bound)
            AxConfigration::writeConfigWithKey(kRegTelephone, settingText(QStringLiteral("user_telephone")));
        else
            AxConfigration::writeConfigWithKey(kRegTelephone, QVariant());
        AxConfigration::writeConfigWithKey(kUserSwitch, bound);
        if (AxNotifyDeviceEventMonitor* m = monitor_.get())
            m->onNotifyDeviceEvent(bound);
        break;
    }
    case Kind::List: onList(event, what); break;
    case Kind::Content: onContent(event); break;
    case Kind::Receipt: onReceipt(event); break;
    }
    return true;
}

void AxNotifyInfoCenter::onList(AxNetEvent& event, const Pending& what)
{
    const AxByteData* body = event.getMessageBody();
    auto answer = body ? AxMsgListQuery::initWithStream(*body) : std::make_unique<AxMsgListQuery>();
    QStringList& list = what.unread ? newList_ : allList_;
    (what.unread ? newCount_ : allCount_) = body ? answer->getTotalCount() : 0;
    // The first page starts the list again; a later page adds to it.
    if (what.page == 0)
        list.clear();
    QStringList pageIds;
    if (body) {
        for (int r = 1; r < answer->getRowCount(); ++r) {
            answer->locateRow(r);
            const QString id = answer->getPushMsgId().value_or(QString());
            if (id.isEmpty())
                continue;
            AxNotifyMessagePtr& msg = messages_[id];
            if (!msg)
                msg = std::make_shared<AxNotifyMessage>();
            msg->create_date = answer->getCreateDate().value_or(QString());
            msg->create_time = answer->getCreateTime().value_or(QString());
            msg->msg_id = id;
            msg->msg_digest = answer->getPushMsgDigest().value_or(QString());
            msg->msg_kind = answer->getPushMsgKind().value_or(QString());
            msg->msg_title = answer->getPushMsgTitle().value_or(QString());
            msg->push_extend = answer->getPushExtend().value_or(QString());
            msg->push_receipt_status = answer->getPushReceiptStatus().value_or(QString());
            msg->push_type = answer->getPushType().value_or(QString());
            if (!list.contains(id))
                list.append(id);
            pageIds.append(id);
        }
    }
    AxNotifyInfoEvent e;
    e.type = AxNotifyInfoEvent::ListPage;
    e.pageNum = what.page;
    e.newData = what.unread;
    for (const QString& id : pageIds) {
        if (e.messages.size() >= kPageSize)
            break;
        e.messages.append(messages_.value(id));
    }
    inform(e);
    checkToShowLastMessage();
}

void AxNotifyInfoCenter::onContent(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return;
    auto answer = AxMsgContentQuery::initWithStream(*body);
    AxNotifyMessagePtr msg = messages_.value(answer->getPushMsgId().value_or(QString()));
    if (!msg)
        return;
    msg->msg_content = answer->getMsgContent().value_or(QString());
    AxNotifyInfoEvent e;
    e.type = AxNotifyInfoEvent::Content;
    e.message = msg;
    inform(e);
    // Reading a message's content is what marks it read.
    if (msg->isUnread())
        requestReceiptStatusChanged(msg->msg_id);
    checkToShowLastMessage();
}

void AxNotifyInfoCenter::onReceipt(AxNetEvent& event)
{
    const AxByteData* body = event.getMessageBody();
    if (!body)
        return;
    auto answer = AxMsgReceipt::initWithStream(*body);
    AxNotifyMessagePtr msg = messages_.value(answer->getPushMsgId().value_or(QString()));
    if (!msg)
        return;
    // The server's unread total counts this one no more.
    if (msg->isUnread() && newCount_ > 0)
        --newCount_;
    msg->push_receipt_status = QStringLiteral("3");
    AxNotifyInfoEvent e;
    e.type = AxNotifyInfoEvent::Receipt;
    inform(e);
}

AxNotifyMessageList AxNotifyInfoCenter::notifysForPage(int page) const
{
    (void)page; // the list holds only the page received last
    AxNotifyMessageList out;
    for (const QString& id : idList(bModeNew_)) {
        if (id.isEmpty() || out.size() >= kPageSize)
            break;
        if (AxNotifyMessagePtr m = messages_.value(id))
            out.append(m);
    }
    return out;
}

void AxNotifyInfoCenter::inform(const AxNotifyInfoEvent& event) { AxNotifyInfoEvents::post(event); }

// --- pushes and detail pages -------------------------------------------------------

void AxNotifyInfoCenter::showLastNotify()
{
    const QVariantList payloads = notifyInfoList();
    if (payloads.isEmpty())
        return;
    const QVariantMap last = payloads.last().toMap();
    if (infoCenterType() == 2) {
        QVRAPushController::sharedInstance().showInfo(last);
        return;
    }
    const QString id = last.value(QStringLiteral("msg_id")).toString();
    if (id.isEmpty())
        return;
    auto msg = std::make_shared<AxNotifyMessage>();
    msg->msg_id = id;
    // Opened from its push, the message is unread, whichever of the list and the
    // content answers comes first: reading it sends its receipt.
    msg->push_receipt_status = QStringLiteral("0");
    msg->msg_title = last.value(QStringLiteral("aps")).toMap().value(QStringLiteral("alert")).toString();
    msg->msg_digest = last.value(QStringLiteral("msg")).toString();
    const QStringList parts = last.value(QStringLiteral("ctime")).toString().split(QLatin1Char(' '));
    if (parts.size() == 2) {
        if (parts[0].size() >= 8)
            msg->create_date = parts[0];
        if (parts[1].size() >= 6)
            msg->create_time = parts[1];
    }
    messages_.insert(id, msg);
    requestNotifyList(0, true);
    requestNotifyContentByID(id);
    pushMsgID_ = id;
}

void AxNotifyInfoCenter::checkToShowLastMessage()
{
    if (pushMsgID_.isEmpty())
        return;
    AxNotifyMessagePtr msg = messages_.value(pushMsgID_);
    if (msg && !msg->msg_title.isEmpty() && !msg->msg_content.isEmpty()) {
        pushMsgID_.clear();
        showNotifyInfoDetail(msg);
    }
}

void AxNotifyInfoCenter::showNotifyInfoDetail(const AxNotifyMessagePtr& msg)
{
    if (!msg)
        return;
    if (msg->msg_content.isEmpty()) {
        requestNotifyContentByID(msg->msg_id);
        return;
    }
    if (msg->msg_title.isEmpty())
        return;
    if (detailOpener())
        detailOpener()(msg);
    else
        openDetailComponent(msg);
}

void AxNotifyInfoCenter::showNotifyInfoDetailOfMsgID(const QString& msgId)
{
    if (AxNotifyMessagePtr m = notifyMessageForID(msgId))
        showNotifyInfoDetail(m);
}

// --- previous and next --------------------------------------------------------------

void AxNotifyInfoCenter::fetchMsgAtDirect(bool previous, const AxNotifyMessagePtr& msg)
{
    if (!msg)
        return;
    const QStringList& list = idList(bModeNew_);
    const qsizetype i = list.indexOf(msg->msg_id);
    if (i < 0)
        return;
    const qsizetype n = previous ? i - 1 : i + 1;
    if (n < 0 || n >= list.size())
        return;
    AxNotifyMessagePtr next = messages_.value(list[n]);
    if (!next)
        return;
    requestNotifyContent(next);
}

bool AxNotifyInfoCenter::ifHasPreMessage(bool previous, const AxNotifyMessagePtr& msg) const
{
    if (!msg)
        return false;
    const QStringList& list = idList(bModeNew_);
    const qsizetype i = list.indexOf(msg->msg_id);
    if (i < 0)
        return false;
    return previous ? i > 0 : i + 1 < list.size();
}

int AxNotifyInfoCenter::allPageCount() const
{
    const int count = bModeNew_ ? newCount_ : allCount_;
    return (count + kPageSize - 1) / kPageSize;
}

bool AxNotifyInfoCenter::hasNewMessage() const
{
    if (newCount_ > 0)
        return true;
    for (const AxNotifyMessagePtr& m : messages_)
        if (m->isUnread())
            return true;
    return false;
}

void AxNotifyInfoCenter::showAffiche() { AxAfficheView::showAffiche(); }

} // namespace ax
