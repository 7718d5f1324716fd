/*
 * Bounds the work that collision detection may take on in crowded scenes. The pair filter stops
 * new overlapping pairs at a maximum, and for pairs that exist the near callback checks the
 * manifold limit and then the terrain cells before the narrowphase runs. A pair that does not fit
 * is skipped and loses its old contact points, so its objects pass through each other instead of
 * being pushed by stale ones. Each limit is logged the first time it is met.
 */
#include "platform/physics/bullet/ContactLimits.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace hh {

namespace {

/// The most parts a shape brings to a pair: a compound's children, else one.
std::size_t parts(const btCollisionObject& o) {
    const btCollisionShape* s = o.getCollisionShape();
    if (s->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return 1;
    const int n = static_cast<const btCompoundShape*>(s)->getNumChildShapes();
    // An empty compound counts as one part, so the product of two counts is never zero.
    return n > 0 ? static_cast<std::size_t>(n) : 1;
}

/// Cells of a height field under a box given in the field's frame (clipped to the field).
std::size_t cellsUnder(const btVector3& lo, const btVector3& hi, const btVector3& fieldLo,
                       const btVector3& fieldHi, const btVector3& cell) {
    auto along = [&](int axis) -> double {
        const double from = std::max(lo[axis], fieldLo[axis]);
        const double to = std::min(hi[axis], fieldHi[axis]);
        // Written as negated tests so that an end that is not a number also gives no cells.
        if (!(to >= from) || !(cell[axis] > 0)) return 0;
        // A box from 0.8 to 3.3 over cells of 1 touches cells 0 to 3: floor(2.5) + 2 = 4. The
        // result may be one too many at times, but not too few.
        return std::floor((to - from) / cell[axis]) + 2; // the cells at both ends
    };
    // Height, axis 1, is left out, so a box far above the ground counts the same as one touching
    // it.
    const double cells = along(0) * along(2);
    // Saturates where size_t ends (32 bits in the browser).
    constexpr auto most = std::numeric_limits<std::size_t>::max();
    // Compared before converting, since casting a double beyond the range of size_t is undefined.
    return cells < static_cast<double>(most) ? static_cast<std::size_t>(cells) : most;
}

/// The cells the narrowphase walks for `other` against the height field `field`: those under
/// the box of each of its parts.
std::size_t cellsWalked(const btCollisionObject& other, const btCollisionObject& field) {
    const btCollisionShape* ground = field.getCollisionShape();
    btVector3 fieldLo, fieldHi;
    ground->getAabb(btTransform::getIdentity(), fieldLo, fieldHi);
    // Takes the field's scaling as its cell size, which holds for a field whose unscaled samples
    // are 1 apart.
    const btVector3 cell = ground->getLocalScaling();
    const btTransform toField = field.getWorldTransform().inverse() * other.getWorldTransform();
    const btCollisionShape* shape = other.getCollisionShape();
    btVector3 lo, hi;
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) {
        shape->getAabb(toField, lo, hi);
        return cellsUnder(lo, hi, fieldLo, fieldHi, cell);
    }
    const auto& parts = *static_cast<const btCompoundShape*>(shape);
    std::size_t cells = 0;
    for (int i = 0; i < parts.getNumChildShapes(); ++i) {
        parts.getChildShape(i)->getAabb(toField * parts.getChildTransform(i), lo, hi);
        // Parts are counted separately, so cells under two parts count twice, as they are walked
        // twice.
        cells += cellsUnder(lo, hi, fieldLo, fieldHi, cell);
    }
    return cells;
}

} // namespace

bool PairLimit::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Bullet's own test, which a filter replaces.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // A pair already kept is found again, never added; refusing it here leaves it as it is.
    if (static_cast<std::size_t>(cache_.getNumOverlappingPairs()) < maxPairs_) return true;
    if (!logged_) {
        logged_ = true;
        logLine("Physics keeps at most " + std::to_string(maxPairs_) +
                " overlapping pairs: objects that come to overlap beyond them pass through each "
                "other until pairs go");
    }
    return false;
}

LimitedDispatcher::LimitedDispatcher(btCollisionConfiguration* config, std::size_t maxManifolds,
                                     std::size_t maxTerrainCells)
    : btCollisionDispatcher(config), maxManifolds_(maxManifolds),
      maxTerrainCells_(maxTerrainCells) {
    // The replaceable narrowphase is called from inside this callback, so exchanging it leaves the
    // limits in force.
    setNearCallback(nearCallback);
}

void LimitedDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<LimitedDispatcher&>(dispatcher);
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Manifolds come first: the terrain check spends cells when it passes, and a pair already
    // refused must not spend them.
    if (!self.fits(pair, *a, *b)) {
        if (!self.manifoldsLogged_) {
            self.manifoldsLogged_ = true;
            logLine("Physics keeps at most " + std::to_string(self.maxManifolds_) +
                    " contact manifolds: pairs whose contacts would pass them are not tested "
                    "(they pass through each other) until contacts go");
        }
    } else if (!self.fitsTerrain(*a, *b)) {
        if (!self.cellsLogged_) {
            self.cellsLogged_ = true;
            logLine("Physics walks at most " + std::to_string(self.maxTerrainCells_) +
                    " terrain cells a step: what would pass them is not tested against the "
                    "ground (it passes through) in that step");
        }
    } else {
        self.narrowphase_(pair, dispatcher, info);
        return;
    }
    // Refused pairs alone get this far. One without an algorithm holds no manifolds to clear.
    if (!pair.m_algorithm) return;
    self.held_.resize(0);
    // The points are cleared but the manifolds stay with the algorithm, so they still count
    // towards the limit.
    pair.m_algorithm->getAllContactManifolds(self.held_);
    for (int i = 0; i < self.held_.size(); ++i)
        self.held_[i]->clearManifold();
}

bool LimitedDispatcher::fitsTerrain(const btCollisionObject& a, const btCollisionObject& b) {
    const bool aField = a.getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    const bool bField = b.getCollisionShape()->getShapeType() == TERRAIN_SHAPE_PROXYTYPE;
    // Pairs with no field or two of them cost no cells, nor do pairs that Bullet would not test,
    // such as two sleeping objects.
    if (aField == bField || !needsCollision(&a, &b)) return true;
    const std::size_t cells = aField ? cellsWalked(b, a) : cellsWalked(a, b);
    // The total grows only after this test, so the subtraction cannot wrap, while adding first
    // could overflow. With a limit of 1000 and 900 used, 100 cells pass and 101 do not.
    if (cells > maxTerrainCells_ - terrainCells_) return false;
    terrainCells_ += cells;
    return true;
}

bool LimitedDispatcher::fits(btBroadphasePair& pair, const btCollisionObject& a,
                             const btCollisionObject& b) {
    const std::size_t now = static_cast<std::size_t>(getNumManifolds());
    // Allows one manifold for each pairing of parts: compounds of 4 and 3 parts may need 12.
    const std::size_t most = parts(a) * parts(b);
    // The common case: even a pair making all its manifolds anew stays within the limit.
    if (now + most <= maxManifolds_) return true;
    std::size_t held = 0;
    if (pair.m_algorithm) {
        held_.resize(0);
        pair.m_algorithm->getAllContactManifolds(held_);
        held = static_cast<std::size_t>(held_.size());
    }
    // Manifolds the pair already holds are part of the current count, so only the rest is new.
    // With 95 in use, a need of 12 and a limit of 100, a pair holding 8 adds 4 and passes at 99.
    // The comparison keeps the unsigned difference from wrapping when it holds more than it needs.
    return now + (most > held ? most - held : 0) <= maxManifolds_;
}

} // namespace hh
