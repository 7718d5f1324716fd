#pragma once

#include "platform/core/Matrix4.hpp"
#include "platform/core/Vector3.hpp"

#include <array>

namespace hh {

/// A plane (a, b, c, d): the points p with a·px + b·py + c·pz + d = 0, (a, b, c) of length 1.
using Plane = std::array<float, 4>;

/// The mirror about `plane`: points on the plane stay, others cross it to the same distance.
Matrix4 reflectionMatrix(const Plane& plane);

/// The plane through `point + normal × offset` with `normal` (times `side`), in the camera
/// space of `view`. A normal that turns out no longer than 0.00001 becomes zero.
Plane cameraSpacePlane(const Matrix4& view, Vector3 point, Vector3 normal, float offset,
                       float side);

/// `projection` with its near plane replaced by `clip` (camera space, the kept side
/// positive), the far plane tilted to keep the view volume finite: nothing on the other side
/// of the clip plane is drawn. A projection that cannot be inverted is given back as it is.
Matrix4 obliqueProjection(const Matrix4& projection, const Plane& clip);

} // namespace hh
