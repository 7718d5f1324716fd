/*
 * Describes the hinge's limit switch and angles after the fields shared by the joints.
 */
#include "platform/physics/HingeJoint.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void HingeJoint::describeFields(Fields& f) {
    Joint::describeFields(f);
    f.field<&HingeJoint::useLimits>(*this)
        .field<&HingeJoint::minAngle>(*this)
        .field<&HingeJoint::maxAngle>(*this);
}

} // namespace hh
