#pragma once

#include "platform/core/Color.hpp"
#include "platform/core/Vector3.hpp"

#include <vector>

namespace hh {

/// The live particles of one emitter, as camera-facing round sprites to draw.
struct ParticleView {
    struct Particle {
        Vector3 position; ///< world
        float size = 1;   ///< metres across
        Color color;      ///< with its opacity
    };
    std::vector<Particle> particles;
    Vector3 origin;        ///< the emitter's world position (emitters are drawn far to near)
    bool additive = false; ///< add light instead of covering by opacity
    int layer = 0;         ///< the emitter object's layer, culled by the camera's mask
};

} // namespace hh
