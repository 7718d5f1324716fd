#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the graphics and sound settings' components.
void registerSettingsComponents(ComponentRegistry& registry);

} // namespace hh
