#pragma once

#include "platform/physics/GroundSurface.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"

#include <span>

namespace hh {

/// Finds the ground under a wheel: the closest solid hit from `from` to `to`, ignoring
/// triggers and the wheel's own body. False when there is none.
class GroundProbe {
public:
    virtual ~GroundProbe() = default;
    /// Told before a body's casts where all its rays run (both ends of each, in turn), so
    /// that a probe can find at once what they may reach. Nothing by default.
    virtual void aim(std::span<const btVector3> rayEnds) { (void)rayEnds; }
    virtual bool cast(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                      RayHit& hit) const = 0;
    /// What the ground a cast hit is made of: the SurfaceMap on the hit collider's object,
    /// dirt road without one (or without an object).
    virtual GroundSurface surface(const RayHit& hit) const;
};

} // namespace hh
