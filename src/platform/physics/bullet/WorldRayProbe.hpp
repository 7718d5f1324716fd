#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/GroundProbe.hpp"

namespace hh {

/// The ground probe of a Bullet world: a ray against everything in it.
class WorldRayProbe : public GroundProbe {
public:
    explicit WorldRayProbe(const BulletWorld& world) : world_(world) {}
    bool cast(const btVector3& from, const btVector3& to, const btCollisionObject* self,
              RayHit& hit) const override;

private:
    const BulletWorld& world_;
};

} // namespace hh
