#pragma once
// One push message as the message centre keeps it (one record per message id, shared
// by the centre's map and the models that show it).
#include <QList>
#include <QString>
#include <memory>

namespace ax {

class AxNotifyMessage {
public:
    QString msg_id;              // the key of the centre's map
    QString msg_title;
    QString msg_digest;          // the payload's "msg", or the list's digest
    QString msg_kind;
    QString msg_content;         // empty until the content answer
    QString create_date;         // "yyyyMMdd" as sent
    QString create_time;         // "HHmmss" as sent
    QString push_type;
    QString push_extend;
    QString push_receipt_status; // "0" unread, "3" read once a receipt was confirmed
    bool bNeedToShow = false;

    bool isUnread() const { return push_receipt_status == QLatin1String("0"); }
    // Text form for logs: date, time, id, status, title and the first 8 characters of
    // the content.
    QString description() const;

    // "yyyy/MM/dd" for an 8-character date, else the date unchanged.
    static QString slashDate(const QString& date);
    // "HH:mm:ss" for a 6-character time, else the time unchanged.
    static QString colonTime(const QString& time);
};

using AxNotifyMessagePtr = std::shared_ptr<AxNotifyMessage>;
using AxNotifyMessageList = QList<AxNotifyMessagePtr>;

inline bool operator==(const AxNotifyMessage& a, const AxNotifyMessage& b) { return a.msg_id == b.msg_id; }

} // namespace ax
