#pragma once

#include "platform/core/Vector3.hpp"

namespace hh {

/// A rotation. Euler angles are degrees, applied about z, then x, then y.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }
    /// The rotation by `degrees` about `axis` (any length but zero).
    static Quaternion angleAxis(float degrees, Vector3 axis);
    /// The rotation that turns about z by `z`, then about x by `x`, then about y by `y` (degrees).
    static Quaternion euler(float x, float y, float z);
    static Quaternion euler(Vector3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    /// The rotation whose forward (+z) axis points along `forward`, up as near `up` as it can.
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());

    /// Euler angles in degrees, each in 0..360, in the z-x-y convention above.
    Vector3 eulerAngles() const;
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;

    /// Composition: (a * b) rotates by b first, then by a.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    /// Rotates a vector.
    Vector3 operator*(Vector3 v) const;
    constexpr bool operator==(const Quaternion&) const = default;
};

/// The angle in degrees between two rotations.
float angleBetween(Quaternion a, Quaternion b);

} // namespace hh
