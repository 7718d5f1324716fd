#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/CompoundBodies.hpp"
#include "platform/physics/bullet/ContactTracker.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"
#include "platform/physics/bullet/WorldLimits.hpp"

#include <vector>

namespace hh {

class SceneObject;

/// Where each collider goes: into the shape of the nearest body on its object or above it,
/// else into the world on its own as static scenery or a trigger.
class ColliderAttachment {
public:
    ColliderAttachment(BulletWorld& world, PhysicsRecords& records, CompoundBodies& bodies,
                       ContactTracker& contacts, WorldLimits& limits)
        : world_(world), records_(records), bodies_(bodies), contacts_(contacts), limits_(limits) {}

    /// Builds the shape if it has none yet, then attaches it to its body or the world.
    void attach(ColliderRecord& collider);
    /// Gives back what the collider's shape took of the world's limits.
    void release(ColliderRecord& collider);
    /// Takes it out of its body or the world; the shape stays built.
    void detach(ColliderRecord& collider);
    /// A new body takes the colliders on its object and below whose nearest body it now is:
    /// found from the body's object down, never by a scan of the scene's colliders.
    void adopt(BodyRecord& body);
    /// Places the static and trigger objects whose transforms moved (all when forced).
    void placeAll(bool force);

private:
    /// Builds the shape within the world's limits and the measures a shape may have; a shape
    /// that cannot be built is a log line.
    bool build(ColliderRecord& collider);
    void place(ColliderRecord& collider, bool force);
    void adoptFrom(const SceneObject& object, BodyRecord& body, std::vector<BodyRecord*>& losers);
    ColliderRecord* registered(Collider& collider) const;

    BulletWorld& world_;
    PhysicsRecords& records_;
    CompoundBodies& bodies_;
    ContactTracker& contacts_;
    WorldLimits& limits_;
};

} // namespace hh
