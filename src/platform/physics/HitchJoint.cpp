/*
 * Adds the hitch's three angle limits to the shared joint fields; pitch and roll share one range,
 * while yaw has its own.
 */
#include "platform/physics/HitchJoint.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void HitchJoint::describeFields(Fields& f) {
    Joint::describeFields(f);
    f.field<&HitchJoint::pitchLimit>(*this, physicsLimits::kHitchTurn)
        .field<&HitchJoint::yawLimit>(*this, physicsLimits::kHitchYaw)
        .field<&HitchJoint::rollLimit>(*this, physicsLimits::kHitchTurn);
}

} // namespace hh
