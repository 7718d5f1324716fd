#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Result.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/physics/ColliderShape.hpp"
#include "platform/scene/Component.hpp"

namespace hh {

class PhysicsWorld;
class RigidBody;
struct ColliderRecord;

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
    /// The shape at the given world scale, for the physics to build; a failure says why
    /// there is none.
    virtual Result<ColliderShape> shape(Vector3 scale) = 0;
    /// Whether the shape may move with a body (false for meshes and terrain).
    virtual bool canMove() const { return true; }
    /// The shape's offset from the object, in the object's local space, unscaled; shapes
    /// that the physics centres differently (terrain) add to `center`.
    virtual Vector3 shapeOffset() const { return center; }
    /// The world's record of this collider while it is registered, else null.
    ColliderRecord* physicsRecord() const { return record_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderRecord* record_ = nullptr;
};

} // namespace hh
