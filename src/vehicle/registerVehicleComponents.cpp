/*
 * Tells the registry it is given about twelve component types, one `add` call for each, and keeps
 * no state of its own. The types are named at compile time through the included headers, so a
 * further vehicle component needs both its header and its own `add` line here.
 */
#include "vehicle/registerVehicleComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"
#include "vehicle/AntiRoll.hpp"
#include "vehicle/EasySuspension.hpp"
#include "vehicle/Headlamps.hpp"
#include "vehicle/RainLights.hpp"
#include "vehicle/TowHitch.hpp"
#include "vehicle/Trailer.hpp"
#include "vehicle/TruckAudio.hpp"
#include "vehicle/TruckController.hpp"
#include "vehicle/TyreSounds.hpp"
#include "vehicle/VehicleAudio2017.hpp"
#include "vehicle/VehicleController2017.hpp"
#include "vehicle/VehicleHorn.hpp"

namespace hh {

void registerVehicleComponents(ComponentRegistry& registry) {
    registry.add<VehicleController2017>();
    registry.add<VehicleAudio2017>();
    registry.add<TruckController>();
    registry.add<TruckAudio>();
    registry.add<VehicleHorn>();
    registry.add<AntiRoll>();
    registry.add<EasySuspension>();
    registry.add<Trailer>();
    registry.add<RainLights>();
    registry.add<TowHitch>();
    registry.add<Headlamps>();
    registry.add<TyreSounds>();
}

} // namespace hh
