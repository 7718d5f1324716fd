#pragma once

#include "platform/physics/Collider.hpp"

namespace hh {

/// A sphere collider.
class SphereCollider : public Collider {
public:
    static constexpr std::string_view kType = "SphereCollider";
    float radius = 0.5f; ///< metres, > 0, default 0.5 (scaled by the largest scale axis)

    void describeFields(Fields& f) override;
    Result<ColliderShape> shape(Vector3 scale) override;
};

} // namespace hh
