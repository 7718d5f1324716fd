/*
 * Switches driving on or off for a truck whichever of the two controller components it carries. A
 * missing controller is skipped, so callers need not know which kind they hold.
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

void startTruckControl(SceneObject& truck) {
    if (auto c = truck.component<VehicleController2017>()) c->canControl = true;
    if (auto c = truck.component<TruckController>()) c->canControl = true;
}

// One controller with control on is enough; a truck with neither component reads as off.
bool truckControlOn(const SceneObject& truck) {
    auto a = truck.component<VehicleController2017>();
    auto b = truck.component<TruckController>();
    return (a && a->canControl) || (b && b->canControl);
}

} // namespace hh
