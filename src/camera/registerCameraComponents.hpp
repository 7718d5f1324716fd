#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the components of the cameras.
void registerCameraComponents(ComponentRegistry& registry);

} // namespace hh
