#pragma once
// The two small front ends of the message centre, without their views: the push
// subscription switch of the settings page and the home page's message list.
#include "info/messages/AxNotifyInfoCenter.h"
#include "info/messages/AxNotifyInfoEvents.h"

#include <QObject>
#include <functional>

namespace ax {

// The switch of the push settings page ("订阅推送消息").
class AxAPNsSettingModel : public QObject, public AxNotifyDeviceEventMonitor {
    Q_OBJECT
public:
    static QString title() { return QStringLiteral("推送设置"); }
    static QString rowText() { return QStringLiteral("订阅推送消息"); }
    // What the system settings page shows beside the entry.
    static QString subscriptionText();
    static bool isBound();

    explicit AxAPNsSettingModel(QObject* parent = nullptr);
    ~AxAPNsSettingModel() override;

    bool switchOn() const { return on_; }
    // The user moved the switch to `on`: binds (even when pushes were switched off) or
    // unbinds; a request that could not be sent puts the switch back at once.
    void onSwitchChange(bool on);
    void onNotifyDeviceEvent(bool bound) override;

signals:
    void switchChanged(bool on);

private:
    void setOn(bool on);
    bool on_ = false;
    bool monitoring_ = false;
};

// The home page's message list (all messages, page by page).
class AxAPNsViewModel : public QObject, public AxNotifyDeviceEventMonitor {
    Q_OBJECT
public:
    struct Row {
        QString title;
        QString time; // "yyyy/MM/dd HH:mm:ss" where the parts have the sent lengths
        bool isNew = false;
    };

    // `onNewMessageFlag` is the home page's onNewNotifyMessageNotRead:.
    explicit AxAPNsViewModel(std::function<void(bool)> onNewMessageFlag = {}, QObject* parent = nullptr);
    ~AxAPNsViewModel() override;

    void requestNextPage();
    void requestPrevPage();
    void componentWillDisplay();
    void componentWillDisappear();
    void onNotifyDeviceEvent(bool bound) override;
    void onNotificationDataEvent(const AxNotifyInfoEvent& event);
    void checkIfNewFlagNeeded(bool force);

    int currentPage() const { return currentPage_; }
    int currentPageNumber() const { return currentPage_ <= 0 ? 1 : currentPage_ + 1; }
    bool willScrollToPrePage() const { return currentPage_ > 0; }
    bool willScrollToNextPage() const;
    int rowCount() const { return int(contents_.size()); }
    Row row(int index) const;
    int unreadRows() const;
    const AxNotifyMessageList& contents() const { return contents_; }
    bool isLoading() const { return loading_; }
    // A tapped row asks for the message's content; the content event opens it.
    void didSelectRow(int index);

signals:
    void reloaded();

private:
    void request(int page);
    std::function<void(bool)> flag_;
    int currentPage_ = -1;
    bool onTop_ = true;
    bool firstTime_ = true;
    bool loading_ = false;
    AxNotifyMessageList contents_;
};

} // namespace ax
