#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>

namespace hh {

class Collider;
class RigidBody;

/// Two solid colliders have started to touch. Sent to the objects of both sides, each told
/// about the other.
struct CollisionReport {
    Ref<Collider> collider;  ///< the other collider
    Ref<SceneObject> object; ///< its object
    Ref<RigidBody> body;     ///< its body, empty for a static collider
    std::string tag;         ///< the other object's tag
    /// Velocity of this side relative to the other at the contact point, metres per second,
    /// from just before the step in which they met (after it a landing body is nearly still).
    Vector3 relativeVelocity;
    Vector3 point;  ///< world contact point, metres
    Vector3 normal; ///< contact normal pointing from the other side towards this one
};

} // namespace hh
