#include "info/messages/AxNotifyInfoEvents.h"

#include "platform/Timer.h"

namespace ax {

QVariantMap AxNotifyInfoEvent::userInfo() const
{
    QVariantMap m;
    m.insert(QStringLiteral("axNotifyInfoError"), error ? QStringLiteral("1") : QStringLiteral("0"));
    if (type == ListPage && pageNum >= 0) {
        m.insert(QStringLiteral("axNotifyInfoListPageNum"), QString::number(pageNum));
        m.insert(QStringLiteral("axNotifyInfoNewDataKey"), newData ? QStringLiteral("1") : QStringLiteral("0"));
    }
    m.insert(QStringLiteral("axNofityInfoDataTypeKey"), QString::number(type));
    if (message)
        m.insert(QStringLiteral("axNotifyInfoDataKey"), message->msg_id);
    else if (type == ListPage && !error) {
        QStringList ids;
        for (const AxNotifyMessagePtr& msg : messages)
            ids.append(msg->msg_id);
        m.insert(QStringLiteral("axNotifyInfoDataKey"), ids);
    }
    return m;
}

AxNotifyInfoEvents& AxNotifyInfoEvents::shared()
{
    static AxNotifyInfoEvents events;
    return events;
}

void AxNotifyInfoEvents::post(const AxNotifyInfoEvent& event)
{
    axp::postToMain([event] { emit shared().notifyInfoEventData(event); }, &shared());
}

void AxNotifyInfoEvents::postIcon()
{
    axp::postToMain([] { emit shared().notifyInfoEventIcon(); }, &shared());
}

} // namespace ax
