/*
 * Gives the box its editable size and turns that size, with the object's scale, into the half
 * extents the physics builds from.
 */
#include "platform/physics/BoxCollider.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/scene/Fields.hpp"

#include <cmath>

namespace hh {

void BoxCollider::describeFields(Fields& f) {
    Collider::describeFields(f);
    f.field<&BoxCollider::size>(*this, physicsLimits::kSize);
}

Result<ColliderShape> BoxCollider::shape(Vector3 scale) {
    Vector3 half = size.scaled(scale) * 0.5f;
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // A mirrored scale makes halves negative: size 2 at scale -3 gives -3, stored as 3.
    s.halfExtents = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    return s;
}

} // namespace hh
