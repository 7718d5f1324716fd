#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the components of the advertising hooks.
void registerAdsComponents(ComponentRegistry& registry);

} // namespace hh
