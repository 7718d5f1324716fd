#pragma once

#include "platform/physics/Joint.hpp"

namespace hh {

/// A trailer hitch: the anchor point is locked, the angles between the bodies are limited
/// about the object's own axes (pitch about x, yaw about y, roll about z).
class HitchJoint : public Joint {
public:
    static constexpr std::string_view kType = "HitchJoint";
    float pitchLimit = 30; ///< degrees either way about x, 0..180, default 30
    float yawLimit = 80;   ///< degrees either way about y, 0..89, default 80
    float rollLimit = 20;  ///< degrees either way about z, 0..180, default 20

    void describeFields(Fields& f) override;
    Kind kind() const override { return Kind::Hitch; }
};

} // namespace hh
