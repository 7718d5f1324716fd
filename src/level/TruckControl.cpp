/*
 * Looks up each controller type separately, so a truck with just one of them is handled and one
 * with neither is left unchanged.
 */
#include "level/TruckControl.hpp"

#include "platform/scene/SceneObject.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/VehicleController2017.hpp"

namespace hh {

void stopTruckControl(SceneObject& truck) {
    if (auto c = truck.component<VehicleController2017>()) c->canControl = false;
    if (auto c = truck.component<TruckController>()) c->canControl = false;
}

} // namespace hh
