#pragma once

#include "platform/core/Quaternion.hpp"
#include "platform/core/Vector3.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace hh::gl {

/// A 4x4 matrix in OpenGL's column-major order, for the renderer's own transforms.
struct Matrix4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float s = 0;
                for (int k = 0; k < 4; ++k)
                    s += a.at(i, k) * b.at(k, j);
                r.at(i, j) = s;
            }
        return r;
    }
};

/// Object to world: scale, then rotate, then move.
inline Matrix4 modelMatrix(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4 r;
    const Vector3 axes[3] = {rotation * Vector3::right() * scale.x,
                             rotation * Vector3::up() * scale.y,
                             rotation * Vector3::forward() * scale.z};
    for (int c = 0; c < 3; ++c) {
        r.at(0, c) = axes[c].x;
        r.at(1, c) = axes[c].y;
        r.at(2, c) = axes[c].z;
    }
    r.at(0, 3) = position.x;
    r.at(1, 3) = position.y;
    r.at(2, 3) = position.z;
    return r;
}

/// World to eye space of a camera at `position` turned by `rotation`. The world has +z
/// forward; eye space looks down -z as OpenGL's projection expects, so z flips (which turns
/// the winding of every triangle around: front faces are clockwise on screen).
inline Matrix4 viewMatrix(Vector3 position, Quaternion rotation) {
    const Vector3 rows[3] = {rotation * Vector3::right(), rotation * Vector3::up(),
                             -(rotation * Vector3::forward())};
    Matrix4 r;
    for (int i = 0; i < 3; ++i) {
        r.at(i, 0) = rows[i].x;
        r.at(i, 1) = rows[i].y;
        r.at(i, 2) = rows[i].z;
        r.at(i, 3) = -dot(rows[i], position);
    }
    return r;
}

/// A perspective projection: vertical field of view in degrees, width / height, clip planes.
inline Matrix4 perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
    float f = 1.0f / std::tan(fovDegrees * std::numbers::pi_v<float> / 360.0f);
    Matrix4 r;
    r.m = {};
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (farClip + nearClip) / (nearClip - farClip);
    r.at(2, 3) = 2 * farClip * nearClip / (nearClip - farClip);
    r.at(3, 2) = -1;
    return r;
}

} // namespace hh::gl
