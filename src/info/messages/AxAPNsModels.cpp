#include "info/messages/AxAPNsModels.h"

#include "config/AxConfigration.h"
#include "config/AxConfigrationHelpers.h"

namespace ax {

// --- settings switch ------------------------------------------------------------------

bool AxAPNsSettingModel::isBound()
{
    return AxConfigration::readConfigWithKey(QStringLiteral("reg_APNs_Telephone")).isValid();
}

QString AxAPNsSettingModel::subscriptionText()
{
    return isBound() ? QStringLiteral("已订阅") : QStringLiteral("未订阅");
}

AxAPNsSettingModel::AxAPNsSettingModel(QObject* parent) : QObject(parent), on_(isBound()) {}

AxAPNsSettingModel::~AxAPNsSettingModel()
{
    AxNotifyInfoCenter& c = AxNotifyInfoCenter::defaultCenter();
    if (monitoring_ && c.deviceEventMonitor() == this)
        c.setDeviceEventMonitor(nullptr);
}

void AxAPNsSettingModel::setOn(bool on)
{
    if (on_ == on)
        return;
    on_ = on;
    emit switchChanged(on);
}

void AxAPNsSettingModel::onSwitchChange(bool on)
{
    on_ = on;
    AxNotifyInfoCenter& c = AxNotifyInfoCenter::defaultCenter();
    c.setDeviceEventMonitor(this);
    monitoring_ = true;
    const bool sent = on ? c.registerDeviceSent(true) : c.unRegisterDevice();
    if (!sent && on_ != isBound()) {
        setOn(isBound());
        // The switch went back: say why, rather than leave it to be tapped again.
        if (on)
            if (const std::optional<QString> why = c.bindUnavailableReason())
                AxConfigrationHelpers::MessageBox(*why);
    }
}

void AxAPNsSettingModel::onNotifyDeviceEvent(bool bound) { setOn(bound); }

// --- home message list ------------------------------------------------------------------

AxAPNsViewModel::AxAPNsViewModel(std::function<void(bool)> onNewMessageFlag, QObject* parent)
    : QObject(parent), flag_(std::move(onNewMessageFlag))
{
    connect(&AxNotifyInfoEvents::shared(), &AxNotifyInfoEvents::notifyInfoEventData, this,
            &AxAPNsViewModel::onNotificationDataEvent);
    AxNotifyInfoCenter::defaultCenter().setModeNew(false);
    requestNextPage();
}

AxAPNsViewModel::~AxAPNsViewModel()
{
    AxNotifyInfoCenter& c = AxNotifyInfoCenter::defaultCenter();
    if (c.deviceEventMonitor() == this)
        c.setDeviceEventMonitor(nullptr);
}

void AxAPNsViewModel::request(int page)
{
    if (page < 0)
        return;
    loading_ = AxNotifyInfoCenter::defaultCenter().requestNotifyList(unsigned(page), false);
}

void AxAPNsViewModel::requestNextPage() { request(currentPage_ + 1); }
void AxAPNsViewModel::requestPrevPage() { request(currentPage_ - 1); }

void AxAPNsViewModel::componentWillDisplay()
{
    onTop_ = true;
    AxNotifyInfoCenter& c = AxNotifyInfoCenter::defaultCenter();
    c.setModeNew(false);
    c.setDeviceEventMonitor(this);
    if (!firstTime_)
        checkIfNewFlagNeeded(false);
}

void AxAPNsViewModel::componentWillDisappear()
{
    onTop_ = false;
    AxNotifyInfoCenter& c = AxNotifyInfoCenter::defaultCenter();
    if (c.deviceEventMonitor() == this)
        c.setDeviceEventMonitor(nullptr);
}

void AxAPNsViewModel::onNotifyDeviceEvent(bool bound)
{
    if (bound)
        request(0);
}

void AxAPNsViewModel::onNotificationDataEvent(const AxNotifyInfoEvent& event)
{
    firstTime_ = false;
    switch (event.type) {
    case AxNotifyInfoEvent::ListPage:
        // The view shows all messages: a page of unread ones is another list's.
        if (!event.error && event.newData)
            return;
        loading_ = false;
        if (event.error)
            return;
        contents_ = event.messages;
        currentPage_ = event.pageNum;
        emit reloaded();
        checkIfNewFlagNeeded(false);
        break;
    case AxNotifyInfoEvent::Receipt:
        if (event.error)
            loading_ = false;
        emit reloaded();
        checkIfNewFlagNeeded(false);
        break;
    case AxNotifyInfoEvent::Content:
        if (onTop_ && !event.error && event.message)
            AxNotifyInfoCenter::defaultCenter().showNotifyInfoDetail(event.message);
        break;
    case AxNotifyInfoEvent::Refresh:
        request(std::max(0, currentPage_));
        checkIfNewFlagNeeded(true);
        break;
    default: break;
    }
}

void AxAPNsViewModel::checkIfNewFlagNeeded(bool force)
{
    if (!flag_)
        return;
    flag_(force ? true : AxNotifyInfoCenter::defaultCenter().hasNewMessage());
}

bool AxAPNsViewModel::willScrollToNextPage() const
{
    return currentPage_ + 1 < AxNotifyInfoCenter::defaultCenter().allPageCount();
}

AxAPNsViewModel::Row AxAPNsViewModel::row(int index) const
{
    Row r;
    if (index < 0 || index >= contents_.size())
        return r;
    const AxNotifyMessage& m = *contents_[index];
    r.title = m.msg_title;
    r.time = AxNotifyMessage::slashDate(m.create_date) + QLatin1Char(' ') + AxNotifyMessage::colonTime(m.create_time);
    r.isNew = m.isUnread();
    return r;
}

int AxAPNsViewModel::unreadRows() const
{
    int n = 0;
    for (const AxNotifyMessagePtr& m : contents_)
        n += m->isUnread();
    return n;
}

void AxAPNsViewModel::didSelectRow(int index)
{
    if (index >= 0 && index < contents_.size())
        AxNotifyInfoCenter::defaultCenter().requestNotifyContent(contents_[index]);
}

} // namespace ax
