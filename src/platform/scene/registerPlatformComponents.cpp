/*
 * Adds the camera type to the component registry, then passes that registry to the physics
 * registration.
 */
#include "platform/physics/PhysicsComponents.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerPlatformComponents(ComponentRegistry& registry) {
    registry.add<Camera>();
    registerPhysicsComponents(registry);
}

} // namespace hh
