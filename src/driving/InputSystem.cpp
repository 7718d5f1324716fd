#include "driving/InputSystem.hpp"

#include "camera/CameraSwitch.hpp"
#include "level/Pause.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "progress/ProgressKeys.hpp"

#include <algorithm>

namespace hh {

void InputSystem::describeFields(Fields& f) {
    f.operation<&InputSystem::Throttle>(*this)
        .operation<&InputSystem::ThrottleRelease>(*this)
        .operation<&InputSystem::Steer>(*this)
        .operation<&InputSystem::SteerRelease>(*this)
        .operation<&InputSystem::Brake>(*this)
        .operation<&InputSystem::ToggleReversing>(*this)
        .operation<&InputSystem::NextCamera>(*this)
        .operation<&InputSystem::SetTiltFullLock>(*this);
    f.enumeration<&InputSystem::controllType>(
         *this, {{"Keyboard", InputType::Keyboard}, {"Mobile", InputType::Mobile}})
        .field<&InputSystem::autoSwitch>(*this)
        .field<&InputSystem::reverseImage>(*this)
        .field<&InputSystem::reverseOffSprite>(*this)
        .field<&InputSystem::reverseOnSprite>(*this)
        .field<&InputSystem::steeringWheel>(*this)
        .field<&InputSystem::sWheel>(*this)
        .field<&InputSystem::arrowKeys>(*this)
        .field<&InputSystem::mobileControlls>(*this)
        .field<&InputSystem::accelSmooth>(*this, FieldRange{0})
        .field<&InputSystem::tiltDeadZone>(*this, FieldRange{0, 45});
}

void InputSystem::onStart() {
    startRoutine(startUp());
}

Routine InputSystem::startUp() {
    hornComponent = object().component<VehicleHorn>();
    setUpScheme(engine().prefs().readInt(keys::kControll));
    tilt_.fullLock = savedTiltFullLock(engine().prefs());
    tilt_.deadZone = tiltDeadZone;
    // The spawner makes the truck during the first frame; its controller exists after it.
    co_await endOfFrame();
    controller = scene().findComponent<VehicleController2017>();
    if (autoSwitch) controllType = InputType::Mobile;
    mobileControlls->setActive(controllType != InputType::Keyboard);
}

void InputSystem::setUpScheme(int scheme) {
    switch (scheme) {
    case 0: // the steering wheel
        sWheel->setActive(true);
        arrowKeys->setActive(false);
        sWheelControl = true;
        break;
    case 1: // the arrow buttons
        sWheel->setActive(false);
        arrowKeys->setActive(true);
        sWheelControl = false;
        break;
    case 2: // the device's tilt
        sWheel->setActive(false);
        arrowKeys->setActive(false);
        accelInput = true;
        break;
    default:
        break; // the scene's own controls as they are, steering from buttons only
    }
}

void InputSystem::onFrame() {
    // With no controller of its own, the on-screen steering is still read: a truck driven
    // through TruckInput takes it from here.
    if (!controller && controllType != InputType::Mobile) return;
    if (accelInput) readTilt(engine().time().frameTime());
    // The player's steering sensitivity scales the wheel: at 2, half a turn is full lock.
    if (sWheelControl)
        steerInput = std::clamp(
            steeringWheel->GetClampedValue() * engine().axes().horizontalSensitivity, -1.0f, 1.0f);
    if (!controller) return;
    if (controllType == InputType::Keyboard) readKeyboard();
    controller->Move(motorInput, steerInput, handBrake);
}

void InputSystem::readTilt(float dt) {
    // No smoothing time means no smoothing (rather than a division by zero).
    float t = accelSmooth > 0 ? std::clamp(dt / accelSmooth, 0.0f, 1.0f) : 1.0f;
    Vector3 a = engine().accelerometer().acceleration;
    curAc += (a - curAc) * t;
    steerInput = tilt_.steer(curAc);
}

void InputSystem::SetTiltFullLock(float degrees) {
    tilt_.fullLock = saveTiltFullLock(engine().prefs(), degrees);
}

void InputSystem::readKeyboard() {
    const Keyboard& keyboard = engine().keyboard();
    const DrivingKeys& keys = engine().drivingKeys();
    using A = DrivingAction;
    const InputAxes& axes = engine().axes();
    motorInput = axes.get("Vertical") > 0 ? (reversing ? -1.0f : 1.0f) : 0.0f;
    steerInput = axes.get("Horizontal");
    // Back on the axis is the hand brake; driving backwards needs reverse (R).
    handBrake = keys.held(keyboard, A::HandBrake) || axes.get("Vertical") < 0;
    if (keys.pressed(keyboard, A::Reverse)) {
        reversing = !reversing;
        showReverse();
    }
    if (keys.held(keyboard, A::Pause)) {
        if (auto pause = object().component<Pause>()) pause->SetPause();
    }
    if (hornComponent) {
        if (keys.held(keyboard, A::Horn)) hornComponent->HornOn();
        // Letting go of the hand brake lets go of the horn too.
        if (keys.released(keyboard, A::Horn) || keys.released(keyboard, A::HandBrake))
            hornComponent->HornOff();
    }
    if (keys.pressed(keyboard, A::Camera)) NextCamera();
}

void InputSystem::showReverse() {
    if (reverseImage) reverseImage->sprite = reversing ? reverseOnSprite : reverseOffSprite;
}

void InputSystem::Throttle() {
    motorInput = reversing ? -1.0f : 1.0f;
}

void InputSystem::ThrottleRelease() {
    if (controllType == InputType::Mobile) motorInput = 0;
}

void InputSystem::Steer(bool state) {
    const float rate = kSteerRate * engine().axes().horizontalSensitivity;
    float t = std::clamp(rate * engine().time().frameTime(), 0.0f, 1.0f);
    float target = state ? 1.0f : -1.0f;
    steerInput += (target - steerInput) * t;
}

void InputSystem::SteerRelease() {
    if (controllType == InputType::Mobile) steerInput = 0;
}

void InputSystem::Brake(bool state) {
    handBrake = state;
}

void InputSystem::ToggleReversing() {
    reversing = !reversing;
    showReverse();
}

void InputSystem::NextCamera() {
    if (auto cameras = scene().findComponent<CameraSwitch>()) cameras->NextCamera();
}

} // namespace hh
