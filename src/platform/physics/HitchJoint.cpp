#include "platform/physics/HitchJoint.hpp"

#include "platform/physics/bullet/JointFrames.hpp"
#include "platform/scene/Fields.hpp"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <numbers>

namespace hh {

void HitchJoint::describeFields(Fields& f) {
    Joint::describeFields(f);
    f.field<&HitchJoint::pitchLimit>(*this)
        .field<&HitchJoint::yawLimit>(*this)
        .field<&HitchJoint::rollLimit>(*this);
}

std::unique_ptr<btTypedConstraint> HitchJoint::makeConstraint(btRigidBody& a, btRigidBody* b) {
    JointFrames frames = jointFrames(a, b);
    btTransform frameA(btMatrix3x3::getIdentity(), frames.pivotA);
    btTransform frameB(frames.basisBFromA, frames.pivotB);
    std::unique_ptr<btGeneric6DofSpring2Constraint> hitch =
        b ? std::make_unique<btGeneric6DofSpring2Constraint>(a, *b, frameA, frameB)
          : std::make_unique<btGeneric6DofSpring2Constraint>(a, frameA);
    constexpr float k = std::numbers::pi_v<float> / 180;
    float pitch = std::clamp(pitchLimit, 0.0f, 180.0f) * k;
    float yaw = std::clamp(yawLimit, 0.0f, 89.0f) * k; // the middle axis of the angle order
    float roll = std::clamp(rollLimit, 0.0f, 180.0f) * k;
    hitch->setLinearLowerLimit(btVector3(0, 0, 0));
    hitch->setLinearUpperLimit(btVector3(0, 0, 0));
    hitch->setAngularLowerLimit(btVector3(-pitch, -yaw, -roll));
    hitch->setAngularUpperLimit(btVector3(pitch, yaw, roll));
    return hitch;
}

} // namespace hh
