/*
 * Forwards a ground ray unchanged to the Bullet world and returns its answer.
 */
#include "platform/physics/bullet/WorldRayProbe.hpp"

namespace hh {

bool WorldRayProbe::cast(const btVector3& from, const btVector3& to, const btCollisionObject* self,
                         RayHit& hit) const {
    return world_.rayCast(from, to, self, hit);
}

} // namespace hh
