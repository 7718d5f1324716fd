#pragma once

#include "camera/CameraSwitch.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Ref.hpp"
#include "platform/scene/Component.hpp"
#include "vehicle/TruckController.hpp"

#include <string_view>

namespace hh {

class InputSystem;

/// Drives the second kind of truck: the steering axis and its own throttle and brake every
/// frame, the space bar as the brake with the tail lights, and the camera, horn and pause
/// keys. The controller reads the rest of the keyboard itself. While the level's on-screen
/// controls are in use (the `InputSystem` beside it in its `Mobile` mode) the truck takes
/// their throttle, steering and brake pedal instead, and the keyboard does not drive it.
class TruckInput : public Component {
public:
    static constexpr std::string_view kType = "TruckInput";
    static constexpr float kBrakeGlow = 0.1f; ///< the tail-light material's "_Intensity" braking

    float SteerInput = 0;          ///< -1..1, from the axis "Horizontal" every frame
    float ThrottleInput = 0;       ///< -1 while braking, 0 after release
    float BrakeInput = 0;          ///< passed to the controller as it is
    Ref<AudioSource> reverseAlarm; ///< the truck's reversing alarm, taken at the start

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// Braking: full reverse throttle, tail lights on and glowing.
    void Brake();
    /// Throttle and brake let go: throttle 0, tail lights off.
    void Throttle_Brake_Ralease();
    /// The next camera view.
    void ChangeCamera();

private:
    Routine startUp();
    /// One frame's drive from the on-screen controls.
    void driveFrom(const InputSystem& panel);
    void setTailLights(float intensity, float glow);

    Ref<TruckController> truckController;
    Ref<CameraSwitch> camSwitch;
    bool started = false;
};

} // namespace hh
