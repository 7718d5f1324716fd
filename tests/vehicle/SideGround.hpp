#pragma once

#include "platform/physics/bullet/GroundProbe.hpp"

#include <optional>

namespace hh::test {

/// Level ground as the wheels' probe reports it, with no collider behind it: at one height
/// left of x = 0 and another right of it, either side possibly without ground at all.
class SideGround : public GroundProbe {
public:
    std::optional<float> left, right; ///< ground heights, metres; none: no ground there

    bool cast(const btVector3& from, const btVector3& to, const btCollisionObject*,
              RayHit& hit) const override {
        const std::optional<float>& h = from.x() < 0 ? left : right;
        if (!h || from.y() < *h || to.y() > *h) return false;
        hit = {};
        hit.fraction = (from.y() - *h) / (from.y() - to.y());
        hit.point = from.lerp(to, hit.fraction);
        return true;
    }
};

} // namespace hh::test
