/*
 * Adds the driving component types to the registry passed in, one `add` per type; nothing is
 * remembered here, so each registry needs its own call.
 */
#include "driving/registerDrivingComponents.hpp"

#include "driving/ControlSettings.hpp"
#include "driving/ControllSelection.hpp"
#include "driving/InputSystem.hpp"
#include "driving/SteeringWheel.hpp"
#include "driving/TruckInput.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerDrivingComponents(ComponentRegistry& registry) {
    registry.add<InputSystem>();
    registry.add<TruckInput>();
    registry.add<ControllSelection>();
    registry.add<ControlSettings>();
    registry.add<SteeringWheel>();
}

} // namespace hh
