#include "platform/physics/bullet/BulletWorld.hpp"

#include "platform/physics/PhysicsLimits.hpp"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace hh {

namespace {

/// Closest hit that skips one object and everything without contact response (triggers).
struct SolidRayCallback : btCollisionWorld::ClosestRayResultCallback {
    SolidRayCallback(const btVector3& from, const btVector3& to, const btCollisionObject* ignore)
        : ClosestRayResultCallback(from, to), ignore_(ignore) {
        m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
        m_collisionFilterMask = collisionGroup::kRayMask;
        // The default ray test against convex shapes is approximate (centimetres off on
        // large boxes), which a suspension feels as noise.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == ignore_ || !object->hasContactResponse()) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        childIndex_ = hitChildIndex(result);
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
    const btCollisionObject* ignore_;
    int childIndex_ = -1;
};

/// Bullet's pools start at 4,096 manifolds and 4,096 algorithms, megabytes that a scene of a
/// few dozen bodies never uses but pays to set up. Small pools suffice: beyond them Bullet
/// takes memory from the heap as the scene needs it.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 128;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 128;
    return info;
}

} // namespace

int hitChildIndex(const btCollisionWorld::LocalRayResult& result) {
    if (!result.m_localShapeInfo || !result.m_collisionObject ||
        result.m_collisionObject->getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
        return -1;
    return result.m_localShapeInfo->m_triangleIndex;
}

BulletWorld::BulletWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>(poolSizes())),
      dispatcher_(std::make_unique<LimitedDispatcher>(config_.get(), physicsLimits::kMaxManifolds,
                                                      physicsLimits::kMaxTerrainCellsPerStep)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      pairLimit_(std::make_unique<PairLimit>(*broadphase_->getOverlappingPairCache(),
                                             physicsLimits::kMaxPairs)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairLimit_.get());
}

BulletWorld::~BulletWorld() {
    // Whatever is still in the world belongs to its owners; only detach it.
    for (int i = world_->getNumConstraints() - 1; i >= 0; --i)
        world_->removeConstraint(world_->getConstraint(i));
    auto& objects = world_->getCollisionObjectArray();
    for (int i = objects.size() - 1; i >= 0; --i)
        world_->removeCollisionObject(objects[i]);
}

void BulletWorld::step(float seconds) {
    dispatcher_->newStep();
    world_->stepSimulation(seconds, 1, seconds);
}

bool BulletWorld::rayCast(const btVector3& from, const btVector3& to,
                          const btCollisionObject* ignore, RayHit& hit) const {
    SolidRayCallback callback(from, to, ignore);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit.object = callback.m_collisionObject;
    hit.point = callback.m_hitPointWorld;
    hit.normal = callback.m_hitNormalWorld.safeNormalize();
    hit.fraction = callback.m_closestHitFraction;
    hit.childIndex = callback.childIndex_;
    return true;
}

void BulletWorld::clearContacts(btCollisionObject& a, btCollisionObject& b) {
    if (!a.getBroadphaseHandle() || !b.getBroadphaseHandle()) return;
    auto* cache = broadphase_->getOverlappingPairCache();
    if (btBroadphasePair* pair = cache->findPair(a.getBroadphaseHandle(), b.getBroadphaseHandle()))
        cache->cleanOverlappingPair(*pair, dispatcher_.get());
}

} // namespace hh
