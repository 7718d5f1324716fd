/*
 * Enters a joint into its scene's PhysicsWorld on enabling and takes it out on disabling or
 * destruction. Both exits do nothing while the world pointer is null, as it is for a joint never
 * enabled.
 */
#include "platform/physics/Joint.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"

namespace hh {

Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->removeJoint(*this);
}

void Joint::describeFields(Fields& f) {
    f.field<&Joint::connectedBody>(*this)
        .field<&Joint::anchor>(*this, physicsLimits::kLength)
        .field<&Joint::axis>(*this, physicsLimits::kLength)
        .field<&Joint::enableCollision>(*this);
}

// Being registered is not enough: the record may exist without a constraint, and then this is
// false.
bool Joint::isConnected() const {
    return record_ && record_->constraint;
}

void Joint::onEnabled() {
    scene().system<PhysicsWorld>().addJoint(*this);
}

void Joint::onDisabled() {
    if (world_) world_->removeJoint(*this);
}

} // namespace hh
