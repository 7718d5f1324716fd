#include "platform/physics/SphereCollider.hpp"

#include "platform/scene/Fields.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace hh {

void SphereCollider::describeFields(Fields& f) {
    Collider::describeFields(f);
    f.field<&SphereCollider::radius>(*this);
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vector3 scale) {
    float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::make_unique<btSphereShape>(std::max(radius * s, 1e-3f));
}

} // namespace hh
