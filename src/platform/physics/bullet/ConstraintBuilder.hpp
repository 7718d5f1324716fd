#pragma once

#include "platform/core/Vector3.hpp"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace hh {

class Joint;

/// Builds the Bullet constraint of a joint between two bodies (b may be null: the world),
/// from the joint's kind and settings and the bodies' poses as they stand. `centreOfMassA`
/// is the first body's centre of mass in its object's space.
std::unique_ptr<btTypedConstraint> buildConstraint(const Joint& joint, btRigidBody& a,
                                                   btRigidBody* b, Vector3 centreOfMassA);

} // namespace hh
