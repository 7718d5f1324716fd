#pragma once

#include "platform/core/Vector3.hpp"
#include "platform/scene/SceneSystem.hpp"

#include <cstddef>
#include <memory>

namespace hh {

class BulletWorld;
class Collider;
class GroundProbe;
class Joint;
class RigidBody;
class Scene;
class Wheel;
struct LineHit;

/// What a world holds in the simulation now, against physicsLimits.
struct PhysicsCounts {
    std::size_t bodies = 0, colliders = 0, joints = 0, wheels = 0;
    std::size_t terrainSamples = 0, meshTriangles = 0;
    std::size_t pairs = 0;     ///< overlapping pairs the broadphase keeps
    std::size_t manifolds = 0; ///< contact manifolds
};

/// The physics of one scene: the Bullet world with the scene's bodies, colliders, joints and
/// wheels, within physicsLimits (what comes beyond a limit is left out with a log line). Each
/// fixed step it takes teleports and kinematic poses from the transforms, solves the wheels,
/// simulates, writes poses back and sends trigger and collision reports.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void physicsStep(float seconds) override;
    void beforeRender() override;

    /// What it holds now.
    PhysicsCounts counts() const;
    /// The world's gravity, metres per second squared.
    Vector3 gravity() const;
    /// The closest solid hit between two points (triggers ignored).
    bool lineCast(Vector3 from, Vector3 to, LineHit* hit) const;

    // --- registration by the components (backend use) ---
    void addBody(RigidBody& body);
    void removeBody(RigidBody& body);
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addWheel(Wheel& wheel);
    void removeWheel(Wheel& wheel);
    void addJoint(Joint& joint);
    void removeJoint(Joint& joint);

    /// Replaces how the wheels find the ground (null: rays against the world). The probe
    /// must outlive its use.
    void setGroundProbe(GroundProbe* probe);
    /// The Bullet side (backend and tests).
    BulletWorld& bullet();
    Scene& scene() { return scene_; }

private:
    struct Parts; ///< the records and the Bullet-facing parts that work on them
    Scene& scene_;
    std::unique_ptr<Parts> parts_;
};

} // namespace hh
