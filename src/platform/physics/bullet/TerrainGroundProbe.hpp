#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/GroundProbe.hpp"
#include "platform/physics/bullet/TerrainRay.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <span>
#include <vector>

namespace hh {

/// The ground under a truck's wheels, terrain first. Once a step per truck, `gather` asks the
/// broadphase once for everything its wheel rays may reach; each ray then goes straight
/// against the height fields' cells under it (TerrainRay) and against the other gathered
/// objects only, instead of walking the whole broadphase tree. The answer is the world ray
/// test's (BulletWorld::rayCast): same filter, same broadphase boxes, same hit. A ray outside
/// the gathered box is handed to the world's ray test.
class TerrainGroundProbe : public GroundProbe {
public:
    explicit TerrainGroundProbe(BulletWorld& world);

    /// Collects what rays inside the world box [lo, hi] may hit. Call it after the world has
    /// moved and before the casts; what it holds is stale after the next world step.
    void gather(const btVector3& lo, const btVector3& hi);
    /// `gather` for the box around `points` (the ends of a truck's wheel rays), grown by
    /// `slack` metres so that rays recomputed a rounding apart still fall inside.
    void gatherAround(std::span<const btVector3> points, float slack = 0.01f);
    /// Gathers around a body's wheel rays before they are cast.
    void aim(std::span<const btVector3> rayEnds) override { gatherAround(rayEnds); }
    bool cast(const btVector3& from, const btVector3& to, const btCollisionObject* self,
              RayHit& hit) const override;
    /// Drops the height fields it has read: call it when a terrain's shape is replaced.
    void forgetTerrains() { terrains_.clear(); }

private:
    struct Candidate {
        const btCollisionObject* object;
        const TerrainRay* terrain; ///< null for anything but a height field
        btVector3 lo, hi;          ///< the box the broadphase's ray test holds it by
        btTransform toLocal;       ///< world to a height field's frame
    };
    const TerrainRay* terrainFor(const btCollisionObject& object);

    BulletWorld& world_;
    bool dbvt_; ///< the world's broadphase is Bullet's default tree
    btVector3 lo_{0, 0, 0}, hi_{0, 0, 0};
    bool gathered_ = false;
    std::vector<const btCollisionObject*> found_;   ///< what the broadphase query returned
    btAlignedObjectArray<const btDbvtNode*> stack_; ///< for walking the broadphase's trees
    std::vector<Candidate> candidates_;
    std::vector<std::unique_ptr<TerrainRay>> terrains_;
};

} // namespace hh
