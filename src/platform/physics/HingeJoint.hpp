#pragma once

#include "platform/physics/Joint.hpp"

namespace hh {

/// A hinge: the bodies turn about `axis` through `anchor`, optionally within limits.
class HingeJoint : public Joint {
public:
    static constexpr std::string_view kType = "HingeJoint";
    bool useLimits = false; ///< whether the angle is limited, default false
    float minAngle = -45;   ///< degrees, -180..0, default -45
    float maxAngle = 45;    ///< degrees, 0..180, default 45

    void describeFields(Fields& f) override;
    Kind kind() const override { return Kind::Hinge; }
};

} // namespace hh
