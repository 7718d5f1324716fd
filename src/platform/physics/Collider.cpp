/*
 * Enters a collider into its scene's PhysicsWorld on enabling and takes it out on disabling or
 * destruction. The world and record pointers stay null until the world, a friend class, sets them,
 * so both exits test them first.
 */
#include "platform/physics/Collider.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

void Collider::describeFields(Fields& f) {
    f.field<&Collider::isTrigger>(*this).field<&Collider::center>(*this, physicsLimits::kLength);
}

void Collider::onEnabled() {
    scene().system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisabled() {
    if (world_) world_->removeCollider(*this);
}

// Gives an empty reference both for an unregistered collider and for one whose record has no body.
Ref<RigidBody> Collider::attachedRigidBody() const {
    return Ref<RigidBody>(record_ && record_->body ? record_->body->component : nullptr);
}

} // namespace hh
