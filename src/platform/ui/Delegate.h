#pragma once
// Non-owning delegate references that never call a destroyed delegate.
//
// Every delegate interface of the UI layer derives from Observed. A view keeps its
// delegate in a WeakRef, which reads as null once the delegate object is gone, so
// pages (which are not always QObjects of their own) can be delegates safely.
#include <memory>

namespace axp {

class Observed {
public:
    Observed() : life_(std::make_shared<char>(0)) {}
    Observed(const Observed&) : life_(std::make_shared<char>(0)) {}
    Observed& operator=(const Observed&) { return *this; }
    virtual ~Observed() = default;
    std::weak_ptr<const void> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* p) : p_(p) {
        if (p) token_ = static_cast<const Observed*>(p)->lifeToken();
    }
    T* get() const { return (p_ && !token_.expired()) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* p_ = nullptr;
    std::weak_ptr<const void> token_;
};

} // namespace axp
