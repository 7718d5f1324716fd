/*
 * Supplies the vector arithmetic that the rotation code builds on, with y as up and z as forward.
 * Everything works on values and returns new ones, except the compound assignments, which write
 * back the result of the matching plain operator.
 */
#pragma once

#include <cmath>

namespace hh {

/// A point or direction in 3D space, in metres where it is a position.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Divides without testing s; normalized() checks the length before it comes here.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    // Compares exactly, component by component, with no tolerance for rounding.
    constexpr bool operator==(const Vector3&) const = default;

    /// Component-wise product (used for scales).
    constexpr Vector3 scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // Needs no square root, so it stays constexpr and suits comparisons and tests for zero.
    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    /// This vector scaled to length 1, or zero when it is (nearly) zero.
    Vector3 normalized() const {
        float l = length();
        // A length of 0.000001 or less gives exactly zero, so callers such as
        // Quaternion::lookRotation can detect a missing direction by testing for zero.
        return l > 1e-6f ? *this / l : Vector3{};
    }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
constexpr float dot(Vector3 a, Vector3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// The order of the operands sets the sign: cross(right, up) is forward, while cross(up, right) is
// -forward. Parallel vectors give zero.
constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float distance(Vector3 a, Vector3 b) {
    return (a - b).length();
}

} // namespace hh
