#pragma once

#include "platform/ui/UiDrawList.hpp"

namespace hh {

class Overlay;
class Scene;

/// The frame's user interface as quads: the scene's visible panels, images, buttons, sliders,
/// toggles and labels in drawing order (parents before children, siblings in order), then
/// what the overlay drew. Elements are laid out on the scene's screen as the pointer's hit
/// tests lay them out; an element's fade multiplies the opacity of everything under it.
UiDrawList buildUiDrawList(const Scene& scene, const Overlay& overlay);

} // namespace hh
