#pragma once

#include "platform/core/Matrix4.hpp"
#include "platform/core/Vector3.hpp"

#include <array>

namespace hh {

/// The six planes of a camera's view volume, for culling bounds against it.
class Frustum {
public:
    /// The planes of `viewProjection` (projection * view; clip depth -1..1).
    static Frustum fromMatrix(const Matrix4& viewProjection);

    /// Whether a sphere lies at least partly inside the volume.
    bool intersectsSphere(Vector3 center, float radius) const;

private:
    struct Plane {
        Vector3 normal; ///< points into the volume, unit length
        float offset = 0;
    };
    std::array<Plane, 6> planes_{};
};

} // namespace hh
