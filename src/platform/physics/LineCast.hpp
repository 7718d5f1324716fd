#pragma once

#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"

namespace hh {

class Collider;
class RigidBody;
class Scene;

/// The first solid thing on a line.
struct LineHit {
    Vector3 point;          ///< world point, metres
    Vector3 normal;         ///< surface normal there, length 1
    float distance = 0;     ///< metres from the start of the line
    Ref<Collider> collider; ///< the collider hit
    Ref<RigidBody> body;    ///< its body, empty for a static collider
};

/// Whether any solid collider lies between two points (triggers are ignored); the closest hit
/// goes to `hit` when given.
bool lineCast(Scene& scene, Vector3 from, Vector3 to, LineHit* hit = nullptr);

} // namespace hh
