#pragma once

#include "platform/ui/UiDrawList.hpp"

namespace hh {

class Overlay;
class Scene;

/// The frame's user interface as quads: the scene's visible panels, images, buttons, sliders,
/// toggles and labels in drawing order, then what the overlay drew.
UiDrawList buildUiDrawList(const Scene& scene, const Overlay& overlay);

} // namespace hh
