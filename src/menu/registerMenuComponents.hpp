#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the menu components.
void registerMenuComponents(ComponentRegistry& registry);

} // namespace hh
