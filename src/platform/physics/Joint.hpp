#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

namespace hh {

class PhysicsWorld;
class RigidBody;
struct JointRecord;

/// Base of the joints: it ties the body on its own object to `connectedBody` (or to the
/// world when that is empty) at `anchor`.
class Joint : public Component {
public:
    /// The kinds of joint the physics builds.
    enum class Kind { Hinge, Hitch };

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
    bool isConnected() const;

    // --- backend ---
    /// Which joint this is, for the physics to build it from the subclass's settings.
    virtual Kind kind() const = 0;
    /// The world's record of this joint while it is registered, else null.
    JointRecord* physicsRecord() const { return record_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    JointRecord* record_ = nullptr;
};

} // namespace hh
