#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Tunes every wheel of a vehicle from two numbers: each frame it sets the springs for a
/// natural frequency and the dampers for a damping ratio of the mass each wheel carries,
/// places the tyre forces near the height of the centre of mass and, optionally, sizes the
/// suspension travel so that the target position is where the wheel rests. On the
/// vehicle's root object, beside its body.
class EasySuspension : public Component {
public:
    static constexpr std::string_view kType = "EasySuspension";

    float naturalFrequency = 10;       ///< of each wheel's spring, ≥ 0
    float dampingRatio = 0.8f;         ///< of each wheel's damper, ≥ 0
    float forceShift = 0.03f;          ///< metres subtracted from the force application point
    bool setSuspensionDistance = true; ///< whether the suspension travel is derived as well

    void describeFields(Fields& f) override;
    void onFrame() override;
};

} // namespace hh
