#pragma once
// One message of the in-process bus (AxMessageCenter), and the two interfaces the
// bus talks to: the handler of a message and a component of the page tree.
//
// A message does not own its sender or its invoker: both are held as QPointer, so
// a message that outlives either never reaches a destroyed object. Parameters and
// results are owned dictionaries of Qt values; an object reference travels in them
// through objectValue() (held weakly) and is read back with objectFrom().
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <cstdint>
#include <optional>

namespace ax {

class AxMessage;

// What every handler of bus messages implements. Handlers are QObjects (pages,
// views, controllers, models) that also derive from this interface; the bus holds
// them through QPointer and never calls one that has been destroyed.
class AxMessageHandleDelegate {
public:
    virtual ~AxMessageHandleDelegate() = default;
    // Handles a message; true means handled. May write into message.results().
    virtual bool handleMessage(AxMessage& message) = 0;
    // A message coming up from a child component. nullopt = "does not answer".
    virtual std::optional<bool> handleChildComponentMessage(AxMessage& message) {
        (void)message;
        return std::nullopt;
    }
};

// The part of a page-tree component the bus walks: its children and its parent.
// Page bases implement it next to QObject; the bus finds it with dynamic_cast.
class AxComponent {
public:
    virtual ~AxComponent() = default;
    virtual QString componentID() const = 0;
    // The children: component id -> child (a QObject implementing AxComponent).
    virtual QMap<QString, QObject*> componentsDic() const = 0;
    virtual QObject* parentComponent() const = 0;
};

class AxMessage {
public:
    AxMessage() = default;
    explicit AxMessage(std::uint64_t number, QObject* sender = nullptr, QObject* invoker = nullptr)
        : number_(number), sender_(sender), invoker_(invoker) {}

    std::uint64_t number() const { return number_; }
    void setNumber(std::uint64_t n) { number_ = n; }

    // Empty text when never set.
    QString name() const { return name_; }
    void setName(const QString& n) { name_ = n; }

    // Who created the message (not owned); null once it has been destroyed.
    QObject* sender() const { return sender_.data(); }
    void setSender(QObject* s) { sender_ = s; }

    // The handler chosen by the sender (not owned); when empty, the default
    // handler (the root controller) handles the message.
    QObject* invoker() const { return invoker_.data(); }
    void setInvoker(QObject* i) { invoker_ = i; }

    QVariantMap& params() { return params_; }
    const QVariantMap& params() const { return params_; }
    void setParams(const QVariantMap& p) { params_ = p; }

    // Written by the handler; the builders of the bus return it.
    QVariantMap& results() { return results_; }
    const QVariantMap& results() const { return results_; }

    // An object reference for params/results, held weakly (reads back as null once
    // the object is destroyed).
    static QVariant objectValue(QObject* object);
    // The object in a value made by objectValue() or holding a QObject pointer.
    static QObject* objectFrom(const QVariant& value);
    template <class T>
    static T* objectFrom(const QVariant& value) { return dynamic_cast<T*>(objectFrom(value)); }

private:
    std::uint64_t number_ = 0;
    QString name_;
    QPointer<QObject> sender_;
    QPointer<QObject> invoker_;
    QVariantMap params_;
    QVariantMap results_;
};

} // namespace ax
