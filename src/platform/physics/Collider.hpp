#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/Component.hpp"

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace hh {

class PhysicsWorld;
class RigidBody;

/// Base of every collision shape component. A solid collider on an object with a body, or
/// under one, is part of that body; without a body it is static scenery. A trigger collider
/// blocks nothing and reports what overlaps it (see TriggerReport).
class Collider : public Component {
public:
    bool isTrigger = false; ///< reports overlaps instead of colliding, default false
    Vector3 center;         ///< offset of the shape in the object's local space, metres

    Collider();
    ~Collider() override;

    void describeFields(Fields& f) override;
    void onEnabled() override;
    void onDisabled() override;

    /// The body this collider belongs to, empty when it is static scenery.
    Ref<RigidBody> attachedRigidBody() const;

    // --- backend ---
    /// A new Bullet shape for the collider at the given world scale, or null (and a log line)
    /// when it cannot be built.
    virtual std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) = 0;
    /// Whether the shape may move with a body (false for meshes and terrain).
    virtual bool canMove() const { return true; }
    /// The shape's offset from the object, in the object's local space, unscaled; shapes
    /// that Bullet centres differently (terrain) add to `center`.
    virtual Vector3 shapeOffset() const { return center; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;                     ///< owner while part of a body
    std::unique_ptr<btCollisionShape> shape_;       ///< built when registered
    std::unique_ptr<btCollisionObject> standalone_; ///< static or trigger object
    Vector3 placedPosition_;                        ///< world pose of `standalone_`
    Quaternion placedRotation_;
};

} // namespace hh
