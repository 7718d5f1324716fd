#pragma once

#include "platform/render/RenderTexture.hpp"
#include "platform/render/frontend/DrawList.hpp"
#include "platform/render/frontend/LightingView.hpp"
#include "platform/render/frontend/ParticleView.hpp"
#include "platform/render/frontend/PostEffectsView.hpp"
#include "platform/render/frontend/TerrainView.hpp"
#include "platform/ui/UiDrawList.hpp"

#include <cstdint>
#include <vector>

namespace hh {

class Scene;

/// One camera's view as the backend draws it: the draw list and how to draw it.
struct RenderView {
    DrawList list;
    std::uint32_t cullingMask = 0xffffffffu; ///< layers drawn (bit n: layer n)
    bool invertCulling = false;              ///< draw back faces instead (mirrored views)
    int pixelLightCount = 4;                 ///< lights per pixel for this view
    Vector3 eye;                             ///< the camera's world position
    Color background{0.78f, 0.86f, 0.95f, 1};
    bool clearToSky = true;
    PostEffectsView post; ///< bloom and colour grading on this camera
    RenderTexture target; ///< where an offscreen view draws (empty: the screen)
};

/// Everything the backend draws in one frame, taken from the scene after its calls: plain
/// values (and pointers valid until the frame ends), so the backend never calls a component.
struct RenderFrame {
    const Scene* scene = nullptr;   ///< identity only: the per-scene caches follow it
    int width = 1280, height = 720; ///< screen pixels
    int qualityLevel = 5;
    /// Cameras rendered on demand into render textures during this frame, in request order;
    /// drawn before the screen's views.
    std::vector<RenderView> offscreen;
    /// One per enabled camera that draws to the screen, in the front end's order.
    std::vector<RenderView> views;
    LightingView lighting;
    std::vector<TerrainView> terrains;
    std::vector<ParticleView> particles;
    UiDrawList ui;
};

} // namespace hh
