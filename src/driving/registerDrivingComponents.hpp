#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the components of driving input.
void registerDrivingComponents(ComponentRegistry& registry);

} // namespace hh
