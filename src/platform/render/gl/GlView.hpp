#pragma once

#include "platform/core/Matrix4.hpp"
#include "platform/core/Vector3.hpp"

#include <cstdint>

namespace hh {

/// One view being drawn: the camera's matrices and its rectangle of the target in pixels.
struct GlView {
    Matrix4 view, projection, viewProjection;
    Vector3 eye;
    int x = 0, y = 0; ///< the rectangle's bottom-left corner (a letterboxed view is inset)
    int width = 0, height = 0;
    unsigned framebuffer = 0; ///< the target drawn into (0: the window's own)
    bool invertCulling = false;
    int pixelLightCount = 4;
    std::uint32_t cullingMask = 0xffffffffu;
    /// The sun's shadow map this view samples; a texture of 0 means no shadows.
    struct Shadow {
        unsigned texture = 0;
        Matrix4 worldToShadow;  ///< world to the map's 0..1 cube
        float texel = 0;        ///< one texel in the map's 0..1 coordinates
        float normalOffset = 0; ///< metres a lookup moves off the surface (against acne)
        float reach = 0;        ///< metres from the eye that shadows reach
    } shadow;
};

} // namespace hh
