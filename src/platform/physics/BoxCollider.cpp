#include "platform/physics/BoxCollider.hpp"

#include "platform/physics/bullet/BulletConvert.hpp"
#include "platform/scene/Fields.hpp"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace hh {

void BoxCollider::describeFields(Fields& f) {
    Collider::describeFields(f);
    f.field<&BoxCollider::size>(*this);
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vector3 scale) {
    Vector3 half = size.scaled(scale) * 0.5f;
    half = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    return std::make_unique<btBoxShape>(toBt(half));
}

} // namespace hh
