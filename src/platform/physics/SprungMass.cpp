#include "platform/physics/SprungMass.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace hh {

namespace {

/// A point of the ground plane (the body's x and z).
struct Flat {
    double x = 0, z = 0;
};

Flat operator-(Flat a, Flat b) {
    return {a.x - b.x, a.z - b.z};
}
double dot(Flat a, Flat b) {
    return a.x * b.x + a.z * b.z;
}
double cross(Flat a, Flat b) {
    return a.x * b.z - a.z * b.x;
}

Flat closestOnSegment(Flat c, Flat a, Flat b) {
    Flat ab = b - a;
    double len2 = dot(ab, ab);
    double t = len2 > 0 ? std::clamp(dot(c - a, ab) / len2, 0.0, 1.0) : 0.0;
    return {a.x + ab.x * t, a.z + ab.z * t};
}

/// The point of the wheels' convex hull closest to `c` (c itself when inside). Every pair of
/// wheels whose line has all wheels on one side is a hull edge; outside the hull the closest
/// point lies on one of them. Wheels are few, so the cubic search costs little.
Flat clampToHull(std::span<const Flat> p, Flat c, double eps) {
    bool outside = false;
    double best = std::numeric_limits<double>::max();
    Flat closest = c;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            Flat edge = p[j] - p[i];
            double length = std::sqrt(dot(edge, edge));
            if (length <= eps) continue;
            double lo = 0, hi = 0;
            for (const Flat& q : p) {
                double s = cross(edge, q - p[i]);
                lo = std::min(lo, s);
                hi = std::max(hi, s);
            }
            double tol = eps * length;
            if (lo < -tol && hi > tol) continue; // wheels on both sides: not a hull edge
            double side = cross(edge, c - p[i]);
            if ((lo >= -tol && side < -tol) || (hi <= tol && side > tol)) outside = true;
            Flat q = closestOnSegment(c, p[i], p[j]);
            double d = dot(c - q, c - q);
            if (d < best) {
                best = d;
                closest = q;
            }
        }
    return outside ? closest : c;
}

