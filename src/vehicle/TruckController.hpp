#pragma once

#include "platform/audio/AudioSource.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"

#include <string_view>

namespace hh {

/// Drivetrain and handling of the second kind of truck: drives one axle every physics
/// step, brakes on the space key, narrows its steering with speed.
class TruckController : public Component {
public:
    static constexpr std::string_view kType = "TruckController";

    bool canControl = false;
    float Revs = 0;
    List<Ref<Light>> backLights;
    Ref<Material> backLightMaterial;
    float CurrentSpeed = 0;
    Ref<AudioSource> reverseAlram;
    float brakePower = 400;

    void describeFields(Fields& f) override;

    void Move(float steer, float throttle, float brake);
    void InputKeyboard();
    /// The inputs as last stored (traces, tests).
    float steering() const { return steerInput; }
    float throttle() const { return motorInput; }
    float brake() const { return brakeInput; }

private:
    float steerInput = 0;
    float motorInput = 0;
    float brakeInput = 0;
};

} // namespace hh
