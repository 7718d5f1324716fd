#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstddef>

namespace hh {

/// The broadphase's overlap filter: Bullet's collision groups, and no new pair once the cache
/// holds `maxPairs` (the two pass through each other until pairs go). The first pair left out
/// is logged.
class PairLimit : public btOverlapFilterCallback {
public:
    PairLimit(const btOverlappingPairCache& cache, std::size_t maxPairs)
        : cache_(cache), maxPairs_(maxPairs) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const btOverlappingPairCache& cache_;
    std::size_t maxPairs_;
    mutable bool logged_ = false;
};

/// The world's dispatcher: its near callback tests a pair only if that cannot take the world
/// past `maxManifolds` contact manifolds (a pair of shapes of n and m parts makes at most n x m)
/// nor the step past `maxTerrainCells` height field cells walked (the cells under each part's
/// box), then hands it to the narrowphase it is given. A pair not tested loses its contact
/// points, so that nothing stale pushes it. The first pair left out for each is logged.
class LimitedDispatcher : public btCollisionDispatcher {
public:
    LimitedDispatcher(btCollisionConfiguration* config, std::size_t maxManifolds,
                      std::size_t maxTerrainCells);
    /// What tests the pairs within the limit (Bullet's own narrowphase unless set).
    void setNarrowphase(btNearCallback narrowphase) { narrowphase_ = narrowphase; }
    /// A step begins: no cells walked yet.
    void newStep() { terrainCells_ = 0; }

private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    /// Whether testing the pair now stays within the limit.
    bool fits(btBroadphasePair& pair, const btCollisionObject& a, const btCollisionObject& b);

    /// Whether the pair's walk over a height field fits in what is left of the step's.
    bool fitsTerrain(const btCollisionObject& a, const btCollisionObject& b);

    std::size_t maxManifolds_;
    std::size_t maxTerrainCells_;
    std::size_t terrainCells_ = 0; ///< walked in this step
    btNearCallback narrowphase_ = btCollisionDispatcher::defaultNearCallback;
    btManifoldArray held_; ///< a pair's manifolds, storage kept between calls
    bool manifoldsLogged_ = false, cellsLogged_ = false;
};

} // namespace hh
