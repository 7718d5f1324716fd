#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the user interface's components (Label, Slider, Image, Button).
void registerUiComponents(ComponentRegistry& registry);

} // namespace hh
