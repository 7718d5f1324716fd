/*
 * Adds the hinge's limit settings to the shared joint fields; each angle has its own range, split
 * at zero.
 */
#include "platform/physics/HingeJoint.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/scene/Fields.hpp"

namespace hh {

void HingeJoint::describeFields(Fields& f) {
    Joint::describeFields(f);
    f.field<&HingeJoint::useLimits>(*this)
        .field<&HingeJoint::minAngle>(*this, physicsLimits::kHingeMin)
        .field<&HingeJoint::maxAngle>(*this, physicsLimits::kHingeMax);
}

} // namespace hh
