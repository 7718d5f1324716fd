#include "platform/physics/HitchJoint.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void HitchJoint::describeFields(Fields& f) {
    Joint::describeFields(f);
    f.field("pitchLimit", pitchLimit).field("yawLimit", yawLimit).field("rollLimit", rollLimit);
}

} // namespace hh
