#include "platform/render/frontend/Frustum.hpp"

namespace hh {

Frustum Frustum::fromMatrix(const Matrix4& m) {
    // Each plane is the last row plus or minus one of the others (clip -w <= x, y, z <= w).
    auto row = [&](int r) {
        return std::array<float, 4>{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)};
    };
    auto w = row(3);
    Frustum f;
    std::size_t i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        auto a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            float d = w[3] + sign * a[3];
            float len = n.length();
            if (len > 0) {
                n = n / len;
                d /= len;
            }
            f.planes_[i++] = {n, d};
        }
    }
    return f;
}

bool Frustum::intersectsSphere(Vector3 center, float radius) const {
    for (const Plane& p : planes_)
        if (dot(p.normal, center) + p.offset < -radius) return false;
    return true;
}

} // namespace hh
