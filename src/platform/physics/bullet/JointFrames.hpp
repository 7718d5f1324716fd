#pragma once

#include "platform/core/Vector3.hpp"

#include <btBulletDynamicsCommon.h>

namespace hh {

/// Where a joint sits in each body's centre-of-mass frame, from the anchor and axis given in
/// the first body's object space and the bodies' poses at the moment the joint is made.
struct JointFrames {
    btVector3 pivotA, pivotB; ///< joint point in A's and B's frames (B: the world when absent)
    btVector3 axisA, axisB;   ///< main axis in A's and B's frames
    btMatrix3x3 basisBFromA;  ///< A's axes seen from B's frame

    JointFrames(const btRigidBody& a, const btRigidBody* b, Vector3 anchor, Vector3 axis,
                Vector3 centreOfMassA);
};

} // namespace hh
