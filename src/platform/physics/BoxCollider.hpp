#pragma once

#include "platform/physics/Collider.hpp"

namespace hh {

/// A box collider.
class BoxCollider : public Collider {
public:
    static constexpr std::string_view kType = "BoxCollider";
    Vector3 size =
        Vector3::one(); ///< edge lengths in the object's local space, metres, default 1 1 1

    void describeFields(Fields& f) override;
    Result<ColliderShape> shape(Vector3 scale) override;
};

} // namespace hh
