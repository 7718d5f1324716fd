#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the components of the trucks' controllers, sounds and accessories.
void registerVehicleComponents(ComponentRegistry& registry);

} // namespace hh
