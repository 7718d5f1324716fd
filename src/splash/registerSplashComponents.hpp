#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the splash screen components.
void registerSplashComponents(ComponentRegistry& registry);

} // namespace hh
