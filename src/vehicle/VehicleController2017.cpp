#include "vehicle/VehicleController2017.hpp"

#include "platform/scene/Fields.hpp"

namespace hh {

void VehicleController2017::describeFields(Fields& f) {
    f.field<&VehicleController2017::canControl>(*this)
        .field<&VehicleController2017::enginePower>(*this)
        .field<&VehicleController2017::brakePower>(*this)
        .field<&VehicleController2017::maxSpeed>(*this);
}

void VehicleController2017::Move(float motor, float steer, bool hand) {
    throttleInput = motor;
    steerInput = steer;
    handBrake = hand;
}

} // namespace hh
