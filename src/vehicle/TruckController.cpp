/*
 * Drives a truck with four main wheels and an extra rear pair. Move, which InputKeyboard calls
 * with the player's input, stores steering, throttle and brake; each physics step Engine turns
 * them into torques, brakes and steering angles, then WheelAlign poses the models and Smoke picks
 * the particle effect. onFrame measures the speed and direction that gearing, revs and smoke read.
 * GearChanging, a routine begun in onStart, moves currentGear, which Engine uses for torque and
 * revs. onStart must come first: it fills the body, audio and emission references.
 */
#include "vehicle/TruckController.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "progress/ProgressKeys.hpp"
#include "vehicle/TruckAudio.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace hh {

namespace {

constexpr float kDownShiftVolume = 0.7f;
constexpr float kUpShiftVolume = 0.3f;
constexpr float kGearPoll = 0.01f; ///< seconds between looks at the gearbox

/// What reaches a wheel or a body: a value that is not a number, or is infinite, becomes 0.
float finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

Vector3 finite(Vector3 v) {
    return {finite(v.x), finite(v.y), finite(v.z)};
}

float CurveFactor(float factor) {
    // Rises fast, then flattens: 0 gives 0, 0.2 gives 0.36, 0.5 gives 0.75 and 1 gives 1.
    return 1 - (1 - factor) * (1 - factor);
}

float ULerp(float from, float to, float value) {
    return (1.0f - value) * from + value * to;
}

void align(const Wheel& wheel, SceneObject& model) {
    wheel.placeModel(model.transform());
}

} // namespace

void TruckController::describeFields(Fields& f) {
    const FieldRange atLeastOne{1, std::numeric_limits<double>::infinity()};
    f.field<&TruckController::canControl>(*this)
        .field<&TruckController::Wheel_Colliders>(*this)
        .field<&TruckController::extra_Rear_Left_WC>(*this)
        .field<&TruckController::extra_Rear_Right_WC>(*this)
        .field<&TruckController::Wheel_Transforms>(*this)
        .field<&TruckController::extra_Rear_Left_T>(*this)
        .field<&TruckController::extra_Rear_Right_T>(*this)
        .field<&TruckController::MaxSpeed>(*this)
        .field<&TruckController::numberOfGears>(*this, atLeastOne)
        .field<&TruckController::GearShiftDelay>(*this)
        .field<&TruckController::currentGear>(*this)
        .field<&TruckController::Revs>(*this)
        .field<&TruckController::backLights>(*this)
        .field<&TruckController::frontLight>(*this)
        .field<&TruckController::backLightMaterial>(*this)
        .field<&TruckController::SteeringWheelTransform>(*this)
        .field<&TruckController::CurrentSpeed>(*this)
        .field<&TruckController::reverseAlram>(*this)
        .field<&TruckController::motorPower>(*this)
        .field<&TruckController::brakePower>(*this)
        .field<&TruckController::maxSteer>(*this)
        .field<&TruckController::minSteer>(*this)
        .field<&TruckController::CentreOfMass>(*this)
        .field<&TruckController::smoke>(*this)
        .field<&TruckController::roadParticle>(*this)
        .field<&TruckController::smokeSpeedLimit>(*this)
        .field<&TruckController::gearRatio>(*this)
        .field<&TruckController::Reversng>(*this)
        .field<&TruckController::isGrounded>(*this);
}

void TruckController::onStart() {
    if (frontLight) {
        if (engine().activeSceneName().find(TruckAudio::kGarageMark) != std::string::npos)
            frontLight->setActive(false);
        else
            frontLight->setActive(isYes(engine().prefs(), keys::kNightMode));
    }
    audioTruck = object().component<TruckAudio>();
    Wheel_Colliders[0]->attachedRigidBody()->setCenterOfMass(finite(CentreOfMass));
    rigid = object().component<RigidBody>();
    startRoutine(GearChanging());
    for (Ref<Light>& light : backLights)
        light->intensity = 0;
    backLightMaterial->setFloat("_Intensity", 0);
    emSmoke = smoke->emission();
    emRoad = roadParticle->emission();
}

