/*
 * Adds the physics component types to the caller's registry, one `add` call per type, with the
 * type itself as the template argument.
 */
#include "platform/physics/registerPhysicsComponents.hpp"

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/MeshCollider.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/physics/SurfaceMap.hpp"
#include "platform/physics/TerrainCollider.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerPhysicsComponents(ComponentRegistry& registry) {
    // Nothing here finds types by itself: a new component needs its header included above and its
    // own line in this list.
    registry.add<RigidBody>();
    registry.add<BoxCollider>();
    registry.add<SphereCollider>();
    registry.add<CapsuleCollider>();
    registry.add<MeshCollider>();
    registry.add<TerrainCollider>();
    registry.add<HingeJoint>();
    registry.add<HitchJoint>();
    registry.add<Wheel>();
    registry.add<SurfaceMap>();
}

} // namespace hh
