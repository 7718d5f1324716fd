/*
 * Turns a sphere collider's radius and its object's scale into the sphere shape to build.
 */
#include "platform/physics/SphereCollider.hpp"

#include "platform/physics/PhysicsLimits.hpp"
#include "platform/scene/Fields.hpp"

#include <algorithm>
#include <cmath>

namespace hh {

void SphereCollider::describeFields(Fields& f) {
    Collider::describeFields(f);
    f.field<&SphereCollider::radius>(*this, physicsLimits::kSize);
}

Result<ColliderShape> SphereCollider::shape(Vector3 scale) {
    float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // A sphere cannot stretch, so scale (1, -3, 2) makes radius 0.5 into 1.5 m; a zero radius
    // becomes 1 mm.
    s.radius = std::max(radius * largest, 1e-3f);
    return s;
}

} // namespace hh
