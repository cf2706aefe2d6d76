#pragma once
// Native events of a hybrid container ("back"), run by handler classes that the
// package's list "hybridevent" names: handler class name -> array of event names,
// compared without regard to case. A name listed under several classes goes to the
// last class met in the list's key order.
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

namespace ax {

class HybridBridgeMainViewController;

class BaseEvent {
public:
    static BaseEvent eventWithName(const QString& name) { return BaseEvent{name}; }
    QString eventName;
};

class BaseEventHandler {
public:
    virtual ~BaseEventHandler() = default;
    virtual bool canHandlerEvent(const QString& name) const { return false; }
    virtual bool handleEvent(const BaseEvent& event, const QVariant& ret) { return false; }
    QPointer<HybridBridgeMainViewController> viewCtl;

    using Factory = std::function<std::unique_ptr<BaseEventHandler>()>;
    // Handler classes by name, as the event list names them.
    static bool registerHandlerClass(const QString& className, Factory factory);
    static std::unique_ptr<BaseEventHandler> create(const QString& className);
};

// "back": one step back in the web history when there is one.
class CommonEventHandler final : public BaseEventHandler {
public:
    bool canHandlerEvent(const QString& name) const override;
    bool handleEvent(const BaseEvent& event, const QVariant& ret) override;
};

class EventHandlerManager {
public:
    // No list: neither the list nor the controller is kept.
    EventHandlerManager(const std::optional<QVariantMap>& infoDic, HybridBridgeMainViewController* viewCtl);
    std::unique_ptr<BaseEventHandler> getHandlerWithEventName(const QString& name) const;
    bool handleEventWithEvent(const BaseEvent& event, const QVariant& ret) const;
    bool handleEventWithName(const QString& name, const QVariant& ret) const;
    // The package's list "hybridevent" (nothing when missing or unreadable).
    static std::optional<QVariantMap> packageEventList();

private:
    std::optional<QVariantMap> infoDic_;
    QPointer<HybridBridgeMainViewController> viewCtl_;
};

} // namespace ax
