#pragma once

#include "platform/scene/Component.hpp"

#include <memory>

namespace hh {

/// A weak handle on `component` as the listener interface L, sharing the component's own
/// lifetime: the service cannot call it once the component is freed, and the component's
/// `listening()` (its `alive()`) stops the calls from its destruction on.
template <class L, class C> std::weak_ptr<L> adsListenerOf(C& component) {
    std::shared_ptr<Component> self = component.shared_from_this();
    return std::shared_ptr<L>(self, static_cast<L*>(&component));
}

} // namespace hh
