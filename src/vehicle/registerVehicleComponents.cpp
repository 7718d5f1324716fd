#include "vehicle/registerVehicleComponents.hpp"

#include "platform/scene/ComponentRegistry.hpp"

namespace hh {

void registerVehicleComponents(ComponentRegistry& registry) {
    (void)registry;
}

} // namespace hh
