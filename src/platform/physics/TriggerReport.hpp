#pragma once

#include "platform/core/Ref.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string>

namespace hh {

class Collider;
class RigidBody;

/// What a trigger volume reports about the other side of an overlap: to the trigger's own
/// object it names the collider that came in, to that collider's object the trigger.
struct TriggerReport {
    Ref<Collider> collider;  ///< the other collider
    Ref<SceneObject> object; ///< its object (empty when that object is being destroyed)
    Ref<RigidBody> body;     ///< the body it belongs to, empty for a static collider
    std::string tag;         ///< the other object's tag, readable even while it is destroyed
};

} // namespace hh
