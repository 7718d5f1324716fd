#include "platform/physics/bullet/TerrainPairSkip.hpp"

#include "platform/physics/bullet/Compose.hpp"
#include "platform/physics/bullet/TerrainGrid.hpp"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace hh::terrainPairSkip {

namespace {

/// Grid size and origin of a height field, which Bullet keeps to itself (read through
/// pointers to its protected members, taken in a derived class).
struct Layout : btHeightfieldTerrainShape {
    static int cellsX(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_heightStickWidth) - 1;
    }
    static int cellsZ(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_heightStickLength) - 1;
    }
    static btVector3 origin(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_localOrigin);
    }
    /// The heights when they are floats, else null.
    static const float* floats(const btHeightfieldTerrainShape& s) {
        return s.*(&Layout::m_heightDataType) == PHY_FLOAT ? s.*(&Layout::m_heightfieldDataFloat)
                                                           : nullptr;
    }
};

constexpr int kMaxAxes = 4;

/// One child against the grid, all in the height field's frame; `fieldTop` is the top of the
/// field's box.
bool childClear(const btConvexShape& child, const btTransform& local,
                const btHeightfieldTerrainShape& field, btScalar fieldTop, float margin) {
    btVector3 lo, hi;
    child.getAabb(local, lo, hi);
    lo -= btVector3(margin, margin, margin);
    hi += btVector3(margin, margin, margin);
    if (lo.y() > fieldTop) return true; // above the highest point of the whole field

    // The vertices of every cell under the child's box.
    const btVector3 scaling = field.getLocalScaling(), origin = Layout::origin(field);
    const int cellsX = Layout::cellsX(field), cellsZ = Layout::cellsZ(field);
    int x0 = floorToInt(lo.x() / scaling.x() + origin.x());
    int x1 = ceilToInt(hi.x() / scaling.x() + origin.x());
    int z0 = floorToInt(lo.z() / scaling.z() + origin.z());
    int z1 = ceilToInt(hi.z() / scaling.z() + origin.z());
    if (x0 > cellsX || z0 > cellsZ || x1 < 0 || z1 < 0) return true; // off the grid
    x0 = std::max(x0, 0);
    z0 = std::max(z0, 0);
    x1 = std::min(x1, cellsX);
    z1 = std::min(z1, cellsZ);

    // Candidate separating directions: up, and the child's axes that point mostly up.
    btVector3 axes[kMaxAxes];
    int count = 0;
    axes[count++] = btVector3(0, 1, 0);
    for (int i = 0; i < 3; ++i) {
        btVector3 a = local.getBasis().getColumn(i);
        if (a.y() < 0) a = -a;
        if (a.y() > btScalar(0.5)) axes[count++] = a;
    }
    // Float heights are read directly (as getVertex places them), others through Bullet.
    const float* heights = Layout::floats(field);
    // Axis by axis, up first: the first that separates settles it.
    for (int k = 0; k < count; ++k) {
        // The child's lowest point along the axis, margin included.
        btVector3 down = -axes[k] * local.getBasis();
        btScalar bottom = (local * child.localGetSupportingVertex(down)).dot(axes[k]);
        btScalar top = -BT_LARGE_FLOAT;
        if (k == 0 && heights && scaling.y() > 0) {
            // Straight up only the heights count, and placing them keeps their order: the
            // highest raw height gives the highest vertex.
            float highest = -BT_LARGE_FLOAT;
            for (int z = z0; z <= z1; ++z) {
                const float* row = heights + z * (cellsX + 1);
                for (int x = x0; x <= x1; ++x)
                    highest = std::max(highest, row[x]);
            }
            top = (highest - origin.y()) * scaling.y();
        } else if (heights) {
            for (int z = z0; z <= z1; ++z) {
                const btScalar zc = (z - cellsZ * btScalar(0.5)) * scaling.z();
                const float* row = heights + z * (cellsX + 1);
                for (int x = x0; x <= x1; ++x) {
                    const btVector3 v((x - cellsX * btScalar(0.5)) * scaling.x(),
                                      (row[x] - origin.y()) * scaling.y(), zc);
                    top = std::max(top, v.dot(axes[k]));
                }
            }
        } else {
            for (int z = z0; z <= z1; ++z)
                for (int x = x0; x <= x1; ++x) {
                    btVector3 v;
                    field.getVertex(x, z, v);
                    top = std::max(top, v.dot(axes[k]));
                }
        }
        if (bottom - top > margin) return true;
    }
    return false;
}

/// The body and the height field of a pair, if it is one of a compound and a height field.
bool split(btCollisionObject* a, btCollisionObject* b, btCollisionObject*& compound,
           btCollisionObject*& terrain) {
    int ta = a->getCollisionShape()->getShapeType(), tb = b->getCollisionShape()->getShapeType();
    if (ta == COMPOUND_SHAPE_PROXYTYPE && tb == TERRAIN_SHAPE_PROXYTYPE) {
        compound = a;
        terrain = b;
        return true;
    }
    if (tb == COMPOUND_SHAPE_PROXYTYPE && ta == TERRAIN_SHAPE_PROXYTYPE) {
        compound = b;
        terrain = a;
        return true;
    }
    return false;
}

