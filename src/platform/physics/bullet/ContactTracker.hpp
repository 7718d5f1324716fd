#pragma once

#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <LinearMath/btVector3.h>

class btCollisionObject;

namespace hh {

class Collider;
class PhysicsWorld;
class RigidBody;

/// Follows which colliders overlap triggers and which solid colliders touch, from Bullet's
/// contact manifolds, and sends the enter, stay and leave reports and the collision reports.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    /// Before the step: the bodies' velocities, for the collision reports.
    void snapshot(const std::vector<RigidBody*>& bodies);
    /// After the step: finds this step's overlaps and new contacts and reports them.
    void report();
    /// A collider leaves the simulation: its overlaps end at once, with a leave report to
    /// the other side only (its own side is going away).
    void forget(Collider& collider);

private:
    struct Motion {
        btVector3 linear, angular, centre;
    };
    using Pair = std::pair<Collider*, Collider*>; ///< trigger first; for contacts the lower address
    btVector3 velocityAt(const btCollisionObject* object, const btVector3& point) const;

    PhysicsWorld& world_;
    std::set<Pair> overlaps_;
    std::set<Pair> touching_;
    std::unordered_map<const btCollisionObject*, Motion> before_;
};

} // namespace hh