/// Solves a k x k system (k <= 3) in place by Gaussian elimination with pivoting; false when
/// it is singular.
template <std::size_t K>
bool solveLinear(std::array<std::array<double, K>, K> a, std::array<double, K> b,
                 std::array<double, K>& x) {
    for (std::size_t c = 0; c < K; ++c) {
        std::size_t pivot = c;
        for (std::size_t r = c + 1; r < K; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
        if (std::abs(a[pivot][c]) < 1e-14) return false;
        std::swap(a[c], a[pivot]);
        std::swap(b[c], b[pivot]);
        for (std::size_t r = c + 1; r < K; ++r) {
            double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < K; ++k)
                a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    for (std::size_t c = K; c-- > 0;) {
        double s = b[c];
        for (std::size_t k = c + 1; k < K; ++k)
            s -= a[c][k] * x[k];
        x[c] = s / a[c][c];
    }
    return true;
}

/// The shares w (w >= 0, sum w = 1, sum w q = target) closest to an even split. They have the
/// form w_i = max(0, 1/n + l . (1, q_i)); the multipliers l minimise a smooth convex function
/// whose gradient is the constraints' error, found by Newton steps with a backtracking line
/// search. `q` holds K-1 coordinates per wheel (K = 2 along a line, 3 in the plane).
template <std::size_t K>
void balancedShares(std::span<const std::array<double, K - 1>> q,
                    const std::array<double, K - 1>& target, std::span<float> out) {
    const std::size_t n = q.size();
    const double even = 1.0 / static_cast<double>(n);
    auto row = [&](std::size_t i) {
        std::array<double, K> r{1.0};
        for (std::size_t k = 1; k < K; ++k)
            r[k] = q[i][k - 1];
        return r;
    };
    std::array<double, K> b{1.0};
    for (std::size_t k = 1; k < K; ++k)
        b[k] = target[k - 1];
    auto share = [&](const std::array<double, K>& l, std::size_t i) {
        std::array<double, K> r = row(i);
        double s = even;
        for (std::size_t k = 0; k < K; ++k)
            s += l[k] * r[k];
        return std::max(s, 0.0);
    };
    auto objective = [&](const std::array<double, K>& l) {
        double f = 0;
        for (std::size_t i = 0; i < n; ++i)
            f += 0.5 * share(l, i) * share(l, i);
        for (std::size_t k = 0; k < K; ++k)
            f -= l[k] * b[k];
        return f;
    };
    std::array<double, K> l{};
    for (int iteration = 0; iteration < 60; ++iteration) {
        std::array<double, K> g{};
        std::array<std::array<double, K>, K> h{};
        for (std::size_t i = 0; i < n; ++i) {
            double w = share(l, i);
            std::array<double, K> r = row(i);
            for (std::size_t a = 0; a < K; ++a) {
                g[a] += w * r[a];
                if (w > 0)
                    for (std::size_t c = 0; c < K; ++c)
                        h[a][c] += r[a] * r[c];
            }
        }
        double error = 0;
        for (std::size_t k = 0; k < K; ++k) {
            g[k] -= b[k];
            error = std::max(error, std::abs(g[k]));
            h[k][k] += 1e-9; // keeps the step defined while few wheels carry weight
        }
        if (error < 1e-12) break;
        std::array<double, K> step{};
        std::array<double, K> minusG{};
        for (std::size_t k = 0; k < K; ++k)
            minusG[k] = -g[k];
        if (!solveLinear<K>(h, minusG, step)) break;
        double slope = 0;
        for (std::size_t k = 0; k < K; ++k)
            slope += g[k] * step[k];
        double f0 = objective(l);
        double t = 1;
        std::array<double, K> next{};
        for (int halving = 0; halving < 40; ++halving, t *= 0.5) {
            for (std::size_t k = 0; k < K; ++k)
                next[k] = l[k] + t * step[k];
            if (objective(next) <= f0 + 1e-4 * t * slope) break;
        }
        l = next;
    }
    double total = 0;
    for (std::size_t i = 0; i < n; ++i)
        total += share(l, i);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<float>(total > 0 ? share(l, i) / total : even);
}

constexpr std::size_t kMaxWheels = 64; ///< more wheels on one body share the mass evenly

} // namespace

void computeSprungMasses(std::span<const Vector3> wheelPositions, Vector3 centreOfMass, float mass,
                         std::span<float> out) {
    const std::size_t n = std::min(wheelPositions.size(), out.size());
    if (n == 0) return;
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(n),
              mass / static_cast<float>(n));
    if (n == 1 || n > kMaxWheels) return;

    // Work about the wheels' mean, in units of their spread, so that the numbers stay tame.
    std::array<Flat, kMaxWheels> p{};
    Flat mean;
    for (std::size_t i = 0; i < n; ++i) {
        p[i] = {wheelPositions[i].x, wheelPositions[i].z};
        mean.x += p[i].x / static_cast<double>(n);
        mean.z += p[i].z / static_cast<double>(n);
    }
    double sxx = 0, sxz = 0, szz = 0;
    for (std::size_t i = 0; i < n; ++i) {
        p[i] = p[i] - mean;
        sxx += p[i].x * p[i].x;
        sxz += p[i].x * p[i].z;
        szz += p[i].z * p[i].z;
    }
    double spread = std::sqrt((sxx + szz) / static_cast<double>(n));
    if (spread < 1e-6) return; // all wheels in one spot: nothing to balance with
    Flat c = Flat{centreOfMass.x, centreOfMass.z} - mean;
    for (std::size_t i = 0; i < n; ++i)
        p[i] = {p[i].x / spread, p[i].z / spread};
    c = {c.x / spread, c.z / spread};
    sxx /= spread * spread;
    sxz /= spread * spread;
    szz /= spread * spread;

    // The smaller principal spread tells a line of wheels from a footprint.
    double half = 0.5 * (sxx + szz);
    double radius = std::sqrt(0.25 * (sxx - szz) * (sxx - szz) + sxz * sxz);
    double small = half - radius;
    std::span<float> shares = out.first(n);
    if (small < 1e-6 * static_cast<double>(n)) {
        // Wheels in a line: balance along it, the centre clamped between the end wheels.
        Flat axis = std::abs(sxz) > 1e-12 ? Flat{half + radius - szz, sxz}
                    : sxx >= szz          ? Flat{1, 0}
                                          : Flat{0, 1};
        double len = std::sqrt(dot(axis, axis));
        axis = {axis.x / len, axis.z / len};
        std::array<std::array<double, 1>, kMaxWheels> q{};
        double lo = 0, hi = 0;
        for (std::size_t i = 0; i < n; ++i) {
            q[i][0] = dot(p[i], axis);
            lo = std::min(lo, q[i][0]);
            hi = std::max(hi, q[i][0]);
        }
        std::array<double, 1> target{std::clamp(dot(c, axis), lo, hi)};
        balancedShares<2>(std::span<const std::array<double, 1>>(q.data(), n), target, shares);
    } else {
        c = clampToHull(std::span<const Flat>(p.data(), n), c, 1e-9);
        std::array<std::array<double, 2>, kMaxWheels> q{};
        for (std::size_t i = 0; i < n; ++i)
            q[i] = {p[i].x, p[i].z};
        balancedShares<3>(std::span<const std::array<double, 2>>(q.data(), n), {c.x, c.z}, shares);
    }
    for (float& m : shares)
        m *= mass;
}

std::vector<float> computeSprungMasses(const std::vector<Vector3>& wheelPositions,
                                       Vector3 centreOfMass, float mass) {
    std::vector<float> out(wheelPositions.size());
    computeSprungMasses(wheelPositions, centreOfMass, mass, out);
    return out;
}

} // namespace hh
