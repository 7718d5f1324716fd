#include "vehicle/VehicleController2017.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Quaternion.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Transform.hpp"
#include "vehicle/VehicleAudio2017.hpp"

#include <cmath>

namespace hh {

namespace {

/// What the wheels and the body are given: a value that is not finite (a bad input or a
/// division gone wrong) reaches them as 0.
float finiteOr0(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

/// Clamps without asking lo ≤ hi (the lower bound wins first, as the drive expects).
float clampTo(float v, float lo, float hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

float clamp01(float v) {
    return clampTo(v, 0.0f, 1.0f);
}

constexpr float kCoastLow = -0.07f; // compared as a 32-bit float
constexpr double kCoastHigh = 0.07; // compared as a 64-bit float: 0.07f lies above it
constexpr float kDragBelowTop = 0.1f;
constexpr float kDragAtTop = 0.3f;
constexpr float kSteerLimitSpeed = 30; // mph at which the speed-narrowed lock equals maxSteer
constexpr float kGearPassWait = 0.01f;
constexpr float kDownShiftVolume = 0.7f;
constexpr float kUpShiftVolume = 0.3f;

} // namespace

void VehicleController2017::describeFields(Fields& f) {
    f.field<&VehicleController2017::canControl>(*this)
        .field<&VehicleController2017::Wheel_Colliders>(*this)
        .field<&VehicleController2017::Wheel_Transforms>(*this)
        .field<&VehicleController2017::steeringWheel>(*this)
        .field<&VehicleController2017::enginePower>(*this)
        .field<&VehicleController2017::brakePower>(*this)
        .field<&VehicleController2017::gearsPower>(*this)
        .field<&VehicleController2017::maxSteer>(*this)
        .field<&VehicleController2017::maxSpeed>(*this)
        .field<&VehicleController2017::reversing>(*this)
        .field<&VehicleController2017::numberOfGears>(*this, FieldRange{1, 1000})
        .field<&VehicleController2017::Revs>(*this)
        .field<&VehicleController2017::GearShiftDelay>(*this, FieldRange{0, 60})
        .field<&VehicleController2017::brakeLights>(*this)
        .field<&VehicleController2017::reverseLights>(*this)
        .field<&VehicleController2017::com>(*this)
        .field<&VehicleController2017::smoke>(*this)
        .field<&VehicleController2017::roadParticle>(*this)
        .field<&VehicleController2017::smokeSpeedLimit>(*this)
        .field<&VehicleController2017::nextGearSpeed>(*this);
}

void VehicleController2017::onStart() {
    emSmoke = smoke->emission();
    emRoad = roadParticle->emission();
    startRoutine(GearChanging());
    Wheel_Colliders[0]->attachedRigidBody()->setCenterOfMass(Vector3::zero());
    rigid = object().component<RigidBody>();
    rigid->interpolate = true;
    rigid->setCenterOfMass(com->transform().localPosition());
    audioTruck = object().component<VehicleAudio2017>();
}

void VehicleController2017::onFrame() {
    VehicleEngine();
    BackingUpSound();
    Smoke();
    // Measured after the drive step: the next drive step uses this frame's speed.
    currentSpeed = rigid->velocity().length() * kMetresPerSecondToMph;
    velocity = rigid->velocity();
    localVel = transform().inverseTransformDirection(velocity);
    reversing = localVel.z < 0;
    for (int i = 0; i < Wheel_Colliders.size(); ++i) {
        Wheel_Colliders[i]->placeModel(Wheel_Transforms[i]->transform());
    }
    if (steeringWheel) {
        // Tilted 10° towards the driver, turning 1.1 times the front wheel the other way.
        float turn = -1.1f * Wheel_Colliders[0]->steerAngle;
        steeringWheel->transform().setRotation(transform().rotation() *
                                               Quaternion::euler(10, 0, turn));
    }
}

void VehicleController2017::Move(float motor, float steer, bool hand) {
    throttleInput = motor;
    steerInput = steer;
    handBrake = hand;
}

void VehicleController2017::VehicleEngine() {
    CalculateRevs();
    if (!canControl) {
        if (hadControl_) holdOnLostControl();
        hadControl_ = false;
        return;
    }
    hadControl_ = true;

    rigid->drag = currentSpeed < maxSpeed ? kDragBelowTop : kDragAtTop;

    for (int i = 2; i <= 5; ++i)
        Wheel_Colliders[i]->motorTorque =
            finiteOr0(enginePower * throttleInput * gearsPower[currentGear]);
    // Reverse drive pulls with at most half the forward torque.
    for (int i = 2; i <= 5; ++i) {
        Wheel& w = *Wheel_Colliders[i];
        w.motorTorque = finiteOr0(clampTo(w.motorTorque, -0.5f * enginePower, enginePower));
    }

    Wheel& left = *Wheel_Colliders[0];
    Wheel& right = *Wheel_Colliders[1];
    left.steerAngle = finiteOr0(steerInput * maxSteer);
    right.steerAngle = left.steerAngle;
    // The lock narrows with speed; at rest the limit is unbounded and the angles pass as
    // they are, so the division is skipped there rather than giving infinity or NaN.
    float limit = maxSteer / (currentSpeed / kSteerLimitSpeed);
    if (std::isfinite(limit)) {
        right.steerAngle = finiteOr0(clampTo(right.steerAngle, -limit, limit));
        left.steerAngle = finiteOr0(clampTo(left.steerAngle, -limit, limit));
    }

    float brakeLight = 0;
    if (handBrake) {
        Wheel_Colliders[2]->brakeTorque = finiteOr0(brakePower);
        Wheel_Colliders[3]->brakeTorque = finiteOr0(brakePower);
        brakeLight = 1;
    } else if (throttleInput >= kCoastLow && static_cast<double>(throttleInput) <= kCoastHigh) {
        for (int i : {2, 3, 0, 1})
            Wheel_Colliders[i]->brakeTorque = finiteOr0(brakePower / 5);
    } else if ((throttleInput < 0 && !reversing) || (throttleInput > 0 && reversing)) {
        Wheel_Colliders[0]->brakeTorque = finiteOr0(std::fabs(throttleInput) * brakePower);
        Wheel_Colliders[1]->brakeTorque = finiteOr0(std::fabs(throttleInput) * brakePower);
        Wheel_Colliders[2]->brakeTorque = finiteOr0(std::fabs(0.5f * throttleInput) * brakePower);
        Wheel_Colliders[3]->brakeTorque = finiteOr0(std::fabs(0.5f * throttleInput) * brakePower);
        brakeLight = 1;
    } else {
        for (int i : {2, 3, 0, 1})
            Wheel_Colliders[i]->brakeTorque = 0;
    }

    LightIntensity(0, brakeLight);
    LightIntensity(1, 0);
    if (reversing && throttleInput < 0) {
        LightIntensity(0, 0);
        LightIntensity(1, 1);
    }
}

void VehicleController2017::holdOnLostControl() {
    // Taking control away must not leave the last throttle pulling: the drive lets go and
    // the braked wheels hold. Everything else keeps its last value.
    for (int i = 2; i <= 5; ++i)
        Wheel_Colliders[i]->motorTorque = 0;
    for (int i : {2, 3, 0, 1})
        Wheel_Colliders[i]->brakeTorque = finiteOr0(brakePower);
}

void VehicleController2017::LightIntensity(int type, float value) {
    for (Ref<Light>& light : type == 0 ? brakeLights : reverseLights)
        light->intensity = value;
}

Routine VehicleController2017::GearChanging() {
    for (;;) {
        co_await waitSeconds(kGearPassWait);
        if (reversing) {
            currentGear = 0;
            continue;
        }
        // Both limits come from the speed as it was at the start of the pass, so a pass
        // that shifts down cannot also shift up.
        float f = std::fabs(currentSpeed / nextGearSpeed);
        float step = 1.0f / static_cast<float>(numberOfGears);
        float up = step * static_cast<float>(currentGear + 1);
        float down = step * static_cast<float>(currentGear);
        if (currentGear > 0 && f < down) {
            engineVolume(kDownShiftVolume);
            co_await nextFrame();
            engineVolume(1);
            --currentGear;
        }
        if (f > up && currentGear < numberOfGears - 1) {
            engineVolume(kUpShiftVolume);
            co_await waitSeconds(GearShiftDelay);
            engineVolume(1);
            ++currentGear;
        }
    }
}

void VehicleController2017::engineVolume(float volume) {
    audioTruck->audioSource->volume = volume;
}

void VehicleController2017::CalculateGearFactor() {
    float step = 1.0f / static_cast<float>(numberOfGears);
    float lo = step * static_cast<float>(currentGear);
    float hi = step * static_cast<float>(currentGear + 1);
    float target =
        lo == hi ? 0.0f : clamp01((std::fabs(currentSpeed / nextGearSpeed) - lo) / (hi - lo));
    target = finiteOr0(target);
    GearFactor += (target - GearFactor) * clamp01(engine().time().frameTime() * 5);
}

void VehicleController2017::CalculateRevs() {
    CalculateGearFactor();
    float g = static_cast<float>(currentGear) / static_cast<float>(numberOfGears);
    float revsRangeMin = ULerp(0, 1, CurveFactor(g));
    float revsRangeMax = ULerp(1, 1, g);
    Revs = ULerp(revsRangeMin, revsRangeMax, GearFactor);
}

void VehicleController2017::BackingUpSound() {
    AudioSource& beeper = *audioTruck->vehicleBackingUp;
    if (reversing && throttleInput < 0) {
        if (!beeper.isPlaying()) beeper.play();
    } else if (beeper.isPlaying()) {
        beeper.stop();
    }
}

void VehicleController2017::Smoke() {
    bool smokeOn = false;
    bool roadOn = false;
    if (currentSpeed < smokeSpeedLimit) {
        smokeOn = throttleInput > 0;
    } else {
        roadOn = true;
    }
    if (emSmoke.enabled() != smokeOn) emSmoke.setEnabled(smokeOn);
    if (emRoad.enabled() != roadOn) emRoad.setEnabled(roadOn);
}

float VehicleController2017::CurveFactor(float factor) {
    return 1 - (1 - factor) * (1 - factor);
}

float VehicleController2017::ULerp(float from, float to, float value) {
    return (1 - value) * from + value * to;
}

} // namespace hh
