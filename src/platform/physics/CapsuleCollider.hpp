#pragma once

#include "platform/physics/Collider.hpp"

namespace hh {

/// A capsule collider: a cylinder with half spheres on its ends.
class CapsuleCollider : public Collider {
public:
    static constexpr std::string_view kType = "CapsuleCollider";
    enum class Direction { X, Y, Z };
    float radius = 0.5f;                ///< metres, > 0, default 0.5
    float height = 2;                   ///< end to end including the caps, metres, default 2
    Direction direction = Direction::Y; ///< local axis of the capsule, default Y

    void describeFields(Fields& f) override;
    Result<ColliderShape> shape(Vector3 scale) override;
};

} // namespace hh
