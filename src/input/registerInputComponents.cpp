/*
 * Adds the four driving-input component types to the registry it is given, one call for each, and
 * keeps no state.
 */
#include "input/registerInputComponents.hpp"

#include "input/ControllSelection.hpp"
#include "input/InputSystem.hpp"
#include "input/SteeringWheel.hpp"
#include "input/TruckInput.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerInputComponents(ComponentRegistry& registry) {
    registry.add<InputSystem>();
    registry.add<TruckInput>();
    registry.add<ControllSelection>();
    registry.add<SteeringWheel>();
}

} // namespace hh
