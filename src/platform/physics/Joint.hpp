#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

#include <memory>

class btRigidBody;
class btTypedConstraint;
struct btJointFeedback;

namespace hh {

class PhysicsWorld;
class RigidBody;
struct JointFrames;

/// Base of the joints: it ties the body on its own object to `connectedBody` (or to the
/// world when that is empty) at `anchor`.
class Joint : public Component {
public:
    Ref<RigidBody> connectedBody; ///< the other body; empty ties the body to the world
    Vector3 anchor;               ///< joint point in the object's local space, metres
    Vector3 axis{1, 0, 0};        ///< main axis in the object's local space, default x
    bool enableCollision = false; ///< whether the two joined bodies collide with each other

    Joint();
    ~Joint() override;
    void describeFields(Fields& f) override;
    void onEnabled() override;
    void onDisabled() override;

    /// Whether the joint is in the simulation (both bodies are there).
    bool isConnected() const { return constraint_ != nullptr; }

    // --- backend ---
    /// Builds the Bullet constraint between two bodies (b may be null: the world). The
    /// frames are given in each body's centre-of-mass frame.
    virtual std::unique_ptr<btTypedConstraint> makeConstraint(btRigidBody& a, btRigidBody* b) = 0;

protected:
    /// The joint's anchor and axis in the two bodies' frames, as they stand now.
    JointFrames jointFrames(const btRigidBody& a, const btRigidBody* b) const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
    std::unique_ptr<btJointFeedback> feedback_;
    RigidBody* bodyA_ = nullptr;
    RigidBody* bodyB_ = nullptr;
    bool appliedCollision_ = false;
};

} // namespace hh
