#pragma once

#include "platform/core/Vector3.hpp"
#include "platform/scene/SceneSystem.hpp"

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;

namespace hh {

class BulletWorld;
class Collider;
class ContactTracker;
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

    BulletWorld& bullet() { return *bullet_; }
    Scene& scene() { return scene_; }
    /// The collider a Bullet object (and compound child) stands for, or null.
    Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
    /// The body a Bullet object stands for, or null.
    RigidBody* bodyOf(const btCollisionObject* object) const;

private:
    RigidBody* ownerBodyOf(const Collider& c) const;
    void attachCollider(Collider& c);
    void detachCollider(Collider& c);
    void rebuildBody(RigidBody& body);
    void applySettings(RigidBody& body, bool force);
    void addToWorld(RigidBody& body);
    void placeStandalone(Collider& c, bool force);
    void pushTransforms();
    void solveWheels(float seconds);
    void writePoses();
    void connectJoints();
    void disconnect(Joint& joint);
    void disconnectJointsOf(RigidBody& body);

    Scene& scene_;
    std::unique_ptr<BulletWorld> bullet_;
    std::unique_ptr<ContactTracker> contacts_;
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<Wheel*> wheels_;
    std::vector<Joint*> joints_;
    struct WheelGroup;
    struct WheelGroups;
    std::unique_ptr<WheelGroups> groups_;
};

} // namespace hh
