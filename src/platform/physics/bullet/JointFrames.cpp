/*
 * Fixes a joint's point and axis in both bodies' frames by carrying A's values through world space
 * into B's, so that both sides coincide when it is built.
 */
#include "platform/physics/bullet/JointFrames.hpp"

#include "platform/physics/bullet/BulletConvert.hpp"

namespace hh {

JointFrames::JointFrames(const btRigidBody& a, const btRigidBody* b, Vector3 anchor, Vector3 axis,
                         Vector3 centreOfMassA) {
    const btTransform& xa = a.getWorldTransform();
    btTransform xb = b ? b->getWorldTransform() : btTransform::getIdentity();
    pivotA = toBt(anchor - centreOfMassA);
    // A zero axis has no direction to normalize, so right stands in.
    axisA = toBt(axis.lengthSquared() > 0 ? axis.normalized() : Vector3::right());
    pivotB = xb.inverse() * (xa * pivotA);
    basisBFromA = xb.getBasis().transpose() * xa.getBasis();
    axisB = basisBFromA * axisA;
}

} // namespace hh
