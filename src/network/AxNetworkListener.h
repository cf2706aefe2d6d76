#pragma once
// What every sender of requests implements, and the weak handle through which the
// transport reaches it.
//
// The transport never owns a listener: pending requests and push lists hold an
// AxListenerRef, which stops resolving as soon as the listener's destructor has run,
// so an answer, a time-out or a failure for a destroyed listener is dropped instead of
// delivered. Deliveries run on the main thread, so a listener destroyed on the main
// thread is never called afterwards.
#include <memory>

namespace ax {

class AxNetEvent;

// A weak reference to an object that derives from AxLiveObject.
template <typename T>
class AxWeakRef {
public:
    AxWeakRef() = default;
    AxWeakRef(T* object, std::weak_ptr<void> token) : object_(object), token_(std::move(token)) {}
    // The object while it lives, else null.
    T* get() const { return token_.expired() ? nullptr : object_; }
    // The address it was made for, alive or not (for identity comparisons).
    const void* address() const { return object_; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    std::weak_ptr<void> token_;
};

// Base of objects the transport holds weakly: the token dies with the object.
// Copies get tokens of their own.
class AxLiveObject {
public:
    AxLiveObject() : alive_(std::make_shared<char>(0)) {}
    AxLiveObject(const AxLiveObject&) : alive_(std::make_shared<char>(0)) {}
    AxLiveObject& operator=(const AxLiveObject&) { return *this; }
    virtual ~AxLiveObject() = default;

    std::weak_ptr<void> liveToken() const { return alive_; }

private:
    std::shared_ptr<char> alive_;
};

class AxNetworkListener : public AxLiveObject {
public:
    // The answer to a request, a push (event id 0) or a local failure answer (time-out,
    // broken link, refusal), always on the main thread. The result is not used.
    virtual bool onNetResponse(AxNetEvent& event)
    {
        (void)event;
        return false;
    }
    // Declared for the senders that implement them; the transport does not call them.
    virtual void timeOut(AxNetEvent& event) { (void)event; }
    virtual void eventTimeOut(AxNetEvent& event) { (void)event; }
};

using AxListenerRef = AxWeakRef<AxNetworkListener>;

inline AxListenerRef weakListener(AxNetworkListener* listener)
{
    return listener ? AxListenerRef(listener, listener->liveToken()) : AxListenerRef();
}

} // namespace ax
