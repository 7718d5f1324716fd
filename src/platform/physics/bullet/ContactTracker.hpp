#pragma once

#include "platform/core/Ref.hpp"
#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"

#include <LinearMath/btVector3.h>

#include <utility>
#include <vector>

namespace hh {

class Collider;

/// Where an overlap of a trigger stands in a report.
enum class TriggerPhase { Entered, Staying, Left };

/// Follows which colliders overlap triggers and which solid colliders touch, from Bullet's
/// contact manifolds, and sends the enter, stay and leave reports and the collision reports.
/// Its lists keep their storage from step to step: a warm step allocates nothing.
class ContactTracker {
public:
    ContactTracker(BulletWorld& world, PhysicsRecords& records)
        : world_(world), records_(records) {}

    /// Before the step: the bodies' velocities, for the collision reports.
    void snapshot();
    /// After the step: finds this step's overlaps and new contacts and reports them.
    void report();
    /// A collider leaves the simulation: its overlaps end at once, with a leave report to
    /// the other side only (its own side is going away).
    void forget(Collider& collider);

private:
    using Pair = std::pair<Collider*, Collider*>; ///< trigger first; for contacts the lower address
    struct NewContact {
        Pair pair;
        std::size_t order = 0; ///< place among this step's contacts
        btVector3 relative;    ///< velocity of pair.first's side relative to pair.second's
        btVector3 point;
        btVector3 normal; ///< from second towards first
    };
    btVector3 velocityAt(const btCollisionObject* object, const btVector3& point) const;

    BulletWorld& world_;
    PhysicsRecords& records_;
    std::vector<Pair> overlaps_; ///< sorted
    std::vector<Pair> touching_; ///< sorted
    // Storage of one report, kept between steps.
    std::vector<Pair> overlapsNow_, touchingNow_;
    std::vector<NewContact> fresh_;
    std::vector<std::pair<Pair, TriggerPhase>> triggerCalls_;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> refs_;
};

} // namespace hh
