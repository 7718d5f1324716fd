#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the advertising components and the advertising hooks.
void registerAdsComponents(ComponentRegistry& registry);

} // namespace hh
