#pragma once
// Shared ownership of a component (a page or the root's children), in place of
// the platform's reference counting: the parent's componentsDic holds one
// reference, the root controller's page stacks may hold more, and the component
// is released when the last one goes.
//
// Release removes a page from the transport at once (so no answer reaches it)
// and deletes the object at the next turn of the main loop, because the last
// reference often drops inside a call the component itself is making (a page
// that asks the root to go back). A component deleted by someone else (a Qt
// parent) reads as null and is not deleted twice.
#include <QObject>
#include <QPointer>
#include <memory>

namespace ax {

class AxComponentRef {
public:
    AxComponentRef() = default;
    // The reference of `object`: the one already held somewhere, or a new one
    // that takes ownership. Null for null. Main thread only.
    static AxComponentRef of(QObject* object);

    QObject* get() const { return holder_ ? holder_->object.data() : nullptr; }
    template <class T>
    T* as() const { return dynamic_cast<T*>(get()); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const AxComponentRef& o) const { return holder_ == o.holder_; }
    // References now held (for tests and diagnostics).
    long useCount() const { return holder_.use_count(); }

    // What release does: removes a network listener from the transport, then
    // deletes the object later on the main thread.
    static void release(QObject* object);

private:
    struct Holder {
        QPointer<QObject> object;
        const QObject* address = nullptr;
        ~Holder();
    };
    explicit AxComponentRef(std::shared_ptr<Holder> h) : holder_(std::move(h)) {}
    std::shared_ptr<Holder> holder_;
};

} // namespace ax
