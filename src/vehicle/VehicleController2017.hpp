#pragma once

#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Drivetrain and handling of a level-play truck: throttle, steering and hand brake in,
/// wheel torques, steer angles, gears, revs, lights and effects out.
class VehicleController2017 : public Component {
public:
    static constexpr std::string_view kType = "VehicleController2017";

    bool canControl = false;
    float enginePower = 1400;
    float brakePower = 1400;
    float maxSpeed = 74;
    bool reversing = false;
    float Revs = 0;

    void describeFields(Fields& f) override;

    /// Stores the inputs for the next drive step.
    void Move(float motor, float steer, bool hand);
    /// What the last Move passed (traces, tests).
    float throttle() const { return throttleInput; }
    float steering() const { return steerInput; }
    bool handBrakeOn() const { return handBrake; }

private:
    float throttleInput = 0;
    float steerInput = 0;
    bool handBrake = false;
};

} // namespace hh
