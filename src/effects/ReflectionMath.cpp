/*
 * Builds the matrices and the camera-space plane of a planar reflection from its arguments alone;
 * `obliqueProjection` takes its plane in the form that `cameraSpacePlane` returns.
 */
#include "effects/ReflectionMath.hpp"

#include <cmath>
#include <optional>

namespace hh {

namespace {

float sgn(float x) {
    return x > 0 ? 1.0f : (x < 0 ? -1.0f : 0.0f);
}

std::array<float, 4> times(const Matrix4& m, const std::array<float, 4>& v) {
    std::array<float, 4> r{};
    for (int row = 0; row < 4; ++row)
        r[static_cast<std::size_t>(row)] =
            m.at(row, 0) * v[0] + m.at(row, 1) * v[1] + m.at(row, 2) * v[2] + m.at(row, 3) * v[3];
    return r;
}

} // namespace

// Each point moves back by twice its signed distance from the plane: for y = 2, stored as (0, 1,
// 0, -2), a point at y = 5 goes to y = -1.
Matrix4 reflectionMatrix(const Plane& p) {
    const float a = p[0], b = p[1], c = p[2], d = p[3];
    Matrix4 m;
    const float rows[4][4] = {{1 - 2 * a * a, -2 * a * b, -2 * a * c, -2 * a * d},
                              {-2 * a * b, 1 - 2 * b * b, -2 * b * c, -2 * b * d},
                              {-2 * a * c, -2 * b * c, 1 - 2 * c * c, -2 * c * d},
                              {0, 0, 0, 1}};
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col)
            m.at(r, col) = rows[r][col];
    return m;
}

Plane cameraSpacePlane(const Matrix4& view, Vector3 point, Vector3 normal, float offset,
                       float side) {
    const Vector3 q = point + normal * offset;
    const Vector3 cq = view.transformPoint(q);
    Vector3 cn = view.transformDirection(normal);
    const float length = cn.length();
    cn = length > 0.00001f ? cn / length : Vector3{};
    cn *= side;
    return {cn.x, cn.y, cn.z, -dot(cq, cn)};
}

Matrix4 obliqueProjection(const Matrix4& projection, const Plane& c) {
    std::optional<Matrix4> inverse = projection.inverse();
    if (!inverse) return projection;
    const std::array<float, 4> q = times(*inverse, {sgn(c[0]), sgn(c[1]), 1, 1});
    const float cq = c[0] * q[0] + c[1] * q[1] + c[2] * q[2] + c[3] * q[3];
    // A normal that `cameraSpacePlane` reduced to zero gives a zero plane and ends here, before
    // the division by `cq`.
    if (cq == 0) return projection;
    Matrix4 out = projection;
    // Row 2 becomes 2c / cq minus row 3: on the clip plane the depth is -w, the near limit, and at
    // the corner `q` it is 2 - 1 = 1, the far limit.
    for (int col = 0; col < 4; ++col)
        out.at(2, col) = c[static_cast<std::size_t>(col)] * (2 / cq) - projection.at(3, col);
    return out;
}

} // namespace hh
