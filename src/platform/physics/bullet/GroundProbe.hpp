#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"

#include <btBulletDynamicsCommon.h>

namespace hh {

/// Finds the ground under a wheel: the closest solid hit from `from` to `to`, ignoring
/// triggers and the wheel's own body. False when there is none.
class GroundProbe {
public:
    virtual ~GroundProbe() = default;
    virtual bool cast(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                      RayHit& hit) const = 0;
};

} // namespace hh
