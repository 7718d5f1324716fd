#pragma once

#include "platform/physics/bullet/BulletWorld.hpp"
#include "platform/physics/bullet/PhysicsRecords.hpp"

namespace hh {

class RigidBody;

/// The bodies' Bullet side: each body is a compound of its solid colliders' shapes about its
/// centre of mass, with mass, damping, gravity and kinematic state taken from the component.
class CompoundBodies {
public:
    CompoundBodies(BulletWorld& world, PhysicsRecords& records)
        : world_(world), records_(records) {}

    /// A new record and Bullet body at the component's pose, not yet in the world.
    BodyRecord& create(RigidBody& body);
    /// Puts the body into the world, in the collision group its kind calls for.
    void addToWorld(BodyRecord& body);
    /// Takes the body out of the world and drops its record.
    void destroy(BodyRecord& body);
    /// Builds the compound from the body's colliders as they stand, then its mass properties.
    void rebuild(BodyRecord& body);
    /// Hands Bullet the component's settings that changed (all of them when forced).
    void applySettings(BodyRecord& body, bool force);

private:
    BulletWorld& world_;
    PhysicsRecords& records_;
};

/// The Bullet pose of a body whose object stands at (p, q): Bullet places its centre of mass.
btTransform bodyTransform(const BodyRecord& body, Vector3 p, Quaternion q);

} // namespace hh
