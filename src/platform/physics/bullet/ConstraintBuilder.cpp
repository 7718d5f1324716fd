/*
 * Turns a joint component into a Bullet constraint that the caller owns and has yet to add to the
 * world. The joint frames are worked out once from the bodies' present poses, then the joint's
 * kind picks the helper that builds the constraint. Both helpers clamp the component's limits in
 * degrees before converting them, and use Bullet's one-body form when there is no second body. The
 * constraint refers to the bodies it is given, so they have to outlive it.
 */
#include "platform/physics/bullet/ConstraintBuilder.hpp"

#include "platform/physics/HingeJoint.hpp"
#include "platform/physics/HitchJoint.hpp"
#include "platform/physics/PhysicsLimits.hpp"
#include "platform/physics/bullet/JointFrames.hpp"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <numbers>

namespace hh {

namespace {

constexpr float kRadPerDeg = std::numbers::pi_v<float> / 180;

std::unique_ptr<btTypedConstraint> hinge(const HingeJoint& j, const JointFrames& frames,
                                         btRigidBody& a, btRigidBody* b) {
    std::unique_ptr<btHingeConstraint> hinge =
        b ? std::make_unique<btHingeConstraint>(a, *b, frames.pivotA, frames.pivotB, frames.axisA,
                                                frames.axisB)
          : std::make_unique<btHingeConstraint>(a, frames.pivotA, frames.axisA);
    // Without limits the hinge turns freely, which is Bullet's default.
    if (j.useLimits)
        hinge->setLimit(static_cast<float>(physicsLimits::kHingeMin.clamp(j.minAngle)) * kRadPerDeg,
                        static_cast<float>(physicsLimits::kHingeMax.clamp(j.maxAngle)) *
                            kRadPerDeg);
    return hinge;
}

std::unique_ptr<btTypedConstraint> hitch(const HitchJoint& j, const JointFrames& frames,
                                         btRigidBody& a, btRigidBody* b) {
    // This frame keeps the first body's own axes, so the turn limits below are about those.
    btTransform frameA(btMatrix3x3::getIdentity(), frames.pivotA);
    btTransform frameB(frames.basisBFromA, frames.pivotB);
    std::unique_ptr<btGeneric6DofSpring2Constraint> hitch =
        b ? std::make_unique<btGeneric6DofSpring2Constraint>(a, *b, frameA, frameB)
          : std::make_unique<btGeneric6DofSpring2Constraint>(a, frameA);
    auto radians = [](const FieldRange& range, float degrees) {
        return static_cast<float>(range.clamp(degrees)) * kRadPerDeg;
    };
    float pitch = radians(physicsLimits::kHitchTurn, j.pitchLimit);
    float yaw = radians(physicsLimits::kHitchYaw, j.yawLimit); // the middle axis of the order
    float roll = radians(physicsLimits::kHitchTurn, j.rollLimit);
    // Equal lower and upper limits lock an axis in Bullet, so the two pivots are held together.
    hitch->setLinearLowerLimit(btVector3(0, 0, 0));
    hitch->setLinearUpperLimit(btVector3(0, 0, 0));
    // The range is symmetric: 30 degrees allows about -0.524 to 0.524 rad. Bullet frees an axis
    // whose lower limit is above its upper one, so the clamped values must not be negative.
    hitch->setAngularLowerLimit(btVector3(-pitch, -yaw, -roll));
    hitch->setAngularUpperLimit(btVector3(pitch, yaw, roll));
    return hitch;
}

} // namespace

std::unique_ptr<btTypedConstraint> buildConstraint(const Joint& joint, btRigidBody& a,
                                                   btRigidBody* b, Vector3 centreOfMassA) {
    JointFrames frames(a, b, joint.anchor, joint.axis, centreOfMassA);
    // The casts rely on the reported kind matching the joint's class. A kind without a case here
    // yields null.
    switch (joint.kind()) {
    case Joint::Kind::Hinge:
        return hinge(static_cast<const HingeJoint&>(joint), frames, a, b);
    case Joint::Kind::Hitch:
        return hitch(static_cast<const HitchJoint&>(joint), frames, a, b);
    }
    return nullptr;
}

} // namespace hh
