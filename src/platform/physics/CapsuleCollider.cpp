/*
 * Describes a capsule's settings and reduces them, with the object's scale, to a radius, a
 * cylinder length and an axis number.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/scene/Fields.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

void CapsuleCollider::describeFields(Fields& f) {
    Collider::describeFields(f);
    f.field<&CapsuleCollider::radius>(*this, physicsLimits::kSize)
        .field<&CapsuleCollider::height>(*this, physicsLimits::kSize)
        .enumeration<&CapsuleCollider::direction>(
            *this, {{"X", Direction::X}, {"Y", Direction::Y}, {"Z", Direction::Z}});
}

Result<ColliderShape> CapsuleCollider::shape(Vector3 scale) {
    Vector3 s{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    float along = direction == Direction::X ? s.x : direction == Direction::Y ? s.y : s.z;
    // The round section can't become elliptical, so the larger of the two cross scales widens it
    // evenly.
    float across = direction == Direction::X   ? std::max(s.y, s.z)
                   : direction == Direction::Y ? std::max(s.x, s.z)
                                               : std::max(s.x, s.y);
    // The floor of 1 mm keeps a zero scale or radius from giving a capsule without thickness.
    float r = std::max(radius * across, 1e-3f);
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.radius = r;
    // Height includes both caps. Radius 0.5 and height 2 along y at scale (1, 2, 3) give r 1.5 and
    // a cylinder of 4 - 3 = 1; a height below 2r leaves 0, a sphere.
    shape.cylinderHeight = std::max(height * along - 2 * r, 0.0f);
    shape.axis = direction == Direction::X ? 0 : direction == Direction::Y ? 1 : 2;
    return shape;
}

} // namespace hh
