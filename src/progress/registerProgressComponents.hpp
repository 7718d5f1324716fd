#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the saved progress's components.
void registerProgressComponents(ComponentRegistry& registry);

} // namespace hh
