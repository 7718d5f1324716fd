#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// The on-screen steering wheel: a wheel angle in degrees, limited to a maximum either way.
class SteeringWheel : public Component {
public:
    static constexpr std::string_view kType = "SteeringWheel";

    float maximumSteeringAngle = 200; ///< degrees, the largest angle either way

    void describeFields(Fields& f) override;

    /// The steering the wheel gives: angle ÷ maximum, -1 (left) to +1 (right); 0 for a wheel
    /// whose maximum is 0, which cannot turn.
    float GetClampedValue() const;
    /// The wheel angle, degrees; positive is clockwise (right).
    float GetAngle() const { return wheelAngle; }
    /// Turns the wheel to `degrees`, kept within ±`maximumSteeringAngle`, as the pointer does.
    void setAngle(float degrees);

private:
    float wheelAngle = 0;
};

} // namespace hh
