/*
 * Tells what the ground under a cast hit is made of, going from the hit Bullet object and compound
 * child to its collider record, then to a SurfaceMap on that collider's object, asked at the hit
 * point.
 */
#include "platform/physics/bullet/GroundProbe.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/SurfaceMap.hpp"
#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "platform/scene/SceneObject.hpp"

namespace hh {

GroundSurface GroundProbe::surface(const RayHit& hit) const {
    const ColliderRecord* record = PhysicsRecords::colliderOf(hit.object, hit.childIndex);
    if (!record || !record->collider) return GroundSurface::dirtRoad;
    auto map = record->collider->object().component<SurfaceMap>();
    return map ? map->surfaceAt(fromBt(hit.point)) : GroundSurface::dirtRoad;
}

} // namespace hh
