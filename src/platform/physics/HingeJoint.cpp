#include "platform/physics/HingeJoint.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void HingeJoint::describeFields(Fields& f) {
    Joint::describeFields(f);
    f.field("useLimits", useLimits).field("minAngle", minAngle).field("maxAngle", maxAngle);
}

} // namespace hh
