#pragma once
// The two notices of the message centre: "axNotifyInfoEventData" (what arrived, for the
// message pages) and "axNotifyInfoEventIcon" (new messages, for the home pages). They
// are Qt signals of one process-wide object, always emitted from the main thread's
// queue after the call that caused them; a listener connects with itself as context,
// so a destroyed listener is never called.
#include "info/messages/AxNotifyMessage.h"

#include <QObject>
#include <QVariantMap>

namespace ax {

struct AxNotifyInfoEvent {
    enum Type { ListPage = 0, Content = 1, Receipt = 2, Refresh = 3 };

    bool error = false;           // "axNotifyInfoError"
    int type = ListPage;          // "axNofityInfoDataTypeKey"
    AxNotifyMessageList messages; // "axNotifyInfoDataKey": a list page
    AxNotifyMessagePtr message;   // "axNotifyInfoDataKey": one message (content)
    int pageNum = -1;             // "axNotifyInfoListPageNum" (list pages only)
    bool newData = false;         // "axNotifyInfoNewDataKey" (list pages only)

    // The user information under its keys, texts as the notice carries them.
    QVariantMap userInfo() const;
};

class AxNotifyInfoEvents : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kEventData = "axNotifyInfoEventData";
    static constexpr const char* kEventIcon = "axNotifyInfoEventIcon";

    static AxNotifyInfoEvents& shared();
    // Queues the notice to the main thread without waiting.
    static void post(const AxNotifyInfoEvent& event);
    static void postIcon();

signals:
    void notifyInfoEventData(const ax::AxNotifyInfoEvent& event);
    void notifyInfoEventIcon();
};

} // namespace ax
