#pragma once

#include "platform/core/AspectBox.hpp"
#include "platform/core/Vector2.hpp"

#include <algorithm>

namespace hh {

/// The screen the user interface is laid out on, as the engine offers it to the layout: it
/// reads the engine's current screen size, so anchors follow a change of resolution. With a
/// reference size (the screen the layout was designed on) every pixel quantity of the layout
/// (offsets, font sizes, control details) is in reference units and drawn `scale()` screen
/// pixels each, so the whole design fits on any screen; without one a unit is a pixel.
/// The layout fills the drawn area: the whole screen, or where the scene's main camera has a
/// fixed shape, the box the renderer draws it in (bars beside it hold nothing).
class UiScreen {
public:
    /// Reads `width` and `height` (pixels) wherever they are kept; both must outlive it.
    UiScreen(const int& width, const int& height) : width_(&width), height_(&height) {}
    /// The screen's size in pixels.
    Vector2 size() const { return {static_cast<float>(*width_), static_cast<float>(*height_)}; }

    /// The shape (width / height) of the drawn area: the main camera's fixed shape, or 0 (the
    /// default) for the whole screen. The engine sets it every frame.
    void setViewAspect(float aspect) { aspect_ = aspect > 0 ? aspect : 0; }
    float viewAspect() const { return aspect_; }
    /// The drawn area, in screen pixels from the bottom-left corner: what the layout fills.
    PixelBox view() const { return aspectBox(*width_, *height_, aspect_); }

    /// The size the layout is designed on; zero (the default): none, a unit is a pixel.
    Vector2 referenceSize() const { return reference_; }
    /// Sets the design size; a size with a side at or below zero clears it.
    void setReferenceSize(Vector2 reference) {
        reference_ = reference.x > 0 && reference.y > 0 ? reference : Vector2{};
    }
    /// Screen pixels per layout unit: min(width / reference width, height / reference
    /// height) of the drawn area, so a layout of the reference's shape fits whole; 1 without
    /// a reference.
    float scale() const {
        if (reference_.x <= 0) return 1;
        const PixelBox v = view();
        return std::max(0.0f, std::min(static_cast<float>(v.width) / reference_.x,
                                       static_cast<float>(v.height) / reference_.y));
    }

private:
    const int* width_;
    const int* height_;
    Vector2 reference_;
    float aspect_ = 0;
};

} // namespace hh
