#pragma once
// The process-wide message bus. Pages, widgets and services talk through it
// instead of holding references to each other:
//  - send: to one handler at once, on the caller's thread;
//  - post: to the same handler later, on the main thread;
//  - send-to-parent / dispatch: up or down the component tree (AxComponent);
//  - notify: to every listener registered for the message's event number.
//
// Nothing the bus keeps owns the object it names. The default handler and every
// listener are held through QPointer: a destroyed listener is skipped (its record
// is dropped at the next walk) and never called. Notify walks a snapshot of the
// event's list, so handlers may register or cancel listeners while it runs; a
// listener cancelled during the walk is not called afterwards, one registered
// during the walk is called from the next notify on.
#include "config/AxMessage.h"
#include <QHash>
#include <QList>
#include <QPointer>
#include <memory>
#include <mutex>

namespace ax {

// One listener record of the bus: the listener, held weakly (a destroyed one reads null and
// is skipped). Two records are equal when they name the same object.
class AxNotifyListenerRegister {
public:
    static AxNotifyListenerRegister listenerRegisterWithListener(QObject* listener) { return AxNotifyListenerRegister(listener); }
    QObject* listener() const { return listener_.data(); }
    bool isGone() const { return listener_.isNull(); }
    bool operator==(const AxNotifyListenerRegister& other) const { return listener_.data() == other.listener_.data(); }

private:
    explicit AxNotifyListenerRegister(QObject* listener) : listener_(listener) {}
    QPointer<QObject> listener_;
};

class AxMessageCenter {
public:
    static AxMessageCenter& sharedManager();

    // The handler of messages without an invoker (the root controller, which
    // registers itself at start). Held weakly; nullptr clears it.
    static void setDefaultHandler(QObject* handler);
    static QObject* defaultHandler();

    // --- delivery ---------------------------------------------------------
    // To the invoker, else the default handler; returns its answer (false when
    // there is no such handler or it does not implement AxMessageHandleDelegate).
    static bool sendMessage(AxMessage& message);
    // The same target, called later on the main thread; the message is kept alive
    // until then and the answer is dropped. Dropped if the target is destroyed first.
    static void postMessage(std::shared_ptr<AxMessage> message);
    // With an invoker: its handleChildComponentMessage. Without: the sender's
    // parent component's handleChildComponentMessage. false when none answers.
    static bool sendMessageToParent(AxMessage& message);
    // Offers the message to each child of `component` except the sender, until one
    // handles it.
    static bool dispatchMessageToChild(AxMessage& message, QObject* component);
    static bool dispatchMessageToParent(AxMessage& message, QObject* component);
    // Every live listener of the message's number, in registration order.
    static void notifyMessage(AxMessage& message);

    // --- builders: a message with `params` copied in, then delivered -------
    static QVariantMap sendMessage(std::uint64_t number, QObject* sender, QObject* invoker,
                                   const QVariantMap& params);
    static void postMessage(std::uint64_t number, QObject* sender, QObject* invoker,
                            const QVariantMap& params);
    static QVariantMap sendMessageToParent(std::uint64_t number, QObject* sender, QObject* invoker,
                                           const QVariantMap& params);
    static void notifyMessage(std::uint64_t number, QObject* sender, const QVariantMap& params);

    // --- component lookup -------------------------------------------------
    // The child registered under `componentId` in `component`, else the first match
    // of a depth-first search through its children; nullptr when absent.
    static QObject* componentWithID(const QString& componentId, QObject* component);
    // componentWithID starting at the default handler.
    static QObject* invokerOfComponentID(const QString& componentId);

    // --- listeners ----------------------------------------------------------
    // Adds `listener` for `number` unless it is registered for it already.
    static void registerListener(QObject* listener, std::uint64_t number);
    static void cancelListener(QObject* listener, std::uint64_t number);
    // Removes the listener from every event; emptied lists stay.
    static void cancelAllEventsWithListener(QObject* listener);
    static void removeAllListeners();
    // Live listeners of `number` (for diagnostics and tests).
    static int listenerCount(std::uint64_t number);

    // Event key: the decimal text of the number.
    static QString keyStringOfEventNumber(std::uint64_t number);

private:
    AxMessageCenter() = default;
    QList<AxNotifyListenerRegister> snapshot(const QString& key);
    bool isRegistered(const QString& key, QObject* listener);

    std::mutex mutex_;
    QHash<QString, QList<AxNotifyListenerRegister>> notifyEventListener_;
    QPointer<QObject> defaultHandler_;
};

} // namespace ax