void TruckController::onFrame() {
    if (SteeringWheelTransform) {
        // A wheel angle of 10 gives -60 here; combining it with the truck's rotation keeps the
        // steering wheel aligned with the cab.
        float wheelTurn = -6 * Wheel_Colliders[0]->steerAngle;
        SteeringWheelTransform->transform().setRotation(transform().rotation() *
                                                        Quaternion::euler(0, 0, wheelTurn));
    }
    CurrentSpeed = rigid->velocity().length() * kMphPerMetrePerSecond;
    velocity = rigid->velocity();
    localVel = transform().inverseTransformDirection(velocity);
    // Standing still counts as reversing too, so a truck at rest on the ground is put in gear 0
    // and pulls away without a gear ratio until it moves forward.
    Reversng = localVel.z <= 0;
}

void TruckController::onPhysicsStep() {
    Engine();
    WheelAlign();
    Smoke();
}

void TruckController::Move(float steer, float throttle, float brake) {
    if (!canControl) {
        // Without control the truck must not keep driving: the throttle drops and the
        // brakes hold; the steering stays where it was.
        motorInput = 0;
        brakeInput = brakePower;
        return;
    }
    steerInput = finite(steer);
    if (CurrentSpeed < MaxSpeed) motorInput = finite(throttle);
    brakeInput = finite(brake);
}

void TruckController::InputKeyboard() {
    float v = engine().axes().get("Vertical");
    float h = engine().axes().get("Horizontal");
    const bool handBrake =
        engine().drivingKeys().held(engine().keyboard(), DrivingAction::HandBrake);
    float b = handBrake ? brakePower : 0;
    Move(h, v, b);
}

void TruckController::Engine() {
    if (!canControl) {
        // Also when nothing calls Move any more: control lost means no drive and full brakes.
        motorInput = 0;
        brakeInput = brakePower;
    }
    // Entries 2 and 3 drive and brake, 0 and 1 steer: the list needs four wheels in that order.
    Wheel& left = *Wheel_Colliders[2];
    Wheel& right = *Wheel_Colliders[3];
    float torque = motorPower * motorInput;
    // Each gear from 0 to numberOfGears - 1 needs its entry in gearRatio; in reverse the motor
    // power applies unscaled.
    if (!Reversng) torque *= gearRatio[currentGear];
    left.motorTorque = right.motorTorque = finite(torque);

    // A stored brake input does nothing by itself: it reaches the wheels only under one of these
    // three conditions, and the drive torque is then cleared so that motor and brakes do not work
    // against each other.
    bool braking = engine().drivingKeys().held(engine().keyboard(), DrivingAction::HandBrake) ||
                   brakeHeld || !canControl;
    if (braking) {
        left.motorTorque = right.motorTorque = 0;
        left.brakeTorque = right.brakeTorque = finite(brakeInput);
    } else {
        left.brakeTorque = right.brakeTorque = 0;
    }

    float stepSeconds = engine().time().frameTime();
    // Without a positive top speed the ratio is 0, which leaves the full maxSteer range.
    float speedRatio = MaxSpeed > 0 ? rigid->velocity().length() / MaxSpeed : 0;
    float range = minSteer + (1 - speedRatio) * (maxSteer - minSteer);
    float angle = finite(stepSeconds * steerInput * range * kSteerPerStepSecond);
    Wheel_Colliders[0]->steerAngle = angle;
    Wheel_Colliders[1]->steerAngle = angle;

    CalculateRevs(stepSeconds);
}

