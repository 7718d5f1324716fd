#include "vehicle/TruckController.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void TruckController::describeFields(Fields& f) {
    f.field<&TruckController::canControl>(*this)
        .field<&TruckController::backLights>(*this)
        .field<&TruckController::backLightMaterial>(*this)
        .field<&TruckController::reverseAlram>(*this)
        .field<&TruckController::brakePower>(*this);
}

void TruckController::Move(float steer, float throttle, float brake) {
    if (!canControl) {
        brakeInput = brakePower;
        return;
    }
    steerInput = steer;
    if (CurrentSpeed < 140) motorInput = throttle;
    brakeInput = brake;
}

void TruckController::InputKeyboard() {}

} // namespace hh
