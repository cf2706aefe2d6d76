#include "info/messages/AxNotifyMessage.h"

namespace ax {

QString AxNotifyMessage::description() const
{
    return QStringLiteral("datetime(%1 %2) id=%3 statu=%4,title=%5,content=%6...")
        .arg(create_date, create_time, msg_id, push_receipt_status, msg_title, msg_content.left(8));
}

QString AxNotifyMessage::slashDate(const QString& date)
{
    if (date.size() != 8)
        return date;
    return date.left(4) + QLatin1Char('/') + date.mid(4, 2) + QLatin1Char('/') + date.mid(6, 2);
}

QString AxNotifyMessage::colonTime(const QString& time)
{
    if (time.size() != 6)
        return time;
    return time.left(2) + QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':') + time.mid(4, 2);
}

} // namespace ax
