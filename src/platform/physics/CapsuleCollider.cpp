#include "platform/physics/CapsuleCollider.hpp"

#include "platform/scene/Fields.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace hh {

void CapsuleCollider::describeFields(Fields& f) {
    Collider::describeFields(f);
    f.field<&CapsuleCollider::radius>(*this)
        .field<&CapsuleCollider::height>(*this)
        .enumeration<&CapsuleCollider::direction>(
            *this, {{"X", Direction::X}, {"Y", Direction::Y}, {"Z", Direction::Z}});
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vector3 scale) {
    Vector3 s{std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
    float along = direction == Direction::X ? s.x : direction == Direction::Y ? s.y : s.z;
    float across = direction == Direction::X   ? std::max(s.y, s.z)
                   : direction == Direction::Y ? std::max(s.x, s.z)
                                               : std::max(s.x, s.y);
    float r = std::max(radius * across, 1e-3f);
    // Bullet's height is that of the cylinder between the caps.
    float cylinder = std::max(height * along - 2 * r, 0.0f);
    switch (direction) {
    case Direction::X:
        return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case Direction::Y:
        return std::make_unique<btCapsuleShape>(r, cylinder);
    case Direction::Z:
        return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    }
    return nullptr;
}

} // namespace hh
