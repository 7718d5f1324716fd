#pragma once

#include "platform/core/Matrix4.hpp"
#include "platform/core/Vector3.hpp"

#include <cstdint>

namespace hh {

/// One view being drawn: the camera's matrices and the target's size in pixels.
struct GlView {
    Matrix4 view, projection, viewProjection;
    Vector3 eye;
    int width = 0, height = 0;
    unsigned framebuffer = 0; ///< the target drawn into (0: the window's own)
    bool invertCulling = false;
    int pixelLightCount = 4;
    std::uint32_t cullingMask = 0xffffffffu;
};

} // namespace hh
