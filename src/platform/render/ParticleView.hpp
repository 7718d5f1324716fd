#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Vector3.hpp"

#include <vector>

namespace hh {

/// The live particles of one emitter, as camera-facing quads to draw.
struct ParticleView {
    struct Particle {
        Vector3 position; ///< world
        float size = 1;   ///< metres
        Color color;
    };
    std::vector<Particle> particles;
};

} // namespace hh
