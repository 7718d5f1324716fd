#pragma once

#include "driving/InputType.hpp"
#include "driving/SteeringWheel.hpp"
#include "driving/TiltSteering.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/scene/AssetPath.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"
#include "vehicle/VehicleController2017.hpp"
#include "vehicle/VehicleHorn.hpp"

#include <string_view>

namespace hh {

/// The level's driving input: turns the on-screen pedals and buttons, the steering wheel,
/// the device's tilt or the keyboard into throttle, steering and hand brake for the truck's
/// controller every frame, and carries reverse, horn, pause and camera switching.
class InputSystem : public Component {
public:
    static constexpr std::string_view kType = "InputSystem";
    /// Per second; at 60 frames a second one `Steer` covers about 57 % of the way.
    static constexpr float kSteerRate = 34;

    InputType controllType = InputType::Keyboard; ///< forced to Mobile at the start by autoSwitch
    bool autoSwitch = false;                      ///< switch to the on-screen controls at the start
    Ref<Image> reverseImage;                      ///< the reverse button's image, optional
    AssetPath reverseOffSprite;                   ///< its picture while reverse is off
    AssetPath reverseOnSprite;                    ///< its picture while reverse is on
    Ref<SteeringWheel> steeringWheel;             ///< the on-screen wheel, read in the wheel scheme
    Ref<SceneObject> sWheel;                      ///< the wheel's object, shown in the wheel scheme
    Ref<SceneObject> arrowKeys;       ///< the left/right buttons, shown in the arrow scheme
    Ref<SceneObject> mobileControlls; ///< every on-screen control; hidden in keyboard mode
    float accelSmooth = 0.5f;         ///< seconds, the tilt reading's smoothing time
    /// Degrees of sideways tilt that steer nothing, for a phone never held quite level.
    float tiltDeadZone = TiltSteering::kDefaultDeadZone;

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// The throttle pedal pressed: full forward, or full reverse while reversing.
    void Throttle();
    /// The throttle pedal released (on-screen mode only).
    void ThrottleRelease();
    /// One step of the steering toward full right (true) or full left (false).
    void Steer(bool state);
    /// The steering buttons released (on-screen mode only).
    void SteerRelease();
    /// The hand brake on or off.
    void Brake(bool state);
    /// Reverse on or off; a held throttle keeps its sign until the next `Throttle`.
    void ToggleReversing();
    /// The next camera view, when the scene has a camera switch.
    void NextCamera();
    /// The tilt sensitivity: degrees of sideways tilt for full lock, kept within
    /// TiltSteering's limits, saved for later levels and used from the next frame on.
    void SetTiltFullLock(float degrees);

    /// What goes to the controller (traces, tests).
    float motor() const { return motorInput; }
    float steer() const { return steerInput; }
    bool handBrakeOn() const { return handBrake; }
    bool isReversing() const { return reversing; }
    /// Degrees of tilt for full lock in use (the saved sensitivity from the start on).
    float tiltFullLock() const { return tilt_.fullLock; }

private:
    Routine startUp();
    void setUpScheme(int scheme);
    void readTilt(float dt);
    void readKeyboard();
    void showReverse();

    Ref<VehicleController2017> controller;
    float motorInput = 0;
    float steerInput = 0;
    bool handBrake = false;
    bool reversing = false;
    bool sWheelControl = false;
    Vector3 curAc;
    bool accelInput = false;
    TiltSteering tilt_;
    Ref<VehicleHorn> hornComponent;
};

} // namespace hh
