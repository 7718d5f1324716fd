/*
 * Feeds the truck's controller every frame, either from the `InputSystem` on the same object or
 * from the steering axis and the driving keys. `startUp` finds the truck first, and `onFrame` does
 * nothing until it has set `started`. The two sources brake differently: the key sets
 * `ThrottleInput` to -1, while the on-screen pedal passes the truck's `brakePower` to `Move`.
 */
#include "driving/TruckInput.hpp"

#include "driving/InputSystem.hpp"
#include "level/Pause.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/scene/Fields.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "vehicle/VehicleHorn.hpp"

namespace hh {

void TruckInput::describeFields(Fields& f) {
    f.operation<&TruckInput::Brake>(*this)
        .operation<&TruckInput::Throttle_Brake_Ralease>(*this)
        .operation<&TruckInput::ChangeCamera>(*this);
    f.field<&TruckInput::SteerInput>(*this)
        .field<&TruckInput::ThrottleInput>(*this)
        .field<&TruckInput::BrakeInput>(*this)
        .field<&TruckInput::reverseAlarm>(*this);
}

void TruckInput::onStart() {
    startRoutine(startUp());
}

Routine TruckInput::startUp() {
    // The truck is spawned during the first frame.
    co_await endOfFrame();
    camSwitch = scene().findComponent<CameraSwitch>();
    Ref<SceneObject> player = scene().findWithTag("Player");
    // With no player or no `TruckController` the routine ends here or below, `started` stays false
    // and the component stays idle.
    if (!player) co_return;
    truckController = player->component<TruckController>();
    if (!truckController) co_return;
    started = true;
    reverseAlarm = truckController->reverseAlram;
}

void TruckInput::onFrame() {
    if (!started) return;
    const Keyboard& keyboard = engine().keyboard();
    const DrivingKeys& keys = engine().drivingKeys();
    using A = DrivingAction;
    // Looked up each frame, so a change of `controllType` takes effect on the next frame; without
    // a panel the keyboard drives.
    Ref<InputSystem> panel = object().component<InputSystem>();
    const bool onScreen = panel && panel->controllType == InputType::Mobile;
    if (onScreen) {
        driveFrom(*panel);
    } else {
        SteerInput = engine().axes().get("Horizontal");
        truckController->Move(SteerInput, ThrottleInput, BrakeInput);
        truckController->InputKeyboard();
    }
    // The camera, horn and pause keys work in both modes, as they come before the on-screen
    // return.
    if (keys.pressed(keyboard, A::Camera)) ChangeCamera();
    if (auto horn = object().component<VehicleHorn>()) {
        if (keys.pressed(keyboard, A::Horn)) horn->HornOn();
        if (keys.released(keyboard, A::Horn)) horn->HornOff();
    }
    if (keys.pressed(keyboard, A::Pause)) {
        if (auto pause = object().component<Pause>()) pause->SetPause();
    }
    if (onScreen) return; // the on-screen brake pedal brakes, not the space bar
    // Read after `Move`, so the throttle set here reaches the truck on the next frame.
    if (keys.held(keyboard, A::HandBrake)) Brake();
    if (keys.released(keyboard, A::HandBrake)) Throttle_Brake_Ralease();
}

void TruckInput::driveFrom(const InputSystem& panel) {
    SteerInput = panel.steer();
    ThrottleInput = panel.motor();
    const bool braking = panel.handBrakeOn();
    TruckController& truck = *truckController;
    truck.Move(SteerInput, ThrottleInput, braking ? truck.brakePower : BrakeInput);
    // The lights are touched only when the pedal changes: held for 60 frames, it switches them on
    // once.
    if (braking == truck.brakeHeld) return;
    truck.brakeHeld = braking; // first: the tail lights may be missing
    setTailLights(braking ? 1.0f : 0.0f, braking ? kBrakeGlow : 0);
}

void TruckInput::Brake() {
    ThrottleInput = -1;
    setTailLights(1, kBrakeGlow);
}

void TruckInput::Throttle_Brake_Ralease() {
    ThrottleInput = 0;
    setTailLights(0, 0);
}

void TruckInput::setTailLights(float intensity, float glow) {
    truckController->backLights[0]->intensity = intensity;
    truckController->backLights[1]->intensity = intensity;
    truckController->backLightMaterial->setFloat("_Intensity", glow);
}

void TruckInput::ChangeCamera() {
    if (camSwitch) camSwitch->NextCamera();
}

} // namespace hh
