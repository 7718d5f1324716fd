/*
 * Builds a fresh registry, passes it through the render, physics and menu registration in turn,
 * and hands it to the caller.
 */
#include "platform/app/registerAllComponents.hpp"

#include "menu/registerMenuComponents.hpp"
#include "platform/physics/registerPhysicsComponents.hpp"
#include "platform/render/registerRenderComponents.hpp"

namespace hh {

ComponentRegistry registerAllComponents() {
    ComponentRegistry registry;
    registerRenderComponents(registry);
    registerPhysicsComponents(registry);
    registerMenuComponents(registry);
    return registry;
}

} // namespace hh
