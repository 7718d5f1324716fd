#include "platform/physics/SprungMass.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace hh {

namespace {

/// Solves a 3x3 system by Cramer's rule; false when it is singular.
bool solve3(std::array<std::array<double, 3>, 3> a, std::array<double, 3> b,
            std::array<double, 3>& x) {
    auto det = [](const std::array<std::array<double, 3>, 3>& m) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
               m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    double d = det(a);
    if (std::abs(d) < 1e-9) return false;
    for (int c = 0; c < 3; ++c) {
        auto m = a;
        for (int r = 0; r < 3; ++r)
            m[r][c] = b[r];
        x[c] = det(m) / d;
    }
    return true;
}

} // namespace

std::vector<float> computeSprungMasses(const std::vector<Vector3>& wheelPositions,
                                       Vector3 centreOfMass, float mass) {
    const std::size_t n = wheelPositions.size();
    std::vector<float> out(n, n ? mass / static_cast<float>(n) : 0.0f);
    if (n < 3) return out;
    // Least deviation from an even split subject to: sum m = M, sum m x = M cx, sum m z = M cz.
    // With Lagrange multipliers: m_i = M/n + l0 + l1 x_i + l2 z_i, where (l0, l1, l2) solves a
    // 3x3 system built from the wheel positions.
    double even = mass / static_cast<double>(n);
    std::array<std::array<double, 3>, 3> a{};
    std::array<double, 3> b{};
    double sx = 0, sz = 0;
    for (auto& p : wheelPositions) {
        double row[3] = {1.0, p.x, p.z};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                a[r][c] += row[r] * row[c];
        sx += p.x;
        sz += p.z;
    }
    b[0] = 0;
    b[1] = mass * centreOfMass.x - even * sx;
    b[2] = mass * centreOfMass.z - even * sz;
    std::array<double, 3> l{};
    if (!solve3(a, b, l)) {
        // Wheels in a line: balance along the line only.
        bool alongX = std::abs(a[1][1] - sx * sx / n) > std::abs(a[2][2] - sz * sz / n);
        int k = alongX ? 1 : 2;
        std::array<std::array<double, 3>, 3> a2{
            {{a[0][0], a[0][k], 0}, {a[k][0], a[k][k], 0}, {0, 0, 1}}};
        std::array<double, 3> b2{0, b[k], 0};
        std::array<double, 3> l2{};
        if (!solve3(a2, b2, l2)) return out;
        l = {l2[0], alongX ? l2[1] : 0.0, alongX ? 0.0 : l2[1]};
    }
    for (std::size_t i = 0; i < n; ++i) {
        double m = even + l[0] + l[1] * wheelPositions[i].x + l[2] * wheelPositions[i].z;
        out[i] = static_cast<float>(std::max(m, 0.0));
    }
    return out;
}

} // namespace hh
