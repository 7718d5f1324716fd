#include "platform/physics/bullet/TerrainGroundProbe.hpp"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

namespace hh {

namespace {

/// The world ray test's filter for wheel rays and line casts, less the ignored object: solid
/// (with contact response) and in the groups the rays see.
bool raysSee(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return proxy && object.hasContactResponse() &&
           (proxy->m_collisionFilterGroup & collisionGroup::kRayMask) != 0 &&
           (btBroadphaseProxy::DefaultFilter & proxy->m_collisionFilterMask) != 0;
}

/// Closest hit on one object, as the world ray test reports it (compound children by index).
struct ClosestOnObject : btCollisionWorld::ClosestRayResultCallback {
    ClosestOnObject(const btVector3& from, const btVector3& to, float closest)
        : ClosestRayResultCallback(from, to) {
        m_closestHitFraction = closest;
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorld) override {
        childIndex = hitChildIndex(result);
        return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
    }
    int childIndex = -1;
};

/// Whether the box [lo, hi] lies inside [outerLo, outerHi], touching its faces or not.
inline bool inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo,
                   const btVector3& outerHi) {
    return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() &&
           hi.x() <= outerHi.x() && hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}
/// Whether it lies strictly inside, touching no face.
inline bool strictlyInside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo,
                           const btVector3& outerHi) {
    return lo.x() > outerLo.x() && lo.y() > outerLo.y() && lo.z() > outerLo.z() &&
           hi.x() < outerHi.x() && hi.y() < outerHi.y() && hi.z() < outerHi.z();
}

/// The box the broadphase's ray test checks an object by: its tree leaf (grown ahead of a
/// moving object) in Bullet's default broadphase (`dbvt`), else its proxy's box.
void rayTestBox(bool dbvt, const btBroadphaseProxy& proxy, btVector3& lo, btVector3& hi) {
    if (dbvt) {
        const btDbvtNode* leaf = static_cast<const btDbvtProxy&>(proxy).leaf;
        lo = leaf->volume.Mins();
        hi = leaf->volume.Maxs();
        return;
    }
    lo = proxy.m_aabbMin;
    hi = proxy.m_aabbMax;
}

} // namespace

TerrainGroundProbe::TerrainGroundProbe(BulletWorld& world)
    : world_(world),
      dbvt_(dynamic_cast<const btDbvtBroadphase*>(world.world().getBroadphase()) != nullptr) {}

const TerrainRay* TerrainGroundProbe::terrainFor(const btCollisionObject& object) {
    for (auto& t : terrains_)
        if (&t->object() == &object && &t->shape() == object.getCollisionShape()) return t.get();
    std::erase_if(terrains_, [&](const auto& t) { return &t->object() == &object; });
    auto made = TerrainRay::of(object);
    if (!made) return nullptr; // not one it can walk: cast like any other shape
    terrains_.push_back(std::make_unique<TerrainRay>(std::move(made.value())));
    return terrains_.back().get();
}

void TerrainGroundProbe::gather(const btVector3& lo, const btVector3& hi) {
    found_.clear();
    if (dbvt_) {
        // The broadphase's own box query, walking its two trees on a stack kept from call to
        // call (its aabbTest allocates one each time).
        struct Leaves : btDbvt::ICollide {
            explicit Leaves(std::vector<const btCollisionObject*>& f) : found(f) {}
            using btDbvt::ICollide::Process;
            void Process(const btDbvtNode* leaf) override {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
                found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
            std::vector<const btCollisionObject*>& found;
        } leaves(found_);
        const auto& broadphase =
            static_cast<const btDbvtBroadphase&>(*world_.world().getBroadphase());
        const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
        for (const btDbvt& tree : broadphase.m_sets)
            tree.collideTVNoStackAlloc(tree.m_root, box, stack_, leaves);
    } else {
        struct Collect : btBroadphaseAabbCallback {
            explicit Collect(std::vector<const btCollisionObject*>& f) : found(f) {}
            bool process(const btBroadphaseProxy* proxy) override {
                found.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
                return true;
            }
            std::vector<const btCollisionObject*>& found;
        } collect(found_);
        world_.world().getBroadphase()->aabbTest(lo, hi, collect);
    }
    candidates_.clear();
    for (const btCollisionObject* object : found_) {
        if (!raysSee(*object)) continue;
        Candidate c{object, nullptr, {0, 0, 0}, {0, 0, 0}, btTransform::getIdentity()};
        if (object->getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE &&
            (c.terrain = terrainFor(*object)))
            c.toLocal = object->getWorldTransform().inverse();
        rayTestBox(dbvt_, *object->getBroadphaseHandle(), c.lo, c.hi);
        candidates_.push_back(c);
    }
    lo_ = lo;
    hi_ = hi;
    gathered_ = true;
}

void TerrainGroundProbe::gatherAround(std::span<const btVector3> points, float slack) {
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const btVector3& p : points) {
        lo.setMin(p);
        hi.setMax(p);
    }
    const btVector3 grow(slack, slack, slack);
    gather(lo - grow, hi + grow);
}

bool TerrainGroundProbe::cast(const btVector3& from, const btVector3& to,
                              const btCollisionObject* self, RayHit& hit) const {
    btVector3 rayLo = from, rayHi = from;
    rayLo.setMin(to);
    rayHi.setMax(to);
    if (!gathered_ || from == to || !inside(rayLo, rayHi, lo_, hi_))
        return world_.rayCast(from, to, self, hit);

    // The broadphase's ray-box test, set up as the world's ray test sets it up; only needed
    // for a box the ray is not strictly inside of (which it always meets).
    bool ready = false;
    btVector3 inverse;
    unsigned signs[3];
    btScalar length = 0;
    auto meets = [&](const Candidate& c) {
        if (strictlyInside(rayLo, rayHi, c.lo, c.hi)) return true;
        if (!ready) {
            btVector3 dir = (to - from).normalized();
            for (int i = 0; i < 3; ++i) {
                inverse[i] =
                    dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
                signs[i] = inverse[i] < 0;
            }
            length = dir.dot(to - from);
            ready = true;
        }
        btVector3 bounds[2] = {c.lo, c.hi};
        btScalar enter = 1;
        return btRayAabb2(from, inverse, signs, bounds, enter, 0, length);
    };

    RayHit best;
    bool found = false;
    for (const Candidate& c : candidates_) {
        if (c.object == self || !meets(c)) continue;
        if (c.terrain) {
            found |= c.terrain->cast(from, to, c.toLocal, best);
            continue;
        }
        ClosestOnObject callback(from, to, best.fraction);
        btCollisionWorld::rayTestSingle(
            btTransform(btQuaternion::getIdentity(), from),
            btTransform(btQuaternion::getIdentity(), to), const_cast<btCollisionObject*>(c.object),
            c.object->getCollisionShape(), c.object->getWorldTransform(), callback);
        if (!callback.hasHit()) continue;
        found = true;
        best.object = callback.m_collisionObject;
        best.point = callback.m_hitPointWorld;
        best.normal = callback.m_hitNormalWorld.safeNormalize();
        best.fraction = callback.m_closestHitFraction;
        best.childIndex = callback.childIndex;
    }
    if (found) hit = best;
    return found;
}

} // namespace hh
