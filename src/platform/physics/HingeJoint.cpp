#include "platform/physics/HingeJoint.hpp"

#include "platform/physics/bullet/JointFrames.hpp"
#include "platform/scene/Fields.hpp"

#include <numbers>

namespace hh {

void HingeJoint::describeFields(Fields& f) {
    Joint::describeFields(f);
    f.field<&HingeJoint::useLimits>(*this)
        .field<&HingeJoint::minAngle>(*this)
        .field<&HingeJoint::maxAngle>(*this);
}

std::unique_ptr<btTypedConstraint> HingeJoint::makeConstraint(btRigidBody& a, btRigidBody* b) {
    JointFrames frames = jointFrames(a, b);
    std::unique_ptr<btHingeConstraint> hinge =
        b ? std::make_unique<btHingeConstraint>(a, *b, frames.pivotA, frames.pivotB, frames.axisA,
                                                frames.axisB)
          : std::make_unique<btHingeConstraint>(a, frames.pivotA, frames.axisA);
    if (useLimits) {
        constexpr float k = std::numbers::pi_v<float> / 180;
        hinge->setLimit(minAngle * k, maxAngle * k);
    }
    return hinge;
}

} // namespace hh
