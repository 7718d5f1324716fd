#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the components of driving input.
void registerInputComponents(ComponentRegistry& registry);

} // namespace hh
