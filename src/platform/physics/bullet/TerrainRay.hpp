#pragma once

#include "platform/core/Result.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/TerrainGrid.hpp"

#include <btBulletDynamicsCommon.h>

namespace hh {

/// A ray straight against one height-field terrain object: walks only the grid cells under the
/// ray, in the order Bullet's own height-field ray test visits them, and tests their two
/// triangles as Bullet does, so that the answer (fraction, point, normal) is Bullet's closest
/// hit against that object without the broadphase and the callbacks around it. Holds a copy of
/// the grid: build it again when the terrain's shape changes.
class TerrainRay {
public:
    /// For a collision object whose shape is a btHeightfieldTerrainShape with y up.
    [[nodiscard]] static Result<TerrainRay> of(const btCollisionObject& terrain);

    const btCollisionObject& object() const { return *object_; }
    const btCollisionShape& shape() const { return *shape_; }
    const TerrainGrid& grid() const { return grid_; }

    /// The closest hit from `from` to `to` (world) closer than `hit.fraction`, on the object
    /// where it is now; fills `hit` and returns true when there is one.
    bool cast(const btVector3& from, const btVector3& to, RayHit& hit) const;
    /// The same with the inverse of the object's world transform at hand (worked out once for
    /// many rays while the object stays where it is).
    bool cast(const btVector3& from, const btVector3& to, const btTransform& toLocal,
              RayHit& hit) const;

private:
    TerrainRay(const btCollisionObject& object, TerrainGrid grid);
    bool castLocal(const btVector3& from, const btVector3& to, float& fraction,
                   btVector3& normal) const;
    bool cell(int x, int z, const btVector3& from, const btVector3& to, float& fraction,
              btVector3& normal) const;

    const btCollisionObject* object_;
    const btCollisionShape* shape_;
    TerrainGrid grid_;
};

} // namespace hh