/// What Bullet's compound algorithm keeps to itself: an algorithm per child (null for a child
/// whose box is off the other object's) and the compound's revision they were made for.
struct CompoundState : btCompoundCollisionAlgorithm {
    static const btAlignedObjectArray<btCollisionAlgorithm*>&
    children(const btCompoundCollisionAlgorithm& a) {
        return a.*(&CompoundState::m_childCollisionAlgorithms);
    }
    static int revision(const btCompoundCollisionAlgorithm& a) {
        return a.*(&CompoundState::m_compoundShapeRevision);
    }
};

/// Whether Bullet's narrowphase, run on the pair now and finding nothing, would leave the
/// pair's algorithms as they are: it drops the algorithm of a child whose box has left the
/// height field's and makes one for a child whose box has entered it (and rebuilds them all
/// for a changed compound). Only when it would do neither is skipping it the same as running
/// it: the manifolds stay, in the same order, and the solver sees the same. Fills `manifolds`.
bool sameAfterNarrowphase(btBroadphasePair& pair, const btCollisionObject& compound,
                          const btCollisionObject& terrain, btManifoldArray& manifolds) {
    auto* algorithm = dynamic_cast<btCompoundCollisionAlgorithm*>(pair.m_algorithm);
    if (!algorithm) return false;
    const auto& parts = *static_cast<const btCompoundShape*>(compound.getCollisionShape());
    const auto& children = CompoundState::children(*algorithm);
    if (CompoundState::revision(*algorithm) != parts.getUpdateRevision() ||
        children.size() != parts.getNumChildShapes())
        return false;
    btVector3 fieldLo, fieldHi, lo, hi;
    terrain.getCollisionShape()->getAabb(terrain.getWorldTransform(), fieldLo, fieldHi);
    for (int i = 0; i < parts.getNumChildShapes(); ++i) {
        parts.getChildShape(i)->getAabb(
            compose(compound.getWorldTransform(), parts.getChildTransform(i)), lo, hi);
        if (TestAabbAgainstAabb2(lo, hi, fieldLo, fieldHi) != (children[i] != nullptr))
            return false;
    }
    manifolds.resize(0);
    algorithm->getAllContactManifolds(manifolds);
    return true;
}

/// Decides again at every step, on the poses the narrowphase itself would see: nothing is
/// assumed about the motion in between.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    btCollisionObject *compound, *terrain;
    static thread_local btManifoldArray manifolds;
    if (split(a, b, compound, terrain) && dispatcher.needsCollision(a, b) &&
        clear(*compound, *terrain, margin(*compound, *terrain)) &&
        sameAfterNarrowphase(pair, *compound, *terrain, manifolds)) {
        // Points from an earlier step are all farther apart than Bullet keeps them.
        for (int i = 0; i < manifolds.size(); ++i)
            if (manifolds[i]->getNumContacts() > 0) manifolds[i]->clearManifold();
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace

bool clear(const btCollisionObject& compound, const btCollisionObject& terrain, float margin) {
    const btCollisionShape* shape = compound.getCollisionShape();
    const btCollisionShape* ground = terrain.getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE ||
        ground->getShapeType() != TERRAIN_SHAPE_PROXYTYPE)
        return false;
    const auto& field = *static_cast<const btHeightfieldTerrainShape*>(ground);
    if (field.getUpAxis() != 1) return false;
    const auto& parts = *static_cast<const btCompoundShape*>(shape);
    const btTransform toField =
        compose(terrain.getWorldTransform().inverse(), compound.getWorldTransform());
    btVector3 fieldLo, fieldHi;
    field.getAabb(btTransform::getIdentity(), fieldLo, fieldHi);
    for (int i = 0; i < parts.getNumChildShapes(); ++i) {
        const btCollisionShape* child = parts.getChildShape(i);
        if (!child->isConvex()) return false;
        if (!childClear(*static_cast<const btConvexShape*>(child),
                        compose(toField, parts.getChildTransform(i)), field, fieldHi.y(), margin))
            return false;
    }
    return true;
}

float contactThreshold(const btCollisionObject& compound, const btCollisionObject& terrain) {
    return std::min(
        compound.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
        terrain.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold));
}

float margin(const btCollisionObject& compound, const btCollisionObject& terrain) {
    return 2 * contactThreshold(compound, terrain) + terrain.getCollisionShape()->getMargin();
}

void install(BulletWorld& world) {
    world.setNarrowphase(nearCallback);
}

} // namespace hh::terrainPairSkip
