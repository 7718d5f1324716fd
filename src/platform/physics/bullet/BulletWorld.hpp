#pragma once

#include "platform/physics/bullet/ContactLimits.hpp"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace hh {

/// Collision groups of our objects: triggers are seen only by bodies, never by rays.
namespace collisionGroup {
constexpr int kTrigger = 64;
/// What a trigger overlaps: moving bodies of every kind, not static scenery or triggers.
constexpr int kTriggerMask = btBroadphaseProxy::DefaultFilter | btBroadphaseProxy::KinematicFilter;
/// What line casts and wheel rays hit: everything but triggers.
constexpr int kRayMask = btBroadphaseProxy::AllFilter & ~kTrigger;
} // namespace collisionGroup

/// The closest hit of a ray.
struct RayHit {
    const btCollisionObject* object = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    float fraction = 1;
    int childIndex = -1; ///< child of a compound shape that was hit, -1 for a plain shape
};

/// The compound child a ray result names (Bullet reports it as the triangle index), or -1
/// for a hit on any other shape.
int hitChildIndex(const btCollisionWorld::LocalRayResult& result);

/// The Bullet dynamics world: gravity (0, -9.81, 0), exactly one fixed step per `step` call,
/// ray casts that pass through triggers (objects without contact response), and at most
/// physicsLimits::kMaxPairs overlapping pairs and kMaxManifolds contact manifolds.
class BulletWorld {
public:
    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
    ~BulletWorld();

    btDiscreteDynamicsWorld& world() { return *world_; }
    const btDiscreteDynamicsWorld& world() const { return *world_; }
    btVector3 gravity() const { return world_->getGravity(); }

    /// Advances the simulation by one step of `seconds`.
    void step(float seconds);

    /// The closest non-trigger hit between two points, skipping `ignore` (may be null).
    bool rayCast(const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
                 RayHit& hit) const;

    /// Replaces what tests the pairs that the contact limits let through (Bullet's own
    /// narrowphase unless set).
    void setNarrowphase(btNearCallback narrowphase) { dispatcher_->setNarrowphase(narrowphase); }

    /// Drops the contact points of a pair, so that a pair which may no longer collide keeps
    /// no stale points pushing it apart.
    void clearContacts(btCollisionObject& a, btCollisionObject& b);

private:
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<LimitedDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<PairLimit> pairLimit_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

} // namespace hh
