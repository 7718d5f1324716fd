#pragma once

#include "platform/core/Vector2.hpp"

namespace hh {

/// The screen the user interface is laid out on, as the engine offers it to the layout: it
/// reads the engine's current screen size, so anchors follow a change of resolution.
class UiScreen {
public:
    /// Reads `width` and `height` (pixels) wherever they are kept; both must outlive it.
    UiScreen(const int& width, const int& height) : width_(&width), height_(&height) {}
    /// The screen's size in pixels.
    Vector2 size() const { return {static_cast<float>(*width_), static_cast<float>(*height_)}; }

private:
    const int* width_;
    const int* height_;
};

} // namespace hh
