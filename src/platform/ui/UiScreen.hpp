#pragma once

#include "platform/core/AspectBox.hpp"
#include "platform/core/Vector2.hpp"

#include <algorithm>
#include <optional>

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

    /// How far the screen's safe area (clear of a notch, rounded corners or a home bar) lies
    /// inside each edge, in pixels.
    struct Insets {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const Insets&) const = default;
    };
    /// The insets the platform or the player gave; none (the default): `defaultInsets` of the
    /// screen's shape now.
    void setSafeInsets(std::optional<Insets> insets) { insets_ = insets; }
    /// The insets in use, each kept within a quarter of its side of the screen.
    Insets safeInsets() const {
        const Vector2 s = size();
        Insets in = insets_.value_or(defaultInsets(s));
        const auto keep = [](float v, float side) { return std::clamp(v, 0.0f, side * 0.25f); };
        return {keep(in.left, s.x), keep(in.top, s.y), keep(in.right, s.x), keep(in.bottom, s.y)};
    }
    /// A phone as long as 2:1 or longer, held sideways, has a notch or a camera hole on one
    /// side (either, as it is turned) and a home bar along the bottom: 12 % of its height on
    /// each side and 5 % at the bottom (47 and 21 of 390 points on a 19.5:9 phone). Other
    /// shapes (16:9, tablets, desktops, a phone held upright) have none.
    static Insets defaultInsets(Vector2 screen) {
        if (screen.y <= 0 || screen.x < 2 * screen.y) return {};
        return {0.12f * screen.y, 0, 0.12f * screen.y, 0.05f * screen.y};
    }

    /// The smallest font size text is drawn at, pixels (0, the default: no floor); the game
    /// sets the size of a phone's body text, so a design font scaled down on a small screen
    /// stays readable.
    /// A drawn area shorter than a phone held sideways (390 points: a 16:9 view on a phone
    /// held upright is 219) lowers it in proportion, so the design's words still fit their
    /// buttons there.
    float minimumTextSize() const {
        return std::min(minimumText_, static_cast<float>(view().height) * kFloorPerHeight);
    }
    void setMinimumTextSize(float pixels) { minimumText_ = std::max(0.0f, pixels); }

private:
    /// The floor's share of the drawn area's height: 12 pixels of a phone's 390.
    static constexpr float kFloorPerHeight = 12.0f / 390.0f;
    const int* width_;
    const int* height_;
    Vector2 reference_;
    float aspect_ = 0;
    std::optional<Insets> insets_;
    float minimumText_ = 0;
};

} // namespace hh
