#pragma once

#include "platform/core/Vector3.hpp"
#include "platform/scene/SceneSystem.hpp"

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

/// The physics of one scene: the Bullet world with the scene's bodies, colliders, joints and
/// wheels. Each fixed step it takes teleports and kinematic poses from the transforms, solves
/// the wheels, simulates, writes poses back and sends trigger and collision reports.
class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void physicsStep(float seconds) override;
    void beforeRender() override;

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
