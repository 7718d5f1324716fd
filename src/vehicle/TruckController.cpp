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

void TruckController::Move(float, float, float) {}

void TruckController::InputKeyboard() {}

} // namespace hh
