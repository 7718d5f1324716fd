#pragma once

#include "platform/render/frontend/LightingView.hpp"
#include "platform/render/gl/GlProgram.hpp"
#include "platform/render/gl/GlView.hpp"

#include <string>

namespace hh {

/// The texture unit lit programs read the sun's shadow map from (away from the ones
/// materials use).
inline constexpr int kShadowTextureUnit = 7;

/// Uploads a frame's lighting to a lit program in use (the Standard shader's lighting
/// uniforms): sun, ambient, the point and spot lights (the view's `pixelLightCount` most
/// important lit per pixel, the rest of the frame's up to LightingView::kMaxLights per
/// vertex), the view's shadow map and the fog. The object's own matrices are the caller's.
void applyLighting(const GlProgram& program, const LightingView& lighting, const GlView& view);

/// The lines that leave out of a lit program what this view's lighting does not use (no
/// per-pixel or per-vertex lights, no shadow map, no fog), so that it costs nothing: a software
/// driver runs a loop's body and a branch's taps even when no pixel takes them. Empty when
/// every part is in use.
std::string lightingDefines(const LightingView& lighting, const GlView& view);

/// The sky's two colours under `lighting`: as bright as the sun is (a moonlit sky is dark),
/// the horizon in the fog's colour while there is fog, so far ground melts into it.
struct SkyColors {
    Vector3 horizon, zenith;
};
SkyColors skyColors(const LightingView& lighting, Vector3 horizon, Vector3 zenith);

} // namespace hh
