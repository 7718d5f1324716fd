#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the components of level play: the run, its triggers, start and flow.
void registerLevelComponents(ComponentRegistry& registry);

} // namespace hh
