#pragma once

#include "platform/scene/Component.hpp"
#include "platform/scene/HookSet.hpp"

#include <type_traits>

namespace hh {

namespace detail {

/// The type of `&Component::onFrame` and its siblings as the base declares them.
using BaseHook = void (Component::*)();

// A class that overrides a hook (or has a base between it and Component that does) names
// its own member, whose pointer type differs from the base's. Comparing the pointers'
// values would not do: for virtual functions that comparison is unspecified. A hook that
// cannot be named from here (overridden as private) counts as taken, to be safe.
template <class T> constexpr bool takesPhysicsStep() {
    if constexpr (requires { &T::onPhysicsStep; })
        return !std::is_same_v<decltype(&T::onPhysicsStep), BaseHook>;
    else
        return true;
}
template <class T> constexpr bool takesFrame() {
    if constexpr (requires { &T::onFrame; })
        return !std::is_same_v<decltype(&T::onFrame), BaseHook>;
    else
        return true;
}
template <class T> constexpr bool takesAfterFrame() {
    if constexpr (requires { &T::onAfterFrame; })
        return !std::is_same_v<decltype(&T::onAfterFrame), BaseHook>;
    else
        return true;
}

template <class T> constexpr bool takesApplicationPause() {
    if constexpr (requires { &T::onApplicationPause; })
        return !std::is_same_v<decltype(&T::onApplicationPause), void (Component::*)(bool)>;
    else
        return true;
}

} // namespace detail

/// The frame hooks component class T takes: those it overrides. Decided once per class, when
/// it is registered or added to an object.
template <class T> constexpr HookSet hooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    return HookSet{}
        .with(Hook::PhysicsStep, detail::takesPhysicsStep<T>())
        .with(Hook::Frame, detail::takesFrame<T>())
        .with(Hook::AfterFrame, detail::takesAfterFrame<T>())
        .with(Hook::ApplicationPause, detail::takesApplicationPause<T>());
}

} // namespace hh
