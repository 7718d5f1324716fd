#pragma once

#include "platform/core/List.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vector3.hpp"
#include "platform/physics/RigidBody.hpp"
#include "platform/physics/Wheel.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/ParticleEmitter.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Routine.hpp"
#include "platform/scene/SceneObject.hpp"

#include <string_view>

namespace hh {

class VehicleAudio2017;

/// Drivetrain and handling of a level-play truck: throttle, steering and hand brake in,
/// wheel torques, steer angles, gears, revs, lights and effects out.
///
/// Wheels 0 and 1 steer, 2 to 5 drive, 2 and 3 also take the hand brake. Speeds are miles
/// per hour, angles degrees, torques newton-metres.
class VehicleController2017 : public Component {
public:
    static constexpr std::string_view kType = "VehicleController2017";
    static constexpr float kMetresPerSecondToMph = 2.2369363f;

    // Fields in their documented order (the private ones are the controller's own state).
    bool canControl = false;                 ///< while false the drive step only updates Revs
    List<Ref<Wheel>> Wheel_Colliders;        ///< at least six, see above
    List<Ref<SceneObject>> Wheel_Transforms; ///< visible wheel models, same order
    Ref<SceneObject> steeringWheel;          ///< the cab's steering wheel, optional

private:
    float currentSpeed = 0; ///< mph, measured at the end of every frame

public:
    float enginePower = 1400; ///< torque scale of the drive
    float brakePower = 1400;  ///< torque scale of the brakes
    List<float> gearsPower;   ///< torque factor per gear
    float maxSteer = 43;      ///< full-lock steer angle of wheels 0 and 1, degrees
    float maxSpeed = 74;      ///< mph at and above which the body's drag is raised

private:
    float throttleInput = 0; ///< −1 full reverse/brake, +1 full throttle
    float steerInput = 0;    ///< −1 full left, +1 full right
    bool handBrake = false;
    Vector3 velocity; ///< the body's world velocity, m/s
    Vector3 localVel; ///< the same in the truck's own axes

public:
    bool reversing = false; ///< moving backwards (local z velocity below 0)

private:
    Ref<RigidBody> rigid;

public:
    int numberOfGears = 10; ///< gears 0 .. numberOfGears − 1

private:
    int currentGear = 0;
    float GearFactor = 0; ///< smoothed place of the speed within the gear's range, 0..1

public:
    float Revs = 0;              ///< normalised engine revs, 0..1
    float GearShiftDelay = 0.3f; ///< seconds an up-shift takes

private:
    Ref<VehicleAudio2017> audioTruck;

public:
    List<Ref<Light>> brakeLights;
    List<Ref<Light>> reverseLights;
    Ref<SceneObject> com; ///< its local position becomes the body's centre of mass
    Ref<ParticleEmitter> smoke;
    Ref<ParticleEmitter> roadParticle;
    float smokeSpeedLimit = 30; ///< mph: smoke may show below, road dust at and above
    float nextGearSpeed = 300;  ///< mph at the top of the highest gear

private:
    EmissionSwitch emSmoke;
    EmissionSwitch emRoad;

public:
    void describeFields(Fields& f) override;
    void onStart() override;
    void onFrame() override;

    /// Stores the inputs for the next drive step.
    void Move(float motor, float steer, bool hand);
    /// The drive step: revs, drag, torques, steering, brakes and lights.
    void VehicleEngine();

    /// What the last Move passed (traces, tests).
    float throttle() const { return throttleInput; }
    float steering() const { return steerInput; }
    bool handBrakeOn() const { return handBrake; }
    /// Running state (traces, tests).
    float speed() const { return currentSpeed; }
    int gear() const { return currentGear; }
    float gearFactor() const { return GearFactor; }

private:
    /// 1 − (1 − x)²: rises fast, then flattens towards 1.
    static float CurveFactor(float factor);
    /// (1 − value) × from + value × to, value not clamped.
    static float ULerp(float from, float to, float value);
    void LightIntensity(int type, float value);
    Routine GearChanging();
    void CalculateGearFactor();
    void CalculateRevs();
    void BackingUpSound();
    void Smoke();
    /// Sets the engine source's volume during a shift.
    void engineVolume(float volume);
    /// Cuts the drive and holds the truck the moment control is taken away.
    void holdOnLostControl();

    bool hadControl_ = true; ///< canControl as the last drive step saw it
};

} // namespace hh
