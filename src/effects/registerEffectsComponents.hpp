#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the components of the visual effects.
void registerEffectsComponents(ComponentRegistry& registry);

} // namespace hh
