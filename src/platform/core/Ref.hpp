#pragma once

#include "platform/core/RefError.hpp"
#include "platform/core/TypeName.hpp"

#include <memory>

namespace hh {

/// A non-owning reference to a scene object or a component. It reads as empty when never
/// set or when its target has been destroyed; dereferencing an empty one throws `RefError`,
/// which ends the current component call with a log line.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Refers to `target`, which must be owned by the scene (or be null).
    Ref(T* target) {
        if (target) ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
    }
    Ref(const std::shared_ptr<T>& target) : ptr_(target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null when there is none (never set, or destroyed).
    T* get() const {
        T* t = ptr_.lock().get();
        return t && t->alive() ? t : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }
    void reset() { ptr_.reset(); }

    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }

private:
    T& checked() const {
        T* t = get();
        if (!t)
            throw RefError("The reference to a " + typeNameOf<T>() +
                           " is empty (never set, or destroyed)");
        return *t;
    }
    std::weak_ptr<T> ptr_;
};

} // namespace hh
