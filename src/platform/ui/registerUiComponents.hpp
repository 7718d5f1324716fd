#pragma once

namespace hh {

class ComponentRegistry;

/// Registers the user interface's components (Label, Slider, Image, Button, Toggle,
/// UiRect, PointerEvents).
void registerUiComponents(ComponentRegistry& registry);

} // namespace hh
