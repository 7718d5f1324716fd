/*
 * Describes the hitch's three angle limits after the fields shared by the joints.
 */
#include "platform/physics/HitchJoint.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void HitchJoint::describeFields(Fields& f) {
    Joint::describeFields(f);
    f.field<&HitchJoint::pitchLimit>(*this)
        .field<&HitchJoint::yawLimit>(*this)
        .field<&HitchJoint::rollLimit>(*this);
}

} // namespace hh
