#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the rendering components: cameras (lights, meshes and particles to come).
void registerRenderComponents(ComponentRegistry& registry);

} // namespace hh
