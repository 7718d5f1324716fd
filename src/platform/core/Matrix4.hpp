#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <array>
#include <optional>

namespace hh {

/// A 4x4 transform in column-major order (element (row r, column c) at `m[c * 4 + r]`):
/// object-to-world matrices, camera views and projections.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Matrix4 identity() { return {}; }
    /// Translation, then rotation, then scale applied to a point: `T * R * S`.
    static Matrix4 trs(Vector3 position, Quaternion rotation, Vector3 scale);
    /// A perspective projection looking down +z: vertical field of view in degrees, clip
    /// depth -1 at `near` and +1 at `far`, w = view depth.
    static Matrix4 perspective(float fovDegrees, float aspect, float near, float far);

    constexpr float at(int row, int col) const {
        return m[static_cast<std::size_t>(col * 4 + row)];
    }
    constexpr float& at(int row, int col) { return m[static_cast<std::size_t>(col * 4 + row)]; }

    Matrix4 operator*(const Matrix4& o) const;
    /// The point (w = 1) transformed, divided by the resulting w.
    Vector3 transformPoint(Vector3 p) const;
    /// The direction (w = 0) transformed.
    Vector3 transformDirection(Vector3 d) const;
    /// The inverse, or nothing when the matrix is singular.
    std::optional<Matrix4> inverse() const;

    bool operator==(const Matrix4&) const = default;
};

} // namespace hh
