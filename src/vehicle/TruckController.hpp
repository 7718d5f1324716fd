#pragma once

#include "platform/audio/AudioSource.hpp"
#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/scene/SceneObject.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

namespace hh {

class TruckAudio;

/// Drivetrain and handling of the second kind of truck: drives one axle every physics
/// step, brakes on the space key, narrows its steering with speed, shifts gears only while
/// its front wheel touches the ground, and switches its headlight for night mode.
class TruckController : public Component {
public:
    static constexpr std::string_view kType = "TruckController";
    /// Miles per hour in one metre per second.
    static constexpr float kMphPerMetrePerSecond = 2.2369363f;
    /// Degrees of steer per second of physics step at full range.
    static constexpr float kSteerPerStepSecond = 43;

    bool canControl = false; ///< while false inputs freeze and the brakes hold
    /// Wheels 0 and 1 steer (wheel 0's contact gates the gears), 2 and 3 drive and brake.
    List<Ref<Wheel>> Wheel_Colliders{std::vector<Ref<Wheel>>(4)};
    Ref<Wheel> extra_Rear_Left_WC;  ///< only its model is aligned
    Ref<Wheel> extra_Rear_Right_WC; ///< only its model is aligned
    List<Ref<SceneObject>> Wheel_Transforms{std::vector<Ref<SceneObject>>(4)}; ///< models of 0..3
    Ref<SceneObject> extra_Rear_Left_T;
    Ref<SceneObject> extra_Rear_Right_T;
    float MaxSpeed = 140; ///< mph: throttle ignored at and above it; top of the highest gear
    std::int32_t numberOfGears = 20;         ///< gears 0..numberOfGears - 1
    float GearShiftDelay = 0.3f;             ///< seconds an up-shift takes
    std::int32_t currentGear = 0;            ///< changed only by the gear routine
    float Revs = 0;                          ///< normalised engine revs, 0..1
    List<Ref<Light>> backLights;             ///< tail/brake lights, dark at start
    Ref<SceneObject> frontLight;             ///< optional headlights, on in night mode
    Ref<Material> backLightMaterial;         ///< tail-light material, "_Intensity" 0 at start
    Ref<SceneObject> SteeringWheelTransform; ///< optional cab steering wheel
    float CurrentSpeed = 0;                  ///< mph, measured every frame
    Ref<AudioSource> reverseAlram;           ///< taken by the driving input
    float motorPower = 1000;                 ///< drive torque scale, newton-metres
    float brakePower = 400; ///< brake torque of the keyboard brake and of lost control
    float maxSteer = 25;    ///< steering range at rest
    float minSteer = 7;     ///< steering range at MaxSpeed
    Vector3 CentreOfMass;   ///< given to the body, its local coordinates
    Ref<ParticleEmitter> smoke;
    Ref<ParticleEmitter> roadParticle;
    float smokeSpeedLimit = 30; ///< mph: smoke may show below, road dust at and above
    List<float> gearRatio;      ///< torque factor per gear
    bool Reversng = false;      ///< not moving forwards (true at rest)
    bool isGrounded = false;    ///< wheel 0 touched the ground in the last physics step
    /// The on-screen brake pedal is held: it brakes as the space key does (a touch screen
    /// has no space key). Set by the driving input, not by the scene.
    bool brakeHeld = false;

    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;

    /// Takes new inputs while in control (at and above MaxSpeed the throttle is kept);
    /// without control the throttle drops to 0, the brake becomes brakePower and the
    /// steering stays.
    void Move(float steer, float throttle, float brake);
    /// The same from the keyboard axes and the space key (brake = brakePower while held).
    void InputKeyboard();
    /// The inputs as last stored (traces, tests).
    float steering() const { return steerInput; }
    float throttle() const { return motorInput; }
    float brake() const { return brakeInput; }

private:
    Routine GearChanging();
    void Engine();
    void WheelAlign();
    void Smoke();
    void CalculateGearFactor(float stepSeconds);
    void CalculateRevs(float stepSeconds);
    /// Where the speed sits on the gear scale, 0 at rest and 1 at MaxSpeed.
    float speedFraction() const;
    /// The gear count as a divisor, never below 1.
    float gearCount() const;

    float GearFactor = 0;
    Ref<RigidBody> rigid;
    Ref<TruckAudio> audioTruck;
    float steerInput = 0;
    float motorInput = 0;
    float brakeInput = 0;
    Vector3 velocity;
    Vector3 localVel;
    EmissionSwitch emSmoke;
    EmissionSwitch emRoad;
};

} // namespace hh
