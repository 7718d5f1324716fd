#pragma once

#include "platform/core/Color.hpp"

namespace hh {

class Camera;

/// The camera effects applied after a view is drawn, with their settings.
struct PostEffectsView {
    bool bloom = false;          ///< bright parts glow
    float bloomIntensity = 0.5f; ///< strength of the glow, ≥ 0
    float bloomThreshold = 0.8f; ///< brightness (0..1) above which a pixel glows
    bool colorGrading = false;
    Color tint = Color::white(); ///< see `ColorGrading`
    float saturation = 1;
    float contrast = 1;

    /// Whether any effect calls for passes (an effect that adds nothing does not).
    bool any() const { return (bloom && bloomIntensity > 0) || colorGrading; }
};

/// The effects on `camera`'s object: its enabled `BloomEffect` and `ColorGrading`.
PostEffectsView gatherPostEffects(const Camera& camera);

} // namespace hh
