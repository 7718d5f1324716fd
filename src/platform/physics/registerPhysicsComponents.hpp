#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the physics components: bodies, colliders, joints and the wheel.
void registerPhysicsComponents(ComponentRegistry& registry);

} // namespace hh