void TruckController::WheelAlign() {
    isGrounded = Wheel_Colliders[0]->isGrounded();
    for (int i = 0; i < 4; ++i)
        align(*Wheel_Colliders[i], *Wheel_Transforms[i]);
    align(*extra_Rear_Left_WC, *extra_Rear_Left_T);
    align(*extra_Rear_Right_WC, *extra_Rear_Right_T);
}

void TruckController::Smoke() {
    bool smokeOn = false;
    bool roadOn = false;
    // The two effects exclude each other: below the limit only smoke can show, and only under
    // forward throttle; from the limit up, only the road particles.
    if (CurrentSpeed < smokeSpeedLimit)
        smokeOn = motorInput > 0;
    else
        roadOn = true;
    if (emSmoke.enabled() != smokeOn) emSmoke.setEnabled(smokeOn);
    if (emRoad.enabled() != roadOn) emRoad.setEnabled(roadOn);
}

float TruckController::gearCount() const {
    return static_cast<float>(std::max<std::int32_t>(numberOfGears, 1));
}

float TruckController::speedFraction() const {
    // Without a top speed there is no gear scale: the box behaves as at rest.
    if (!(MaxSpeed > 0)) return 0;
    return finite(std::fabs(CurrentSpeed / MaxSpeed));
}

void TruckController::CalculateGearFactor(float stepSeconds) {
    // Every gear covers an equal share of the speed scale. With 5 gears, gear 1 spans 0.2 to 0.4,
    // so a speed fraction of 0.3 gives a target of 0.5.
    float step = 1 / gearCount();
    float lo = step * static_cast<float>(currentGear);
    float hi = step * static_cast<float>(currentGear + 1);
    float target = lo == hi ? 0 : std::clamp((speedFraction() - lo) / (hi - lo), 0.0f, 1.0f);
    // Closes part of the gap to the target, so revs glide after a shift: a step of 0.02 s covers a
    // tenth of it. The clamp stops steps over 0.2 s from overshooting.
    GearFactor =
        finite(GearFactor + (target - GearFactor) * std::clamp(stepSeconds * 5, 0.0f, 1.0f));
}

void TruckController::CalculateRevs(float stepSeconds) {
    CalculateGearFactor(stepSeconds);
    float g = static_cast<float>(currentGear) / gearCount();
    // Higher gears start from higher revs, while the top is 1 in each gear. In gear 1 of 5 the
    // range is 0.36 to 1, so a GearFactor of 0.5 gives 0.68.
    float revsRangeMin = ULerp(0, 1, CurveFactor(g));
    float revsRangeMax = ULerp(1, 1, g);
    Revs = finite(ULerp(revsRangeMin, revsRangeMax, GearFactor));
}

Routine TruckController::GearChanging() {
    for (;;) {
        co_await waitSeconds(kGearPoll);
        if (Reversng) {
            if (isGrounded) currentGear = 0;
            continue;
        }
        if (!isGrounded) continue; // no shifting while the front wheel is off the ground
        float f = speedFraction();
        float step = 1 / gearCount();
        float up = step * static_cast<float>(currentGear + 1);
        float down = step * static_cast<float>(currentGear);
        // With 5 gears, gear 1 shifts down below 0.2 of the top speed and up above 0.4. A fraction
        // below `down` is also below `up`, so one pass cannot shift both ways.
        if (currentGear > 0 && f < down) {
            audioTruck->audioSource->volume = kDownShiftVolume;
            audioTruck->ChangeGear();
            co_await nextFrame();
            audioTruck->audioSource->volume = 1;
            --currentGear;
        }
        if (f > up && currentGear < numberOfGears - 1) {
            audioTruck->audioSource->volume = kUpShiftVolume;
            audioTruck->ChangeGear();
            // The old gear stays in force during the delay, for torque as well as revs; the
            // routine is suspended here, so no second shift can begin before this one ends.
            co_await waitSeconds(GearShiftDelay);
            audioTruck->audioSource->volume = 1;
            ++currentGear;
        }
    }
}

} // namespace hh
